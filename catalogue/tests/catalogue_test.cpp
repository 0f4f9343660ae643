/*
 * Tests the catalogue loaders on record files written into a temporary data folder; each file
 * holds a count record followed by fixed-width records built field by field at their offsets. The
 * cases cover a missing folder and missing files, counts shorter or longer than the file, records
 * skipped because their name starts with a space or a NUL byte, and a price that stops a load.
 * They also cover damaged files and the match between loading files and loading the same bytes
 * from memory. The last test checks the sort order and duplicate handling of the selection list.
 * Within one test the fixture's catalogue is reused, so each load runs over the rows an earlier
 * load left.
 */
#include "catalogue/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "catalogue/record_format.h"
#include "catalogue/tests/test_util.h"

namespace rgm {
namespace {

using testing::CountRecordBytes;
using ::testing::ElementsAre;
using testing::Record;
using testing::TempFolder;
using testing::WriteBytes;

// s padded with spaces to w characters (s is UTF-8).
std::string Pad(const std::string& s, std::size_t w) {
  // Counts characters, not bytes: bytes of the form 10xxxxxx are UTF-8 continuation bytes and are
  // not counted. "Échalote" is 9 bytes but 8 characters, so a width of 50 adds 42 spaces. w must
  // be at least the character count, or w - chars wraps around.
  std::size_t chars = 0;
  for (char c : s) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return s + std::string(w - chars, ' ');
}

// Each record helper places its fields at the offsets from record_format.h and leaves the record
// layout to Record.
std::string Ingredient(const std::string& name, const std::string& price) {
  return Record({{kIngredientNameOffset, name}, {kIngredientPriceOffset, price}});
}
std::string RecipeLine(const std::string& recipe, const std::string& ingredient,
                       const std::string& quantity, const std::string& cost) {
  return Record({{kRecipeNameOffset, recipe},
                 {kRecipeIngredientNameOffset, ingredient},
                 {kRecipeQuantityOffset, quantity},
                 {kRecipeLineCostOffset, cost}});
}
std::string MenuLine(const std::string& menu, const std::string& recipe, const std::string& cost,
                     const std::string& parts) {
  return Record({{kMenuNameOffset, menu},
                 {kMenuRecipeNameOffset, recipe},
                 {kMenuRecipeCostOffset, cost},
                 {kMenuPartsOffset, parts}});
}

// Each test gets a fresh temporary folder with the data folder inside it, created in SetUp.
class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(data_); }
  void Write(const char* name, const std::string& bytes) { WriteBytes(data_ / name, bytes); }

  TempFolder tmp_;
  std::filesystem::path data_ = tmp_.path() / kDataFolderName;
  Catalogue cat_;
};

TEST_F(LoadTest, NoFolderNoFiles) {
  // With the data folder gone, the recipe loader fails and leaves its list uncleared.
  std::filesystem::remove(data_);
  LoadOutcome recipes = LoadRecipes(data_, cat_);  // only the ingredient loader makes the folder
  EXPECT_FALSE(recipes.ok);
  EXPECT_FALSE(recipes.listCleared);
  EXPECT_EQ(recipes.rubric, Rubric::kRecipes);

  LoadOutcome ing = LoadIngredients(data_, cat_);
  EXPECT_TRUE(ing.ok);
  EXPECT_TRUE(std::filesystem::is_directory(data_));
  EXPECT_EQ(std::filesystem::file_size(data_ / kIngredientsFileName), 0u);
  EXPECT_TRUE(ing.listCleared);
  EXPECT_TRUE(ing.items.empty());
  EXPECT_EQ(cat_.IngredientCount, 0);

  // Index 1 holds the recipes and index 2 the menus; now that the folder exists, the missing
  // recipe and menu files are created and load empty.
  std::array<LoadOutcome, 3> all = LoadAll(data_, cat_);
  EXPECT_EQ(all[1].rubric, Rubric::kRecipes);
  EXPECT_TRUE(all[1].ok && all[1].items.empty());
  EXPECT_EQ(all[2].rubric, Rubric::kMenus);
  EXPECT_TRUE(all[2].ok && all[2].items.empty());
  EXPECT_TRUE(std::filesystem::exists(data_ / kRecipesFileName));
  EXPECT_TRUE(std::filesystem::exists(data_ / kMenusFileName));
}

TEST_F(LoadTest, Ingredients) {
  // "\xC9" is split from "chalote" because a hex escape takes in every hex digit that follows, and
  // 'c' is one. The fourth name starts with a NUL byte.
  Write(kIngredientsFileName, CountRecordBytes("7", 50) + Ingredient("Sucre", "12.50") +
                                  Ingredient("beurre", "0") +
                                  Ingredient("\xC9"
                                             "chalote",
                                             "") +
                                  Ingredient(std::string("\0Gone", 5), "1") +
                                  Ingredient("Sucre", "3.333") + Ingredient("ail", "1.23456"));
  // The count says 7: record 8 lies past the end of the file and is skipped.
  LoadOutcome out = LoadIngredients(data_, cat_);
  ASSERT_TRUE(out.ok) << out.status.message();
  EXPECT_EQ(cat_.IngredientCount, 7);
  // The table has one more entry than the count because rows start at index 1.
  ASSERT_EQ(cat_.IngredientTable.size(), 8u);
  const IngredientRow& sucre = cat_.IngredientTable[1];
  EXPECT_EQ(sucre.name, Pad("Sucre", 50));
  EXPECT_EQ(sucre.price, Pad("12.50", 10));
  // 12.50 gives 0.0125, the price divided by 1000, written with two integer digits and five
  // decimals.
  EXPECT_EQ(sucre.gramPrice, "00.01250");
  // A zero price and a blank price both give the short text "0", not a padded zero.
  EXPECT_EQ(cat_.IngredientTable[2].gramPrice, "0");
  EXPECT_EQ(cat_.IngredientTable[3].name, Pad("Échalote", 50));
  EXPECT_EQ(cat_.IngredientTable[3].gramPrice, "0");
  // The name that starts with a NUL byte leaves its row empty.
  EXPECT_TRUE(cat_.IngredientTable[4].empty());
  // 3.333 / 1000 = 0.003333, rounded to five decimals as 00.00333; likewise 1.23456 gives
  // 00.00123.
  EXPECT_EQ(cat_.IngredientTable[5].gramPrice, "00.00333");
  EXPECT_EQ(cat_.IngredientTable[6].gramPrice, "00.00123");
  EXPECT_TRUE(cat_.IngredientTable[7].empty());
  // Sorted without regard to case or accents; the two "Sucre" are one item.
  EXPECT_THAT(out.items, ElementsAre(Pad("ail", 50), Pad("beurre", 50), Pad("Échalote", 50),
                                     Pad("Sucre", 50)));
}

TEST_F(LoadTest, PriceThatIsNotANumberStopsTheLoad) {
  // "12.5abc" is not a number, so the load stops at Poivre and Miel is never read.
  Write(kIngredientsFileName, CountRecordBytes("4", 50) + Ingredient("Sel", "2") +
                                  Ingredient("Farine", "1") + Ingredient("Poivre", "12.5abc") +
                                  Ingredient("Miel", "9"));
  LoadOutcome out = LoadIngredients(data_, cat_);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.rubric, Rubric::kIngredients);
  EXPECT_EQ(out.status.kind(), Status::Kind::kCorrupt);
  EXPECT_TRUE(out.listCleared);
  // What was read so far stays: the list up to the bad record, the table rows
  // before it, and the name and price of the bad record itself.
  EXPECT_THAT(out.items, ElementsAre(Pad("Farine", 50), Pad("Poivre", 50), Pad("Sel", 50)));
  EXPECT_EQ(cat_.IngredientCount, 4);
  ASSERT_EQ(cat_.IngredientTable.size(), 5u);
  EXPECT_EQ(cat_.IngredientTable[2].gramPrice, "00.00100");
  EXPECT_EQ(cat_.IngredientTable[3].price, Pad("12.5abc", 10));
  // The bad record keeps its raw price but gets no gram price.
  EXPECT_EQ(cat_.IngredientTable[3].gramPrice, "");
  EXPECT_TRUE(cat_.IngredientTable[4].empty());
}

TEST_F(LoadTest, Recipes) {
  std::string lines;
  // Five lines under "Tarte" and one under "tarte", so the list must keep both spellings apart
  // while folding the five into one item.
  for (const char* ing : {"Farine", "Beurre", "Sucre", "Oeufs", "Lait"}) {
    lines += RecipeLine("Tarte", ing, "100", "01.00");
  }
  lines += RecipeLine("tarte", "Pommes", "300", "02.10");
  lines += RecipeLine(" Ghost", "X", "1", "1");  // skipped: starts with a space
  lines += RecipeLine("Cr\xEApes", "Lait", "500", "00.40");
  // Count 10: records 10 and 11 lie past the end and read as NUL bytes.
  Write(kRecipesFileName, CountRecordBytes("10", 60) + lines);
  LoadOutcome out = LoadRecipes(data_, cat_);
  ASSERT_TRUE(out.ok);
  // The count is kept as written, even though only 8 records are in the file.
  EXPECT_EQ(cat_.RecipeLineCount, 10);
  const RecipeLineRow& first = cat_.RecipeLineTable[1];
  EXPECT_EQ(first.recipeName, Pad("Tarte", 60));
  EXPECT_EQ(first.ingredientName, Pad("Farine", 50));
  EXPECT_EQ(first.quantity, Pad("100", 10));
  EXPECT_EQ(first.lineCost, Pad("01.00", 10));
  // Row 7 is " Ghost": it is skipped and its row stays empty.
  EXPECT_TRUE(cat_.RecipeLineTable[7].empty());
  // The file's single byte for ê is read into its UTF-8 form, which Pad counts as one character.
  EXPECT_EQ(cat_.RecipeLineTable[8].recipeName, Pad("Crêpes", 60));
  const std::string nul60(60, '\0');
  EXPECT_EQ(cat_.RecipeLineTable[9].recipeName, nul60);
  EXPECT_EQ(cat_.RecipeLineTable[10].lineCost, std::string(10, '\0'));
  // The two NUL rows past the end give one NUL-named item, which sorts first.
  EXPECT_THAT(out.items, ElementsAre(nul60, Pad("Crêpes", 60), Pad("Tarte", 60), Pad("tarte", 60)));
}

TEST_F(LoadTest, MenusAndAZeroCountKeepingEarlierRows) {
  // The first menu line starts with spaces and is skipped. The kept row is stored trimmed
  // ("Midi"), while its list item is padded to 60; the recipe cost keeps its padding to 8
  // characters.
  Write(kMenusFileName, CountRecordBytes("3", 60) + MenuLine("  Midi", "  Soupe ", "10", "  ") +
                            MenuLine("Midi", "Tarte", "9.00", "3 ") +
                            MenuLine(" Skipped", "X", "1", "1"));
  LoadOutcome out = LoadMenus(data_, cat_);
  // "  Midi" starts with a space: skipped like " Skipped".
  ASSERT_TRUE(out.ok);
  EXPECT_TRUE(cat_.MenuLineTable[1].empty());
  const MenuLineRow& row = cat_.MenuLineTable[2];
  EXPECT_EQ(row.menuName, "Midi");
  EXPECT_EQ(row.recipeName, "Tarte");
  EXPECT_EQ(row.recipeCost, "9.00    ");
  EXPECT_EQ(row.parts, "3 ");
  EXPECT_THAT(out.items, ElementsAre(Pad("Midi", 60)));

  // Rows of this load replace rows 1 and 2 of the earlier one.
  Write(kMenusFileName, CountRecordBytes("2", 60) + MenuLine("Soir", "  Soupe ", "10", "  ") +
                            MenuLine("Soir", "Tarte", "9.00", "3 "));
  ASSERT_TRUE(LoadMenus(data_, cat_).ok);
  EXPECT_EQ(cat_.MenuLineTable[1].recipeName, "Soupe");
  // The leading and trailing spaces of "  Soupe " are trimmed, and a blank parts field reads as
  // "1".
  EXPECT_EQ(cat_.MenuLineTable[1].parts, "1");

  // A count of 0 sets the count but leaves the table and its earlier rows in place, which is why
  // readers bound their loops by the count.
  WriteBytes(data_ / kMenusFileName, CountRecordBytes("0", 60) + MenuLine("Soir", "A", "1", "1"));
  out = LoadMenus(data_, cat_);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(cat_.MenuLineCount, 0);
  EXPECT_EQ(cat_.MenuLineTable.size(), 3u);
  EXPECT_EQ(cat_.MenuLineTable[1].menuName, "Soir");
  EXPECT_TRUE(out.items.empty());
}

TEST_F(LoadTest, DamagedFiles) {
  // A count far past the end of the file: the damaged-file outcome, and the
  // catalogue stays as it was.
  Write(kRecipesFileName, CountRecordBytes("1", 60) + RecipeLine("Tarte", "Sel", "1", "1"));
  ASSERT_TRUE(LoadRecipes(data_, cat_).ok);
  // A count far past the file's end is refused as corrupt, and the previous count and table
  // survive.
  Write(kRecipesFileName, CountRecordBytes("999999999999999", 60));
  LoadOutcome out = LoadRecipes(data_, cat_);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.status.kind(), Status::Kind::kCorrupt);
  EXPECT_EQ(out.rubric, Rubric::kRecipes);
  EXPECT_EQ(cat_.RecipeLineCount, 1);
  EXPECT_EQ(cat_.RecipeLineTable.size(), 2u);

  // Letters in the count, an empty file, a file cut inside record 1: count 0.
  for (const std::string& bytes :
       {CountRecordBytes("abc", 60) + RecipeLine("Tarte", "Sel", "1", "1"), std::string(),
        std::string("  x")}) {
    // Each of these inputs reads as count 0 with no items, and the load still succeeds.
    Write(kRecipesFileName, bytes);
    out = LoadRecipes(data_, cat_);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(cat_.RecipeLineCount, 0);
    EXPECT_TRUE(out.items.empty());
  }

  // Bytes 0x80 to 0xFF and NUL everywhere, cut inside a record.
  std::string noise = CountRecordBytes("3", 50);
  // Every third byte, starting at the first, is NUL; the others run through 0x80 to 0xFF.
  for (int i = 0; i < 500; ++i) noise.push_back(static_cast<char>(i % 3 == 0 ? 0 : 0x80 + i % 128));
  Write(kIngredientsFileName, noise);
  Write(kMenusFileName, CountRecordBytes("3", 60) + noise.substr(210));
  out = LoadIngredients(data_, cat_);
  EXPECT_TRUE(out.ok);  // every name starts with a NUL byte: all skipped
  EXPECT_TRUE(out.items.empty());
  out = LoadMenus(data_, cat_);
  EXPECT_TRUE(out.ok);
  // The menu file gets its own count record of 3 followed by part of the same noise.
  EXPECT_EQ(cat_.MenuLineCount, 3);

  // A record that cannot be read as a file (a folder in its place).
  std::filesystem::remove(data_ / kMenusFileName);
  // A folder with the file's name cannot be read as a file; the load fails and the count from the
  // previous load stays.
  std::filesystem::create_directory(data_ / kMenusFileName);
  out = LoadMenus(data_, cat_);
  EXPECT_FALSE(out.ok);
  EXPECT_FALSE(out.listCleared);
  EXPECT_EQ(out.rubric, Rubric::kMenus);
  EXPECT_EQ(cat_.MenuLineCount, 3);
}

// The loaders on bytes in memory give what the loaders on the same bytes in a
// file give: outcome, count, rows and list, including a partial last record
// whose missing bytes read as zeros and a count reaching past the end.
TEST_F(LoadTest, BytesInMemoryLoadAsTheSameFile) {
  // The ingredient file has "abc" and "1,5" as prices; the recipe file cuts its third line at 115
  // bytes and skips a line whose name starts with a space.
  const std::string ing = CountRecordBytes("3", 50) + Ingredient("Sel", "2") +
                          Ingredient("Poivre", "abc") + Ingredient("Sucre", "1,5");
  const std::string rec = CountRecordBytes("4", 60) + RecipeLine("Tarte", "Sel", "1", "2") +
                          RecipeLine(" cachée", "Sel", "1", "2") +
                          RecipeLine("Cr\xE8me", "Sucre", "3", "4").substr(0, 115);
  const std::string menu = CountRecordBytes("2", 60) + MenuLine("  Fête ", "Tarte", "8", "  ") +
                           MenuLine("Fête", "Crème", "9", "2");
  // Whole files, files cut short, empty and tiny files with a huge count, and NUL-filled or
  // large-count files, each loaded both ways.
  const std::vector<std::array<std::string, 3>> cases = {
      {ing, rec, menu},
      {ing.substr(0, 300), rec.substr(0, 400), menu.substr(0, 211)},
      {std::string(), std::string("  x"), CountRecordBytes("999999999999999", 60)},
      {CountRecordBytes("2", 50) + std::string(300, '\0'), CountRecordBytes("100001", 60),
       CountRecordBytes("100000", 60)},
  };
  for (const auto& files : cases) {
    Write(kIngredientsFileName, files[0]);
    Write(kRecipesFileName, files[1]);
    Write(kMenusFileName, files[2]);
    Catalogue fromFiles;
    Catalogue fromBytes;
    const std::array<LoadOutcome, 3> a = LoadAll(data_, fromFiles);
    const std::array<LoadOutcome, 3> b = LoadAllFromBytes(files[0], files[1], files[2], fromBytes);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(a[k].rubric, b[k].rubric);
      EXPECT_EQ(a[k].ok, b[k].ok);
      EXPECT_EQ(a[k].status.kind(), b[k].status.kind());
      EXPECT_EQ(a[k].listCleared, b[k].listCleared);
      EXPECT_EQ(a[k].items, b[k].items);
    }
    EXPECT_EQ(fromFiles.IngredientCount, fromBytes.IngredientCount);
    EXPECT_EQ(fromFiles.RecipeLineCount, fromBytes.RecipeLineCount);
    EXPECT_EQ(fromFiles.MenuLineCount, fromBytes.MenuLineCount);
    ASSERT_EQ(fromFiles.IngredientTable.size(), fromBytes.IngredientTable.size());
    for (std::size_t i = 0; i < fromFiles.IngredientTable.size(); ++i) {
      EXPECT_EQ(fromFiles.IngredientTable[i].name, fromBytes.IngredientTable[i].name);
      EXPECT_EQ(fromFiles.IngredientTable[i].price, fromBytes.IngredientTable[i].price);
      EXPECT_EQ(fromFiles.IngredientTable[i].gramPrice, fromBytes.IngredientTable[i].gramPrice);
    }
    ASSERT_EQ(fromFiles.RecipeLineTable.size(), fromBytes.RecipeLineTable.size());
    for (std::size_t i = 0; i < fromFiles.RecipeLineTable.size(); ++i) {
      const RecipeLineRow& x = fromFiles.RecipeLineTable[i];
      const RecipeLineRow& y = fromBytes.RecipeLineTable[i];
      EXPECT_EQ(std::tie(x.recipeName, x.ingredientName, x.quantity, x.lineCost),
                std::tie(y.recipeName, y.ingredientName, y.quantity, y.lineCost));
    }
    ASSERT_EQ(fromFiles.MenuLineTable.size(), fromBytes.MenuLineTable.size());
    for (std::size_t i = 0; i < fromFiles.MenuLineTable.size(); ++i) {
      const MenuLineRow& x = fromFiles.MenuLineTable[i];
      const MenuLineRow& y = fromBytes.MenuLineTable[i];
      EXPECT_EQ(std::tie(x.menuName, x.recipeName, x.recipeCost, x.parts),
                std::tie(y.menuName, y.recipeName, y.recipeCost, y.parts));
    }
  }
  // A partial last record reads its missing bytes as zeros: the cut recipe
  // line keeps its name and its quantity field ends in NUL bytes.
  Catalogue cat;
  LoadRecipesFromBytes(cases[0][1], cat);
  ASSERT_EQ(cat.RecipeLineCount, 4);
  EXPECT_EQ(cat.RecipeLineTable[3].recipeName, Pad("Crème", 60));
  // The cut falls 5 bytes into the 10-byte quantity field, so "3" and four spaces are followed by
  // 5 NUL bytes.
  EXPECT_EQ(cat.RecipeLineTable[3].quantity, std::string("3    ") + std::string(5, '\0'));
  EXPECT_EQ(cat.RecipeLineTable[4].recipeName, std::string(60, '\0'));
}

TEST(SelectionList, FrenchOrderAndDuplicates) {
  std::vector<std::string> items = {"Zeste", "œuf", "éclair", "Eau", "oeil", "tarte",  "Tarte",
                                    "Tarte", "",    "",       "Ete", "Été",  "abricot"};
  // With true, the repeated "Tarte" becomes one entry while "Tarte" and "tarte" both stay;
  // accented letters and ligatures sort with their base letters, so éclair falls between Eau and
  // Ete and œuf comes after oeil.
  SortSelectionList(items, true);
  EXPECT_THAT(items, ElementsAre("", "", "abricot", "Eau", "éclair", "Ete", "Été", "oeil", "œuf",
                                 "Tarte", "tarte", "Zeste"));
  std::vector<std::string> kept = {"b", "a", "b"};
  // With false, duplicates are kept and only the order changes.
  SortSelectionList(kept, false);
  EXPECT_THAT(kept, ElementsAre("a", "b", "b"));
  // The accent is not compared first: "cote" against "coup" decides on t before u.
  EXPECT_TRUE(SelectionListLess("côte", "coup"));
  EXPECT_FALSE(SelectionListLess("Tarte", "Tarte"));
}

}  // namespace
}  // namespace rgm
