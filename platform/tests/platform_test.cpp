/*
 * Tests the platform layer in three groups: pure helpers checked with fixed inputs and table rows,
 * real services run against the machine, and the fake platform from test_doubles. The pure helpers
 * are the maker address, line joining, filter parsing, twips, paths, wait deadlines, data and
 * settings places. The real services are waiting, the click, French toolkit texts, the
 * single-instance lock, folders and proxy variables. Tests that change environment variables save
 * them first and put them back before their checks, because a failing QVERIFY returns at once.
 * QTEST_MAIN builds the application object that the event-loop and dialog tests need.
 */
#include "platform/platform.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/maker_server.h"
#include "platform/test_doubles.h"

using namespace rgm;

class PlatformTest : public QObject {
  Q_OBJECT
 private slots:
  void BuildsTheMakerAddressesFromOneSetting() {
    // With the variable unset, MakerServer falls back to its built-in server, which must still be
    // an http address without a trailing slash.
    qunsetenv("RGM_MAKER_SERVER");
    QVERIFY(MakerServer().startsWith("http"));
    QVERIFY(!MakerServer().endsWith('/'));
    QVERIFY(!MakerHost().isEmpty());
    // Two trailing slashes are given here and both are dropped, so MakerAddress can append a path
    // that starts with '/' without doubling it.
    qputenv("RGM_MAKER_SERVER", "http://127.0.0.1:8123//");
    QCOMPARE(MakerServer(), QString("http://127.0.0.1:8123"));
    QCOMPARE(MakerAddress("/Ragouminette/index.htm"),
             QString("http://127.0.0.1:8123/Ragouminette/index.htm"));
    // The host is the address without its scheme and port.
    QCOMPARE(MakerHost(), QString("127.0.0.1"));
    // Unset again so that later tests and other runs see the built-in server.
    qunsetenv("RGM_MAKER_SERVER");
  }

  void JoinsLinesWithCrLf() {
    // CR LF goes only between lines, never after the last, so a single line comes back unchanged.
    QCOMPARE(JoinLines({"un", "deux", "trois"}), QString("un\r\ndeux\r\ntrois"));
    QCOMPARE(JoinLines({"seul"}), QString("seul"));
  }

  void ReadsTheProgramFilterNotation() {
    // The notation alternates label and pattern, separated by '|'; the "||" gives the second
    // filter an empty label.
    const auto filters = ParseFilter(QString::fromUtf8("Fichiers (Sauvegarde)|*.qz5||*.qz5*"));
    QCOMPARE(filters.size(), 2);
    QCOMPARE(filters[0].label, QString("Fichiers (Sauvegarde)"));
    QCOMPARE(filters[0].pattern, QString("*.qz5"));
    QCOMPARE(filters[1].label, QString());
    QCOMPARE(filters[1].pattern, QString("*.qz5*"));
    // Each label is followed by its pattern in parentheses, filters are joined by ";;", and an
    // empty label leaves the pattern alone.
    QCOMPARE(ToQtFilter(filters), QString("Fichiers (Sauvegarde) (*.qz5);;*.qz5*"));
    // A trailing label with no pattern after it is dropped, which leaves one filter.
    QCOMPARE(ParseFilter("Textes|*.txt;*.rtf|orphelin").size(), 1);
    // The ';' between patterns becomes a space inside the parentheses.
    QCOMPARE(ToQtFilter(ParseFilter("Textes|*.txt;*.rtf")), QString("Textes (*.txt *.rtf)"));
    QVERIFY(ParseFilter("").isEmpty());
  }

  // Each row is twips divided by 15, rounded to the nearest pixel: 22/15 = 1.47 gives 1, 23/15 =
  // 1.53 gives 2, 13155/15 = 877, 7560/15 = 504, and -30 gives -2.
  void ConvertsTwips_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("rounds down") << 22 << 1;
    QTest::newRow("rounds half up") << 23 << 2;
    QTest::newRow("window width") << 13155 << 877;
    QTest::newRow("window height") << 7560 << 504;
    QTest::newRow("negative") << -30 << -2;
  }
  void ConvertsTwips() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(TwipsToPixels(twips), pixels);
  }

  void ConvertsPathsWithoutLosingAccents() {
    const QString name = QString::fromUtf8("RecettesQZ/Dernière Sauvegarde.qz5");
    // generic_u8string keeps the '/' and the UTF-8 bytes of the accented letter, and converting
    // back yields the same QString.
    QCOMPARE(ToPath(name).generic_u8string(),
             std::u8string(u8"RecettesQZ/Dernière Sauvegarde.qz5"));
    QCOMPARE(FromPath(ToPath(name)), name);
  }

  // Only Windows appends ".exe"; elsewhere the name passes through as given.
  void NamesTheExecutables() {
#ifdef Q_OS_WIN
    QCOMPARE(ExecutableName("Updoria"), QString("Updoria.exe"));
#else
    QCOMPARE(ExecutableName("Updoria"), QString("Updoria"));
    QCOMPARE(ExecutableName("Ragouminette"), QString("Ragouminette"));
#endif
  }

  // The start is rounded to the nearest second, halves up. 10400 gives 10000 and a deadline of
  // 11000; 10600 and 10500 give 11000 and a deadline of 12000. Zero seconds returns the rounded
  // start, 10000, which already lies before now.
  void TakesTheWaitStartOnAWholeSecond_data() {
    QTest::addColumn<qint64>("now");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("deadline");
    QTest::newRow("10.4 s + 1") << qint64(10400) << 1 << qint64(11000);
    QTest::newRow("10.6 s + 1") << qint64(10600) << 1 << qint64(12000);
    QTest::newRow("10.5 s + 1") << qint64(10500) << 1 << qint64(12000);
    QTest::newRow("10.0 s + 2") << qint64(10000) << 2 << qint64(12000);
    QTest::newRow("zero seconds") << qint64(10400) << 0 << qint64(10000);
  }
  void TakesTheWaitStartOnAWholeSecond() {
    QFETCH(qint64, now);
    QFETCH(int, seconds);
    QFETCH(qint64, deadline);
    QCOMPARE(WaitDeadlineMs(now, seconds), deadline);
  }

  // A 50 ms timer counts ticks while WaitSeconds(1) runs. At least one tick shows the nested loop
  // dispatched timer events. The 400 ms floor lies below the half second that the rounding allows
  // at the least.
  void WaitKeepsTheEventLoopRunning() {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(1);
    QVERIFY(clock.elapsed() >= 400);
    QVERIFY(clock.elapsed() < 30000);  // a loaded machine may stall the process
    QVERIFY2(ticks >= 1, "timer ticks were not handled during the wait");
  }

  // The end request fires 50 ms into the wait, so it arrives before exec runs. exec must then
  // return 7 at once. The guard quits with -99 after 60 s, so a failure ends the test with a wrong
  // value instead of hanging it.
  void EndInAWaitBeforeTheMainLoopEndsTheMainLoop() {
    // The start-up may end the program during a wait, before the main loop
    // runs: that loop must then end as soon as it starts.
    QTimer::singleShot(50, [] { RealServices().end->EndProgram(7); });
    WaitSeconds(1);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-99); });
    guard.start(60000);
    QCOMPARE(QCoreApplication::exec(), 7);
  }

  void CarriesAClickSound() {
    const QByteArray wav = ClickSoundWav();
    // 44 bytes is the size of a canonical WAV header, so a larger array carries sample data.
    // "RIFF" sits at offset 0 and "WAVE" followed by "fmt " at offset 8.
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
  }

  // The test machine has no audio device: the real click stays silent and
  // returns, however often it is played, and the event loop goes on.
  void RealClickIsSilentWithoutAnAudioDevice() {
    Sound* sound = RealServices().sound;
    // Three plays in a row must each return.
    for (int i = 0; i < 3; ++i) sound->PlayClick();
    bool ticked = false;
    // A zero-delay timer that fires within 10 s shows that the plays left the event loop running.
    QTimer::singleShot(0, [&] { ticked = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ticked, 10000);
  }

  // Message boxes and file dialogs speak French whatever the user's locale.
  void ToolkitTextsAreFrench() {
    // This fails when Qt's French translations are not installed.
    QVERIFY(InstallFrenchToolkitTexts());
    QMessageBox box(QMessageBox::Warning, "Titre", "Texte", QMessageBox::Yes | QMessageBox::No);
    // The '&' marking the keyboard shortcut is removed before the texts are compared.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString("Oui"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("Non"));
    QFileDialog dialog(nullptr, "Destination");
    // The non-native dialog is built from Qt widgets, so its QDialogButtonBox is a child that
    // findChild can reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Annuler"));
    QCOMPARE(buttons->button(QDialogButtonBox::Save)->text().remove('&'), QString("Enregistrer"));
  }

  void SingleInstanceLockRefusesASecondHolder() {
    QTemporaryDir folder;
    // The folder does not exist yet; Acquire must create it before writing the lock file in it.
    const QString data = folder.filePath("RecettesQZ");  // created by the lock
    auto first = NewInstanceLock();
    auto second = NewInstanceLock();
    QVERIFY(first->Acquire("RgmTest", data));
    QCOMPARE(InstanceLockPath("RgmTest", data), data + "/RgmTest.lock");
    QVERIFY(QFile::exists(InstanceLockPath("RgmTest", data)));
    // A second lock on the same name and folder is refused while the first is held.
    QVERIFY(!second->Acquire("RgmTest", data));
    auto other = NewInstanceLock();
    QTemporaryDir otherFolder;
    QVERIFY2(other->Acquire("RgmTest", otherFolder.path()), "another data folder is another lock");
    first->Release();
    // Once the first lock is released, the previously refused lock can take it.
    QVERIFY(second->Acquire("RgmTest", data));
    second->Release();
    other->Release();
  }

  // The lock file lives in the data folder, so changing TMPDIR between the two runs must not give
  // the second run a lock of its own.
  void SingleInstanceLockIgnoresTheTemporaryFolder() {
    // Two runs with different TMPDIR on one data folder: the second is refused.
    QTemporaryDir folder;
    QTemporaryDir tmpA;
    QTemporaryDir tmpB;
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmpA.path().toUtf8());
    auto first = NewInstanceLock();
    QVERIFY(first->Acquire("RgmTest", folder.path()));
    qputenv("TMPDIR", tmpB.path().toUtf8());
    auto second = NewInstanceLock();
    const bool secondTook = second->Acquire("RgmTest", folder.path());
    // TMPDIR is restored before the check, since a failing QVERIFY would leave the test with the
    // variable still changed.
    if (saved.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", saved);
    QVERIFY(!secondTook);
    first->Release();
  }

  void SingleInstanceLockTakesOverALockLeftByACrash() {
    QTemporaryDir folder;
    const QString path = InstanceLockPath("RgmTest", folder.path());
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // The lock file of a process that no longer runs.
    stale.write("2147480000\nRagouminette\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    auto lock = NewInstanceLock();
    QVERIFY(lock->Acquire("RgmTest", folder.path()));
    lock->Release();
    // Release removes the lock file, including one it took over.
    QVERIFY(!QFile::exists(path));
  }

  // The rows show five things. A writable program folder keeps the data. A read-only folder, or a
  // package marker even in a writable folder, moves them under XDG_DATA_HOME/Ragouminette. A
  // trailing slash there is not doubled. An empty or relative XDG_DATA_HOME falls back to
  // home/.local/share.
  void ChoosesWhereTheDataLive_data() {
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("system");
    QTest::newRow("writable folder: beside the program") << true << false << "/home/c/donnees"
                                                         << "/opt/rgm" << false;
    QTest::newRow("read-only folder: the user's data home")
        << false << false << "/home/c/donnees"
        << "/home/c/donnees/Ragouminette" << true;
    QTest::newRow("package marker, even for a user who can write")
        << true << true << "/home/c/donnees/"
        << "/home/c/donnees/Ragouminette" << true;
    QTest::newRow("XDG_DATA_HOME unset") << false << false << ""
                                         << "/home/c/.local/share/Ragouminette" << true;
    QTest::newRow("XDG_DATA_HOME not absolute") << false << true << "donnees"
                                                << "/home/c/.local/share/Ragouminette" << true;
  }
  void ChoosesWhereTheDataLive() {
    QFETCH(bool, writable);
    QFETCH(bool, marker);
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, expected);
    QFETCH(bool, system);
    const ProgramDataPlace place =
        ChooseProgramDataPlace("/opt/rgm", writable, marker, xdgDataHome, "/home/c");
    QCOMPARE(place.folder, expected);
    QCOMPARE(place.systemInstall, system);
  }

  void FindsTheDataPlaceOfARealFolder() {
    QTemporaryDir program;
    QTemporaryDir dataHome;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    // An empty writable folder without a marker keeps the data in the program folder itself.
    const ProgramDataPlace ownFolder = ProgramDataPlaceOf(program.path());

    // An empty file carrying the marker name is enough for the folder to count as a package; it is
    // removed right after the call.
    QFile marker(program.filePath(kSystemInstallMarkerName));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    const ProgramDataPlace packaged = ProgramDataPlaceOf(program.path());
    QVERIFY(marker.remove());

    // Owner read and execute only. Root can write anyway, so CanWriteFolder records whether the
    // read-only case is meaningful.
    QVERIFY(QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool rootWritesAnyway = CanWriteFolder(program.path());
    const ProgramDataPlace readOnly = ProgramDataPlaceOf(program.path());
    // Write permission is given back before any check, so a failing check does not stop
    // QTemporaryDir from deleting the folder.
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved.isNull())
      qunsetenv("XDG_DATA_HOME");
    else
      qputenv("XDG_DATA_HOME", saved);

    QCOMPARE(ownFolder.folder, program.path());
    QVERIFY(!ownFolder.systemInstall);
    QCOMPARE(packaged.folder, dataHome.path() + "/Ragouminette");
    QVERIFY(packaged.systemInstall);
    // Choosing the place must leave nothing behind in the program folder.
    QVERIFY(QDir(program.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    if (rootWritesAnyway) QSKIP("this user writes in read-only folders (root)");
    QCOMPARE(readOnly.folder, dataHome.path() + "/Ragouminette");
    QVERIFY(readOnly.systemInstall);
  }

  void SettingsOfASystemInstallLieInTheConfigFolder() {
    const ProgramDataPlace own{"/opt/rgm", false};
    const ProgramDataPlace packaged{"/home/c/.local/share/Ragouminette", true};
    // An own-folder install keeps its settings in the program folder. A system install uses the
    // config home plus "Ragouminette". An empty or relative config home falls back to
    // home/.config.
    QCOMPARE(SettingsFolderFor(own, "/home/c/conf", "/home/c"), QString("/opt/rgm"));
    QCOMPARE(SettingsFolderFor(packaged, "/home/c/conf", "/home/c"),
             QString("/home/c/conf/Ragouminette"));
    QCOMPARE(SettingsFolderFor(packaged, "", "/home/c"), QString("/home/c/.config/Ragouminette"));
    QCOMPARE(SettingsFolderFor(packaged, "relative", "/home/c"),
             QString("/home/c/.config/Ragouminette"));
  }

  void FindsTheDemonstrationCatalogueOfThePackage() {
    // The demonstration backup is looked for under /usr/share/ragouminette when the program lies
    // in /usr/lib/ragouminette.
    QCOMPARE(SystemDemonstrationBackup("/usr/lib/ragouminette"),
             QString::fromUtf8("/usr/share/ragouminette/Dernière Sauvegarde.qz5"));
  }

  void RealSystemGivesFolders() {
    System* system = RealServices().system;
    // The program folder is the application folder written with native separators.
    QCOMPARE(system->ProgramFolder(),
             QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    QVERIFY(!system->UserName().isEmpty());
    QVERIFY(!system->HomeFolder().isEmpty());
  }

  // The proxy settings here are the two proxy variables, read as they are at
  // each call; which one wins is the update program's rule.
  void RealProxySourceReadsTheProxyVariables() {
    // Both variables are saved so that the loop can set and unset them freely and restore them at
    // the end.
    const QByteArray savedLower = qgetenv("http_proxy");
    const QByteArray savedUpper = qgetenv("HTTP_PROXY");
    ProxySource* source = RealServices().proxy;
    const struct {
      const char* lower;  // nullptr: unset
      const char* upper;
    } cases[] = {{nullptr, nullptr},
                 {"http://a:1/", nullptr},
                 {nullptr, "b:2"},
                 {"http://a:1/", "b:2"},
                 {"", "b:2"}};
    for (const auto& c : cases) {
      if (c.lower)
        qputenv("http_proxy", c.lower);
      else
        qunsetenv("http_proxy");
      if (c.upper)
        qputenv("HTTP_PROXY", c.upper);
      else
        qunsetenv("HTTP_PROXY");
      const ProxySettings read = source->Read();
      // Each variable is copied as it stands, an unset one as empty text. Neither one is preferred
      // over the other.
      QVERIFY(read.fromVariables);
      QCOMPARE(read.httpProxyLower, std::string(c.lower ? c.lower : ""));
      QCOMPARE(read.httpProxyUpper, std::string(c.upper ? c.upper : ""));
      // Only the variable fields are filled; the other proxy settings stay empty or false.
      QVERIFY(!read.autoConfigUrl && !read.proxyEnable && !read.proxyServer);
    }
    // An originally unset variable is unset again rather than set to empty text.
    for (const auto& [name, saved] :
         {std::pair{"http_proxy", savedLower}, std::pair{"HTTP_PROXY", savedUpper}}) {
      if (saved.isNull())
        qunsetenv(name);
      else
        qputenv(name, saved);
    }
  }

  void FakePlatformRecordsAndAnswersFromItsScript() {
    // The services in place before the fake are kept, so the check after the block can show that
    // the fake restores them on destruction.
    Platform before = Services();
    {
      testing::FakePlatform fake;
      // While the fake exists, Services() hands out its members.
      QCOMPARE(Services().messages, static_cast<MessageBoxes*>(&fake.messages));
      // One scripted answer. Once the queue is empty, a yes/no box answers kNo and a box with the
      // default buttons answers kOk.
      fake.messages.answers.enqueue(MessageAnswer::kYes);
      MessageRequest ask{"Titre", JoinLines({"a", "b"}), MessageIcon::kWarning,
                         MessageButtons::kYesNo, true};
      QCOMPARE(Services().messages->Show(ask), MessageAnswer::kYes);
      QCOMPARE(Services().messages->Show(ask), MessageAnswer::kNo);
      QCOMPARE(Services().messages->Show({"T", "x"}), MessageAnswer::kOk);
      QCOMPARE(fake.messages.shown.size(), 3);
      QCOMPARE(fake.messages.shown[0].text, QString("a\r\nb"));
      QVERIFY(fake.messages.shown[0].systemModal);

      // One name is queued for the open dialog. The save dialog then finds the queue empty and
      // returns an empty string.
      fake.dialogs.names.enqueue("/tmp/choisi.qz5");
      QCOMPARE(Services().dialogs->GetOpenFileName({"Source", "/tmp", "", {}}),
               QString("/tmp/choisi.qz5"));
      QCOMPARE(Services().dialogs->GetSaveFileName({"Destination", "/tmp", "nom.qz5", {}}),
               QString());
      // Both requests are recorded in order, and the second is flagged as a save.
      QCOMPARE(fake.dialogs.asked.size(), 2);
      QVERIFY(fake.dialogs.asked[1].save);
      QCOMPARE(fake.dialogs.asked[1].request.fileName, QString("nom.qz5"));

      // The shell, sound and end doubles only record what they are asked.
      Services().shell->Open("/tmp");
      Services().sound->PlayClick();
      Services().end->EndProgram(0);
      QCOMPARE(fake.shell.opened, QStringList{"/tmp"});
      QCOMPARE(fake.sound.clicks, 1);
      QVERIFY(fake.end.ended());

      // The proxy double returns the settings it is given and counts each read.
      fake.proxy.settings.httpProxyLower = "http://p:3128/";
      QCOMPARE(Services().proxy->Read().httpProxyLower, std::string("http://p:3128/"));
      QCOMPARE(fake.proxy.reads, 1);
    }
    QCOMPARE(Services().messages, before.messages);
    QCOMPARE(Services().proxy, before.proxy);
  }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
