// A supplier's price list imported through the "≡" menu, the open dialog and
// the preview window; the rubric shown exported as a spreadsheet file.
#include "windows/editing/price_list_import.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "catalogue/edit_journal.h"
#include "csv/catalogue_export.h"
#include "testing/editing_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Writes the bytes into the fixture's temporary folder and returns the full path. If the file
// cannot be opened, it returns an empty string.
QString WriteFile(EditingFixture& fx, const char* name, const QByteArray& bytes) {
  const QString path = QDir(fx.dir.path()).filePath(QString::fromUtf8(name));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(bytes);
  return path;
}

// Finds the preview window by object name under the main window. It returns null before an import
// opens it and after it has been deleted.
QDialog* Preview(EditingFixture& fx) {
  return fx.window->findChild<QDialog*>(QStringLiteral("ImportPrixRGM"));
}

QTreeWidget* PreviewList(EditingFixture& fx) {
  QDialog* w = Preview(fx);
  return w ? w->findChild<QTreeWidget*>(QStringLiteral("ListePrix")) : nullptr;
}

// Picks `path` in the open dialog of "Importer des Prix (CSV)...".
void ImportThroughTheMenu(EditingFixture& fx, const QString& path) {
  // The fake open dialog answers with the next queued name. The name must be queued before
  // trigger(), because the action asks for a file at once; with nothing queued, the dialog counts
  // as cancelled.
  fx.fake.dialogs.names.enqueue(path);
  fx.form().mnImporterPrixCsv->trigger();
}

void ClickApply(EditingFixture& fx) {
  Preview(fx)->findChild<QPushButton*>(QStringLiteral("CommandAppliquer"))->click();
  // Closing the preview deletes it later. Flushing deferred deletes makes Preview() return null
  // right after the click.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class PriceListImportTest : public QObject {
  Q_OBJECT

 private slots:
  void AListImportedThroughThePreviewChangesThePricesAndTheirCascades() {
    EditingFixture fx(Cuisine());
    QVERIFY(fx.exposed);
    fx.Open(Rubric::kIngredients);
    // The file has a header, a price with a decimal comma and trailing characters, a quoted price
    // with a group space, and a price written in words.
    const QString path = WriteFile(fx, "tarifs.csv",
                                   "\xEF\xBB\xBF"
                                   "D\xC3\xA9signation;Prix au kg\r\n"
                                   "BEURRE;12,50 \xE2\x82\xAC\r\n"
                                   "Safran;\"2 000,00\"\r\n"
                                   "Farine;deux\r\n");
    ImportThroughTheMenu(fx, path);
    // Exactly one dialog was asked, and it was an open dialog, not a save dialog.
    QCOMPARE(fx.fake.dialogs.asked.size(), 1);
    QVERIFY(!fx.fake.dialogs.asked[0].save);

    QTreeWidget* list = PreviewList(fx);
    QVERIFY(list != nullptr);
    QVERIFY(Preview(fx)->isVisible());
    // Only the three data rows are listed, not the header.
    QCOMPARE(list->topLevelItemCount(), 3);
    using C = PriceListImport::Column;
    QTreeWidgetItem* beurre = list->topLevelItem(0);
    // "BEURRE" in the file is matched to the stored "Beurre" and shown under its stored name. The
    // change is (12.50 − 10.00) / 10.00 = +25,0 %.
    QCOMPARE(beurre->text(C::kIngredient), QStringLiteral("Beurre"));
    QCOMPARE(beurre->text(C::kOldPrice), QStringLiteral("10.00"));
    QCOMPARE(beurre->text(C::kNewPrice), QStringLiteral("12.50"));
    QCOMPARE(beurre->text(C::kChange), QStringLiteral("+25,0 %"));
    QCOMPARE(beurre->checkState(C::kLine), Qt::Checked);
    QTreeWidgetItem* safran = list->topLevelItem(1);
    // A known ingredient is ticked by default.
    QCOMPARE(safran->checkState(C::kLine), Qt::Unchecked);  // a new ingredient only when ticked
    QTreeWidgetItem* farine = list->topLevelItem(2);
    // An unreadable price gets no checkbox, so that row can never be applied.
    QVERIFY(!(farine->flags() & Qt::ItemIsUserCheckable));
    QCOMPARE(farine->text(C::kState), QStringLiteral("Prix Illisible (pas un nombre)"));
    // Nothing is written before "Appliquer".
    QVERIFY(fx.Read() == fx.initial);

    // Ticking Safran makes the apply add it as a new ingredient.
    safran->setCheckState(C::kLine, Qt::Checked);
    ClickApply(fx);
    QVERIFY(Preview(fx) == nullptr);

    // Beurre at 12.50: Tarte's 200 g cost 2.5 (+0.5), Crumble's 100 g 1.25
    // (+0.25), and every menu line of those recipes follows.
    Records expected = Cuisine();
    expected.ingredients[0] = Ingredient("Beurre", "12.50");
    expected.ingredients.push_back(Ingredient("Safran", "2000.00"));
    expected.recipeLines[0] = RecipeLine("Tarte", "Beurre", "200", "2.5");
    expected.recipeLines[2] = RecipeLine("Crumble", "Beurre", "100", "1.25");
    expected.menuLines[0] = MenuLine("Dimanche", "Tarte", "3.1", "4");
    expected.menuLines[1] = MenuLine("Dimanche", "Crumble", "1.4", "2");
    expected.menuLines[2] = MenuLine("Lundi", "Tarte", "3.1", "6");
    QVERIFY(fx.Read() == FilesOf(expected, fx.initial));
    // No edit journal is left behind once the apply has finished.
    QVERIFY(!std::filesystem::exists(EditJournalPath(fx.DataFolder())));

    // The list shows the new price and the new ingredient.
    const int row = fx.Row(2, QStringLiteral("Beurre"));
    QVERIFY(row >= 0);
    // Column 2 of the main list shows the price.
    QCOMPARE(fx.form().ListView1->topLevelItem(row)->text(2), QStringLiteral("12.50"));
    QVERIFY(fx.Row(2, QStringLiteral("Safran")) >= 0);
    QCOMPARE(fx.fake.messages.shown.last().title, QStringLiteral("Prix Mis à Jour..."));
  }

  void TheCookPicksTheColumnsWhenTheFileHasNoHeader() {
    EditingFixture fx(Cuisine());
    // There is no header. The middle column holds small integers and the third the prices.
    const QString path = WriteFile(fx, "sans-entete.csv", "Beurre;3;12,50\nFarine;4;2,5\n");
    ImportThroughTheMenu(fx, path);
    QVERIFY(Preview(fx) != nullptr);
    QLabel* summary = Preview(fx)->findChild<QLabel*>(QStringLiteral("LabelResume"));
    QVERIFY(summary->text().startsWith(QStringLiteral("Vérifiez les Colonnes")));
    QComboBox* prices = Preview(fx)->findChild<QComboBox*>(QStringLiteral("ComboPrix"));
    // The price column is first guessed as column 1, the one holding "3" and "4".
    QCOMPARE(prices->currentIndex(), 1);
    prices->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted here as a user's pick
    // would emit it.
    emit prices->activated(2);
    QTreeWidget* list = PreviewList(fx);
    QCOMPARE(list->topLevelItem(0)->text(PriceListImport::kNewPrice), QStringLiteral("12.50"));
    // New prices are shown with two integer digits: "2,5" becomes "02.50".
    QCOMPARE(list->topLevelItem(1)->text(PriceListImport::kNewPrice), QStringLiteral("02.50"));
    // Farine keeps its price of 2.00 at 2.5: unticked, and Beurre alone changes.
    list->topLevelItem(1)->setCheckState(PriceListImport::kLine, Qt::Unchecked);
    ClickApply(fx);
    Records expected = Cuisine();
    expected.ingredients[0] = Ingredient("Beurre", "12.50");
    expected.recipeLines[0] = RecipeLine("Tarte", "Beurre", "200", "2.5");
    expected.recipeLines[2] = RecipeLine("Crumble", "Beurre", "100", "1.25");
    expected.menuLines[0] = MenuLine("Dimanche", "Tarte", "3.1", "4");
    expected.menuLines[1] = MenuLine("Dimanche", "Crumble", "1.4", "2");
    expected.menuLines[2] = MenuLine("Lundi", "Tarte", "3.1", "6");
    QVERIFY(fx.Read() == FilesOf(expected, fx.initial));
  }

  void WhatIsNotAPriceListIsRefusedAndNothingIsWritten() {
    // The cases are a binary file, a plain letter and a CSV with an unclosed quote. Each must be
    // refused with one message, no preview and no write.
    const struct {
      const char* name;
      QByteArray bytes;
    } cases[] = {
        {"sauvegarde.qz5", QByteArray("12\0\0\0v2", 7) + QByteArray(300, '\0')},
        {"lettre.txt", "Bonjour,\nvoici nos prix\n"},
        {"guillemet.csv", "Nom;Prix\n\"Beurre;12\n"},
    };
    for (const auto& c : cases) {
      // A fresh fixture is made for each case so that the message count starts at zero.
      EditingFixture fx(Cuisine());
      ImportThroughTheMenu(fx, WriteFile(fx, c.name, c.bytes));
      QVERIFY2(Preview(fx) == nullptr, c.name);
      QCOMPARE(fx.fake.messages.shown.size(), 1);
      QCOMPARE(fx.fake.messages.shown[0].title, QStringLiteral("Liste de Prix Illisible..."));
      QVERIFY(fx.fake.messages.shown[0].text.endsWith(QStringLiteral("Rien n'a été Modifié.")));
      QVERIFY(fx.Read() == fx.initial);
    }
  }

  void CancellingWritesNothing() {
    EditingFixture fx(Cuisine());
    // No name is queued, so the fake dialog acts as cancelled and no preview opens.
    fx.form().mnImporterPrixCsv->trigger();  // the open dialog cancelled
    QVERIFY(Preview(fx) == nullptr);
    ImportThroughTheMenu(fx, WriteFile(fx, "t.csv", "Nom;Prix\nBeurre;11\n"));
    // Annuler closes the preview, and that preview is then deleted, without writing anything.
    Preview(fx)->findChild<QPushButton*>(QStringLiteral("CommandAnnuler"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Preview(fx) == nullptr);
    QVERIFY(fx.Read() == fx.initial);
  }

  void TheRubricShownIsExportedWhereTheUserChooses() {
    EditingFixture fx(Cuisine());
    // One fixture serves all three rubrics, so the dialog history accumulates. The folder checks
    // after the loop rely on that.
    for (Rubric rubric : {Rubric::kIngredients, Rubric::kRecipes, Rubric::kMenus}) {
      fx.Open(rubric);
      const QString chosen = QDir(fx.dir.path()).filePath(QStringLiteral("export"));
      fx.fake.dialogs.names.enqueue(chosen);
      fx.form().mnExporterCsv->trigger();
      const auto& asked = fx.fake.dialogs.asked.last();
      QVERIFY(asked.save);
      // The save dialog proposes the rubric's standard export file name.
      QCOMPARE(asked.request.fileName, QString::fromStdString(csv::ExportFileName(rubric)));
      // The expected bytes come from the CSV export of the same catalogue, so the written file
      // must match them byte for byte.
      const csv::ExportOutcome expected =
          rubric == Rubric::kIngredients ? csv::ExportIngredients(fx.window->context().catalogue)
          : rubric == Rubric::kRecipes   ? csv::ExportRecipes(fx.window->context().catalogue)
                                         : csv::ExportMenus(fx.window->context().catalogue);
      // A non-empty export keeps the byte comparison meaningful.
      QVERIFY(expected.records > 0);
      // ".csv" is added to a name given without it.
      QCOMPARE(ReadAll(chosen + QStringLiteral(".csv")),
               QByteArray::fromStdString(expected.bytes));
      QCOMPARE(fx.fake.messages.shown.last().title, QStringLiteral("Exportation Terminée..."));
    }
    // The first export proposed the desktop, the next ones the folder chosen.
    QCOMPARE(fx.fake.dialogs.asked[0].request.initialFolder, fx.fake.system.DesktopFolder());
    QCOMPARE(fx.fake.dialogs.asked[1].request.initialFolder, fx.dir.path());
    // Exporting leaves every catalogue file unchanged.
    QVERIFY(fx.Read() == fx.initial);
  }
};

QTEST_MAIN(PriceListImportTest)
#include "price_list_import_test.moc"
