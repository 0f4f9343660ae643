/*
 * Keeps MyFrame8 as a banner over one of two labels. Each entry point sets its label's text and
 * resizes the label to fit, then LayCostBanner copies that text and moves the frame over the
 * label.
 */
#include "windows/form/cost_banner.h"

#include "platform/platform.h"

namespace rgm {
namespace {

// Lays MyFrame8 over `label`, 50 twips further left and 50 twips wider, with
// the label's text.
void LayCostBanner(Principale3Form& form, QLabel* label) {
  form.MyFrame8->setCaption(label->text());
  const QWidget* parent = form.MyFrame8->parentWidget();
  // The label's corner is mapped through global coordinates into MyFrame8's parent, since the two
  // widgets need not share a parent. With no parent, the label's own position is used.
  const QPoint at =
      parent == nullptr ? label->pos() : parent->mapFromGlobal(label->mapToGlobal(QPoint(0, 0)));
  form.MyFrame8->setGeometry(at.x() - TwipsToPixels(50), at.y(), label->width() + TwipsToPixels(50),
                             form.MyFrame8->height());
  // Raising keeps the banner above the label it covers.
  form.MyFrame8->raise();
}

}  // namespace

void ShowCostCaption(Principale3Form& form, const QString& caption, bool visible) {
  form.Label8->setText(caption);
  form.Label8->adjustSize();
  form.Label8->setVisible(visible);
  LayCostBanner(form, form.Label8);
  form.MyFrame8->setVisible(visible);
}

// Unlike ShowCostCaption, this changes neither the label's nor the frame's visibility.
void ShowRunningCost(Principale3Form& form, const QString& caption) {
  form.Label4->setText(caption);
  form.Label4->adjustSize();
  LayCostBanner(form, form.Label4);
}

}  // namespace rgm
