// The selling price of the menu shown in the Menus rubric: typed in Text7
// (numbers only, as the other price fields) and confirmed with Enter, with
// the VAT rate chosen in Combo4. Each confirmation is one edit of the
// catalogue; the panel then shows the price and its figures as stored. The
// target food-cost ratio is typed in Text8 (numbers only) and confirmed with
// Enter.
#pragma once

#include <QObject>

#include "windows/form/workflow_context.h"

namespace rgm {

class SellingPriceEntry : public QObject {
  Q_OBJECT
 public:
  // Connects Text7 (Enter confirms) and Combo4 of the form.
  SellingPriceEntry(WorkflowContext& ctx, QObject* parent = nullptr);

  // Enter in Text7: stores the typed price (an empty field removes the
  // menu's price) with the rate of Combo4 for the menu the panel shows. A
  // refused or failed edit shows its message and leaves the field as typed.
  void Confirm();

  // A rate chosen in Combo4: stored at once for a menu that has a price;
  // for one without, the suggested price is shown at that rate.
  void RateChosen();

  // Enter in Text8: a number above 0 and at most 100 becomes the target
  // food-cost ratio of the settings and the suggested price follows; any
  // other text, or a setting that cannot be written, says so and the field
  // shows the ratio in force again.
  void ConfirmTargetRatio();

 private:
  void Store(const std::string& price);

  WorkflowContext& ctx_;
};

}  // namespace rgm
