// The deletions of the main window: their questions and warnings, word for
// word.
#include "windows/editing/deletions.h"

#include <QTest>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <initializer_list>

#include "base/file_faults.h"
#include "testing/editing_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Removes the entries at `indexes` (any order).
void Erase(std::vector<RecordBytes>& records, std::initializer_list<int> indexes) {
  // Erases from the highest index down, so each erase leaves the lower indexes still to be erased
  // in place. Example: {0, 2} erases 2, then 0; erasing 0 first would move the old entry 2 to
  // index 1.
  std::vector<int> sorted(indexes);
  std::sort(sorted.rbegin(), sorted.rend());
  for (int i : sorted) records.erase(records.begin() + i);
}

// Whether a deletion starts with Command6 or with a context-menu action.
enum class Start { kCommand6, kMenuItem };

// One deletion as the user asks for it: the rubric, the recipe or menu
// displayed, the row selected (by the text of one column), how it starts, the
// titles of the boxes shown, and how the records change after Yes.
struct DeletionCase {
  // Label passed to QVERIFY2, so a failure names the case.
  const char* name;
  Rubric rubric;
  // Recipe (through Combo2) or menu (through Combo3) to display first; null skips the pick.
  const char* shown;
  // Column of ListView1 searched for `selected`; it is used only when `selected` is not null.
  int selectColumn;
  const char* selected;
  QAction* Principale3Form::*item;  // null: Command6
  // Titles of the message boxes, in the order they must appear.
  QStringList titles;
  // Applied to a fresh Cuisine() to give the records expected after Yes; indexes refer to
  // Cuisine()'s record order.
  std::function<void(Records&)> change;
  const char* shownAfter;  // Label3 after Yes; null: not checked
};

// Reproduces the user's path: opens the rubric, picks the displayed recipe or menu, selects the
// row by its text, then clicks Command6 or triggers the action held by the member pointer.
void Start(EditingFixture& fx, const DeletionCase& c) {
  fx.Open(c.rubric);
  if (c.shown != nullptr) {
    fx.Pick(c.rubric == Rubric::kRecipes ? fx.form().Combo2 : fx.form().Combo3,
            QString::fromUtf8(c.shown));
  }
  if (c.selected != nullptr) fx.Select(c.selectColumn, QString::fromUtf8(c.selected));
  if (c.item == nullptr) {
    fx.form().Command6->click();
  } else {
    (fx.form().*(c.item))->trigger();
  }
}

// Titles checked by Cases; they must match the texts DeletionQuestion and LastLineWarning produce.
const QString kIngredientQuestion =
    QStringLiteral("Demande de Destruction d'un Ingrédient seulement...");
const QString kRecipeQuestion = QStringLiteral("Demande de Destruction d'une Recette...");
const QString kMenuQuestion = QStringLiteral("Demande de Destruction d'un Menu...");
const QString kLineQuestion =
    QStringLiteral("Demande de Suppression d'un Ingrédient d'une Recette Seulement...");
const QString kMenuLineQuestion =
    QStringLiteral("Demande de Destruction d'une Recette d'un Menu...");
const QString kLastIngredient = QStringLiteral("Enlevé le Dernier Ingrédient de la Recette...");
const QString kLastRecipe = QStringLiteral("Enlevé la Dernière Recette du Menu...");

std::vector<DeletionCase> Cases() {
  using F = Principale3Form;
  return {
      {"ingredient: its lines go, menus of their recipes lose the lines' costs",
       Rubric::kIngredients,
       nullptr,
       2,
       "Beurre",
       nullptr,
       {kIngredientQuestion},
       [](Records& r) {
         Erase(r.ingredients, {0});
         Erase(r.recipeLines, {0, 2});
         r.menuLines[0] = MenuLine("Dimanche", "Tarte", "00.60", "4");
         r.menuLines[1] = MenuLine("Dimanche", "Crumble", "00.15", "2");
         r.menuLines[2] = MenuLine("Lundi", "Tarte", "00.60", "6");
       },
       nullptr},
      {"displayed recipe, from every menu",
       Rubric::kRecipes,
       "Tarte",
       0,
       nullptr,
       nullptr,
       {kRecipeQuestion},
       [](Records& r) {
         Erase(r.recipeLines, {0, 1});
         Erase(r.menuLines, {0, 2});
       },
       nullptr},
      {"displayed recipe from its context menu",
       Rubric::kRecipes,
       "Tarte",
       0,
       nullptr,
       &F::mnSuprimCetteRecette,
       {kRecipeQuestion},
       [](Records& r) {
         Erase(r.recipeLines, {0, 1});
         Erase(r.menuLines, {0, 2});
       },
       nullptr},
      {"displayed menu, recipes untouched",
       Rubric::kMenus,
       "Dimanche",
       0,
       nullptr,
       nullptr,
       {kMenuQuestion},
       [](Records& r) {
         Erase(r.menuLines, {0, 1});
       },
       nullptr},
      {"displayed menu from its context menu",
       Rubric::kMenus,
       "Lundi",
       0,
       nullptr,
       &F::supmenu,
       {kMenuQuestion},
       [](Records& r) {
         Erase(r.menuLines, {2, 3});
       },
       nullptr},
      {"ingredient line: the recipe's menus lose its cost",
       Rubric::kRecipes,
       "Tarte",
       2,
       "Beurre",
       &F::mnSupreCetIngredientDansCetteRecette,
       {kLineQuestion},
       [](Records& r) {
         Erase(r.recipeLines, {0});
         r.menuLines[0] = MenuLine("Dimanche", "Tarte", "00.60", "4");
         r.menuLines[2] = MenuLine("Lundi", "Tarte", "00.60", "6");
       },
       "Tarte"},
      {"last ingredient line: warned, the recipe goes, its menu lines stay at 0",
       Rubric::kRecipes,
       "Sablé",
       2,
       "Farine",
       &F::mnSupreCetIngredientDansCetteRecette,
       {kLastIngredient, kLineQuestion},
       [](Records& r) {
         Erase(r.recipeLines, {4});
         r.menuLines[3] = MenuLine("Lundi", "Sablé", "00.00", "3");
         r.menuLines[4] = MenuLine("Goûter", "Sablé", "00.00", "1");
       },
       "Crumble"},
      {"recipe of a menu, the other menus keep it",
       Rubric::kMenus,
       "Dimanche",
       3,
       "Tarte",
       &F::mnSuppCetRecetDansCeMenu,
       {kMenuLineQuestion},
       [](Records& r) { Erase(r.menuLines, {0}); },
       "Dimanche"},
      {"last recipe of a menu: warned, the menu goes",
       Rubric::kMenus,
       "Goûter",
       3,
       "Sablé",
       &F::mnSuppCetRecetDansCeMenu,
       {kLastRecipe, kMenuLineQuestion},
       [](Records& r) { Erase(r.menuLines, {4}); },
       "Dimanche"},
  };
}

// Titles of all boxes shown, in order, so that both the sequence and the count are compared.
QStringList Titles(const QList<MessageRequest>& shown) {
  QStringList titles;
  for (const MessageRequest& m : shown) titles << m.title;
  return titles;
}

}  // namespace

class DeletionsTest : public QObject {
  Q_OBJECT
 private slots:
  // One row per Deletion value. The texts are joined with CRLF, and "Beurre doux" shows up only in
  // the ingredient, recipe and menu questions.
  void QuestionsAreWarningsAskingYesOrNo_data() {
    QTest::addColumn<int>("deletion");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString crlf = QStringLiteral("\r\n");
    QTest::newRow("ingredient")
        << int(Deletion::kIngredient)
        << QStringLiteral("Demande de Destruction d'un Ingrédient seulement...")
        << QStringLiteral("Attention, Voulez-vous vraiment Détruire cet Ingrédient...?") + crlf +
               QStringLiteral("(Beurre doux)") + crlf +
               QStringLiteral(
                   "Cela aura pour Effet d'Intérragir et Donc de Modifier aussi (Tous "
                   "les Menus), ainsi que (Toutes les Recettes) qui Dépendent de cet "
                   "(Ingrédient).") +
               crlf + QStringLiteral("Réfléchissez bien avant de Dire oui...!");
    QTest::newRow("ingredient line")
        << int(Deletion::kIngredientLine)
        << QStringLiteral("Demande de Suppression d'un Ingrédient d'une Recette Seulement...")
        << QStringLiteral(
               "Attention, Voulez-vous vraiment Supprimer (que cet Ingrédient) et "
               "(que dans cette Recette)...?   ");
    QTest::newRow("recipe")
        << int(Deletion::kRecipe) << QStringLiteral("Demande de Destruction d'une Recette...")
        << QStringLiteral("Attention, Voulez-vous vraiment Détruire cette Recette...?") + crlf +
               QStringLiteral("(Beurre doux)") + crlf +
               QStringLiteral(
                   "Cela aura pour Effet de Modifier aussi (Tous les Menus) qui "
                   "Dépendent de cette Recette...!") +
               crlf + QStringLiteral("Réfléchissez bien avant de Dire oui...");
    QTest::newRow("all recipes")
        << int(Deletion::kAllRecipes)
        << QStringLiteral("Demande de Destruction Totale de Toutes les Recettes...")
        << QStringLiteral(
               "Attention, Voulez-vous vraiment Détruire Toutes les Recettes, donc "
               "faire une Remise à Zéro TOTALE des Recettes...?") +
               crlf + QStringLiteral("Cela aura pour Effet de Détruire aussi Tous les Menus...!") +
               crlf + QStringLiteral("Réfléchissez bien avant de Dire oui...");
    QTest::newRow("recipe from menu")
        << int(Deletion::kRecipeFromMenu)
        << QStringLiteral("Demande de Destruction d'une Recette d'un Menu...")
        << QStringLiteral(
               "Attention, Voulez-vous vraiment Détruire (que cette Recette) et dans "
               "ce Menu Seulement...?") +
               crlf + QStringLiteral("Réfléchissez bien avant de Dire oui...");
    QTest::newRow("menu") << int(Deletion::kMenu)
                          << QStringLiteral("Demande de Destruction d'un Menu...")
                          << QStringLiteral(
                                 "Attention, Voulez-vous vraiment Détruire ce Menu...?") +
                                 crlf + QStringLiteral("(Beurre doux)") + crlf +
                                 QStringLiteral("Réfléchissez bien avant de Dire oui...!");
    QTest::newRow("all menus") << int(Deletion::kAllMenus)
                               << QStringLiteral("Demande de Destruction Totale des Menus...")
                               << QStringLiteral(
                                      "Attention, Voulez-vous vraiment Détruire Tous les Menus, "
                                      "donc faire une Remise à Zéro TOTALE des Menus...?");
  }
  // Every question must be a system-modal warning with Yes and No, whatever the deletion.
  void QuestionsAreWarningsAskingYesOrNo() {
    QFETCH(int, deletion);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const MessageRequest q =
        DeletionQuestion(static_cast<Deletion>(deletion), QStringLiteral("Beurre doux"));
    QCOMPARE(q.title, title);
    QCOMPARE(q.text, text);
    QCOMPARE(q.icon, MessageIcon::kWarning);
    QCOMPARE(q.buttons, MessageButtons::kYesNo);
    QVERIFY(q.systemModal);
  }

  // Only the two one-line removals give a warning, with OK alone; the five other deletions give
  // none.
  void LastLineWarningsComeOnlyBeforeRemovingOneLine() {
    const QString crlf = QStringLiteral("\r\n");
    const std::optional<MessageRequest> recipe = LastLineWarning(Deletion::kIngredientLine);
    QVERIFY(recipe.has_value());
    QCOMPARE(recipe->title, QStringLiteral("Enlevé le Dernier Ingrédient de la Recette..."));
    QCOMPARE(
        recipe->text,
        QStringLiteral("Vous allez Supprimer le Dernier Ingrédient de cette Recette...") + crlf +
            QStringLiteral("Ce qui entraînera aussi la Destruction de cette même Recette...") +
            crlf +
            QStringLiteral("Si vous voulez garder le Nom de cette Recette, Annulez votre Ordre") +
            crlf +
            QStringLiteral("Puis Ajoutez un Nouvel Ingrédient à cette Recette avant de "
                           "Détruire celui visé..."));
    const std::optional<MessageRequest> menu = LastLineWarning(Deletion::kRecipeFromMenu);
    QVERIFY(menu.has_value());
    QCOMPARE(menu->title, QStringLiteral("Enlevé la Dernière Recette du Menu..."));
    QCOMPARE(
        menu->text,
        QStringLiteral("Vous allez Supprimer la Dernière Recette de ce Menu...") + crlf +
            QStringLiteral("Ce qui entraînera aussi la Destruction de ce même Menu...") + crlf +
            QStringLiteral("Si vous voulez garder le Nom de ce Menu, Annulez votre Ordre") + crlf +
            QStringLiteral("Puis Ajoutez une Nouvelle Recette à ce Menu avant de Détruire "
                           "celle visée"));
    for (const std::optional<MessageRequest>& w : {recipe, menu}) {
      QCOMPARE(w->icon, MessageIcon::kWarning);
      QCOMPARE(w->buttons, MessageButtons::kOk);
      QVERIFY(w->systemModal);
    }
    for (Deletion d : {Deletion::kIngredient, Deletion::kRecipe, Deletion::kAllRecipes,
                       Deletion::kMenu, Deletion::kAllMenus}) {
      QVERIFY(!LastLineWarning(d).has_value());
    }
  }

  // After Yes each deletion rewrites what it names, keeping the order of the
  // other records and the bytes after the new last record.
  void YesDeletesWithTheCascade() {
    // Each case starts from its own fixture and files. Answers queue Ok then Yes. A case with one
    // box drops the Ok, so the Yes answers its only question; with two boxes the warning takes the
    // Ok.
    for (const DeletionCase& c : Cases()) {
      EditingFixture fx(Cuisine());
      fx.Answers({MessageAnswer::kOk, MessageAnswer::kYes});
      if (c.titles.size() == 1) fx.fake.messages.answers.dequeue();
      Start(fx, c);
      QVERIFY2(Titles(fx.fake.messages.shown) == c.titles, c.name);
      Records expected = Cuisine();
      c.change(expected);
      const FileBytes files = fx.Read();
      // Expected bytes are the expected records written over the initial files, so the bytes after
      // the last record must be kept as well.
      const FileBytes want = FilesOf(expected, fx.initial);
      QVERIFY2(files.ingredients == want.ingredients, c.name);
      QVERIFY2(files.recipes == want.recipes, c.name);
      QVERIFY2(files.menus == want.menus, c.name);
      if (c.shownAfter != nullptr) {
        QVERIFY2(fx.form().Label3->text() == QString::fromUtf8(c.shownAfter), c.name);
      }
    }
  }

  // "Non" leaves every file byte for byte.
  void NoChangesNothing() {
    // Same paths answered No, then the two delete-all actions with no answer queued: each must
    // show exactly one box and write nothing.
    for (const DeletionCase& c : Cases()) {
      EditingFixture fx(Cuisine());
      fx.Answers({MessageAnswer::kOk, MessageAnswer::kNo});
      if (c.titles.size() == 1) fx.fake.messages.answers.dequeue();
      Start(fx, c);
      QVERIFY2(Titles(fx.fake.messages.shown) == c.titles, c.name);
      QVERIFY2(fx.Read() == fx.initial, c.name);
    }
    for (QAction* Principale3Form::*item : {&Principale3Form::mnstlr, &Principale3Form::mnstlm}) {
      EditingFixture fx(Cuisine());
      fx.Open(Rubric::kRecipes);
      (fx.form().*item)->trigger();
      QCOMPARE(fx.fake.messages.shown.size(), 1);
      QVERIFY(fx.Read() == fx.initial);
    }
  }

  // The ingredient question names the ingredient whichever cell of its row
  // was clicked last (a click on the price puts the price into Text2).
  void QuestionNamesWhatGoes() {
    // Clicks column 2 and then column 3 of the Sucre row before each Command6 click. Each click
    // asks once, and both questions must name Sucre between CRLFs.
    EditingFixture fx(Cuisine());
    fx.Open(Rubric::kIngredients);
    for (int column : {2, 3}) {
      fx.ClickCell(fx.Row(2, QStringLiteral("Sucre")), column);
      fx.form().Command6->click();
    }
    QCOMPARE(fx.fake.messages.shown.size(), 2);
    for (const MessageRequest& question : fx.fake.messages.shown) {
      QVERIFY2(question.text.contains(QStringLiteral("\r\n(Sucre)\r\n")),
               qPrintable(question.text));
    }
    // The menu question is the third box shown and must name the menu picked in Combo3.
    fx.Open(Rubric::kMenus);
    fx.Pick(fx.form().Combo3, QStringLiteral("Lundi"));
    fx.form().Command6->click();
    QVERIFY(fx.fake.messages.shown[2].text.contains(QStringLiteral("\r\n(Lundi)\r\n")));
  }

  // Opening a recipe or menu composition puts Command5 out of reach with
  // Command6 to Command8: its context menus would act on the recipe or menu
  // displayed before.
  void Command5IsDisabledWhileComposing() {
    // Both opening buttons are tried in both rubrics. ClickCell(0, 2) first makes Command5
    // enabled, so the test shows that the opening is what disables it.
    const struct {
      Rubric rubric;
      const char* shown;
      QPushButton* Principale3Form::*opens;
    } cases[] = {{Rubric::kRecipes, "Tarte", &Principale3Form::Command7},
                 {Rubric::kRecipes, "Tarte", &Principale3Form::Command8},
                 {Rubric::kMenus, "Lundi", &Principale3Form::Command7},
                 {Rubric::kMenus, "Lundi", &Principale3Form::Command8}};
    for (const auto& c : cases) {
      EditingFixture fx(Cuisine());
      Principale3Form& f = fx.form();
      fx.Open(c.rubric);
      fx.Pick(c.rubric == Rubric::kRecipes ? f.Combo2 : f.Combo3, QString::fromUtf8(c.shown));
      fx.ClickCell(0, 2);
      QVERIFY(f.Command5->isEnabled());
      (f.*c.opens)->click();
      QVERIFY(f.Frame3->isVisible());
      for (QPushButton* b : {f.Command5, f.Command6, f.Command7, f.Command8}) {
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
      }
      // The focus cannot reach it, so no context menu opens.
      f.Command5->setFocus(Qt::TabFocusReason);
      QVERIFY(!f.mnRecettes->isVisible() && !f.mnMenus->isVisible());
      QVERIFY(fx.Read() == fx.initial);
    }
  }

  // With no row selected, or a catalogue of one ingredient and no recipe or menu, no deletion may
  // ask anything or write anything.
  void NothingToDeleteAsksNothing() {
    EditingFixture fx(Cuisine());
    fx.Open(Rubric::kIngredients);
    fx.form().Command6->click();  // no row selected
    fx.Open(Rubric::kRecipes);
    fx.form().mnSupreCetIngredientDansCetteRecette->trigger();  // no row selected
    // Records of one ingredient and empty recipe and menu lists.
    EditingFixture empty(Records{{Ingredient("Sel", "0.90")}, {}, {}});
    empty.Open(Rubric::kRecipes);
    empty.form().Command6->click();
    empty.form().mnSupreCetIngredientDansCetteRecette->trigger();
    empty.Open(Rubric::kMenus);
    empty.form().mnSuppCetRecetDansCeMenu->trigger();
    QVERIFY(fx.fake.messages.shown.isEmpty());
    QVERIFY(empty.fake.messages.shown.isEmpty());
    QVERIFY(fx.Read() == fx.initial);
    QVERIFY(empty.Read() == empty.initial);
  }

  // One Yes answers the single question. The menu file must hold only what WrittenOver gives for
  // no records, the other files stay as they were, and Combo3 and ListView1 end up empty.
  void DeletingAllMenusLeavesACountOfZero() {
    EditingFixture fx(Cuisine());
    fx.Open(Rubric::kMenus);
    fx.Answers({MessageAnswer::kYes});
    fx.form().mnstlm->trigger();
    QCOMPARE(Titles(fx.fake.messages.shown),
             QStringList({QStringLiteral("Demande de Destruction Totale des Menus...")}));
    const FileBytes files = fx.Read();
    QCOMPARE(files.menus, WrittenOver(RecordKind::kMenuLine, {}));
    QCOMPARE(files.ingredients, fx.initial.ingredients);
    QCOMPARE(files.recipes, fx.initial.recipes);
    QCOMPARE(fx.form().Combo3->count(), 0);
    QCOMPARE(fx.form().ListView1->topLevelItemCount(), 0);
  }

  // The recipe and menu files end up empty and both counts 0, while the ingredients stay byte for
  // byte. CurrentRubric ends on Ingrédients.
  void DeletingAllRecipesTakesTheMenusAndKeepsTheIngredients() {
    EditingFixture fx(Cuisine());
    fx.Open(Rubric::kRecipes);
    fx.Answers({MessageAnswer::kYes});
    fx.form().mnstlr->trigger();
    QCOMPARE(
        Titles(fx.fake.messages.shown),
        QStringList({QStringLiteral("Demande de Destruction Totale de Toutes les Recettes...")}));
    const FileBytes files = fx.Read();
    QCOMPARE(files.ingredients, fx.initial.ingredients);
    // The loads find no file and create them empty.
    QCOMPARE(files.recipes, QByteArray());
    QCOMPARE(files.menus, QByteArray());
    QCOMPARE(fx.window->catalogue().RecipeLineCount, 0);
    QCOMPARE(fx.window->catalogue().MenuLineCount, 0);
    QCOMPARE(fx.form().Combo2->count(), 0);
    QCOMPARE(fx.form().Combo3->count(), 0);
    QCOMPARE(fx.state().CurrentRubric, std::optional<Rubric>(Rubric::kIngredients));
  }

  // Whichever file operation of an ingredient deletion (three rewrites)
  // fails, the user is told which file could not be written, and the files
  // are as they were unless the message says the change went in part.
  void FailedWriteIsToldAndPutBack() {
    // The same ingredient deletion for every run: Beurre selected, Yes queued, Command6 clicked.
    auto run = [](EditingFixture& fx) {
      fx.Open(Rubric::kIngredients);
      fx.Select(2, QStringLiteral("Beurre"));
      fx.Answers({MessageAnswer::kYes});
      fx.form().Command6->click();
    };
    // A first run without faults counts the file operations of the deletion, which must be at
    // least 3, and checks that it changes the files.
    long long operations = 0;
    {
      EditingFixture fx(Cuisine());
      StartFileOpCount();
      run(fx);
      operations = FileOpCount();
      QVERIFY(fx.Read() != fx.initial);
    }
    QVERIFY(operations >= 3);
    // Each operation k is failed with EIO, once and then persistently. The second box must be the
    // write-failure message, and unless it says the change went in part, the files must be
    // unchanged.
    for (long long k = 1; k <= operations; ++k) {
      for (bool persistent : {false, true}) {
        EditingFixture fx(Cuisine());
        StartFileOpCount();
        ArmFileFailure(k, EIO, persistent);
        run(fx);
        DisarmFileFaults();
        // Names the run in failure messages, for example "operation 2 on" for a persistent failure
        // at operation 2.
        const QString at = QStringLiteral("operation %1%2").arg(k).arg(persistent ? " on" : "");
        QVERIFY2(fx.fake.messages.shown.size() >= 2, qPrintable(at));
        const MessageRequest& m = fx.fake.messages.shown[1];
        QVERIFY2(m.title == QStringLiteral("Enregistrement Impossible..."), qPrintable(at));
        if (!m.text.contains(QStringLiteral("qu'en Partie"))) {
          QVERIFY2(fx.Read() == fx.initial, qPrintable(at));
        }
      }
    }
  }

  // After a line is removed the next edit starts from the menu costs as
  // written, not from those before the removal.
  void NextEditStartsFromTheCostsWritten() {
    // After the Beurre line of Tarte is removed, Farine's quantity is set to 400. The remaining
    // first line and both Tarte menu lines must then carry the new cost 0.8.
    EditingFixture fx(Cuisine());
    fx.Open(Rubric::kRecipes);
    fx.Pick(fx.form().Combo2, QStringLiteral("Tarte"));
    fx.Select(2, QStringLiteral("Beurre"));
    fx.Answers({MessageAnswer::kYes});
    fx.form().mnSupreCetIngredientDansCetteRecette->trigger();
    QCOMPARE(fx.form().Label3->text(), QStringLiteral("Tarte"));
    fx.Edit(2, QStringLiteral("Farine"), 3, QStringLiteral("400"));
    Records expected = Cuisine();
    Erase(expected.recipeLines, {0});
    expected.recipeLines[0] = RecipeLine("Tarte", "Farine", "400.00", "0.8");
    expected.menuLines[0] = MenuLine("Dimanche", "Tarte", "0.8", "4");
    expected.menuLines[2] = MenuLine("Lundi", "Tarte", "0.8", "6");
    QVERIFY(fx.Read() == FilesOf(expected, fx.initial));
  }

  // The deletion follows the creation kind named by the caption; "Créer" alone names no kind and
  // gives none.
  void Command6DeletesWhatTheCreationKindNames() {
    QCOMPARE(Command6Deletion(QStringLiteral("Créer un Ingrédient")), Deletion::kIngredient);
    QCOMPARE(Command6Deletion(QStringLiteral("Créer une Recette")), Deletion::kRecipe);
    QCOMPARE(Command6Deletion(QStringLiteral("Créer un Menu")), Deletion::kMenu);
    QVERIFY(!Command6Deletion(QStringLiteral("Créer")).has_value());
  }
};

// Generates main(), which runs every private slot of DeletionsTest.
QTEST_MAIN(DeletionsTest)
#include "deletions_test.moc"
