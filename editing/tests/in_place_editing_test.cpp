// Editing ListView1 in place: which cell the edit field changes, the text a
// commit works with, and the empty-entry message.
#include "editing/in_place_editing.h"

#include <QTest>

using namespace rgm;

// Checks which ListView1 cells EditKindAt makes editable, how CommitText reshapes typed text, and
// when an entry counts as incomplete.
class InPlaceEditingTest : public QObject {
  Q_OBJECT
 private slots:
  // numcol is the column number within each rubric. The kNone rows show that the neighbouring
  // columns, and column 0 of menus, are not editable.
  void SixCellsAreEditableThreeOfThemNumeric() {
    const struct {
      Rubric rubric;
      int numcol;
      EditKind kind;
      bool numeric;
    } cases[] = {
        {Rubric::kIngredients, 2, EditKind::kIngredientName, false},
        {Rubric::kIngredients, 3, EditKind::kIngredientPrice, true},
        {Rubric::kRecipes, 2, EditKind::kRecipeIngredientName, false},
        {Rubric::kRecipes, 3, EditKind::kRecipeQuantity, true},
        {Rubric::kMenus, 3, EditKind::kMenuRecipeName, false},
        {Rubric::kMenus, 5, EditKind::kMenuParts, true},
        {Rubric::kIngredients, 1, EditKind::kNone, false},
        {Rubric::kIngredients, 4, EditKind::kNone, false},
        {Rubric::kRecipes, 4, EditKind::kNone, false},
        {Rubric::kMenus, 2, EditKind::kNone, false},
        {Rubric::kMenus, 4, EditKind::kNone, false},
        {Rubric::kMenus, 0, EditKind::kNone, false},
    };
    // A cell that cannot be edited must also report that it is not numeric.
    for (const auto& c : cases) {
      QCOMPARE(EditKindAt(c.rubric, c.numcol), c.kind);
      QCOMPARE(IsNumericCell(c.kind), c.numeric);
    }
  }

  void CommitTextIsMoneyFormatForNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("committed");
    QTest::newRow("name") << QStringLiteral("Beurre doux") << QStringLiteral("Beurre doux");
    // CommitText takes no edit kind, so any text that is wholly a number is put in money form,
    // even when it was typed as a name: 2024 becomes 2024.00.
    QTest::newRow("numeric name") << QStringLiteral("2024") << QStringLiteral("2024.00");
    QTest::newRow("price") << QStringLiteral("12.5") << QStringLiteral("12.50");
    // The integer part is padded to two digits and the fraction to two, so 5.2 gives 05.20.
    QTest::newRow("one digit") << QStringLiteral("5.2") << QStringLiteral("05.20");
    // Extra decimals are rounded, not cut: 123.456 gives 123.46.
    QTest::newRow("rounded") << QStringLiteral("123.456") << QStringLiteral("123.46");
    // A lone point, or a number followed by words, is not taken as a number and comes back
    // unchanged.
    QTest::newRow("point only") << QStringLiteral(".") << QStringLiteral(".");
    QTest::newRow("trailing point") << QStringLiteral("3.") << QStringLiteral("03.00");
    // Surrounding spaces are dropped before the number is formatted.
    QTest::newRow("spaces around") << QStringLiteral(" 7 ") << QStringLiteral("07.00");
    QTest::newRow("number and text") << QStringLiteral("12 oeufs") << QStringLiteral("12 oeufs");
    QTest::newRow("empty") << QString() << QString();
  }
  void CommitTextIsMoneyFormatForNumbers() {
    QFETCH(QString, typed);
    QFETCH(QString, committed);
    QCOMPARE(CommitText(typed), committed);
  }

  void EmptyEntryIsRefusedWithSaisieIncomplete() {
    QVERIFY(IsIncompleteEntry(QString()));
    QVERIFY(IsIncompleteEntry(QStringLiteral("   ")));
    // Only empty or blank text is refused; a zero is a real entry.
    QVERIFY(!IsIncompleteEntry(QStringLiteral("0")));
    const MessageRequest m = IncompleteEntryMessage();
    QCOMPARE(m.title, QStringLiteral("Saisie Incomplète..."));
    QCOMPARE(m.text, QStringLiteral("Une Zone de Saisie ne doit jamais être Vide...!\r\n"
                                    "Elle comporte des Chiffres ou des Caractères...!"));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    QCOMPARE(m.buttons, MessageButtons::kOk);
  }
};

QTEST_MAIN(InPlaceEditingTest)
#include "in_place_editing_test.moc"
