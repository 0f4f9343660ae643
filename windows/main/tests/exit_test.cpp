/*
 * Tests the main window's exit path on a WindowFixture, which provides temporary program, data and
 * backup folders and fake end, message and dialog services. Most tests seed record files or an
 * automatic backup, start a window, trigger the exit by button or menu, and poll until the fake
 * end records the program's end. They then compare the automatic backup, the dated backup and the
 * remaining record files byte for byte. Some tests start a second window on the same fixture to
 * see what the next start rebuilds. One test checks that the window refuses a close from outside.
 */
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "windows/main/expliq_dem.h"
#include "testing/window_fixture.h"

using namespace rgm;
using namespace rgm::testing;

class ExitTest : public QObject {
  Q_OBJECT
 private slots:
  // Two rows, one per way out: a click on Command4 and a trigger of the mnQ menu action; both must
  // pack the same bytes and end the same way.
  void ExitPacksTheCatalogueAndEndsTheProgram_data() {
    QTest::addColumn<bool>("throughMenu");
    QTest::newRow("Fermer et Sortir") << false;
    QTest::newRow("Quiter") << true;
  }
  // The record files are written directly in the data folder, so this start works from them and
  // not from an automatic backup.
  void ExitPacksTheCatalogueAndEndsTheProgram() {
    QFETCH(bool, throughMenu);
    WindowFixture fx;
    const Records c = Tarte();
    // Record files left by the previous run: the start-up keeps them.
    QVERIFY(WriteAll(fx.Data("Ingredients.qz1"),
                     RecordFileBytes(RecordKind::kIngredient, c.ingredients)));
    QVERIFY(
        WriteAll(fx.Data("Recettes.qz2"), RecordFileBytes(RecordKind::kRecipeLine, c.recipeLines)));
    QVERIFY(WriteAll(fx.Data("Menus.qz3"), RecordFileBytes(RecordKind::kMenuLine, c.menuLines)));
    auto window = fx.Start();
    Principale3Form& f = window->form();
    // Label8 and MyFrame8 are shown first so that the exit can be seen hiding them.
    f.Label8->show();
    f.MyFrame8->show();
    if (throughMenu) {
      f.mnQ->trigger();
    } else {
      QTest::mouseClick(f.Command4, Qt::LeftButton);
    }
    QVERIFY(f.Label8->isHidden());
    QVERIFY(f.MyFrame8->isHidden());
    // The end is deferred: right after the click the panels are already hidden, but the fake end
    // has not yet been called; QTRY_VERIFY then polls the event loop until it is.
    QVERIFY(!fx.fake.end.ended());  // one step later
    QTRY_VERIFY(fx.fake.end.ended());
    // Exactly one end call, with exit code 0.
    QCOMPARE(fx.fake.end.exitCodes, QList<int>{0});
    const QByteArray expected = BackupBytes(c);
    // The packed catalogue is a whole number of 211-byte records, seven for Tarte.
    QCOMPARE(expected.size(), 7 * 211);
    QCOMPARE(ReadAll(fx.AutomaticBackup()), expected);
    // Exactly one dated copy is left in the backups folder; the pattern accepts two-digit day and
    // month, a four-digit year, then 'à' and three two-digit time fields, all separated by spaces.
    QCOMPARE(fx.DatedBackups().size(), 1);
    QVERIFY(
        QRegularExpression(
            QStringLiteral(
                "^Sauvegarde Ragouminette du \\d\\d \\d\\d \\d{4} à \\d\\d \\d\\d \\d\\d\\.qz5$"))
            .match(fx.DatedBackups()[0])
            .hasMatch());
    QCOMPARE(ReadAll(QDir(fx.BackupsFolder()).filePath(fx.DatedBackups()[0])), expected);
    // Packing removes every record file from the data folder, so the backups are the only copies
    // left.
    QVERIFY(fx.RecordFiles().isEmpty());
    QVERIFY(fx.fake.messages.shown.isEmpty());

    // The next start rebuilds the record files from the automatic backup.
    fx.fake.end.exitCodes.clear();
    // The same fixture, started again, unpacks the automatic backup; a menu record file equal to
    // the one first written shows that the round trip loses nothing.
    auto next = fx.Start();
    QCOMPARE(ReadAll(fx.Data("Menus.qz3")), RecordFileBytes(RecordKind::kMenuLine, c.menuLines));
  }

  void ARunEndsWithEverythingFoundAgain() {
    WindowFixture fx;
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(Tarte())));
    {
      // Start returns once the start-up reload has run, so the rubric captions already carry their
      // counts.
      auto window = fx.Start();  // the reload has run
      QCOMPARE(window->form().Command1->text(), QString("Ingrédients (2)"));
      QCOMPARE(window->form().Command2->text(), QString("Recettes (2)"));
      QCOMPARE(window->form().Command3->text(), QString("Menus (1)"));
      QCOMPARE(window->catalogue().IngredientCount, 2);
      // A backup made and imported in the same run changes nothing.
      window->form().mnFaireSauveInternAvModif->trigger();
      // The internal backup is written asynchronously, so the test polls until the dated file
      // appears.
      QTRY_COMPARE(fx.DatedBackups().size(), 1);
      // The fake file dialog will answer the import action mnius with the dated backup just made.
      fx.fake.dialogs.names.enqueue(QDir(fx.BackupsFolder()).filePath(fx.DatedBackups()[0]));
      window->form().mnius->trigger();
      // Timer11 is active while the import runs; waiting first for it to start and then for it to
      // stop means the import has finished before the counts are read.
      QTRY_VERIFY_WITH_TIMEOUT(window->form().Timer11->isActive(), 30000);
      QTRY_VERIFY_WITH_TIMEOUT(!window->form().Timer11->isActive(), 30000);
      QCOMPARE(window->form().Command2->text(), QString("Recettes (2)"));
      QTest::mouseClick(window->form().Command4, Qt::LeftButton);
      QTRY_VERIFY(fx.fake.end.ended());
    }
    // The window has been destroyed at the end of the block; after a backup, an import and an
    // exit, the automatic backup is still byte-identical to the one seeded.
    QCOMPARE(ReadAll(fx.AutomaticBackup()), BackupBytes(Tarte()));
    auto next = fx.Start();
    QCOMPARE(next->form().Command1->text(), QString("Ingrédients (2)"));
    // The caption counts two recipes while the catalogue holds three recipe lines for the same
    // data.
    QCOMPARE(next->catalogue().RecipeLineCount, 3);
    QCOMPARE(next->catalogue().MenuLineCount, 1);
    QVERIFY(fx.fake.messages.shown.isEmpty());
  }

  void ExitBeforeTheStartUpCheckKeepsTheCatalogue() {
    // The first start after an installation shows the welcome window and,
    // with an old update program to remove, waits a second before the data
    // check is even scheduled: "Commencer" then "Fermer et Sortir" can come in
    // that second, while the catalogue is still packed in the automatic backup.
    WindowFixture fx;
    const QByteArray catalogue = BackupBytes(Tarte());
    QVERIFY(WriteAll(fx.AutomaticBackup(), catalogue));
    QVERIFY(WriteAll(fx.Program(kInstallMarkerName), QByteArray()));
    QVERIFY(WriteAll(fx.Program(ExecutableName("Updoria")), QByteArray("old")));
    Principale3 window;
    // Queued before Load, so both clicks run from inside Load's event processing 50 ms in:
    // Commencer on the welcome window, then Fermer et Sortir on the main window.
    QTimer::singleShot(50, &window, [&window] {
      window.WelcomeWindow()->form().Command4->click();
      window.form().Command4->click();
    });
    QVERIFY(window.Load());
    QTRY_VERIFY_WITH_TIMEOUT(fx.fake.end.ended(), 30000);
    // The early exit must not overwrite the backup with an empty catalogue: the automatic backup
    // and the single dated copy both still equal the seeded catalogue.
    QCOMPARE(ReadAll(fx.AutomaticBackup()), catalogue);
    QCOMPARE(fx.DatedBackups().size(), 1);
    QCOMPARE(ReadAll(QDir(fx.BackupsFolder()).filePath(fx.DatedBackups()[0])), catalogue);
  }

  void TheWindowCannotBeClosedFromOutside() {
    WindowFixture fx;
    auto window = fx.Start();
    // close() returns false when the close is refused; the window stays visible and the program is
    // not ended.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QVERIFY(!fx.fake.end.ended());
  }

  void ExitOnAnEmptyFolderLeavesAnEmptyBackup() {
    WindowFixture fx;
    auto window = fx.Start();
    QTest::mouseClick(window->form().Command4, Qt::LeftButton);
    QTRY_VERIFY(fx.fake.end.ended());
    // With no data at all, the exit still writes an automatic backup, equal to the packing of an
    // empty Records.
    QCOMPARE(ReadAll(fx.AutomaticBackup()), BackupBytes({}));
    QVERIFY(fx.RecordFiles().isEmpty());
  }

  void ExitKeepsTheRecordFilesWhenTheBackupCannotBeWritten() {
    WindowFixture fx;
    const Records c = Tarte();
    QVERIFY(WriteAll(fx.Data("Ingredients.qz1"),
                     RecordFileBytes(RecordKind::kIngredient, c.ingredients)));
    QVERIFY(
        WriteAll(fx.Data("Recettes.qz2"), RecordFileBytes(RecordKind::kRecipeLine, c.recipeLines)));
    QVERIFY(WriteAll(fx.Data("Menus.qz3"), RecordFileBytes(RecordKind::kMenuLine, c.menuLines)));
    // A folder in the way of the automatic backup.
    QVERIFY(QDir().mkpath(fx.AutomaticBackup() + "/occupé"));
    auto window = fx.Start();
    QTest::mouseClick(window->form().Command4, Qt::LeftButton);
    QTRY_VERIFY(fx.fake.end.ended());
    // The only message is the warning; its text uses CRLF line breaks and gives as reason a folder
    // bearing the backup's name.
    QCOMPARE(fx.fake.messages.shown.size(), 1);
    const MessageRequest& m = fx.fake.messages.shown[0];
    QCOMPARE(m.title, QString("Sauvegarde Automatique Impossible..."));
    QCOMPARE(m.text, QString("La Sauvegarde Automatique de vos Données n'a pas pu être "
                             "Enregistrée...\r\nMotif : Un Dossier porte ce Nom\r\nVos Fichiers "
                             "de Données sont Conservés tels quels et seront Repris au Prochain "
                             "Démarrage."));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    // When the automatic backup fails, all three record files stay unchanged for the next start.
    QCOMPARE(fx.RecordFiles().size(), 3);
    QCOMPARE(ReadAll(fx.Data("Ingredients.qz1")),
             RecordFileBytes(RecordKind::kIngredient, c.ingredients));
  }
};

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
