/*
 * These tests check the main window's startup and its mouse and timer behaviour, using
 * WindowFixture and its fake platform, which records messages, exit codes, instance names and
 * click sounds. Some tests call fx.Start(); others build Principale3 themselves and call Load,
 * which returns false when startup is refused. In the refused cases the RecettesQZ folder must not
 * exist, so the instance and account checks run before any folder is created. Other tests cover
 * the rebuild of record files from the automatic backup, removal of an old update program by its
 * version, and the welcome window that one marker file triggers. The last test covers the decimal
 * point under a French locale.
 */
#include "windows/main/startup.h"

#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "fileinfo/tests/image_builders.h"
#include "windows/main/expliq_dem.h"
#include "testing/window_fixture.h"

using namespace rgm;
using namespace rgm::testing;

class StartupTest : public QObject {
  Q_OBJECT
 private slots:
  void StartsOnAnEmptyFolder() {
    WindowFixture fx;
    auto window = fx.Start();
    Principale3Form& f = window->form();
    // The start is expected to create four folders under the program folder, including the nested
    // Sauvegardes folder.
    for (const char* folder : {"Vds", "RecettesQZ", "RecettesQZ/Sauvegardes", "pourMAJ"}) {
      QVERIFY2(QDir(fx.Program(folder)).exists(), folder);
    }
    QVERIFY(fx.fake.messages.shown.isEmpty());
    QVERIFY(!fx.fake.end.ended());
    // The single-instance guard is taken under one name only.
    QCOMPARE(fx.fake.instance.acquiredNames, QStringList{"Ragouminette"});
    QVERIFY(window->isVisible());
    QVERIFY(f.MyFrame5->isVisible());
    QCOMPARE(LeftTwips(f.MyFrame5), 2505);
    for (QPushButton* b : {f.Command1, f.Command2, f.Command3, f.Command4}) {
      QVERIFY(b->isVisible());
      QVERIFY(b->isEnabled());
    }
    for (QPushButton* b : {f.Command5, f.Command6, f.Command7, f.Command8}) {
      QVERIFY(b->isVisible());
      QVERIFY(!b->isEnabled());
    }
    QCOMPARE(f.Command1->text(), QString("Ingrédients"));
    QVERIFY(f.Combo1->isHidden() && f.Combo2->isHidden() && f.Combo3->isHidden());
    QVERIFY(f.Image4->isVisible());
    QVERIFY(f.ListView1->isHidden());
    QVERIFY(f.Picture3->isHidden());
    QCOMPARE(f.Picture3->pos(), QPoint(336, 256));  // 5040, 3840 twips
    QVERIFY(f.Timer9->isActive());
    // No data at all: nothing is restored and no reload is asked for.
    QCOMPARE(window->convertion2()->LastStartup().action, StartupAction::kNothing);
    QVERIFY(!window->convertion2()->LastStartup().startReloadTimer);
    // An empty folder gives no record files: nothing is written when there is no backup to
    // restore.
    QVERIFY(fx.RecordFiles().isEmpty());
    QCOMPARE(f.mnVerAct->title(), QString("Version Actuelle"));
    // With no install marker present, no welcome window is created.
    QVERIFY(window->WelcomeWindow() == nullptr);
  }

  void RefusesASecondInstance() {
    WindowFixture fx;
    // With another instance reported, Load returns false. It shows one warning with an OK button
    // and ends with code 0, before any folder exists or the window is shown.
    fx.fake.instance.anotherRunning = true;
    Principale3 window;
    QVERIFY(!window.Load());
    QCOMPARE(fx.fake.messages.shown.size(), 1);
    const MessageRequest& m = fx.fake.messages.shown[0];
    QCOMPARE(m.title, QString("Programme en double Détecté..."));
    QCOMPARE(m.text, QString("Le Programme (Ragouminette) est Déjà Démarré, il ne peut être en "
                             "Double.\r\nSi vous rencontrez un Problème et que vous n'arrivez plus "
                             "à le Relancer, Alors Redémarrez votre Ordinateur...."));
    QCOMPARE(m.icon, MessageIcon::kWarning);
    QCOMPARE(m.buttons, MessageButtons::kOk);
    QCOMPARE(fx.fake.end.exitCodes, QList<int>{0});
    QVERIFY(!QDir(fx.Program("RecettesQZ")).exists());
    QVERIFY(!window.isVisible());
  }

  // The rows show that the guest name is trimmed and matched without regard to case, so "  INVITÉ
  // " is refused. The accent and the exact length still count, so "invite" and "invités" are let
  // through.
  void RefusesTheGuestAccount_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("refused");
    QTest::newRow("invité") << "invité" << true;
    QTest::newRow("capitals and spaces") << "  INVITÉ  " << true;
    QTest::newRow("Invité") << "Invité" << true;
    QTest::newRow("without accent") << "invite" << false;
    QTest::newRow("longer name") << "invités" << false;
    QTest::newRow("cook") << "cuisinier" << false;
  }
  void RefusesTheGuestAccount() {
    QFETCH(QString, user);
    QFETCH(bool, refused);
    WindowFixture fx;
    fx.fake.system.userName = user;
    Principale3 window;
    // Load's result is the opposite of refused, and the program ends only when the account is
    // refused.
    QCOMPARE(window.Load(), !refused);
    QCOMPARE(fx.fake.end.ended(), refused);
    if (refused) {
      QCOMPARE(fx.fake.messages.shown.size(), 1);
      const MessageRequest& m = fx.fake.messages.shown[0];
      QCOMPARE(m.title, QString("Accès Limité pour ce Compte..."));
      QCOMPARE(m.text, QString("En tant qu'(Invité), Vous n'avez pas accès à ce Programme..."));
      QCOMPARE(m.icon, MessageIcon::kInformation);
      QVERIFY(m.systemModal);
      QVERIFY(!QDir(fx.Program("RecettesQZ")).exists());
    }
  }

  void KeepsTheFirstThirtyCharactersOfTheUserName() {
    WindowFixture fx;
    // A 40-character name is cut to its first 30 characters.
    fx.fake.system.userName = QString(40, QChar('a'));
    Principale3 window;
    QVERIFY(window.Load());
    QCOMPARE(window.UserName(), QString(30, QChar('a')));
  }

  void RebuildsTheRecordFilesFromTheAutomaticBackup() {
    WindowFixture fx;
    const Records c = Tarte();
    // A backup of the Tarte records is written before the start, so the start must rebuild the
    // three record files byte for byte from it.
    QVERIFY(WriteAll(fx.AutomaticBackup(), BackupBytes(c)));
    auto window = fx.Start();
    QCOMPARE(ReadAll(fx.Data("Ingredients.qz1")),
             RecordFileBytes(RecordKind::kIngredient, c.ingredients));
    QCOMPARE(ReadAll(fx.Data("Recettes.qz2")),
             RecordFileBytes(RecordKind::kRecipeLine, c.recipeLines));
    QCOMPARE(ReadAll(fx.Data("Menus.qz3")), RecordFileBytes(RecordKind::kMenuLine, c.menuLines));
    QCOMPARE(ReadAll(fx.AutomaticBackup()), BackupBytes(c));  // kept until the next exit
    QVERIFY(!QFile::exists(fx.Data("le1.qz1")));
    // The restore is reported as kRestored and asks for the reload timer, unlike the kNothing
    // start on an empty folder.
    QCOMPARE(window->convertion2()->LastStartup().action, StartupAction::kRestored);
    QVERIFY(window->convertion2()->LastStartup().startReloadTimer);
    QVERIFY(fx.fake.messages.shown.isEmpty());
  }

  void CaptionsTheVersionAndRemovesAnOldUpdater() {
    WindowFixture fx;
    const QString program = fx.Program(ExecutableName("Ragouminette"));
    // The test program file is copied in as the main program; its version fills the caption of
    // mnVerAct. The update program beside it has no version block, which counts as version 0, so
    // it is removed.
    QVERIFY(QFile::copy(QStringLiteral(RGM_PROGRAM_FILE), program));
    const QString updater = fx.Program(ExecutableName("Updoria"));
    QVERIFY(WriteAll(updater, "no version block here"));
    Principale3 window;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(window.Load());
    QVERIFY2(clock.elapsed() >= 400, "the removal waits a second");
    QVERIFY(!QFile::exists(updater));
    QCOMPARE(window.form().mnVerAct->title(),
             QString("Version Actuelle du Logiciel (%1)").arg(RGM_PROGRAM_VERSION));

    // An update program of version 2 or more stays.
    QVERIFY(QFile::copy(QStringLiteral(RGM_PROGRAM_FILE), updater));
    // The copied program file's version is expected to be 2 or more, so RemoveOldUpdater returns
    // false and the file stays.
    QVERIFY(!RemoveOldUpdater(fx.folder.path()));
    QVERIFY(QFile::exists(updater));
  }

  // The update program beside the main program is removed below version 2
  // only: by the leading number of its FileVersion, none counting as 0.
  void RemovesAnOldUpdaterAtTheVersionBoundaries_data() {
    QTest::addColumn<QString>("version");  // "" : no version block
    QTest::addColumn<bool>("removed");
    // Only the leading number counts, and as a number: "10.1" gives 10, which is not below 2, so
    // it is kept, although "10" sorts before "2" as text.
    QTest::newRow("1.9.3") << "1.9.3" << true;
    QTest::newRow("2.0.0") << "2.0.0" << false;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("10.1") << "10.1" << false;
    QTest::newRow("no version block") << "" << true;
  }

  void RemovesAnOldUpdaterAtTheVersionBoundaries() {
    QFETCH(QString, version);
    QFETCH(bool, removed);
    QTemporaryDir folder;
    const QString updater = QDir(folder.path()).filePath(ExecutableName("Updoria"));
    Bytes section;
    // An empty version leaves the section empty, so the file carries no version block.
    if (!version.isEmpty()) {
      section = VersionBlock({{0x040C, 0x04E4}}, {"040C04E4"}, version.toStdString());
    }
    // The section is wrapped in an ELF file, and its bytes are copied into a QByteArray for
    // WriteAll.
    const Bytes elf = ElfWithSection(section);
    QVERIFY(WriteAll(updater, QByteArray(reinterpret_cast<const char*>(elf.data()),
                                         static_cast<qsizetype>(elf.size()))));
    // The return value is true exactly when the file was deleted, which the existence check
    // confirms.
    QCOMPARE(RemoveOldUpdater(folder.path()), removed);
    QCOMPARE(QFile::exists(updater), !removed);
  }

  void ShowsTheWelcomeWindowOncePerInstallation() {
    WindowFixture fx;
    // An empty marker file is enough. Load then shows the welcome window instead of the main
    // window and deletes the marker, so a later Load does not show it again.
    QVERIFY(WriteAll(fx.Program(kInstallMarkerName), QByteArray()));
    Principale3 window;
    QVERIFY(window.Load());
    QPointer<ExpliqDem> welcome = window.WelcomeWindow();
    QVERIFY(welcome);
    QVERIFY(welcome->isVisible());
    QVERIFY(!window.isVisible());
    QVERIFY(!QFile::exists(fx.Program(kInstallMarkerName)));
    QCOMPARE(welcome->form().Command4->text(), QString("Commencer"));
    QCOMPARE(welcome->form().Label5->text(), QString("Installation de Ragouminette"));

    // Moving the window to the corner first makes the centring after Commencer observable.
    window.move(0, 0);
    QTest::mouseClick(welcome->form().Command4, Qt::LeftButton);
    // QTRY_VERIFY lets the event loop run until the welcome window object is destroyed and the
    // guarded pointer turns null.
    QTRY_VERIFY(welcome.isNull());
    QVERIFY(window.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window is expected to be centred on the primary screen's available area.
    QCOMPARE(window.pos(), screen.center() - window.rect().center());

    // A second window in the same folder finds no marker, so it shows itself at once without a
    // welcome window.
    Principale3 again;
    QVERIFY(again.Load());
    QVERIFY(again.WelcomeWindow() == nullptr);
    QVERIFY(again.isVisible());
  }

  void WelcomeWindowHelpPanel() {
    QWidget main;
    main.show();
    WorkflowContext context;
    // A plain widget stands in as the main window; Load of the welcome window is expected to hide
    // it.
    context.form.window = &main;
    auto* welcome = new ExpliqDem(context);
    welcome->Load();
    QVERIFY(!main.isVisible());
    QVERIFY(welcome->form().Picture3->isHidden());
    QTest::mouseClick(welcome->form().Image5, Qt::LeftButton);
    QVERIFY(welcome->form().Picture3->isVisible());
    QTest::mouseClick(welcome->form().Image5, Qt::LeftButton);
    QVERIFY(welcome->form().Picture3->isHidden());
    // The third click on Image5 leaves Picture3 shown, so the drag below has a visible panel to
    // move.
    QTest::mouseClick(welcome->form().Image5, Qt::LeftButton);

    // Dragging by Label25 moves the whole panel; a move without the button
    // does nothing.
    const QPoint start = welcome->form().Picture3->pos();
    // MouseMove events carry no triggering button; press and release carry the left button. The
    // held-button state comes from the last argument.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent e(type, at, welcome->form().Label25->mapToGlobal(at),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
      QApplication::sendEvent(welcome->form().Label25, &e);
    };
    send(QEvent::MouseMove, QPoint(20, 5), Qt::NoButton);
    QCOMPARE(welcome->form().Picture3->pos(), start);
    send(QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(40, 25), Qt::LeftButton);
    // A press at (10,5) then a move to (40,25) while held shifts the panel by the same delta,
    // (30,20).
    QCOMPARE(welcome->form().Picture3->pos(), start + QPoint(30, 20));
    send(QEvent::MouseButtonRelease, QPoint(40, 25), Qt::NoButton);
    // After the release, a move no longer drags the panel.
    send(QEvent::MouseMove, QPoint(60, 45), Qt::NoButton);
    QCOMPARE(welcome->form().Picture3->pos(), start + QPoint(30, 20));

    // Hover texts.
    QTest::mouseMove(welcome->form().Label2);
    QCOMPARE(welcome->form().Label23->text(), welcome->form().Label2->text());
    QTest::mouseMove(welcome->form().Command4);
    QCOMPARE(welcome->form().Label23->text(),
             QString("Ceci est la Commande vous permettant d'Accéder au Programme...\r\n"));

    QTest::mouseClick(welcome->form().MyButton12, Qt::LeftButton);
    QVERIFY(welcome->form().Picture3->isHidden());
    // Commencer destroys the welcome window, so it is watched through a QPointer, and the plain
    // widget must be shown again.
    QPointer<ExpliqDem> guard(welcome);
    QTest::mouseClick(welcome->form().Command4, Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
    QVERIFY(main.isVisible());
  }

  void DragsTheWindowByItsPanels() {
    WindowFixture fx;
    auto window = fx.Start();
    const QPoint start = window->pos();
    QWidget* panel = window->form().MyFrame1;
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
      QMouseEvent e(type, at, panel->mapToGlobal(at), button, held, Qt::NoModifier);
      QApplication::sendEvent(panel, &e);
    };
    // A press at (10,10) then a held move to (30,25) shifts the whole window by (20,15). After the
    // release, moves are ignored.
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(30, 25), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window->pos(), start + QPoint(20, 15));
    send(QEvent::MouseButtonRelease, QPoint(30, 25), Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton);
    QCOMPARE(window->pos(), start + QPoint(20, 15));
  }

  void BlinksThePointersWhileACreationPanelIsOpen() {
    WindowFixture fx;
    auto window = fx.Start();
    Principale3Form& f = window->form();
    // Showing the creation panel Frame5 with MyFrame5 hidden is expected to start Timer8. Image19
    // then turns visible and hidden in turn.
    f.MyFrame5->hide();
    f.Frame5->show();
    QTRY_VERIFY(f.Timer8->isActive());
    QTRY_VERIFY(f.Image19->isVisible());
    QTRY_VERIFY(!f.Image19->isVisible());
    // Hiding Frame5 stops the timer and leaves all four pointers hidden, whichever blink state
    // they were in.
    f.Frame5->hide();
    QTRY_VERIFY(!f.Timer8->isActive());
    for (QLabel* pointer : {f.Image7, f.Image13, f.Image19, f.Image20})
      QVERIFY(pointer->isHidden());
  }

  void ClicksWhenACommandGetsTheFocusAndPopsTheMainMenu() {
    WindowFixture fx;
    auto window = fx.Start();
    Principale3Form& f = window->form();
    // The window is activated so that setFocus really moves focus; each change of focus to a
    // command plays one click.
    window->activateWindow();
    const int before = fx.fake.sound.clicks;
    f.Command2->setFocus();
    QTRY_COMPARE(fx.fake.sound.clicks, before + 1);
    f.Command3->setFocus();
    QTRY_COMPARE(fx.fake.sound.clicks, before + 2);

    window->move(100, 20);
    // MyButton7 pops the main menu at a fixed offset from the window's top left. The window is
    // moved first so that offset is checked away from the screen edge.
    QTest::mouseClick(f.MyButton7, Qt::LeftButton);
    QTRY_VERIFY(f.mnMenuPrincip->isVisible());
    // 480 - 800, 2400 + 200 twips in the window.
    QCOMPARE(f.mnMenuPrincip->pos(), window->mapToGlobal(QPoint(-21, 173)));
    // The popup is closed so it does not outlive the test.
    f.mnMenuPrincip->hide();
  }

  void DecimalPointIsAlwaysAPoint() {
    // Both the C library's numeric locale and Qt's default locale are set to French, and
    // EnsureDecimalPoint must then make both of them write 1.1 with a point.
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EnsureDecimalPoint();
    QCOMPARE(QLocale().toString(1.1), QString("1.1"));
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.1);
    QCOMPARE(QString(text), QString("1.1"));
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
