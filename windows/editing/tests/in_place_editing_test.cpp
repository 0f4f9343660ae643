// Editing ListView1 in place: which cell the edit field changes, the text a
// commit works with, and the empty-entry message.
#include "windows/editing/in_place_editing.h"

#include <QCursor>
#include <QMenu>
#include <QTest>
#include <cerrno>
#include <functional>
#include <vector>

#include "base/file_faults.h"
#include "windows/form/after_edit.h"
#include "testing/editing_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// One edit typed into a cell: the rubric, the recipe or menu displayed, the
// row (the column and text that find it), the column clicked, what is typed,
// and how the records change.
struct EditCase {
  // Label for the case, passed to QVERIFY2 so a failing comparison says which edit went wrong.
  const char* name;
  Rubric rubric;
  const char* shown;
  // The row is the one whose cell in keyColumn reads key, and column is the cell typed into. In
  // the recipe-renamed-from-a-menu case both are 3, so the key cell itself gets the new text.
  int keyColumn;
  const char* key;
  int column;
  const char* typed;
  // Mutates a copy of Cuisine() into the records expected after the edit. It touches only the
  // records the edit must change. Refusal cases pass nullptr, which is harmless because Run never
  // calls it.
  std::function<void(Records&)> change;
};

// Opens the rubric, picks the recipe or menu to show when there is one, then types into the chosen
// cell. The order matters, because the rows of the recipe and menu rubrics exist only after the
// pick.
void Run(EditingFixture& fx, const EditCase& c) {
  fx.Open(c.rubric);
  if (c.shown != nullptr) {
    // Only kRecipes picks through Combo2; every other rubric goes through Combo3. This is why
    // ingredient cases set shown to nullptr and skip the pick altogether.
    fx.Pick(c.rubric == Rubric::kRecipes ? fx.form().Combo2 : fx.form().Combo3,
            QString::fromUtf8(c.shown));
  }
  fx.Edit(c.keyColumn, QString::fromUtf8(c.key), c.column, QString::fromUtf8(c.typed));
}

// Each call builds a fresh list, so the lambdas never share state between runs.
std::vector<EditCase> EditCases() {
  return {
      {"price: recipe lines at full precision, menus by each line's difference",
       Rubric::kIngredients, nullptr, 2, "Beurre", 3, "12.5",
       [](Records& r) {
         // Price 10 becomes 12.5 per kg. The 200 g Tarte line costs 200 × 12.5 / 1000 = 2.5, and
         // the 100 g Crumble line costs 1.25. Tarte menus go from 2.6 to 2.6 + (2.5 − 2.0) = 3.1.
         r.ingredients[0] = Ingredient("Beurre", "12.50");
         r.recipeLines[0] = RecipeLine("Tarte", "Beurre", "200", "2.5");
         r.recipeLines[2] = RecipeLine("Crumble", "Beurre", "100", "1.25");
         r.menuLines[0] = MenuLine("Dimanche", "Tarte", "3.1", "4");
         r.menuLines[1] = MenuLine("Dimanche", "Crumble", "1.4", "2");
         r.menuLines[2] = MenuLine("Lundi", "Tarte", "3.1", "6");
       }},
      {"price: line costs not rounded to the cent", Rubric::kIngredients, nullptr, 2, "Farine", 3,
       "1.23",
       [](Records& r) {
         // Each line cost keeps every digit: 300 g × 1.23 / 1000 = 0.369. Tarte menus become 2.6 −
         // 0.6 + 0.369 = 2.369, and Sablé menus, whose cost came from its Farine line alone,
         // become 0.123.
         r.ingredients[1] = Ingredient("Farine", "01.23");
         r.recipeLines[1] = RecipeLine("Tarte", "Farine", "300", "0.369");
         r.recipeLines[4] = RecipeLine("Sablé", "Farine", "100", "0.123");
         r.menuLines[0] = MenuLine("Dimanche", "Tarte", "2.369", "4");
         r.menuLines[2] = MenuLine("Lundi", "Tarte", "2.369", "6");
         r.menuLines[3] = MenuLine("Lundi", "Sablé", "0.123", "3");
         r.menuLines[4] = MenuLine("Goûter", "Sablé", "0.123", "1");
       }},
      {"price typed again: line costs rewritten, menus unchanged", Rubric::kIngredients, nullptr, 2,
       "Beurre", 3, "10",
       [](Records& r) {
         // The price already is 10.00, so the ingredient record keeps its bytes. The line costs
         // are still rewritten in short form, 2 and 1. The difference is zero, so no menu line
         // changes.
         r.recipeLines[0] = RecipeLine("Tarte", "Beurre", "200", "2");
         r.recipeLines[2] = RecipeLine("Crumble", "Beurre", "100", "1");
       }},
      {"quantity 200 to 300 at 10 per kg: line and menus of the recipe up by 1", Rubric::kRecipes,
       "Tarte", 2, "Beurre", 3, "300",
       [](Records& r) {
         // The quantity goes through the money format, so 300 is stored as 300.00. The cost is 300
         // × 10 / 1000 = 3, and each Tarte menu rises by 3 − 2 = 1, from 2.6 to 3.6.
         r.recipeLines[0] = RecipeLine("Tarte", "Beurre", "300.00", "3");
         r.menuLines[0] = MenuLine("Dimanche", "Tarte", "3.6", "4");
         r.menuLines[2] = MenuLine("Lundi", "Tarte", "3.6", "6");
       }},
      {"same quantity typed again: menus unchanged", Rubric::kRecipes, "Tarte", 2, "Beurre", 3,
       "200", [](Records& r) { r.recipeLines[0] = RecipeLine("Tarte", "Beurre", "200.00", "2"); }},
      {"parts set in every menu of the recipe", Rubric::kMenus, "Dimanche", 3, "Tarte", 5, "3",
       [](Records& r) {
         // Parts typed in the Dimanche menu are also written into the Lundi line of the same
         // recipe, and the menu cost 2.6 stays as it was.
         r.menuLines[0] = MenuLine("Dimanche", "Tarte", "2.6", "3");
         r.menuLines[2] = MenuLine("Lundi", "Tarte", "2.6", "3");
       }},
      {"parts 0 written blank", Rubric::kMenus, "Dimanche", 3, "Tarte", 5, "0",
       [](Records& r) {
         // A parts value of zero is stored as an empty field, not as "0".
         r.menuLines[0] = MenuLine("Dimanche", "Tarte", "2.6", "");
         r.menuLines[2] = MenuLine("Lundi", "Tarte", "2.6", "");
       }},
      {"recipe renamed from a menu: every menu keeps its parts, recipe lines follow",
       Rubric::kMenus, "Dimanche", 3, "Tarte", 3, "Tarte fine",
       [](Records& r) {
         // Recipe lines keep their stored costs untouched; only the recipe name is replaced. Each
         // menu line keeps its own parts, 4 and 6.
         r.recipeLines[0] = RecipeLine("Tarte fine", "Beurre", "200", "02.00");
         r.recipeLines[1] = RecipeLine("Tarte fine", "Farine", "300", "00.60");
         r.menuLines[0] = MenuLine("Dimanche", "Tarte fine", "2.6", "4");
         r.menuLines[2] = MenuLine("Lundi", "Tarte fine", "2.6", "6");
       }},
      {"recipe renamed by its case only", Rubric::kMenus, "Lundi", 3, "Tarte", 3, "TARTE",
       [](Records& r) {
         // A rename that changes only letter case is accepted rather than refused as a duplicate,
         // and it cascades like any other rename.
         r.recipeLines[0] = RecipeLine("TARTE", "Beurre", "200", "02.00");
         r.recipeLines[1] = RecipeLine("TARTE", "Farine", "300", "00.60");
         r.menuLines[0] = MenuLine("Dimanche", "TARTE", "2.6", "4");
         r.menuLines[2] = MenuLine("Lundi", "TARTE", "2.6", "6");
       }},
      {"ingredient renamed in the catalogue and every recipe", Rubric::kIngredients, nullptr, 2,
       "Beurre", 2, "Beurre doux",
       [](Records& r) {
         // The catalogue price keeps its stored text 10.00, and both recipes that use the
         // ingredient follow the new name.
         r.ingredients[0] = Ingredient("Beurre doux", "10.00");
         r.recipeLines[0] = RecipeLine("Tarte", "Beurre doux", "200", "02.00");
         r.recipeLines[2] = RecipeLine("Crumble", "Beurre doux", "100", "01.00");
       }},
      {"ingredient renamed from a recipe: the catalogue and every recipe", Rubric::kRecipes,
       "Tarte", 2, "Beurre", 2, "Beurre AOP",
       [](Records& r) {
         // A rename typed from the Tarte recipe also reaches the catalogue and the Crumble recipe.
         r.ingredients[0] = Ingredient("Beurre AOP", "10.00");
         r.recipeLines[0] = RecipeLine("Tarte", "Beurre AOP", "200", "02.00");
         r.recipeLines[2] = RecipeLine("Crumble", "Beurre AOP", "100", "01.00");
       }},
      {"a numeric name is stored in money format", Rubric::kIngredients, nullptr, 2, "Sucre", 2,
       "2024",
       [](Records& r) {
         // A name made only of digits goes through CommitText like a number, so both the catalogue
         // and the recipe line store 2024.00.
         r.ingredients[2] = Ingredient("2024.00", "1.50");
         r.recipeLines[3] = RecipeLine("Crumble", "2024.00", "100", "00.15");
       }},
      {"letters never reach a price", Rubric::kIngredients, nullptr, 2, "Sucre", 3, "1a,5 kg",
       [](Records& r) {
         // The stored price reads 01.50 and the 100 g line costs 100 × 1.5 / 1000 = 0.15. Nothing
         // from the letters enters either value.
         r.ingredients[2] = Ingredient("Sucre", "01.50");
         r.recipeLines[3] = RecipeLine("Crumble", "Sucre", "100", "0.15");
       }},
  };
}

}  // namespace

class InPlaceEditingTest : public QObject {
  Q_OBJECT
 private slots:
  // EditKindAt maps a rubric and a column number to the kind of edit. Exactly six pairs are
  // editable here, and a kNone cell is never numeric.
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
    for (const auto& c : cases) {
      // Checked per case so a failure shows the exact rubric and column pair.
      QCOMPARE(EditKindAt(c.rubric, c.numcol), c.kind);
      QCOMPARE(IsNumericCell(c.kind), c.numeric);
    }
  }

  // Rows for CommitText. Text that is wholly a number becomes money format, with at least two
  // integer digits and two decimals rounded. Anything else, including "." alone, text after a
  // number, and empty input, is committed as typed.
  void CommitTextIsMoneyFormatForNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("committed");
    QTest::newRow("name") << QStringLiteral("Beurre doux") << QStringLiteral("Beurre doux");
    QTest::newRow("numeric name") << QStringLiteral("2024") << QStringLiteral("2024.00");
    QTest::newRow("price") << QStringLiteral("12.5") << QStringLiteral("12.50");
    QTest::newRow("one digit") << QStringLiteral("5.2") << QStringLiteral("05.20");
    // 123.456 rounds to 123.46. Three integer digits stay as they are, so the padding to two
    // digits only lengthens shorter numbers.
    QTest::newRow("rounded") << QStringLiteral("123.456") << QStringLiteral("123.46");
    QTest::newRow("point only") << QStringLiteral(".") << QStringLiteral(".");
    QTest::newRow("trailing point") << QStringLiteral("3.") << QStringLiteral("03.00");
    // Surrounding spaces are dropped before formatting, so " 7 " becomes 07.00.
    QTest::newRow("spaces around") << QStringLiteral(" 7 ") << QStringLiteral("07.00");
    QTest::newRow("number and text") << QStringLiteral("12 oeufs") << QStringLiteral("12 oeufs");
    QTest::newRow("empty") << QString() << QString();
  }
  void CommitTextIsMoneyFormatForNumbers() {
    QFETCH(QString, typed);
    QFETCH(QString, committed);
    QCOMPARE(CommitText(typed), committed);
  }

  // Each edit writes its cell and its cascade; the rest of every file keeps
  // its bytes, and the window shows the same recipe or menu again.
  void EditsWriteTheirCascades() {
    // A fresh fixture per case keeps one edit's written files from leaking into the next case.
    for (const EditCase& c : EditCases()) {
      EditingFixture fx(Cuisine());
      Run(fx, c);
      Records expected = Cuisine();
      c.change(expected);
      const FileBytes files = fx.Read();
      // Built from the expected records over the initial bytes, so any record the edit should not
      // touch must come back byte for byte.
      const FileBytes want = FilesOf(expected, fx.initial);
      QVERIFY2(files.ingredients == want.ingredients, c.name);
      QVERIFY2(files.recipes == want.recipes, c.name);
      QVERIFY2(files.menus == want.menus, c.name);
      // A successful edit raises no message box.
      QVERIFY2(fx.fake.messages.shown.isEmpty(), c.name);
      // The edit field is closed once the commit is done.
      QVERIFY2(fx.form().Text2->isHidden(), c.name);
      if (c.shown != nullptr) {
        // After the files are rewritten, the window shows the same recipe or menu again.
        QCOMPARE(fx.form().Label3->text(), QString::fromUtf8(c.shown));
      }
    }
  }

  // A rename to a name another item bears is refused and writes nothing; a
  // change of case or spaces of the same item goes through (above).
  void RenameToANameInUseIsRefused() {
    // Like EditCase, but with the expected message title in place of a change.
    const struct {
      const char* name;
      Rubric rubric;
      const char* shown;
      int keyColumn;
      const char* key;
      int column;
      const char* typed;
      const char* title;
    } cases[] = {
        {"ingredient", Rubric::kIngredients, nullptr, 2, "Beurre", 2, "farine",
         "Ingrédient en Double..."},
        {"ingredient from a recipe", Rubric::kRecipes, "Tarte", 2, "Beurre", 2, "Sucre ",
         "Ingrédient en Double..."},
        {"recipe from a menu", Rubric::kMenus, "Dimanche", 3, "Tarte", 3, "Crumble",
         "Recette en Double..."},
    };
    // Each case shows that the duplicate check ignores letter case ("farine") and trailing spaces
    // ("Sucre "), and that it also runs for renames made from a recipe or a menu.
    for (const auto& c : cases) {
      EditingFixture fx(Cuisine());
      // The change is nullptr, since nothing may be written.
      Run(fx, {c.name, c.rubric, c.shown, c.keyColumn, c.key, c.column, c.typed, nullptr});
      // Refusal leaves all three files exactly as they started.
      QVERIFY2(fx.Read() == fx.initial, c.name);
      // Exactly one message, the duplicate warning, is shown.
      QCOMPARE(fx.fake.messages.shown.size(), 1);
      QCOMPARE(fx.fake.messages.shown[0].title, QString::fromUtf8(c.title));
    }
  }

  // A recipe line whose ingredient is no longer in the catalogue: a rename
  // from the recipe still renames the lines; a quantity change keeps the
  // line's cost per gram.
  void LineWithoutCatalogueIngredient() {
    Records base = Cuisine();
    // Miel is not in the catalogue. Pushed after the five Cuisine lines, it sits at index 5, and
    // the menus are not updated for it.
    base.recipeLines.push_back(RecipeLine("Sablé", "Miel", "50", "00.75"));
    {
      EditingFixture fx(base);
      Run(fx, {"", Rubric::kRecipes, "Sablé", 2, "Miel", 2, "Miel de fleurs", nullptr});
      Records expected = base;
      // A rename from a recipe still goes through when the catalogue has no such ingredient. The
      // line keeps its cost, and no error is shown.
      expected.recipeLines[5] = RecipeLine("Sablé", "Miel de fleurs", "50", "00.75");
      QVERIFY(fx.Read() == FilesOf(expected, fx.initial));
      QVERIFY(fx.fake.messages.shown.isEmpty());
    }
    {
      EditingFixture fx(base);
      Run(fx, {"", Rubric::kRecipes, "Sablé", 2, "Miel", 3, "100", nullptr});
      Records expected = base;
      // The cost per gram is taken from the line itself: 0.75 / 50 g = 0.015, so 100 g costs 1.5.
      // Sablé menus rise by the 0.75 difference, from 0.2 to 0.95.
      expected.recipeLines[5] = RecipeLine("Sablé", "Miel", "100.00", "1.5");
      expected.menuLines[3] = MenuLine("Lundi", "Sablé", "0.95", "3");
      expected.menuLines[4] = MenuLine("Goûter", "Sablé", "0.95", "1");
      QVERIFY(fx.Read() == FilesOf(expected, fx.initial));
      QVERIFY(fx.fake.messages.shown.isEmpty());
    }
  }

  // Whichever file operation of a price change fails, the user is told which
  // file could not be written, and the files are as they were.
  void FailedWriteIsToldAndPutBack() {
    // Number of file operations in one successful price change. The loop below fails each of them
    // in turn.
    long long operations = 0;
    {
      EditingFixture fx(Cuisine());
      fx.Open(Rubric::kIngredients);
      StartFileOpCount();
      fx.Edit(2, QStringLiteral("Beurre"), 3, QStringLiteral("12.5"));
      operations = FileOpCount();
      // The dry run must really write, or failing its operations would prove nothing.
      QVERIFY(fx.Read() != fx.initial);
    }
    // At least three operations are expected, so the loop has more than one failure point to try.
    QVERIFY(operations >= 3);
    for (long long k = 1; k <= operations; ++k) {
      for (bool persistent : {false, true}) {
        EditingFixture fx(Cuisine());
        fx.Open(Rubric::kIngredients);
        StartFileOpCount();
        // Fails operation k with ENOSPC, either once or, when persistent, for every later
        // operation as well.
        ArmFileFailure(k, ENOSPC, persistent);
        fx.Edit(2, QStringLiteral("Beurre"), 3, QStringLiteral("12.5"));
        // Disarmed before Read, so that checking the files cannot itself hit the armed failure.
        DisarmFileFaults();
        // Tag for the failure messages, naming the failing operation and whether the failure was
        // persistent.
        const QString at = QStringLiteral("operation %1%2").arg(k).arg(persistent ? " on" : "");
        QVERIFY2(!fx.fake.messages.shown.isEmpty(), qPrintable(at));
        const MessageRequest& m = fx.fake.messages.shown[0];
        QVERIFY2(m.title == QStringLiteral("Enregistrement Impossible..."), qPrintable(at));
        QVERIFY2(m.text.startsWith(QStringLiteral("Impossible d'Écrire dans le Fichier (")),
                 qPrintable(at));
        // A message saying the write was done only in part is allowed only when the failure was
        // persistent. Otherwise the files must be exactly as before.
        if (m.text.contains(QStringLiteral("qu'en Partie"))) {
          QVERIFY2(persistent, qPrintable(at));
        } else {
          QVERIFY2(fx.Read() == fx.initial, qPrintable(at));
        }
      }
    }
  }

  // EditFailureMessage builds the French message for a failed outcome. The title comes from the
  // status, the item edited decides between the ingredient and recipe duplicate texts, and the
  // file kind picks which file path is named.
  void FailuresAreToldInFrench() {
    const std::filesystem::path folder = "/donnees/RecettesQZ";
    const struct {
      Status status;
      RecordKind file;
      bool partly;
      EditedItem item;
      const char* title;
      const char* firstLine;
    } cases[] = {
        {Status::NameInUse("x"), RecordKind::kIngredient, false, EditedItem::kIngredient,
         "Ingrédient en Double...",
         "Cet Ingrédient est Déjà Présent dans votre Base de Données..."},
        {Status::NameInUse("x"), RecordKind::kMenuLine, false, EditedItem::kRecipe,
         "Recette en Double...", "Cette Recette est Déjà Présente dans votre Base de Données..."},
        {Status::NumberDoesNotFit("x"), RecordKind::kRecipeLine, false, EditedItem::kOther,
         "Nombre Trop Grand...", nullptr},
        {Status::InvalidArgument("x"), RecordKind::kIngredient, false, EditedItem::kOther,
         "Saisie Incorrecte...", nullptr},
        {Status::NotFound("x"), RecordKind::kRecipeLine, false, EditedItem::kOther,
         "Ingrédient Introuvable...", nullptr},
        {Status::Corrupt("x"), RecordKind::kMenuLine, false, EditedItem::kOther,
         "Erreur dans le Fichier...", "Gros Problèmes dans les (Menus)"},
        {Status::IoError("x"), RecordKind::kRecipeLine, false, EditedItem::kOther,
         "Enregistrement Impossible...",
         "Impossible d'Écrire dans le Fichier (/donnees/RecettesQZ/Recettes.qz2)...!"},
        {Status::IoError("x"), RecordKind::kMenuLine, true, EditedItem::kOther,
         "Enregistrement Impossible...",
         "Impossible d'Écrire dans le Fichier (/donnees/RecettesQZ/Menus.qz3)...!"},
    };
    // Only the first line of the text, up to the first CRLF, is compared. The partial-write
    // wording must appear exactly when partlyWritten is set.
    for (const auto& c : cases) {
      EditOutcome outcome;
      outcome.status = c.status;
      outcome.file = c.file;
      outcome.partlyWritten = c.partly;
      const std::optional<MessageRequest> m = EditFailureMessage(folder, outcome, c.item);
      QVERIFY(m.has_value());
      QCOMPARE(m->title, QString::fromUtf8(c.title));
      if (c.firstLine != nullptr) {
        QCOMPARE(m->text.split(QStringLiteral("\r\n")).first(), QString::fromUtf8(c.firstLine));
      }
      QCOMPARE(m->text.contains(QStringLiteral("qu'en Partie")), c.partly);
      QCOMPARE(m->buttons, MessageButtons::kOk);
    }
    // A default EditOutcome yields no message at all.
    QVERIFY(!EditFailureMessage(folder, EditOutcome(), EditedItem::kOther).has_value());
  }

  // In the ingredients rubric, focusing Command5 opens the edit field on the price cell with the
  // current price, and plays a click. In the recipe and menu rubrics it pops the context menu
  // instead.
  void Command5OpensThePriceOrPopsTheContextMenu() {
    EditingFixture fx(Cuisine());
    Principale3Form& f = fx.form();
    fx.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fx.window.get()));
    fx.Open(Rubric::kIngredients);
    fx.Select(2, QStringLiteral("Farine"));
    f.Text2->hide();
    f.Command5->show();
    f.Command5->setEnabled(true);
    QCOMPARE(f.Command5->text(), QStringLiteral("Modifier cet Ingrédient"));
    // Click count before the focus, so only the clicks caused by the focus are measured.
    const int clicks = fx.fake.sound.clicks;
    f.Command5->setFocus(Qt::TabFocusReason);
    QVERIFY(f.Text2->isVisible());
    QCOMPARE(fx.state().numcol, 3);
    QCOMPARE(f.Text2->text(), QStringLiteral("02.00"));
    QCOMPARE(
        f.Text2->toolTip(),
        QStringLiteral("Saisir le Prix (au Kg) ou (au Litre), puis Taper sur la Touche (ENTER)"));
    QVERIFY(fx.fake.sound.clicks > clicks);
    // Farine goes from 2.00 to 3 per kg. The 300 g line costs 0.9 and the 100 g line costs 0.3.
    // Tarte menus become 2.6 + 0.3 = 2.9, and Sablé menus become 0.3.
    fx.TypeAndEnter(QStringLiteral("3"));
    Records expected = Cuisine();
    expected.ingredients[1] = Ingredient("Farine", "03.00");
    expected.recipeLines[1] = RecipeLine("Tarte", "Farine", "300", "0.9");
    expected.recipeLines[4] = RecipeLine("Sablé", "Farine", "100", "0.3");
    expected.menuLines[0] = MenuLine("Dimanche", "Tarte", "2.9", "4");
    expected.menuLines[2] = MenuLine("Lundi", "Tarte", "2.9", "6");
    expected.menuLines[3] = MenuLine("Lundi", "Sablé", "0.3", "3");
    expected.menuLines[4] = MenuLine("Goûter", "Sablé", "0.3", "1");
    QVERIFY(fx.Read() == FilesOf(expected, fx.initial));

    fx.Open(Rubric::kRecipes);
    f.Command5->setEnabled(true);
    // Focus goes to Command1 first, so the focus given to Command5 is a real change of focus.
    f.Command1->setFocus(Qt::TabFocusReason);
    f.Command5->setFocus(Qt::TabFocusReason);
    QVERIFY(f.mnRecettes->isVisible());
    // The menu is hidden before the next rubric is opened.
    f.mnRecettes->hide();
    fx.Open(Rubric::kMenus);
    f.Command5->setEnabled(true);
    f.Command1->setFocus(Qt::TabFocusReason);
    f.Command5->setFocus(Qt::TabFocusReason);
    QVERIFY(f.mnMenus->isVisible());
    f.mnMenus->hide();
  }

  // In the recipe and menu rubrics Command5 pops up its context menu at the
  // pointer, whether the focus came from a press on the button or from the
  // keyboard.
  void Command5PopsItsMenuAtThePointer() {
    // One fixture serves every case, so each pass first makes the window active again after the
    // previous menu.
    EditingFixture fx(Cuisine());
    Principale3Form& f = fx.form();
    const struct {
      Rubric rubric;
      QMenu* menu;
    } cases[] = {{Rubric::kRecipes, f.mnRecettes}, {Rubric::kMenus, f.mnMenus}};
    for (const auto& c : cases) {
      for (bool byPress : {true, false}) {
        // The window is active again once the menu before has closed.
        fx.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx.window.get()));
        fx.Open(c.rubric);
        fx.ClickCell(0, 2);
        QVERIFY(f.Command5->isEnabled());
        f.Command1->setFocus(Qt::TabFocusReason);
        QPoint pointer;
        if (byPress) {
          // A point 12 px in from the right edge, at mid-height. Its global position is fixed
          // before the press, because the button can change size under the pointer.
          const QPoint at(f.Command5->width() - 12, f.Command5->height() / 2);
          // The button grows under the pointer: the press lands where the
          // pointer is.
          pointer = f.Command5->mapToGlobal(at);
          QTest::mouseMove(f.Command5, at);
          QTest::mousePress(f.Command5, Qt::LeftButton, {}, f.Command5->mapFromGlobal(pointer));
        } else {
          // In the keyboard path the pointer rests over MyFrame4, off the button, and the menu
          // must still open there.
          const QPoint at(f.MyFrame4->width() / 2, 8);
          pointer = f.MyFrame4->mapToGlobal(at);
          QTest::mouseMove(f.MyFrame4, at);
          f.Command5->setFocus(Qt::TabFocusReason);
        }
        // The pointer did not move during the press or the focus change, so the menu position can
        // be compared with it.
        QCOMPARE(QCursor::pos(), pointer);
        QVERIFY(c.menu->isVisible());
        // The menu's top-left corner is placed exactly at the pointer.
        QCOMPARE(c.menu->pos(), pointer);
        c.menu->hide();
        if (byPress) {
          // Released only after the menu is hidden. The release must not bring the menu back.
          QTest::mouseRelease(f.Command5, Qt::LeftButton, {}, f.Command5->mapFromGlobal(pointer));
        }
        QVERIFY(!c.menu->isVisible());
      }
    }
  }

  // An empty name raises the incomplete-entry warning once. The field stays open for another try,
  // and nothing is written.
  void EmptyEntryKeepsTheFieldOpen() {
    EditingFixture fx(Cuisine());
    fx.Open(Rubric::kIngredients);
    fx.Edit(2, QStringLiteral("Sucre"), 2, QString());
    QCOMPARE(fx.fake.messages.shown.size(), 1);
    QCOMPARE(fx.fake.messages.shown[0].title, QStringLiteral("Saisie Incomplète..."));
    QVERIFY(fx.form().Text2->isVisible());
    QVERIFY(fx.Read() == fx.initial);
  }

  // Input that is empty or only spaces counts as incomplete. "0" has content, so it is accepted.
  void EmptyEntryIsRefusedWithSaisieIncomplete() {
    QVERIFY(IsIncompleteEntry(QString()));
    QVERIFY(IsIncompleteEntry(QStringLiteral("   ")));
    QVERIFY(!IsIncompleteEntry(QStringLiteral("0")));
    const MessageRequest m = IncompleteEntryMessage();
    QCOMPARE(m.title, QStringLiteral("Saisie Incomplète..."));
    // The two lines of the text are joined by CRLF.
    QCOMPARE(m.text, QStringLiteral("Une Zone de Saisie ne doit jamais être Vide...!\r\n"
                                    "Elle comporte des Chiffres ou des Caractères...!"));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    QCOMPARE(m.buttons, MessageButtons::kOk);
  }
};

// Creates the application and runs every private slot as a test.
QTEST_MAIN(InPlaceEditingTest)
#include "in_place_editing_test.moc"
