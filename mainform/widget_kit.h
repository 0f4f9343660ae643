// Places and sizes of the controls in twips, the unit of the program's forms:
// one conversion (platform.h, 15 twips to a pixel at 96 dpi) for every form.
// And the two-part tooltips of the program's controls.
#pragma once

#include <QString>

class QWidget;

namespace rgm {

void PlaceTwips(QWidget* widget, int left, int top, int width, int height);
void MoveTwips(QWidget* widget, int left, int top);
void ResizeTwips(QWidget* widget, int width, int height);
int LeftTwips(const QWidget* widget);
int TopTwips(const QWidget* widget);
int WidthTwips(const QWidget* widget);
int HeightTwips(const QWidget* widget);

// A control's tooltip as the program gives it: a title and a text. The text
// is the widget's toolTip(); the title is kept in the property "toolTipTitle".
void SetTip(QWidget* widget, const QString& title, const QString& text);
QString TipTitle(const QWidget* widget);

}  // namespace rgm
