/*
 * Tests how a user's data folder is set up and how a start from a system install uses it. A first
 * PrepareUserDataFolder call builds "RecettesQZ" with "Sauvegardes", copies the demonstration
 * backup byte for byte and leaves the install marker. A later call on a folder already set up
 * returns false and changes nothing. Without a demonstration file, the folders still appear but
 * the marker does not. The last test starts the window twice with a faked system install: the
 * programs' folder stays empty, the catalogue lands in the user's folder, and the welcome window
 * shows on the first start only.
 */
#include "windows/main/user_data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

#include "windows/main/expliq_dem.h"
#include "testing/window_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Every file and folder under `root`, relative to it.
QStringList Tree(const QString& root) {
  // Hidden is included so that dot-files are listed too, and every leftover entry makes a
  // comparison fail.
  QStringList entries;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) entries << QDir(root).relativeFilePath(it.next());
  // Sorting makes the QCOMPARE against a literal list independent of the order in which
  // QDirIterator walks the tree.
  entries.sort();
  return entries;
}

}  // namespace

class UserDataFolderTest : public QObject {
  Q_OBJECT
 private slots:
  void SetsUpTheFolderOnceWithTheDemonstrationCatalogue() {
    QTemporaryDir root;
    const QString demo = root.filePath("demo.qz5");
    QVERIFY(WriteAll(demo, BackupBytes(Tarte())));
    // Neither "donnees" nor "Ragouminette" exists yet, so the call has to create the parent
    // folders as well.
    const QString home = root.filePath("donnees/Ragouminette");

    // The listed tree holds every entry, so a leftover "RecettesQZ-XXXXXX" staging folder would
    // make the comparison fail.
    QVERIFY(PrepareUserDataFolder(home, demo));
    QCOMPARE(Tree(home),
             (QStringList{"Installation.qz7", "RecettesQZ", "RecettesQZ/Dernière Sauvegarde.qz5",
                          "RecettesQZ/Sauvegardes"}));
    QCOMPARE(ReadAll(home + "/RecettesQZ/Dernière Sauvegarde.qz5"), BackupBytes(Tarte()));

    // A folder already set up is the user's: never touched again, even empty.
    QVERIFY(QFile::remove(home + "/Installation.qz7"));
    QVERIFY(QFile::remove(home + "/RecettesQZ/Dernière Sauvegarde.qz5"));
    // Only "RecettesQZ" still exists, and that alone makes the call return false without writing
    // the marker or the backup again.
    QVERIFY(!PrepareUserDataFolder(home, demo));
    QCOMPARE(Tree(home), (QStringList{"RecettesQZ", "RecettesQZ/Sauvegardes"}));
  }

  void WithoutADemonstrationCatalogueGivesAnEmptyFolderAndNoWelcome() {
    QTemporaryDir root;
    const QString home = root.filePath("Ragouminette");
    // The missing demonstration file still counts as a set-up (true), but the tree below has no
    // Installation.qz7, so no welcome window follows.
    QVERIFY(PrepareUserDataFolder(home, root.filePath("absent.qz5")));
    QCOMPARE(Tree(home), (QStringList{"RecettesQZ", "RecettesQZ/Sauvegardes"}));
  }

  // A program started from a system install: its folder is left alone, the
  // catalogue and the lock live in the user's folder, the welcome window
  // shows on the first start only.
  void SystemInstallKeepsTheCatalogueInTheUsersFolder() {
    // The fixture supplies the fake system and instance services and the temporary home read by
    // the started window.
    WindowFixture fx;
    QTemporaryDir root;
    const QString programs = root.filePath("usr/lib/ragouminette");
    QVERIFY(QDir().mkpath(programs));
    QVERIFY(WriteAll(root.filePath("usr/share/ragouminette/Dernière Sauvegarde.qz5"),
                     BackupBytes(Tarte())));
    const QString home = fx.home.filePath(".local/share/Ragouminette");
    fx.fake.system.programFolder = programs;
    fx.fake.system.dataFolder = home;
    fx.fake.system.systemInstall = true;

    {
      auto window = fx.Start();
      QPointer<ExpliqDem> welcome = window->WelcomeWindow();
      QVERIFY(welcome);
      QVERIFY(welcome->isVisible());
      QCOMPARE(window->ProgramDataFolder(), home);
      // Exactly one data folder was used for the instance, and it is the one under the user's
      // folder.
      QCOMPARE(fx.fake.instance.dataFolders, QStringList{home + "/RecettesQZ"});
      for (const char* name : {"Ingredients.qz1", "Recettes.qz2", "Menus.qz3"}) {
        QVERIFY2(QFile::exists(home + "/RecettesQZ/" + name), name);
      }
      for (const char* folder : {"Vds", "RecettesQZ/Sauvegardes"}) {
        QVERIFY2(QDir(home + "/" + folder).exists(), folder);
      }
      // Nothing is downloaded there.
      QVERIFY(!QDir(home + "/pourMAJ").exists());
      // The two ingredients are expected to come from the demonstration backup written above.
      QCOMPARE(window->catalogue().IngredientCount, 2LL);
      QVERIFY(Tree(programs).isEmpty());
      // The marker is gone while the welcome window is still open, which is what keeps the second
      // start from showing it again.
      QVERIFY(!QFile::exists(home + "/Installation.qz7"));
      QTest::mouseClick(welcome->form().Command4, Qt::LeftButton);
      // QTRY_VERIFY polls until the QPointer turns null, that is until clicking Command4 has
      // deleted the welcome window.
      QTRY_VERIFY(welcome.isNull());
    }
    auto again = fx.Start();
    QVERIFY(again->WelcomeWindow() == nullptr);
    QVERIFY(Tree(programs).isEmpty());
  }
};

QTEST_MAIN(UserDataFolderTest)
#include "user_data_folder_test.moc"
