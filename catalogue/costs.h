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

struct Catalogue;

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
// "00.00"). nullopt when the gram price is not a number, or when the cost is
// beyond the range of numbers.
std::optional<std::string> LineCost(std::string_view quantity, std::string_view gramPrice);

// Where a cost below is stored in a record field (10 for lineCost, 8 for
// recipeCost), its text is made to fit the field by FitNumberText (numbers.h):
// cut when only fraction digits go, otherwise written with fewer digits, never
// cut in a way that changes its magnitude. Such a function gives nullopt when
// the cost cannot fit (a value beyond the range of numbers); the edit is then
// refused.

// The cost of a recipe line after a price change: the strict number value of
// the quantity times (newPrice / 1000), not rounded, in plain text form fitted
// to 10 characters. nullopt when the quantity is not a number or the cost
// cannot fit.
std::optional<std::string> RepricedLineCost(std::string_view quantity, double newPrice);

// The cost of a recipe line after a change of its quantity: the strict number
// value of the quantity times the strict number value of the gram price (as
// the ingredient table keeps it, rounded to 5 decimals), in plain text form
// fitted to 10 characters. nullopt when either is not a number or the cost
// cannot fit.
std::optional<std::string> RequantifiedLineCost(std::string_view quantity,
                                                std::string_view gramPrice);

// How much the cost of a recipe line changed when it was costed again: the
// strict number value of the new cost (a number text, as RepricedLineCost or
// RequantifiedLineCost writes it; its leading-number value otherwise) minus
// the leading-number value of the old one.
double LineCostChange(std::string_view newCost, std::string_view oldCost);

// The gram price at which a recipe line was costed, for a line whose
// ingredient is no longer in the catalogue: the leading-number value of its
// cost divided by the strict number value of its quantity, in plain text
// form ("02.50" for "200" gives "0.0125"). nullopt when the quantity is not a
// number or is 0.
std::optional<std::string> LineGramPrice(std::string_view lineCost, std::string_view quantity);

// A stored number text (a price, gram price, line cost or recipe cost) in
// money format, as the lists show it. nullopt when the text is not a number
// by the strict number value.
std::optional<std::string> MoneyText(std::string_view stored);

// The value of a stored cost rounded to 2 decimals: the leading-number value
// of MoneyText. nullopt when the text is not a number.
std::optional<double> RoundedCost(std::string_view stored);

// The sum of the leading-number values of the line costs of a recipe, in the
// given (record) order, not rounded: the recipe cost that a menu line copies.
double RecipeCostSum(const std::vector<std::string_view>& lineCosts);

// The recipe cost that a menu line copies when the recipe is added to a menu
// (and that the composition list shows): RecipeCostSum in plain text form,
// not cut ("1.004" and "1.004" give "2.008"). nullopt when the sum is beyond
// the range of numbers. The menu line stores it fitted to its 8 characters
// (FitNumberText: "1234.5678" is stored as "1234.567").
std::optional<std::string> RecipeCostText(const std::vector<std::string_view>& lineCosts);

// The recipe cost of a menu line after lines were added to the recipe: the
// strict number value of the current text plus RecipeCostSum of the new line
// costs, in plain text form fitted to 8 characters. nullopt when the current
// text is not a number or the result cannot fit.
std::optional<std::string> RaisedRecipeCost(std::string_view currentRecipeCost,
                                            const std::vector<std::string_view>& newLineCosts);

// The recipe cost of a menu line after one line of the recipe changed cost by
// difference: the strict number value of the current text plus difference, in
// plain text form fitted to 8 characters. nullopt when the current text is not
// a number or the result cannot fit.
std::optional<std::string> AdjustedRecipeCost(std::string_view currentRecipeCost,
                                              double difference);

// What lines leaving a recipe take from its cost: the sum, in the given
// order, of their line costs each rounded to 2 decimals (the leading-number
// value of a cost that is not a number).
double RemovedLinesCost(const std::vector<std::string_view>& lineCosts);

// The recipe cost of a menu line after a line of cost removed left the
// recipe: the strict number value of the current text minus removed, in money
// format fitted to 8 characters. nullopt as AdjustedRecipeCost.
std::optional<std::string> ReducedRecipeCost(std::string_view currentRecipeCost, double removed);

// The cost of one portion of a recipe while a menu is composed: the strict
// number value of the recipe cost (as RecipeCostText gives it) divided by
// the leading-number value of parts, or the value itself when no menu line
// uses the recipe (parts empty). nullopt when the cost is
// not a number or the parts value is 0.
std::optional<double> PortionCost(std::string_view recipeCost, std::string_view parts);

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

// ---- The costs the lists show ----------------------------------------------
// The lists of the main window (and every other view of the costs) take all
// their money texts and totals from here. A stored text that is blank (empty
// or spaces only) counts as 0 in these; any other text follows the rules
// above, and a failure is nullopt.

// MoneyText, with a blank text shown as "00.00".
std::optional<std::string> ListMoneyText(std::string_view stored);

// The cost of a recipe: the sum, in the given order, of the line costs each
// rounded to 2 decimals first (1.004 and 1.004 give 2.00, not 2.01), a blank
// cost as 0. nullopt when a cost is not a number. The lists use it for the
// cost of a recipe and for the sum of the recipe costs of a menu (parts not
// counted).
std::optional<double> ListRecipeCost(const std::vector<std::string_view>& costs);

// PartCost with a blank recipe cost as 0.
std::optional<double> ListPartCost(std::string_view recipeCost, std::string_view parts);

// The cost of a menu per person: the part costs of its lines (ListPartCost)
// summed, in the given order, without rounding them (10.00 in 4 parts and
// 9.00 in 3 parts give 5.5). nullopt when a part cost fails.
std::optional<double> ListMenuCost(const std::vector<MenuCostLine>& lines);

// A computed cost (of a recipe, of a menu per person) in money format, as the
// cost captions show it ("Coût Réel de la Recette 03.85").
std::string CostMoneyText(double cost);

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

// ---- Selling price of a menu ----------------------------------------------
// A menu may have a selling price per portion, tax included, with its VAT
// rate. From it and the cost of a portion of the menu (ListMenuCost) come
// the figures that the Menus rubric, the menu report and the menu export
// show. Each figure is computed from the unrounded values and rounded once,
// half away from zero, when it is written.

// The VAT rates offered, in percent, and the rate of a menu without one (or
// with a stored rate that is not a number above or equal to 0).
inline constexpr std::string_view kVatRates[] = {"5.5", "10", "20"};
inline constexpr std::string_view kDefaultVatRate = "10";

// The target food-cost ratio, in percent, that the suggested price aims at
// when the user has not set another.
inline constexpr double kDefaultTargetFoodCostRatio = 30;

// The target food-cost ratio written in `text`: a number above 0 and at most
// 100 (percent); nullopt for any other text.
std::optional<double> TargetFoodCostRatioValue(std::string_view text);

// What a figure shows when it cannot be computed (no price, a price of 0,
// a cost of 0 for the multiplier): an em dash.
inline constexpr std::string_view kNoFigure = "\xE2\x80\x94";

// The VAT rate of a stored rate text: its strict number value when it is one
// and not below 0, otherwise the default rate (10).
double VatRateValue(std::string_view vatRate);

// The price of a portion before tax: the price tax included divided by
// (1 + rate / 100). nullopt when the price is blank or not a number.
std::optional<double> PriceBeforeTax(std::string_view price, std::string_view vatRate);

// The figures of a menu with a selling price, as texts.
struct SellingFigures {
  // Money format ("09.09"), or kNoFigure.
  std::string priceBeforeTax;
  // cost / price before tax in percent, one decimal ("27.5"), or kNoFigure.
  std::string foodCostRatio;
  // price before tax - cost, money format, or kNoFigure.
  std::string margin;
  // price before tax / cost, money format ("03.64"), or kNoFigure.
  std::string multiplier;
  // The price tax included at which the cost would be targetRatio percent of
  // the price before tax: cost / (targetRatio / 100) x (1 + rate / 100), in
  // money format; kNoFigure for a target ratio not above 0.
  std::string suggestedPrice;
};

// The figures of a menu whose portion costs portionCost, sold at price (tax
// included, the stored text) with the VAT rate vatRate. A price that is
// blank, not a number or not above 0 gives kNoFigure for the price before
// tax, the ratio, the margin and the multiplier (nothing is divided by it); a
// cost not above 0 gives kNoFigure for the multiplier.
SellingFigures MenuSellingFigures(double portionCost, std::string_view price,
                                  std::string_view vatRate,
                                  double targetRatio = kDefaultTargetFoodCostRatio);

// The cost of a portion of the menu menuName as its cost caption shows it
// (ListMenuCost of its lines, names compared trimmed); nullopt when the menu
// has no line or a line's cost fails.
std::optional<double> MenuPortionCost(const Catalogue& catalogue, std::string_view menuName);

// A typed selling price as it is stored: blank (no price) gives "", a number
// not below 0 its text fitted to 10 characters (FitNumberText); nullopt for a
// text that is not such a number or cannot fit.
std::optional<std::string> StoredSellingPrice(std::string_view typed);

// ---- Figures of the composition panel and the edit field ---------------------

// A typed price, quantity or parts in money format when it is a number by the
// strict number value ("2024" gives "2024.00"), unchanged otherwise.
std::string EnteredMoneyText(std::string_view typed);

// The quantity of a composition line as its cost takes it: the leading-number
// value of the typed text (0 stops the line).
double QuantityValue(std::string_view quantity);

// What a composition line adds to the running cost, and what a deleted line
// takes from the recipe costs of the menus: the leading-number value of its
// line cost text.
double LineCostValue(std::string_view lineCost);

// ---- Price lists -----------------------------------------------------------

// The change of an ingredient's price in percent of the old price, as a price
// list shows it: (new - old) / old x 100 by the strict number values, a blank
// old price counting as 0. nullopt when either is not a number or the old
// price is not above 0.
std::optional<double> PriceChangePercent(std::string_view oldPrice, std::string_view newPrice);

}  // namespace rgm
