/*
 * Turns the stored texts of prices, quantities, costs and parts into gram prices, line costs,
 * recipe and menu costs, selling figures and report texts, computed afresh on each call with no
 * state shared between the functions. Each text is read one of two ways: StrictNumberValue, whose
 * failure makes the function return nullopt, or LeadingNumberValue, which always yields a double
 * and is used where a loose stored text must still count. Results bound for fixed-width record
 * fields go through FitNumberText (via FittedPlain), while the list sums first round each cost to
 * 2 decimals through RoundedCost.
 */
#include "catalogue/costs.h"

#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/numbers.h"

namespace rgm {
namespace {

std::optional<std::string> FittedPlain(double value, std::size_t width) {
  // A non-finite product is refused before it is turned into text, so a cost beyond the range of
  // numbers gives nullopt; FitNumberText can still give nullopt on its own.
  if (!std::isfinite(value)) return std::nullopt;
  return FitNumberText(PlainText(value), width);
}

}  // namespace

std::optional<std::string> GramPrice(std::string_view price) {
  // The negated comparison also sends a NaN leading value to "0"; only a price above 0 is read
  // strictly, so "-3" gives "0" while "12.5abc" passes here and fails below.
  if (!(LeadingNumberValue(price) > 0)) return std::string("0");
  std::optional<double> v = StrictNumberValue(price);
  if (!v) return std::nullopt;
  return GramPriceFormat(*v / 1000);
}

std::optional<std::string> LineCost(std::string_view quantity, std::string_view gramPrice) {
  std::optional<double> g = StrictNumberValue(gramPrice);
  if (!g) return std::nullopt;
  // The quantity is read leniently, so "200g" counts as 200; only the product is checked for
  // range.
  const double cost = LeadingNumberValue(quantity) * *g;
  if (!std::isfinite(cost)) return std::nullopt;
  return MoneyFormat(cost);
}

std::optional<std::string> RepricedLineCost(std::string_view quantity, double newPrice) {
  std::optional<double> q = StrictNumberValue(quantity);
  if (!q) return std::nullopt;
  // The unrounded new price is divided here rather than the 5-decimal gram price: 200 at 3.333
  // gives 0.6666, where the stored gram price 0.00333 would give 0.666.
  return FittedPlain(*q * (newPrice / 1000), 10);
}

std::optional<std::string> RequantifiedLineCost(std::string_view quantity,
                                                std::string_view gramPrice) {
  std::optional<double> q = StrictNumberValue(quantity);
  std::optional<double> g = StrictNumberValue(gramPrice);
  if (!q || !g) return std::nullopt;
  return FittedPlain(*q * *g, 10);
}

double LineCostChange(std::string_view newCost, std::string_view oldCost) {
  // Either kind of new text gives a number; new "0.6666" against old "00.67" gives about -0.0034.
  const double now = StrictNumberValue(newCost).value_or(LeadingNumberValue(newCost));
  return now - LeadingNumberValue(oldCost);
}

std::optional<std::string> LineGramPrice(std::string_view lineCost, std::string_view quantity) {
  std::optional<double> q = StrictNumberValue(quantity);
  // A zero quantity is refused because it is the divisor; the cost itself is read leniently.
  if (!q || *q == 0) return std::nullopt;
  return PlainText(LeadingNumberValue(lineCost) / *q);
}

std::optional<std::string> MoneyText(std::string_view stored) {
  std::optional<double> v = StrictNumberValue(stored);
  if (!v) return std::nullopt;
  return MoneyFormat(*v);
}

std::optional<double> RoundedCost(std::string_view stored) {
  // Rounding goes through the money text so the value equals what the lists show: "1.004" gives
  // 1.00.
  std::optional<std::string> m = MoneyText(stored);
  if (!m) return std::nullopt;
  return LeadingNumberValue(*m);
}

double RecipeCostSum(const std::vector<std::string_view>& lineCosts) {
  double sum = 0;
  // No range check here; RecipeCostText checks the sum before writing it.
  for (std::string_view c : lineCosts) sum += LeadingNumberValue(c);
  return sum;
}

std::optional<std::string> RecipeCostText(const std::vector<std::string_view>& lineCosts) {
  const double sum = RecipeCostSum(lineCosts);
  if (!std::isfinite(sum)) return std::nullopt;
  return PlainText(sum);
}

std::optional<std::string> RaisedRecipeCost(std::string_view currentRecipeCost,
                                            const std::vector<std::string_view>& newLineCosts) {
  return AdjustedRecipeCost(currentRecipeCost, RecipeCostSum(newLineCosts));
}

std::optional<std::string> AdjustedRecipeCost(std::string_view currentRecipeCost,
                                              double difference) {
  std::optional<double> current = StrictNumberValue(currentRecipeCost);
  if (!current) return std::nullopt;
  return FittedPlain(*current + difference, 8);
}

double RemovedLinesCost(const std::vector<std::string_view>& lineCosts) {
  double sum = 0;
  // A cost that is a number is rounded first, so "1.004" removes 1.00, matching the rounded sums
  // of ListRecipeCost.
  for (std::string_view c : lineCosts) sum += RoundedCost(c).value_or(LeadingNumberValue(c));
  return sum;
}

std::optional<std::string> ReducedRecipeCost(std::string_view currentRecipeCost, double removed) {
  std::optional<double> current = StrictNumberValue(currentRecipeCost);
  if (!current) return std::nullopt;
  const double value = *current - removed;
  if (!std::isfinite(value)) return std::nullopt;
  // Unlike AdjustedRecipeCost, the result is rounded to 2 decimals by the money format before it
  // is fitted.
  return FitNumberText(MoneyFormat(value), 8);
}

std::optional<double> PortionCost(std::string_view recipeCost, std::string_view parts) {
  std::optional<double> cost = StrictNumberValue(recipeCost);
  if (!cost) return std::nullopt;
  // Blank parts give the whole cost; a zero parts value is refused below since it is the divisor.
  if (TrimSpaces(parts).empty()) return *cost;
  const double p = LeadingNumberValue(parts);
  if (p == 0) return std::nullopt;
  return *cost / p;
}

double PartsValue(std::string_view parts) {
  // Only exactly two spaces count as 1; any other text, blank or not, goes through
  // LeadingNumberValue.
  if (parts == "  ") return 1;
  return LeadingNumberValue(parts);
}

std::optional<double> PartCost(std::string_view recipeCost, std::string_view parts) {
  // The cost is rounded before dividing: "10.004" in "4" parts gives 10.00 / 4 = 2.5.
  std::optional<double> cost = RoundedCost(recipeCost);
  if (!cost) return std::nullopt;
  double p = PartsValue(parts);
  if (p == 0) return std::nullopt;
  return *cost / p;
}

// ---- The costs the lists show ----------------------------------------------

namespace {

std::string_view BlankAsZero(std::string_view stored) {
  // Only a blank text is replaced; any other text is passed as stored, padding included, to the
  // strict reading.
  return TrimSpaces(stored).empty() ? std::string_view("0") : stored;
}

}  // namespace

std::optional<std::string> ListMoneyText(std::string_view stored) {
  return MoneyText(BlankAsZero(stored));
}

std::optional<double> ListRecipeCost(const std::vector<std::string_view>& costs) {
  double sum = 0;
  for (std::string_view c : costs) {
    std::optional<double> v = RoundedCost(BlankAsZero(c));
    // The first failing cost stops the whole sum; no partial total is returned.
    if (!v) return std::nullopt;
    sum += *v;
  }
  return sum;
}

std::optional<double> ListPartCost(std::string_view recipeCost, std::string_view parts) {
  return PartCost(BlankAsZero(recipeCost), parts);
}

std::optional<double> ListMenuCost(const std::vector<MenuCostLine>& lines) {
  double sum = 0;
  for (const MenuCostLine& line : lines) {
    std::optional<double> part = ListPartCost(line.recipeCost, line.parts);
    if (!part) return std::nullopt;
    sum += *part;
  }
  return sum;
}

std::string CostMoneyText(double cost) { return MoneyFormat(cost); }

// ---- Selling price of a menu ----------------------------------------------

double VatRateValue(std::string_view vatRate) {
  std::optional<double> v = StrictNumberValue(vatRate);
  // A non-number or a negative rate falls back to the default: "abc" and "-5" both give 10.
  if (!v || !std::isfinite(*v) || *v < 0) v = StrictNumberValue(kDefaultVatRate);
  return *v;
}

std::optional<double> PriceBeforeTax(std::string_view price, std::string_view vatRate) {
  std::optional<double> p = StrictNumberValue(price);
  if (!p || !std::isfinite(*p)) return std::nullopt;
  return *p / (1 + VatRateValue(vatRate) / 100);
}

SellingFigures MenuSellingFigures(double portionCost, std::string_view price,
                                  std::string_view vatRate, double targetRatio) {
  const std::string none(kNoFigure);
  // Every figure starts as the dash, so an early return leaves the ones not reached as dashes.
  SellingFigures f{none, none, none, none, none};
  const double rate = VatRateValue(vatRate);
  if (targetRatio > 0 && std::isfinite(portionCost)) {
    // The suggested price needs no selling price: a cost of 3.00 at a 30 percent target and 10
    // percent VAT gives 3 / 0.3 x 1.1 = 11.00.
    f.suggestedPrice = MoneyFormat(portionCost / (targetRatio / 100) * (1 + rate / 100));
  }
  std::optional<double> beforeTax = PriceBeforeTax(price, vatRate);
  // Price 11.00 at 10 percent gives 10.00 before tax; with a cost of 2.75 that makes a ratio of
  // 27.5, a margin of 7.25 and a multiplier of about 3.64.
  if (!beforeTax || !(*beforeTax > 0) || !std::isfinite(portionCost)) return f;
  f.priceBeforeTax = MoneyFormat(*beforeTax);
  f.foodCostRatio = FixedFormat(portionCost / *beforeTax * 100, 1, 1);
  f.margin = MoneyFormat(*beforeTax - portionCost);
  if (portionCost > 0) f.multiplier = MoneyFormat(*beforeTax / portionCost);
  return f;
}

std::optional<double> MenuPortionCost(const Catalogue& catalogue, std::string_view menuName) {
  const std::string_view menu = TrimSpaces(menuName);
  std::vector<MenuCostLine> lines;
  for (long long i = 1; i <= catalogue.MenuLineCount; ++i) {
    const MenuLineRow& row = catalogue.MenuLineTable[static_cast<std::size_t>(i)];
    // Rows 1 to MenuLineCount are walked, empty rows skipped, and every row of the menu counts, in
    // table order.
    if (row.menuName.empty() || TrimSpaces(row.menuName) != menu) continue;
    lines.push_back({row.recipeCost, row.parts});
  }
  // A menu with no lines gives nullopt rather than a cost of 0.
  if (lines.empty()) return std::nullopt;
  return ListMenuCost(lines);
}

std::optional<std::string> StoredSellingPrice(std::string_view typed) {
  // A blank text is accepted as "no price", distinct from the nullopt that refuses a typed text.
  if (TrimSpaces(typed).empty()) return std::string();
  std::optional<double> v = StrictNumberValue(typed);
  if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
  return FitNumberText(PlainText(*v), 10);
}

// ---- Figures of the printed reports ------------------------------------------

std::string ReportPartsText(std::string_view shownParts) {
  std::optional<double> v = StrictNumberValue(shownParts);
  if (!v) return std::string(shownParts);
  return FixedFormat(*v, 0, 2);
}

std::optional<std::string> ReportPartCost(std::string_view shownCost, std::string_view shownParts) {
  std::optional<double> cost = StrictNumberValue(shownCost);
  std::optional<double> parts = StrictNumberValue(shownParts);
  // Both shown texts are read strictly, and zero parts are refused as the divisor.
  if (!cost || !parts || *parts == 0) return std::nullopt;
  return MoneyFormat(*cost / *parts);
}

std::string ReportMoneyText(std::string_view shown) { return EnteredMoneyText(shown); }

std::string EnteredMoneyText(std::string_view typed) {
  std::optional<std::string> m = MoneyText(typed);
  return m ? *m : std::string(typed);
}

double QuantityValue(std::string_view quantity) { return LeadingNumberValue(quantity); }

double LineCostValue(std::string_view lineCost) { return LeadingNumberValue(lineCost); }

std::optional<double> TargetFoodCostRatioValue(std::string_view text) {
  const std::optional<double> ratio = StrictNumberValue(text);
  // The negated form also rejects NaN; 100 is allowed, 0 is not.
  if (!ratio || !(*ratio > 0 && *ratio <= 100)) return std::nullopt;
  return ratio;
}

// ---- Price lists -----------------------------------------------------------

std::optional<double> PriceChangePercent(std::string_view oldPrice, std::string_view newPrice) {
  const std::optional<double> before =
      TrimSpaces(oldPrice).empty() ? std::optional<double>(0) : StrictNumberValue(oldPrice);
  const std::optional<double> after = StrictNumberValue(newPrice);
  // A blank old price counts as 0 and then fails the above-0 test, so it gives nullopt too; 10 to
  // 12 gives 20.
  if (!before || !after || !(*before > 0)) return std::nullopt;
  return (*after - *before) / *before * 100;
}

}  // namespace rgm
