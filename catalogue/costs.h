// The cost rules: from the purchase price of an ingredient to the gram price,
// the cost of a recipe line, of a recipe and of a menu per person. Prices are
// per kilogram or per litre and quantities in grams or millilitres. Costs are
// plain numbers, never cached: every caller computes them afresh from the
// stored texts. A function that returns nullopt reports a failed conversion
// (or a division by zero); the caller stops with its own error handling.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgm {

// The gram price of an ingredient, as the ingredient table keeps it: "0"
// when the leading-number value of the price is not above 0; otherwise the
// strict number value of the price divided by 1000 in gram-price format
// ("12.50" gives "00.01250", "3.333" gives "00.00333"). nullopt when the
// price is above 0 by its leading-number value but not a number as a whole
// ("12.5abc").
std::optional<std::string> GramPrice(std::string_view price);

// The cost of a recipe line when it is added to a recipe: the leading-number
// value of the quantity times the strict number value of the gram price, in
// money format ("200" at "00.01250" gives "02.50"; any quantity at "0" gives
// "00.00"). nullopt when the gram price is not a number.
std::optional<std::string> LineCost(std::string_view quantity, std::string_view gramPrice);

// The cost of a recipe line after a price change: the strict number value of
// the quantity times (newPrice / 1000), not rounded, in plain text form cut to
// 10 characters. nullopt when the quantity is not a number.
std::optional<std::string> RepricedLineCost(std::string_view quantity, double newPrice);

// A stored number text (a price, gram price, line cost or recipe cost) in
// money format, as the lists show it. nullopt when the text is not a number
// by the strict number value.
std::optional<std::string> MoneyText(std::string_view stored);

// The value of a stored cost rounded to 2 decimals: the leading-number value
// of MoneyText. nullopt when the text is not a number.
std::optional<double> RoundedCost(std::string_view stored);

// The cost of a recipe as the lists show it: the sum, in the given order, of
// the line costs each rounded to 2 decimals first (1.004 and 1.004 give 2.00,
// not 2.01). nullopt when a line cost is not a number.
std::optional<double> RecipeCost(const std::vector<std::string_view>& lineCosts);

// The recipe cost stored in a menu line when the recipe is added to a menu:
// the sum of the leading-number values of the line costs, in the given
// (record) order, not rounded, in plain text form cut to 8 characters
// ("1234.5678" is stored as "1234.567").
std::string RecipeCostForMenuLine(const std::vector<std::string_view>& lineCosts);

// The recipe cost of a menu line after lines were added to the recipe: the
// strict number value of the current text plus the sum of the leading-number
// values of the new line costs, in plain text form cut to 8 characters.
// nullopt when the current text is not a number.
std::optional<std::string> RaisedRecipeCost(std::string_view currentRecipeCost,
                                            const std::vector<std::string_view>& newLineCosts);

// The number of parts of a menu line: the leading-number value of the parts
// text, or 1 when the text is two spaces.
double PartsValue(std::string_view parts);

// The cost of one part of a menu line: the recipe cost rounded to 2 decimals
// (RoundedCost) divided by PartsValue. nullopt when the recipe cost is not a
// number or the parts value is 0.
std::optional<double> PartCost(std::string_view recipeCost, std::string_view parts);

// One menu line as the menu cost needs it.
struct MenuCostLine {
  std::string_view recipeCost;
  std::string_view parts;
};

// The cost of a menu per person: the part costs of its lines summed, in the
// given order, without rounding them (10.00 in 4 parts and 9.00 in 3 parts
// give 5.5). nullopt when a part cost fails.
std::optional<double> MenuCost(const std::vector<MenuCostLine>& lines);

// text cut to its first width bytes (the texts cut here are ASCII numbers).
std::string CutTo(std::string text, std::size_t width);

// ---- Figures of the printed reports ------------------------------------------
// The reports read the texts that the lists show and take them by their
// strict number value.

// The number of parts as a report shows it, rounded to a whole number with at
// least two digits ("4" gives "04", "12" gives "12", "2.5" gives "03"). A text
// that is not a number is returned unchanged.
std::string ReportPartsText(std::string_view shownParts);

// The cost of one part as a report shows it: the strict number value of the
// shown recipe cost divided by the strict number value of the shown parts, in
// money format ("10.00" in "4" parts gives "02.50"). nullopt when either text
// is not a number or the parts are 0.
std::optional<std::string> ReportPartCost(std::string_view shownCost, std::string_view shownParts);

// A shown cost in money format when it is a number, unchanged otherwise.
std::string ReportMoneyText(std::string_view shown);

}  // namespace rgm
