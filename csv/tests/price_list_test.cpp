/*
 * Tests the price-list import. A CSV of names and prices is read with ReadCsv, its columns are
 * found from the header or chosen by hand, and BuildPricePreview matches each line against a
 * four-ingredient catalogue. Each preview line carries a kind, its file line, the catalogue row,
 * old and new prices, a percent change, a reason and a ticked flag. TickedPriceChanges and
 * TickedNewIngredients then turn the ticked lines into edits.
 */
#include "csv/price_list.h"

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"

namespace rgm::csv {
namespace {

using Kind = PreviewLine::Kind;

// Row 0 is an empty entry, so ingredient rows run from 1 to IngredientCount, and Sel is given a
// price of "0".
Catalogue SmallCatalogue() {
  Catalogue c;
  c.IngredientTable = {{},
                       {"Farine", "2", "00.00200"},
                       {"Crème fraîche", "4", "00.00400"},
                       {"Sel", "", "0"},
                       {"Beurre", "10", "00.01000"}};
  c.IngredientCount = 4;
  return c;
}

// The columns come from the header here; a read failure is reported, but the preview is still
// built.
std::vector<PreviewLine> Preview(const char* csv) {
  const CsvReadOutcome read = ReadCsv(csv);
  EXPECT_TRUE(read.ok()) << read.status.message();
  return BuildPricePreview(SmallCatalogue(), read.table, FindColumns(read.table));
}

TEST(PriceListTest, ThePreviewOfASmallCatalogue) {
  const auto lines = Preview(
      "Désignation;Prix au kg\n"
      "  FARINE ;2,50\n"      // ignoring case and spaces
      "Creme fraiche;5\n"     // only with accents folded: unticked
      "Safran;2 000,00 €\n"   // no such ingredient
      "Beurre;sur demande\n"  // not a number
      "Sel;1\n"               // an old price of 0: no change in %
      "Farine;3\n"            // Farine again: unticked
      ";4\n"                  // no name
      "Beurre;-2\n");
  const struct {
    Kind kind;
    long long fileLine, row;
    const char* newPrice;
    const char* oldPrice;
    std::optional<double> percent;
    const char* reason;
    bool ticked;
  } expected[] = {
      {Kind::kMatched, 2, 1, "2.50", "02.00", 25.0, "", true},
      {Kind::kAccentMatch, 3, 2, "5", "04.00", 25.0, "", false},
      {Kind::kUnmatched, 4, 0, "2000.00", "", std::nullopt, "", false},
      {Kind::kNotANumber, 5, 4, "", "10.00", std::nullopt, "pas un nombre", false},
      {Kind::kMatched, 6, 3, "1", "00.00", std::nullopt, "", true},
      {Kind::kDuplicate, 7, 1, "3", "02.00", 50.0, "", false},
      {Kind::kNoName, 8, 0, "", "", std::nullopt, "", false},
      {Kind::kNotANumber, 9, 4, "", "10.00", std::nullopt, "négatif", false},
  };
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const PreviewLine& l = lines[k];
    const auto& e = expected[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(l.kind, e.kind);
    EXPECT_EQ(l.fileLine, e.fileLine);
    EXPECT_EQ(l.ingredientRow, e.row);
    EXPECT_EQ(l.newPrice, e.newPrice);
    EXPECT_EQ(l.oldPrice, e.oldPrice);
    // A missing percent must match a missing percent; the values are compared only when both
    // exist.
    EXPECT_EQ(l.changePercent.has_value(), e.percent.has_value());
    if (l.changePercent && e.percent) {
      EXPECT_DOUBLE_EQ(*l.changePercent, *e.percent);
    }
    EXPECT_EQ(l.reason, e.reason);
    EXPECT_EQ(l.ticked, e.ticked);
  }
  EXPECT_EQ(lines[0].ingredientName, "Farine");
  EXPECT_EQ(lines[1].ingredientName, "Crème fraîche");
}

TEST(PriceListTest, TheTickedLinesMakeTheEdits) {
  auto lines = Preview("Nom;Prix\nFarine;2,5\nCreme fraiche;5\nSafran;2000\nMiel;12\n");
  ASSERT_EQ(lines.size(), 4u);
  // The changes follow preview order. The Safran line stays unticked and gives nothing, and "2,5"
  // is stored as "2.5".
  lines[1].ticked = true;  // the cook accepts the accent match
  lines[3].ticked = true;  // and adds Miel
  const std::vector<PriceChange> changes = TickedPriceChanges(lines);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].row, 1);
  EXPECT_EQ(changes[0].price, "2.5");
  EXPECT_EQ(changes[1].row, 2);
  EXPECT_EQ(changes[1].price, "5");
  const std::vector<NewIngredient> added = TickedNewIngredients(lines);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].name, "Miel");
  EXPECT_EQ(added[0].price, "12");
}

TEST(PriceListTest, AnUnknownNameIsAddedOnceAndOnlyWhenItCanBeStored) {
  auto lines = Preview("Nom;Prix\n\"Miel\nbio\";3\nMiel;12\n miel ;13\n");
  // The quoted name with a line break is a single record, so three records give three preview
  // lines.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].kind, Kind::kBadName);  // a line break: not a name the catalogue stores
  EXPECT_EQ(lines[1].kind, Kind::kUnmatched);
  // Every line is ticked, yet the bad name adds nothing, and " miel " is added with its spaces
  // dropped.
  for (PreviewLine& l : lines) l.ticked = true;
  const std::vector<NewIngredient> added = TickedNewIngredients(lines);
  ASSERT_EQ(added.size(), 2u);  // "miel" differs by case: another ingredient
  EXPECT_EQ(added[0].name, "Miel");
  EXPECT_EQ(added[1].name, "miel");
  // Trailing spaces are ignored, so this name now equals "Miel" and only one new ingredient
  // remains.
  lines[2].name = "Miel  ";
  EXPECT_EQ(TickedNewIngredients(lines).size(), 1u);
}

TEST(PriceListTest, ChosenColumnsOverrideTheHeader) {
  // With chosen columns the first record is data rather than a header, and price column 2 gives 9
  // and 8, not 1 and 2.
  const CsvReadOutcome read = ReadCsv("Farine;1;9\nBeurre;2;8\n");
  ASSERT_TRUE(read.ok());
  ColumnChoice choice;
  choice.nameColumn = 0;
  choice.priceColumn = 2;
  const auto lines = BuildPricePreview(SmallCatalogue(), read.table, choice);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].newPrice, "9");
  EXPECT_EQ(lines[1].newPrice, "8");
}

}  // namespace
}  // namespace rgm::csv
