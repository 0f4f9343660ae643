/*
 * Runs the main window's interactive help as an event filter over named controls of the form. The
 * constructor collects every name that the sets below and the three tables mention, turns on
 * pointer tracking for each control it finds and filters its events; it also pairs the left-hand
 * buttons with their layout rows. eventFilter then routes each press, release or move in a fixed
 * order: the help panel drag, then right-press toggles and left releases on the help icons, then
 * for moves the resetting sets, button layouts, bubble, column info, name banners and finally the
 * help text table. Its return value decides whether the control and its panel still see the event.
 */
#include "windows/main/help.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>

#include "windows/form/form_widgets.h"
#include "windows/main/help_texts.h"
#include "platform/platform.h"

namespace rgm {

namespace {

// Passing over these restores the resting layout of the left-hand buttons.
const QSet<QString>& RestingPanels() {
  // Each set is built once, on its first call, and kept for the run; Frame3 lies in all four
  // resetting sets, so a move over it rests the buttons, hides both bubbles and rests the print
  // icons.
  static const QSet<QString> names = {"Frame3",   "Frame5",   "Frame8",   "MyFrame1",
                                      "MyFrame2", "MyFrame3", "MyFrame4", "MyFrame5",
                                      "Image6",   "Image14",  "Image15"};
  return names;
}

// Passing over these hides the help bubble.
const QSet<QString>& BubbleHiders() {
  static const QSet<QString> names = {"Frame3",   "MyFrame1", "MyFrame2",  "MyFrame3",
                                      "MyFrame4", "MyFrame7", "MyFrame10", "MyFrame11"};
  return names;
}

// Passing over these hides the column info panel.
const QSet<QString>& ColumnInfoHiders() {
  static const QSet<QString> names = {"Frame3", "MyFrame2", "MyFrame3", "MyFrame7", "MyFrame10"};
  return names;
}

// Passing over these gives the print icons back their resting pictures.
const QSet<QString>& PrintIconResters() {
  static const QSet<QString> names = {"Frame3", "MyFrame3", "MyFrame10"};
  return names;
}

// The operation buttons whose hover shows the bubble Picture2; eventFilter skips the plain help
// text for them because ShowBubble writes it itself.
const QSet<QString>& BubbleButtons() {
  static const QSet<QString> names = {"Command5", "Command6", "Command7", "Command8"};
  return names;
}

// Column buttons and the cost banner, whose hover fills Picture11 through ShowColumnInfo instead
// of using the help text table.
const QSet<QString>& ColumnSources() {
  static const QSet<QString> names = {"MyButton8", "MyButton9", "MyButton11", "MyFrame8"};
  return names;
}

// The window's own drag handles (window_behaviour.h): a press there must
// still reach them after the help has seen it.
const QSet<QString>& WindowDragHandles() {
  static const QSet<QString> names = {"MyFrame1", "MyFrame2", "MyFrame3", "MyFrame4",
                                      "MyFrame5", "Frame3",   "Frame5",   "Frame8",
                                      "Image6",   "Image7",   "Image14",  "Image15"};
  return names;
}

// Linear search of kRightPressToggles by object name; the names are plain ASCII, so QLatin1String
// compares them exactly.
bool IsRightPressToggle(const QString& name) {
  for (const char* control : kRightPressToggles) {
    if (name == QLatin1String(control)) return true;
  }
  return false;
}

// Changes only what differs: a pointer move over a panel rests every button.
void ApplyLayout(QPushButton* button, const ButtonLayout& layout) {
  // A negative left or width keeps the button's current value, so only top and height always come
  // from the row; every value is in twips, turned into pixels.
  const int left = layout.left >= 0 ? TwipsToPixels(layout.left) : button->x();
  const int width = layout.width >= 0 ? TwipsToPixels(layout.width) : button->width();
  const QRect place(left, TwipsToPixels(layout.top), width, TwipsToPixels(layout.height));
  if (button->geometry() != place) button->setGeometry(place);
  QFont font = button->font();
  // A zero size keeps the current one, but bold is always taken from the row, so a row can leave
  // the size alone and never the weight.
  if (layout.fontPoints > 0) font.setPointSizeF(layout.fontPoints);
  font.setBold(layout.bold);
  if (font != button->font()) button->setFont(font);
  // A null caption keeps the text; only Command4 and MyButton7 carry captions in the table.
  if (layout.caption != nullptr && button->text() != QString::fromUtf8(layout.caption)) {
    button->setText(QString::fromUtf8(layout.caption));
  }
}

}  // namespace

Help::Help(WorkflowContext& context, QObject* parent)
    : QObject(parent), context_(context), form_(context.form), state_(context.state) {
  // QSet drops repeated names, such as Command7, which has three text rows and a layout row.
  QSet<QString> watched =
      RestingPanels() + BubbleHiders() + ColumnInfoHiders() + PrintIconResters() + ColumnSources();
  for (const HelpTextRow& row : HelpTextTable()) watched.insert(QString::fromUtf8(row.control));
  for (const HoverLayoutRow& row : HoverLayoutTable()) watched.insert(QLatin1String(row.button));
  for (const char* name : kRightPressToggles) watched.insert(QLatin1String(name));
  watched += {"Label21", "Picture3", "Label23", "Label25", "Image9"};
  // findChild searches the whole window tree; a name with no control is skipped.
  for (const QString& name : watched) {
    QWidget* widget = form_.window->findChild<QWidget*>(name);
    if (widget == nullptr) continue;
    // Without pointer tracking a widget gets move events only while a button is held, and the
    // hover help needs plain moves.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
  }
  // The row pointers refer to the static layout table and stay valid for the run; buttons absent
  // from the form are left out.
  for (const HoverLayoutRow& row : HoverLayoutTable()) {
    if (auto* button = form_.window->findChild<QPushButton*>(QLatin1String(row.button))) {
      leftButtons_.append({button, &row});
    }
  }
  connect(form_.mnaide, &QAction::triggered, this, &Help::ShowFromMenu);
  connect(form_.MyButton12, &QPushButton::clicked, this, &Help::CloseFromButton);
  connect(form_.MyButton10, &QPushButton::clicked, this, &Help::MyButton10Click);
}

// Raising keeps the panel above the controls it overlaps; disabling mnaide keeps the menu from
// showing it again.
void Help::ShowFromMenu() {
  form_.Picture3->show();
  form_.Picture3->raise();
  form_.mnaide->setEnabled(false);
}

void Help::CloseFromButton() {
  form_.Picture3->hide();
  form_.mnaide->setEnabled(true);
}

void Help::ToggleLikeImage10() {
  // isHidden is read before setVisible, so the call flips the panel; raise runs only when it
  // really shows, as isVisible is false under a hidden parent.
  form_.Picture3->setVisible(form_.Picture3->isHidden());
  if (form_.Picture3->isVisible()) form_.Picture3->raise();
  form_.mnaide->setEnabled(form_.Picture3->isHidden());
}

void Help::ToggleLikeImage5() {
  form_.Picture3->setVisible(form_.Picture3->isHidden());
  if (form_.Picture3->isVisible()) form_.Picture3->raise();
  form_.mnaide->setEnabled(!form_.Picture3->isHidden());
}

void Help::MyButton10Click() {
  FlipSwitchFiles();
  ToggleLikeImage5();
}

void Help::FlipSwitchFiles() {
  const QString off = HelpSwitchFile(context_, kHelpOffFileName);
  const QString on = HelpSwitchFile(context_, kHelpOnFileName);
  QString from, to;
  // The off file is tested first: when both exist, it is removed and the existing on file is
  // truncated, leaving only the on file.
  if (QFile::exists(off)) {
    from = off;
    to = on;
  } else if (QFile::exists(on)) {
    from = on;
    to = off;
  } else {
    return;
  }
  // A failed removal stops before the other file is created, so the stored choice stays as it was.
  if (!QFile::remove(from)) return;
  QFile created(to);
  // Opening for writing creates the empty file; it is closed at once, and a failure to create it
  // is not reported.
  if (created.open(QIODevice::WriteOnly | QIODevice::Truncate)) created.close();
}

bool Help::RightPressToggles() const { return !HelpSwitchedOff(context_); }

// Unlike the menu and icon toggles, a right press leaves mnaide as it is.
void Help::ToggleByRightPress() {
  if (!RightPressToggles()) return;
  form_.Picture3->setVisible(form_.Picture3->isHidden());
  if (form_.Picture3->isVisible()) form_.Picture3->raise();
}

void Help::RestLeftButtons() {
  for (const auto& [button, row] : leftButtons_) ApplyLayout(button, row->resting);
}

void Help::EnlargeButton(QPushButton* button) {
  if (const HoverLayoutRow* row = HoverLayoutFor(button->objectName())) {
    ApplyLayout(button, row->underPointer);
  }
}

void Help::ShowHelpText(const QString& control) {
  HelpSituation situation;
  // The mode follows Command7's caption through HelpModeOf; the slot texts are read from the boxes
  // and the edit field at the moment of the move.
  situation.mode = HelpModeOf(form_.Command7->text());
  situation.rubric = state_.CurrentRubric;
  situation.recipeBox = form_.Combo2->currentText();
  situation.menuBox = form_.Combo3->currentText();
  situation.editField = form_.Text2->text();
  // When no row applies, Label23 keeps its previous text; a row with empty text, as for Image7,
  // clears it.
  if (const std::optional<QString> text = HelpTextFor(control, situation)) {
    form_.Label23->setText(*text);
  }
}

bool Help::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  const QEvent::Type type = event->type();
  if (widget == nullptr || (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
                            type != QEvent::MouseButtonRelease)) {
    // Events of non-widgets and of any type but pointer move, press or release get the default
    // handling.
    return QObject::eventFilter(watched, event);
  }
  // The drag is tried first, so presses, moves and releases on the panel and its handles are
  // consumed before any help runs, except Image9's moves outside a drag.
  if (DragHelpPanel(widget, event)) return true;
  auto* mouse = static_cast<QMouseEvent*>(event);
  // A move or press that a child passed on to its panel belongs to the child.
  QWidget* child = widget->childAt(mouse->position().toPoint());
  if (child != nullptr && child->isVisible()) return false;
  const QString name = widget->objectName();
  if (type == QEvent::MouseButtonPress) {
    // Image19's table text is empty, so a press on it clears the panel text.
    if (name == QStringLiteral("Image19")) form_.Label23->clear();
    if (mouse->button() == Qt::RightButton && IsRightPressToggle(name)) {
      ToggleByRightPress();
      // The window's drag handles and the banners still let the press arm
      // the window's drag; a button or a picture keeps it from its panel,
      // which would toggle again.
      return !WindowDragHandles().contains(name) &&
             (qobject_cast<QAbstractButton*>(widget) != nullptr ||
              qobject_cast<QLabel*>(widget) != nullptr);
    }
    // Left presses, and presses on other controls, pass on, so buttons still click and drag
    // handles still arm.
    return false;
  }
  if (type == QEvent::MouseButtonRelease) {
    // Only a left release toggles; Image10 and Image11 share one toggle and Image5 has the other,
    // and the release still passes on.
    if (mouse->button() != Qt::LeftButton) return false;
    if (name == QStringLiteral("Image10") || name == QStringLiteral("Image11")) {
      ToggleLikeImage10();
    } else if (name == QStringLiteral("Image5")) {
      ToggleLikeImage5();
    }
    return false;
  }

  // For moves, the resetting sets run before anything specific to the control, and several can
  // apply to one control.
  if (RestingPanels().contains(name)) RestLeftButtons();
  if (BubbleHiders().contains(name)) form_.Picture2->hide();
  if (ColumnInfoHiders().contains(name)) form_.Picture11->hide();
  if (PrintIconResters().contains(name)) form_.RestPrintIcons();
  // Only push buttons with a layout row are enlarged or bubbled.
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    if (HoverLayoutFor(name) != nullptr) PointerOverButton(button, mouse);
  }
  // Column sources never reach the help text table; their text comes from the column info rows.
  if (ColumnSources().contains(name)) {
    ShowColumnInfo(widget, mouse);
    return KeepsMoveFromPanel(widget, mouse);
  }
  if (name == QStringLiteral("Label21") || name == QStringLiteral("MyFrame7")) {
    PointerOverNameBanner(widget);
    return KeepsMoveFromPanel(widget, mouse);
  }
  // The composition header writes its own text, possibly empty, and lets its panel see the move.
  if (name == QStringLiteral("MyFrame11")) {
    form_.Label23->setText(CompositionHeaderHelp(state_.CurrentRubric, form_.Combo2->isVisible(),
                                                 form_.Combo1->isVisible()));
    return false;
  }
  // Hovering Image11 shows the panel while the help is switched on, then falls through to
  // Image11's own help text.
  if (name == QStringLiteral("Image11") && RightPressToggles()) {
    form_.Picture3->show();
    form_.Picture3->raise();
  }
  if (!BubbleButtons().contains(name)) ShowHelpText(name);
  return KeepsMoveFromPanel(widget, mouse);
}

bool Help::KeepsMoveFromPanel(QWidget* widget, QMouseEvent* mouse) const {
  // A control ignores a plain pointer move, which would then reach its panel
  // as a move over the panel: the move is the control's alone.
  if (mouse->buttons() != Qt::NoButton) return false;
  return qobject_cast<QAbstractButton*>(widget) != nullptr ||
         qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QLineEdit*>(widget) != nullptr;
}

void Help::PointerOverButton(QPushButton* button, QMouseEvent* mouse) {
  const QString name = button->objectName();
  if (BubbleButtons().contains(name)) {
    ShowBubble(button, mouse);
    return;
  }
  EnlargeButton(button);
  // Only Command1, Command2 and Command3 get a count tooltip, each for its own rubric.
  const std::optional<Rubric> counted = button == form_.Command1   ? Rubric::kIngredients
                                        : button == form_.Command2 ? Rubric::kRecipes
                                        : button == form_.Command3 ? Rubric::kMenus
                                                                   : std::optional<Rubric>();
  if (!counted) return;
  // The list box of that rubric gives the count: with twelve entries in Combo2, Command2's tip is
  // RubricCountTip's sentence for 12 recipes.
  const QComboBox* list = *counted == Rubric::kIngredients ? form_.Combo1
                          : *counted == Rubric::kRecipes   ? form_.Combo2
                                                           : form_.Combo3;
  SetTip(button, TipTitle(button), RubricCountTip(*counted, list->count()));
}

void Help::ShowBubble(QPushButton* button, QMouseEvent* mouse) {
  // The bubble replaces MyFrame5 and the help panel, so it never shows alongside them.
  form_.MyFrame5->hide();
  form_.Picture3->hide();
  EnlargeButton(button);
  ShowHelpText(button->objectName());
  // Command5 and Command6 get the red warning glyph; Command7 and Command8 get the navy
  // information glyph.
  const bool warning = button == form_.Command5 || button == form_.Command6;
  form_.Image3->setPixmap(warning ? form::Glyph(QStringLiteral("!"), form::kRed, 480)
                                  : form::Glyph(QStringLiteral("i"), form::kNavy, 480));
  const QPoint at = mouse->position().toPoint();
  // Left is the button's width, not its left, minus 400 plus five times the pointer x: a
  // 1200-twip-wide button with the pointer at x 20 gives 900. Top adds MyFrame2's top and the
  // unscaled pointer y.
  MoveTwips(form_.Picture2, WidthTwips(button) - 400 + 5 * at.x(),
            TopTwips(button) - 400 + TopTwips(form_.MyFrame2) + at.y());
  form_.Label20->setText(form_.Label23->text());
  form_.Picture2->show();
  form_.Picture2->raise();
}

void Help::ShowColumnInfo(QWidget* source, QMouseEvent* mouse) {
  form_.Picture2->hide();
  const bool banner = source == form_.MyFrame8;
  const QPoint at = mouse->position().toPoint();
  // Mapping the origin into window coordinates keeps the placement right however deeply the source
  // is nested.
  const QPoint origin = source->mapTo(form_.window, QPoint(0, 0));
  int left = PixelsToTwips(origin.x()) + 5 * at.x();
  int top = PixelsToTwips(origin.y()) + 5 * at.y();
  // The banner shifts 1700 left and 1100 up; buttons shift 500 down, MyButton9 also 3000 left and
  // MyButton11 4000. An origin of 6000 twips with the pointer at x 10 puts MyButton11's panel at
  // 6000 + 50 - 4000 = 2050.
  if (banner) {
    left -= 1700;
    top -= 1100;
  } else {
    top += 500;
    if (source == form_.MyButton9) left -= 3000;
    if (source == form_.MyButton11) left -= 4000;
  }
  MoveTwips(form_.Picture11, left, top);
  // The default title is the column caption, MyButton9's for the banner; every other source is
  // taken as a push button.
  form_.Label28->setText(banner ? form_.MyButton9->text()
                                : static_cast<QPushButton*>(source)->text());
  // The row depends on the source, Label19's list title and whether Frame3 is shown; with no row,
  // Label27 keeps its earlier text.
  if (const ColumnInfoRow* row =
          ColumnInfoFor(source->objectName(), form_.Label19->text(), !form_.Frame3->isHidden())) {
    if (row->title != nullptr) form_.Label28->setText(QString::fromUtf8(row->title));
    form_.Label27->setText(QString::fromUtf8(row->text));
    if (row->alsoHelpText) form_.Label23->setText(QString::fromUtf8(row->text));
  }
  form_.Picture11->show();
  form_.Picture11->raise();
}

void Help::PointerOverNameBanner(QWidget* banner) {
  const bool overFrame = banner == form_.MyFrame7;
  const std::optional<QString> sentence =
      NameBannerSentence(overFrame, HelpModeOf(form_.Command7->text()), state_.CurrentRubric,
                         !form_.Text2->text().isEmpty(), state_.numcol);
  // With no sentence, both the panel text and the banner's tooltip stay as they were.
  if (!sentence) return;
  form_.Label23->setText(QStringLiteral("\r\n\r\n") + *sentence);
  banner->setToolTip(*sentence);
}

bool Help::DragHelpPanel(QWidget* handle, QEvent* event) {
  if (handle != form_.Picture3 && handle != form_.Label23 && handle != form_.Label25 &&
      handle != form_.Image9) {
    return false;
  }
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The press point is kept in the handle's own coordinates, and a press with any button
      // starts the drag.
      state_.dragX0 = at.x();
      state_.dragY0 = at.y();
      state_.dragging = true;
      dragHandle_ = handle;
      return true;
    case QEvent::MouseMove:
      // A move with no drag under way, or over a handle other than the pressed one, is consumed,
      // except on Image9, whose move goes on to show its help text.
      if (!state_.dragging || dragHandle_ != handle) return handle != form_.Image9;
      // The panel shifts by the pointer's offset from the press point, and the handle moves with
      // it: a press at (10, 5) and a move to (14, 8) shift the panel by (4, 3).
      form_.Picture3->move(form_.Picture3->x() + at.x() - state_.dragX0,
                           form_.Picture3->y() + at.y() - state_.dragY0);
      return true;
    case QEvent::MouseButtonRelease:
      state_.dragging = false;
      dragHandle_ = nullptr;
      return true;
    default:
      return false;
  }
}

}  // namespace rgm
