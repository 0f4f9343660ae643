// The widget kit of both programs' form builders: a control made with the
// program's name as its objectName, placed and sized in twips, the unit of
// the program's forms (one conversion, platform.h: 15 twips to a pixel at 96
// dpi), and given the program's two-part tooltip. With the conversions
// between the UTF-8 texts of the catalogue and QString.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace rgm {

// A new control of type T, child of `parent`, whose objectName is `name`.
template <typename T>
T* Make(QWidget* parent, const char* name) {
  T* control = new T(parent);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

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

// QString from and to the UTF-8 texts of the catalogue.
inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string ToStdString(const QString& text) { return text.toStdString(); }

}  // namespace rgm
