/*
 * Routes a line edit's keystrokes to a KeyHandler through an event filter owned by the field, and
 * builds the numeric-field handler on it by passing each character through the catalogue's
 * SaisieText on a snapshot of the field. KeyFilter lets moving and selecting keys through, gives
 * Backspace, Enter and character keys to the handler, and while the guard answers true blocks the
 * other ways text could arrive: input-method text, drag and drop, middle-button paste and the full
 * context menu.
 */
#include "windows/editing/numeric_entry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <utility>

namespace rgm {

void SaisieText(QLineEdit& field, int keyAscii) {
  EntryField before;
  before.text = field.text().toStdU16String();
  // The snapshot is the selection's start and length, or the caret position with a zero-length
  // selection when nothing is selected.
  if (field.hasSelectedText()) {
    before.selectionStart = field.selectionStart();
    before.selectionLength = field.selectionLength();
  } else {
    before.selectionStart = field.cursorPosition();
  }
  // QLineEdit's default limit (32767) counts as none.
  before.maxLength = field.maxLength() < 32767 ? field.maxLength() : 0;
  const EntryField after = SaisieText(before, keyAscii);
  // An unchanged result leaves the field untouched, so no textChanged is emitted.
  if (after == before) return;
  // The text is set before the caret because setText moves the caret to the end.
  field.setText(QString::fromStdU16String(after.text));
  field.setCursorPosition(after.selectionStart);
}

namespace {

// A true answer lets the key reach the field untouched, without calling the handler.
bool MovesOrSelects(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
      return true;
    case Qt::Key_Delete:
      // Shift+Delete cuts.
      return !(key.modifiers() & Qt::ShiftModifier);
    default:
      return false;
  }
}

// A context menu that can copy the field and select it, nothing more.
void ShowReadOnlyMenu(QLineEdit& field, const QPoint& globalPos) {
  QMenu menu(&field);
  QAction* copy =
      menu.addAction(QCoreApplication::translate("QLineEdit", "&Copy"), &field, &QLineEdit::copy);
  copy->setObjectName(QStringLiteral("edit-copy"));
  copy->setEnabled(field.hasSelectedText() && field.echoMode() == QLineEdit::Normal);
  menu.addSeparator();
  QAction* all = menu.addAction(QCoreApplication::translate("QLineEdit", "Select All"), &field,
                                &QLineEdit::selectAll);
  all->setObjectName(QStringLiteral("select-all"));
  all->setEnabled(!field.text().isEmpty());
  menu.exec(globalPos);
}

class KeyFilter final : public QObject {
 public:
  KeyFilter(QLineEdit& field, KeyHandler handler, std::function<bool()> guarded)
      : QObject(&field),
        field_(field),
        handler_(std::move(handler)),
        guarded_(std::move(guarded)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &field_) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return OnKey(static_cast<QKeyEvent&>(*event));
      case QEvent::InputMethod:
        return Guarded();
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        if (!Guarded()) return false;
        // Ignoring the event marks the drag as refused, so the drop is never accepted.
        event->ignore();
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        // Only middle-button presses and releases are swallowed, and only while guarded; other
        // buttons work as usual.
        return Guarded() && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
      case QEvent::ContextMenu:
        if (!Guarded()) return false;
        ShowReadOnlyMenu(field_, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      default:
        return false;
    }
  }

 private:
  // An empty guard counts as guarded.
  bool Guarded() const { return !guarded_ || guarded_(); }

  bool OnKey(QKeyEvent& key) {
    if (MovesOrSelects(key)) return false;
    bool cancel = false;
    if (key.key() == Qt::Key_Backspace) {
      cancel = handler_(kKeyBackspace) == Keystroke::kCancel;
    } else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
      cancel = handler_(kKeyEnter) == Keystroke::kCancel;
    } else if (!key.text().isEmpty()) {
      // Each character of the key's text goes to the handler in turn; one kCancel cancels the
      // whole key, and later characters are still passed on.
      for (const QChar c : key.text()) {
        if (handler_(c.unicode()) == Keystroke::kCancel) cancel = true;
      }
    } else {
      // A key without a character: Shift+Insert (paste), Ctrl+Insert, the
      // Undo, Cut and Paste keys of some keyboards.
      cancel = Guarded();
    }
    return cancel;
  }

  QLineEdit& field_;
  KeyHandler handler_;
  std::function<bool()> guarded_;
};

}  // namespace

void InstallKeyHandler(QLineEdit& field, KeyHandler handler, std::function<bool()> guarded) {
  // The filter is parented to the field, so it is deleted together with it.
  field.installEventFilter(new KeyFilter(field, std::move(handler), std::move(guarded)));
}

void InstallNumericEntry(QLineEdit& field, std::function<void()> confirm) {
  QLineEdit* f = &field;
  // The handler always cancels, so the field changes only through what SaisieText writes; Enter
  // reaches SaisieText as 13 before confirm runs.
  InstallKeyHandler(field, [f, confirm = std::move(confirm)](int keyAscii) {
    SaisieText(*f, keyAscii);
    if (keyAscii == kKeyEnter && confirm) confirm();
    return Keystroke::kCancel;
  });
}

}  // namespace rgm
