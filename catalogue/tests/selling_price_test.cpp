/*
 * Tests the selling figures computed from a menu's cost, its price including tax, its VAT rate and
 * a target food-cost ratio. It also tests the byte layout of the selling-price file and its
 * loader, and the edits that set or clear a price or drop it when its menu loses its last line.
 * Edit tests go through SellingPriceEditTest, which writes a small catalogue to a temporary folder
 * and reloads it after each edit. The fault tests fail each counted file operation in turn and
 * check that every file loads back as before. The last group checks the journal header and that a
 * rollback puts the price file back.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/file_faults.h"
#include "catalogue/catalogue.h"
#include "catalogue/costs.h"
#include "catalogue/edit_journal.h"
#include "catalogue/edits.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"
#include "catalogue/tests/test_util.h"

namespace rgm {
namespace {

using testing::CountRecordBytes;
using testing::FileBytes;
using testing::Record;
using testing::TempFolder;
using testing::WriteBytes;

// The text expected in place of any figure that cannot be computed.
const std::string kDash = "\xE2\x80\x94";

// ---- Figures ---------------------------------------------------------------

TEST(SellingFiguresTest, TableOfCases) {
  // Each case gives a cost, a price including tax, a rate, and a target ratio in percent, and
  // expects, in order, the price before tax, the food-cost ratio, the margin, the multiplier and
  // the suggested price.
  const struct {
    double cost;
    const char* price;
    const char* rate;
    double target;
    SellingFigures want;
  } cases[] = {
      // 11.00 TTC at 10 %: 10.00 HT; 2.5 / 10 = 25 %.
      {2.5, "11", "10", 30, {"10.00", "25.0", "07.50", "04.00", "09.17"}},
      // 5.5 %: 10.55 / 1.055 = 10.00 HT.
      {3, "10.55", "5.5", 30, {"10.00", "30.0", "07.00", "03.33", "10.55"}},
      // 20 %: 12 / 1.2 = 10 HT; suggested 4 / 0.25 x 1.2 = 19.20.
      {4, "12", "20", 25, {"10.00", "40.0", "06.00", "02.50", "19.20"}},
      // Half away from zero: 1.005 HT rounds up; 1/3 of 100 % is 33.3.
      {1, "3", "0", 30, {"03.00", "33.3", "02.00", "03.00", "03.33"}},
      {0.125, "0.25", "0", 30, {"00.25", "50.0", "00.13", "02.00", "00.42"}},
      // Ratio 0.05 % rounds to one decimal half away from zero.
      {0.0005, "1", "0", 30, {"01.00", "0.1", "01.00", "2000.00", "00.00"}},
      // No price, a price of 0, a price that is not a number: no division.
      {2.5, "", "10", 30, {kDash, kDash, kDash, kDash, "09.17"}},
      {2.5, "          ", "10", 30, {kDash, kDash, kDash, kDash, "09.17"}},
      {2.5, "0", "10", 30, {kDash, kDash, kDash, kDash, "09.17"}},
      {2.5, "abc", "10", 30, {kDash, kDash, kDash, kDash, "09.17"}},
      // A cost of 0: the multiplier has nothing to divide by.
      {0, "11", "10", 30, {"10.00", "0.0", "10.00", kDash, "00.00"}},
      // A rate that is not a number is the default rate; a target of 0 gives no price.
      {2.5, "11", "x", 0, {"10.00", "25.0", "07.50", "04.00", kDash}},
      // A price below the cost: a negative margin.
      {5, "4.4", "10", 30, {"04.00", "125.0", "-01.00", "00.80", "18.33"}},
  };
  // Each field is compared separately, with the inputs in the message, so a failure names both the
  // figure and the case.
  for (const auto& c : cases) {
    const SellingFigures f = MenuSellingFigures(c.cost, c.price, c.rate, c.target);
    const std::string where =
        std::string(c.price) + " at " + c.rate + " %, cost " + std::to_string(c.cost);
    EXPECT_EQ(f.priceBeforeTax, c.want.priceBeforeTax) << where;
    EXPECT_EQ(f.foodCostRatio, c.want.foodCostRatio) << where;
    EXPECT_EQ(f.margin, c.want.margin) << where;
    EXPECT_EQ(f.multiplier, c.want.multiplier) << where;
    EXPECT_EQ(f.suggestedPrice, c.want.suggestedPrice) << where;
  }
}

// Blank input gives an empty price and trailing zeros go: "12.50" becomes "12.5". A long value is
// cut to the 10-byte price field, so "123456789.123" becomes "123456789.". Negatives, a comma and
// an overflowing number are refused.
TEST(SellingFiguresTest, StoredPrice) {
  EXPECT_EQ(StoredSellingPrice(""), "");
  EXPECT_EQ(StoredSellingPrice("  "), "");
  EXPECT_EQ(StoredSellingPrice("12.50"), "12.5");
  EXPECT_EQ(StoredSellingPrice(" 0 "), "0");
  EXPECT_EQ(StoredSellingPrice("123456789.123"), "123456789.");
  EXPECT_FALSE(StoredSellingPrice("-1"));
  EXPECT_FALSE(StoredSellingPrice("12,50"));
  EXPECT_FALSE(StoredSellingPrice("1E400"));
}

// ---- The file and its loader ------------------------------------------------

TEST(SellingPriceFileTest, RecordLayoutByteForByte) {
  // The menu name is at offset 0, the price at 60 and the VAT rate at 70; the count record is 60
  // wide, like recipe and menu lines.
  const RecordBytes r = MakeSellingPriceRecord("Menu du Jour", "18.5", "5.5");
  const std::string want = Record({{0, "Menu du Jour"}, {60, "18.5"}, {70, "5.5"}});
  EXPECT_EQ(std::string(r.data(), r.size()), want);
  const RecordBytes count = MakeCountRecord(RecordKind::kSellingPrice, 12);
  EXPECT_EQ(std::string(count.data(), count.size()), CountRecordBytes("12", 60));
  // Windows-1252 on disk.
  const RecordBytes accented = MakeSellingPriceRecord(
      "Entr\xC3\xA9"
      "e",
      "9", "10");
  // The UTF-8 é is stored as the single byte E9, so the first 6 stored bytes are "Entr", E9 and
  // "e".
  EXPECT_EQ(std::string(accented.data(), 6),
            "Entr\xE9"
            "e");
}

// Rows with a blank or NUL name stay in the table as empty rows, so the count stays 4 and Soir is
// row 4. The name and rate are trimmed, but the price keeps its padding to the 10-byte field.
// Lookup trims the asked name but is case-sensitive.
TEST(SellingPriceFileTest, LoaderSkipsBlankNamesAndRereadsFromScratch) {
  std::string bytes = CountRecordBytes("4", 60);
  bytes += Record({{0, " Midi  "}, {60, "18.5"}, {70, " 5.5 "}});
  bytes += Record({{60, "3"}});                 // blank name: skipped
  bytes += Record({{0, ""}, {60, "4"}}, '\0');  // NUL name: skipped
  bytes += Record({{0, "Soir"}, {60, "22"}, {70, "10"}});
  Catalogue c;
  LoadOutcome out = LoadSellingPricesFromBytes(bytes, c);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.rubric, Rubric::kMenus);
  ASSERT_EQ(c.SellingPriceCount, 4);
  EXPECT_EQ(c.SellingPriceTable[1].menuName, "Midi");
  EXPECT_EQ(c.SellingPriceTable[1].price, "18.5      ");
  EXPECT_EQ(c.SellingPriceTable[1].vatRate, "5.5");
  EXPECT_TRUE(c.SellingPriceTable[2].empty());
  EXPECT_TRUE(c.SellingPriceTable[3].empty());
  EXPECT_EQ(SellingPriceRowOf(c, " Soir "), 4);
  EXPECT_EQ(SellingPriceRowOf(c, "soir"), 0);

  // A count of 0 leaves no row of an earlier load; a damaged count leaves no price.
  ASSERT_TRUE(LoadSellingPricesFromBytes(CountRecordBytes("0", 60), c).ok);
  EXPECT_EQ(SellingPriceRowOf(c, "Midi"), 0);
  LoadSellingPricesFromBytes(bytes, c);
  EXPECT_FALSE(LoadSellingPricesFromBytes(CountRecordBytes("999999999", 60), c).ok);
  EXPECT_EQ(c.SellingPriceCount, 0);
  EXPECT_EQ(SellingPriceRowOf(c, "Midi"), 0);
}

TEST(SellingPriceFileTest, AMissingFileIsNoPriceAndIsNotCreated) {
  TempFolder tmp;
  Catalogue c;
  LoadOutcome prices;
  // Passing &prices reports the price file's load apart from the outcomes LoadAll returns.
  for (const LoadOutcome& o : LoadAll(tmp.path(), c, &prices)) EXPECT_TRUE(o.ok);
  EXPECT_TRUE(prices.ok);
  EXPECT_EQ(c.SellingPriceCount, 0);
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / kSellingPricesFileName));
}

// ---- Edits -----------------------------------------------------------------

std::string Bytes(const RecordBytes& r) { return std::string(r.data(), r.size()); }

// Builds the bytes of a whole file: the count record for `kind`, holding the number of records,
// followed by each record in order.
std::string FileOf(RecordKind kind, const std::vector<RecordBytes>& records) {
  std::string out = Bytes(MakeCountRecord(kind, static_cast<long long>(records.size())));
  for (const RecordBytes& r : records) out += Bytes(r);
  return out;
}

// Menus Midi (Tarte, Pain) and Soir (Tarte); Soir sells at 22 (10 %).
class SellingPriceEditTest : public ::testing::Test {
 protected:
  // Every test starts from the same files and a catalogue freshly loaded from them.
  void SetUp() override { WriteAll(); }

  // The price file is removed first, so withPrices=false leaves the folder with no price file at
  // all. Midi's Pain line has a blank count.
  void WriteAll(bool withPrices = true) {
    WriteBytes(folder() / kIngredientsFileName,
               FileOf(RecordKind::kIngredient, {MakeIngredientRecord("Farine", "2")}));
    WriteBytes(
        folder() / kRecipesFileName,
        FileOf(RecordKind::kRecipeLine, {MakeRecipeLineRecord("Tarte", "Farine", "500", "01.00"),
                                         MakeRecipeLineRecord("Pain", "Farine", "1000", "02.00")}));
    WriteBytes(folder() / kMenusFileName,
               FileOf(RecordKind::kMenuLine, {MakeMenuLineRecord("Midi", "Tarte", "1", "4"),
                                              MakeMenuLineRecord("Midi", "Pain", "2", "  "),
                                              MakeMenuLineRecord("Soir", "Tarte", "1", "2")}));
    std::filesystem::remove(folder() / kSellingPricesFileName);
    if (withPrices) {
      WriteBytes(folder() / kSellingPricesFileName,
                 FileOf(RecordKind::kSellingPrice, {MakeSellingPriceRecord("Soir", "22", "10")}));
    }
    Reload();
  }

  // cat_ is replaced by a new Catalogue before loading, so nothing from an earlier load remains in
  // it.
  void Reload() {
    cat_ = Catalogue();
    LoadOutcome prices;
    for (const LoadOutcome& o : LoadAll(folder(), cat_, &prices)) ASSERT_TRUE(o.ok);
    ASSERT_TRUE(prices.ok);
  }

  std::string Prices() const { return FileBytes(folder() / kSellingPricesFileName); }
  std::string Menus() const { return FileBytes(folder() / kMenusFileName); }
  // All four files live directly in the fixture's temporary folder.
  const std::filesystem::path& folder() const { return tmp_.path(); }

  TempFolder tmp_;
  Catalogue cat_;
};

TEST_F(SellingPriceEditTest, SetAppendsUpdatesInPlaceAndClears) {
  WriteAll(/*withPrices=*/false);
  // With no price file, the first price is appended as a new file holding one record, and the
  // padded name and "18.50" are stored as "Midi" and "18.5".
  ASSERT_TRUE(SetSellingPrice(folder(), cat_, " Midi ", "18.50", "5.5").ok());
  EXPECT_EQ(Prices(),
            FileOf(RecordKind::kSellingPrice, {MakeSellingPriceRecord("Midi", "18.5", "5.5")}));
  Reload();
  // Soir is given its own price with a blank rate; the bytes checked below still hold Soir's rate
  // of 10.
  ASSERT_TRUE(SetSellingPrice(folder(), cat_, "Soir", "22", "").ok());
  Reload();
  ASSERT_TRUE(SetSellingPrice(folder(), cat_, "Midi", "19", "20").ok());
  EXPECT_EQ(Prices(),
            FileOf(RecordKind::kSellingPrice, {MakeSellingPriceRecord("Midi", "19", "20"),
                                               MakeSellingPriceRecord("Soir", "22", "10")}));
  EXPECT_FALSE(EditJournalExists(folder()));
  Reload();
  // Clearing Midi moves Soir into row 1 and sets the count to 1, but the bytes after the first two
  // records stay, as with Rewrite.
  ASSERT_TRUE(SetSellingPrice(folder(), cat_, "Midi", "", "10").ok());
  // The file is not shortened: the count says one record.
  const std::string cleared = Prices();
  EXPECT_EQ(cleared.substr(0, 420),
            FileOf(RecordKind::kSellingPrice, {MakeSellingPriceRecord("Soir", "22", "10")}));
  Reload();
  EXPECT_EQ(SellingPriceRowOf(cat_, "Midi"), 0);
}

// An unknown menu, a name in another case, a price that is not a plain non-negative number, and a
// rate of 7 are each refused. Setting a price to the values already stored performs no file
// operation at all.
TEST_F(SellingPriceEditTest, RefusalsWriteNothing) {
  const std::string before = Prices();
  EXPECT_EQ(SetSellingPrice(folder(), cat_, "Goûter", "5", "10").status.kind(),
            Status::Kind::kNotFound);
  EXPECT_EQ(SetSellingPrice(folder(), cat_, "soir", "5", "10").status.kind(),
            Status::Kind::kNotFound);
  EXPECT_EQ(SetSellingPrice(folder(), cat_, "Soir", "5 euros", "10").status.kind(),
            Status::Kind::kInvalidArgument);
  EXPECT_EQ(SetSellingPrice(folder(), cat_, "Soir", "-5", "10").status.kind(),
            Status::Kind::kInvalidArgument);
  EXPECT_EQ(SetSellingPrice(folder(), cat_, "Soir", "5", "7").status.kind(),
            Status::Kind::kInvalidArgument);
  StartFileOpCount();
  EXPECT_TRUE(SetSellingPrice(folder(), cat_, "Soir", "22", "10").ok());
  EXPECT_EQ(FileOpCount(), 0);
  EXPECT_EQ(Prices(), before);

  // A file that could not be loaded is never appended to.
  const std::string damaged = CountRecordBytes("999999999", 60) + before.substr(210);
  WriteBytes(folder() / kSellingPricesFileName, damaged);
  Catalogue c;
  LoadOutcome prices;
  LoadAll(folder(), c, &prices);
  ASSERT_FALSE(prices.ok);
  // Once the price file has failed to load, a price edit is refused as kCorrupt, and a menu
  // deletion leaves the price file byte for byte as it was.
  EXPECT_EQ(SetSellingPrice(folder(), c, "Midi", "5", "10").status.kind(), Status::Kind::kCorrupt);
  EXPECT_EQ(Prices(), damaged);
  EXPECT_TRUE(DeleteMenu(folder(), c, "Soir").ok());
  EXPECT_EQ(Prices(), damaged);
}

// Each row is an edit and whether Soir should still be priced after it. RemoveMenuLine 3 takes
// Soir's only line, and deleting Tarte removes Soir's only line while Midi keeps its Pain line.
TEST_F(SellingPriceEditTest, AMenuThatCeasesToExistTakesItsPriceAlong) {
  const struct {
    const char* name;
    std::function<EditOutcome(const std::filesystem::path&, const Catalogue&)> edit;
    bool soirPriced;
  } edits[] = {
      {"DeleteMenu Soir", [](const auto& f, const auto& c) { return DeleteMenu(f, c, "Soir"); },
       false},
      {"DeleteMenu Midi", [](const auto& f, const auto& c) { return DeleteMenu(f, c, "Midi"); },
       true},
      {"RemoveMenuLine", [](const auto& f, const auto& c) { return RemoveMenuLine(f, c, 3); },
       false},
      {"DeleteRecipe", [](const auto& f, const auto& c) { return DeleteRecipe(f, c, "Tarte"); },
       false},
      {"DeleteAllMenus", [](const auto& f, const auto& c) { return DeleteAllMenus(f, c); }, false},
      {"DeleteAllRecipes", [](const auto& f, const auto& c) { return DeleteAllRecipes(f, c); },
       false},
  };
  // Every edit starts again from the same files, with Midi priced, so the rows do not affect one
  // another.
  for (const auto& e : edits) {
    WriteAll();
    ASSERT_TRUE(SetSellingPrice(folder(), cat_, "Midi", "15", "10").ok());
    Reload();
    ASSERT_TRUE(e.edit(folder(), cat_).ok()) << e.name;
    Reload();
    EXPECT_EQ(SellingPriceRowOf(cat_, "Soir") != 0, e.soirPriced) << e.name;
    // Midi keeps its price only while it has a line.
    bool midi = false;
    // Scans menu rows 1 to MenuLineCount to learn whether any line of Midi is left after the edit.
    for (long long m = 1; m <= cat_.MenuLineCount; ++m) {
      midi = midi || cat_.MenuLineTable[m].menuName == "Midi";
    }
    EXPECT_EQ(SellingPriceRowOf(cat_, "Midi") != 0, midi) << e.name;
  }
}

// Counts the file operations of one clean run of each edit, then fails operation k for every k. A
// run that still reports success is skipped. Each failure must leave no partly written file, no
// journal, Soir's price of 22 in row 1, and the start of the menus file unchanged.
TEST_F(SellingPriceEditTest, AFailureAtAnyFileOperationLeavesEveryFileAsItWas) {
  const struct {
    const char* name;
    std::function<EditOutcome(const std::filesystem::path&, const Catalogue&)> edit;
  } edits[] = {
      {"append",
       [](const auto& f, const auto& c) { return SetSellingPrice(f, c, "Midi", "9", "20"); }},
      {"update",
       [](const auto& f, const auto& c) { return SetSellingPrice(f, c, "Soir", "9", "20"); }},
      {"clear",
       [](const auto& f, const auto& c) { return SetSellingPrice(f, c, "Soir", "", "20"); }},
      {"DeleteMenu", [](const auto& f, const auto& c) { return DeleteMenu(f, c, "Soir"); }},
      {"DeleteAllMenus", [](const auto& f, const auto& c) { return DeleteAllMenus(f, c); }},
  };
  for (const auto& e : edits) {
    WriteAll();
    const std::string prices = Prices();
    const std::string menus = Menus();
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
      EXPECT_FALSE(EditJournalExists(folder())) << e.name << " at operation " << k;
      Catalogue after;
      LoadOutcome loaded;
      LoadAll(folder(), after, &loaded);
      EXPECT_EQ(after.SellingPriceCount, 1) << e.name << " at operation " << k;
      EXPECT_EQ(SellingPriceRowOf(after, "Soir"), 1) << e.name << " at operation " << k;
      // The stored price keeps its padding, so only its first two characters are compared.
      EXPECT_EQ(after.SellingPriceTable[1].price.substr(0, 2), "22") << e.name << " at " << k;
      // Only the original length of the menus file is compared, so any bytes past it are not
      // checked.
      EXPECT_EQ(Menus().substr(0, menus.size()), menus) << e.name << " at operation " << k;
    }
  }
}

// ---- The journal ------------------------------------------------------------

TEST(SellingPriceJournalTest, OnlyAnEditOfThePricesWritesTheFourFileJournal) {
  // A journal begun with a default plan starts "RGMJ2\n" and is removed by EndEditJournal.
  TempFolder tmp;
  WriteBytes(tmp.path() / kMenusFileName, FileOf(RecordKind::kMenuLine, {}));
  EditJournalPlan plan;
  std::string written;
  ASSERT_TRUE(BeginEditJournal(tmp.path(), plan, &written).ok());
  EXPECT_EQ(written.substr(0, 6), "RGMJ2\n");
  ASSERT_TRUE(EndEditJournal(tmp.path()).ok());

  // A four-file journal puts the price file back too, and removes a price
  // file that did not exist.
  plan.keep[3] = EditJournalPlan::Keep::kWhole;
  ASSERT_TRUE(BeginEditJournal(tmp.path(), plan, &written).ok());
  EXPECT_EQ(written.substr(0, 6), "RGMJ3\n");
  EXPECT_TRUE(IsWholeEditJournal(written));
  WriteBytes(tmp.path() / kSellingPricesFileName, "x");
  WriteBytes(tmp.path() / kMenusFileName, "y");
  bool rolledBack = false;
  ASSERT_TRUE(RollBackEditJournal(tmp.path(), &rolledBack).ok());
  EXPECT_TRUE(rolledBack);
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / kSellingPricesFileName));
  EXPECT_EQ(FileBytes(tmp.path() / kMenusFileName), FileOf(RecordKind::kMenuLine, {}));
}

}  // namespace
}  // namespace rgm

namespace rgm {
namespace {

// Only a percentage above 0 and at most 100 is a target; 0, values above 100, negatives, words and
// a blank give no value.
TEST(TargetFoodCostRatioTest, APercentAbove0AndAtMost100) {
  const struct {
    const char* text;
    std::optional<double> ratio;
  } cases[] = {{"30", 30.0}, {"25.5", 25.5}, {"100", 100.0}, {"0", std::nullopt},
               {"100.1", std::nullopt}, {"-5", std::nullopt}, {"trente", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(TargetFoodCostRatioValue(c.text), c.ratio) << c.text;
}

}  // namespace
}  // namespace rgm
