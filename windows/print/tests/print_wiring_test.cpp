// The print entries of the real main window: its lists, filled by the list
// builders from record files, make the reports of the print window.
#include <QApplication>
#include <QtTest>

#include "testing/catalogue_files.h"
#include "testing/list_fixture.h"
#include "windows/print/imprim_rgm.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Returns the first top-level ImprimRGM that is visible, or nullptr if there is none. A print
// window that was closed but still exists is skipped because it is hidden.
ImprimRGM* PrintWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* p = qobject_cast<ImprimRGM*>(w); p && p->isVisible()) return p;
  }
  return nullptr;
}

}  // namespace

class PrintWiringTest : public QObject {
  Q_OBJECT

 private slots:
  // Each case clicks a rubric button, which must enable its menu action. Triggering that action
  // must open the print window and hide the main window. The window's title must match, and its
  // report button must fill RTF with the expected lines. Closing the window must bring the main
  // window back. As a worked example, the recipe total is 0.625 + 1.25 = 1.875, shown as 01.88.
  // The menu shares are 10/4 = 2.50 and 9/3 = 3.00, which sum to 05.50.
  void eachRubricPrintsWhatItsListShows() {
    ListFixture fx;
    fx.Show();
    WriteIngredients(fx.DataFolder(), {{"Beurre", "12.5"}, {"Safran", "112.5"}});
    WriteRecipes(fx.DataFolder(),
                 {{"Tarte", "Farine", "250", "0.625"}, {"Tarte", "Beurre", "100", "1.25"}});
    WriteMenus(fx.DataFolder(), {{"Repas", "Tarte", "10.00", "4"}, {"Repas", "Soupe", "9", "3"}});
    Principale3Form& f = fx.form();
    const struct {
      QPushButton* rubric;
      QAction* item;
      QString title;
      QStringList lines;
    } cases[] = {
        {f.Command1,
         f.ImpTousLesIngredients,
         "Liste de Tous les Ingrédients",
         // The names without the spaces the list pads them with.
         {"Beurre\t Coût Kilo/Litre (12.50)", "Safran\t Coût Kilo/Litre (112.50)"}},
        {f.Command2,
         f.impLaRecette,
         "Tarte",
         {"Coût Réel de la Recette 01.88",
          "Farine\t Quantité Ingrédient (250gr/ml)\t Coût Ingrédient (00.63)",
          "Beurre\t Quantité Ingrédient (100gr/ml)\t Coût Ingrédient (01.25)"}},
        {f.Command3,
         f.ImpCeMenu,
         "Repas",
         {"Coût Réel du Menu 05.50",
          "Tarte\t Coût Recette (10.00)\t Parts Possible (04)\t Coût d'une Part (02.50)",
          "Soupe\t Coût Recette (09.00)\t Parts Possible (03)\t Coût d'une Part (03.00)"}},
    };
    for (const auto& c : cases) {
      c.rubric->click();
      QVERIFY(c.item->isEnabled());
      c.item->trigger();
      ImprimRGM* w = PrintWindow();
      QVERIFY(w);
      QVERIFY(!fx.window->isVisible());
      QCOMPARE(w->form().Text1->text(), c.title);
      (c.item == f.ImpTousLesIngredients ? w->form().MyButton2
       : c.item == f.impLaRecette        ? w->form().MyButton3
                                         : w->form().MyButton4)
          ->click();
      // Paragraph separators and line feeds are both turned into line breaks, so each expected
      // line is compared as a whole line.
      const QStringList lines =
          w->form().RTF->toPlainText().split(QChar::ParagraphSeparator).join('\n').split('\n');
      for (const QString& line : c.lines)
        QVERIFY2(lines.contains(line), qPrintable(lines.join("|\n")));
      w->form().MyButton1->click();
      QVERIFY(fx.window->isVisible());
    }
    // No message box appeared during any of the three cases.
    QVERIFY(fx.platform.messages.shown.isEmpty());
  }
};

QTEST_MAIN(PrintWiringTest)
#include "print_wiring_test.moc"
