#include "catalogue/edits.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_faults.h"
#include "catalogue/catalogue.h"
#include "catalogue/edit_journal.h"
#include "catalogue/numbers.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"
#include "catalogue/tests/test_util.h"

namespace rgm {
namespace {

using testing::FileBytes;
using testing::TempFolder;
using testing::WriteBytes;
using Records = std::vector<RecordBytes>;

std::string Bytes(const RecordBytes& r) { return std::string(r.data(), r.size()); }

RecordBytes Ing(std::string_view name, std::string_view price) {
  return MakeIngredientRecord(name, price);
}
RecordBytes Line(std::string_view recipe, std::string_view ingredient, std::string_view quantity,
                 std::string_view cost) {
  return MakeRecipeLineRecord(recipe, ingredient, quantity, cost);
}
RecordBytes Menu(std::string_view menu, std::string_view recipe, std::string_view cost,
                 std::string_view parts) {
  return MakeMenuLineRecord(menu, recipe, cost, parts);
}

// The bytes of a record file: the count record, the records, then `tail`.
std::string FileOf(RecordKind kind, const Records& records, const std::string& tail = "") {
  std::string out = Bytes(MakeCountRecord(kind, static_cast<long long>(records.size())));
  for (const RecordBytes& r : records) out += Bytes(r);
  return out + tail;
}

std::string Joined(const Records& records) {
  std::string out;
  for (const RecordBytes& r : records) out += Bytes(r);
  return out;
}

// A small catalogue written in a temporary data folder and loaded.
//   Ingredients: Farine 2, Beurre 10, Sel 0.5
//   Tarte: Farine 500 g (01.00), Beurre 200 g (02.00); Pain: Farine 1000 g (02.00), Sel 10 g
//   Menus: Midi = Tarte (3.00, 4 parts) + Pain (2.02, blank parts); Soir = Tarte (3.00, 2 parts)
class EditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ing_ = {Ing("Farine", "2"), Ing("Beurre", "10"), Ing("Sel", "0.5")};
    rec_ = {Line("Tarte", "Farine", "500", "01.00"), Line("Tarte", "Beurre", "200", "02.00"),
            Line("Pain", "Farine", "1000", "02.00"), Line("Pain", "Sel", "10", "00.01")};
    menu_ = {Menu("Midi", "Tarte", "3", "4"), Menu("Midi", "Pain", "2.01", ""),
             Menu("Soir", "Tarte", "3", "2")};
    WriteAll();
  }

  void WriteAll() {
    WriteBytes(Path(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, ing_));
    WriteBytes(Path(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
    WriteBytes(Path(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine, menu_));
    Reload();
  }

  void Reload() {
    cat_ = Catalogue();
    for (const LoadOutcome& o : LoadAll(folder(), cat_)) ASSERT_TRUE(o.ok) << o.status.message();
  }

  const std::filesystem::path& folder() const { return tmp_.path(); }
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
  std::string Read(RecordKind kind) const { return FileBytes(Path(kind)); }

  struct Snapshot {
    std::string ing, rec, menu;
  };
  Snapshot Files() const {
    return {Read(RecordKind::kIngredient), Read(RecordKind::kRecipeLine),
            Read(RecordKind::kMenuLine)};
  }
  void ExpectUnchanged(const Snapshot& before) const {
    EXPECT_EQ(Read(RecordKind::kIngredient), before.ing);
    EXPECT_EQ(Read(RecordKind::kRecipeLine), before.rec);
    EXPECT_EQ(Read(RecordKind::kMenuLine), before.menu);
  }

  TempFolder tmp_{kDataFolderName};
  Catalogue cat_;
  Records ing_, rec_, menu_;
};

// ---- Fitting numbers to their fields -------------------------------------

TEST(FitNumberText, KeepsMagnitude) {
  struct Case {
    const char* text;
    std::size_t width;
    std::optional<std::string> fitted;
  } cases[] = {
      {"12.5", 8, "12.5"},
      {"1234.5678", 8, "1234.567"},    // only fraction digits go
      {"1234567.89", 8, "1234567."},   // still the same integer part
      {"123456789.5", 8, "1.2346E8"},  // was "12345678"
      {"123456789.5", 10, "123456789."},
      {"1234567890.5", 9, "1.23457E9"},
      {"1.23456789012E+15", 10, "1.23457E15"},  // was "1.23456789"
      {"-1.5E-07", 7, "-1.5E-7"},
      {"12345678901", 10, "1.23457E10"},  // was "1234567890"
      {"0.00000001234", 8, "1.234E-8"},   // cutting would give 0
      {"99999999.99", 8, "99999999"},
      {"999999999.99", 8, "1E9"},
      {"100000000.00", 8, "1E8"},
      {"100", 2, std::nullopt},
      {"abc", 8, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitNumberText(c.text, c.width), c.fitted) << c.text << " in " << c.width;
    if (c.fitted) {
      EXPECT_NEAR(LeadingNumberValue(*c.fitted) / *StrictNumberValue(c.text), 1.0, 1e-3) << c.text;
    }
  }
}

// ---- Creation -------------------------------------------------------------

TEST_F(EditsTest, CreateIngredientAppendsAfterTheLastCountedRecord) {
  // A file shortened by an earlier rewrite: a stale record after the count.
  const std::string stale = Bytes(Ing("Ancien", "1"));
  WriteBytes(Path(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, ing_, stale + stale));
  Reload();
  ASSERT_TRUE(CreateIngredient(folder(), cat_, "Crème fraîche", "4.20").ok());
  ing_.push_back(Ing("Crème fraîche", "4.20"));
  EXPECT_EQ(Read(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, ing_, stale));
}

TEST_F(EditsTest, CreateIngredientRefusals) {
  struct Case {
    const char* name;
    const char* price;
    Status::Kind kind;
  } cases[] = {
      {"", "2", Status::Kind::kInvalidArgument},
      {"   ", "2", Status::Kind::kInvalidArgument},
      {"Sel", "1", Status::Kind::kNameInUse},
      {"Sel  ", "1", Status::Kind::kNameInUse},  // stored alike once padded
      {"Poivre", "12.5abc", Status::Kind::kInvalidArgument},
      {"Poivre", "1e999999999", Status::Kind::kInvalidArgument},
  };
  const Snapshot before = Files();
  for (const Case& c : cases) {
    EditOutcome out = CreateIngredient(folder(), cat_, c.name, c.price);
    EXPECT_EQ(out.status.kind(), c.kind) << c.name << " / " << c.price;
    EXPECT_EQ(out.file, RecordKind::kIngredient);
  }
  ExpectUnchanged(before);
  // Another case of the same letters is another ingredient; an empty price is accepted.
  ASSERT_TRUE(CreateIngredient(folder(), cat_, "sel", "").ok());
  ing_.push_back(Ing("sel", ""));
  EXPECT_EQ(Read(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, ing_));
}

TEST_F(EditsTest, AddRecipeLinesRaisesEveryMenuLineOfTheRecipeBySameAmount) {
  // A menu line with a blank cost leaves the file in the same rewrite.
  menu_.push_back(Menu("Nuit", "Tarte", "", "1"));
  WriteAll();
  ASSERT_TRUE(AddRecipeLines(folder(), cat_, "Tarte", {{"Sel", "20"}, {"Beurre ", "12,5"}}).ok());
  rec_.push_back(Line("Tarte", "Sel", "20", "00.01"));
  rec_.push_back(Line("Tarte", "Beurre", "12", "00.12"));
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
  const std::string left = Bytes(menu_[3]);  // bytes after the new last record stay
  EXPECT_EQ(Read(RecordKind::kMenuLine),
            FileOf(RecordKind::kMenuLine,
                   {Menu("Midi", "Tarte", "3.13", "4"), Menu("Midi", "Pain", "2.01", ""),
                    Menu("Soir", "Tarte", "3.13", "2")},
                   left));
}

TEST_F(EditsTest, AddRecipeLinesWritesACostThatNoLongerFitsInShortForm) {
  menu_ = {Menu("Midi", "Tarte", "99999999", "1")};
  ing_.push_back(Ing("Safran", "10000"));
  WriteAll();
  ASSERT_TRUE(AddRecipeLines(folder(), cat_, "Tarte", {{"Safran", "0.1"}}).ok());
  EXPECT_EQ(Read(RecordKind::kMenuLine),
            FileOf(RecordKind::kMenuLine, {Menu("Midi", "Tarte", "1E8", "1")}));
}

TEST_F(EditsTest, AddRecipeLinesRefusesWithoutWriting) {
  EXPECT_EQ(AddRecipeLines(folder(), cat_, "Tarte", {{"Safran", "10"}}).status.kind(),
            Status::Kind::kNotFound);
  EXPECT_EQ(AddRecipeLines(folder(), cat_, "Tarte", {{"Sel", "0"}}).status.kind(),
            Status::Kind::kInvalidArgument);
  menu_[0] = Menu("Midi", "Tarte", "3x", "4");
  WriteAll();
  const Snapshot damaged = Files();
  EditOutcome out = AddRecipeLines(folder(), cat_, "Tarte", {{"Sel", "10"}});
  EXPECT_EQ(out.status.kind(), Status::Kind::kCorrupt);
  EXPECT_EQ(out.file, RecordKind::kMenuLine);
  ExpectUnchanged(damaged);
}

TEST_F(EditsTest, AddMenuLinesTakesCostAndPartsFromTheCatalogue) {
  MenuLineDraft draft;
  ASSERT_TRUE(DraftMenuLine(cat_, " Tarte ", &draft).ok());
  EXPECT_EQ(draft.recipeCost, "3");
  EXPECT_EQ(draft.parts, "4");
  EXPECT_DOUBLE_EQ(draft.portionCost, 0.75);
  rec_.push_back(Line("Gâteau", "Beurre", "100000000", "1000000.12"));
  rec_.push_back(Line("Gâteau", "Sel", "1", "1"));
  WriteAll();
  ASSERT_TRUE(DraftMenuLine(cat_, "Gâteau", &draft).ok());
  EXPECT_EQ(draft.recipeCost, "1000001.12");
  EXPECT_FALSE(draft.inAMenu);
  EXPECT_DOUBLE_EQ(draft.portionCost, 1000001.12);
  ASSERT_TRUE(AddMenuLines(folder(), cat_, "Fête", {"Tarte", "Gâteau", "Pain"}).ok());
  menu_.push_back(Menu("Fête", "Tarte", "3", "4"));
  menu_.push_back(Menu("Fête", "Gâteau", "1000001.", "1"));
  menu_.push_back(Menu("Fête", "Pain", "2.01", "1"));  // blank parts were loaded as "1"
  EXPECT_EQ(Read(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine, menu_));
}

// ---- Changes in place -----------------------------------------------------

TEST_F(EditsTest, PriceChangeRecostsLinesAtFullPrecisionAndRaisesMenusByEachDifference) {
  menu_.push_back(Menu("Soir", "Soupe", "7", "1"));
  WriteAll();
  ASSERT_TRUE(ChangeIngredientPrice(folder(), cat_, 1, "3.333").ok());
  ing_[0] = Ing("Farine", "3.333");
  rec_[0] = Line("Tarte", "Farine", "500", "1.6665");
  rec_[2] = Line("Pain", "Farine", "1000", "3.333");
  EXPECT_EQ(Read(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, ing_));
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
  menu_[0] = Menu("Midi", "Tarte", "3.6665", "4");
  menu_[1] = Menu("Midi", "Pain", "3.343", "1");  // an updated record carries its parts as loaded
  menu_[2] = Menu("Soir", "Tarte", "3.6665", "2");
  EXPECT_EQ(Read(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine, menu_));
}

TEST_F(EditsTest, PriceChangeLeavesAnIngredientThatDiffersOnlyByCaseAlone) {
  ing_.push_back(Ing("sel", "100"));
  rec_.push_back(Line("Tarte", "sel", "10", "01.00"));
  rec_.push_back(Line("Tarte", "SEL", "10", "01.00"));  // no ingredient bears it: both match it
  WriteAll();
  ASSERT_TRUE(ChangeIngredientPrice(folder(), cat_, 3, "1000").ok());  // "Sel"
  rec_[3] = Line("Pain", "Sel", "10", "10");
  rec_[5] = Line("Tarte", "SEL", "10", "10");
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
}

TEST_F(EditsTest, PriceChangeCutsTheLineCostToTenCharacters) {
  ASSERT_TRUE(ChangeIngredientPrice(folder(), cat_, 3, "1.23456789").ok());
  rec_[3] = Line("Pain", "Sel", "10", "0.01234567");  // 0.0123456789
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
  // The same price again changes no line cost and so no menu.
  Reload();
  const std::string menus = Read(RecordKind::kMenuLine);
  ASSERT_TRUE(ChangeIngredientPrice(folder(), cat_, 3, "1.23456789").ok());
  EXPECT_EQ(Read(RecordKind::kMenuLine), menus);
}

TEST_F(EditsTest, PriceChangeRefusals) {
  struct Case {
    long long row;
    const char* price;
    Status::Kind kind;
  } cases[] = {
      {0, "1", Status::Kind::kInvalidArgument},        {4, "1", Status::Kind::kInvalidArgument},
      {1, "", Status::Kind::kInvalidArgument},         {1, "1.5.2", Status::Kind::kInvalidArgument},
      {1, "1.7e308", Status::Kind::kNumberDoesNotFit},  // 1E9 g of it is beyond every number
  };
  rec_.push_back(Line("Pain", "Farine", "1e9", "0"));
  WriteAll();
  const Snapshot before = Files();
  for (const Case& c : cases) {
    EditOutcome out = ChangeIngredientPrice(folder(), cat_, c.row, c.price);
    EXPECT_EQ(out.status.kind(), c.kind) << c.row << " " << c.price;
  }
  ExpectUnchanged(before);
}

TEST_F(EditsTest, QuantityChangeRaisesTheMenusOfTheRecipe) {
  // Beurre at 10 per kilogram: 200 g cost 2, 300 g cost 3.
  ASSERT_TRUE(ChangeLineQuantity(folder(), cat_, 2, "300.00").ok());
  rec_[1] = Line("Tarte", "Beurre", "300.00", "3");
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
  menu_[0] = Menu("Midi", "Tarte", "4", "4");
  menu_[2] = Menu("Soir", "Tarte", "4", "2");
  EXPECT_EQ(Read(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine, menu_));
}

TEST_F(EditsTest, QuantityChangeOfALineWhoseIngredientIsGoneKeepsItsCostPerGram) {
  rec_[1] = Line("Tarte", "Cacao", "200", "05.00");
  WriteAll();
  ASSERT_TRUE(ChangeLineQuantity(folder(), cat_, 2, "100").ok());
  rec_[1] = Line("Tarte", "Cacao", "100", "2.5");
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
  menu_[0] = Menu("Midi", "Tarte", "0.5", "4");
  menu_[2] = Menu("Soir", "Tarte", "0.5", "2");
  EXPECT_EQ(Read(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine, menu_));
}

TEST_F(EditsTest, RenameIngredientCarriesTheNameToEveryRecipe) {
  rec_.push_back(Line("Gâteau", "farine", "100", "00.20"));  // same ingredient, other case
  WriteAll();
  ASSERT_TRUE(RenameIngredient(folder(), cat_, 1, "Farine T55").ok());
  ing_[0] = Ing("Farine T55", "2");
  rec_[0] = Line("Tarte", "Farine T55", "500", "01.00");
  rec_[2] = Line("Pain", "Farine T55", "1000", "02.00");
  rec_[4] = Line("Gâteau", "Farine T55", "100", "00.20");
  EXPECT_EQ(Read(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, ing_));
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
}

TEST_F(EditsTest, RenameFromARecipeRenamesTheLinesEvenWithoutACatalogueIngredient) {
  rec_[1] = Line("Tarte", "Cacao", "200", "05.00");
  WriteAll();
  ASSERT_TRUE(RenameIngredientByName(folder(), cat_, "Cacao", "Chocolat").ok());
  rec_[1] = Line("Tarte", "Chocolat", "200", "05.00");
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
  Reload();
  ASSERT_TRUE(RenameIngredientByName(folder(), cat_, "SEL", "Sel de Guérande").ok());
  ing_[2] = Ing("Sel de Guérande", "0.5");
  rec_[3] = Line("Pain", "Sel de Guérande", "10", "00.01");
  EXPECT_EQ(Read(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, ing_));
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
}

TEST_F(EditsTest, RenameToANameInUseIsRefusedAndWritesNothing) {
  rec_.push_back(Line("tarte", "Sel", "5", "00.00"));   // another recipe, differing by case
  menu_.push_back(Menu("Soir", "Quiche", "1", "1"));    // a recipe known only to the menus
  rec_.push_back(Line("Pain", "Cacao", "5", "00.00"));  // an ingredient known only to the recipes
  WriteAll();
  const Snapshot before = Files();
  EXPECT_EQ(RenameIngredient(folder(), cat_, 1, " beurre").status.kind(), Status::Kind::kNameInUse);
  EXPECT_EQ(RenameIngredient(folder(), cat_, 1, "CACAO").status.kind(), Status::Kind::kNameInUse);
  EXPECT_EQ(RenameRecipe(folder(), cat_, "Pain", "TARTE").status.kind(), Status::Kind::kNameInUse);
  EXPECT_EQ(RenameRecipe(folder(), cat_, "Tarte", "tarte").status.kind(), Status::Kind::kNameInUse);
  EXPECT_EQ(RenameRecipe(folder(), cat_, "Pain", "quiche").status.kind(), Status::Kind::kNameInUse);
  EXPECT_EQ(RenameRecipe(folder(), cat_, "Pain", "").status.kind(), Status::Kind::kInvalidArgument);
  ExpectUnchanged(before);
}

TEST_F(EditsTest, RenameThatOnlyChangesCaseOrSpacesIsAllowed) {
  ASSERT_TRUE(RenameIngredient(folder(), cat_, 1, " FARINE ").ok());
  // Leading spaces are dropped (catalogue/names.h).
  ing_[0] = Ing("FARINE ", "2");
  rec_[0] = Line("Tarte", "FARINE ", "500", "01.00");
  rec_[2] = Line("Pain", "FARINE ", "1000", "02.00");
  EXPECT_EQ(Read(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, ing_));
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
}

TEST_F(EditsTest, RenameRecipeNeverMergesARecipeThatDiffersOnlyByCase) {
  rec_.push_back(Line("tarte", "Sel", "5", "00.00"));
  menu_.push_back(Menu("Soir", "tarte", "0", "1"));
  WriteAll();
  ASSERT_TRUE(RenameRecipe(folder(), cat_, "Tarte", "Tarte aux pommes").ok());
  rec_[0] = Line("Tarte aux pommes", "Farine", "500", "01.00");
  rec_[1] = Line("Tarte aux pommes", "Beurre", "200", "02.00");
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
  menu_[0] = Menu("Midi", "Tarte aux pommes", "3", "4");
  menu_[2] = Menu("Soir", "Tarte aux pommes", "3", "2");
  EXPECT_EQ(Read(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine, menu_));
}

TEST_F(EditsTest, PartsAreWrittenInEveryMenuOfTheRecipe) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"06.00", "6"}, {"12", "12"}, {"0", ""}, {"00.00", ""}, {"2.5", "3"}};
  for (const Case& c : cases) {
    WriteAll();
    ASSERT_TRUE(ChangeRecipeParts(folder(), cat_, "tarte", c.typed).ok()) << c.typed;
    Records expected = menu_;
    expected[0] = Menu("Midi", "Tarte", "3", c.stored);
    expected[2] = Menu("Soir", "Tarte", "3", c.stored);
    EXPECT_EQ(Read(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine, expected)) << c.typed;
  }
  WriteAll();
  const Snapshot before = Files();
  EXPECT_EQ(ChangeRecipeParts(folder(), cat_, "Tarte", "100").status.kind(),
            Status::Kind::kNumberDoesNotFit);
  EXPECT_EQ(ChangeRecipeParts(folder(), cat_, "Tarte", "x").status.kind(),
            Status::Kind::kInvalidArgument);
  ExpectUnchanged(before);
}

// ---- Deletions ------------------------------------------------------------

TEST_F(EditsTest, DeleteIngredientRemovesItsLinesAndReducesTheMenus) {
  ASSERT_TRUE(DeleteIngredient(folder(), cat_, "Farine").ok());
  EXPECT_EQ(Read(RecordKind::kIngredient),
            FileOf(RecordKind::kIngredient, {ing_[1], ing_[2]}, Bytes(ing_[2])));
  EXPECT_EQ(Read(RecordKind::kRecipeLine),
            FileOf(RecordKind::kRecipeLine, {rec_[1], rec_[3]}, Joined({rec_[2], rec_[3]})));
  // A changed menu line carries its parts as loaded ("1" for a blank field).
  EXPECT_EQ(Read(RecordKind::kMenuLine),
            FileOf(RecordKind::kMenuLine,
                   {Menu("Midi", "Tarte", "02.00", "4"), Menu("Midi", "Pain", "00.01", "1"),
                    Menu("Soir", "Tarte", "02.00", "2")}));
}

TEST_F(EditsTest, DeleteTheOnlyIngredientOfARecipeKeepsItsMenuLines) {
  ASSERT_TRUE(DeleteIngredient(folder(), cat_, "Sel").ok());
  Reload();
  const Snapshot afterSel = Files();
  ASSERT_TRUE(DeleteIngredient(folder(), cat_, "Sel").ok());  // a key that matches nothing
  ExpectUnchanged(afterSel);
  Reload();
  ASSERT_TRUE(DeleteIngredient(folder(), cat_, "Farine").ok());
  // Pain has no line left; its menu line stays with the cost reduced to 0.
  EXPECT_EQ(Read(RecordKind::kRecipeLine),
            FileOf(RecordKind::kRecipeLine, {rec_[1]}, Joined({rec_[1], rec_[2], rec_[3]})));
  EXPECT_EQ(Read(RecordKind::kMenuLine),
            FileOf(RecordKind::kMenuLine,
                   {Menu("Midi", "Tarte", "02.00", "4"), Menu("Midi", "Pain", "00.00", "1"),
                    Menu("Soir", "Tarte", "02.00", "2")}));
}

TEST_F(EditsTest, DeleteRecipeTakesItFromEveryMenu) {
  menu_.push_back(Menu("Nuit", "Pain", "", "1"));  // kept: only the menu name counts here
  WriteAll();
  ASSERT_TRUE(DeleteRecipe(folder(), cat_, "Tarte").ok());
  EXPECT_EQ(Read(RecordKind::kRecipeLine),
            FileOf(RecordKind::kRecipeLine, {rec_[2], rec_[3]}, Joined({rec_[2], rec_[3]})));
  EXPECT_EQ(Read(RecordKind::kMenuLine),
            FileOf(RecordKind::kMenuLine, {menu_[1], menu_[3]}, Joined({menu_[2], menu_[3]})));
}

TEST_F(EditsTest, DeleteMenuAndRemoveMenuLine) {
  ASSERT_TRUE(DeleteMenu(folder(), cat_, " Midi").ok());
  EXPECT_EQ(Read(RecordKind::kMenuLine),
            FileOf(RecordKind::kMenuLine, {menu_[2]}, Joined({menu_[1], menu_[2]})));
  WriteAll();
  ASSERT_TRUE(RemoveMenuLine(folder(), cat_, 2).ok());
  EXPECT_EQ(Read(RecordKind::kMenuLine),
            FileOf(RecordKind::kMenuLine, {menu_[0], menu_[2]}, Bytes(menu_[2])));
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
}

TEST_F(EditsTest, ARewriteFromATableThatNoLongerMatchesTheFileBuildsEveryRecordFromItsRow) {
  // The file gained a record since the load: nothing of it is copied.
  ASSERT_TRUE(Append(Path(RecordKind::kMenuLine), RecordKind::kMenuLine, 3,
                     {Menu("Nuit", "Pain", "2", "1")})
                  .ok());
  ASSERT_TRUE(DeleteMenu(folder(), cat_, "Soir").ok());
  EXPECT_EQ(Read(RecordKind::kMenuLine),
            FileOf(RecordKind::kMenuLine, {menu_[0], Menu("Midi", "Pain", "2.01", "1")},
                   Joined({menu_[2], Menu("Nuit", "Pain", "2", "1")})));
}

TEST_F(EditsTest, RemoveRecipeLineReducesTheMenusOfTheRecipe) {
  menu_.push_back(Menu("Nuit", "Tarte", "", "1"));
  WriteAll();
  ASSERT_TRUE(RemoveRecipeLine(folder(), cat_, 2).ok());
  EXPECT_EQ(Read(RecordKind::kRecipeLine),
            FileOf(RecordKind::kRecipeLine, {rec_[0], rec_[2], rec_[3]}, Bytes(rec_[3])));
  EXPECT_EQ(Read(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine,
                                                {Menu("Midi", "Tarte", "01.00", "4"), menu_[1],
                                                 Menu("Soir", "Tarte", "01.00", "2")},
                                                Bytes(menu_[3])));
}

TEST_F(EditsTest, DeleteAllRecipesAndAllMenus) {
  ASSERT_TRUE(DeleteAllMenus(folder(), cat_).ok());
  EXPECT_EQ(Read(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine, {}));
  EXPECT_EQ(Read(RecordKind::kRecipeLine), FileOf(RecordKind::kRecipeLine, rec_));
  Reload();
  ASSERT_TRUE(DeleteAllRecipes(folder(), cat_).ok());
  // Emptied, as a loader creates a missing file: a missing file would be
  // rebuilt from the automatic backup by the next start.
  EXPECT_EQ(Read(RecordKind::kMenuLine), std::string());
  EXPECT_EQ(Read(RecordKind::kRecipeLine), std::string());
  EXPECT_EQ(Read(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, ing_));
}

// ---- Failures half-way ----------------------------------------------------

// A Rewrite builds its file under a temporary name beside it: a folder in the
// way of that name makes the Rewrite of `kind` fail, while the other files and
// the in-place writes of `kind` still work.
void BlockRewrite(const std::filesystem::path& file) {
  ASSERT_TRUE(std::filesystem::create_directory(TemporaryPathFor(file)));
}

TEST_F(EditsTest, AFailedMenuWriteTakesBackTheRecipeLines) {
  const std::string recipes = Read(RecordKind::kRecipeLine);
  BlockRewrite(Path(RecordKind::kMenuLine));
  EditOutcome out = AddRecipeLines(folder(), cat_, "Tarte", {{"Sel", "20"}});
  EXPECT_EQ(out.status.kind(), Status::Kind::kIoError);
  EXPECT_EQ(out.file, RecordKind::kMenuLine);
  EXPECT_FALSE(out.partlyWritten);
  // The new line lies after the count, which names the old lines only.
  EXPECT_EQ(Read(RecordKind::kRecipeLine), recipes + Bytes(Line("Tarte", "Sel", "20", "00.01")));
  Catalogue after;
  LoadRecipes(folder(), after);
  EXPECT_EQ(after.RecipeLineCount, 4);
}

TEST_F(EditsTest, AFailedMenuWriteTakesBackThePriceChange) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const Snapshot before = Files();
  std::filesystem::remove(Path(RecordKind::kMenuLine));
  std::filesystem::create_symlink("/dev/full", Path(RecordKind::kMenuLine));
  EditOutcome out = ChangeIngredientPrice(folder(), cat_, 1, "4");
  EXPECT_EQ(out.status.kind(), Status::Kind::kIoError);
  EXPECT_EQ(out.file, RecordKind::kMenuLine);
  // No menu byte could go out, and the edit's journal put the ingredient and
  // the recipe lines back: nothing is left half written.
  EXPECT_FALSE(out.partlyWritten);
  EXPECT_EQ(Read(RecordKind::kIngredient), before.ing);
  EXPECT_EQ(Read(RecordKind::kRecipeLine), before.rec);
}

TEST_F(EditsTest, AFailedRecipeRewriteTakesBackTheMenus) {
  BlockRewrite(Path(RecordKind::kRecipeLine));
  EditOutcome out = DeleteRecipe(folder(), cat_, "Tarte");
  EXPECT_EQ(out.status.kind(), Status::Kind::kIoError);
  EXPECT_EQ(out.file, RecordKind::kRecipeLine);
  EXPECT_FALSE(out.partlyWritten);
  // The menus are whole again, put back byte for byte from the edit journal.
  EXPECT_EQ(Read(RecordKind::kMenuLine), FileOf(RecordKind::kMenuLine, menu_));
}

// A rewrite whose folder sync fails after its rename has replaced its file:
// the edit puts that file back too, so a failed deletion leaves every file
// reading as before.
TEST_F(EditsTest, AFailedFolderSyncAfterARewriteIsPutBack) {
  static long long firstFolderSync = 0;
  firstFolderSync = 0;
  SetFileOpObserver([](long long n, FileOp op, const std::filesystem::path&) {
    if (op == FileOp::kSyncFolder && firstFolderSync == 0) firstFolderSync = n;
  });
  StartFileOpCount();
  ASSERT_TRUE(DeleteIngredient(folder(), cat_, "Farine").ok());
  SetFileOpObserver(nullptr);
  ASSERT_GT(firstFolderSync, 0);
  WriteAll();
  const Snapshot before = Files();
  StartFileOpCount();
  ArmFileFailure(firstFolderSync, EIO);
  EditOutcome out = DeleteIngredient(folder(), cat_, "Farine");
  DisarmFileFaults();
  EXPECT_EQ(out.status.kind(), Status::Kind::kIoError);
  EXPECT_EQ(out.file, RecordKind::kIngredient);
  EXPECT_FALSE(out.partlyWritten);
  ExpectUnchanged(before);
}

// A failure at any file operation of an edit that appends leaves the
// catalogue as the loaders read it before the edit (the records written after
// the count do not count), or the edit succeeded.
TEST_F(EditsTest, AFailureAtAnyFileOperationOfAnAppendingEditLeavesTheCounts) {
  const struct {
    const char* name;
    std::function<EditOutcome(const std::filesystem::path&, const Catalogue&)> edit;
  } edits[] = {
      {"CreateIngredient",
       [](const auto& f, const auto& c) { return CreateIngredient(f, c, "Poivre", "30"); }},
      {"AddRecipeLines",
       [](const auto& f, const auto& c) {
         return AddRecipeLines(f, c, "Tarte", {{"Sel", "20"}});
       }},
      {"AddMenuLines",
       [](const auto& f, const auto& c) { return AddMenuLines(f, c, "Soir", {"Pain"}); }},
  };
  for (const auto& e : edits) {
    WriteAll();
    StartFileOpCount();
    ASSERT_TRUE(e.edit(folder(), cat_).ok()) << e.name;
    const long long operations = FileOpCount();
    for (long long k = 1; k <= operations; ++k) {
      WriteAll();
      StartFileOpCount();
      ArmFileFailure(k, ENOSPC);
      const EditOutcome out = e.edit(folder(), cat_);
      DisarmFileFaults();
      if (out.ok()) continue;
      EXPECT_FALSE(out.partlyWritten) << e.name << " at operation " << k;
      Catalogue after;
      LoadAll(folder(), after);
      EXPECT_EQ(after.IngredientCount, cat_.IngredientCount) << e.name << " at operation " << k;
      EXPECT_EQ(after.RecipeLineCount, cat_.RecipeLineCount) << e.name << " at operation " << k;
      EXPECT_EQ(after.MenuLineCount, cat_.MenuLineCount) << e.name << " at operation " << k;
      for (long long m = 1; m <= cat_.MenuLineCount && m <= after.MenuLineCount; ++m) {
        EXPECT_EQ(after.MenuLineTable[m].recipeCost, cat_.MenuLineTable[m].recipeCost)
            << e.name << " at operation " << k;
      }
    }
  }
}

}  // namespace
}  // namespace rgm

namespace rgm {
namespace {

// A deletion that fails on a disk that stays full cannot put its files back:
// its journal stays. The next edit (a single append) puts them back first,
// and what it reports saved is still there once the journal has run again
// at the next start.
TEST_F(EditsTest, AnEditAfterOneThatCouldNotBePutBackIsKept) {
  StartFileOpCount();
  ASSERT_TRUE(DeleteIngredient(folder(), cat_, "Farine").ok());
  const long long operations = FileOpCount();
  int pending = 0;
  for (long long k = 1; k <= operations; ++k) {
    WriteAll();
    const Snapshot before = Files();
    StartFileOpCount();
    ArmFileFailure(k, ENOSPC, /*persistent=*/true);
    const EditOutcome failed = DeleteIngredient(folder(), cat_, "Farine");
    DisarmFileFaults();
    ASSERT_FALSE(failed.ok()) << "operation " << k;
    if (!failed.partlyWritten) continue;
    if (failed.filesChanged) {
      // The deletion is whole in the files and no journal is left: the
      // window shows the files again before the next edit.
      EXPECT_FALSE(EditJournalExists(folder()));
      Reload();
      EXPECT_EQ(cat_.IngredientCount, 2) << "operation " << k;
      continue;
    }
    ++pending;
    const EditOutcome created = CreateIngredient(folder(), cat_, "Poivre", "30");
    ASSERT_TRUE(created.ok()) << "operation " << k << ": " << created.status.message();
    EXPECT_FALSE(EditJournalExists(folder()));
    Catalogue after;
    LoadAll(folder(), after);
    ASSERT_EQ(after.IngredientCount, 4) << "operation " << k;
    EXPECT_EQ(TrimSpaces(after.IngredientTable[1].name), "Farine") << "operation " << k;
    EXPECT_EQ(TrimSpaces(after.IngredientTable[4].name), "Poivre") << "operation " << k;
    EXPECT_EQ(Read(RecordKind::kRecipeLine), before.rec) << "operation " << k;
    EXPECT_EQ(Read(RecordKind::kMenuLine), before.menu) << "operation " << k;
  }
  EXPECT_GT(pending, 0);
}

// The catalogue in memory no longer matches the files put back by a journal
// (the window showed the files of a half-done edit): the edit is refused and
// the window is told to show the files again.
TEST_F(EditsTest, AnEditOnACatalogueThatTheJournalChangedIsRefused) {
  Catalogue shown = cat_;
  ASSERT_TRUE(BeginEditJournal(folder()).ok());
  WriteBytes(Path(RecordKind::kIngredient), FileOf(RecordKind::kIngredient, {Ing("Sel", "0.5")}));
  Reload();
  const EditOutcome refused = CreateIngredient(folder(), cat_, "Poivre", "30");
  EXPECT_FALSE(refused.ok());
  EXPECT_TRUE(refused.journal);
  EXPECT_TRUE(refused.filesChanged);
  EXPECT_FALSE(EditJournalExists(folder()));
  EXPECT_TRUE(CreateIngredient(folder(), shown, "Poivre", "30").ok());
}

}  // namespace
}  // namespace rgm
