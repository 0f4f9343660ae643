// The main window never touches a record file before the start-up data check,
// and says what became of the data when a check, a conversion, an import or
// a backup could not be done.
#include <QTest>

#include "testing/window_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Old-format record files: 60-byte ingredient records, 130-byte lines.
QByteArray OldRecord(const QByteArray& text, int size) {
  QByteArray r = text;
  r.append(QByteArray(size - text.size(), ' '));
  return r;
}

}  // namespace

class DataSafetyTest : public QObject {
  Q_OBJECT
 private slots:
  // A rubric clicked before the check has run (its timer is still waiting)
  // runs the check first: the catalogue of the automatic backup is shown, and
  // the exit packs it, never an empty one.
  void ARubricBeforeTheStartUpCheckRunsItFirst() {
    WindowFixture fx;
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(Tarte())));
    Principale3 window;
    QVERIFY(window.Load());
    QVERIFY(window.convertion2()->TimerStartup->isActive());
    QTest::mouseClick(window.form().Command1, Qt::LeftButton);
    QCOMPARE(window.form().Command1->text(), QStringLiteral("Ingrédients (2)"));
    QCOMPARE(window.catalogue().IngredientCount, 2);
    QTest::mouseClick(window.form().Command4, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(fx.fake.end.ended(), 30000);
    QCOMPARE(ReadAll(fx.AutomaticBackup()), BackupBytes(Tarte()));
    QVERIFY(fx.fake.messages.shown.isEmpty());
  }

  // A damaged automatic backup: a byte-identical copy is kept in the backups
  // folder, what it holds is restored, and a warning says so.
  void ADamagedAutomaticBackupIsKeptAndTheUserTold() {
    WindowFixture fx;
    QByteArray damaged = BackupBytes(Tarte());
    damaged.chop(100);
    QVERIFY(WriteAll(fx.AutomaticBackup(), damaged));
    auto window = fx.Start();
    const QStringList copies =
        QDir(fx.BackupsFolder())
            .entryList({QStringLiteral("Sauvegarde Endommagée du *.qz5")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    const QString copy = QDir(fx.BackupsFolder()).filePath(copies[0]);
    QCOMPARE(ReadAll(copy), damaged);
    QCOMPARE(fx.fake.messages.shown.size(), 1);
    const MessageRequest& m = fx.fake.messages.shown[0];
    QCOMPARE(m.title, QStringLiteral("Sauvegarde Endommagée..."));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    QCOMPARE(m.buttons, MessageButtons::kOk);
    QCOMPARE(m.text, JoinLines({QStringLiteral("Votre Dernière Sauvegarde Automatique est "
                                               "Endommagée : sa Taille n'est pas un Nombre Entier "
                                               "d'Enregistrements de 211 Octets."),
                                QStringLiteral("Ce qu'elle contenait a été Restauré : 2 "
                                               "Ingrédients, 3 Lignes de Recettes et 0 Lignes de "
                                               "Menus."),
                                QStringLiteral("Une Copie à l'Identique de cette Sauvegarde est "
                                               "Conservée :"),
                                QDir::toNativeSeparators(copy)}));
    QCOMPARE(window->form().Command1->text(), QStringLiteral("Ingrédients (2)"));
  }

  // Old-format files that cannot be converted are neither loaded, nor
  // rewritten, packed or deleted; the next start tries again.
  void AFailedConversionLeavesTheOldFilesAlone() {
    WindowFixture fx;
    const QByteArray ingredients = OldRecord("1", 60) + OldRecord("Farine    1.20", 60);
    const QByteArray recipes = OldRecord("0", 130);
    const QByteArray menus = OldRecord("0", 130);
    QVERIFY(WriteAll(fx.Data("Ingredients.qz1"), ingredients));
    QVERIFY(WriteAll(fx.Data("Recettes.qz2"), recipes));
    QVERIFY(WriteAll(fx.Data("Menus.qz3"), menus));
    QVERIFY(QDir().mkpath(fx.Data("le1.qz1")));  // in the way of the conversion
    auto window = fx.Start();
    QCOMPARE(fx.fake.messages.shown.size(), 1);
    QCOMPARE(fx.fake.messages.shown[0].title, QStringLiteral("Conversion Impossible..."));
    QVERIFY(fx.fake.messages.shown[0].text.contains(QStringLiteral("le1.qz1")));
    QCOMPARE(window->catalogue().IngredientCount, 0);

    QTest::mouseClick(window->form().Command1, Qt::LeftButton);
    QCOMPARE(fx.fake.messages.shown.size(), 2);
    QCOMPARE(fx.fake.messages.shown[1].title, QStringLiteral("Données non Chargées..."));
    QCOMPARE(window->catalogue().IngredientCount, 0);
    QTest::mouseClick(window->form().Command4, Qt::LeftButton);
    QTRY_VERIFY(fx.fake.end.ended());
    QCOMPARE(ReadAll(fx.Data("Ingredients.qz1")), ingredients);
    QCOMPARE(ReadAll(fx.Data("Recettes.qz2")), recipes);
    QCOMPARE(ReadAll(fx.Data("Menus.qz3")), menus);
    QVERIFY(!QFile::exists(fx.AutomaticBackup()));

    // The next start converts them.
    QVERIFY(QDir(fx.Data("le1.qz1")).removeRecursively());
    fx.fake.messages.shown.clear();
    auto next = fx.Start();
    QVERIFY(fx.fake.messages.shown.isEmpty());
    QCOMPARE(next->catalogue().IngredientCount, 1);
  }

  // A file that is not a backup is refused with the reason; nothing changes.
  void AnImportOfAFileThatIsNotABackupIsRefused() {
    WindowFixture fx;
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(Tarte())));
    auto window = fx.Start();
    const QString text = QDir(fx.home.path()).filePath(QStringLiteral("notes.qz5"));
    QVERIFY(WriteAll(text, QByteArray("Ceci n'est pas une sauvegarde.\n")));
    fx.fake.dialogs.names.enqueue(text);
    window->form().mnImporterCleUsb->trigger();
    QTRY_COMPARE(fx.fake.messages.shown.size(), 1);
    const MessageRequest& m = fx.fake.messages.shown[0];
    QCOMPARE(m.title, QStringLiteral("Importation Impossible..."));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    QCOMPARE(m.text,
             JoinLines({QStringLiteral("Ce Fichier n'est pas une Sauvegarde de Ragouminette :"),
                        QDir::toNativeSeparators(text),
                        QStringLiteral("Motif : sa Taille n'est pas un Nombre Entier "
                                       "d'Enregistrements de 211 Octets."),
                        QStringLiteral("Vos Données n'ont pas été Modifiées...")}));
    QCOMPARE(window->form().Command1->text(), QStringLiteral("Ingrédients (2)"));
    QCOMPARE(ReadAll(fx.Data("Menus.qz3")),
             RecordFileBytes(RecordKind::kMenuLine, Tarte().menuLines));
  }

  // An internal backup that cannot be written says why and where.
  void ABackupThatCannotBeWrittenSaysWhy() {
    WindowFixture fx;
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(Tarte())));
    auto window = fx.Start();
    QVERIFY(QDir(fx.BackupsFolder()).removeRecursively());
    QVERIFY(WriteAll(fx.BackupsFolder(), QByteArray("a file in place of the folder")));
    window->form().mnFaireSauveInternAvModif->trigger();
    QTRY_COMPARE(fx.fake.messages.shown.size(), 1);
    const MessageRequest& m = fx.fake.messages.shown[0];
    QCOMPARE(m.title, QStringLiteral("Sauvegarde Impossible..."));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    QVERIFY(m.text.startsWith(QStringLiteral("Votre Sauvegarde n'a pas pu être Enregistrée :")));
    QVERIFY(m.text.contains(QStringLiteral("Sauvegardes/Sauvegarde Ragouminette du ")));
    QVERIFY(m.text.contains(QStringLiteral("Motif : ")));
  }
};

QTEST_MAIN(DataSafetyTest)
#include "data_safety_test.moc"
