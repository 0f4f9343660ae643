/*
 * Tests BuildReport by comparing Dump's lines with expected lines, one per part. A picture line
 * has its size, and a text line has its style, alignment, tab stops, a "|" and the text. The tests
 * also cover the helpers that make its figures, fit names to their room and scale tab stops.
 * kHeading and kMarker are the groups expected before and after the body, and Join puts expected
 * groups together.
 */
#include "report/report_document.h"

#include <gtest/gtest.h>

#include "catalogue/costs.h"
#include "report/tests/report_test_util.h"

namespace rgm {
namespace {

using testing::Dump;
using testing::SmallPictures;
using Lines = std::vector<std::string>;

// The margin of a portion as the report writes it after its caption.
std::string Margin(std::string_view figure) {
  // The caption, one space, then the figure: Margin("07.50") is the caption followed by " 07.50".
  return std::string(kPortionMarginCaption) + " " + std::string(figure);
}

// The opening of every report: a 900x500 picture, an empty body line and a 720x720 picture.
const Lines kHeading = {"picture 900x500", "body [] | ", "picture 720x720"};
// The end marker: an empty body line with stops 10 and 7000, then the 10575x105 picture.
const Lines kMarker = {"body [10,7000] | ", "picture 10575x105"};

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A width of 100 twips per character, for the names that are cut.
int Width(std::string_view text) { return static_cast<int>(CharacterCount(text)) * 100; }

// The third argument true ends the dump with kMarker; the recipe test passes false and has no
// marker.
TEST(ReportDocument, IngredientRowsPutThePriceOnTheRightStop) {
  ReportSource source{ReportKind::kIngredients, kIngredientsReportTitle, "", {}};
  source.rows = {{"Beurre", "12.50", "", ""},
                 {"Safran de la Vallée", "112.50", "", ""},
                 {"Sel" + std::string(47, ' '), "00.40", "", ""}};
  const ReportBuild build = BuildReport(source, SmallPictures(), true);
  EXPECT_TRUE(build.bodyComplete);
  const std::string row = "body left [r10646] |";
  EXPECT_EQ(Dump(build.document),
            Join({kHeading,
                  {"blue [10,7000] |Liste et Coût de Tous les Ingrédients ou Articles",
                   "body [10,7000] | ", row + "Beurre~ Coût Kilo/Litre (12.50)",
                   row + "Safran de la Vallée~ Coût Kilo/Litre (112.50)",
                   row + "Sel~ Coût Kilo/Litre (00.40)"},
                  kMarker}));
}

TEST(ReportDocument, RecipeLinesShowQuantityAndMoneyCost) {
  ReportSource source{ReportKind::kRecipe, "Tarte", "Coût Réel de la Recette 03.85", {}};
  // " 250 " shows as 250gr/ml, "2.5" as 02.50, and "n/a" is kept unchanged.
  source.rows = {{"Farine", " 250 ", "2.5", ""}, {"Œufs", "120", "n/a", ""}};
  const ReportBuild build = BuildReport(source, SmallPictures(), false);
  const std::string row = "body left [r7500,r10646] |";
  EXPECT_EQ(Dump(build.document),
            Join({kHeading,
                  {"red [] | ", "red [0,5000,7000] |Coût Réel de la Recette 03.85",
                   "blue [0,5000,7000] |Nom et Détails des Ingrédients Présents dans cette Recette",
                   "body [0,5000,7000] | ",
                   row + "Farine~ Quantité Ingrédient (250gr/ml)~ Coût Ingrédient (02.50)",
                   row + "Œufs~ Quantité Ingrédient (120gr/ml)~ Coût Ingrédient (n/a)"}}));
}

TEST(ReportDocument, MenuLinesShowPartsAndTheCostOfAPart) {
  ReportSource source{ReportKind::kMenu, "Repas", "Coût Réel du Menu 05.50", {}};
  // Each part cost is the recipe cost over its parts: 10.00 / 4 = 02.50 and 09.00 / 3 = 03.00; 4
  // parts show as 04.
  source.rows = {{"Repas", "Tarte", "10.00", "4"}, {"Repas", "Soupe à l'oignon", "09.00", "3"}};
  const ReportBuild build = BuildReport(source, SmallPictures(), true);
  EXPECT_TRUE(build.bodyComplete);
  const std::string tabs = "[0,1000,5000,7000] ";
  const std::string row = "body left [r5700,r8150,r10646] |";
  EXPECT_EQ(
      Dump(build.document),
      Join({kHeading,
            {"red [] | ", "red " + tabs + "|Coût Réel du Menu 05.50",
             "blue " + tabs + "|Nom et Détails des Recettes Présentes dans ce Menu",
             "body " + tabs + "| ",
             row + "Tarte~ Coût Recette (10.00)~ Parts Possible (04)~ Coût d'une Part (02.50)",
             row + "Soupe à l'oignon~ Coût Recette (09.00)~ Parts Possible (03)~ Coût d'une "
                   "Part (03.00)",
             "body " + tabs + "| ", "picture 10575x105"}}));
}

TEST(ReportDocument, AMenuWithASellingPriceShowsItAfterItsCost) {
  ReportSource source{ReportKind::kMenu, "Repas", "Coût Réel du Menu 02.50", {}};
  source.rows = {{"Repas", "Tarte", "10.00", "4"}};
  source.sellingLines = SellingPriceReportLines(2.5, "11", "10");
  const ReportBuild build = BuildReport(source, SmallPictures(), false);
  const std::string tabs = "[0,1000,5000,7000] ";
  const Lines dump = Dump(build.document);
  ASSERT_GE(dump.size(), 7u);
  // Indices 4 to 6 come after the three heading lines and the empty red line.
  EXPECT_EQ(Lines(dump.begin() + 4, dump.begin() + 7),
            (Lines{"red " + tabs + "|Coût Réel du Menu 02.50",
                   "red " + tabs + "|Prix de Vente TTC 11.00 (TVA 10 %)    Prix HT 10.00",
                   "red " + tabs + "|Coût Matière 25.0 %    " + Margin("07.50")}));
}

TEST(ReportDocument, SellingPriceLinesOfEachRate) {
  // 10.55 / 1.055 = 10.00 before tax; 3 / 10 = 30.0 %; the margin is 10.00 - 3 = 07.00. At 20 %,
  // 12 / 1.2 = 10.00, 40.0 % and 06.00.
  EXPECT_EQ(SellingPriceReportLines(3, "10.55", "5.5"),
            (Lines{"Prix de Vente TTC 10.55 (TVA 5.5 %)    Prix HT 10.00",
                   "Coût Matière 30.0 %    " + Margin("07.00")}));
  EXPECT_EQ(SellingPriceReportLines(4, "12", "20"),
            (Lines{"Prix de Vente TTC 12.00 (TVA 20 %)    Prix HT 10.00",
                   "Coût Matière 40.0 %    " + Margin("06.00")}));
  // No price, or none to divide by: no line.
  EXPECT_TRUE(SellingPriceReportLines(4, "", "10").empty());
  // A zero price gives no line, like an empty or non-numeric one.
  EXPECT_TRUE(SellingPriceReportLines(4, "0", "10").empty());
  EXPECT_TRUE(SellingPriceReportLines(4, "douze", "10").empty());
}

TEST(ReportDocument, LongNamesAreCutToTheRoomBeforeTheFirstFigure) {
  // Menu: the first stop at 5700, " Coût Recette (10.00)" 21 characters wide
  // (2100), a gap of 170: 3430 twips of room, 34 characters of 100 twips.
  const std::string fits(34, 'a');
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {fits, fits},
      {fits + "b", std::string(33, 'a') + "…"},
      {std::string(32, 'a') + " bcd", std::string(32, 'a') + "…"},  // no space before "…"
      {"é" + std::string(40, 'x'), "é" + std::string(32, 'x') + "…"},
      {"", ""},
  };
  for (const auto& c : cases) {
    ReportSource source{ReportKind::kMenu, "Repas", "Coût Réel du Menu 02.50", {}};
    source.rows = {{"Repas", c.name, "10.00", "4"}};
    const ReportBuild build = BuildReport(source, SmallPictures(), false, Width);
    const std::string last = Dump(build.document).back();
    EXPECT_EQ(last.substr(0, last.find('~')), "body left [r5700,r8150,r10646] |" + c.shown)
        << c.name;
  }
  // Ingredients: 10646 - 2400 (" Coût Kilo/Litre (12.50)") - 170 = 8076.
  EXPECT_EQ(FitReportName(std::string(81, 'a'), 8076, Width), std::string(79, 'a') + "…");
  EXPECT_EQ(FitReportName("abc", 50, Width), "…");
}

TEST(ReportDocument, TabStopsScaleWithThePrintableWidth) {
  EXPECT_EQ(ReportPrintableWidthTwips(false), 10706);
  EXPECT_EQ(ReportPrintableWidthTwips(true), 15638);
  // Consistent with position × width / 10706: 10646 × 15638 / 10706 is about 15550.36.
  EXPECT_EQ(ScaledTabTwips(5700, 10706), 5700);
  EXPECT_EQ(ScaledTabTwips(10646, 15638), 15550);
  EXPECT_EQ(ScaledTabTwips(0, 15638), 0);
}

TEST(ReportDocument, MenuRowThatCannotBeDividedStopsTheBodyButKeepsTheMarker) {
  // One part per case cannot be divided: zero parts, a non-numeric cost, or non-numeric parts.
  for (const auto& [cost, parts] : {std::pair{"10.00", "0"}, {"abc", "2"}, {"10.00", "x"}}) {
    ReportSource source{ReportKind::kMenu, "Repas", "Coût Réel du Menu 05.00", {}};
    source.rows = {{"Repas", "Tarte", "10.00", "2"},
                   {"Repas", "Bad", cost, parts},
                   {"Repas", "Never", "1", "1"}};
    const ReportBuild build = BuildReport(source, SmallPictures(), true);
    EXPECT_FALSE(build.bodyComplete) << cost << " / " << parts;
    const Lines lines = Dump(build.document);
    // Ten lines: three heading lines, the empty red line, the red cost, the blue title, an empty
    // body line, the "Tarte" row at index 7, then the marker at 8 and 9; "Never" never appears.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_NE(lines[7].find("|Tarte"), std::string::npos);
    EXPECT_EQ(lines[9], "picture 10575x105");
  }
}

TEST(ReportDocument, EmptyListGivesTheHeadingOnly) {
  const ReportBuild ingredients = BuildReport(
      {ReportKind::kIngredients, kIngredientsReportTitle, "", {}}, SmallPictures(), false);
  // Three heading lines, the blue title and an empty body line.
  EXPECT_EQ(Dump(ingredients.document).size(), 5u);
  const ReportBuild menu = BuildReport({ReportKind::kMenu, "Vide", "", {}}, SmallPictures(), false);
  EXPECT_TRUE(menu.bodyComplete);
  // Three heading lines, the empty red line, the red line for the empty subtitle, the blue title
  // and an empty body line.
  EXPECT_EQ(Dump(menu.document).size(), 7u);
}

TEST(ReportDocument, BannerWidthFollowsTheTitleUpToTheClip) {
  // Up to 10000 the banner is the text width plus 500, so 10000 gives 10500; wider text gives
  // 10000.
  const std::pair<int, int> cases[] = {{0, 500},       {1200, 1700},   {9500, 10000},
                                       {10000, 10500}, {10001, 10000}, {40000, 10000}};
  for (const auto& [text, banner] : cases) EXPECT_EQ(BannerWidthTwips(text), banner) << text;
}

TEST(ReportDocument, ReportFiguresComeFromTheCostRules) {
  // Parts are padded to two digits, "2.5" becomes 03, and a non-number is kept. Part costs divide
  // and round to cents: 10 / 3 gives 03.33. Zero or empty parts give no cost, and 2.675 becomes
  // 02.68.
  EXPECT_EQ(ReportPartsText("4"), "04");
  EXPECT_EQ(ReportPartsText("12"), "12");
  EXPECT_EQ(ReportPartsText("2.5"), "03");
  EXPECT_EQ(ReportPartsText("deux"), "deux");
  EXPECT_EQ(ReportPartCost("10", "4"), "02.50");
  EXPECT_EQ(ReportPartCost(" 10.00 ", "3"), "03.33");
  EXPECT_EQ(ReportPartCost("10", "0"), std::nullopt);
  EXPECT_EQ(ReportPartCost("10", ""), std::nullopt);
  EXPECT_EQ(ReportMoneyText("2.675"), "02.68");
  EXPECT_EQ(ReportMoneyText("gratuit"), "gratuit");
}

}  // namespace
}  // namespace rgm
