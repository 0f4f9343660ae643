// The video items of the main menu, the maker's site and the message entries,
// through the real main window with the platform doubles: the shell records
// what it opened, the message boxes answer from the test's script.
#include "windows/main/site_links.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "testing/list_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

// Every expected web address below starts with this value, and SiteInfo expects the connection
// check to be asked about its host part, 127.0.0.1.
const QString kServer = QStringLiteral("http://127.0.0.1:8765");

// The message expected after a Yes on a missing film. Its lines are joined by \r\n and the text is
// compared whole, so any change in wording or line ends fails the Yes rows.
QString DownloadText() {
  return QStringLiteral(
      "Je lance le téléchargement du fichier d'Aide Vidéos pour Ragouminette\r\n"
      "Surveillez votre dossier des Téléchargements\r\n"
      "Ensuite Cliquez sur le Fichier une fois Téléchargé\r\n"
      "Son Nom est (RagouminetteAideVds_Setup)\r\n"
      "Vous n'avez plus qu'à Cliquer dessus pour Lancer son Installation\r\n"
      "Puis quand l'installation sera Terminé, Relancez-moi\r\n"
      "Vous Disposerez ainsi de Tous les Renseignements concernant Ragouminette, en attendant "
      "je m'arrête...");
}

}  // namespace

class SiteLinksTest : public QObject {
  Q_OBJECT
 private slots:
  // The variable is set before any fixture is built, and every URL checked below starts with it,
  // so the window is expected to take the maker's server from this variable. The cleanup removes
  // it after the last test.
  void initTestCase() { qputenv("RGM_MAKER_SERVER", kServer.toUtf8()); }
  void cleanupTestCase() { qunsetenv("RGM_MAKER_SERVER"); }

  // Each of the eleven items gets a "present" row. Three more rows cover a missing film answered
  // No, a missing film answered Yes, and a missing Vds folder answered Yes.
  void VideoItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("submenu");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("situation");  // "present", "no", "yes", "no folder"
    // These titles are compared with the title of the menu that owns each action, so an item moved
    // to another submenu fails its row.
    const QString ing = "Vidéos Ingrédients", rec = "Vidéos Recettes", men = "Vidéos Menus";
    const QString data = "Importer ou Exporter Toutes mes Données", top = "Vidéos";
    const QList<QStringList> items = {
        {"mnCreatIngre", ing, "Création Ingrédient.avi"},
        {"mnModifIng", ing, "Modifier un Ingrédient.avi"},
        {"mnSuprIngr", ing, "Changer le Nom ou Supprimer un Ingrédient.avi"},
        {"mnCreatRect", rec, "Création de Recette.avi"},
        {"mnModifRect", rec, "Modifier une Recette.avi"},
        {"mnSupRect", rec, "Changer le Nom ou Supprimer une Recette.avi"},
        {"mnCreatMenu", men, "Création de Menu.avi"},
        {"mnModifMenu", men, "Modifier un Menu.avi"},
        {"mnSuprMenu", men, "Supprimer un Menu.avi"},
        {"mnEXortDonn", data, "Importer ou Exporter une Sauvegarde.avi"},
        {"mnCorruptionDonn", top, "Problème de Corruption de Données.avi"}};
    for (const QStringList& i : items) {
      // Row names come out as, for example, "mnCreatIngre present".
      QTest::addRow("%s present", qPrintable(i[0])) << i[0] << i[1] << i[2] << "present";
    }
    QTest::newRow("absent, No") << "mnModifRect" << rec << "Modifier une Recette.avi"
                                << "no";
    QTest::newRow("absent, Yes") << "mnCorruptionDonn" << top
                                 << "Problème de Corruption de Données.avi"
                                 << "yes";
    QTest::newRow("no Vds folder, Yes") << "mnCreatIngre" << ing << "Création Ingrédient.avi"
                                        << "no folder";
  }

  void VideoItems() {
    QFETCH(QString, item);
    QFETCH(QString, submenu);
    QFETCH(QString, file);
    QFETCH(QString, situation);
    ListFixture fx;
    FakePlatform& os = fx.platform;
    const QDir folder(fx.dir.path());
    // The film is looked for in the Vds subfolder of the fixture's folder. Only its path matters
    // here, not its contents.
    const QString video = folder.filePath("Vds/" + file);
    if (situation == "present") {
      // Opening for writing creates an empty file of zero bytes. Its existence is all the
      // "present" rows need.
      QFile f(video);
      QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (situation == "no folder") {
      // removeRecursively also returns true when the folder is already gone, so this check only
      // fails if something in the folder could not be removed.
      QVERIFY(QDir(folder.filePath("Vds")).removeRecursively());
    }
    // findChild searches the whole tree under the main menu by object name, so the parent check
    // below is what pins down the submenu.
    auto* action = fx.form().mnMenuPrincip->findChild<QAction*>(item);
    QVERIFY(action != nullptr);
    auto* parent = qobject_cast<QMenu*>(action->parent());
    QVERIFY(parent != nullptr);
    QCOMPARE(parent->title(), submenu);
    // Messages shown while the fixture was being built are dropped, so index 0 is the item's own
    // first message.
    os.messages.shown.clear();
    // Answers are queued before the trigger so the fake message box has them when it asks. A
    // missing folder is answered the same way as a missing file.
    if (situation == "yes" || situation == "no folder")
      os.messages.answers.enqueue(MessageAnswer::kYes);
    if (situation == "no") os.messages.answers.enqueue(MessageAnswer::kNo);

    action->trigger();

    // A present film is handed to the shell by its full path. One information message follows, and
    // the program keeps running.
    if (situation == "present") {
      QCOMPARE(os.shell.opened, QStringList({video}));
      QCOMPARE(os.messages.shown.size(), 1);
      QCOMPARE(os.messages.shown[0].title, QString("Demande d'Aide Vidéo..."));
      QCOMPARE(os.messages.shown[0].text,
               QString("Le Fichier d'Aide Vidéo à été Envoyé à votre Lecteur Vidéo par Défaut..."));
      QVERIFY(os.messages.shown[0].icon == MessageIcon::kInformation);
      QVERIFY(!os.end.ended());
      return;
    }
    // Whether the film or the whole folder is missing, the first message is the same Yes/No
    // warning.
    QVERIFY(!os.messages.shown.isEmpty());
    const MessageRequest& ask = os.messages.shown[0];
    QCOMPARE(ask.title, QString("Ce Fichier est Absent de votre Ordi..."));
    QCOMPARE(ask.text, QString("Le Fichier d'Aide Vidéo à été Déplacé ou Supprimé ou pas encore "
                               "Disponible sur votre Ordinateur...\r\nVoulez-vous Télécharger "
                               "l'Aide en Vidéos pour Vérifier s'il ci trouve O/N..."));
    QVERIFY(ask.icon == MessageIcon::kWarning);
    QVERIFY(ask.buttons == MessageButtons::kYesNo);
    // After a No, nothing is opened, no second message is shown and the program does not end.
    if (situation == "no") {
      QCOMPARE(os.messages.shown.size(), 1);
      QVERIFY(os.shell.opened.isEmpty());
      QVERIFY(!os.end.ended());
      return;
    }
    // After a Yes, the installer's address under the server is opened. A second, information
    // message follows, and the program ends exactly once, with code 0.
    QCOMPARE(os.shell.opened, QStringList({kServer + "/Logiciels/RagouminetteAideVds_Setup.exe"}));
    QCOMPARE(os.messages.shown.size(), 2);
    QCOMPARE(os.messages.shown[1].title,
             QString("Installation des Aides Vidéos pour Ragouminette..."));
    QCOMPARE(os.messages.shown[1].text, DownloadText());
    QVERIFY(os.messages.shown[1].icon == MessageIcon::kInformation);
    QCOMPARE(os.end.exitCodes, QList<int>({0}));
  }

  // A system install has no installer to offer: a missing film opens the
  // page of the help videos, once connected; the program goes on.
  void VideoItemOfASystemInstallOpensTheVideoPage_data() {
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("no connection") << false;
  }
  void VideoItemOfASystemInstallOpensTheVideoPage() {
    QFETCH(bool, connected);
    ListFixture fx;
    FakePlatform& os = fx.platform;
    // The system-install flag is set on the window's context before the trigger, so the missing
    // film takes the web page path instead of the installer question.
    fx.window->context().systemInstall = true;
    os.connection.connected = connected;
    os.messages.shown.clear();
    // Removing the Vds folder makes the film of mnModifMenu missing.
    QVERIFY(QDir(QDir(fx.dir.path()).filePath("Vds")).removeRecursively());
    fx.form().mnMenuPrincip->findChild<QAction*>("mnModifMenu")->trigger();
    QVERIFY(!os.end.ended());
    // When connected, no question is asked at all; the videos page is opened directly.
    if (connected) {
      QVERIFY(os.messages.shown.isEmpty());
      QCOMPARE(os.shell.opened, QStringList({kServer + "/Ragouminette/videos.htm"}));
      return;
    }
    // Without a connection, nothing is opened and one message titled with the connection failure
    // is shown.
    QVERIFY(os.shell.opened.isEmpty());
    QCOMPARE(os.messages.shown.size(), 1);
    QCOMPARE(os.messages.shown[0].title, QString("Impossibilité de se Connecter..."));
  }

  // The two ways into the site, button or menu entry, crossed with the connection state, give four
  // rows.
  void SiteInfo_data() {
    QTest::addColumn<bool>("button");  // MyButton5, else mninf
    QTest::addColumn<bool>("connected");
    QTest::newRow("mninf, connected") << false << true;
    QTest::newRow("mninf, no connection") << false << false;
    QTest::newRow("MyButton5, connected") << true << true;
    QTest::newRow("MyButton5, no connection") << true << false;
  }

  void SiteInfo() {
    QFETCH(bool, button);
    QFETCH(bool, connected);
    ListFixture fx;
    FakePlatform& os = fx.platform;
    Principale3Form& f = fx.form();
    os.connection.connected = connected;
    os.messages.shown.clear();
    // MyFrame5 is hidden and the combos are shown first. The button path must then show MyFrame5,
    // set MyFrame3's caption and hide both combos, while the menu entry leaves them as they were
    // set here.
    f.MyFrame5->hide();
    f.Combo2->show();
    f.Combo3->show();
    if (button) {
      QTest::mouseClick(f.MyButton5, Qt::LeftButton);
      QVERIFY(!f.MyFrame5->isHidden());
      QCOMPARE(f.MyFrame3->caption(),
               QString("Vous avez Demandé à Visiter le Site de l'Auteur..."));
      QVERIFY(f.Combo2->isHidden() && f.Combo3->isHidden());
    } else {
      f.mninf->trigger();
      QVERIFY(f.MyFrame5->isHidden());
      QVERIFY(!f.Combo2->isHidden());
    }
    // Both ways ask the connection about exactly one host, the one in kServer, before deciding
    // anything.
    QCOMPARE(os.connection.hostsAsked, QStringList({"127.0.0.1"}));
    if (connected) {
      QVERIFY(os.messages.shown.isEmpty());
      QCOMPARE(os.shell.opened, QStringList({kServer + "/Ragouminette/index.htm"}));
      return;
    }
    QVERIFY(os.shell.opened.isEmpty());
    QCOMPARE(os.messages.shown.size(), 1);
    QCOMPARE(os.messages.shown[0].title, QString("Impossibilité de se Connecter..."));
    QCOMPARE(os.messages.shown[0].text,
             QString("Vous n'êtes pas Connecté à Internet, veuillez essayer ultérieurement."));
    QVERIFY(os.messages.shown[0].icon == MessageIcon::kWarning);
    // The warning is expected to be system-modal, on top of its title, text and icon.
    QVERIFY(os.messages.shown[0].systemModal);
    QVERIFY(!os.end.ended());
  }

  // mnenoymessag and MyButton4 must have no visible effect: no message, nothing opened or started,
  // no connection check, no program end and no caption change.
  void MessageEntriesDoNothing() {
    ListFixture fx;
    FakePlatform& os = fx.platform;
    Principale3Form& f = fx.form();
    os.messages.shown.clear();
    // The caption is saved before the two entries run, so any change they make to it shows up in
    // the last compare.
    const QString caption = f.MyFrame3->caption();
    f.mnenoymessag->trigger();
    QTest::mouseClick(f.MyButton4, Qt::LeftButton);
    QVERIFY(os.messages.shown.isEmpty());
    QVERIFY(os.shell.opened.isEmpty() && os.shell.started.isEmpty());
    QVERIFY(os.connection.hostsAsked.isEmpty());
    QVERIFY(!os.end.ended());
    QCOMPARE(f.MyFrame3->caption(), caption);
  }
};

QTEST_MAIN(SiteLinksTest)
#include "site_links_test.moc"
