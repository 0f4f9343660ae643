// The rubric buttons, the selection lists, the list builders and the timed
// reload, driven through the real main window on record files in a
// temporary folder.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "catalogue/catalogue.h"
#include "testing/catalogue_files.h"
#include "testing/list_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Pads on the right with spaces up to the given width and never cuts longer text, matching the
// fixed-width name cells: 50 characters in the lists and 60 in the selection lists.
QString Pad(const QString& text, int width) { return text.leftJustified(width, ' '); }

}  // namespace

class RubricsTest : public QObject {
  Q_OBJECT
 private slots:
  void IngredientRubricListsEveryIngredientSortedByName() {
    ListFixture fx;
    // Sel has an empty price, and Beurre appears twice with different prices.
    WriteIngredients(fx.DataFolder(),
                     {{"Sucre", "1.5"}, {"Beurre", "12.50"}, {"Sel", ""}, {"Beurre", "8"}});
    fx.Show();
    Principale3Form& f = fx.form();
    f.Command1->click();

    // The button shows 3 although four lines are listed.
    QCOMPARE(f.Command1->text(), QString("Ingrédients (3)"));
    QVERIFY(Shown(f.Image23));
    QCOMPARE(ListFixture::Headers(f.ListView1),
             QStringList({"N°Ingrédient", "Désignation des Ingrédients", "Prix au Kg ou au Litre",
                          "Prix Millième"}));
    // Widths are in twips; the number column and the thousandth-price column are hidden at 0.
    QCOMPARE(ListFixture::WidthsTwips(f.ListView1), QList<int>({0, 7005, 3000, 0}));
    QVERIFY(f.ListView1->headerItem()->textAlignment(2) & Qt::AlignHCenter);
    QVERIFY(f.ListView1->topLevelItem(0)->textAlignment(2) & Qt::AlignHCenter);
    // The first cell is the line's 1-based position in the file, so the two Beurre lines keep
    // their file order, 2 then 4, under the name sort. An empty price reads 00.00. The thousandth
    // price is the price divided by 1000 and rounded to the cent: 12.50 gives 0.0125, shown as
    // 00.01, while 1.5 gives 0.0015, shown as 00.00.
    QCOMPARE(ListFixture::Cells(f.ListView1),
             QList<QStringList>({{"2", Pad("Beurre", 50), "12.50", "00.01"},
                                 {"4", Pad("Beurre", 50), "08.00", "00.01"},
                                 {"3", Pad("Sel", 50), "00.00", "00.00"},
                                 {"1", Pad("Sucre", 50), "01.50", "00.00"}}));
    QVERIFY(Shown(f.ListView1));
    QCOMPARE(f.ListView1->palette().color(QPalette::Base), QColor(Qt::white));

    QVERIFY(fx.state().CurrentRubric == Rubric::kIngredients);
    QCOMPARE(f.Label19->text(), QString("Liste des Ingrédients"));
    QVERIFY(Shown(f.Label19) && Shown(f.MyFrame12));
    // The banner frame is 200 twips wider than its label, and the label sits 100 twips from its
    // parent's left.
    QCOMPARE(f.MyFrame12->width(), f.Label19->width() + TwipsToPixels(200));
    QCOMPARE(f.Label19->x(), TwipsToPixels(100));
    QCOMPARE(f.Label6->text(), QString("Les Ingrédients"));
    QCOMPARE(f.MyFrame1->caption(), QString("Les Ingrédients"));
    QCOMPARE(f.Label3->text(), QString("Choisissez votre Ingrédient"));
    QCOMPARE(f.MyFrame3->caption(), QString("Choisissez votre Ingrédient"));
    QCOMPARE(f.Combo1->toolTip(), QString("Cliquez et Choisissez votre Ingrédient..."));
    QVERIFY(!Shown(f.Combo1) && !Shown(f.Combo2) && !Shown(f.Combo3) && !Shown(f.Image8));
    QVERIFY(!Shown(f.MyFrame13));
    QVERIFY(!Shown(f.MyFrame5));
    QCOMPARE(f.Command7->text(), QString("Créer un Ingrédient"));
    QCOMPARE(f.Command8->text(), QString("Ajouter un Ingrédient"));
    QCOMPARE(f.Command5->text(), QString("Modifier cet Ingrédient"));
    QCOMPARE(f.Command6->text(), QString("Supprimer cet Ingrédient"));
    QVERIFY(f.Command7->isEnabled() && f.Command8->isEnabled());
    // The modify and delete buttons stay disabled, and modify stays hidden, while no row is
    // chosen.
    QVERIFY(!Shown(f.Command5) && !f.Command5->isEnabled() && !f.Command6->isEnabled());
    QVERIFY(f.ImpTousLesIngredients->isEnabled());
    QVERIFY(!f.impLaRecette->isEnabled() && !f.ImpCeMenu->isEnabled());

    // The column buttons lie over headers 2 and 3 and carry their texts.
    QCOMPARE(f.MyButton8->text(), QString("Désignation des Ingrédients"));
    QCOMPARE(f.MyButton9->text(), QString("Prix au Kg ou au Litre"));
    QVERIFY(Shown(f.MyButton8) && Shown(f.MyButton9) && !Shown(f.MyButton11));
    const int listLeft = f.ListView1->x();
    QCOMPARE(f.MyButton8->geometry().left(), listLeft + TwipsToPixels(30));
    QCOMPARE(f.MyButton8->width(), TwipsToPixels(7000) + TwipsToPixels(20));
    // MyButton9 starts where the 7000-twip name section ends, plus 50 twips, and both buttons sit
    // 20 twips below the list's top.
    QCOMPARE(f.MyButton9->geometry().left(), listLeft + TwipsToPixels(50) + TwipsToPixels(7000));
    QCOMPARE(f.MyButton9->width(), TwipsToPixels(3000) + TwipsToPixels(30));
    QCOMPARE(f.MyButton9->y(), f.ListView1->y() + TwipsToPixels(20));
  }

  // The window is not shown here either. Clicking the rubric creates the missing ingredients file
  // and shows no message.
  void EmptyFolderGivesHeadersOnly() {
    ListFixture fx;
    Principale3Form& f = fx.form();
    f.Command1->click();
    QVERIFY(std::filesystem::exists(fx.DataFolder() / kIngredientsFileName));
    QCOMPARE(f.Command1->text(), QString("Ingrédients (0)"));
    QVERIFY(!Shown(f.Image23));
    QCOMPARE(f.ListView1->columnCount(), 4);
    QCOMPARE(f.ListView1->topLevelItemCount(), 0);
    QVERIFY(fx.platform.messages.shown.isEmpty());

    // An empty recipe rubric still shows its selection list, which is empty. It keeps the four
    // headers and leaves the cost label hidden with a total of zero.
    f.Command2->click();
    QCOMPARE(f.Command2->text(), QString("Recettes (0)"));
    QVERIFY(Shown(f.Combo2));
    QCOMPARE(f.Combo2->count(), 0);
    QCOMPARE(f.ListView1->topLevelItemCount(), 0);
    QCOMPARE(ListFixture::Headers(f.ListView1).size(), 4);
    QVERIFY(!f.impLaRecette->isEnabled());
    QVERIFY(!Shown(f.Label8) && !Shown(f.MyFrame8));
    QCOMPARE(fx.state().TotalExistant, 0.0);
  }

  void RecipeRubricShowsTheFirstRecipeThenTheChosenOne() {
    ListFixture fx;
    // There are two recipes over six lines, and one Tarte line has no ingredient name.
    WriteRecipes(fx.DataFolder(), {{"Tarte", "Farine", "200", "02.50"},
                                   {"Tarte", "Beurre", "100", "01.25"},
                                   {"Crumble", "Pomme", "300", "1.004"},
                                   {"Tarte", "", "5", "09.99"},
                                   {"Crumble", "Sucre", "50", "1.004"},
                                   {"Tarte", "Sel", "10", "00.10"}});
    fx.Show();
    Principale3Form& f = fx.form();
    f.Command2->click();

    // Crumble sorts first, so it is selected and listed straight away; its selection entry is
    // padded to 60.
    QCOMPARE(f.Command2->text(), QString("Recettes (2)"));
    QVERIFY(Shown(f.Combo2) && !Shown(f.Combo1) && !Shown(f.Combo3) && Shown(f.Image8));
    QCOMPARE(f.Combo2->currentIndex(), 0);
    QCOMPARE(f.Combo2->itemText(0), Pad("Crumble", 60));
    QCOMPARE(f.Label3->text(), QString("Crumble"));
    QCOMPARE(f.MyFrame3->caption(), QString());
    // Each line is rounded to the cent before it is added.
    QCOMPARE(ListFixture::Cells(f.ListView1),
             QList<QStringList>({{"3", Pad("Pomme", 50), Pad("300", 10), "01.00"},
                                 {"5", Pad("Sucre", 50), Pad("50", 10), "01.00"}}));
    // Two lines of 1.004 each round to 1.00, which gives 2.00; summing first would give 2.008,
    // shown as 02.01.
    QCOMPARE(f.Label8->text(), QString("Coût Réel de la Recette 02.00"));
    QCOMPARE(f.MyFrame8->caption(), f.Label8->text());
    QVERIFY(Shown(f.Label8) && Shown(f.MyFrame8));
    QCOMPARE(fx.state().TotalExistant, 2.0);
    QCOMPARE(fx.state().NbLignesExistantes, 2);
    QCOMPARE(f.MyFrame7->caption(), QString("Crumble"));
    QVERIFY(Shown(f.MyFrame7));
    QVERIFY(!Shown(f.MyButton13));
    QVERIFY(Shown(f.MyFrame13));
    QCOMPARE(f.MyFrame13->x(), f.Combo2->x() - TwipsToPixels(100));
    QCOMPARE(f.MyFrame13->width(), f.Combo2->width() + TwipsToPixels(200));
    QCOMPARE(f.Command7->text(), QString("Créer une Recette"));
    QCOMPARE(f.Command6->text(), QString("Supprimer cette Recette"));
    QVERIFY(Shown(f.Command5) && !f.Command5->isEnabled() && f.Command6->isEnabled());
    QVERIFY(f.impLaRecette->isEnabled() && !f.ImpTousLesIngredients->isEnabled());
    QCOMPARE(f.MyButton8->text(), QString("Désignation des Ingrédients Constituant cette Recette"));
    QCOMPARE(f.MyButton9->text(), QString("Quantité Ingrédient gr/ml"));
    QCOMPARE(ListFixture::WidthsTwips(f.ListView1), QList<int>({0, 7005, 3000, 0}));

    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    f.Combo2->setCurrentIndex(1);
    emit f.Combo2->activated(1);
    QCOMPARE(f.Label3->text(), QString("Tarte"));
    QCOMPARE(ListFixture::Column(f.ListView1, 0), QStringList({"2", "1", "6"}));
    QCOMPARE(ListFixture::Column(f.ListView1, 3), QStringList({"01.25", "02.50", "00.10"}));
    // ListView2 holds the same three rows under the same headers.
    QCOMPARE(ListFixture::Cells(f.ListView2).size(), 3);
    QCOMPARE(ListFixture::Headers(f.ListView2), ListFixture::Headers(f.ListView1));
    QCOMPARE(f.Label8->text(), QString("Coût Réel de la Recette 03.85"));
    QVERIFY(qAbs(fx.state().TotalExistant - 3.85) < 1e-9);
    QCOMPARE(fx.state().NbLignesExistantes, 3);
    QCOMPARE(f.MyFrame7->caption(), QString("Tarte"));
    QCOMPARE(f.Label23->text(),
             QString("Ceci est la Liste des Recettes présentes dans votre Base de Données, "
                     "faites votre Choix...\r\n\r\n"));
    QVERIFY(fx.platform.messages.shown.isEmpty());
  }

  void MenuRubricShowsCostsPerPerson() {
    ListFixture fx;
    std::vector<MenuLineEntry> menus = {{"Repas", "Tarte", "10.00", "4"},
                                        {"Fête", "Salade", "5", "  "},
                                        {"Repas", "Soupe", "9", "3"}};
    fx.Show();
    // The menu file is written after the window is shown, and the rubric click still lists it.
    WriteMenus(fx.DataFolder(), menus);
    Principale3Form& f = fx.form();
    f.Command3->click();

    QCOMPARE(f.Command3->text(), QString("Menus (2)"));
    // Fête sorts before Repas and is shown first. Its blank parts field reads as 1, so its cost
    // per person is 5.00.
    QCOMPARE(f.Label3->text(), QString("Fête"));
    QCOMPARE(ListFixture::Cells(f.ListView1),
             QList<QStringList>({{"2", "Fête", "Salade", "05.00", "1"}}));
    QCOMPARE(f.Label8->text(), QString("Coût Réel du Menu 05.00"));

    f.Combo3->setCurrentIndex(1);
    emit f.Combo3->activated(1);
    QCOMPARE(ListFixture::Headers(f.ListView1),
             QStringList({"N°Menu", "Désignation Menu", "Nom des Recettes Présentes dans ce Menu",
                          "Coût Global", "Nb Parts"}));
    QCOMPARE(ListFixture::Headers(f.ListView2),
             QStringList({"N°Menu", "Désignation Menu",
                          "Désignation des Recettes Constituant ce Menu", "Coût des Recettes"}));
    // The number and menu-name columns are hidden in both lists, and ListView2 has no parts
    // column.
    QCOMPARE(ListFixture::WidthsTwips(f.ListView1), QList<int>({0, 0, 7005, 1500, 1500}));
    QCOMPARE(ListFixture::WidthsTwips(f.ListView2), QList<int>({0, 0, 7005, 3000}));
    QCOMPARE(ListFixture::Cells(f.ListView1),
             QList<QStringList>(
                 {{"1", "Repas", "Tarte", "10.00", "4 "}, {"3", "Repas", "Soupe", "09.00", "3 "}}));
    QCOMPARE(
        ListFixture::Cells(f.ListView2),
        QList<QStringList>({{"1", "Repas", "Tarte", "10.00"}, {"3", "Repas", "Soupe", "09.00"}}));
    // The menu cost sums each recipe's cost divided by its parts: 10/4 + 9/3 = 2.50 + 3.00 = 5.50.
    // TotalExistant keeps the plain sum, 19.
    QCOMPARE(f.Label8->text(), QString("Coût Réel du Menu 05.50"));
    QCOMPARE(fx.state().TotalExistant, 19.0);
    QCOMPARE(fx.state().NbLignesExistantes, 2);
    QCOMPARE(f.Command7->text(), QString("Créer un Menu"));
    QCOMPARE(f.Command5->text(), QString("Supprimer cette Recette"));
    QCOMPARE(f.Command6->text(), QString("Supprimer ce Menu"));
    QCOMPARE(f.MyButton8->text(), QString("Nom des Recettes Présentes dans ce Menu"));
    QCOMPARE(f.MyButton9->text(), QString("Coût Global"));
    QCOMPARE(f.MyButton11->text(), QString("Nb Parts"));
    QVERIFY(Shown(f.MyButton11));
    QVERIFY(f.ImpCeMenu->isEnabled());

    // Twenty lines make room for the scroll bar in the last column.
    for (int i = 0; i < 20; ++i) {
      menus.push_back({"Banquet", "Plat " + std::to_string(i), "1", "1"});
    }
    WriteMenus(fx.DataFolder(), menus);
    f.Command3->click();
    // Banquet now sorts first and holds the twenty lines. The parts column loses 280 twips, from
    // 1500 to 1220, and twenty plates costing 1 each for 1 part come to 20.00.
    QCOMPARE(f.Label3->text(), QString("Banquet"));
    QCOMPARE(f.ListView1->topLevelItemCount(), 20);
    QCOMPARE(f.ListView1->header()->sectionSize(4), TwipsToPixels(1220));
    QCOMPARE(f.Label8->text(), QString("Coût Réel du Menu 20.00"));
    QCOMPARE(f.ListView1->topLevelItem(0)->text(4), QString("1 "));
  }

  void DamagedValuesStopTheListWithItsMessage() {
    struct Case {
      const char* name;
      std::function<void(const std::filesystem::path&)> write;
      QPushButton* Principale3Form::*button;
      QString file;
    };
    // Each case writes one damaged value and presses its rubric button through a member pointer.
    const QList<Case> cases = {
        {"ingredient price",
         [](const auto& d) {
           WriteIngredients(d, {{"Farine", "1"}, {"Sucre", "abc"}});
         },
         &Principale3Form::Command1, "Ingrédients"},
        {"recipe line cost",
         [](const auto& d) {
           WriteRecipes(d, {{"Tarte", "Farine", "100", "x1"}});
         },
         &Principale3Form::Command2, "Recettes"},
        {"menu of 0 parts",
         [](const auto& d) {
           // Zero parts count as damaged, unlike the blank parts of the menus test, which read as
           // 1.
           WriteMenus(d, {{"Repas", "Tarte", "10", "2"}, {"Repas", "Soupe", "9", "0"}});
         },
         &Principale3Form::Command3, "Menus"},
    };
    for (const Case& c : cases) {
      // A fresh fixture per case keeps each case's files apart; the fixture is never shown.
      ListFixture fx;
      c.write(fx.DataFolder());
      Principale3Form& f = fx.form();
      (f.*c.button)->click();
      // Each case shows exactly one error dialog, with the corrupt-list text for its file name and
      // a single OK button, and leaves the list and the cost label hidden. QVERIFY2 prints the
      // case name on failure.
      QCOMPARE(fx.platform.messages.shown.size(), 1);
      const MessageRequest& m = fx.platform.messages.shown.first();
      QCOMPARE(m.title, QString("Erreur Irrécupérable..."));
      QCOMPARE(m.text, CorruptListText(c.file));
      QVERIFY2(m.icon == MessageIcon::kError && m.buttons == MessageButtons::kOk, c.name);
      QVERIFY2(f.ListView1->isHidden(), c.name);
      QVERIFY2(f.Label8->isHidden() && f.MyFrame8->isHidden(), c.name);
    }
  }

  void DamagedFileStopsTheLoad() {
    ListFixture fx;
    // Unlike "abc", "12.5abc" is reported twice: first as a warning from the load, then as the
    // list's error.
    WriteIngredients(fx.DataFolder(), {{"Farine", "1"}, {"Sucre", "12.5abc"}});
    Principale3Form& f = fx.form();
    f.Command1->click();
    // The load stops at the damaged price; the list then shows what was read
    // and stops at the same price.
    QCOMPARE(fx.platform.messages.shown.size(), 2);
    const MessageRequest& m = fx.platform.messages.shown.first();
    QCOMPARE(m.title, QString("Erreur dans le Fichier..."));
    QCOMPARE(fx.platform.messages.shown[1].text, CorruptListText("Ingrédients"));
    QCOMPARE(m.text, QString("Gros Problèmes dans les (Ingrédients)\r\n"
                             "Le Fichier de Données est Corrompu et donc Inutilisable...\r\n"
                             "Vous devez Importer une Sauvegarde Déjà Réalisée par vos soins.\r\n"
                             "ou Choisir une Sauvegarde Automatique dans le Menu Principal\r\n"
                             "en Cliquant sur (Sauvegarde des Données)..."));
    QVERIFY(m.icon == MessageIcon::kWarning);
    // After the failed load the button keeps its bare text, with no count.
    QCOMPARE(f.Command1->text(), QString("Ingrédients"));
  }

  // One timeout of Timer11 fills the counts of all three rubric buttons and the ingredient
  // selection list, and plays a single click sound.
  void ReloadTimerFillsTheThreeListsOnce() {
    ListFixture fx;
    WriteIngredients(fx.DataFolder(), {{"Farine", "1"}, {"Sucre", "2"}});
    WriteRecipes(fx.DataFolder(), {{"Tarte", "Farine", "100", "00.10"}});
    WriteMenus(fx.DataFolder(), {});
    Principale3Form& f = fx.form();
    // The window shown by the start-up is active: the click of the first
    // focus has come.
    QVERIFY(QTest::qWaitForWindowActive(fx.window.get()));
    const int clicksBefore = fx.platform.sound.clicks;
    // The spy records timeouts, and wait allows up to 30 seconds for the first one.
    QSignalSpy fired(f.Timer11, &QTimer::timeout);
    f.Timer11->start();
    QVERIFY(fired.wait(30000));
    QCOMPARE(f.Command1->text(), QString("Ingrédients (2)"));
    QVERIFY(!f.Timer11->isActive());
    QCOMPARE(fx.platform.sound.clicks, clicksBefore + 1);
    QCOMPARE(f.Command2->text(), QString("Recettes (1)"));
    QCOMPARE(f.Command3->text(), QString("Menus (0)"));
    QCOMPARE(f.Combo1->count(), 2);
    QVERIFY(!Shown(f.Image23));  // follows the (empty) menu list
    // The timer stopped at its timeout: it cannot fire a second time.
    QCoreApplication::processEvents();
    QVERIFY(!f.Timer11->isActive());
    QCOMPARE(fired.size(), 1);
    QCOMPARE(fx.platform.sound.clicks, clicksBefore + 1);
  }

  void LongNameShrinksTheBanner() {
    ListFixture fx;
    // A 60-character name of wide letters does not fit the banner at 16 points.
    const std::string name(60, 'W');
    WriteRecipes(fx.DataFolder(), {{name, "Farine", "100", "00.10"}});
    fx.Show();
    Principale3Form& f = fx.form();
    f.Command2->click();
    QCOMPARE(f.MyFrame7->caption(), QString::fromStdString(name));
    // The label's font is lowered until the name measures under 10000 twips. One point more must
    // measure at least 9800, so the size is the largest that fits, and the frame uses it too.
    const int size = f.Label21->font().pointSize();
    QVERIFY(size < 16);
    QCOMPARE(f.MyFrame7->font().pointSize(), size);
    QVERIFY(WidthTwips(f.Label21) < 10000);
    QFont bigger = f.Label21->font();
    bigger.setPointSize(size + 1);
    QVERIFY(QFontMetrics(bigger).horizontalAdvance(QString::fromStdString(name)) * kTwipsPerPixel >=
            10000 - 200);
    // The frame is 100 twips wider than its label.
    QCOMPARE(f.MyFrame7->width(), f.Label21->width() + TwipsToPixels(100));
  }

  // Tarte is already in menu Repas, which the menus rubric opens. Choosing Tarte again must show
  // the duplicate notice, and the add handler fails the test if it is ever called.
  void RecipeAlreadyInTheComposedMenuIsRefused() {
    ListFixture fx;
    WriteRecipes(fx.DataFolder(), {{"Tarte", "Farine", "100", "00.10"}});
    WriteMenus(fx.DataFolder(), {{"Repas", "Tarte", "00.10", "2"}});
    Principale3Form& f = fx.form();
    f.Command3->click();
    fx.window->rubrics().SetRecipeForMenuHandler([] { QFAIL("the recipe must not be added"); });
    // Fills Combo2 with the recipes while the menus rubric stays current.
    LoadRecipesIntoForm(fx.window->context());
    f.Combo2->setCurrentIndex(0);
    emit f.Combo2->activated(0);
    QCOMPARE(fx.platform.messages.shown.size(), 1);
    const MessageRequest& m = fx.platform.messages.shown.first();
    QCOMPARE(m.title, QString("Recette en Double..."));
    QCOMPARE(m.text, QString("Cette Recette est Déjà Présente dans Ce Menu..."));
    // The notice is a system-modal information box, and the menu shown stays Repas.
    QVERIFY(m.icon == MessageIcon::kInformation && m.systemModal);
    QCOMPARE(f.Label3->text(), QString("Repas"));
  }
};

// Supplies main and runs every private slot. The moc include builds the Q_OBJECT class declared in
// this .cpp.
QTEST_MAIN(RubricsTest)
#include "rubrics_test.moc"
