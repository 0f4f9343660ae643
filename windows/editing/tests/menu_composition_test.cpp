// Composing menus through the real main window: recipes picked with their
// costs and parts, the running cost of a portion, duplicates, undo, stored
// menus, and the bytes of the menu file after a confirmation.
#include <QTest>

#include "windows/editing/creation_panel.h"
#include "testing/creation_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// The two ingredients that the recipe lines below are made of.
std::vector<RecordBytes> Ingredients() {
  return {Ingredient("Beurre doux", "9.80"), Ingredient("Farine", "1.20")};
}

// Tarte costs 1.22, Crumble 0.49, Galette 2.40.
std::vector<RecordBytes> Recipes() {
  // A recipe's cost is the sum of the last field of its lines, e.g. Tarte 00.98 + 00.24 = 1.22.
  return {RecipeLine("Tarte", "Beurre doux", "100", "00.98"),
          RecipeLine("Tarte", "Farine", "200", "00.24"),
          RecipeLine("Crumble", "Beurre doux", "50", "00.49"),
          RecipeLine("Galette", "Farine", "2000", "02.40")};
}

const QString kDuplicate = "Recette en Double...|Cette Recette est Déjà Présente dans Ce Menu...";

}  // namespace

class MenuCompositionTest : public QObject {
  Q_OBJECT
 private slots:
  // Nine "Ancien" lines and one "Goûter" line make ten records, and the new menu's lines must
  // follow the tenth. Command3 opens the menus rubric and Command7 opens the creation panel. The
  // recipe picker stays hidden until focus reaches Command9, which also locks the name field.
  void NewMenuIsWrittenAfterTheLastRecordWithTheParts() {
    std::vector<RecordBytes> ten;
    for (int i = 0; i < 9; ++i) ten.push_back(MenuLine("Ancien", "Crumble", "0.49", "2"));
    ten.push_back(MenuLine("Goûter", "Galette", "2.40", "4"));
    CreationFixture fx(Ingredients(), Recipes(), ten);
    Principale3Form& f = fx.form();
    f.Command3->click();
    QVERIFY(fx.Pick(f.Combo3, "Goûter"));
    f.Command7->click();
    QVERIFY(Shown(f.Frame3));
    QCOMPARE(f.Text1->text(), QString("Saisir le Nom du Nouveau Menu à Enregistrer"));
    QCOMPARE(f.Label5->text(), QString("Création d'un Menu"));
    QCOMPARE(f.MyFrame3->caption(), QString("Création de Menu"));
    Name(fx, "Menu du Jour");
    QVERIFY(Shown(f.Command9) && !Shown(f.Combo2));
    QCOMPARE(f.Command9->text(), QString("Confirmer le Nom du Nouveau Menu"));
    fx.Focus(f.Command9);
    QVERIFY(!f.Text1->isEnabled() && Shown(f.Combo2) && Shown(f.ListView2));

    // Tarte is in no menu: one part. Galette is in Goûter with 4 parts.
    QVERIFY(fx.Pick(f.Combo2, "Tarte"));
    // Each recipe adds its cost divided by the parts of the stored menu it already appears in.
    // Tarte, in no menu, adds 1.22 / 1. Galette, with 4 parts in Goûter, adds 2.40 / 4 = 0.60,
    // giving 1.82.
    QCOMPARE(f.Label4->text(), QString("Coût Réel du Menu 01.22"));
    QVERIFY(fx.Pick(f.Combo2, "Galette"));
    QCOMPARE(f.Label4->text(), QString("Coût Réel du Menu 01.82"));
    QVERIFY(fx.Pick(f.Combo2, "Tarte"));
    // Picking Tarte a second time only raises the duplicate message. The next cost, 02.07, shows
    // that nothing was added.
    QCOMPARE(fx.TakeMessages(), QStringList({kDuplicate}));
    QVERIFY(fx.Pick(f.Combo2, "Crumble"));
    // Crumble has 2 parts in every "Ancien" line: 1.82 + 0.49 / 2 = 2.065, shown as 02.07.
    QCOMPARE(f.Label4->text(), QString("Coût Réel du Menu 02.07"));
    // The rows give a number, an empty menu column, the recipe and its cost. Galette's "02.40" is
    // shown as "2.4".
    QCOMPARE(Rows(f.ListView2), QList<QStringList>({{"1", "", "Tarte", "1.22"},
                                                    {"2", "", "Galette", "2.4"},
                                                    {"3", "", "Crumble", "0.49"}}));
    QVERIFY(Shown(f.Command10) && Shown(f.Command11) && Shown(f.MyButton13));
    QCOMPARE(f.Command10->text(), QString("Confirmer la Création de ce Menu"));
    QCOMPARE(f.Command11->text(), QString("Vider la Liste de ce Menu"));

    // Confirming plays exactly one click sound.
    const int clicks = fx.platform.sound.clicks;
    f.Command10->click();
    QCOMPARE(fx.platform.sound.clicks, clicks + 1);
    // The three new lines follow the ten old ones, each carrying the parts found above: 1, 4 and
    // 2.
    std::vector<RecordBytes> expected = ten;
    expected.push_back(MenuLine("Menu du Jour", "Tarte", "1.22", "1"));
    expected.push_back(MenuLine("Menu du Jour", "Galette", "2.4", "4"));
    expected.push_back(MenuLine("Menu du Jour", "Crumble", "0.49", "2"));
    QCOMPARE(fx.Bytes(kMenusFileName), RecordFileBytes(RecordKind::kMenuLine, expected));
    QVERIFY(fx.TakeMessages().isEmpty());
    // The menu picker shows the menu it showed before; the panel is open again.
    QCOMPARE(f.Combo3->currentText().trimmed(), QString("Goûter"));
    QVERIFY(fx.Has(f.Combo3, "Menu du Jour"));
    QVERIFY(Shown(f.Frame3) && f.Text1->isEnabled());
    QCOMPARE(f.Text1->text(), QString("Saisir le Nom du Nouveau Menu à Enregistrer"));
  }

  // Naming the existing menu "Dîner" loads its stored line with its stored cost "01.22". The label
  // switches to "de ce Menu" with 1.22 / 2 parts = 00.61, and NbLignesExistantes counts that one
  // loaded line. Crumble, with 1 part in Goûter, then gives 0.61 + 0.49 = 1.10. Only its line is
  // appended on confirm.
  void StoredMenuIsListedAndExtended() {
    const std::vector<RecordBytes> menus = {MenuLine("Dîner", "Tarte", "1.22", "2"),
                                            MenuLine("Goûter", "Crumble", "0.49", "1")};
    CreationFixture fx(Ingredients(), Recipes(), menus);
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kMenus);
    Name(fx, "Dîner");
    QCOMPARE(f.Label26->text(), QString("Ce Menu Existe, mais vous pouvez Ajouter des Recettes"));
    // For an existing name, Timer7 runs and the recipe picker appears without the Command9
    // confirmation.
    QVERIFY(f.Timer7->isActive() && !Shown(f.Command9) && Shown(f.Combo2));
    QCOMPARE(Rows(f.ListView2), QList<QStringList>({{"1", "Dîner", "Tarte", "01.22"}}));
    QCOMPARE(f.Label4->text(), QString("Coût Réel de ce Menu 00.61"));
    QCOMPARE(fx.state().NbLignesExistantes, 1);
    QVERIFY(fx.Pick(f.Combo2, "Crumble"));
    QCOMPARE(f.Label4->text(), QString("Coût Réel du Menu 01.10"));
    f.Command10->click();
    std::vector<RecordBytes> expected = menus;
    expected.push_back(MenuLine("Dîner", "Crumble", "0.49", "1"));
    QCOMPARE(fx.Bytes(kMenusFileName), RecordFileBytes(RecordKind::kMenuLine, expected));
  }

  // Galette is in no menu here, so it adds all of its 2.40: 0.61 + 2.40 = 3.01. Undo (MyButton13)
  // brings the cost back to 00.61 and hides the undo, confirm and empty buttons. A second click
  // still leaves the stored line in place.
  void UndoRemovesOnlyTheAddedRecipes() {
    CreationFixture fx(Ingredients(), Recipes(), {MenuLine("Dîner", "Tarte", "1.22", "2")});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kMenus);
    Name(fx, "Dîner");
    QVERIFY(fx.Pick(f.Combo2, "Galette"));
    QCOMPARE(f.Label4->text(), QString("Coût Réel du Menu 03.01"));
    f.MyButton13->click();
    QCOMPARE(f.Label4->text(), QString("Coût Réel du Menu 00.61"));
    QVERIFY(!Shown(f.MyButton13) && !Shown(f.Command10) && !Shown(f.Command11));
    f.MyButton13->click();
    QCOMPARE(f.ListView2->topLevelItemCount(), 1);
  }

  // With Dîner displayed in the menus rubric, Command8 opens the panel on that menu. The name is
  // already filled in, there is no name confirmation, and Command7 is disabled.
  void AddModeExtendsTheDisplayedMenu() {
    CreationFixture fx(Ingredients(), Recipes(), {MenuLine("Dîner", "Tarte", "1.22", "2")});
    Principale3Form& f = fx.form();
    f.Command3->click();
    QCOMPARE(f.Command8->text(), QString("Ajouter une Recette"));
    f.Command8->click();
    QCOMPARE(f.Text1->text(), QString("Dîner"));
    QCOMPARE(f.Label5->text(), QString("Ajouter une Recette dans ce Menu"));
    QCOMPARE(f.MyFrame3->caption(), QString("Ajouter une Recette dans (Dîner)"));
    QVERIFY(!Shown(f.Command9) && Shown(f.Combo2) && !f.Command7->isEnabled());
    QVERIFY(fx.Pick(f.Combo2, "Crumble"));
    f.Command10->click();
    QCOMPARE(fx.Bytes(kMenusFileName),
             RecordFileBytes(RecordKind::kMenuLine, {MenuLine("Dîner", "Tarte", "1.22", "2"),
                                                     MenuLine("Dîner", "Crumble", "0.49", "1")}));
  }

  // Without any recipe, opening the menu creation only raises a message and the panel never shows.
  void NoRecipeNoMenu() {
    CreationFixture fx(Ingredients(), {}, {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kMenus);
    QCOMPARE(fx.TakeMessages(),
             QStringList({"Aucune Recette...|Pour Créer un Menu vous devez d'abord Créer des "
                          "Recettes...!"}));
    QVERIFY(!Shown(f.Frame3));
  }

  // Emptying (Command11) after picking Tarte writes nothing and closes the panel, while the menus
  // rubric stays the current one.
  void EmptyingDropsTheComposition() {
    CreationFixture fx(Ingredients(), Recipes(), {});
    Principale3Form& f = fx.form();
    const QByteArray before = fx.Bytes(kMenusFileName);
    OpenPanel(fx, Rubric::kMenus);
    Name(fx, "Menu du Jour");
    fx.Focus(f.Command9);
    QVERIFY(fx.Pick(f.Combo2, "Tarte"));
    f.Command11->click();
    QCOMPARE(fx.Bytes(kMenusFileName), before);
    QVERIFY(!Shown(f.Frame3));
    QVERIFY(fx.state().CurrentRubric == Rubric::kMenus);
  }

  // A folder in place of the menu file makes the confirmation fail with the write-failure message.
  // The picked row and the open panel with its confirm button are kept.
  void FailedWriteLeavesTheFileAndTheComposition() {
    CreationFixture fx(Ingredients(), Recipes(), {});
    Principale3Form& f = fx.form();
    OpenPanel(fx, Rubric::kMenus);
    Name(fx, "Menu du Jour");
    fx.Focus(f.Command9);
    QVERIFY(fx.Pick(f.Combo2, "Tarte"));
    const std::filesystem::path file = fx.DataFolder() / kMenusFileName;
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    f.Command10->click();
    QCOMPARE(fx.TakeMessages(),
             QStringList({kWriteFailureTitle + "|" +
                          WriteFailureText(fx.DataFolder(), RecordKind::kMenuLine)}));
    QCOMPARE(f.ListView2->topLevelItemCount(), 1);
    QVERIFY(Shown(f.Frame3) && Shown(f.Command10));
  }
};

QTEST_MAIN(MenuCompositionTest)
#include "menu_composition_test.moc"
