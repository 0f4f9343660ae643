// The selling price of the menu shown in the Menus rubric, under its cost
// caption Label8: the caption Label29, the price field Text7 (tax included),
// the VAT rate Combo4, the figures Label30, and the target food-cost ratio
// (Label31, Text8) that gives the suggested price. They follow Label8: they
// are hidden with it and shown again with it while a menu is shown.
//
// The target food-cost ratio is a setting of the program: the file
// "Coût Matière Visé.txt" of the settings folder (the program folder unless
// the system owns the programs) holds it as a number of percent ("30");
// without the file, or with a text that is not a number above 0 and at most
// 100, it is kDefaultTargetFoodCostRatio.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "base/status.h"
#include "catalogue/costs.h"
#include "windows/form/workflow_context.h"

namespace rgm {

// Shows the selling price of menuName from the catalogue: the stored price
// and its rate, and the figures; without a stored price, an empty field,
// rateWithoutPrice (10 % when empty) and the suggested price at that rate.
// Hides the panel when the menu has no line.
void ShowSellingPrice(WorkflowContext& context, std::string_view menuName,
                      std::string_view rateWithoutPrice = {});

inline constexpr char kTargetRatioFileName[] = "Co\xC3\xBBt Mati\xC3\xA8re Vis\xC3\xA9.txt";

// The target food-cost ratio of the settings (see above).
double TargetFoodCostRatio(const WorkflowContext& context);

// Writes the target ratio (a number above 0 and at most 100) to its file,
// through a temporary file renamed into place. Refused (InvalidArgument)
// otherwise; the IoError of the write when it fails.
Status SetTargetFoodCostRatio(const WorkflowContext& context, double ratio);

// Hides the panel until a menu is shown again.
void HideSellingPrice(Principale3Form& form);

// The menu whose selling price the panel shows ("" when none).
std::string SellingPriceMenu(const Principale3Form& form);

// What the panel shows, as stored: the menu ("" when none), its stored
// price ("" when none), its rate and the cost of a portion.
struct ShownSellingPrice {
  std::string menu;
  std::string price;
  std::string vatRate;
  double portionCost = 0;
};
ShownSellingPrice ShownSellingPriceOf(const Principale3Form& form);

// The VAT rate chosen in Combo4 as stored ("5.5", "10", "20").
std::string ChosenVatRate(const Principale3Form& form);

// The text of Label30: with a price, "Prix HT 10.00   Coût Matière 25.0 %
// Marge 07.50   Coefficient 04.00"; without one, the suggested price
// "Prix Conseillé (Coût Matière 30 %) 09.17 TTC".
QString SellingFiguresText(const SellingFigures& figures, bool priced,
                           double targetRatio = kDefaultTargetFoodCostRatio);

}  // namespace rgm
