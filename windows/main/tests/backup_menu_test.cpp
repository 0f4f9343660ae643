/*
 * Tests the backup menu of the main window end to end. Each test starts the window through
 * WindowFixture, whose fakes record the dialogs asked, the messages shown, the click sounds and
 * the shell opens, then triggers a menu action and checks the files in the data, backups and
 * chosen folders. Most tests first write an automatic backup of the Tarte records, from which a
 * dated backup is copied. Imports write Sel records and wait for Timer11 to start as the sign that
 * the restore has ended.
 */
#include "windows/main/backup_menu.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTest>

#include "windows/main/convertion.h"
#include "testing/window_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Matches a dated backup name: the fixed prefix, a date as two, two and four digits, then three
// two-digit time groups, all separated by spaces and ending in .qz5.
const QRegularExpression kDatedName(QStringLiteral(
    "^Sauvegarde Ragouminette du \\d\\d \\d\\d \\d{4} à \\d\\d \\d\\d \\d\\d\\.qz5$"));

}  // namespace

class BackupMenuTest : public QObject {
  Q_OBJECT
 private slots:
  void MenuHoldsTheBackupItems() {
    WindowFixture fx;
    auto window = fx.Start();
    Principale3Form& f = window->form();
    // Six entries in a fixed order: the two backup submenus, the delete item, a separator, the
    // price import and the CSV export.
    QCOMPARE(f.mnint->actions().size(), 6);
    QCOMPARE(f.mnint->actions()[0], f.mnSauveInterne->menuAction());
    QCOMPARE(f.mnint->actions()[1], f.mnSauveExterne->menuAction());
    QCOMPARE(f.mnint->actions()[2], f.mnToutSupr);
    // Beside them, after a separator, the price list and the export.
    QVERIFY(f.mnint->actions()[3]->isSeparator());
    QCOMPARE(f.mnint->actions()[4], f.mnImporterPrixCsv);
    QCOMPARE(f.mnImporterPrixCsv->text(), QStringLiteral("Importer des Prix (CSV)..."));
    QCOMPARE(f.mnint->actions()[5], f.mnExporterCsv);
    QCOMPARE(f.mnExporterCsv->text(), QStringLiteral("Exporter en CSV..."));
    QCOMPARE(f.mnSauveInterne->actions(), (QList<QAction*>{f.mnFaireSauveInternAvModif, f.mnius}));
    QCOMPARE(f.mnSauveExterne->actions(), (QList<QAction*>{f.mnfus, f.mnImporterCleUsb}));

    // The icon pops the menu up when pressed; moving over it clicks.
    QTest::mousePress(f.Image4, Qt::LeftButton);
    QTRY_VERIFY(f.mnint->isVisible());
    QTest::mouseRelease(f.Image4, Qt::LeftButton);
    QVERIFY(f.mnint->isVisible());
    f.mnint->hide();
    // The click count is taken before the moves so that only sounds from hovering are counted; two
    // moves make sure a move over the icon is reported.
    const int clicks = fx.fake.sound.clicks;
    QTest::mouseMove(f.Image4, QPoint(3, 3));
    QTest::mouseMove(f.Image4, QPoint(6, 6));
    QVERIFY(fx.fake.sound.clicks > clicks);
  }

  void InternalBackupWritesADatedBackup() {
    WindowFixture fx;
    const Records c = Tarte();
    // The dated backup is copied from the automatic backup, so its bytes must equal the ones
    // written here.
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(c)));
    auto window = fx.Start();
    window->form().mnFaireSauveInternAvModif->trigger();
    QTRY_COMPARE(fx.DatedBackups().size(), 1);
    QVERIFY(kDatedName.match(fx.DatedBackups()[0]).hasMatch());
    QCOMPARE(ReadAll(QDir(fx.BackupsFolder()).filePath(fx.DatedBackups()[0])), BackupBytes(c));
    // The backup step has run and nothing more is scheduled: no dialog can
    // come later.
    QVERIFY(!window->convertion2()->TimerBackup->isActive());
    QVERIFY(fx.fake.dialogs.asked.isEmpty());
    QVERIFY(fx.fake.messages.shown.isEmpty());
    // With no export made yet, the export destination is the backups folder.
    QCOMPARE(window->backupMenu()->ExportDestination(), fx.BackupsFolder());
    QCOMPARE(fx.RecordFiles().size(), 3);  // the working files stay
  }

  void CancelledExportKeepsTheDatedBackupAndAsksForAName() {
    WindowFixture fx;
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(Tarte())));
    auto window = fx.Start();
    // No name is queued in the fake dialog, so the save is cancelled; the dated backup already
    // made must stay, and the user is told to give a name.
    window->form().mnfus->trigger();
    QTRY_COMPARE(fx.fake.messages.shown.size(), 1);
    QCOMPARE(fx.fake.dialogs.asked.size(), 1);
    const FakeFileDialogs::Asked& asked = fx.fake.dialogs.asked[0];
    QVERIFY(asked.save);
    QCOMPARE(asked.request.title, QString("Destination de votre Sauvegarde de Données..."));
    QCOMPARE(asked.request.initialFolder, fx.home.path());
    // The suggested file name is the dated backup that was just created.
    QCOMPARE(asked.request.fileName, fx.DatedBackups().value(0));
    QVERIFY(kDatedName.match(asked.request.fileName).hasMatch());
    QCOMPARE(ToQtFilter(asked.request.filters),
             QString("Répertoire pour votre (Sauvegarde) (*.qz5);;*.qz5*"));
    const MessageRequest& m = fx.fake.messages.shown[0];
    QCOMPARE(m.title, QString("Sauvegarde sans Nom..."));
    QCOMPARE(m.text, QString("Vous devez (Donner un Nom) à Votre Sauvegarde...!"));
    QCOMPARE(m.icon, MessageIcon::kInformation);
    QVERIFY(m.systemModal);
    QCOMPARE(fx.DatedBackups().size(), 1);
  }

  void ExportCopiesTheBackupWithItsExtension() {
    WindowFixture fx;
    const Records c = Tarte();
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(c)));
    auto window = fx.Start();
    QTemporaryDir usb;
    // The name given has no extension; the export must add .qz5 and write no file under the bare
    // name.
    fx.fake.dialogs.names.enqueue(QDir(usb.path()).filePath("ma sauvegarde"));
    window->form().mnfus->trigger();
    const QString exported = QDir(usb.path()).filePath("ma sauvegarde.qz5");
    QTRY_VERIFY(QFile::exists(exported));
    QCOMPARE(ReadAll(exported), BackupBytes(c));
    QVERIFY(!QFile::exists(QDir(usb.path()).filePath("ma sauvegarde")));
    QCOMPARE(fx.DatedBackups().size(), 1);
    QVERIFY(fx.fake.messages.shown.isEmpty());

    // The next export opens at the root of the volume of that path.
    const QString root = QStorageInfo(usb.path()).rootPath();
    QCOMPARE(window->backupMenu()->ExportDestination(), root);
    // Another dated name: the clock has moved on to the next second.
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    QTRY_VERIFY(QDateTime::currentSecsSinceEpoch() > second);
    window->form().mnfus->trigger();
    QTRY_COMPARE(fx.fake.dialogs.asked.size(), 2);
    QCOMPARE(fx.fake.dialogs.asked[1].request.initialFolder, root);
  }

  void ExportThatCannotBeWrittenSaysSo() {
    WindowFixture fx;
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(Tarte())));
    auto window = fx.Start();
    // The folder "absent" does not exist, so the copy fails with the not-found reason and the
    // internal dated backup remains.
    const QString target = QDir(fx.home.path()).filePath("absent/ma sauvegarde.qz5");
    fx.fake.dialogs.names.enqueue(target);
    window->form().mnfus->trigger();
    QTRY_COMPARE(fx.fake.messages.shown.size(), 1);
    const MessageRequest& m = fx.fake.messages.shown[0];
    QCOMPARE(m.title, QString("Exportation Impossible..."));
    QCOMPARE(m.text, QString("Votre Sauvegarde n'a pas pu être Copiée vers :\r\n%1\r\nMotif : "
                             "Fichier ou Dossier Introuvable\r\nElle reste "
                             "Disponible dans le Répertoire Interne des Sauvegardes.")
                         .arg(target));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    QCOMPARE(fx.DatedBackups().size(), 1);
  }

  void InternalImportReplacesTheWholeCatalogue() {
    WindowFixture fx;
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(Tarte())));
    auto window = fx.Start();
    const QString chosen =
        QDir(fx.BackupsFolder()).filePath("Sauvegarde Ragouminette du 01 02 2026 à 10 00 00.qz5");
    QVERIFY(WriteAll(chosen, BackupBytes(Sel())));
    // Combo2 is shown first so that the later check proves the import hides it.
    window->form().Combo2->show();
    fx.fake.dialogs.names.enqueue(chosen);
    window->form().mnius->trigger();
    QCOMPARE(fx.fake.dialogs.asked.size(), 1);
    const FakeFileDialogs::Asked& asked = fx.fake.dialogs.asked[0];
    QVERIFY(!asked.save);
    QCOMPARE(asked.request.title, QString("Source de votre Sauvegarde de Données..."));
    QCOMPARE(asked.request.initialFolder, fx.BackupsFolder());
    QCOMPARE(asked.request.fileName, QString());
    QCOMPARE(ToQtFilter(asked.request.filters), QString("Fichiers (Sauvegarde) (*.qz5);;*.qz5*"));

    // Timer11 starting marks the end of the restore; the long timeout leaves room for the restore
    // to finish.
    QTRY_VERIFY_WITH_TIMEOUT(window->form().Timer11->isActive(), 30000);
    const Records sel = Sel();
    QCOMPARE(ReadAll(fx.Data("Ingredients.qz1")),
             RecordFileBytes(RecordKind::kIngredient, sel.ingredients));
    // The recipe and menu files are compared with empty record files: the import rewrites all
    // three record files, not only the ingredients.
    QCOMPARE(ReadAll(fx.Data("Recettes.qz2")), RecordFileBytes(RecordKind::kRecipeLine, {}));
    QCOMPARE(ReadAll(fx.Data("Menus.qz3")), RecordFileBytes(RecordKind::kMenuLine, {}));
    // The copy in the data folder is gone, the chosen file and the automatic
    // backup are untouched.
    QVERIFY(!QFile::exists(fx.Data("Sauvegarde Ragouminette du 01 02 2026 à 10 00 00.qz5")));
    QCOMPARE(ReadAll(chosen), BackupBytes(Sel()));
    QCOMPARE(ReadAll(fx.AutomaticBackup()), BackupBytes(Tarte()));
    QVERIFY(window->form().MyFrame5->isVisible());
    QVERIFY(window->form().Combo2->isHidden());
    QVERIFY(fx.fake.messages.shown.isEmpty());
  }

  void ExternalImportStartsAtHomeAndLeavesNoCopy() {
    WindowFixture fx;
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(Tarte())));
    auto window = fx.Start();
    QTemporaryDir usb;
    const QString chosen = QDir(usb.path()).filePath("clé.qz5");
    QVERIFY(WriteAll(chosen, BackupBytes(Sel())));
    fx.fake.dialogs.names.enqueue(chosen);
    window->form().mnImporterCleUsb->trigger();
    // An external import opens its dialog in the home folder, while the internal one opens in the
    // backups folder.
    QCOMPARE(fx.fake.dialogs.asked[0].request.initialFolder, fx.home.path());
    QTRY_VERIFY_WITH_TIMEOUT(window->form().Timer11->isActive(), 30000);
    QCOMPARE(ReadAll(fx.Data("Ingredients.qz1")),
             RecordFileBytes(RecordKind::kIngredient, Sel().ingredients));
    QVERIFY(!QFile::exists(fx.Data("clé.qz5")));
    QVERIFY(QFile::exists(chosen));
  }

  void CancelledOrUnreadableImportChangesNothing() {
    WindowFixture fx;
    const Records c = Tarte();
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(c)));
    auto window = fx.Start();
    const QByteArray before = ReadAll(fx.Data("Ingredients.qz1"));
    // No name is queued, so the open dialog is cancelled and no restore timer may start.
    window->form().mnius->trigger();  // cancelled
    // Nothing is scheduled: no restore can come later.
    QVERIFY(!window->convertion2()->TimerRestore->isActive());
    QCOMPARE(ReadAll(fx.Data("Ingredients.qz1")), before);
    QVERIFY(fx.fake.messages.shown.isEmpty());

    // A chosen file that does not exist makes the read fail with the not-found reason; the record
    // files and Timer11 must stay untouched.
    const QString missing = QDir(fx.home.path()).filePath("disparue.qz5");
    fx.fake.dialogs.names.enqueue(missing);
    window->form().mnImporterCleUsb->trigger();
    QTRY_COMPARE(fx.fake.messages.shown.size(), 1);
    const MessageRequest& m = fx.fake.messages.shown[0];
    QCOMPARE(m.title, QString("Importation Impossible..."));
    QCOMPARE(m.text, QString("Cette Sauvegarde n'a pas pu être Lue :\r\n%1\r\nMotif : Fichier "
                             "ou Dossier Introuvable\r\nVos Données n'ont pas été Modifiées...")
                         .arg(missing));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    // Still three record files, and the ingredients file is byte for byte the same as before.
    QCOMPARE(fx.RecordFiles().size(), 3);
    QCOMPARE(ReadAll(fx.Data("Ingredients.qz1")), before);
    QVERIFY(!window->form().Timer11->isActive());
  }

  void OpensTheBackupsFolderAfterAWarning() {
    WindowFixture fx;
    auto window = fx.Start();
    // Asking to delete every backup only warns and then opens the backups folder through the
    // shell.
    window->form().mnToutSupr->trigger();
    QCOMPARE(fx.fake.messages.shown.size(), 1);
    const MessageRequest& m = fx.fake.messages.shown[0];
    QCOMPARE(m.title, QString("Suppression des Sauvegardes Demandé..."));
    QCOMPARE(m.text,
             QString("ATTENTION...Vous avez demandé à Supprimer Toutes les Sauvegardes...\r\n"
                     "Réfléchissez bien avant d'Entreprendre l'Irréparable...\r\n"
                     "Je préfère vous ouvrir le Répertoire Interne des Sauvegardes, vous laissant "
                     "ainsi le temps de les Supprimer en Manuel."));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    QCOMPARE(m.buttons, MessageButtons::kOk);
    QCOMPARE(fx.fake.shell.opened, QStringList{fx.BackupsFolder()});
  }
};

QTEST_MAIN(BackupMenuTest)
#include "backup_menu_test.moc"
