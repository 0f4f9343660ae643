// Creating ingredients through the real main window: what the panel shows,
// the messages, and the bytes of the ingredient file.
#include <QTest>

#include "windows/editing/creation_panel.h"
#include "testing/creation_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// The five stored ingredients each test starts from. "sel" is lower case so that a duplicate can
// be completed by typing, and the prices keep their varied decimals ("9.80", "1.5", "1") because
// the expected file bytes are built from these same records.
std::vector<RecordBytes> FiveIngredients() {
  return {Ingredient("Beurre doux", "9.80"), Ingredient("Farine", "1.20"),
          Ingredient("sel", "0.90"), Ingredient("Sucre", "1.5"), Ingredient("Lait", "1")};
}

// Messages come back from TakeMessages as the title and the text joined by "|". The write-failure
// check below builds the same shape.
const QString kDuplicate =
    "Ingrédient en Double...|Cet Ingrédient est Déjà Présent dans votre Base de Données...";
const QString kNoName =
    "Impossible de Créer un Ingrédient sans Nom...|Vous n'avez rien saisi dans la Zone du Nom de "
    "l'Ingrédient...!";

}  // namespace

class IngredientCreationTest : public QObject {
  Q_OBJECT
 private slots:
  // While a creation is open, only the entry frame with its cancel (Command13) and confirm
  // (Command14) buttons is shown. The ingredient list is hidden, and Command7, Command8 and
  // Command6 are disabled.
  void OpeningShowsTheEmptyPanelAndLocksTheOperations() {
    CreationFixture fx(FiveIngredients(), {}, {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kIngredients);
    QVERIFY(Shown(f.Frame5) && Shown(f.Command13) && Shown(f.Command14));
    QVERIFY(!Shown(f.ListView1) && !Shown(f.Frame3) && !Shown(f.Label10));
    QVERIFY(!f.Command7->isEnabled() && !f.Command8->isEnabled() && !f.Command6->isEnabled());
    QCOMPARE(f.MyFrame3->caption(), QString("Création d'Ingrédient"));
    QCOMPARE(f.Label19->text(), QString("Création d'Ingrédients"));
    QVERIFY(f.Text4->text().isEmpty() && f.Text5->text().isEmpty());
  }

  // Each row runs the same test: one confirms with the Command14 button, the other with Return in
  // the price field.
  void ConfirmAppendsTheRecordAndOpensThePanelAgain_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Confirmer et Sortir") << false;
    QTest::newRow("Enter in the price") << true;
  }
  void ConfirmAppendsTheRecordAndOpensThePanelAgain() {
    QFETCH(bool, byEnter);
    CreationFixture fx(FiveIngredients(), {}, {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kIngredients);
    fx.Type(f.Text4, "Poivre noir");
    fx.Type(f.Text5, "12,5");
    // The comma typed in "12,5" is turned into a point as it is typed, so the field already holds
    // "12.5" before confirming.
    QCOMPARE(f.Text5->text(), QString("12.5"));
    if (byEnter) {
      QTest::keyClick(f.Text5, Qt::Key_Return);
    } else {
      f.Command14->click();
    }
    std::vector<RecordBytes> expected = FiveIngredients();
    expected.push_back(Ingredient("Poivre noir", "12.5"));
    // The file must be the five original records followed by the new one, so the record is
    // appended at the end.
    QCOMPARE(fx.Bytes(kIngredientsFileName), RecordFileBytes(RecordKind::kIngredient, expected));
    QVERIFY(fx.TakeMessages().isEmpty());
    // The combo entry may be padded to the 50-character name field or bare; either form is
    // accepted.
    QVERIFY(f.Combo1->findText(QString("Poivre noir").leftJustified(50)) >= 0 ||
            f.Combo1->findText("Poivre noir") >= 0);
    // The rubric caption counts the ingredients: 5 stored plus 1 created gives 6.
    QCOMPARE(f.Command1->text(), QString("Ingrédients (6)"));
    // Open again, empty, for the next ingredient.
    QVERIFY(Shown(f.Frame5) && Shown(f.Command14));
    QVERIFY(f.Text4->text().isEmpty() && f.Text5->text().isEmpty());
  }

  // The duplicate check runs on every keystroke. "se" matches nothing, but adding "l" makes "sel",
  // equal to a stored name. The message then appears at once, and the price field and confirm
  // button are hidden.
  void DuplicateNameHidesThePriceAtTheKeystrokeThatCompletesIt() {
    CreationFixture fx(FiveIngredients(), {}, {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kIngredients);
    fx.Type(f.Text4, "se");
    QVERIFY(fx.TakeMessages().isEmpty());
    fx.Type(f.Text4, "l");
    QCOMPARE(fx.TakeMessages(), QStringList({kDuplicate}));
    QVERIFY(!Shown(f.Text5) && !Shown(f.Command14));
    // A trailing space, or another case, is another name.
    fx.Type(f.Text4, " ");
    QVERIFY(fx.TakeMessages().isEmpty());
    QVERIFY(Shown(f.Text5) && Shown(f.Command14));
    f.Text4->setText("Sel");
    QVERIFY(fx.TakeMessages().isEmpty());
  }

  // Only a price is given. Return in the price field must raise the no-name message, leave the
  // file untouched, and keep the panel open with "3" still typed.
  void EmptyNameIsRefusedAndNothingIsWritten() {
    CreationFixture fx(FiveIngredients(), {}, {});
    Principale3Form& f = fx.form();
    const QByteArray before = fx.Bytes(kIngredientsFileName);
    OpenPanel(fx, Rubric::kIngredients);
    fx.Type(f.Text5, "3");
    QTest::keyClick(f.Text5, Qt::Key_Return);
    QCOMPARE(fx.TakeMessages(), QStringList({kNoName}));
    // TakeMessages drains the recorded messages, so a zero count here means nothing was shown
    // beyond the no-name message.
    QCOMPARE(fx.platform.messages.shown.size(), 0);
    QCOMPARE(fx.Bytes(kIngredientsFileName), before);
    QVERIFY(Shown(f.Frame5));
    QCOMPARE(f.Text5->text(), QString("3"));
  }

  // Cancelling (Command13) after typing both values writes nothing. It closes the entry frame,
  // shows the list with its five items, clears both fields and enables Command7 again.
  void CancelWritesNothingAndShowsTheIngredients() {
    CreationFixture fx(FiveIngredients(), {}, {});
    Principale3Form& f = fx.form();
    const QByteArray before = fx.Bytes(kIngredientsFileName);
    OpenPanel(fx, Rubric::kIngredients);
    fx.Type(f.Text4, "Poivre");
    fx.Type(f.Text5, "12");
    f.Command13->click();
    QCOMPARE(fx.Bytes(kIngredientsFileName), before);
    QVERIFY(!Shown(f.Frame5) && !Shown(f.Command13) && !Shown(f.Command14));
    QVERIFY(Shown(f.ListView1));
    QCOMPARE(f.ListView1->topLevelItemCount(), 5);
    QVERIFY(f.Text4->text().isEmpty() && f.Text5->text().isEmpty());
    QVERIFY(f.Command7->isEnabled());
  }

  // Starting from an empty file, the typed name mixes quotes, path characters, an emoji, a
  // ligature and 30 "é". The field keeps 50 QString units of it. The record holds a "?" for some
  // of these characters, and both the combo and the list show that stored form, not the typed one.
  void AnyNameIsStoredWithinItsFieldAndShownAsStored() {
    CreationFixture fx({}, {}, {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kIngredients);
    const QString typed = QString("Crème \"brûlée\" ../x/ 🍓 œuf ") + QString(30, u'é');
    f.Text4->setText(typed);
    const QString kept = f.Text4->text();
    QCOMPARE(kept.size(), 50);
    fx.Type(f.Text5, "7");
    f.Command14->click();
    const RecordBytes record = MakeIngredientRecord(kept.toStdString(), "7");
    QCOMPARE(fx.Bytes(kIngredientsFileName), RecordFileBytes(RecordKind::kIngredient, {record}));
    const QString stored = QString::fromStdString(FieldText(record, 0, 50)).trimmed();
    QVERIFY(stored.contains("?"));
    QCOMPARE(f.Combo1->itemText(0).trimmed(), stored);
    QCOMPARE(f.ListView1->topLevelItem(0)->text(1).trimmed(), stored);
    // Typing the same name again is seen as a duplicate of what was stored.
    f.Text4->setText(typed);
    QCOMPARE(fx.TakeMessages(), QStringList({kDuplicate}));
  }

  // Replacing the ingredient file with a folder makes the append fail. The test expects the
  // write-failure message, the folder left in place, the catalogue count still 5, and the panel
  // open with both typed values kept.
  void FailedWriteLeavesTheCatalogueAndTheTypedValues() {
    CreationFixture fx(FiveIngredients(), {}, {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kIngredients);
    fx.Type(f.Text4, "Poivre");
    fx.Type(f.Text5, "12");
    // A folder now stands where the ingredient file was.
    const std::filesystem::path file = fx.DataFolder() / kIngredientsFileName;
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    f.Command14->click();
    QCOMPARE(fx.TakeMessages(),
             QStringList({kWriteFailureTitle + "|" +
                          WriteFailureText(fx.DataFolder(), RecordKind::kIngredient)}));
    QVERIFY(std::filesystem::is_directory(file));
    QCOMPARE(fx.window->catalogue().IngredientCount, 5);
    QVERIFY(Shown(f.Frame5) && Shown(f.Command14));
    QCOMPARE(f.Text4->text(), QString("Poivre"));
    QCOMPARE(f.Text5->text(), QString("12"));
  }
};

QTEST_MAIN(IngredientCreationTest)
#include "ingredient_creation_test.moc"
