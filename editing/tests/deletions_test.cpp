// The deletions of the main window: their questions and warnings, word for
// word.
#include "editing/deletions.h"

#include <QTest>

using namespace rgm;

// Checks, case by case, the exact title and text that DeletionQuestion builds for each Deletion,
// the last-line warnings, and how Command6Deletion maps a creation label to a deletion.
class DeletionsTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row pairs a Deletion, cast to int for the data table, with its expected title and text.
  void QuestionsAreWarningsAskingYesOrNo_data() {
    QTest::addColumn<int>("deletion");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The lines inside each expected text are separated by a carriage return plus a line feed.
    const QString crlf = QStringLiteral("\r\n");
    // Only the ingredient, recipe and menu rows quote the name given to DeletionQuestion, in
    // parentheses on a line of its own.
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
    // This text has no name and no line breaks, and it ends with three spaces that must match
    // exactly.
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
    // The all-recipes text also announces that every menu goes along with the recipes.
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
    // The all-menus text is a single line with no closing advice.
    QTest::newRow("all menus") << int(Deletion::kAllMenus)
                               << QStringLiteral("Demande de Destruction Totale des Menus...")
                               << QStringLiteral(
                                      "Attention, Voulez-vous vraiment Détruire Tous les Menus, "
                                      "donc faire une Remise à Zéro TOTALE des Menus...?");
  }
  void QuestionsAreWarningsAskingYesOrNo() {
    QFETCH(int, deletion);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The same name is passed for every row, so the rows whose text omits it show that those
    // deletions ignore it.
    const MessageRequest q =
        DeletionQuestion(static_cast<Deletion>(deletion), QStringLiteral("Beurre doux"));
    QCOMPARE(q.title, title);
    QCOMPARE(q.text, text);
    // Every question is a system-modal warning that offers yes and no.
    QCOMPARE(q.icon, MessageIcon::kWarning);
    QCOMPARE(q.buttons, MessageButtons::kYesNo);
    QVERIFY(q.systemModal);
  }

  // Only removing an ingredient line from a recipe, or a recipe from a menu, warns first. The
  // warning has only an OK button and says that removing the last line destroys the recipe or the
  // menu too.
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
    // Unlike the recipe warning, the menu text ends without an ellipsis.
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
    // Both were checked to hold a value above, so they can be dereferenced here.
    for (const std::optional<MessageRequest>& w : {recipe, menu}) {
      QCOMPARE(w->icon, MessageIcon::kWarning);
      QCOMPARE(w->buttons, MessageButtons::kOk);
      QVERIFY(w->systemModal);
    }
    // The five remaining kinds tested here give no warning.
    for (Deletion d : {Deletion::kIngredient, Deletion::kRecipe, Deletion::kAllRecipes,
                       Deletion::kMenu, Deletion::kAllMenus}) {
      QVERIFY(!LastLineWarning(d).has_value());
    }
  }

  // Each of the three full creation labels gives the matching single-item deletion.
  void Command6DeletesWhatTheCreationKindNames() {
    QCOMPARE(Command6Deletion(QStringLiteral("Créer un Ingrédient")), Deletion::kIngredient);
    QCOMPARE(Command6Deletion(QStringLiteral("Créer une Recette")), Deletion::kRecipe);
    QCOMPARE(Command6Deletion(QStringLiteral("Créer un Menu")), Deletion::kMenu);
    // A label that names no kind gives no deletion at all.
    QVERIFY(!Command6Deletion(QStringLiteral("Créer")).has_value());
  }
};

// Runs the slots as a standalone test program.
QTEST_MAIN(DeletionsTest)
#include "deletions_test.moc"
