/*
 * Keeps a menu's stored selling price in step with the form. Confirming the numeric field Text7
 * and changing the choice in Combo4 both lead to Store. Store saves through SetSellingPrice, then
 * reloads the selling prices and shows the menu's price again at the chosen VAT rate.
 */
#include "editing/selling_price_entry.h"

#include <QComboBox>
#include <QLineEdit>

#include "catalogue/edits.h"
#include "catalogue/numbers.h"
#include "editing/edit_messages.h"
#include "editing/numeric_entry.h"
#include "mainform/catalogue_loads.h"
#include "mainform/selling_price_view.h"

namespace rgm {

SellingPriceEntry::SellingPriceEntry(WorkflowContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
  InstallNumericEntry(*ctx_.form.Text7, [this] { Confirm(); });
  connect(ctx_.form.Combo4, &QComboBox::currentIndexChanged, this, &SellingPriceEntry::RateChosen);
}

void SellingPriceEntry::Confirm() { Store(ctx_.form.Text7->text().toStdString()); }

void SellingPriceEntry::RateChosen() {
  const std::string menu = SellingPriceMenu(ctx_.form);
  if (menu.empty()) return;
  const long long row = SellingPriceRowOf(ctx_.catalogue, menu);
  // A row of 0 stores nothing, and the current price is only shown again at the newly chosen rate.
  if (row == 0) {
    ShowSellingPrice(ctx_, menu, ChosenVatRate(ctx_.form));
    return;
  }
  Store(std::string(
      TrimSpaces(ctx_.catalogue.SellingPriceTable[static_cast<std::size_t>(row)].price)));
}

void SellingPriceEntry::Store(const std::string& price) {
  const std::string menu = SellingPriceMenu(ctx_.form);
  if (menu.empty()) return;
  const EditOutcome outcome =
      SetSellingPrice(ctx_.dataFolder, ctx_.catalogue, menu, price, ChosenVatRate(ctx_.form));
  // A refused edit stops here, so the form is reloaded only after a save.
  if (!ShowEditOutcome(ctx_, outcome)) return;
  // Only the selling prices changed.
  LoadSellingPricesIntoForm(ctx_);
  ShowSellingPrice(ctx_, menu, ChosenVatRate(ctx_.form));
}

}  // namespace rgm
