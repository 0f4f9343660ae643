// The keystroke filter of the numeric fields installed on a real line edit:
// what typing, Backspace, Enter, paste, drag and drop and input-method text
// do to the field. (The filter on its own is tested with the catalogue.)
#include "windows/editing/numeric_entry.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "windows/form/principale3_form.h"

using namespace rgm;

namespace {

struct NumericField {
  NumericField(int maxLength = 0) {
    if (maxLength > 0) field.setMaxLength(maxLength);
    InstallNumericEntry(field, [this] { ++confirmations; });
    field.show();
    field.setFocus();
  }
  QLineEdit field;
  int confirmations = 0;
};

}  // namespace

class NumericEntryTest : public QObject {
  Q_OBJECT
 private slots:
  // Typing "1a2, 5.-" leaves "12.5" with the caret at 4: letters, the space and the minus are
  // dropped, the comma arrives as a point, and the second point is refused because the text
  // already holds one.
  void TypingGoesThroughTheFilter() {
    NumericField f;
    QTest::keyClicks(&f.field, "1a2, 5.-");
    QCOMPARE(f.field.text(), QString("12.5"));
    QCOMPARE(f.field.cursorPosition(), 4);
    // With the "2" of "12.5" selected, Backspace is expected to remove both the selection and the
    // "1" before it, giving ".5" with the caret at 0.
    f.field.setSelection(1, 1);
    QTest::keyClick(&f.field, Qt::Key_Backspace);
    QCOMPARE(f.field.text(), QString(".5"));
    QCOMPARE(f.field.cursorPosition(), 0);
    // Moving keys and Delete still work.
    QTest::keyClick(&f.field, Qt::Key_End);
    // End and then Left put the caret before the "5", so Delete leaves only "." in the field.
    QTest::keyClick(&f.field, Qt::Key_Left);
    QTest::keyClick(&f.field, Qt::Key_Delete);
    QCOMPARE(f.field.text(), QString("."));
    // No Enter was pressed, so the confirm callback must not have run.
    QCOMPARE(f.confirmations, 0);
  }

  void CaretAndSelectionAreTheLineEditsOwn() {
    // The field's positions count as the line edit counts them, also past
    // accented letters and a character outside the basic plane.
    NumericField f;
    // Positions count UTF-16 code units, as QLineEdit does. The emoji takes two units, so position
    // 3 falls right after it, and the "5" goes between the emoji and "12".
    f.field.setText(QStringLiteral("é\U0001F60012"));
    f.field.setCursorPosition(3);
    QTest::keyClicks(&f.field, "5");
    QCOMPARE(f.field.text(), QStringLiteral("é\U0001F600512"));
    QCOMPARE(f.field.cursorPosition(), 4);
    // The selection covers "12". Typing "," replaces it with a single "." and leaves the caret at
    // 5.
    f.field.setSelection(4, 2);
    QTest::keyClicks(&f.field, ",");
    QCOMPARE(f.field.text(), QStringLiteral("é\U0001F6005."));
    QCOMPARE(f.field.cursorPosition(), 5);
  }

  void EnterConfirmsEvenWhenEmpty() {
    NumericField f;
    // Return and keypad Enter each confirm once, even on empty text, and neither changes the text.
    QTest::keyClick(&f.field, Qt::Key_Return);
    QTest::keyClick(&f.field, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.confirmations, 2);
    QCOMPARE(f.field.text(), QString());
    QTest::keyClicks(&f.field, "3");
    QTest::keyClick(&f.field, Qt::Key_Return);
    QCOMPARE(f.confirmations, 3);
    QCOMPARE(f.field.text(), QString("3"));
  }

  void PasteCutAndUndoKeysDoNothing() {
    NumericField f;
    QTest::keyClicks(&f.field, "45");
    // The whole text is selected so that any paste would replace it. The clipboard holds letters
    // and digits, so a filtered paste would still have changed the text.
    QGuiApplication::clipboard()->setText("abc99");
    f.field.selectAll();
    // The paste keys are Ctrl+V and Shift+Insert, the cut keys are Ctrl+X and Shift+Delete, and
    // Ctrl+Z is undo. All of them are swallowed: a cut would have put "45" on the clipboard and
    // emptied the field.
    QTest::keyClick(&f.field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&f.field, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(&f.field, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&f.field, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(&f.field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.field.text(), QString("45"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("abc99"));
  }

  void ContextMenuOffersNoPaste() {
    NumericField f;
    QTest::keyClicks(&f.field, "7");
    QGuiApplication::clipboard()->setText("99");
    QStringList offered;
    // QLineEdit runs its context menu modally, so sendEvent blocks. This zero-delay timer fires
    // inside the menu's own loop. It finds the visible top-level QMenu, records the object names
    // of its non-separator actions, and closes the menu so sendEvent can return. If no menu is
    // visible, the list stays empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
      QMenu* menu = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
      if (!menu) return;
      for (QAction* a : menu->actions())
        if (!a->isSeparator()) offered << a->objectName();
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            f.field.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&f.field, &event);
    // Only copy and select-all remain, so undo, redo, cut, paste and delete are all gone.
    QCOMPARE(offered, QStringList({"edit-copy", "select-all"}));
    QCOMPARE(f.field.text(), QString("7"));
  }

  void DropIsRefused() {
    NumericField f;
    QTest::keyClicks(&f.field, "7");
    QMimeData data;
    data.setText("123");
    const QPointF at(2, 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&f.field, &enter);
    // The drag is refused at enter. The drop is still sent on its own to check that it is refused
    // as well.
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&f.field, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(f.field.text(), QString("7"));
  }

  void InputMethodTextIsRefused() {
    NumericField f;
    QTest::keyClicks(&f.field, "7");
    QInputMethodEvent event;
    event.setCommitString("x8");
    QApplication::sendEvent(&f.field, &event);
    // The committed "x8" is discarded whole, so not even its digit reaches the field.
    QCOMPARE(f.field.text(), QString("7"));
  }

  void UnguardedHandlerLetsTheFieldWork() {
    // A name field: the handler lets keystrokes through, and paste works.
    QLineEdit field;
    bool numeric = false;
    QList<int> seen;
    // The second lambda is the guard. Because it reads `numeric`, the same field switches between
    // free text and filtered entry at run time.
    InstallKeyHandler(
        field,
        [&](int key) {
          seen << key;
          return numeric ? Keystroke::kCancel : Keystroke::kLet;
        },
        [&] { return numeric; });
    field.show();
    QTest::keyClicks(&field, "Ab");
    QGuiApplication::clipboard()->setText("c");
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field.text(), QString("Abc"));
    // From here the guard is on. The handler cancels "d", and input-method text is refused too.
    numeric = true;
    QTest::keyClicks(&field, "d");
    QInputMethodEvent event;
    event.setCommitString("e");
    QApplication::sendEvent(&field, &event);
    QCOMPARE(field.text(), QString("Abc"));
    // The handler receives the typed characters, lowercase 'b' included. The last key it saw is
    // the one for "d".
    QCOMPARE(seen.mid(0, 2), QList<int>({'A', 'b'}));
    QCOMPARE(seen.last(), int('d'));
  }

  void LengthLimitsOfTheNameAndPriceFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("maxLength");
    // Each row gives a form field's object name and the length limit it is expected to enforce.
    QTest::newRow("Text1") << "Text1" << 60;
    QTest::newRow("Text4") << "Text4" << 50;
    QTest::newRow("Text5") << "Text5" << 10;
  }
  void LengthLimitsOfTheNameAndPriceFields() {
    QFETCH(QString, field);
    QFETCH(int, maxLength);
    // The fields of the main window's form, Text5 with its filter.
    QWidget window;
    Principale3Form form;
    form.Build(&window);
    QLineEdit* edit = window.findChild<QLineEdit*>(field);
    QVERIFY(edit != nullptr);
    // Only Text5 gets the numeric filter, with an empty confirm callback, so its limit is tested
    // through the filter.
    if (edit == form.Text5) InstallNumericEntry(*edit, {});
    // The parent is shown first because a child of a hidden parent is not visible.
    edit->parentWidget()->show();
    edit->show();
    // One more "7" is typed than the limit allows, and the last one is refused. For Text5, 11 are
    // typed and 10 kept.
    QTest::keyClicks(edit, QString(maxLength + 1, u'7'));
    QCOMPARE(edit->text(), QString(maxLength, u'7'));
  }
};

QTEST_MAIN(NumericEntryTest)
#include "numeric_entry_test.moc"
