#include "catalogue/costs.h"

#include "catalogue/numbers.h"

namespace rgm {

std::string CutTo(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

std::optional<std::string> GramPrice(std::string_view price) {
  if (!(LeadingNumberValue(price) > 0)) return std::string("0");
  std::optional<double> v = StrictNumberValue(price);
  if (!v) return std::nullopt;
  return GramPriceFormat(*v / 1000);
}

std::optional<std::string> LineCost(std::string_view quantity, std::string_view gramPrice) {
  std::optional<double> g = StrictNumberValue(gramPrice);
  if (!g) return std::nullopt;
  return MoneyFormat(LeadingNumberValue(quantity) * *g);
}

std::optional<std::string> RepricedLineCost(std::string_view quantity, double newPrice) {
  std::optional<double> q = StrictNumberValue(quantity);
  if (!q) return std::nullopt;
  return CutTo(PlainText(*q * (newPrice / 1000)), 10);
}

std::optional<std::string> MoneyText(std::string_view stored) {
  std::optional<double> v = StrictNumberValue(stored);
  if (!v) return std::nullopt;
  return MoneyFormat(*v);
}

std::optional<double> RoundedCost(std::string_view stored) {
  std::optional<std::string> m = MoneyText(stored);
  if (!m) return std::nullopt;
  return LeadingNumberValue(*m);
}

std::optional<double> RecipeCost(const std::vector<std::string_view>& lineCosts) {
  double sum = 0;
  for (std::string_view c : lineCosts) {
    std::optional<double> v = RoundedCost(c);
    if (!v) return std::nullopt;
    sum += *v;
  }
  return sum;
}

std::string RecipeCostForMenuLine(const std::vector<std::string_view>& lineCosts) {
  double sum = 0;
  for (std::string_view c : lineCosts) sum += LeadingNumberValue(c);
  return CutTo(PlainText(sum), 8);
}

std::optional<std::string> RaisedRecipeCost(std::string_view currentRecipeCost,
                                            const std::vector<std::string_view>& newLineCosts) {
  std::optional<double> current = StrictNumberValue(currentRecipeCost);
  if (!current) return std::nullopt;
  double sum = *current;
  for (std::string_view c : newLineCosts) sum += LeadingNumberValue(c);
  return CutTo(PlainText(sum), 8);
}

double PartsValue(std::string_view parts) {
  if (parts == "  ") return 1;
  return LeadingNumberValue(parts);
}

std::optional<double> PartCost(std::string_view recipeCost, std::string_view parts) {
  std::optional<double> cost = RoundedCost(recipeCost);
  if (!cost) return std::nullopt;
  double p = PartsValue(parts);
  if (p == 0) return std::nullopt;
  return *cost / p;
}

std::optional<double> MenuCost(const std::vector<MenuCostLine>& lines) {
  double sum = 0;
  for (const MenuCostLine& line : lines) {
    std::optional<double> part = PartCost(line.recipeCost, line.parts);
    if (!part) return std::nullopt;
    sum += *part;
  }
  return sum;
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
  if (!cost || !parts || *parts == 0) return std::nullopt;
  return MoneyFormat(*cost / *parts);
}

std::string ReportMoneyText(std::string_view shown) {
  std::optional<std::string> m = MoneyText(shown);
  return m ? *m : std::string(shown);
}

}  // namespace rgm
