// Composing recipes through the real main window: naming, picking
// ingredients, quantities, the running cost, undo, add mode, and the bytes
// of the recipe and menu files after a confirmation.
#include <QTest>
#include <cerrno>

#include "base/file_faults.h"
#include "windows/editing/creation_panel.h"
#include "testing/creation_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Prices are per kilogram: 100 g of Beurre doux at 9.80 costs 0.98.
std::vector<RecordBytes> Ingredients() {
  return {Ingredient("Beurre doux", "9.80"), Ingredient("Farine", "1.20"),
          Ingredient("Sucre", "2")};
}

// Tarte costs 0.98 + 0.24 = 1.22 and Crumble 0.49. Costs are written with two integer digits.
std::vector<RecordBytes> TarteAndCrumble() {
  return {RecipeLine("Tarte", "Beurre doux", "100", "00.98"),
          RecipeLine("Tarte", "Farine", "200", "00.24"),
          RecipeLine("Crumble", "Beurre doux", "50", "00.49")};
}

// These messages are compared in the form "title|text" that TakeMessages returns.
const QString kDuplicate =
    "Ingrédient en Double...|Cette Ingrédient est Déjà Présent dans Cette Recette...";
const QString kNoQuantity =
    "Manque de Données...|Vous devez Saisir une Quantité pour cet Ingrédient...!";
const QString kNoIngredient =
    "Manque de Données...|Vous devez Choisir un Ingrédient pour cette Recette...!";

// A failed QVERIFY here only returns from this helper. The calling test still records the failure
// but keeps running.
void AddLine(CreationFixture& fx, const QString& ingredient, const QString& quantity) {
  QVERIFY(fx.Pick(fx.form().Combo1, ingredient));
  fx.Type(fx.form().Text6, quantity);
  QTest::keyClick(fx.form().Text6, Qt::Key_Return);
}

// The count record and the data records it names: what the loaders read.
QByteArray Meaningful(const QByteArray& file, RecordKind kind) {
  // The header starts zeroed and gets at most one record's bytes, so a short file reads as
  // whatever the zero bytes give.
  RecordBytes head{};
  std::copy_n(file.constData(), std::min<qsizetype>(file.size(), kRecordSize), head.begin());
  // The result is the count record plus `count` data records: a count of 3 keeps 4 × kRecordSize
  // bytes. Stale bytes past them are ignored, as the loaders ignore them. left() clamps to the
  // file size.
  const long long count = CountFromRecord(head, kind);
  return file.left(static_cast<qsizetype>((count + 1) * kRecordSize));
}

}  // namespace

class RecipeCompositionTest : public QObject {
  Q_OBJECT
 private slots:
  void NewRecipeIsWrittenAfterTheLastRecord() {
    std::vector<RecordBytes> forty;
    // Forty existing records, so the new lines must be written after record 40, not over it.
    for (int i = 0; i < 40; ++i) forty.push_back(RecipeLine("Base", "Farine", "1", "00.00"));
    CreationFixture fx(Ingredients(), forty, {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    QVERIFY(Shown(f.Frame3));
    QCOMPARE(f.Text1->text(), QString("Saisir le Nom de la Nouvelle Recette à Enregistrer"));
    QCOMPARE(f.Label5->text(), QString("Création d'une Recette"));
    QCOMPARE(f.MyFrame3->caption(), QString("Création de Recette"));
    QVERIFY(!Shown(f.Command9) && !Shown(f.Combo1) && !Shown(f.Command10));

    // Two characters are too few for a new name, so Command9 stays hidden. Five characters make it
    // appear.
    Name(fx, "Ta");
    QVERIFY(!Shown(f.Command9) && !Shown(f.Combo1));
    fx.Type(f.Text1, "rte");
    QVERIFY(Shown(f.Command9) && !Shown(f.Combo1) && !Shown(f.Label26));
    // The test moves focus to Command9 rather than clicking it. The name is then fixed: Text1 is
    // disabled and the ingredient picker and line list appear.
    fx.Focus(f.Command9);
    QVERIFY(!f.Text1->isEnabled() && !Shown(f.Command9) && Shown(f.Combo1) && Shown(f.ListView2));

    AddLine(fx, "Beurre doux", "100");
    QVERIFY(fx.TakeMessages().isEmpty());
    QVERIFY(Shown(f.MyButton13) && Shown(f.Command10) && Shown(f.Command11));
    QCOMPARE(f.Label4->text(), QString("Coût Réel de la Recette 00.98"));
    QCOMPARE(f.MyFrame8->caption(), f.Label4->text());
    // Picking a second ingredient opens the quantity panel Frame8 in place of the line list, and
    // Label13 names the ingredient.
    QVERIFY(fx.Pick(f.Combo1, "Farine"));
    QVERIFY(Shown(f.Frame8) && Shown(f.Command14) && !Shown(f.ListView2));
    QCOMPARE(f.Label13->text(), QString("Farine"));
    // 12.5 g at 1.20 costs 0.015, shown as "00.02". The total 0.98 + 0.015 = 0.995 shows as
    // "01.00".
    fx.Type(f.Text6, "12,5");
    f.Command14->click();
    QCOMPARE(Rows(f.ListView2), QList<QStringList>({{"1", "Beurre doux", "100", "00.98"},
                                                    {"2", "Farine", "12.5", "00.02"}}));
    // The second line's column 1 is expected in red.
    QCOMPARE(f.ListView2->topLevelItem(1)->foreground(1).color(), QColor(Qt::red));
    QCOMPARE(f.Label4->text(), QString("Coût Réel de la Recette 01.00"));

    // Confirming plays exactly one click.
    const int clicks = fx.platform.sound.clicks;
    f.Command10->click();
    QCOMPARE(fx.platform.sound.clicks, clicks + 1);
    std::vector<RecordBytes> expected = forty;
    expected.push_back(RecipeLine("Tarte", "Beurre doux", "100", "00.98"));
    expected.push_back(RecipeLine("Tarte", "Farine", "12.5", "00.02"));
    QCOMPARE(fx.Bytes(kRecipesFileName), RecordFileBytes(RecordKind::kRecipeLine, expected));
    // With no menu lines, the menus file is still written as an empty record file.
    QCOMPARE(fx.Bytes(kMenusFileName), RecordFileBytes(RecordKind::kMenuLine, {}));
    QVERIFY(fx.Has(f.Combo2, "Tarte"));
    QCOMPARE(f.Label3->text(), QString("Tarte"));
    // Open again for the next recipe.
    QVERIFY(Shown(f.Frame3) && f.Text1->isEnabled());
    QCOMPARE(f.Text1->text(), QString("Saisir le Nom de la Nouvelle Recette à Enregistrer"));
    // The panel reopens for the next recipe with add mode cleared.
    QCOMPARE(fx.state().ModeAjout, QString());
    QVERIFY(!Shown(f.ListView2) && !Shown(f.Command10));
  }

  void StoredRecipeIsExtendedAndItsMenuCostsRaised() {
    // These five menu lines are two Tarte lines at the old cost 1.22, one with no recipe name, one
    // with no cost, and one Crumble line.
    CreationFixture fx(
        Ingredients(), TarteAndCrumble(),
        {MenuLine("Menu du Jour", "Tarte", "1.22", "6"), MenuLine("Goûter", "Tarte", "1.22", "4"),
         MenuLine("Menu X", "", "1", "1"), MenuLine("Menu Y", "Crumble", "", "2"),
         MenuLine("Dîner", "Crumble", "0.49", "2")});
    Principale3Form& f = fx.form();
    const QByteArray menusBefore = fx.Bytes(kMenusFileName);
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, "Tarte");
    // Naming a stored recipe lists its stored lines, makes Label26 blink through Timer7, and shows
    // the picker at once.
    QCOMPARE(Rows(f.ListView2), QList<QStringList>({{"1", "Beurre doux", "100", "00.98"},
                                                    {"2", "Farine", "200", "00.24"}}));
    QCOMPARE(f.Label26->text(),
             QString("Cette Recette Existe, mais vous pouvez Ajouter des Ingrédients"));
    QVERIFY(f.Timer7->isActive() && !Shown(f.Command9) && Shown(f.Combo1));
    QCOMPARE(fx.state().NbLignesExistantes, 2);
    QCOMPARE(f.Label8->text(), QString("Coût de la Recette 01.22"));
    const bool blink = Shown(f.Label26);
    // The timeout is called by hand so the blink can be checked without waiting for the timer.
    // Each tick toggles Label26.
    QMetaObject::invokeMethod(f.Timer7, "timeout");
    QCOMPARE(Shown(f.Label26), !blink);

    AddLine(fx, "Sucre", "50");
    // Adding 50 g of Sucre at 2 adds 0.10, so 1.22 + 0.10 = 1.32.
    QCOMPARE(f.Label4->text(), QString("Coût Réel de la Recette 01.32"));
    f.Command10->click();
    std::vector<RecordBytes> recipes = TarteAndCrumble();
    recipes.push_back(RecipeLine("Tarte", "Sucre", "50", "00.10"));
    QCOMPARE(fx.Bytes(kRecipesFileName), RecordFileBytes(RecordKind::kRecipeLine, recipes));
    // The three lines kept, then the old records 5 and 6, which the count
    // no longer names.
    QCOMPARE(fx.Bytes(kMenusFileName),
             RecordFileBytes(RecordKind::kMenuLine, {MenuLine("Menu du Jour", "Tarte", "1.32", "6"),
                                                     MenuLine("Goûter", "Tarte", "1.32", "4"),
                                                     MenuLine("Dîner", "Crumble", "0.49", "2")}) +
                 menusBefore.mid(4 * kRecordSize));
  }

  void NameNeedsThreeCharactersAndTrailingSpacesMakeANewName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offersNewName");
    QTest::addColumn<int>("listed");
    // Matching is exact. The stored name lists its two lines, while another case or a trailing
    // space counts as a new name.
    QTest::newRow("two characters") << "Ta" << false << 0;
    QTest::newRow("three characters") << "Tar" << true << 0;
    QTest::newRow("stored name") << "Tarte" << false << 2;
    QTest::newRow("other case") << "tarte" << true << 0;
    QTest::newRow("trailing space") << "Tarte " << true << 0;
  }
  void NameNeedsThreeCharactersAndTrailingSpacesMakeANewName() {
    QFETCH(QString, name);
    QFETCH(bool, offersNewName);
    QFETCH(int, listed);
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, name);
    QCOMPARE(Shown(f.Command9), offersNewName);
    QCOMPARE(f.ListView2->topLevelItemCount(), listed);
    // The picker appears at once only for a stored recipe. A new name waits for Command9.
    QCOMPARE(Shown(f.Combo1), listed > 0);
  }

  void ANameWithTrailingSpacesIsNewButItsLinesJoinTheStoredRecipe() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    // The name with a trailing space is offered as new, yet the saved line's record bytes equal
    // those of "Tarte".
    Name(fx, "Tarte ");
    QVERIFY(Shown(f.Command9));
    fx.Focus(f.Command9);
    AddLine(fx, "Sucre", "50");
    f.Command10->click();
    std::vector<RecordBytes> recipes = TarteAndCrumble();
    recipes.push_back(RecipeLine("Tarte", "Sucre", "50", "00.10"));
    QCOMPARE(fx.Bytes(kRecipesFileName), RecordFileBytes(RecordKind::kRecipeLine, recipes));
    QCOMPARE(f.Label3->text(), QString("Tarte"));
    QCOMPARE(f.ListView1->topLevelItemCount(), 3);
  }

  void RightPressOnTheNameTogglesTheHelpPanelUnlessSwitchedOff() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    const bool shown = Shown(f.Picture3);
    // Each right press toggles Picture3.
    QTest::mousePress(f.Text1, Qt::RightButton);
    QCOMPARE(Shown(f.Picture3), !shown);
    QTest::mousePress(f.Text1, Qt::RightButton);
    QCOMPARE(Shown(f.Picture3), shown);
    // An empty stai.qz6 file in the fixture folder is enough to switch the toggle off.
    QFile off(fx.dir.path() + "/stai.qz6");
    QVERIFY(off.open(QIODevice::WriteOnly));
    off.close();
    QTest::mousePress(f.Text1, Qt::RightButton);
    QCOMPARE(Shown(f.Picture3), shown);
  }

  void IngredientAlreadyListedIsRefused() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, "Tarte");
    // Farine is already a line of Tarte, so it is refused and the quantity panel stays hidden.
    // Sucre is then accepted.
    QVERIFY(fx.Pick(f.Combo1, "Farine"));
    QCOMPARE(fx.TakeMessages(), QStringList({kDuplicate}));
    QVERIFY(!Shown(f.Text6) && !Shown(f.Command14));
    QVERIFY(fx.Pick(f.Combo1, "Sucre"));
    QVERIFY(fx.TakeMessages().isEmpty());
    QVERIFY(Shown(f.Text6) && Shown(f.Command14));
  }

  void QuantityCountsByItsLeadingNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quantity");  // empty: refused
    // Empty, zero and 0.0 are refused. The comma arrives as a point, and the filter drops the
    // letters so "2a0x0" arrives as "200".
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("zero point zero") << "0.0"
                                     << "";
    QTest::newRow("half, typed with a comma") << "0,5"
                                              << "0.5";
    QTest::newRow("12,5") << "12,5"
                          << "12.5";
    QTest::newRow("letters dropped") << "2a0x0"
                                     << "200";
  }
  void QuantityCountsByItsLeadingNumber() {
    QFETCH(QString, typed);
    QFETCH(QString, quantity);
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, "Tarte");
    AddLine(fx, "Sucre", typed);
    // On refusal the quantity panel stays open for another try, and only the two stored lines are
    // listed.
    if (quantity.isEmpty()) {
      QCOMPARE(fx.TakeMessages(), QStringList({kNoQuantity}));
      QVERIFY(Shown(f.Frame8));
      QCOMPARE(f.ListView2->topLevelItemCount(), 2);
      return;
    }
    QVERIFY(fx.TakeMessages().isEmpty());
    // Row index 2 is the added line, after the two stored ones.
    QCOMPARE(f.ListView2->topLevelItem(2)->text(2), quantity);
  }

  void NoIngredientChosenIsRefused() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, "Tarte");
    QVERIFY(fx.Pick(f.Combo1, "Sucre"));
    // Clearing Label13 makes it look as if no ingredient was chosen, though one was picked in the
    // combo.
    f.Label13->clear();
    fx.Type(f.Text6, "5");
    f.Command14->click();
    QCOMPARE(fx.TakeMessages(), QStringList({kNoIngredient}));
    QCOMPARE(f.ListView2->topLevelItemCount(), 2);
  }

  void CancelInTheQuantityPanelDropsTheComposition() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    const QByteArray before = fx.Bytes(kRecipesFileName);
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, "Tarte");
    AddLine(fx, "Sucre", "50");
    QVERIFY(fx.Pick(f.Combo1, "Farine"));
    // Command13 in the quantity panel drops the whole composition and returns to the ingredients
    // rubric without writing anything.
    f.Command13->click();
    QVERIFY(!Shown(f.Frame3) && !Shown(f.Frame8) && Shown(f.ListView1));
    QVERIFY(fx.state().CurrentRubric == Rubric::kIngredients);
    QCOMPARE(fx.Bytes(kRecipesFileName), before);
  }

  void UndoRemovesOnlyTheAddedLines() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, "Tarte");
    AddLine(fx, "Sucre", "50");
    AddLine(fx, "Beurre doux", "10");
    // 10 g of Beurre doux at 9.80 costs 0.098, so 1.32 + 0.098 = 1.418, shown as "01.42".
    QCOMPARE(f.Label4->text(), QString("Coût Réel de la Recette 01.42"));
    f.MyButton13->click();
    QCOMPARE(f.Label4->text(), QString("Coût Réel de la Recette 01.32"));
    QVERIFY(Shown(f.MyButton13) && Shown(f.Command10));
    f.MyButton13->click();
    QCOMPARE(f.Label4->text(), QString("Coût Réel de la Recette 01.22"));
    QVERIFY(!Shown(f.MyButton13) && !Shown(f.Command10) && !Shown(f.Command11));
    // A third undo leaves the two stored lines in place.
    f.MyButton13->click();
    QCOMPARE(f.ListView2->topLevelItemCount(), 2);
  }

  void AddModeExtendsTheDisplayedRecipe() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    f.Command2->click();
    // Tarte is picked as the displayed recipe. Focusing Command8 before clicking it enters add
    // mode for that recipe.
    QVERIFY(fx.Pick(f.Combo2, "Tarte"));
    fx.Focus(f.Command8);
    f.Command8->click();
    QCOMPARE(fx.state().ModeAjout, QString("oui"));
    QCOMPARE(f.Text1->text(), QString("Tarte"));
    QCOMPARE(f.Label5->text(), QString("Ajouter un Ingrédient dans cette Recette"));
    QCOMPARE(f.MyFrame3->caption(), QString("Ajouter un Ingrédient dans (Tarte)"));
    QVERIFY(!f.Command7->isEnabled() && !Shown(f.Command9) && Shown(f.Combo1));
    QCOMPARE(f.ListView2->topLevelItemCount(), 2);
    // In add mode, a timer tick hides Label26 and stops the timer instead of making it blink.
    QMetaObject::invokeMethod(f.Timer7, "timeout");
    QVERIFY(!Shown(f.Label26) && !f.Timer7->isActive());
    AddLine(fx, "Sucre", "50");
    f.Command10->click();
    std::vector<RecordBytes> recipes = TarteAndCrumble();
    recipes.push_back(RecipeLine("Tarte", "Sucre", "50", "00.10"));
    QCOMPARE(fx.Bytes(kRecipesFileName), RecordFileBytes(RecordKind::kRecipeLine, recipes));
    // Confirming clears add mode.
    QCOMPARE(fx.state().ModeAjout, QString());
  }

  void AddModeWithoutADisplayedRecipeOffersANewName() {
    // With no recipes stored, add mode asks for a name and offers Command9.
    CreationFixture fx(Ingredients(), {}, {});
    Principale3Form& f = fx.form();
    f.Command2->click();
    f.Command8->click();
    QCOMPARE(f.Text1->text(), QString("Choisissez votre Recette"));
    QVERIFY(Shown(f.Command9));
  }

  void NoIngredientNoRecipe() {
    CreationFixture fx({}, {}, {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    // With no ingredients, a message is shown, the panel stays closed and Command7 is disabled.
    QCOMPARE(fx.TakeMessages(),
             QStringList({"Aucun Ingrédients...|Pour Créer une Recette vous devez d'abord Créer "
                          "des Ingrédients...!"}));
    QVERIFY(!Shown(f.Frame3));
    QVERIFY(!f.Command7->isEnabled());
  }

  void EmptyingDropsTheComposition() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    const QByteArray before = fx.Bytes(kRecipesFileName);
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, "Tarte");
    AddLine(fx, "Sucre", "50");
    // Command11 writes nothing, closes the panel, keeps the recipes rubric and resets TotalAjouts
    // to zero.
    f.Command11->click();
    QCOMPARE(fx.Bytes(kRecipesFileName), before);
    QVERIFY(!Shown(f.Frame3));
    QVERIFY(fx.state().CurrentRubric == Rubric::kRecipes);
    QCOMPARE(fx.state().TotalAjouts, 0.0);
  }

  void ChangingTheNameDropsTheAddedLines() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(), {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, "Tarte");
    AddLine(fx, "Sucre", "50");
    // The cook renames: the stored lines and the added one leave the list.
    Name(fx, "Galette");
    QVERIFY(!Shown(f.Command10) && !Shown(f.MyButton13));
    fx.Focus(f.Command9);
    AddLine(fx, "Farine", "100");
    QCOMPARE(f.Label4->text(), QString("Coût Réel de la Recette 00.12"));
    f.Command10->click();
    std::vector<RecordBytes> recipes = TarteAndCrumble();
    recipes.push_back(RecipeLine("Galette", "Farine", "100", "00.12"));
    QCOMPARE(fx.Bytes(kRecipesFileName), RecordFileBytes(RecordKind::kRecipeLine, recipes));
  }

  void AnyNameIsStoredWithinItsFieldAndShownAsStored() {
    CreationFixture fx(Ingredients(), {}, {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kRecipes);
    // The typed name has two leading spaces, guillemets, an emoji, path characters and a quote,
    // followed by 40 "ê", more than Text1 accepts.
    const QString typed = "  Tarte « maison » 🍓 ../\"x\" " + QString(40, u'ê');
    f.Text1->setText(typed);
    const QString kept = f.Text1->text();
    fx.Focus(f.Command9);
    AddLine(fx, "Sucre", "10");
    f.Command10->click();
    // `kept` is what Text1 actually holds. substr(2) drops the two one-byte leading spaces, which
    // are not part of the stored name.
    const std::string stored = kept.toStdString().substr(2);
    QCOMPARE(
        fx.Bytes(kRecipesFileName),
        RecordFileBytes(RecordKind::kRecipeLine, {RecipeLine(stored, "Sucre", "10", "00.02")}));
    // The shown name is the stored name field, read back and trimmed. The emoji appears as "?" in
    // it.
    const QString shown =
        QString::fromStdString(FieldText(RecipeLine(stored, "", "", ""), 0, 60)).trimmed();
    QVERIFY(shown.startsWith("Tarte « maison » ? ../\"x\" ê"));
    QCOMPARE(f.Label3->text(), shown);
    QCOMPARE(f.Combo2->itemText(0).trimmed(), shown);
  }

  void AFailureAtAnyFileOperationOfTheConfirmationLeavesTheCatalogue() {
    const std::vector<RecordBytes> menus = {MenuLine("Menu du Jour", "Tarte", "1.22", "6"),
                                            MenuLine("Dîner", "Crumble", "0.49", "2")};
    auto compose = [](CreationFixture& fx) {
      OpenPanel(fx, Rubric::kRecipes);
      Name(fx, "Tarte");
      AddLine(fx, "Sucre", "50");
    };
    // A first, fault-free confirm counts its file operations. Each operation k is then failed in
    // turn with ENOSPC, in a fresh fixture.
    long long operations = 0;
    {
      CreationFixture fx(Ingredients(), TarteAndCrumble(), menus);
      compose(fx);
      StartFileOpCount();
      fx.form().Command10->click();
      operations = FileOpCount();
      QVERIFY(fx.TakeMessages().isEmpty());
    }
    QVERIFY(operations >= 4);
    for (long long k = 1; k <= operations; ++k) {
      CreationFixture fx(Ingredients(), TarteAndCrumble(), menus);
      const QByteArray recipes = fx.Bytes(kRecipesFileName);
      const QByteArray menuBytes = fx.Bytes(kMenusFileName);
      compose(fx);
      StartFileOpCount();
      ArmFileFailure(k, ENOSPC);
      fx.form().Command10->click();
      // Faults are disarmed before the retry, so the second confirm runs without injected
      // failures.
      DisarmFileFaults();
      const QStringList messages = fx.TakeMessages();
      if (messages.isEmpty()) continue;  // an operation whose failure changes nothing
      // A failure gives exactly one message, the write-failure message for either the recipes file
      // or the menus file.
      QCOMPARE(messages.size(), 1);
      QVERIFY2(messages[0] == kWriteFailureTitle + "|" +
                                  WriteFailureText(fx.DataFolder(), RecordKind::kRecipeLine) ||
                   messages[0] == kWriteFailureTitle + "|" +
                                      WriteFailureText(fx.DataFolder(), RecordKind::kMenuLine),
               qPrintable(QString::number(k) + ": " + messages[0]));
      // Only the counted records are compared, because a failed write may leave stale bytes past
      // them.
      QCOMPARE(Meaningful(fx.Bytes(kRecipesFileName), RecordKind::kRecipeLine),
               Meaningful(recipes, RecordKind::kRecipeLine));
      QCOMPARE(Meaningful(fx.Bytes(kMenusFileName), RecordKind::kMenuLine),
               Meaningful(menuBytes, RecordKind::kMenuLine));
      // The composition stays, ready to be confirmed again.
      QCOMPARE(fx.form().ListView2->topLevelItemCount(), 3);
      fx.form().Command10->click();
      QVERIFY(fx.TakeMessages().isEmpty());
      // The retry stores a count of 4 lines, which with the count record makes 5 records: Tarte's
      // two lines, Crumble's one and the new Sucre line.
      QCOMPARE(Meaningful(fx.Bytes(kRecipesFileName), RecordKind::kRecipeLine).size(),
               5 * qsizetype(kRecordSize));
    }
  }

  void FailedWriteLeavesTheFilesAndTheComposition() {
    CreationFixture fx(Ingredients(), TarteAndCrumble(),
                       {MenuLine("Menu du Jour", "Tarte", "1.22", "6")});
    Principale3Form& f = fx.form();
    const QByteArray menus = fx.Bytes(kMenusFileName);
    OpenPanel(fx, Rubric::kRecipes);
    Name(fx, "Tarte");
    AddLine(fx, "Sucre", "50");
    // Replacing the recipes file with a directory makes its write fail for real, with no injected
    // fault.
    const std::filesystem::path file = fx.DataFolder() / kRecipesFileName;
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    f.Command10->click();
    QCOMPARE(fx.TakeMessages(),
             QStringList({kWriteFailureTitle + "|" +
                          WriteFailureText(fx.DataFolder(), RecordKind::kRecipeLine)}));
    QCOMPARE(fx.Bytes(kMenusFileName), menus);
    // The menus file is untouched, and the two stored lines plus Sucre stay listed, ready to
    // confirm again.
    QCOMPARE(f.ListView2->topLevelItemCount(), 3);
    QVERIFY(Shown(f.Frame3) && Shown(f.Command10));
  }
};

QTEST_MAIN(RecipeCompositionTest)
#include "recipe_composition_test.moc"
