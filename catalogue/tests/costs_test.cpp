#include "catalogue/costs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/numbers.h"
#include "catalogue/record_format.h"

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
  EXPECT_EQ(LineCost("1E300", "1E300"), std::nullopt);  // beyond the range of numbers
}

TEST(Costs, RecipeCostRoundsEachLineBeforeSumming) {
  EXPECT_EQ(ListRecipeCost({"1.004", "1.004"}), 2.00);
  EXPECT_EQ(ListRecipeCost({"02.50     ", "1.005"}), 3.51);
  EXPECT_EQ(ListRecipeCost({}), 0.0);
  EXPECT_EQ(ListRecipeCost({"02.50", "oops"}), std::nullopt);
  EXPECT_EQ(MoneyText("0.0125"), "00.01");
  EXPECT_EQ(MoneyText(""), std::nullopt);
}

// The recipe costs that the edits write into the menu lines: the sum copied
// when a recipe joins a menu, raised when lines join the recipe, adjusted by
// a line costed again, reduced by the lines that leave it.
TEST(Costs, RecipeCostStoredInMenuLines) {
  const struct {
    std::vector<std::string_view> lineCosts;
    std::optional<std::string> text;
    std::optional<std::string> stored;  // fitted to the 8 characters of the field
  } sums[] = {
      {{"1.004", "1.004"}, "2.008", "2.008"},
      {{"1234.5", "0.0678"}, "1234.5678", "1234.567"},
      {{"02.50", "abc", "7 euros"}, "9.5", "9.5"},
      {{"123456789", "0.5"}, "123456789.5", "1.2346E8"},
      {{}, "0", "0"},
      {{"1E308", "1E308"}, std::nullopt, std::nullopt},
  };
  for (const auto& c : sums) {
    const std::optional<std::string> text = RecipeCostText(c.lineCosts);
    EXPECT_EQ(text, c.text) << (c.text ? *c.text : "beyond");
    if (text) EXPECT_EQ(FitNumberText(*text, kMenuRecipeCostWidth), c.stored) << *text;
  }

  // The new lines are summed first, then added to the stored cost.
  const struct {
    std::string_view current;
    std::vector<std::string_view> newLineCosts;
    std::optional<std::string> raised;
  } raises[] = {
      {"9.5     ", {"02.50", "0.25"}, "12.25"}, {"9999.99", {"0.02"}, "10000.01"},
      {"        ", {"1"}, std::nullopt},        {"9.5x", {"1"}, std::nullopt},
      {"99999999", {"99999999"}, "2E8"},
  };
  for (const auto& c : raises) {
    EXPECT_EQ(RaisedRecipeCost(c.current, c.newLineCosts), c.raised) << c.current;
    EXPECT_EQ(RaisedRecipeCost(c.current, c.newLineCosts),
              AdjustedRecipeCost(c.current, RecipeCostSum(c.newLineCosts)))
        << c.current;
  }

  EXPECT_EQ(RepricedLineCost("200", 12.34), "2.468");
  EXPECT_EQ(RepricedLineCost("333", 1), "0.333");
  EXPECT_EQ(RepricedLineCost("7", 1.0 / 3), "0.00233333");
  EXPECT_EQ(RepricedLineCost("2 00", 1), std::nullopt);

  // Lines leaving a recipe take their costs rounded to 2 decimals, a text
  // that is not a number by its leading-number value.
  const struct {
    std::vector<std::string_view> lineCosts;
    double removed;
  } removals[] = {
      {{"1.004", "1.004"}, 2.00},
      {{"02.50     ", "1.005"}, 3.51},
      {{"2.5 euros", "1"}, 3.5},
      {{}, 0},
  };
  for (const auto& c : removals) EXPECT_EQ(RemovedLinesCost(c.lineCosts), c.removed);
  EXPECT_EQ(ReducedRecipeCost("10", RemovedLinesCost({"1.004", "1.004"})), "08.00");
}

// A line costed again: how much its cost changed, and, when its ingredient
// is gone, the gram price it keeps.
TEST(Costs, ALineCostedAgain) {
  const struct {
    std::string_view newCost;
    std::string_view oldCost;
    double change;
  } changes[] = {
      {"2.468", "02.50     ", 2.468 - 2.5},
      {"0.333", "0.333", 0},
      {"1.2346E8", "1", 1.2346E8 - 1},
      {"5", "          ", 5},
      {"5", "4 euros", 1},
  };
  for (const auto& c : changes) {
    EXPECT_EQ(LineCostChange(c.newCost, c.oldCost), c.change) << c.newCost << " " << c.oldCost;
  }

  const struct {
    std::string_view lineCost;
    std::string_view quantity;
    std::optional<std::string> gramPrice;
  } kept[] = {
      {"02.50", "200", "0.0125"},   {"1", "3", PlainText(1.0 / 3)},  {"          ", "200", "0"},
      {"02.50", "0", std::nullopt}, {"02.50", "2 00", std::nullopt}, {"02.50", "", std::nullopt},
  };
  for (const auto& c : kept) {
    EXPECT_EQ(LineGramPrice(c.lineCost, c.quantity), c.gramPrice)
        << c.lineCost << " " << c.quantity;
  }
  EXPECT_EQ(RequantifiedLineCost("400", *LineGramPrice("02.50", "200")), "5");
}

TEST(Costs, MenuCostSumsUnroundedPartCosts) {
  EXPECT_EQ(ListMenuCost({{"10.00", "4"}, {"9.00", "3"}}), 5.5);
  EXPECT_EQ(PartCost("10", "  "), 10.0);
  EXPECT_EQ(PartCost("10", "1 "), 10.0);
  EXPECT_EQ(PartCost("10.004", "1"), 10.0);  // the recipe cost is rounded before the division
  std::optional<double> thirds = ListMenuCost({{"10", "3"}, {"10", "3"}, {"10", "3"}});
  ASSERT_TRUE(thirds);
  EXPECT_DOUBLE_EQ(*thirds, 10.0);
  EXPECT_EQ(PartCost("10", "0"), std::nullopt);
  EXPECT_EQ(PartCost("10", "x"), std::nullopt);
  EXPECT_EQ(PartCost("", "1"), std::nullopt);
  EXPECT_EQ(ListMenuCost({{"10", "2"}, {"5", "0"}}), std::nullopt);
}

TEST(Costs, PriceChangePercentOfAPriceList) {
  const struct {
    std::string_view oldPrice;
    std::string_view newPrice;
    std::optional<double> percent;
  } cases[] = {
      {"10        ", "12.5", 25},
      {"8", "6", -25},
      {"3", "3", 0},
      {"          ", "4", std::nullopt},
      {"0", "4", std::nullopt},
      {"-2", "4", std::nullopt},
      {"abc", "4", std::nullopt},
      {"10", "4,5", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PriceChangePercent(c.oldPrice, c.newPrice), c.percent)
        << c.oldPrice << " -> " << c.newPrice;
  }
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
