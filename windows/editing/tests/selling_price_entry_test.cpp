// The selling price of a menu in the Menus rubric: typed under the cost of
// the menu, stored in its own record file, and shown with its figures.
#include "windows/editing/selling_price_entry.h"

#include <QTest>
#include <cerrno>

#include "base/file_faults.h"
#include "catalogue/costs.h"
#include "windows/form/selling_price_view.h"
#include "testing/editing_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

QByteArray PriceFile(const std::vector<RecordBytes>& records) {
  return WrittenOver(RecordKind::kSellingPrice, records);
}

class SellingPriceEntryTest : public QObject {
  Q_OBJECT

  // Opens the Menus rubric on `menu`.
  void Show(EditingFixture& fx, const char* menu) {
    fx.Open(Rubric::kMenus);
    fx.Pick(fx.form().Combo3, QString::fromUtf8(menu));
  }

  void Type(EditingFixture& fx, const QString& text) {
    QLineEdit* field = fx.form().Text7;
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }

 private slots:
  // Dimanche costs 2.60 / 4 + 1.15 / 2 = 1.225 a portion (caption 01.23).
  void APriceTypedIsStoredAndShownWithItsFigures() {
    EditingFixture fx(Cuisine());
    Show(fx, "Dimanche");
    Principale3Form& f = fx.form();
    QVERIFY(f.Text7->isVisible());
    QVERIFY(f.Label30->isVisible());
    QCOMPARE(f.Text7->text(), QString());
    QCOMPARE(f.Combo4->currentText(), QString("10 %"));
    // No price: the suggested price at 30 %: 1.225 / 0.3 x 1.1 = 4.49.
    QCOMPARE(f.Label30->text(), QString("Prix Conseillé (Coût Matière 30 %) 04.49 TTC"));

    // The numeric filter: letters are dropped, "," becomes ".".
    Type(fx, QStringLiteral("5,5x0"));
    QCOMPARE(f.Text7->text(), QString("5.5"));
    QCOMPARE(FixtureBytes(fx), PriceFile({MakeSellingPriceRecord("Dimanche", "5.5", "10")}));
    QCOMPARE(f.Label30->text(),
             QString("Prix HT 05.00    Coût Matière 24.5 %    Marge 03.78    Coefficient 04.08"));

    // A rate chosen is stored at once with the price.
    f.Combo4->setCurrentIndex(2);
    QCOMPARE(FixtureBytes(fx), PriceFile({MakeSellingPriceRecord("Dimanche", "5.5", "20")}));
    QCOMPARE(f.Label30->text(),
             QString("Prix HT 04.58    Coût Matière 26.7 %    Marge 03.36    Coefficient 03.74"));

    // Another menu shows its own (none), and the first one comes back.
    fx.Pick(f.Combo3, QStringLiteral("Lundi"));
    QCOMPARE(f.Text7->text(), QString());
    QCOMPARE(f.Combo4->currentText(), QString("10 %"));
    fx.Pick(f.Combo3, QStringLiteral("Dimanche"));
    QCOMPARE(f.Text7->text(), QString("5.5"));
    QCOMPARE(f.Combo4->currentText(), QString("20 %"));

    // An empty field removes the price.
    Type(fx, QString());
    QCOMPARE(FixtureBytes(fx).left(210), PriceFile({}).left(210));
    QVERIFY(f.Label30->text().startsWith(QStringLiteral("Prix Conseillé")));
    QVERIFY(fx.fake.messages.shown.isEmpty());
    // The three files of the catalogue are untouched.
    QVERIFY(fx.Read() == fx.initial);
  }

  void ThePanelShowsOnlyUnderTheCostOfAMenu() {
    EditingFixture fx(Cuisine());
    Principale3Form& f = fx.form();
    QVERIFY(!f.Text7->isVisible());
    fx.Open(Rubric::kMenus);
    fx.Pick(f.Combo3, QStringLiteral("Lundi"));
    QVERIFY(f.Text7->isVisible());
    fx.Open(Rubric::kRecipes);
    fx.Pick(f.Combo2, QStringLiteral("Tarte"));
    QVERIFY(f.Label8->isVisible());
    QVERIFY(!f.Text7->isVisible());
    QVERIFY(!f.Label30->isVisible());
    Show(fx, "Lundi");
    QVERIFY(f.Text7->isVisible());
    // Whatever hides the cost hides the price with it.
    f.Label8->hide();
    QVERIFY(!f.Text7->isVisible());
    QVERIFY(!f.Combo4->isVisible());
  }

  // The target food-cost ratio is a setting of the program, kept in its
  // file; the suggested price follows it.
  void TheTargetRatioIsASettingThatTheSuggestionFollows() {
    EditingFixture fx(Cuisine());
    Show(fx, "Dimanche");
    Principale3Form& f = fx.form();
    QCOMPARE(f.Text8->text(), QString("30"));
    QLineEdit* field = f.Text8;
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("25"));
    QTest::keyClick(field, Qt::Key_Return);
    // 1.225 / 0.25 x 1.1 = 5.39.
    QCOMPARE(f.Label30->text(), QString("Prix Conseillé (Coût Matière 25 %) 05.39 TTC"));
    const QString setting = QDir(fx.dir.path()).filePath(QString::fromUtf8(kTargetRatioFileName));
    QCOMPARE(ReadAll(setting), QByteArray("25"));
    QVERIFY(fx.fake.messages.shown.isEmpty());

    // 0 is refused: the field shows the ratio in force again.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("0"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(fx.fake.messages.shown.size(), 1);
    QCOMPARE(f.Text8->text(), QString("25"));
    QCOMPARE(ReadAll(setting), QByteArray("25"));

    // Another menu, and a damaged setting, which counts as the default.
    fx.Pick(f.Combo3, QStringLiteral("Lundi"));
    QVERIFY(f.Label30->text().contains(QStringLiteral("Coût Matière 25 %")));
    QFile damaged(setting);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("vingt");
    damaged.close();
    fx.Pick(f.Combo3, QStringLiteral("Dimanche"));
    QCOMPARE(f.Label30->text(), QString("Prix Conseillé (Coût Matière 30 %) 04.49 TTC"));
  }

  void AFailedWriteSaysSoAndStoresNothing() {
    EditingFixture fx(Cuisine());
    Show(fx, "Goûter");
    StartFileOpCount();
    ArmFileFailure(1, ENOSPC, true);
    Type(fx, QStringLiteral("3"));
    DisarmFileFaults();
    QCOMPARE(fx.fake.messages.shown.size(), 1);
    QVERIFY(fx.fake.messages.shown[0].text.contains(QStringLiteral("PrixVente.qz4")));
    QVERIFY(!QFile::exists(fx.FilePath(kSellingPricesFileName)));
    QCOMPARE(fx.form().Text7->text(), QString("3"));
  }

 private:
  static QByteArray FixtureBytes(EditingFixture& fx) {
    return ReadAll(fx.FilePath(kSellingPricesFileName));
  }
};

}  // namespace

QTEST_MAIN(SellingPriceEntryTest)
#include "selling_price_entry_test.moc"
