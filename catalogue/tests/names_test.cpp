// The name rule, and every edit that stores a typed name walked with the
// same inputs: control characters refused, leading spaces dropped, spaces
// only empty, characters outside Windows-1252 stored as "?".
#include "catalogue/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/edits.h"
#include "catalogue/numbers.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"
#include "catalogue/tests/test_util.h"

namespace rgm {
namespace {

using testing::FileBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Built with an explicit length of 4: from the literal alone the string would end at the leading
// NUL and be empty, so the case would test only an empty name.
const std::string kNulFirst("\0Sel", 4);

TEST(NameRule, Table) {
  struct Case {
    std::string typed;
    NameFault fault;
    std::string stored;  // NameAsStored, width 50
  } cases[] = {
      {"Poivre", NameFault::kNone, "Poivre"},
      {"  Poivre  ", NameFault::kNone, "Poivre"},
      {"\tPoivre", NameFault::kForbiddenCharacter, "\tPoivre"},
      {"Sel\x01"
       "fin",
       NameFault::kForbiddenCharacter,
       "Sel\x01"
       "fin"},
      {kNulFirst, NameFault::kForbiddenCharacter, kNulFirst},
      {"Sel\x7f", NameFault::kForbiddenCharacter, "Sel\x7f"},
      {"Sel\nfin", NameFault::kForbiddenCharacter, "Sel\nfin"},
      {"    ", NameFault::kEmpty, ""},
      {"", NameFault::kEmpty, ""},
      {"Crème brûlée œuf €", NameFault::kNone, "Crème brûlée œuf €"},
      {"Thé 日本", NameFault::kNone, "Thé ??"},
      {"\xC2\xA0Sel", NameFault::kNone, "\xC2\xA0Sel"},  // a no-break space is a character
      // Leading spaces do not count in the 50 characters of the field.
      {"  " + std::string(52, 'a'), NameFault::kNone, std::string(50, 'a')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckName(c.typed), c.fault) << c.typed;
    EXPECT_EQ(NameAsStored(c.typed, kIngredientNameWidth), c.stored) << c.typed;
  }
  // NameToStore drops only the leading spaces: the trailing one in "   Tarte " stays.
  EXPECT_EQ(NameToStore("   Tarte "), "Tarte ");
}

// The catalogue of the edits tests, smaller:
//   Ingredients: Farine 2, Sel 0.5
//   Tarte: Farine 500 g, Sel 10 g;  Midi = Tarte (1.01, 4 parts)
class NamePathsTest : public ::testing::Test {
 protected:
  // Each of the three record files is written whole and the catalogue reloaded, so calling SetUp
  // again, as the path test does before every input, brings back the same starting files.
  void SetUp() override {
    Write(RecordKind::kIngredient,
          {MakeIngredientRecord("Farine", "2"), MakeIngredientRecord("Sel", "0.5")});
    Write(RecordKind::kRecipeLine, {MakeRecipeLineRecord("Tarte", "Farine", "500", "01.00"),
                                    MakeRecipeLineRecord("Tarte", "Sel", "10", "00.01")});
    Write(RecordKind::kMenuLine, {MakeMenuLineRecord("Midi", "Tarte", "1.01", "4")});
    Reload();
  }

  // kMenuLine leaves the switch and lands on the menus file after it, as would any value outside
  // the enumeration.
  std::filesystem::path Path(RecordKind kind) const {
    switch (kind) {
      case RecordKind::kIngredient:
        return folder() / kIngredientsFileName;
      case RecordKind::kRecipeLine:
        return folder() / kRecipesFileName;
      case RecordKind::kSellingPrice:
        return folder() / kSellingPricesFileName;
      case RecordKind::kMenuLine:
        break;
    }
    return folder() / kMenusFileName;
  }

  // A file is a count record for its kind, holding the number of records, followed by the records
  // in the given order.
  void Write(RecordKind kind, const std::vector<RecordBytes>& records) {
    RecordBytes head = MakeCountRecord(kind, static_cast<long long>(records.size()));
    std::string bytes(head.data(), head.size());
    for (const RecordBytes& r : records) bytes.append(r.data(), r.size());
    WriteBytes(Path(kind), bytes);
  }

  // The catalogue is reset before LoadAll so nothing from the previous load stays in its tables;
  // loads_ gets one outcome per rubric.
  void Reload() {
    cat_ = Catalogue();
    loads_ = LoadAll(folder(), cat_);
  }

  // Only the ingredient, recipe and menu files are joined; a refused edit must leave this string
  // exactly as it was.
  std::string AllFiles() const {
    return FileBytes(Path(RecordKind::kIngredient)) + FileBytes(Path(RecordKind::kRecipeLine)) +
           FileBytes(Path(RecordKind::kMenuLine));
  }

  // The selection list of a rubric after the last load.
  const std::vector<std::string>& Items(Rubric rubric) const {
    // Indexed by the rubric's value, so a rubric used here must cast to 0, 1 or 2 to fall inside
    // the three outcomes.
    return loads_[static_cast<std::size_t>(rubric)].items;
  }
  // Whether the list holds the name (items keep the padding of their field).
  static bool Holds(const std::vector<std::string>& items, const std::string& name) {
    // Trimming lets a padded field item match the bare name the test expects.
    return std::any_of(items.begin(), items.end(),
                       [&](const std::string& item) { return TrimSpaces(item) == name; });
  }

  const std::filesystem::path& folder() const { return tmp_.path(); }

  TempFolder tmp_{kDataFolderName};
  Catalogue cat_;
  std::array<LoadOutcome, 3> loads_;
};

// Every edit that stores a typed name, and the rubric that lists the name.
struct NamePath {
  const char* label;
  Rubric rubric;
  std::function<EditOutcome(const std::filesystem::path&, const Catalogue&, const std::string&)>
      edit;
  bool renamesTarte = false;  // the recipe Tarte must keep its two lines under the new name
};

// Each lambda fills the edit's other arguments with values the setup catalogue accepts, so only
// the typed name decides the outcome. Index 1 is the first ingredient written, Farine; only
// RenameRecipe sets renamesTarte.
std::vector<NamePath> NamePaths() {
  using P = std::filesystem::path;
  return {
      {"CreateIngredient", Rubric::kIngredients,
       [](const P& f, const Catalogue& c, const std::string& n) {
         return CreateIngredient(f, c, n, "3");
       }},
      {"AddRecipeLines", Rubric::kRecipes,
       [](const P& f, const Catalogue& c, const std::string& n) {
         return AddRecipeLines(f, c, n, {{"Farine", "100"}});
       }},
      {"AddMenuLines", Rubric::kMenus,
       [](const P& f, const Catalogue& c, const std::string& n) {
         return AddMenuLines(f, c, n, {"Tarte"});
       }},
      {"RenameIngredient", Rubric::kIngredients,
       [](const P& f, const Catalogue& c, const std::string& n) {
         return RenameIngredient(f, c, 1, n);
       }},
      {"RenameIngredientByName", Rubric::kIngredients,
       [](const P& f, const Catalogue& c, const std::string& n) {
         return RenameIngredientByName(f, c, "Farine", n);
       }},
      {"RenameRecipe", Rubric::kRecipes,
       [](const P& f, const Catalogue& c, const std::string& n) {
         return RenameRecipe(f, c, "Tarte", n);
       },
       true},
  };
}

// Each path meets each input. Refused names must come back as kInvalidArgument with all three
// files byte for byte as before; accepted ones are reloaded and looked for, in their stored form,
// in the rubric's list.
TEST_F(NamePathsTest, EveryNamePathFollowsTheRule) {
  struct Input {
    std::string typed;
    bool refused;
    std::string listed;  // the name the rubric lists after the edit
  } inputs[] = {
      {"\tPoivre", true, ""},
      {"Sel\x01"
       "fin",
       true, ""},
      {kNulFirst, true, ""},
      {"Sel\x7f", true, ""},
      {"   ", true, ""},
      {"  Poivre", false, "Poivre"},
      {"Thé 日本", false, "Thé ??"},
  };
  for (const NamePath& path : NamePaths()) {
    for (const Input& in : inputs) {
      // Rewrites the files and reloads, so the previous edit cannot change what this one meets.
      SetUp();
      const std::string before = AllFiles();
      const EditOutcome out = path.edit(folder(), cat_, in.typed);
      const std::string what = std::string(path.label) + " [" + in.typed + "]";
      if (in.refused) {
        EXPECT_EQ(out.status.kind(), Status::Kind::kInvalidArgument) << what;
        EXPECT_EQ(AllFiles(), before) << what;
        continue;
      }
      ASSERT_TRUE(out.ok()) << what << ": " << out.status.message();
      Reload();
      EXPECT_TRUE(Holds(Items(path.rubric), in.listed)) << what;
      if (!path.renamesTarte) continue;
      long long lines = 0;
      for (long long i = 1; i <= cat_.RecipeLineCount; ++i) {
        if (TrimSpaces(cat_.RecipeLineTable[static_cast<std::size_t>(i)].recipeName) == in.listed)
          ++lines;
      }
      EXPECT_EQ(lines, 2) << what;
      EXPECT_EQ(TrimSpaces(cat_.MenuLineTable[1].recipeName), in.listed) << what;
    }
  }
}

// The leading space is dropped, so the field still starts with "Tarte" followed by padding and the
// recipe keeps its two lines.
TEST_F(NamePathsTest, ARecipeRenamedToItsOwnNameWithALeadingSpaceIsStillThere) {
  ASSERT_TRUE(RenameRecipe(folder(), cat_, "Tarte", " Tarte").ok());
  Reload();
  EXPECT_EQ(cat_.RecipeLineCount, 2);
  EXPECT_TRUE(Holds(Items(Rubric::kRecipes), "Tarte"));
  EXPECT_EQ(cat_.RecipeLineTable[1].recipeName.substr(0, 6), "Tarte ");
  // Lines added to it later join it, and a menu of it still finds its cost.
  ASSERT_TRUE(AddRecipeLines(folder(), cat_, "Tarte", {{"Sel", "10"}}).ok());
  Reload();
  EXPECT_EQ(cat_.RecipeLineCount, 3);
  // The new Sel line, costing 00.01 like the first, raises the menu's recipe cost from 1.01 to
  // 1.02, which shows the menu counts all three lines.
  EXPECT_EQ(cat_.MenuLineTable[1].recipeCost.substr(0, 4), "1.02");
}

// Each name is trimmed and cut as it would be stored before the comparison: "   Farine" loses its
// spaces, the long one is cut to "Farine" and spaces, and "  sel" matches Sel regardless of case.
// None of the three may write anything.
TEST_F(NamePathsTest, TheDuplicateCheckComparesNamesAsStored) {
  const std::string before = AllFiles();
  EXPECT_EQ(CreateIngredient(folder(), cat_, "   Farine", "1").status.kind(),
            Status::Kind::kNameInUse);
  EXPECT_EQ(
      CreateIngredient(folder(), cat_, "Farine" + std::string(60, ' ') + "x", "1").status.kind(),
      Status::Kind::kNameInUse);  // cut to 50 characters: "Farine"
  EXPECT_EQ(RenameIngredient(folder(), cat_, 1, "  sel").status.kind(), Status::Kind::kNameInUse);
  EXPECT_EQ(AllFiles(), before);
}

// Write gives the recipe and menu files one line each. The rule judges only names that would be
// new: the existing "Tarte\tfine" and "Midi\tbis" still take lines, while the new menu "Soir\tbis"
// is refused.
TEST_F(NamePathsTest, AStoredNameWithAControlCharacterCanStillGainLines) {
  // Written before the rule: such recipes and menus keep taking lines.
  Write(RecordKind::kRecipeLine, {MakeRecipeLineRecord("Tarte\tfine", "Farine", "500", "01.00")});
  Write(RecordKind::kMenuLine, {MakeMenuLineRecord("Midi\tbis", "Tarte\tfine", "1.00", "1")});
  Reload();
  EXPECT_TRUE(AddRecipeLines(folder(), cat_, "Tarte\tfine", {{"Sel", "10"}}).ok());
  Reload();
  EXPECT_TRUE(AddMenuLines(folder(), cat_, "Midi\tbis", {"Tarte\tfine"}).ok());
  EXPECT_EQ(AddMenuLines(folder(), cat_, "Soir\tbis", {"Tarte\tfine"}).status.kind(),
            Status::Kind::kInvalidArgument);
}

}  // namespace
}  // namespace rgm

namespace rgm {
namespace {

// Letters fold only between their Windows-1252 cases: accents stay (Crème is not Creme), × and ÷
// have no case, and Ŝ, outside the code page, must simply match itself. Each equal pair must also
// hash the same under FoldHash, and FoldEqual must hold for a name against itself.
TEST(NamesTest, NamesCompareIgnoringTheCaseOfTheWindows1252Letters) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"Beurre Doux", "beurre doux", true},     {"ÉCLAIR À LA CRÈME", "éclair à la crème", true},
      {"Œuf Ŝ", "œuf Ŝ", true},                 {"ŠŽŸ", "šžÿ", true},
      {"Crème", "Creme", false},                {"×", "÷", false},  // no letters, no case
      {"Tarte", "Tartes", false},               {"", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal);
    if (c.equal) EXPECT_EQ(FoldHash()(c.a), FoldHash()(c.b));
    EXPECT_TRUE(FoldEqual()(c.a, c.a));
  }
}

}  // namespace
}  // namespace rgm
