#include "catalogue/costs.h"

#include <gtest/gtest.h>

namespace rgm {
namespace {

TEST(Costs, GramPriceAndLineCost) {
  struct Case {
    std::string price;
    std::optional<std::string> gramPrice;
    std::string quantity;
    std::string lineCost;  // unused when gramPrice is nullopt
  };
  const Case cases[] = {
      {"12.50     ", "00.01250", "200", "02.50"},
      {"1.23456", "00.00123", "10000", "12.30"},  // not 12.35: the gram price is rounded first
      {"3.333", "00.00333", "1000", "03.33"},
      {"0", "0", "500", "00.00"},
      {"          ", "0", "500", "00.00"},
      {"abc", "0", "500", "00.00"},
      {"-4", "0", "500", "00.00"},
      {"0.004", "00.00000", "1000", "00.00"},
      {"2675", "02.67500", "1", "02.68"},
      {"12.5abc", std::nullopt, "", ""},
      {"1 2", std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    std::optional<std::string> g = GramPrice(c.price);
    EXPECT_EQ(g, c.gramPrice) << c.price;
    if (g && c.gramPrice) {
      EXPECT_EQ(LineCost(c.quantity, *g), c.lineCost) << c.price;
    }
  }
  EXPECT_EQ(LineCost("200 g", "00.01250"), "02.50");
  EXPECT_EQ(LineCost("200", "x"), std::nullopt);
}

TEST(Costs, RecipeCostRoundsEachLineBeforeSumming) {
  EXPECT_EQ(RecipeCost({"1.004", "1.004"}), 2.00);
  EXPECT_EQ(RecipeCost({"02.50     ", "1.005"}), 3.51);
  EXPECT_EQ(RecipeCost({}), 0.0);
  EXPECT_EQ(RecipeCost({"02.50", "oops"}), std::nullopt);
  EXPECT_EQ(MoneyText("0.0125"), "00.01");
  EXPECT_EQ(MoneyText(""), std::nullopt);
}

TEST(Costs, RecipeCostStoredInMenuLines) {
  EXPECT_EQ(RecipeCostForMenuLine({"1.004", "1.004"}), "2.008");
  EXPECT_EQ(RecipeCostForMenuLine({"1234.5", "0.0678"}), "1234.567");
  EXPECT_EQ(RecipeCostForMenuLine({"02.50", "abc", "7 euros"}), "9.5");
  EXPECT_EQ(RecipeCostForMenuLine({}), "0");
  EXPECT_EQ(RaisedRecipeCost("9.5     ", {"02.50", "0.25"}), "12.25");
  EXPECT_EQ(RaisedRecipeCost("9999.99", {"0.02"}), "10000.01");
  EXPECT_EQ(RaisedRecipeCost("9.5x", {"1"}), std::nullopt);
  EXPECT_EQ(RepricedLineCost("200", 12.34), "2.468");
  EXPECT_EQ(RepricedLineCost("333", 1), "0.333");
  EXPECT_EQ(RepricedLineCost("7", 1.0 / 3), "0.00233333");
  EXPECT_EQ(RepricedLineCost("2 00", 1), std::nullopt);
}

TEST(Costs, MenuCostSumsUnroundedPartCosts) {
  EXPECT_EQ(MenuCost({{"10.00", "4"}, {"9.00", "3"}}), 5.5);
  EXPECT_EQ(PartCost("10", "  "), 10.0);
  EXPECT_EQ(PartCost("10", "1 "), 10.0);
  EXPECT_EQ(PartCost("10.004", "1"), 10.0);  // the recipe cost is rounded before the division
  std::optional<double> thirds = MenuCost({{"10", "3"}, {"10", "3"}, {"10", "3"}});
  ASSERT_TRUE(thirds);
  EXPECT_DOUBLE_EQ(*thirds, 10.0);
  EXPECT_EQ(PartCost("10", "0"), std::nullopt);
  EXPECT_EQ(PartCost("10", "x"), std::nullopt);
  EXPECT_EQ(PartCost("", "1"), std::nullopt);
  EXPECT_EQ(MenuCost({{"10", "2"}, {"5", "0"}}), std::nullopt);
}

// The lists show a blank stored cost as 0 where the rules above refuse it.
TEST(Costs, ListCostsCountABlankTextAsZero) {
  const struct {
    std::string stored;
    std::optional<std::string> shown;
  } texts[] = {{"12.5      ", "12.50"}, {"          ", "00.00"}, {"", "00.00"},
               {"1.005", "01.01"},      {"1 5", std::nullopt},   {"abc", std::nullopt}};
  for (const auto& t : texts) EXPECT_EQ(ListMoneyText(t.stored), t.shown) << t.stored;
  EXPECT_EQ(MoneyText("   "), std::nullopt);

  EXPECT_EQ(ListRecipeCost({"1.004", "          ", "1.004"}), 2.00);
  EXPECT_EQ(ListRecipeCost({"02.50", "oops"}), std::nullopt);
  EXPECT_EQ(ListPartCost("        ", "2"), 0.0);
  EXPECT_EQ(ListPartCost("10.004", "4"), 2.5);
  EXPECT_EQ(ListPartCost("10", "0"), std::nullopt);
  EXPECT_EQ(ListMenuCost({{"10.00", "4"}, {"   ", "2"}, {"9.00", "3"}}), 5.5);
  EXPECT_EQ(ListMenuCost({{"10.00", "4"}, {"9.00", "0"}}), std::nullopt);
  EXPECT_EQ(CostMoneyText(3.845), "03.85");
  EXPECT_EQ(CostMoneyText(0), "00.00");
}

}  // namespace
}  // namespace rgm
