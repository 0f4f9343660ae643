/*
 * Keeps the selling price panel of the menu shown in step with the catalogue and with Label8. The
 * panel's state lives in dynamic properties on Label30 (menu, price, rate, portion cost):
 * ShowSellingPrice computes the figures and writes those properties, and SellingPriceMenu and
 * ShownSellingPriceOf read them back. An event filter, installed once on Label8 by Follow, hides
 * the panel with Label8 and shows it again only while a menu is recorded. The target food-cost
 * ratio is read from, and written to, a small file in the settings folder.
 */
#include "windows/form/selling_price_view.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "catalogue/numbers.h"
#include "base/file_ops.h"

namespace rgm {
namespace {

// Property names on Label30. They carry the panel's state between calls, so Label30 must outlive
// any reader of them.
constexpr char kMenuProperty[] = "sellingPriceMenu";
constexpr char kPriceProperty[] = "sellingPrice";
constexpr char kRateProperty[] = "vatRate";
constexpr char kCostProperty[] = "portionCost";

void SetPanelVisible(Principale3Form& form, bool visible) {
  for (QWidget* w : {static_cast<QWidget*>(form.Label29), static_cast<QWidget*>(form.Text7),
                     static_cast<QWidget*>(form.Combo4), static_cast<QWidget*>(form.Label30),
                     static_cast<QWidget*>(form.Label31), static_cast<QWidget*>(form.Text8)}) {
    w->setVisible(visible);
  }
}

// Same folder rule as SettingsFolderOf: the settings folder when set, otherwise the parent of the
// data folder.
std::filesystem::path TargetRatioPath(const WorkflowContext& context) {
  const std::filesystem::path folder = context.settingsFolder.isEmpty()
                                           ? context.dataFolder.parent_path()
                                           : ToPath(context.settingsFolder);
  return folder / PathFromUtf8(kTargetRatioFileName);
}

// Makes the panel follow Label8 once a menu is shown.
class FollowCostCaption : public QObject {
 public:
  // Parented to Label30, so it dies with that label and Follow can find it by name among Label30's
  // direct children.
  explicit FollowCostCaption(Principale3Form& form) : QObject(form.Label30), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::HideToParent) {
      SetPanelVisible(form_, false);
    } else if (event->type() == QEvent::ShowToParent && !SellingPriceMenu(form_).empty()) {
      SetPanelVisible(form_, true);
    }
    // The base filter returns false, so Label8 still receives the event.
    return QObject::eventFilter(watched, event);
  }

 private:
  Principale3Form& form_;
};

// Installs the filter at most once. Without the name lookup, each show or hide would stack one
// more filter on Label8.
void Follow(Principale3Form& form) {
  if (form.Label30->findChild<QObject*>(QStringLiteral("followCostCaption"),
                                        Qt::FindDirectChildrenOnly) != nullptr) {
    return;
  }
  auto* filter = new FollowCostCaption(form);
  filter->setObjectName(QStringLiteral("followCostCaption"));
  form.Label8->installEventFilter(filter);
}

// An unknown or empty rate, for example "7", falls back to index 1.
int RateIndex(std::string_view rate) {
  for (int i = 0; i < static_cast<int>(std::size(kVatRates)); ++i) {
    if (kVatRates[i] == rate) return i;
  }
  return 1;  // 10 %
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Reads at most 32 bytes. A missing, unreadable or non-regular file, or text that
// TargetFoodCostRatioValue rejects, gives kDefaultTargetFoodCostRatio.
double TargetFoodCostRatio(const WorkflowContext& context) {
  std::string text;
  std::error_code ec;
  const std::filesystem::path file = TargetRatioPath(context);
  if (!std::filesystem::is_regular_file(file, ec) || !ReadFilePrefix(file, 32, &text).ok()) {
    return kDefaultTargetFoodCostRatio;
  }
  return TargetFoodCostRatioValue(text).value_or(kDefaultTargetFoodCostRatio);
}

Status SetTargetFoodCostRatio(const WorkflowContext& context, double ratio) {
  // The ratio is checked by formatting it with PlainText and parsing it with the same parser the
  // reader uses, so only a value that reads back is written. A rejected value leaves the file
  // untouched.
  if (!TargetFoodCostRatioValue(PlainText(ratio))) return Status::InvalidArgument("not a ratio: " + PlainText(ratio));
  return WriteFileAtomically(TargetRatioPath(context), PlainText(ratio));
}

QString SellingFiguresText(const SellingFigures& f, bool priced, double targetRatio) {
  if (!priced) {
    return QStringLiteral("Prix Conseillé (Coût Matière %1 %) %2 TTC")
        .arg(FromUtf8(PlainText(targetRatio)), FromUtf8(f.suggestedPrice));
  }
  // " %" is appended only to a real figure, never to the kNoFigure placeholder.
  const bool ratio = f.foodCostRatio != kNoFigure;
  return QStringLiteral("Prix HT %1    Coût Matière %2    Marge %3    Coefficient %4")
      .arg(FromUtf8(f.priceBeforeTax), FromUtf8(f.foodCostRatio) + (ratio ? QStringLiteral(" %") : QString()),
           FromUtf8(f.margin), FromUtf8(f.multiplier));
}

std::string SellingPriceMenu(const Principale3Form& form) {
  return form.Label30->property(kMenuProperty).toString().toStdString();
}

std::string ChosenVatRate(const Principale3Form& form) {
  const int i = form.Combo4->currentIndex();
  // An index of -1 (empty combo) or one past the table gives kDefaultVatRate.
  if (i < 0 || i >= static_cast<int>(std::size(kVatRates))) return std::string(kDefaultVatRate);
  return std::string(kVatRates[i]);
}

ShownSellingPrice ShownSellingPriceOf(const Principale3Form& form) {
  ShownSellingPrice shown;
  shown.menu = SellingPriceMenu(form);
  shown.price = form.Label30->property(kPriceProperty).toString().toStdString();
  shown.vatRate = form.Label30->property(kRateProperty).toString().toStdString();
  // A never-set property converts to 0.
  shown.portionCost = form.Label30->property(kCostProperty).toDouble();
  return shown;
}

// Clears the menu and the price but keeps the rate and the cost; the empty menu is what stops the
// filter from reshowing the panel.
void HideSellingPrice(Principale3Form& form) {
  Follow(form);
  form.Label30->setProperty(kMenuProperty, QString());
  form.Label30->setProperty(kPriceProperty, QString());
  SetPanelVisible(form, false);
}

void ShowSellingPrice(WorkflowContext& context, std::string_view menuName,
                      std::string_view rateWithoutPrice) {
  Principale3Form& form = context.form;
  Follow(form);
  const std::string menu(TrimSpaces(menuName));
  const std::optional<double> cost = MenuPortionCost(context.catalogue, menu);
  // An empty trimmed name, or a menu with no portion cost, hides the panel instead of showing
  // stale figures.
  if (menu.empty() || !cost) {
    HideSellingPrice(form);
    return;
  }
  form.Label30->setProperty(kMenuProperty, QString::fromStdString(menu));
  // Only a row above 0 is taken as a stored price; 0 or below means the menu has none.
  const long long row = SellingPriceRowOf(context.catalogue, menu);
  const SellingPriceRow* price =
      row > 0 ? &context.catalogue.SellingPriceTable[static_cast<std::size_t>(row)] : nullptr;
  // The rate comes from the stored row, then from the caller, then the default: no stored price
  // and an empty rateWithoutPrice gives kDefaultVatRate.
  const std::string_view rate =
      price ? std::string_view(price->vatRate)
            : (rateWithoutPrice.empty() ? kDefaultVatRate : rateWithoutPrice);
  form.Text7->setText(price ? FromUtf8(TrimSpaces(price->price)) : QString());
  {
    // Blocks Combo4's signals while the shown rate is set, so no handler connected to Combo4
    // reacts to this change. The signals come back at the end of the block.
    const QSignalBlocker quiet(form.Combo4);
    form.Combo4->setCurrentIndex(RateIndex(rate));
  }
  const double target = TargetFoodCostRatio(context);
  const SellingFigures figures = MenuSellingFigures(
      *cost, price ? std::string_view(price->price) : std::string_view(), rate, target);
  form.Label30->setText(SellingFiguresText(figures, price != nullptr, target));
  form.Text8->setText(FromUtf8(PlainText(target)));
  form.Label30->setProperty(kPriceProperty, price ? FromUtf8(price->price) : QString());
  form.Label30->setProperty(kRateProperty, FromUtf8(rate));
  form.Label30->setProperty(kCostProperty, *cost);
  // isVisibleTo the parent ignores whether the window itself is shown, so the panel follows Label8
  // even before the window appears.
  SetPanelVisible(form, form.Label8->isVisibleTo(form.Label8->parentWidget()));
}

}  // namespace rgm
