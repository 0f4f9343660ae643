// The interactive help of the real main window: the help texts by control,
// mode and rubric, the show/hide actions of the help panel, the switch
// files, the growing left-hand buttons, the bubble, the column info panel and
// the drag of the help panel. Pointer moves and presses are sent to the
// controls as the window system would.
#include "windows/main/help.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

#include "windows/form/form_widgets.h"
#include "windows/main/help_texts.h"
#include "testing/catalogue_files.h"
#include "testing/list_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// A point of `widget` over no visible child (the widget's own surface).
QPoint FreePoint(QWidget* widget) {
  // Scans rows from height minus 2 upward in 3-pixel steps, each row from x = 2 rightward, and
  // returns the first point with no visible child; a 10 by 10 widget is tried at (2,8), (5,8),
  // (8,8), then (2,5), and so on. Falls back to (1,1) when every tried point is covered.
  for (int y = widget->height() - 2; y > 0; y -= 3) {
    for (int x = 2; x < widget->width(); x += 3) {
      QWidget* child = widget->childAt(x, y);
      if (child == nullptr || !child->isVisible()) return {x, y};
    }
  }
  return {1, 1};
}

// Builds a mouse event at a widget-local point, with its matching global position, and delivers it
// with sendEvent straight to that widget, so the handler runs before the call returns.
void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
          Qt::MouseButtons held = Qt::NoButton) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A point of `widget` where the window finds `widget` itself under the
// pointer (no child, sibling or panel lies over it there).
QPoint PointOverItself(QWidget* widget) {
  // Unlike FreePoint, asks the top-level window which widget is topmost at each point, so siblings
  // and overlapping panels count too; same scan order and same (1,1) fallback.
  QWidget* window = widget->window();
  for (int y = widget->height() - 2; y > 0; y -= 3) {
    for (int x = 2; x < widget->width(); x += 3) {
      if (window->childAt(widget->mapTo(window, QPoint(x, y))) == widget) return {x, y};
    }
  }
  return {1, 1};
}

void Move(QWidget* widget, QPoint at = {3, 3}) { Send(widget, QEvent::MouseMove, at); }
// Hovers the panel's own surface rather than a child, which is how the tests put the buttons and
// pictures back to rest.
void MoveOverPanel(QWidget* panel) { Move(panel, FreePoint(panel)); }

// A press that reports the button as held, then a release that reports nothing held, both at
// (3,3).
void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint at(3, 3);
  Send(widget, QEvent::MouseButtonPress, at, button, button);
  Send(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// Same press and release pair with the right button, at a point the caller can choose, such as a
// panel's free surface.
void RightPress(QWidget* widget, QPoint at = {3, 3}) {
  Send(widget, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
  Send(widget, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

// Crlf prefixes one CRLF and Crlf2 two, matching help texts that open with one or two blank lines.
QString Crlf(const char* text) { return QStringLiteral("\r\n") + QString::fromUtf8(text); }
QString Crlf2(const char* text) { return QStringLiteral("\r\n\r\n") + QString::fromUtf8(text); }

// Leaves the combo holding just the given item, or empty when the text is empty. The padded names
// used below are trimmed in the help texts: " Tarte " appears as "(Tarte)" and "Menu du Jour  " as
// "(Menu du Jour)".
void SetChoice(QComboBox* combo, const QString& text) {
  combo->clear();
  if (!text.isEmpty()) combo->addItem(text);
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT
 private slots:
  // The same control can carry several rows because the text depends on Command7's caption, the
  // current rubric and Text2; Command8, for example, gives three texts for the three rubrics.
  void HelpTextByControlModeAndRubric_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");      // Command7's caption
    QTest::addColumn<int>("rubric");        // -1: none
    QTest::addColumn<QString>("text2");     // the edit field
    QTest::addColumn<QString>("expected");  // "<same>": the text stays
    const QString ing = "Créer un Ingrédient", rec = "Créer une Recette", men = "Créer un Menu";
    // none becomes an empty optional in the test body; 0 to 2 are cast to Rubric values.
    const int none = -1, ingredients = 0, recipes = 1, menus = 2;
    auto row = [](const char* name, const QString& control, const QString& kind, int rubric,
                  const QString& text2, const QString& expected) {
      QTest::newRow(name) << control << kind << rubric << text2 << expected;
    };
    row("Command1", "Command1", ing, none, "",
        "Vous permet d'Intervenir sur la Rubrique des Ingrédients, vous permettant ainsi de "
        "Créer, Modifier, Lister ou Imprimer cette Liste d'Ingrédients...");
    row("Command4", "Command4", ing, none, "",
        Crlf("Cette Commande vous permet de Quitter proprement le Logiciel tout simplement..."));
    row("MyButton10", "MyButton10", "", none, "",
        "Pour commencer, vous devez Choisir une des Rubrique Suivantes...!\r\n- Les "
        "Ingrédients\r\n- Les Recettes\r\n- Les Menus\r\npuis Ensuite Choisissez une "
        "Opérations...");
    row("MyFrame5", "MyFrame5", "", none, "",
        "Pour commencer, vous devez Choisir une des Rubrique Suivantes...\r\n- Les "
        "Ingrédients\r\n- Les Recettes\r\n- Les Menus\r\npuis Ensuite Choisissez une "
        "Opérations...");
    row("MyButton12", "MyButton12", "", none, "",
        Crlf("Cliquer pour Enlever l'Affichage de l'Aide Intéractive..."));
    row("Image14 logo", "Image14", "", none, "", Crlf2("Ceci est le Logo pour Ragouminette..."));
    row("Image10", "Image10", "", none, "",
        "Vous permet d'Afficher une Aide Intéractive vous apportant ainsi une Information "
        "Supplémentaire sur ce que vous Survolez...\r\nA Noter que si vous restez Cliqué-Gauche "
        "sur cette Aide, vous pouvez la Déplacer...");
    // Rows that expect "" show controls that clear the help text rather than leave it alone.
    row("Image22 pointer", "Image22", ing, none, "", "");
    row("Command7 recipe", "Command7", rec, recipes, "",
        Crlf2("Vous permet de Créer une Nouvelle Recette dans votre Base de Données..."));
    row("Label4 menu", "Label4", men, menus, "",
        Crlf2("Vous permet de Créer un Nouveau Menu dans votre Base de Données..."));
    row("Command8 ingredient", "Command8", ing, ingredients, "",
        Crlf("Vous permet d'Ajouter un Nouvel Ingrédient à votre Base de Données..."));
    row("Command8 recipe", "Command8", rec, recipes, "",
        Crlf("Vous permet d'Ajouter un Nouvel Ingrédient à votre Recette (Tarte) en Cours "
             "d'Affichage ou de Création..."));
    row("Command8 menu", "Command8", men, menus, "",
        Crlf("Vous permet d'Ajouter une Nouvelle Recette à votre Menu (Menu du Jour) en Cours "
             "d'Affichage ou de Création..."));
    // With the ingredients rubric, Command5 leaves Label23 untouched; with the recipes rubric it
    // names the selected ingredient from Text2.
    row("Command5 ingredient", "Command5", ing, ingredients, "Sel", "<same>");
    row("Command5 recipe", "Command5", rec, recipes, "Sel",
        Crlf("Vous permet de Supprimer l'Ingrédient Sélectionné (Sel) de votre (Recette) en "
             "Cours d'Affichage ou de Création..."));
    row("Command6 ingredient", "Command6", ing, ingredients, "Sel",
        Crlf("Vous permet de Supprimer l'Ingrédient Sélectionné (Sel) de votre Base de "
             "Données...\r\nMais cela aura pour Effet de le Supprimer également des Recettes "
             "l'Utilisants..."));
    row("Command6 recipe", "Command6", rec, recipes, "",
        "Vous permet de Supprimer la Recette (Tarte) en Cours d'Affichage ou de Création, de "
        "votre Base de Données...\r\nMais cela aura pour Effet de la Supprimer également des "
        "Menus l'Utilisants...");
    row("Command6 menu", "Command6", men, menus, "",
        Crlf("Vous permet de Supprimer le Menu (Menu du Jour) en Cours d'Affichage ou de "
             "Création, de votre Base de Données..."));
    row("Command9 recipe", "Command9", rec, recipes, "",
        Crlf2("Cliquez ICI pour Confirmer le NOM de la Nouvelle (Recette) que vous voulez "
              "Créer..."));
    row("Command9 ingredient", "Command9", ing, ingredients, "", "<same>");
    row("Command14 recipes", "Command14", rec, recipes, "",
        Crlf2("Cette Commande Enregistrera et donc Ajoutera dans votre Base de Données la "
              "Nouvelle Recette "));
    row("Command14 menus", "Command14", men, menus, "", "<same>");
    row("Label8 ingredient", "Label8", ing, ingredients, "",
        Crlf2("Vous permet de Créer un Nouvel Ingrédient dans votre Base de Données..."));
    row("Label8 menu", "Label8", men, menus, "",
        Crlf2("Ceci vous Indique le Prix de Revient du Menu Sélectionné..."));
    row("Image8 recipe", "Image8", rec, recipes, "",
        Crlf("Ceci est la Liste des Ingrédients présents dans votre Base de Données, faites "
             "votre Choix d'Ingrédients qui Constituront votre Recette..."));
    row("Label19 menus", "Label19", men, menus, "", "Liste des Menus");
    row("MyFrame12 none", "MyFrame12", "", none, "", "");
    row("MyFrame13 recipes", "MyFrame13", rec, recipes, "",
        Crlf("Liste des Recettes de votre Base de Données"));
    row("MyFrame13 ingredients", "MyFrame13", ing, ingredients, "", "");
    row("Text1 menu", "Text1", men, menus, "",
        Crlf("Saisissez ICI le Nom du Nouveau (Menu) que vous voulez Créer.\r\n(2 caractères "
             "au Minimum)..."));
    row("Text1 ingredient", "Text1", ing, ingredients, "", "<same>");
    row("Text5", "Text5", ing, ingredients, "",
        Crlf2("Saisir le Prix d'Achat de cet Ingrédient au Kilogramme ou au Litre...(ex: 12.50 "
              "le kg) ou (12.50 le Litre)..."));
    row("Text6", "Text6", rec, recipes, "",
        Crlf2("Saisir ICI la Quantité de l'Ingrédient que vous voulez Ajouter à cette Recette, "
              "(ex: 200 Grammes) ou (200 Mililitre)...\r\nou (1200 pour 1,2kg et 1,2Litre)"));
    row("MyFrame11 recipes", "MyFrame11", rec, recipes, "", Crlf("Création d'une Recettes"));
    row("MyFrame11 none", "MyFrame11", ing, none, "", "");
    row("Label21 recipe", "Label21", rec, recipes, "",
        Crlf2("Ceci est le Nom de la Recette Actuellement Listée..."));
    row("Label21 ingredient", "Label21", ing, ingredients, "", "<same>");
    row("MyFrame7 ingredient", "MyFrame7", ing, ingredients, "",
        Crlf2("Ceci est le Nom de l'Ingrédient Sélectionné..."));
    // The only row whose name relies on numcol 3: over the menus rubric, MyFrame7 names the
    // selected recipe.
    row("MyFrame7 menus column 3 edited", "MyFrame7", men, menus, "Tarte",
        Crlf2("Ceci est le Nom de la Recette Sélectionnée..."));
  }

  void HelpTextByControlModeAndRubric() {
    QFETCH(QString, control);
    QFETCH(QString, kind);
    QFETCH(int, rubric);
    QFETCH(QString, text2);
    QFETCH(QString, expected);
    ListFixture fx;
    Principale3Form& f = fx.form();
    f.Command7->setText(kind);
    // A rubric of -1 becomes an empty optional, meaning no rubric is chosen.
    fx.state().CurrentRubric =
        rubric < 0 ? std::optional<Rubric>() : std::optional<Rubric>(static_cast<Rubric>(rubric));
    fx.state().numcol = 3;
    SetChoice(f.Combo2, " Tarte ");
    SetChoice(f.Combo3, "Menu du Jour  ");
    f.Text2->setText(text2);
    // Label23 is preset to "<same>" so that a row expecting "<same>" proves the hover wrote
    // nothing.
    f.Label23->setText("<same>");
    // Looked up by object name, so every control string in the rows must match a form object name.
    QWidget* widget = f.window->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    // A free point keeps the move on the control's own surface rather than on one of its children.
    Move(widget, FreePoint(widget));
    QCOMPARE(f.Label23->text(), expected);
  }

  // Each control named in HelpTextTable and each button named in HoverLayoutTable must exist under
  // the form window; the name is the failure message, so a renamed widget shows up here.
  void EveryTableControlExistsInTheForm() {
    ListFixture fx;
    for (const HelpTextRow& row : HelpTextTable()) {
      QVERIFY2(fx.form().window->findChild<QWidget*>(row.control) != nullptr, row.control);
    }
    for (const HoverLayoutRow& row : HoverLayoutTable()) {
      QVERIFY2(fx.form().window->findChild<QPushButton*>(row.button) != nullptr, row.button);
    }
  }

  void ShowsAndHidesTheHelpPanel() {
    ListFixture fx;
    Principale3Form& f = fx.form();
    QVERIFY(!Shown(f.Picture3));
    f.mnaide->trigger();
    QVERIFY(Shown(f.Picture3));
    // While the help menu has the panel shown, mnaide is disabled; MyButton12 hides the panel and
    // enables it again.
    QVERIFY(!f.mnaide->isEnabled());
    QTest::mouseClick(f.MyButton12, Qt::LeftButton);
    QVERIFY(!Shown(f.Picture3));
    QVERIFY(f.mnaide->isEnabled());

    Click(f.Image10);  // shown: the menu item disabled
    QVERIFY(Shown(f.Picture3));
    QVERIFY(!f.mnaide->isEnabled());
    Click(f.Image5);  // hidden: the menu item disabled too
    QVERIFY(!Shown(f.Picture3));
    QVERIFY(!f.mnaide->isEnabled());
    // The second Image5 click shows the panel and enables mnaide, so the menu item does not simply
    // follow the panel's visibility.
    Click(f.Image5);
    QVERIFY(Shown(f.Picture3));
    QVERIFY(f.mnaide->isEnabled());
    Click(f.Image11);
    QVERIFY(!Shown(f.Picture3));
    QVERIFY(f.mnaide->isEnabled());

    // Neither switch file: MyButton10 toggles like Image5 and creates no file.
    QTest::mouseClick(f.MyButton10, Qt::LeftButton);
    // With no switch file present, MyButton10 shows the panel and mnaide stays enabled.
    QVERIFY(Shown(f.Picture3));
    QVERIFY(f.mnaide->isEnabled());
    // No .qz6 file is created in that case.
    QCOMPARE(QDir(fx.dir.path()).entryList({"*.qz6"}, QDir::Files), QStringList());

    // A right press toggles once, on a button, an icon or a panel; not on
    // Command7, which is not in the list, nor on its panel through it.
    RightPress(f.Command1);
    QVERIFY(!Shown(f.Picture3));
    RightPress(f.Image11);
    QVERIFY(Shown(f.Picture3));
    RightPress(f.MyFrame2, FreePoint(f.MyFrame2));
    QVERIFY(!Shown(f.Picture3));
    // Command7 ignores the right press; the panel stays hidden.
    RightPress(f.Command7);
    QVERIFY(!Shown(f.Picture3));
    QVERIFY(f.mnaide->isEnabled());
    // The pointer over Image11 shows the panel.
    Move(f.Image11);
    QVERIFY(Shown(f.Picture3));
    // The pointer over an operation button hides it for the bubble.
    Move(f.Command7);
    // The bubble, Picture2, replaces the help panel.
    QVERIFY(!Shown(f.Picture3));
    QVERIFY(Shown(f.Picture2));
  }

  // Each row gives the switch file present before, the file expected after a MyButton10 click, and
  // whether the right press and the hover toggle the panel beforehand. A stai.qz6 stops the
  // toggling; okai.qz6 or no file lets it happen. MyButton10 swaps stai and okai, and creates
  // neither when none is present.
  void SwitchFilesChooseRightPressToggling_data() {
    QTest::addColumn<QString>("before");  // the switch file present, or ""
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("togglesBefore");
    QTest::newRow("stai") << "stai.qz6"
                          << "okai.qz6" << false;
    QTest::newRow("okai") << "okai.qz6"
                          << "stai.qz6" << true;
    QTest::newRow("neither") << ""
                             << "" << true;
  }

  void SwitchFilesChooseRightPressToggling() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, togglesBefore);
    ListFixture fx;
    Principale3Form& f = fx.form();
    const QDir folder(fx.dir.path());
    // Opening for writing is enough to create the switch file; it stays empty.
    if (!before.isEmpty()) QVERIFY(QFile(folder.filePath(before)).open(QIODevice::WriteOnly));

    // A right press on Command2 and a hover over Image11 both obey the switch file.
    RightPress(f.Command2);
    QCOMPARE(Shown(f.Picture3), togglesBefore);
    // Hidden again between checks, so each check starts from a hidden panel.
    f.Picture3->hide();
    Move(f.Image11);
    QCOMPARE(Shown(f.Picture3), togglesBefore);
    f.Picture3->hide();
    // The help icons still work.
    Click(f.Image10);
    // Clicks on the help icons show the panel whatever the switch file says.
    QVERIFY(Shown(f.Picture3));
    f.Picture3->hide();

    // MyButton10 always shows the panel and swaps the switch file.
    QTest::mouseClick(f.MyButton10, Qt::LeftButton);
    QVERIFY(Shown(f.Picture3));
    const QStringList files = folder.entryList({"*.qz6"}, QDir::Files);
    QCOMPARE(files, after.isEmpty() ? QStringList() : QStringList({after}));
    // The new switch file is empty: only its presence counts.
    if (!after.isEmpty()) QCOMPARE(QFileInfo(folder.filePath(after)).size(), 0);
    // Toggling is off only when stai.qz6 is present after the swap.
    QCOMPARE(fx.window->help().RightPressToggles(), after != "stai.qz6");
  }

  // A system install keeps the switch files in the user's settings folder,
  // neither beside the programs nor among the data.
  void SwitchFilesLieInTheSettingsFolderOfASystemInstall() {
    // Three separate temporary folders, so it can be seen which of them holds the switch files
    // that count.
    QTemporaryDir programs, data, settings;
    FakePlatform os;
    os.system.programFolder = programs.path();
    os.system.dataFolder = data.path();
    os.system.settingsFolder = settings.path();
    os.system.systemInstall = true;
    Principale3 window;
    QVERIFY(window.Load());
    // stai.qz6 in the program and data folders is ignored, so toggling stays on.
    QVERIFY(QFile(programs.filePath("stai.qz6")).open(QIODevice::WriteOnly));
    QVERIFY(QFile(data.filePath("stai.qz6")).open(QIODevice::WriteOnly));
    QVERIFY(window.help().RightPressToggles());
    // Only the settings folder's stai.qz6 turns toggling off.
    QVERIFY(QFile(settings.filePath("stai.qz6")).open(QIODevice::WriteOnly));
    QVERIFY(!window.help().RightPressToggles());
    // The swap replaces stai.qz6 by okai.qz6 in the settings folder and leaves the other two
    // folders as they were.
    window.help().FlipSwitchFiles();
    QVERIFY(QFile::exists(settings.filePath("okai.qz6")));
    QVERIFY(!QFile::exists(settings.filePath("stai.qz6")));
    QVERIFY(QFile::exists(programs.filePath("stai.qz6")));
    QVERIFY(QFile::exists(data.filePath("stai.qz6")));
  }

  void LeftButtonsGrowUnderThePointerAndRestOverAPanel() {
    ListFixture fx;
    Principale3Form& f = fx.form();
    // Every table row is checked against its resting top, its under-pointer geometry and the bold
    // font, then brought back to rest by a hover over MyFrame4.
    for (const HoverLayoutRow& row : HoverLayoutTable()) {
      const QString name = row.button;
      auto* button = f.window->findChild<QPushButton*>(name);
      // Left and width are read in twips before the hover, because a negative left or width in
      // underPointer means the button keeps its own.
      const int left = LeftTwips(button), width = WidthTwips(button);
      QCOMPARE(button->y(), TwipsToPixels(row.resting.top));
      QVERIFY2(!button->font().bold(), row.button);
      Move(button);
      QCOMPARE(button->y(), TwipsToPixels(row.underPointer.top));
      QCOMPARE(button->height(), TwipsToPixels(row.underPointer.height));
      QCOMPARE(button->x(),
               TwipsToPixels(row.underPointer.left >= 0 ? row.underPointer.left : left));
      QCOMPARE(button->width(),
               TwipsToPixels(row.underPointer.width >= 0 ? row.underPointer.width : width));
      QVERIFY2(button->font().bold(), row.button);
      // Back at rest only top, height and the font are checked; x and width are not compared
      // again.
      MoveOverPanel(f.MyFrame4);
      QCOMPARE(button->y(), TwipsToPixels(row.resting.top));
      QCOMPARE(button->height(), TwipsToPixels(row.resting.height));
      QVERIFY(!button->font().bold());
    }
    // The two buttons that change their caption and font size.
    Move(f.Command4);
    // Under the pointer Command4 reads Quitter at 16 points and MyButton7 reads Menu Principal at
    // 14; a hover over MyFrame5 puts both back to their short captions at 12 points.
    QCOMPARE(f.Command4->text(), QString("Quitter"));
    QCOMPARE(f.Command4->font().pointSizeF(), 16.0);
    Move(f.MyButton7);
    QCOMPARE(f.MyButton7->text(), QString("Menu Principal"));
    QCOMPARE(f.MyButton7->font().pointSizeF(), 14.0);
    MoveOverPanel(f.MyFrame5);
    QCOMPARE(f.Command4->text(), QString("Fermer et Sortir"));
    QCOMPARE(f.Command4->font().pointSizeF(), 12.0);
    QCOMPARE(f.MyButton7->text(), QString("Menu"));
    QCOMPARE(f.MyButton7->font().pointSizeF(), 12.0);
    // A pointer move over a button inside the panel is the button's alone.
    Move(f.Command1);
    // Delivered to MyFrame1 at Command1's centre, this move must not undo the bold font that the
    // previous move gave Command1.
    Move(f.MyFrame1, f.Command1->geometry().center());
    QVERIFY(f.Command1->font().bold());
  }

  void OperationButtonsShowTheBubble() {
    ListFixture fx;
    Principale3Form& f = fx.form();
    f.Command7->setText("Créer un Ingrédient");
    fx.state().CurrentRubric = Rubric::kIngredients;
    f.Text2->setText("Sel");
    // The help panel is shown first to check that the bubble hides it.
    f.Picture3->show();
    QVERIFY(Shown(f.MyFrame5));
    // The pointer lands at (10,4) inside Command6; these offsets reappear in the bubble position
    // below.
    Move(f.Command6, {10, 4});
    QVERIFY(!Shown(f.MyFrame5));
    QVERIFY(!Shown(f.Picture3));
    QVERIFY(Shown(f.Picture2));
    QVERIFY(
        f.Label20->text().startsWith("\r\nVous permet de Supprimer l'Ingrédient Sélectionné "
                                     "(Sel) de votre Base de Données..."));
    // The bubble and the help panel carry the same text.
    QCOMPARE(f.Label20->text(), f.Label23->text());
    // A delete button shows a red "!" glyph of size 480; Command8 below gets a navy "i".
    QCOMPARE(f.Image3->pixmap().toImage(), form::Glyph("!", form::kRed, 480).toImage());
    // Bubble x in twips is Command6's width, minus 400, plus 5 times the pointer's x: a width of
    // 1200 gives 1200 - 400 + 50 = 850. Bubble y is Command6's top, minus 400, plus 1560, plus the
    // raw pointer y of 4.
    QCOMPARE(f.Picture2->x(), TwipsToPixels(WidthTwips(f.Command6) - 400 + 5 * 10));
    QCOMPARE(f.Picture2->y(), TwipsToPixels(TopTwips(f.Command6) - 400 + 1560 + 4));
    // The hovered button is raised to 1510 twips; at rest it sits at 1560.
    QCOMPARE(f.Command6->y(), TwipsToPixels(1510));
    QVERIFY(f.Command6->font().bold());

    Move(f.Command8, {2, 2});
    QCOMPARE(f.Image3->pixmap().toImage(), form::Glyph("i", form::kNavy, 480).toImage());

    // A hover over MyFrame2 hides the bubble and puts Command6 back to rest.
    MoveOverPanel(f.MyFrame2);
    QVERIFY(!Shown(f.Picture2));
    QVERIFY(!f.Command6->font().bold());
    QCOMPARE(f.Command6->y(), TwipsToPixels(1560));
  }

  // alsoHelp is true only in the composing row, where the column text is also copied into the help
  // panel; the last row shows MyFrame8 leaving the text alone over the ingredients list.
  void ColumnButtonsExplainTheirColumn_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("composing");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alsoHelp");
    QTest::newRow("MyButton8 composing")
        << "MyButton8"
        << "Liste des Menus" << true << "Désignation"
        << Crlf("En Création de Menu vous ne pouvez pas Trier les Colonnes...") << true;
    QTest::newRow("MyButton9 ingredients")
        << "MyButton9"
        << "Liste des Ingrédients" << false << "Prix"
        << "Cette colonne vous Indique le Prix de Revient au (Kilo ou au Litre) de Chaque "
           "Ingrédient Constituant vos futures Recettes.\r\nVous pouvez Trier la Colonne dans "
           "l'Odre Croissant/Décroissant..."
        << false;
    QTest::newRow("MyButton11")
        << "MyButton11"
        << "Liste des Menus" << false << "Parts"
        << "Cette Colonne vous permet de Déterminer le Nombre de Parts (Maximum 99) pour la "
           "Recette Correspondante à la Ligne Cliquée.\r\nTous les Menus seront Recalculer "
           "Automatiquement..."
        << false;
    QTest::newRow("MyFrame8 menus")
        << "MyFrame8"
        << "Liste des Menus" << false << "Prix de Revient d'un Menu:"
        << "Ceci est le Prix de Revient Exact du Menu Actuellement Affiché...\r\nEn tenant "
           "compte du Nombre de Parts Réalisables pour chaque Recette..."
        << false;
    QTest::newRow("MyFrame8 ingredients") << "MyFrame8"
                                          << "Liste des Ingrédients" << false << "Prix"
                                          << "<same>" << false;
  }

  void ColumnButtonsExplainTheirColumn() {
    QFETCH(QString, source);
    QFETCH(QString, list);
    QFETCH(bool, composing);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, alsoHelp);
    ListFixture fx;
    Principale3Form& f = fx.form();
    // These captions become the titles shown in Label28.
    f.MyButton8->setText("Désignation");
    f.MyButton9->setText("Prix");
    f.MyButton11->setText("Parts");
    f.Label19->setText(list);
    // Frame3's visibility stands for the composition mode.
    f.Frame3->setVisible(composing);
    f.Picture2->show();
    // Sentinels: "<same>" means the column text was not written, "<help>" means the help panel was
    // not written.
    f.Label27->setText("<same>");
    f.Label23->setText("<help>");
    auto* widget = f.window->findChild<QWidget*>(source);
    const QPoint at(4, 2);
    Move(widget, at);
    QVERIFY(!Shown(f.Picture2));
    QVERIFY(Shown(f.Picture11));
    QCOMPARE(f.Label28->text(), title);
    QCOMPARE(f.Label27->text(), text);
    QCOMPARE(f.Label23->text(), alsoHelp ? text : QString("<help>"));
    // Expected position of Picture11: the source's origin in twips plus 5 twips per pointer pixel,
    // so (4,2) adds 20 to left and 10 to top. MyFrame8 then shifts it 1700 left and 1100 up; the
    // buttons shift it 500 down, and MyButton9 3000 left, MyButton11 4000 left, MyButton8 not at
    // all.
    const QPoint origin = widget->mapTo(f.window, QPoint(0, 0));
    int left = PixelsToTwips(origin.x()) + 5 * at.x();
    int top = PixelsToTwips(origin.y()) + 5 * at.y();
    if (source == "MyFrame8") {
      left -= 1700;
      top -= 1100;
    } else {
      top += 500;
      left -= source == "MyButton9" ? 3000 : source == "MyButton11" ? 4000 : 0;
    }
    QCOMPARE(f.Picture11->pos(), QPoint(TwipsToPixels(left), TwipsToPixels(top)));

    // A hover over MyFrame3 hides the column info panel.
    MoveOverPanel(f.MyFrame3);
    QVERIFY(!Shown(f.Picture11));
  }

  void RubricButtonsCountTheirEntries() {
    ListFixture fx;
    // Three ingredients and no menus are written, then loaded, so the tooltips count 3 and 0.
    WriteIngredients(fx.DataFolder(), {{"Sucre", "1.5"}, {"Beurre", "12.50"}, {"Sel", "1"}});
    Principale3Form& f = fx.form();
    LoadAllIntoForm(fx.window->context());
    Move(f.Command1);
    QCOMPARE(f.Command1->toolTip(), QString("Base de Données des (3) Ingrédients"));
    // The tooltip also carries a title, checked here through TipTitle.
    QCOMPARE(TipTitle(f.Command1), QString("Choix Rubrique:"));
    Move(f.Command3);
    QCOMPARE(f.Command3->toolTip(), QString("Base de Données des (0) Menus"));
  }

  // The print icon under the pointer takes the pictures of Image24 (and
  // Image26 that of Image27); a pointer move over Frame3, MyFrame3 or
  // MyFrame10 puts both back. The pointer moves through the window system.
  void PrintIconsTakeTheirHoverPicturesAndGetThemBack() {
    ListFixture fx;
    WriteIngredients(fx.DataFolder(), {{"Beurre", "10.00"}, {"Sucre", "1.50"}});
    WriteRecipes(fx.DataFolder(), {{"Tarte", "Beurre", "200", "02.00"}});
    Principale3Form& f = fx.form();
    fx.Show();
    LoadAllIntoForm(fx.window->context());
    // The resting pictures are captured first; Image24 and Image27 hold different hover pictures,
    // and all three spare images stay hidden.
    const QImage icon = f.Image23->pixmap().toImage();
    const QImage shadow = f.Image26->pixmap().toImage();
    QVERIFY(!icon.isNull() && !shadow.isNull());
    QVERIFY(f.Image24->pixmap().toImage() != icon);
    QVERIFY(f.Image27->pixmap().toImage() != shadow);
    QVERIFY(!Shown(f.Image24) && !Shown(f.Image26) && !Shown(f.Image27));

    const struct {
      const char* panel;
      // A pointer to member picks the rubric button that shows each case's panel.
      QPushButton* Principale3Form::*rubric;
      bool composing;  // Command7 opens the composition panel first
    } cases[] = {{"MyFrame3", &Principale3Form::Command1, false},
                 {"MyFrame10", &Principale3Form::Command1, false},
                 {"Frame3", &Principale3Form::Command2, true}};
    for (const auto& c : cases) {
      (f.*c.rubric)->click();
      QVERIFY2(f.Image23->isVisible(), c.panel);
      // The pointer goes first to (5,5) and then to the centre, so the second step is a real
      // change of position inside the icon.
      QTest::mouseMove(f.Image23, QPoint(5, 5));
      QTest::mouseMove(f.Image23, f.Image23->rect().center());
      QVERIFY2(f.Image23->pixmap().toImage() == f.Image24->pixmap().toImage(), c.panel);
      QVERIFY2(f.Image26->pixmap().toImage() == f.Image27->pixmap().toImage(), c.panel);
      QCOMPARE(f.Label28->text(), QString("Imprimer:"));
      if (c.composing) {
        // In composition the Command7 click opens the composition panel first; the hover pictures
        // are still in place after it.
        f.Command7->click();
        // Moving away from the icon is not enough: the pictures stay.
        QVERIFY(f.Image23->pixmap().toImage() == f.Image24->pixmap().toImage());
      }
      QWidget* panel = f.window->findChild<QWidget*>(c.panel);
      QVERIFY2(panel->isVisible(), c.panel);
      // PointOverItself makes the move land on the panel itself, not on one of its children or on
      // an overlapping sibling.
      QTest::mouseMove(panel, PointOverItself(panel));
      QVERIFY2(f.Image23->pixmap().toImage() == icon, c.panel);
      QVERIFY2(f.Image26->pixmap().toImage() == shadow, c.panel);
    }
  }

  void DragsTheHelpPanel() {
    ListFixture fx;
    Principale3Form& f = fx.form();
    f.Picture3->show();
    const QPoint panel = f.Picture3->pos();
    const QPoint window = f.window->pos();
    // Pressed at (10,5) and moved to (30,25) with the left button held, the panel follows the
    // pointer's change of (20,20).
    Send(f.Label25, QEvent::MouseButtonPress, {10, 5}, Qt::LeftButton, Qt::LeftButton);
    Send(f.Label25, QEvent::MouseMove, {30, 25}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(f.Picture3->pos(), panel + QPoint(20, 20));
    Send(f.Label25, QEvent::MouseButtonRelease, {30, 25}, Qt::LeftButton, Qt::NoButton);
    // After the release, a move with no button held drags nothing: the panel stays put, the window
    // has not moved, and the dragging flag is cleared.
    Send(f.Label25, QEvent::MouseMove, {50, 50});
    QCOMPARE(f.Picture3->pos(), panel + QPoint(20, 20));
    QCOMPARE(f.window->pos(), window);
    QVERIFY(!fx.state().dragging);
  }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
