/*
 * Tests the rubric captions and load error texts, then how ShowLoadOutcome carries a load result
 * to a freshly built form. A fake platform records the messages shown and the exit codes, so each
 * case checks the list, the rubric caption, the print icon Image23 and what was reported.
 */
#include "windows/form/catalogue_loads.h"

#include <QTest>
#include <QWidget>

#include "platform/test_doubles.h"

using namespace rgm;

class CatalogueLoadsTest : public QObject {
  Q_OBJECT
 private slots:
  // The count sits in parentheses, 0 included. The error text opens a parenthesis before the
  // rubric name, and the shared tail closes it.
  void TextsOfEachRubric() {
    QCOMPARE(RubricCaption(Rubric::kIngredients, 12), QString("Ingrédients (12)"));
    QCOMPARE(RubricCaption(Rubric::kRecipes, 3), QString("Recettes (3)"));
    QCOMPARE(RubricCaption(Rubric::kMenus, 0), QString("Menus (0)"));
    QCOMPARE(QString::fromUtf8(kLoadErrorTitle), QString("Erreur dans le Fichier..."));
    const QString tail = QStringLiteral(
        ")\r\nLe Fichier de Données est Corrompu et donc Inutilisable...\r\n"
        "Vous devez Importer une Sauvegarde Déjà Réalisée par vos soins.\r\n"
        "ou Choisir une Sauvegarde Automatique dans le Menu Principal\r\n"
        "en Cliquant sur (Sauvegarde des Données)...");
    QCOMPARE(LoadErrorText(Rubric::kIngredients), "Gros Problèmes dans les (Ingrédients" + tail);
    QCOMPARE(LoadErrorText(Rubric::kRecipes), "Gros Problèmes dans les (Recettes" + tail);
    QCOMPARE(LoadErrorText(Rubric::kMenus), "Gros Problèmes dans les (Menus" + tail);
  }

  // A complete load sets the caption and the print icon; a failed one shows
  // the message, refills the list with what was read and leaves both alone.
  void OutcomeReachesTheListCaptionAndPrintIcon() {
    // Its records of shown messages and exit codes are checked below.
    rgm::testing::FakePlatform platform;
    QWidget window;
    WorkflowContext context;
    context.form.Build(&window);
    Principale3Form& f = context.form;

    LoadOutcome menus;
    menus.rubric = Rubric::kMenus;
    menus.listCleared = true;
    menus.items = {"Midi", "Soir"};
    ShowLoadOutcome(context, menus);
    QCOMPARE(f.Command3->text(), QString("Menus (2)"));
    QCOMPARE(f.Combo3->count(), 2);
    // After a refill no item is selected.
    QCOMPARE(f.Combo3->currentIndex(), -1);
    QVERIFY(!f.Image23->isHidden());

    LoadOutcome broken;
    broken.rubric = Rubric::kMenus;
    broken.ok = false;
    broken.listCleared = true;
    broken.items = {"Midi"};
    ShowLoadOutcome(context, broken);
    // The failed load keeps the earlier caption "Menus (2)" even though the list now holds the
    // single item read.
    QCOMPARE(f.Command3->text(), QString("Menus (2)"));
    QCOMPARE(f.Combo3->count(), 1);
    QVERIFY(!f.Image23->isHidden());
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].title, QString("Erreur dans le Fichier..."));
    QCOMPARE(platform.messages.shown[0].text, LoadErrorText(Rubric::kMenus));
    QVERIFY(platform.messages.shown[0].icon == MessageIcon::kWarning);

    LoadOutcome none;
    none.rubric = Rubric::kIngredients;
    none.listCleared = true;
    // A complete load with no items gives a count of 0 and hides the print icon.
    ShowLoadOutcome(context, none);
    QCOMPARE(f.Command1->text(), QString("Ingrédients (0)"));
    QVERIFY(f.Image23->isHidden());
  }

  // A load that ran out of memory says so and ends the program at once, with
  // no exit packing: every file stays as it is for the next start.
  void ALoadOutOfMemoryEndsTheProgram() {
    rgm::testing::FakePlatform platform;
    QWidget window;
    WorkflowContext context;
    context.form.Build(&window);
    LoadOutcome starved;
    starved.rubric = Rubric::kRecipes;
    starved.ok = false;
    starved.outOfMemory = true;
    starved.listCleared = true;
    // False tells the caller to stop. Exactly one message and exit code 1 are recorded.
    QVERIFY(!ShowLoadOutcome(context, starved));
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].title, QString("Mémoire Insuffisante..."));
    QCOMPARE(platform.messages.shown[0].text, OutOfMemoryText());
    QVERIFY(platform.messages.shown[0].text.contains("sans rien Modifier"));
    QCOMPARE(platform.end.exitCodes, QList<int>({1}));
  }
};

QTEST_MAIN(CatalogueLoadsTest)
#include "catalogue_loads_test.moc"
