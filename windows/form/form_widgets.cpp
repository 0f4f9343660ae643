/*
 * Builds each common control in one call. Make, or new for MyFrame and QTimer, creates the control
 * under its parent with the program's name; the builder sets its caption or settings; PlaceTwips
 * gives it its twip rectangle. Glyph draws every picture at run time, so Picture needs only a
 * character, a colour and a size. Menu builders append actions and submenus, so the order of the
 * calls is the order of the entries.
 */
#include "windows/form/form_widgets.h"

#include <QFont>
#include <QHeaderView>
#include <QPainter>

#include "platform/platform.h"

namespace rgm::form {

QPixmap Glyph(const QString& glyph, const QColor& colour, int sizeTwips) {
  // Sizes follow the pixel side. For px 20 the corner radius is 5 and the letter is 13 pixels
  // high. For px 8, two thirds gives 5, which is raised to the 6-pixel floor.
  const int px = TwipsToPixels(sizeTwips);
  QPixmap pm(px, px);
  // The transparent fill keeps the area outside the rounded corners see-through.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colour);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0, 0, px, px), px / 4.0, px / 4.0);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(qMax(6, px * 2 / 3));
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, px, px), Qt::AlignCenter, glyph);
  return pm;
}

MyFrame* Frame(QWidget* parent, const char* name, const QString& caption,
               MyFrame::CaptionStyle style) {
  // Built with new rather than Make because MyFrame's constructor takes the caption style.
  auto* f = new MyFrame(parent, style);
  f->setObjectName(QString::fromLatin1(name));
  f->setCaption(caption);
  return f;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
                    int h) {
  auto* b = Make<QPushButton>(parent, name);
  b->setText(caption);
  PlaceTwips(b, l, t, w, h);
  return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
              int h) {
  auto* label = Make<QLabel>(parent, name);
  label->setText(caption);
  label->setWordWrap(true);
  PlaceTwips(label, l, t, w, h);
  return label;
}

QLabel* Picture(QWidget* parent, const char* name, const QString& glyph, const QColor& colour,
                int l, int t, int size) {
  auto* image = Make<QLabel>(parent, name);
  image->setPixmap(Glyph(glyph, colour, size));
  PlaceTwips(image, l, t, size, size);
  return image;
}

QLineEdit* Edit(QWidget* parent, const char* name, int maxLength, int l, int t, int w, int h) {
  auto* e = Make<QLineEdit>(parent, name);
  // A zero or negative maxLength leaves the QLineEdit default in place.
  if (maxLength > 0) e->setMaxLength(maxLength);
  PlaceTwips(e, l, t, w, h);
  return e;
}

QTreeWidget* ReportList(QWidget* parent, const char* name, int l, int t, int w, int h) {
  auto* list = Make<QTreeWidget>(parent, name);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list starts with no columns, so the caller defines them. Together with the minimum section
  // size of 0, a column can later be set to width 0.
  list->setColumnCount(0);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionsMovable(false);
  list->header()->setMinimumSectionSize(0);
  PlaceTwips(list, l, t, w, h);
  return list;
}

QComboBox* Chooser(QWidget* parent, const char* name, int l, int t, int w) {
  auto* c = Make<QComboBox>(parent, name);
  c->setEditable(false);
  // The height is fixed at 315 twips whatever the caller wants; only left, top and width vary.
  PlaceTwips(c, l, t, w, 315);
  c->hide();
  return c;
}

QTimer* Timer(QObject* parent, const char* name, int intervalMs, bool singleShot) {
  // The parent QObject owns the timer; nothing here starts it.
  auto* t = new QTimer(parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setInterval(intervalMs);
  t->setSingleShot(singleShot);
  return t;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

QMenu* SubMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* m = parent->addMenu(caption);
  m->setObjectName(QString::fromLatin1(name));
  // addMenu creates a separate QAction that shows the submenu in its parent. Naming that action
  // too lets a lookup by objectName find the entry as an action as well as a menu.
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  return m;
}

QMenu* TopMenu(QWidget* window, const char* name, const QString& caption) {
  // Parented to the window, which owns it, but attached to no menu bar; it only appears where the
  // caller pops it up.
  auto* m = new QMenu(caption, window);
  m->setObjectName(QString::fromLatin1(name));
  return m;
}

}  // namespace rgm::form
