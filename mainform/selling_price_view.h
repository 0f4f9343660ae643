// The selling price of the menu shown in the Menus rubric, under its cost
// caption Label8: the caption Label29, the price field Text7 (tax included),
// the VAT rate Combo4 and the figures Label30. The four follow Label8: they
// are hidden with it and shown again with it while a menu is shown.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "catalogue/costs.h"
#include "mainform/workflow_context.h"

namespace rgm {

// Shows the selling price of menuName from the catalogue: the stored price
// and its rate, and the figures; without a stored price, an empty field,
// rateWithoutPrice (10 % when empty) and the suggested price at that rate.
// Hides the panel when the menu has no line.
void ShowSellingPrice(WorkflowContext& context, std::string_view menuName,
                      std::string_view rateWithoutPrice = {});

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
QString SellingFiguresText(const SellingFigures& figures, bool priced);

}  // namespace rgm
