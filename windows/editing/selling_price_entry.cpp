/*
 * Handles the selling-price fields of the Menus rubric. Enter in Text7 and a rate picked in Combo4
 * both lead to Store, the only place a price is written; it calls SetSellingPrice and refreshes
 * the panel only when AfterEdit accepts the outcome. Enter in Text8 writes the target food-cost
 * ratio instead and always refreshes the panel afterwards.
 */
#include "windows/editing/selling_price_entry.h"

#include <QComboBox>
#include <QLineEdit>

#include "catalogue/costs.h"
#include "catalogue/edits.h"
#include "catalogue/numbers.h"
#include "windows/form/after_edit.h"
#include "windows/editing/numeric_entry.h"
#include "windows/form/catalogue_loads.h"
#include "windows/form/selling_price_view.h"

namespace rgm {

SellingPriceEntry::SellingPriceEntry(WorkflowContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
  InstallNumericEntry(*ctx_.form.Text7, [this] { Confirm(); });
  InstallNumericEntry(*ctx_.form.Text8, [this] { ConfirmTargetRatio(); });
  connect(ctx_.form.Combo4, &QComboBox::currentIndexChanged, this, &SellingPriceEntry::RateChosen);
}

// The typed text is passed on untrimmed; SetSellingPrice decides what it accepts.
void SellingPriceEntry::Confirm() { Store(ctx_.form.Text7->text().toStdString()); }

// Does nothing when no menu is shown. A SellingPriceRowOf result of 0 means the menu has no stored
// price: the suggestion at the new rate is only shown, and nothing is written.
void SellingPriceEntry::RateChosen() {
  const std::string menu = SellingPriceMenu(ctx_.form);
  if (menu.empty()) return;
  const long long row = SellingPriceRowOf(ctx_.catalogue, menu);
  if (row == 0) {
    ShowSellingPrice(ctx_, menu, ChosenVatRate(ctx_.form));
    return;
  }
  // A menu with a price keeps its stored text, trimmed, which is written again under the newly
  // chosen rate.
  Store(std::string(
      TrimSpaces(ctx_.catalogue.SellingPriceTable[static_cast<std::size_t>(row)].price)));
}

void SellingPriceEntry::ConfirmTargetRatio() {
  const std::string menu = SellingPriceMenu(ctx_.form);
  const std::optional<double> ratio =
      TargetFoodCostRatioValue(ctx_.form.Text8->text().toStdString());
  // Text that is not a number becomes InvalidArgument, so it gets the same percentage message as
  // an out-of-range ratio; any other failure gets the not-saved message.
  const Status written = ratio ? SetTargetFoodCostRatio(ctx_, *ratio)
                               : Status::InvalidArgument("not a number");
  if (!written.ok()) {
    MessageRequest request;
    request.title = QStringLiteral("Modification Impossible...");
    request.text = written.kind() == Status::Kind::kInvalidArgument
                       ? QStringLiteral("Le Coût Matière Visé doit être un Pourcentage de plus de "
                                        "0 et d'au plus 100...")
                       : QStringLiteral("Le Coût Matière Visé n'a pas pu être Enregistré...");
    request.icon = MessageIcon::kWarning;
    request.buttons = MessageButtons::kOk;
    ctx_.platform.messages->Show(request);
  }
  // The panel is refreshed even after a failure, so Text8 goes back to the ratio in force.
  ShowSellingPrice(ctx_, menu, ChosenVatRate(ctx_.form));
}

// Nothing is written when no menu is shown. On a refused or failed edit, AfterEdit's false return
// skips the refresh, so the typed field stays as it is.
void SellingPriceEntry::Store(const std::string& price) {
  const std::string menu = SellingPriceMenu(ctx_.form);
  if (menu.empty()) return;
  const EditOutcome outcome =
      SetSellingPrice(ctx_.dataFolder, ctx_.catalogue, menu, price, ChosenVatRate(ctx_.form));
  if (!AfterEdit(ctx_, outcome)) return;
  ShowSellingPrice(ctx_, menu, ChosenVatRate(ctx_.form));
}

}  // namespace rgm
