// The keystroke filter of the numeric fields, on its own and installed on a
// real line edit: what typing, Backspace, Enter, paste, drag and drop and
// input-method text do to the field.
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

// Types `keys` through the filter; "\b" is Backspace.
EntryField Type(EntryField field, const QString& keys) {
  for (const QChar c : keys) field = SaisieText(field, c == u'\b' ? kKeyBackspace : c.unicode());
  return field;
}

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
  void FilterOnOneField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    QTest::newRow("comma becomes the point") << "" << 0 << 0 << 10 << "12,5"
                                             << "12.5" << 4;
    QTest::newRow("point kept") << "" << 0 << 0 << 10 << "12.5"
                                << "12.5" << 4;
    QTest::newRow("second comma dropped") << "12.5" << 4 << 0 << 0 << ","
                                          << "12.5" << 4;
    QTest::newRow("second point dropped") << "12.5" << 2 << 0 << 0 << "."
                                          << "12.5" << 2;
    QTest::newRow("separator replaces a selection holding it") << "12.5" << 1 << 3 << 0 << ","
                                                               << "1." << 2;
    QTest::newRow("letters, space, minus dropped") << "1" << 1 << 0 << 0 << "a -e+Z"
                                                   << "1" << 1;
    QTest::newRow("control characters dropped")
        << "7" << 1 << 0 << 0 << QString("\x16\x03\x18\x1a\r\x01") << "7" << 1;
    QTest::newRow("non-ASCII digits dropped")
        << "" << 0 << 0 << 0 << QString("\u0663\uff15") << "" << 0;
    QTest::newRow("insert at the caret") << "15" << 1 << 0 << 0 << "2"
                                         << "125" << 2;
    QTest::newRow("digit replaces a selection") << "125" << 0 << 2 << 0 << "9"
                                                << "95" << 1;
    QTest::newRow("backspace after 125") << "125" << 3 << 0 << 0 << "\b"
                                         << "12" << 2;
    QTest::newRow("backspace takes the selection and the character before")
        << "125" << 1 << 1 << 0 << "\b"
        << "5" << 0;
    QTest::newRow("backspace of a selection at the start") << "125" << 0 << 2 << 0 << "\b"
                                                           << "5" << 0;
    QTest::newRow("backspace at the start") << "125" << 0 << 0 << 0 << "\b"
                                            << "125" << 0;
    QTest::newRow("backspace in an empty field") << "" << 0 << 0 << 0 << "\b\b"
                                                 << "" << 0;
    QTest::newRow("11th character refused") << "1234567890" << 10 << 0 << 10 << "1"
                                            << "1234567890" << 10;
    QTest::newRow("replacing at the limit allowed") << "1234567890" << 9 << 1 << 10 << "5"
                                                    << "1234567895" << 10;
    QTest::newRow("no limit") << "123456789012" << 12 << 0 << 0 << "3"
                              << "1234567890123" << 13;
    QTest::newRow("a lone separator is a start") << "" << 0 << 0 << 0 << ",5"
                                                 << ".5" << 2;
  }
  void FilterOnOneField() {
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, maxLength);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    const EntryField after = Type({text, selectionStart, selectionLength, maxLength}, keys);
    QCOMPARE(after.text, expected);
    QCOMPARE(after.selectionStart, caret);
    QCOMPARE(after.selectionLength, 0);
  }

  void TypingGoesThroughTheFilter() {
    NumericField f;
    QTest::keyClicks(&f.field, "1a2, 5.-");
    QCOMPARE(f.field.text(), QString("12.5"));
    QCOMPARE(f.field.cursorPosition(), 4);
    f.field.setSelection(1, 1);
    QTest::keyClick(&f.field, Qt::Key_Backspace);
    QCOMPARE(f.field.text(), QString(".5"));
    QCOMPARE(f.field.cursorPosition(), 0);
    // Moving keys and Delete still work.
    QTest::keyClick(&f.field, Qt::Key_End);
    QTest::keyClick(&f.field, Qt::Key_Left);
    QTest::keyClick(&f.field, Qt::Key_Delete);
    QCOMPARE(f.field.text(), QString("."));
    QCOMPARE(f.confirmations, 0);
  }

  void EnterConfirmsEvenWhenEmpty() {
    NumericField f;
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
    QGuiApplication::clipboard()->setText("abc99");
    f.field.selectAll();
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
    QCOMPARE(f.field.text(), QString("7"));
  }

  void UnguardedHandlerLetsTheFieldWork() {
    // A name field: the handler lets keystrokes through, and paste works.
    QLineEdit field;
    bool numeric = false;
    QList<int> seen;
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
    numeric = true;
    QTest::keyClicks(&field, "d");
    QInputMethodEvent event;
    event.setCommitString("e");
    QApplication::sendEvent(&field, &event);
    QCOMPARE(field.text(), QString("Abc"));
    QCOMPARE(seen.mid(0, 2), QList<int>({'A', 'b'}));
    QCOMPARE(seen.last(), int('d'));
  }

  void LengthLimitsOfTheNameAndPriceFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("maxLength");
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
    if (edit == form.Text5) InstallNumericEntry(*edit, {});
    edit->parentWidget()->show();
    edit->show();
    QTest::keyClicks(edit, QString(maxLength + 1, u'7'));
    QCOMPARE(edit->text(), QString(maxLength, u'7'));
  }
};

QTEST_MAIN(NumericEntryTest)
#include "numeric_entry_test.moc"
