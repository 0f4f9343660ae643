// The builders of the common controls of Ragouminette's windows, on the
// widget kit (widget_kit.h): each makes one control, gives it the program's
// name as its objectName and places it in twips. Pictures are drawn glyphs, so that the program
// carries no image files.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QTreeWidget>

#include "windows/form/my_frame.h"
#include "windows/form/widget_kit.h"

namespace rgm::form {

inline const QColor kBrown{140, 84, 40};
inline const QColor kNavy{24, 48, 120};
inline const QColor kRed{190, 30, 30};
inline const QColor kGreen{40, 120, 60};

// A square picture `sizeTwips` wide: `glyph` in white on a rounded square of
// `colour`.
QPixmap Glyph(const QString& glyph, const QColor& colour, int sizeTwips);

MyFrame* Frame(QWidget* parent, const char* name, const QString& caption,
               MyFrame::CaptionStyle style = MyFrame::CaptionStyle::kHeading);
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
                    int h);
// A word-wrapping label.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
              int h);
QLabel* Picture(QWidget* parent, const char* name, const QString& glyph, const QColor& colour,
                int l, int t, int size);
// maxLength 0 leaves the field's default.
QLineEdit* Edit(QWidget* parent, const char* name, int maxLength, int l, int t, int w, int h);
// A report-style list: no tree decoration, uniform rows, headers that shrink
// to 0.
QTreeWidget* ReportList(QWidget* parent, const char* name, int l, int t, int w, int h);
// A hidden, non-editable selection list 315 twips high.
QComboBox* Chooser(QWidget* parent, const char* name, int l, int t, int w);
// A stopped timer.
QTimer* Timer(QObject* parent, const char* name, int intervalMs, bool singleShot = false);
QAction* Item(QMenu* menu, const char* name, const QString& caption);
// A submenu; its menu action carries the same name.
QMenu* SubMenu(QMenu* parent, const char* name, const QString& caption);
QMenu* TopMenu(QWidget* window, const char* name, const QString& caption);

}  // namespace rgm::form
