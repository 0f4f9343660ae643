/*
 * Thin wrappers that let form code place, move, resize and measure any QWidget in twips,
 * converting each value on its own through the platform's TwipsToPixels and PixelsToTwips, and
 * that keep a tooltip's title beside its text.
 */
#include "windows/form/widget_kit.h"

#include <QVariant>
#include <QWidget>

#include "platform/platform.h"

namespace rgm {

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

void MoveTwips(QWidget* w, int left, int top) { w->move(TwipsToPixels(left), TwipsToPixels(top)); }

void ResizeTwips(QWidget* w, int width, int height) {
  w->resize(TwipsToPixels(width), TwipsToPixels(height));
}

int LeftTwips(const QWidget* w) { return PixelsToTwips(w->x()); }
int TopTwips(const QWidget* w) { return PixelsToTwips(w->y()); }
int WidthTwips(const QWidget* w) { return PixelsToTwips(w->width()); }
int HeightTwips(const QWidget* w) { return PixelsToTwips(w->height()); }

void SetTip(QWidget* w, const QString& title, const QString& text) {
  w->setToolTip(text);
  // The title is a dynamic property, so TipTitle on a widget never given one returns an empty
  // string.
  w->setProperty("toolTipTitle", title);
}

QString TipTitle(const QWidget* w) { return w->property("toolTipTitle").toString(); }

}  // namespace rgm
