// Presses, clicks and sorting on the main list, and the edit field that
// follows its row, driven through the real main window.
#include "windows/main/list_interaction.h"

#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "windows/main/list_sorting.h"
#include "testing/catalogue_files.h"
#include "testing/list_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Clicks the cell (row, column 1-based) of the list with the left button.
void ClickCell(QTreeWidget* list, int row, int column) {
  // The row is a 0-based index into the top-level items while the column is 1-based, hence the
  // minus one; the point sits 4 pixels right of the section's left edge and at the row's vertical
  // centre, so it falls inside the cell even where a section starts exactly where the previous one
  // ends.
  QTreeWidgetItem* item = list->topLevelItem(row);
  const QRect rect = list->visualItemRect(item);
  const int x = list->header()->sectionViewportPosition(column - 1) + 4;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, rect.center().y()));
}

// Takes the list by value and trims every cell, because name cells carry space padding out to
// their field length and would not compare equal to the bare names.
QStringList Trimmed(QStringList cells) {
  for (QString& cell : cells) cell = cell.trimmed();
  return cells;
}

// Help text expected in Label23 after a click on a menu cost cell.
const QString kMenuCostHelp = QStringLiteral(
    "\r\nDans la Rubrique Menu, vous ne pouvez pas Changer le Montant des Recettes...");

}  // namespace

class ListInteractionTest : public QObject {
  Q_OBJECT
 private slots:
  // ColumnAt gives the highest 1-based column whose left edge is at or below x, so zero-width
  // columns that share a left edge yield the last of them: with ingredient edges {0, 0, 7000,
  // 10000}, x = 0 gives 2, x = 6999 gives 2 and x = 7000 gives 3. There is no right bound, so
  // 30000 still gives 4. A point left of every edge, or an empty edge list, gives 0.
  void PressPicksTheColumnUnderThePointer() {
    const int ingredients[] = {0, 0, 7000, 10000};
    const int menus[] = {0, 0, 0, 7000, 8500};
    const struct {
      const int* lefts;
      int count;
      int x;
      int column;
    } cases[] = {{ingredients, 4, 0, 2},    {ingredients, 4, 6999, 2},  {ingredients, 4, 7000, 3},
                 {ingredients, 4, 9999, 3}, {ingredients, 4, 10000, 4}, {ingredients, 4, 30000, 4},
                 {menus, 5, 10, 3},         {menus, 5, 7500, 4},        {menus, 5, 9000, 5},
                 {ingredients, 4, -5, 0},   {menus, 0, 100, 0}};
    for (const auto& c : cases) QCOMPARE(ColumnAt(c.lefts, c.count, c.x), c.column);

    // These are the expected edit-field limits per rubric and 1-based column: 50 for ingredient
    // and recipe names, 60 for the menu's recipe column, 2 for the menu parts, 10 for prices and
    // quantities, and -1 for the cost columns, which get no length of their own.
    constexpr Rubric kIngredients = Rubric::kIngredients;
    constexpr Rubric kRecipes = Rubric::kRecipes;
    constexpr Rubric kMenus = Rubric::kMenus;
    const struct {
      Rubric rubric;
      int column;
      int maxLength;
    } lengths[] = {{kIngredients, 2, 50}, {kRecipes, 2, 50}, {kMenus, 3, 60}, {kMenus, 5, 2},
                   {kIngredients, 3, 10}, {kRecipes, 3, 10}, {kMenus, 4, -1}, {kRecipes, 4, -1}};
    for (const auto& l : lengths) QCOMPARE(EditFieldMaxLength(l.rubric, l.column), l.maxLength);
  }

  void ClickOnAnIngredientCellOpensTheEditField() {
    ListFixture fx;
    WriteIngredients(fx.DataFolder(), {{"Farine de blé", "1.20"}, {"Beurre", "12.50"}});
    fx.Show();
    Principale3Form& f = fx.form();
    f.Command1->click();
    QTreeWidget* list = f.ListView1;
    // The list's own editing is switched off; the editable field is the separate Text2 widget laid
    // over the clicked cell.
    QVERIFY(list->editTriggers() == QAbstractItemView::NoEditTriggers);

    // Rows are sorted by name, so row 0 is Beurre, and its third column holds the price 12.50 with
    // a limit of 10 characters.
    ClickCell(list, 0, 3);
    QCOMPARE(fx.state().numcol, 3);
    QVERIFY(Shown(f.Text2));
    QCOMPARE(f.Text2->text(), QString("12.50"));
    QCOMPARE(f.Text2->maxLength(), 10);
    QCOMPARE(fx.state().LigneEditee, 0);
    // The field takes the width of the clicked section, which is index 2 for column 3.
    QCOMPARE(f.Text2->width(), list->header()->sectionSize(2));
    // The cell's top-left is mapped from the viewport into the field's parent so that the two y
    // values can be compared; the field sits 50 twips below the cell's top.
    const QPoint cell = list->viewport()->mapTo(
        f.Text2->parentWidget(), list->visualItemRect(list->topLevelItem(0)).topLeft());
    QCOMPARE(f.Text2->y(), cell.y() + TwipsToPixels(50));
    // A price edit leaves MyFrame3 without a caption, enables the modify and delete buttons, and
    // neither starts Timer4 nor shows the name banner MyFrame7.
    QCOMPARE(f.MyFrame3->caption(), QString());
    QVERIFY(f.Command5->isEnabled() && f.Command6->isEnabled());
    QVERIFY(!f.Timer4->isActive());
    QVERIFY(!Shown(f.MyFrame7));
    QCOMPARE(f.Label23->text(),
             QString("\r\nDans la Rubrique Ingrédient, vous pouvez Changer le Prix d'Achat de cet "
                     "Ingrédient, en Saisissant son Prix au (Kg ou au Litre)..."));

    // Row 1, column 2 is the name Farine de blé. numcol and LigneEditee follow the new cell, the
    // limit becomes 50, and the name also appears in MyFrame7 at 16 points.
    ClickCell(list, 1, 2);
    QCOMPARE(fx.state().numcol, 2);
    QCOMPARE(fx.state().LigneEditee, 1);
    QCOMPARE(f.Text2->text(), QString("Farine de blé"));
    QCOMPARE(f.Text2->maxLength(), 50);
    QVERIFY(Shown(f.MyFrame7));
    QCOMPARE(f.MyFrame7->caption(), QString("Farine de blé"));
    QCOMPARE(f.MyFrame7->font().pointSize(), 16);
  }

  // Menu rows keep their file order, so row 0 is Tarte with 4 parts; the parts column allows two
  // characters.
  void ClickOnAMenuCostEditsTheRecipeName() {
    ListFixture fx;
    WriteMenus(fx.DataFolder(), {{"Repas", "Tarte", "10.00", "4"}, {"Repas", "Soupe", "9", "3"}});
    fx.Show();
    Principale3Form& f = fx.form();
    f.Command3->click();
    ClickCell(f.ListView1, 0, 5);
    QCOMPARE(f.Text2->maxLength(), 2);
    QCOMPARE(f.Text2->text(), QString("4"));

    // A click on the cost column moves the edit to column 3, the recipe name. The name then shows
    // in parentheses in MyFrame3 and plain in MyFrame7, next to the cost help text.
    ClickCell(f.ListView1, 0, 4);
    QCOMPARE(fx.state().numcol, 3);
    QCOMPARE(f.Text2->text(), QString("Tarte"));
    // The previous maximum length, widened so as not to cut the name.
    QCOMPARE(f.Text2->maxLength(), 5);
    QCOMPARE(f.Label23->text(), kMenuCostHelp);
    QCOMPARE(f.MyFrame3->caption(), QString("(Tarte)"));
    QCOMPARE(f.MyFrame7->caption(), QString("Tarte"));
    QVERIFY(f.Command8->isEnabled());
  }

  // With the recipe rubric empty, neither a direct Click() call nor a mouse press on the bare
  // viewport opens the field. The modify button stays disabled and the caption stays at its rubric
  // prompt.
  void ClickOnAnEmptyListDoesNothing() {
    ListFixture fx;
    fx.Show();
    Principale3Form& f = fx.form();
    f.Command2->click();
    QVERIFY(!f.Command5->isEnabled());
    fx.window->listInteraction().Click();
    QTest::mouseClick(f.ListView1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!Shown(f.Text2));
    QVERIFY(!f.Command5->isEnabled());
    QCOMPARE(f.MyFrame3->caption(), QString("Choisissez votre Recette"));
  }

  // ListView1 sorts names in the selection lists' French order: accents and
  // ligatures folded, then the exact text; by raw code point "Échalotes" and
  // "Œufs" would come after "Zeste".
  void ListsSortNamesInTheFrenchOrderOfTheSelectionLists() {
    ListFixture fx;
    WriteIngredients(fx.DataFolder(), {{"Zeste", "1"},
                                       {"Œufs", "2"},
                                       {"Échalotes", "3"},
                                       {"oeufs", "4"},
                                       {"Eau", "5"},
                                       {"abricot", "6"}});
    WriteRecipes(fx.DataFolder(), {{"Zakouski", "Zeste", "1", "0"},
                                   {"Œufs brouillés", "Œufs", "1", "0"},
                                   {"Éclair", "Eau", "1", "0"}});
    fx.Show();
    Principale3Form& f = fx.form();
    QTreeWidget* list = f.ListView1;
    // Folding puts Eau before Échalotes, since a comes before c. It also makes oeufs tie with
    // Œufs; the exact text breaks that tie, and the plain o comes first.
    const QStringList french = {"abricot", "Eau", "Échalotes", "oeufs", "Œufs", "Zeste"};
    f.Command1->click();
    QCOMPARE(Trimmed(ListFixture::Column(list, 1)), french);
    QStringList combo;
    // Combo1, the ingredient selection list filled by the same rubric click, must hold the same
    // order.
    for (int i = 0; i < f.Combo1->count(); ++i) combo << f.Combo1->itemText(i).trimmed();
    QCOMPARE(combo, french);

    // Label2 starts at "0", so the first header click sorts ascending and leaves the order as it
    // was; the second click reverses it.
    emit list->header()->sectionClicked(1);  // ascending
    QCOMPARE(Trimmed(ListFixture::Column(list, 1)), french);
    emit list->header()->sectionClicked(1);  // descending
    QStringList reversed = french;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(Trimmed(ListFixture::Column(list, 1)), reversed);

    // The recipe selection list, filled by the catalogue, in the same order.
    f.Command2->click();
    combo.clear();
    for (int i = 0; i < f.Combo2->count(); ++i) combo << f.Combo2->itemText(i).trimmed();
    // Folded, the names compare by e, o, z, so Éclair comes first despite its accented initial.
    QCOMPARE(combo, QStringList({"Éclair", "Œufs brouillés", "Zakouski"}));
  }

  // The sort direction is kept as the text of Label2: "1" after an ascending sort and "0" after a
  // descending one. Each header click or column button flips it before sorting.
  void HeadersAndColumnButtonsShareTheSortToggle() {
    ListFixture fx;
    WriteIngredients(fx.DataFolder(), {{"Beurre", "3"}, {"avoine", "12"}, {"Citron", "2"}});
    WriteMenus(fx.DataFolder(), {{"Repas", "Tarte", "10.00", "4"},
                                 {"Repas", "Soupe", "9", "3"},
                                 {"Repas", "Abricot", "12", "2"}});
    fx.Show();
    Principale3Form& f = fx.form();
    QTreeWidget* list = f.ListView1;
    QCOMPARE(f.Label2->text(), QString("0"));
    f.Command1->click();
    // The rubric click already sorts by name regardless of case, so avoine comes before Beurre.
    QCOMPARE(Trimmed(ListFixture::Column(list, 1)), QStringList({"avoine", "Beurre", "Citron"}));

    emit list->header()->sectionClicked(1);  // ascending, toggle "1"
    QCOMPARE(f.Label2->text(), QString("1"));
    QCOMPARE(Trimmed(ListFixture::Column(list, 1)), QStringList({"avoine", "Beurre", "Citron"}));
    emit list->header()->sectionClicked(1);  // descending, toggle "0"
    QCOMPARE(f.Label2->text(), QString("0"));
    QCOMPARE(Trimmed(ListFixture::Column(list, 1)), QStringList({"Citron", "Beurre", "avoine"}));
    f.MyButton9->click();  // ascending on column 3
    QCOMPARE(f.Label2->text(), QString("1"));
    // Prices are zero-padded to two integer digits, so 2 shows as 02.00, and this column is
    // compared untrimmed.
    QCOMPARE(ListFixture::Column(list, 2), QStringList({"02.00", "03.00", "12.00"}));

    // A rubric switch keeps the toggle; in the menus rubric header 3 then
    // MyButton9 give descending order on column 4.
    f.Command3->click();
    QCOMPARE(f.Label2->text(), QString("1"));
    emit list->header()->sectionClicked(2);  // descending on column 3, toggle "0"
    QCOMPARE(Trimmed(ListFixture::Column(list, 2)), QStringList({"Tarte", "Soupe", "Abricot"}));
    emit list->header()->sectionClicked(2);  // ascending, toggle "1"
    QCOMPARE(Trimmed(ListFixture::Column(list, 2)), QStringList({"Abricot", "Soupe", "Tarte"}));
    f.MyButton9->click();  // descending on column 4
    QCOMPARE(f.Label2->text(), QString("0"));
    QCOMPARE(ListFixture::Column(list, 3), QStringList({"12.00", "10.00", "09.00"}));

    // While the composition list is shown, MyButton8 and MyButton9 do not
    // sort; MyButton11 and the headers still do.
    f.Frame3->show();
    f.ListView2->show();
    f.MyButton8->click();
    f.MyButton9->click();
    QCOMPARE(f.Label2->text(), QString("0"));
    // The sort key is still column 4, from MyButton9's last sort in the menus rubric, so neither
    // button changed the key or the toggle.
    QCOMPARE(SortKey(list), 4);
    f.MyButton11->click();  // ascending on column 5
    QCOMPARE(f.Label2->text(), QString("1"));
    // Parts cells end with a space, as they do in the menus rubric.
    QCOMPARE(ListFixture::Column(list, 4), QStringList({"2 ", "3 ", "4 "}));
  }

  // The fixture is never shown here; sorting runs on the hidden window.
  void SortReadsChangedCells() {
    ListFixture fx;
    WriteIngredients(fx.DataFolder(), {{"Beurre", "3"}, {"Citron", "2"}, {"Datte", "5"}});
    Principale3Form& f = fx.form();
    QTreeWidget* list = f.ListView1;
    f.Command1->click();
    emit list->header()->sectionClicked(1);  // sort texts read for column 2
    // Row 0 was Beurre after the ascending sort. Renaming it must move it last on the next sort,
    // so the sort reads each cell's current text.
    list->topLevelItem(0)->setText(1, "Zeste");
    list->sortItems(1, Qt::AscendingOrder);
    QCOMPARE(Trimmed(ListFixture::Column(list, 1)), QStringList({"Citron", "Datte", "Zeste"}));
    // SetSort takes a 1-based column: 3 is the price column, which is index 2 for Column.
    SetSort(list, 3, Qt::DescendingOrder);
    QCOMPARE(ListFixture::Column(list, 2), QStringList({"05.00", "03.00", "02.00"}));
  }

  // Forty rows make the list scroll, and scrolling is what moves the field's cell out of view and
  // back.
  void EditFieldFollowsItsRowWhileTheListScrolls() {
    ListFixture fx;
    std::vector<IngredientEntry> entries;
    for (int i = 0; i < 40; ++i) entries.push_back({"Ingrédient " + std::to_string(100 + i), "1"});
    WriteIngredients(fx.DataFolder(), entries);
    fx.Show();
    Principale3Form& f = fx.form();
    f.Command1->click();
    // With this many rows the price column is 2720 twips wide, not the 3000 of a short list.
    QCOMPARE(f.ListView1->header()->sectionSize(2), TwipsToPixels(2720));
    // The names run from Ingrédient 100 to 139 in sorted order, so row 2 is Ingrédient 102. A name
    // click starts Timer4, which keeps the field on its row.
    ClickCell(f.ListView1, 2, 2);
    QVERIFY(f.Timer4->isActive());
    QVERIFY(Shown(f.Text2));
    QCOMPARE(f.Text2->text(), QString("Ingrédient 102"));

    f.ListView1->scrollToBottom();
    // QTRY polls because the field is moved or hidden on Timer4 ticks, not at the moment of the
    // scroll.
    QTRY_VERIFY(!Shown(f.Text2));
    f.ListView1->scrollToTop();
    QTRY_VERIFY(Shown(f.Text2));
    const QPoint cell = f.ListView1->viewport()->mapTo(
        f.Text2->parentWidget(),
        f.ListView1->visualItemRect(f.ListView1->topLevelItem(2)).topLeft());
    // After scrolling back, the field sits 55 twips below its row's top in the parent's
    // coordinates.
    QCOMPARE(f.Text2->y(), cell.y() + TwipsToPixels(55));

    // A sort keeps the field with its row (now the 38th).
    f.Label2->setText("1");
    emit f.ListView1->header()->sectionClicked(1);
    QCOMPARE(fx.state().LigneEditee, 37);
    QCOMPARE(f.ListView1->topLevelItem(37)->text(1).trimmed(), QString("Ingrédient 102"));
    QTRY_VERIFY(!Shown(f.Text2));

    // A rubric switch closes the field and stops the tracking.
    f.Command1->click();
    QVERIFY(!f.Timer4->isActive());
    QVERIFY(!Shown(f.Text2));
  }
};

// QTEST_MAIN supplies main, creates the application object and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ListInteractionTest)
#include "list_interaction_test.moc"
