// Every edit says what it wrote, and the catalogue in memory that takes that
// change is the catalogue a fresh load of the files gives: random sequences
// of every edit on a generated catalogue, checked after each edit.
#include <gtest/gtest.h>

#include <random>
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

using testing::TempFolder;
using testing::WriteBytes;

// The names include case variants, a trailing space and accented letters, and the numbers include
// "x", so the generated records hit the loaders' oddities.
const char* const kNames[] = {"Farine", "farine", "Beurre", "Œufs", "Sel ", "Crème", "Lait",
                              "Sucre",  "Pâte",   "Thé",    "Riz",  "Tarte", "tarte", "Pain",
                              "Soupe",  "Gâteau", "Midi",   "Soir", "Menu du Jour"};
const char* const kNumbers[] = {"0", "1", "2.5", "10", "12.345", "0.001", "99", "1000", "3", "x"};

// Copies the record bytes into a string so they can be patched by index and concatenated.
std::string Raw(const RecordBytes& r) { return std::string(r.data(), r.size()); }

// A catalogue with the oddities the loaders keep: skipped records, blank
// parts, names that differ only by case, accents.
void WriteCatalogue(const std::filesystem::path& folder, std::mt19937& rng) {
  // The size division works only on arrays, not on pointers, which is why the lists are passed by
  // reference.
  auto pick = [&](auto& list) {
    return std::string(list[rng() % (sizeof(list) / sizeof(list[0]))]);
  };
  std::string ing, rec, menu;
  long long ni = 0, nr = 0, nm = 0;
  // The suffix i % 5 makes repeated names likely.
  for (int i = 0; i < 12; ++i, ++ni) {
    std::string r = Raw(MakeIngredientRecord(pick(kNames) + std::to_string(i % 5), pick(kNumbers)));
    // The byte right after the 50-character name starts the price; an "x" there is turned into "4"
    // because a price that is not a number stops the ingredient load.
    if (r.substr(50, 1) == "x") r.replace(50, 1, "4");
    // A name starting with a NUL byte is skipped by the loader.
    if (i == 7) r[0] = '\0';
    ing += r;
  }
  for (int i = 0; i < 40; ++i, ++nr) {
    std::string r = Raw(MakeRecipeLineRecord(pick(kNames), pick(kNames) + std::to_string(i % 5),
                                             pick(kNumbers), pick(kNumbers)));
    // A recipe name starting with a space is skipped; record 5 of the menus gets the same
    // treatment below.
    if (i == 13) r[0] = ' ';
    rec += r;
  }
  for (int i = 0; i < 20; ++i, ++nm) {
    std::string r =
        Raw(MakeMenuLineRecord(pick(kNames), pick(kNames), pick(kNumbers), i % 4 ? "2" : ""));
    if (i == 5) r[0] = ' ';
    menu += r;
  }
  // Each count record holds exactly the number of records written after it.
  WriteBytes(folder / kIngredientsFileName, Raw(MakeCountRecord(RecordKind::kIngredient, ni)) + ing);
  WriteBytes(folder / kRecipesFileName, Raw(MakeCountRecord(RecordKind::kRecipeLine, nr)) + rec);
  WriteBytes(folder / kMenusFileName, Raw(MakeCountRecord(RecordKind::kMenuLine, nm)) + menu);
}

// Compares the counts, then each row from 1 to the count through the chosen fields; rows past the
// count are not compared, since a smaller count leaves earlier rows in the table.
template <typename Row, typename Fields>
void ExpectSameRows(const std::vector<Row>& mem, long long memCount, const std::vector<Row>& disk,
                    long long diskCount, Fields fields, const std::string& what) {
  ASSERT_EQ(memCount, diskCount) << what;
  for (long long i = 1; i <= diskCount; ++i) {
    ASSERT_EQ(fields(mem[static_cast<std::size_t>(i)]), fields(disk[static_cast<std::size_t>(i)]))
        << what << " row " << i;
  }
}

// Loads the folder into a fresh catalogue and requires every table, the selling prices and each
// rubric's selection list to match the catalogue in memory.
void ExpectSameAsFiles(const std::filesystem::path& folder, const Catalogue& mem,
                       const std::string& what) {
  Catalogue disk;
  LoadOutcome prices;
  const auto loads = LoadAll(folder, disk, &prices);
  ASSERT_TRUE(prices.ok) << what;
  ExpectSameRows(
      mem.SellingPriceTable, mem.SellingPriceCount, disk.SellingPriceTable, disk.SellingPriceCount,
      [](const SellingPriceRow& r) { return std::tie(r.menuName, r.price, r.vatRate); }, what);
  ExpectSameRows(
      mem.IngredientTable, mem.IngredientCount, disk.IngredientTable, disk.IngredientCount,
      [](const IngredientRow& r) { return std::tie(r.name, r.price, r.gramPrice); }, what);
  ExpectSameRows(
      mem.RecipeLineTable, mem.RecipeLineCount, disk.RecipeLineTable, disk.RecipeLineCount,
      [](const RecipeLineRow& r) {
        return std::tie(r.recipeName, r.ingredientName, r.quantity, r.lineCost);
      },
      what);
  ExpectSameRows(
      mem.MenuLineTable, mem.MenuLineCount, disk.MenuLineTable, disk.MenuLineCount,
      [](const MenuLineRow& r) { return std::tie(r.menuName, r.recipeName, r.recipeCost, r.parts); },
      what);
  for (const LoadOutcome& load : loads) {
    ASSERT_TRUE(load.ok) << what;
    EXPECT_EQ(SelectionItems(mem, load.rubric), load.items) << what;
  }
}

// A row of a table, sometimes one past its end.
long long AnyRow(std::mt19937& rng, long long count) {
  // Returns a value from 0 to count + 1, so the edits also receive row 0 and the row past the end,
  // which lie outside the valid rows.
  return static_cast<long long>(rng() % static_cast<unsigned>(count + 2));
}

std::string TrimmedName(const std::string& s) { return std::string(TrimSpaces(s)); }

EditOutcome RandomEdit(const std::filesystem::path& folder, const Catalogue& c, std::mt19937& rng,
                       std::string* what) {
  auto pick = [&](auto& list) {
    return std::string(list[rng() % (sizeof(list) / sizeof(list[0]))]);
  };
  auto ingredient = [&] {
    const long long i = AnyRow(rng, c.IngredientCount);
    // Either the trimmed name of an existing row or a random name that may match nothing.
    return i >= 1 && i <= c.IngredientCount ? TrimmedName(c.IngredientTable[i].name) : pick(kNames);
  };
  auto recipe = [&] {
    const long long i = AnyRow(rng, c.RecipeLineCount);
    return i >= 1 && i <= c.RecipeLineCount ? TrimmedName(c.RecipeLineTable[i].recipeName)
                                            : pick(kNames);
  };
  auto menu = [&] {
    const long long i = AnyRow(rng, c.MenuLineCount);
    return i >= 1 && i <= c.MenuLineCount ? c.MenuLineTable[i].menuName : pick(kNames);
  };
  // A draw from 0 to 99 picks the edit, with each edit getting the share of the range between its
  // bound and the previous one; ChangeIngredientPrice, for example, gets 12 of the 100.
  const unsigned kind = rng() % 100;
  if (kind < 8) {
    *what = "CreateIngredient";
    return CreateIngredient(folder, c, pick(kNames) + std::to_string(rng() % 9), pick(kNumbers));
  }
  if (kind < 16) {
    *what = "AddRecipeLines";
    std::vector<NewRecipeLine> lines;
    for (unsigned k = 0; k < 1 + rng() % 3; ++k) lines.push_back({ingredient(), pick(kNumbers)});
    return AddRecipeLines(folder, c, rng() % 2 ? recipe() : pick(kNames), lines);
  }
  if (kind < 24) {
    *what = "AddMenuLines";
    std::vector<std::string> recipes;
    for (unsigned k = 0; k < 1 + rng() % 3; ++k) recipes.push_back(recipe());
    return AddMenuLines(folder, c, rng() % 2 ? menu() : pick(kNames), recipes);
  }
  if (kind < 30) {
    *what = "RenameIngredient";
    return RenameIngredient(folder, c, AnyRow(rng, c.IngredientCount), pick(kNames));
  }
  if (kind < 35) {
    *what = "RenameIngredientByName";
    return RenameIngredientByName(folder, c, ingredient(), pick(kNames) + "7");
  }
  if (kind < 47) {
    *what = "ChangeIngredientPrice";
    return ChangeIngredientPrice(folder, c, AnyRow(rng, c.IngredientCount), pick(kNumbers));
  }
  if (kind < 57) {
    *what = "ChangeLineQuantity";
    return ChangeLineQuantity(folder, c, AnyRow(rng, c.RecipeLineCount), pick(kNumbers));
  }
  if (kind < 63) {
    *what = "RenameRecipe";
    return RenameRecipe(folder, c, recipe(), pick(kNames));
  }
  if (kind < 70) {
    *what = "ChangeRecipeParts";
    return ChangeRecipeParts(folder, c, recipe(), pick(kNumbers));
  }
  if (kind < 76) {
    *what = "DeleteIngredient";
    return DeleteIngredient(folder, c, ingredient());
  }
  if (kind < 81) {
    *what = "DeleteRecipe";
    return DeleteRecipe(folder, c, recipe());
  }
  if (kind < 86) {
    *what = "DeleteMenu";
    return DeleteMenu(folder, c, menu());
  }
  if (kind < 89) {
    *what = "SetSellingPrice";
    const char* const rates[] = {"5.5", "10", "20", ""};
    // About one call in five passes a blank price, which removes the menu's selling price; the
    // blank rate takes the default.
    return SetSellingPrice(folder, c, menu(), rng() % 5 ? pick(kNumbers) : "", rates[rng() % 4]);
  }
  if (kind < 92) {
    *what = "RemoveRecipeLine";
    return RemoveRecipeLine(folder, c, AnyRow(rng, c.RecipeLineCount));
  }
  if (kind < 98) {
    *what = "RemoveMenuLine";
    return RemoveMenuLine(folder, c, AnyRow(rng, c.MenuLineCount));
  }
  if (kind < 99) {
    *what = "DeleteAllRecipes";
    return DeleteAllRecipes(folder, c);
  }
  *what = "DeleteAllMenus";
  return DeleteAllMenus(folder, c);
}

// Six seeds of 120 random edits each. After each successful edit, the change is applied to the
// catalogue in memory, which must then equal a fresh load of the files.
TEST(EditChangeTest, TheCatalogueThatTakesEachChangeIsTheOneTheFilesLoad) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    TempFolder folder;
    std::mt19937 rng(seed);
    WriteCatalogue(folder.path(), rng);
    Catalogue mem;
    for (const LoadOutcome& load : LoadAll(folder.path(), mem)) ASSERT_TRUE(load.ok);
    int written = 0;
    for (int step = 0; step < 120; ++step) {
      std::string what;
      const EditOutcome outcome = RandomEdit(folder.path(), mem, rng, &what);
      const std::string label =
          "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what;
      // No edit, accepted or refused, may leave the files half written.
      ASSERT_FALSE(outcome.partlyWritten) << label;
      if (outcome.ok()) {
        // The lists are saved first so that each list whose flag from ApplyChange is false can be
        // checked as unchanged.
        std::array<std::vector<std::string>, 3> before;
        for (Rubric r : {Rubric::kIngredients, Rubric::kRecipes, Rubric::kMenus}) {
          before[static_cast<std::size_t>(r)] = SelectionItems(mem, r);
        }
        const std::array<bool, 3> names = ApplyChange(mem, outcome.change);
        for (Rubric r : {Rubric::kIngredients, Rubric::kRecipes, Rubric::kMenus}) {
          const auto k = static_cast<std::size_t>(r);
          if (!names[k]) EXPECT_EQ(SelectionItems(mem, r), before[k]) << label << " list " << k;
        }
        // Only edits that actually wrote something count.
        written += outcome.change.empty() ? 0 : 1;
      } else {
        // A refused edit must report no change.
        EXPECT_TRUE(outcome.change.empty()) << label;
      }
      ExpectSameAsFiles(folder.path(), mem, label);
      // The whole test stops at the first failure, so later steps do not pile up messages.
      if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) return;
    }
    // More than 30 writing edits per seed keeps a run from passing on refusals alone.
    EXPECT_GT(written, 30) << "seed " << seed;
  }
}

// The names of the selection list change only with a change that can change
// them: a price leaves them, a rename or a deletion does not.
TEST(EditChangeTest, ApplyChangeTellsWhichListsMayChange) {
  TempFolder folder;
  std::mt19937 rng(3);
  WriteCatalogue(folder.path(), rng);
  Catalogue mem;
  LoadAll(folder.path(), mem);
  EditOutcome price = ChangeIngredientPrice(folder.path(), mem, 1, "4.5");
  ASSERT_TRUE(price.ok());
  // A price changes no names, so no list may change.
  EXPECT_EQ(ApplyChange(mem, price.change), (std::array<bool, 3>{false, false, false}));
  EditOutcome rename = RenameIngredient(folder.path(), mem, 1, "Nouveau Nom");
  ASSERT_TRUE(rename.ok());
  const std::array<bool, 3> names = ApplyChange(mem, rename.change);
  EXPECT_TRUE(names[0]);
  // An ingredient rename may change the ingredient list but not the menu list.
  EXPECT_FALSE(names[2]);
  EditOutcome deletion = DeleteMenu(folder.path(), mem, mem.MenuLineTable[1].menuName);
  ASSERT_TRUE(deletion.ok());
  EXPECT_EQ(ApplyChange(mem, deletion.change), (std::array<bool, 3>{false, false, true}));
  // A menu line removed from a menu that keeps other lines leaves the list.
  long long row = 0;
  // Looks for a menu line whose menu has another line with a different recipe, so that removing it
  // keeps the menu's name.
  for (long long i = 1; i <= mem.MenuLineCount && row == 0; ++i) {
    for (long long j = 1; j <= mem.MenuLineCount; ++j) {
      if (j != i && mem.MenuLineTable[j].menuName == mem.MenuLineTable[i].menuName &&
          mem.MenuLineTable[j].recipeName != mem.MenuLineTable[i].recipeName) {
        row = i;
        break;
      }
    }
  }
  ASSERT_GT(row, 0);
  EditOutcome line = RemoveMenuLine(folder.path(), mem, row);
  ASSERT_TRUE(line.ok());
  // The menu keeps other lines, so the menu list does not change.
  EXPECT_FALSE(ApplyChange(mem, line.change)[2]);
  ExpectSameAsFiles(folder.path(), mem, "after the three edits");
}

}  // namespace
}  // namespace rgm
