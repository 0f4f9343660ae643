/*
 * Drives the update window end to end with Qt Test, against a local update site and a fake
 * platform, and checks what it shows, which files it leaves on disk and which program it starts.
 * Before each test, init builds a fresh temporary program folder with a "pourMAJ" download
 * subfolder and an installed program one byte longer than its build. A test publishes a build with
 * a chosen kind of signature, adjusts settings_, calls Open, then waits until the fake platform
 * reports that the window has ended. After each test, cleanup destroys the window before the fake
 * platform and folder it uses, and withdraws the published build.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "fileinfo/file_info.h"
#include "platform/test_doubles.h"
#include "updater/downloader.h"
#include "updater/update_rules.h"
#include "windows/update/telemisejour_rgm.h"
#include "windows/update/tests/update_site.h"

namespace rgm {
namespace {

using testing::SignatureKind;

// Passes the explicit length, so the view needs no terminating NUL and any byte inside it is kept.
QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The program builds that tests publish or install; publishing kSame yields the up-to-date text
// for kProjectVersion.
const QString kOld = QStringLiteral(RGM_STANDIN_OLD);
const QString kSame = QStringLiteral(RGM_STANDIN_SAME);
const QString kNew = QStringLiteral(RGM_STANDIN_NEW);
const QString kForeign = QStringLiteral(RGM_STANDIN_FOREIGN);
const QString kProjectVersion = QStringLiteral(RGM_PROJECT_VERSION);

}  // namespace

// Qt Test runs initTestCase once, init and cleanup around each private slot, and each _data slot
// before its test to supply named rows.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // One site serves every test, and the _data slots read its key, which works because initTestCase
  // runs before them.
  void initTestCase() { QVERIFY(site_.Start()); }
  void cleanupTestCase() { site_.Stop(); }

  void init() {
    install_ = std::make_unique<QTemporaryDir>();
    fake_ = std::make_unique<testing::FakePlatform>();
    // Points the fake platform's program folder at the temporary folder, so the window installs
    // only there.
    fake_->system.programFolder = install_->path();
    QVERIFY(QDir(install_->path()).mkpath(QStringLiteral("pourMAJ")));
    // The installed program: the build of the same version, one byte longer,
    // so that any copy over it shows.
    QVERIFY(testing::CopyProgram(kSame, Installed()));
    // The extra "!" byte makes the installed copy differ from every build, so a comparison with
    // installedBytes_ catches any replacement.
    QFile installed(Installed());
    QVERIFY(installed.open(QIODevice::Append));
    installed.write("!");
    installed.close();
    installedBytes_ = testing::ReadAll(Installed());
    // A tick of 10 keeps countdowns short; FormControlsAtTheirTwips sees it as Timer1's interval.
    settings_ = UpdateSettings{site_.base(), site_.publicKey(), 10};
  }
  // The window goes first because it still works with the fake platform and the folder, and
  // unpublishing makes the next test start from a 404.
  void cleanup() {
    window_.reset();
    fake_.reset();
    install_.reset();
    site_.Unpublish();
  }

  // Checks the fixed pixel layout and wording of the form, a title bar without a close button, and
  // the countdown digit Label10, which waits hidden at "5" with Timer1 idle.
  void FormControlsAtTheirTwips() {
    TeleMiseJourRGM window(settings_);
    QCOMPARE(window.size(), QSize(481, 225));
    QCOMPARE(window.windowTitle(), QStringLiteral("Mise à Jour deRagouminette..."));
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    const std::pair<const char*, QRect> places[] = {
        {"Label3", QRect(8, 8, 467, 93)},       {"ProgressBar1", QRect(8, 128, 465, 25)},
        {"Command1", QRect(152, 168, 169, 49)}, {"Command3", QRect(184, 168, 105, 49)},
        {"Command2", QRect(80, 232, 169, 57)},  {"Command4", QRect(168, 256, 145, 25)},
    };
    // Each control is looked up by object name, so a renamed control fails with its name in the
    // message.
    for (const auto& [name, rect] : places) {
      auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
      QVERIFY2(control, name);
      QCOMPARE(control->geometry(), rect);
    }
    QCOMPARE(window.form().Label1->pos(), QPoint(232, 104));
    QCOMPARE(window.form().Label10->pos(), QPoint(220, 104));
    QCOMPARE(window.form().Label10->text(), QStringLiteral("5"));
    QVERIFY(window.form().Label10->isHidden());
    QCOMPARE(window.form().Label10->font().pointSize(), 48);
    QCOMPARE(window.form().Command1->text(), QStringLiteral("Télécharger la Mise à Jour"));
    QCOMPARE(window.form().Command3->text(), QStringLiteral("Sortir"));
    QVERIFY(window.form().Command3->toolTip().contains(
        QStringLiteral("Cliquez pour Sortir, n'oubliez pas de Vérifier la Mise à Jour")));
    QCOMPARE(window.form().Timer1->interval(), 10);
    QVERIFY(!window.form().Timer1->isActive());
  }

  // A good and a legacy signature are both accepted; the last row removes the installed program
  // first, so installing works with no earlier file.
  void ANewerSignedVersionIsInstalledAndStarted_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withInstalled");
    QTest::addColumn<QString>("version");
    QTest::newRow("newer") << kNew << int(SignatureKind::kGood) << true << QStringLiteral("9.1.0");
    QTest::newRow("legacy signature")
        << kNew << int(SignatureKind::kLegacy) << true << QStringLiteral("9.1.0");
    QTest::newRow("none installed")
        << kNew << int(SignatureKind::kGood) << false << QStringLiteral("9.1.0");
  }
  void ANewerSignedVersionIsInstalledAndStarted() {
    QFETCH(QString, program);
    QFETCH(int, kind);
    QFETCH(bool, withInstalled);
    QFETCH(QString, version);
    if (!withInstalled) QVERIFY(QFile::remove(Installed()));
    site_.Publish(program, static_cast<SignatureKind>(kind));
    Open();
    // Allows up to 10 s for download, check, replacement and start.
    QTRY_VERIFY_WITH_TIMEOUT(fake_->end.ended(), 10000);
    const TeleMiseJourForm& f = window_->form();
    // The new bytes replaced the old, the file stays executable, and exactly one start targets the
    // installed path.
    QCOMPARE(testing::ReadAll(Installed()), testing::ReadAll(program));
    QVERIFY(QFileInfo(Installed()).isExecutable());
    QCOMPARE(fake_->shell.started.size(), 1);
    QCOMPARE(fake_->shell.started[0].first, Installed());
    QCOMPARE(f.Label3->text(), Text(update::UpToDateText(version.toStdString())));
    QCOMPARE(f.Label4->text(), version);
    QCOMPARE(f.Text1->toPlainText(), version);
    QCOMPARE(f.Label2->text(), Downloaded());
    QVERIFY(f.Command3->isVisibleTo(window_.get()));
    QVERIFY(!f.Command2->isEnabled());
    // The verified download stays in pourMAJ after the install.
    QCOMPARE(testing::ReadAll(Downloaded()), testing::ReadAll(program));  // the copy stays
    // Exactly one file, hidden ones included, proves that no temporary file of the replacement was
    // left beside the program.
    QCOMPARE(QDir(install_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Ragouminette")});
    QCOMPARE(QDir(install_->filePath(QStringLiteral("pourMAJ"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Ragouminette")});
  }

  // A same-version download leaves the installed bytes, with their extra byte, untouched, and the
  // countdown runs down to "0" before the start.
  void TheSameVersionIsNotCopiedAndTheCountdownStartsTheProgram() {
    // What an interrupted replacement of an earlier run left beside the program.
    const QString leftover = install_->filePath(QStringLiteral(".Ragouminette.nouveau-k3x9q2m7"));
    QFile half(leftover);
    QVERIFY(half.open(QIODevice::WriteOnly));
    half.write("half a program");
    half.close();
    site_.Publish(kSame, SignatureKind::kGood);
    Open();
    // Checked right after Open, so the leftover must already be gone when Load returns.
    QVERIFY(!QFile::exists(leftover));  // removed at load
    const TeleMiseJourForm& f = window_->form();
    QTRY_VERIFY(fake_->end.ended());
    QCOMPARE(f.Label3->text(), Text(update::UpToDateText(kProjectVersion.toStdString())));
    QCOMPARE(f.Label10->text(), QStringLiteral("0"));
    QCOMPARE(testing::ReadAll(Installed()), installedBytes_);
    QCOMPARE(fake_->shell.started.size(), 1);
    QCOMPARE(QDir(install_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Ragouminette")});
  }

  // Validly signed downloads that must not replace the installed program: an
  // older build, another product with a higher version, and a file signed
  // under another name (the update program's signature put beside the main
  // program's address).
  void ASignedDownloadThatIsNotANewerRagouminetteInstallsNothing_data() {
    // The reasons are built by the update rules themselves, so the expected text follows their
    // wording: 1.0.0 is older than the installed version, and the foreign build has a higher
    // version under another product name.
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    const std::string installed = kProjectVersion.toStdString();
    QTest::newRow("older") << kOld << int(SignatureKind::kGood)
                           << Text(update::DownloadRefusalReason(update::DownloadVerdict::kOlder,
                                                                 installed, "Ragouminette",
                                                                 "1.0.0"));
    QTest::newRow("other product")
        << kForeign << int(SignatureKind::kGood)
        << Text(update::DownloadRefusalReason(update::DownloadVerdict::kOtherProduct, installed,
                                              "Updoria", "9.1.0"));
    QTest::newRow("signed as another file")
        << kNew << int(SignatureKind::kOtherName)
        << Text(update::SignatureFailureReason(SignatureVerdict::kWrongFileName));
  }
  // A refused download shows the countdown, starts the old program once and leaves pourMAJ empty.
  void ASignedDownloadThatIsNotANewerRagouminetteInstallsNothing() {
    QFETCH(QString, program);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    site_.Publish(program, static_cast<SignatureKind>(kind));
    Open();
    const TeleMiseJourForm& f = window_->form();
    QTRY_COMPARE(f.Label3->text(), Text(update::RefusedText(reason.toStdString())));
    QVERIFY(f.Label10->isVisibleTo(window_.get()));
    QTRY_VERIFY(fake_->end.ended());  // the countdown starts the installed program
    QCOMPARE(fake_->shell.started.size(), 1);
    QCOMPARE(fake_->shell.started[0].first, Installed());
    QCOMPARE(testing::ReadAll(Installed()), installedBytes_);
    QCOMPARE(QDir(install_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Ragouminette")});
    QVERIFY(QDir(install_->filePath(QStringLiteral("pourMAJ"))).isEmpty());
  }

  // A server that accepts the request and then says nothing, before or
  // during the body: once the timeout passes the window shows the broken
  // connection and the installed program stays.
  void ASilentServerEndsInTheOfflineStateAfterTheTimeout_data() {
    // Each mode is a path prefix on the site's base address that picks how the server stalls.
    QTest::addColumn<QString>("mode");
    QTest::newRow("no answer") << QStringLiteral("/stall");
    QTest::newRow("stopped body") << QStringLiteral("/stallbody");
  }
  // Both timeouts are set to 300 ms and read back from the downloader before waiting up to 20 s
  // for its TransportFailed signal.
  void ASilentServerEndsInTheOfflineStateAfterTheTimeout() {
    QFETCH(QString, mode);
    site_.Publish(kNew, SignatureKind::kGood);
    settings_.serverBase = site_.base() + mode;
    settings_.connectTimeoutMs = 300;
    settings_.transferTimeoutMs = 300;
    Open();
    auto* downloader = window_->findChild<CDownloaderRGM*>(QStringLiteral("programDownloader"));
    QVERIFY(downloader);
    QCOMPARE(downloader->ConnectTimeout(), 300);
    QCOMPARE(downloader->TransferTimeout(), 300);
    QSignalSpy failed(downloader, &CDownloaderRGM::TransportFailed);
    QVERIFY(failed.wait(20000));
    const TeleMiseJourForm& f = window_->form();
    QCOMPARE(f.Label3->text(), Text(update::kOfflineText));
    // Offline, Sortir is left visible and enabled for the user.
    QVERIFY(f.Command3->isVisibleTo(window_.get()) && f.Command3->isEnabled());
    QCOMPARE(testing::ReadAll(Installed()), installedBytes_);
    // The download file stays in pourMAJ but holds no bytes.
    QCOMPARE(testing::ReadAll(Downloaded()), QByteArray());
    QCOMPARE(QDir(install_->filePath(QStringLiteral("pourMAJ"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Ragouminette")});
  }

  void ABadSignatureInstallsNothing_data() {
    // Each signature kind maps to the verdict whose wording the window must show; an empty key
    // with a good signature must give kBadPublicKey.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("publicKey");
    QTest::addColumn<int>("verdict");
    const QString key = site_.publicKey();
    QTest::newRow("missing") << int(SignatureKind::kNone) << key << int(SignatureVerdict::kMissing);
    QTest::newRow("tampered") << int(SignatureKind::kTampered) << key
                              << int(SignatureVerdict::kWrongSignature);
    QTest::newRow("other key") << int(SignatureKind::kOtherKey) << key
                               << int(SignatureVerdict::kOtherKey);
    QTest::newRow("garbage") << int(SignatureKind::kGarbage) << key
                             << int(SignatureVerdict::kMalformed);
    QTest::newRow("no key configured")
        << int(SignatureKind::kGood) << QString() << int(SignatureVerdict::kBadPublicKey);
  }
  void ABadSignatureInstallsNothing() {
    QFETCH(int, kind);
    QFETCH(QString, publicKey);
    QFETCH(int, verdict);
    settings_.publicKey = publicKey;
    site_.Publish(kNew, static_cast<SignatureKind>(kind));
    Open();
    const TeleMiseJourForm& f = window_->form();
    const QString refused = Text(update::RefusedText(
        update::SignatureFailureReason(static_cast<SignatureVerdict>(verdict))));
    QTRY_COMPARE(f.Label3->text(), refused);
    // Neither the program nor its ".minisig" signature may remain after a refusal.
    QVERIFY(!QFile::exists(Downloaded()));
    QVERIFY(!QFile::exists(Downloaded() + QStringLiteral(".minisig")));
    // Checked before and after the countdown's start, so neither the refusal nor the start
    // replaces the program.
    QCOMPARE(testing::ReadAll(Installed()), installedBytes_);
    QVERIFY(f.Label10->isVisibleTo(window_.get()));
    QTRY_VERIFY(fake_->end.ended());  // the countdown starts the installed program
    QCOMPARE(fake_->shell.started[0].first, Installed());
    QCOMPARE(testing::ReadAll(Installed()), installedBytes_);
  }

  // A folder with content in the program's place makes the replacement fail; the folder and its
  // content must survive and the download is removed.
  void AProgramThatCannotBeReplacedStaysAndTheWindowSaysWhy() {
    // A folder in the place of the program cannot be replaced by a file.
    QVERIFY(QFile::remove(Installed()));
    QVERIFY(QDir(install_->path()).mkpath(QStringLiteral("Ragouminette/data")));
    site_.Publish(kNew, SignatureKind::kGood);
    Open();
    const TeleMiseJourForm& f = window_->form();
    QTRY_COMPARE(f.Label3->text(), Text(update::RefusedText(update::kReplaceFailedReason)));
    QVERIFY(QFileInfo(Installed()).isDir());
    QVERIFY(QFileInfo::exists(install_->filePath(QStringLiteral("Ragouminette/data"))));
    // No file at all, hidden ones included, so no temporary file of the failed replacement
    // remains.
    QCOMPARE(QDir(install_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!QFile::exists(Downloaded()));
    QTRY_VERIFY(fake_->end.ended());
  }

  // With nothing published the server answers 404, which the window shows as a failure before
  // counting down from 5 to 0.
  void AServerErrorShowsTheFailureAndCountsDown() {
    Open();  // nothing published: 404
    const TeleMiseJourForm& f = window_->form();
    // What the window shows right after the error, before any tick.
    QString digit;
    bool digitShown = false;
    bool command3Hidden = false;
    auto* downloader = window_->findChild<CDownloaderRGM*>(QStringLiteral("programDownloader"));
    // Connected after Open, which works because the error arrives later from the event loop; the
    // handler records the state at the moment of the error, before any tick.
    connect(downloader, &CDownloaderRGM::Error, this, [&] {
      digit = f.Label10->text();
      digitShown = f.Label10->isVisibleTo(window_.get());
      command3Hidden = f.Command3->isHidden();
    });
    QTRY_VERIFY(fake_->end.ended());
    QCOMPARE(f.Label3->text(), Text(update::FailureText(404, "Not Found")));
    QCOMPARE(digit, QStringLiteral("5"));
    QVERIFY(digitShown);
    QVERIFY(command3Hidden);
    QVERIFY(f.ProgressBar1->isHidden());
    QCOMPARE(f.Label10->text(), QStringLiteral("0"));
    QCOMPARE(fake_->shell.started[0].first, Installed());
    QCOMPARE(testing::ReadAll(Installed()), installedBytes_);
  }

  // The slow route keeps the transfer going long enough to click Command2 while data is being
  // received.
  void CancellingASlowTransferDeletesThePartialFile() {
    site_.Publish(kNew, SignatureKind::kGood);
    settings_.serverBase = site_.base() + QStringLiteral("/slow");
    Open();
    const TeleMiseJourForm& f = window_->form();
    QTRY_COMPARE(f.Label3->text(), Text(update::kReceivingText));
    QVERIFY(f.Label1->text().endsWith(QStringLiteral(" %)")));
    QVERIFY(f.ProgressBar1->maximum() > 0);
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    // Read at once after the click, so cancelling sets this text synchronously and deletes the
    // partial file before returning.
    QCOMPARE(f.Label3->text(),
             Text(update::FailureText(400, "Aborted by user")) + Text(update::kCancelledSuffix));
    QVERIFY(f.Command1->isEnabled());
    QVERIFY(!f.Command2->isEnabled());
    QVERIFY(!QFile::exists(Downloaded()));
    QTRY_VERIFY(fake_->end.ended());
    QCOMPARE(testing::ReadAll(Installed()), installedBytes_);
  }

  // Both downloads go through the proxy server of the user's settings as the
  // platform reads them: the proxy variables here, the registry values on
  // Windows. The settings are read once per update.
  void BothDownloadsUseTheProxyOfTheUsersSettings() {
    // Only the proxy each downloader was given is compared, so nothing needs to listen on this
    // free port.
    const QString port = QString::number(testing::FreeLocalPort());
    const std::string hostPort = "127.0.0.1:" + port.toStdString();
    // The rows cover no proxy variables, only the upper-case one, both (the lower-case one wins
    // over "x:1"), a per-protocol list of which the http entry is used, a server with proxyEnable
    // 0 that is ignored, and an auto-config address that gives the bare host and port without a
    // scheme.
    ProxySettings none;
    none.fromVariables = true;
    ProxySettings upperVariable = none;
    upperVariable.httpProxyUpper = hostPort;
    ProxySettings bothVariables = upperVariable;
    bothVariables.httpProxyLower = "http://" + hostPort;
    bothVariables.httpProxyUpper = "x:1";
    ProxySettings manual;
    manual.proxyEnable = 1;
    manual.proxyServer = "ftp=f:21;http=" + hostPort;
    ProxySettings disabled;
    disabled.proxyEnable = 0;
    disabled.proxyServer = hostPort;
    ProxySettings autoConfig;
    autoConfig.autoConfigUrl = "http://wpad/x PROXY " + hostPort + ";\"";
    autoConfig.proxyEnable = 0;
    const QString proxy = QStringLiteral("http://127.0.0.1:") + port;
    const std::pair<ProxySettings, QString> cases[] = {
        {none, QString()}, {upperVariable, proxy}, {bothVariables, proxy},
        {manual, proxy},   {disabled, QString()},  {autoConfig, QString::fromStdString(hostPort)},
    };
    for (const auto& [settings, expected] : cases) {
      fake_->proxy.settings = settings;
      // Resetting the read counter per case lets the check below prove one read per Open, shared
      // by both downloaders.
      fake_->proxy.reads = 0;
      Open();
      for (const char* name : {"programDownloader", "signatureDownloader"}) {
        auto* downloader = window_->findChild<CDownloaderRGM*>(QString::fromLatin1(name));
        QVERIFY2(downloader, name);
        QCOMPARE(downloader->Proxy(), expected);
      }
      QCOMPARE(fake_->proxy.reads, 1);
      // Destroys the window before the next case, so each case starts a fresh update.
      window_.reset();
    }
  }

  void WithoutConnectionSortirStartsTheInstalledProgram() {
    // Nothing listens on the free port, so the connection fails and the window goes offline.
    settings_.serverBase = QStringLiteral("http://127.0.0.1:%1").arg(testing::FreeLocalPort());
    Open();
    const TeleMiseJourForm& f = window_->form();
    QTRY_COMPARE(f.Label3->text(), Text(update::kOfflineText));
    QVERIFY(f.Command1->isHidden());
    QVERIFY(f.Command3->isVisibleTo(window_.get()) && f.Command3->isEnabled());
    // Offline, no countdown runs: only a click on Sortir ends the window, and it does so at once.
    QVERIFY(!f.Timer1->isActive());
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    QVERIFY(fake_->end.ended());
    QCOMPARE(fake_->shell.started[0].first, Installed());
  }

  // If the program is gone, Sortir shows a system-modal error box, does not end, and starts the
  // download again, which here ends offline once more.
  void SortirWithoutTheProgramWarnsAndDownloadsAgain() {
    settings_.serverBase = QStringLiteral("http://127.0.0.1:%1").arg(testing::FreeLocalPort());
    Open();
    const TeleMiseJourForm& f = window_->form();
    QTRY_COMPARE(f.Label3->text(), Text(update::kOfflineText));
    QVERIFY(QFile::remove(Installed()));
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    QVERIFY(!fake_->end.ended());
    QCOMPARE(fake_->messages.shown.size(), 1);
    const MessageRequest& box = fake_->messages.shown[0];
    QCOMPARE(box.title, QStringLiteral("Ragouminette a Disparu..."));
    QCOMPARE(box.text, Text(update::kDisappearedText));
    QCOMPARE(box.icon, MessageIcon::kError);
    QCOMPARE(box.buttons, MessageButtons::kOk);
    QVERIFY(box.systemModal);
    QCOMPARE(f.Label3->text(), Text(update::kStartedText));
    QVERIFY(f.Command3->isHidden());
    QTRY_COMPARE(f.Label3->text(), Text(update::kOfflineText));
  }

  // With a tick of 200 ms, the countdown from 5 gives a pause of 5 × 200 ms = 1 s after the
  // install.
  void AClickOnSortirDuringThePauseExitsAtOnce() {
    site_.Publish(kNew, SignatureKind::kGood);
    settings_.tickMs = 200;  // a pause of one second
    Open();
    const TeleMiseJourForm& f = window_->form();
    // The pause runs inside the install step, so the click must come from the
    // event loop that the pause keeps running.
    const int baseLevel = QThread::currentThread()->loopLevel();
    int clickLevel = -1;
    bool endedByClick = false;
    QTimer clicker;
    // Polls every 5 ms and clicks only once, when the up-to-date text for 9.1.0 shows; clickLevel
    // above baseLevel proves that the click ran inside a nested loop.
    connect(&clicker, &QTimer::timeout, this, [&] {
      if (clickLevel >= 0 || f.Label3->text() != Text(update::UpToDateText("9.1.0"))) return;
      clickLevel = QThread::currentThread()->loopLevel();
      QTest::mouseClick(f.Command3, Qt::LeftButton);
      // Read right after the click, so the click must end the window synchronously.
      endedByClick = fake_->end.ended();
    });
    clicker.start(5);
    QTRY_VERIFY(fake_->end.ended());
    // The test runs again at its own level: every loop the install step
    // started, the pause's among them, has ended.
    QCOMPARE(QThread::currentThread()->loopLevel(), baseLevel);
    QVERIFY(clickLevel > baseLevel);
    QVERIFY(endedByClick);
    // A single start proves that the interrupted pause did not start the program a second time.
    QCOMPARE(fake_->shell.started.size(), 1);
  }

  // Without an announced length the bar stays busy (maximum 0) and the text counts bytes received.
  void ProgressWithoutOrBeyondTheAnnouncedLength() {
    site_.Publish(kNew, SignatureKind::kGood);
    settings_.serverBase = site_.base() + QStringLiteral("/nolength");
    Open();
    auto* downloader = window_->findChild<CDownloaderRGM*>(QStringLiteral("programDownloader"));
    QVERIFY(downloader);
    QStringList texts;
    QList<int> maxima;
    connect(downloader, &CDownloaderRGM::DataReceived, this, [&] {
      texts << window_->form().Label1->text();
      maxima << window_->form().ProgressBar1->maximum();
    });
    QTRY_VERIFY(fake_->end.ended());
    QVERIFY(!texts.isEmpty());
    QVERIFY2(texts.last().endsWith(QStringLiteral(" reçus")), qPrintable(texts.last()));
    QCOMPARE(maxima.last(), 0);
    // More bytes than announced: the bar turns busy, the text shows the bytes.
    const TeleMiseJourForm& f = window_->form();
    // Synthetic signals: announcing 100 bytes and then receiving 60 gives 60 of 100, 60 %.
    emit downloader->Begin(QString(), QString(), 100);
    emit downloader->DataReceived(QString(), QString(), 100, 60);
    QCOMPARE(f.ProgressBar1->maximum(), 100);
    QCOMPARE(f.ProgressBar1->value(), 60);
    QCOMPARE(f.Label1->text(), QStringLiteral("60 octets / 100 octets (60 %)"));
    // 90 more bytes make 60 + 90 = 150, beyond the 100 announced, so the bar turns busy and the
    // text shows the running total.
    emit downloader->DataReceived(QString(), QString(), 100, 90);
    QCOMPARE(f.ProgressBar1->maximum(), 0);
    QCOMPARE(f.Label1->text(), QStringLiteral("150 octets reçus"));
  }

  // After an update both files hold 9.1.0, so the old build is copied back to make the diagnostics
  // show different installed and downloaded versions.
  void DiagnosticsShowBothVersionsAndTheDump() {
    site_.Publish(kNew, SignatureKind::kGood);
    Open();
    const TeleMiseJourForm& f = window_->form();
    QTRY_VERIFY(fake_->end.ended());
    // The installed program is now 9.1.0 as well; put the old one back.
    QVERIFY(testing::CopyProgram(kOld, Installed()));
    QTest::mouseClick(f.Command4, Qt::LeftButton);
    QCOMPARE(f.Label4->text(), QStringLiteral("1.0.0"));
    QCOMPARE(f.Label5->text(), QStringLiteral("9.1.0"));
    QCOMPARE(f.Label6->text(), QStringLiteral("Mise à Jour Disponible"));
    QCOMPARE(f.Text2->toPlainText(), Downloaded());
    // The text box shows the dump's CRLF line breaks as plain line breaks.
    QCOMPARE(f.Text1->toPlainText(),
             QString::fromStdString(FileInfoDump(GetFileInfo(Downloaded().toStdString(),
                                                             FileSizePattern::kUpdateProgram)))
                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(f.Text1->toPlainText().contains(QStringLiteral("FileVersion: \t9.1.0")));
    // Once the download is removed, a second click clears its version and reports no update.
    QFile::remove(Downloaded());
    QTest::mouseClick(f.Command4, Qt::LeftButton);
    QCOMPARE(f.Label5->text(), QString());
    QCOMPARE(f.Label6->text(), QStringLiteral("Mise à Jour Non Disponible"));
  }

  // A system install shows an information box, starts the program and ends without downloading,
  // counting down or creating the data folder.
  void ASystemInstallIsLeftToThePackageManager() {
    fake_->system.systemInstall = true;
    fake_->system.dataFolder = install_->filePath(QStringLiteral("donnees"));
    site_.Publish(kNew, SignatureKind::kGood);
    Open();
    QVERIFY(fake_->end.ended());
    QCOMPARE(fake_->messages.shown.size(), 1);
    const MessageRequest& m = fake_->messages.shown[0];
    QCOMPARE(m.title, QStringLiteral("Mise à Jour de Ragouminette..."));
    QCOMPARE(m.text, QStringLiteral("Ragouminette a été installé par le Gestionnaire de Paquets "
                                    "de votre Système.\r\nSes Mises à Jour arrivent avec les "
                                    "Mises à Jour des Paquets de votre Système.\r\nRagouminette "
                                    "va Démarrer..."));
    QCOMPARE(m.icon, MessageIcon::kInformation);
    QCOMPARE(window_->form().Label3->text(), m.text);
    QCOMPARE(fake_->shell.started.size(), 1);
    QCOMPARE(fake_->shell.started[0].first, Installed());
    // Nothing is downloaded: no downloader was made and no countdown runs.
    QVERIFY(window_->findChildren<CDownloaderRGM*>().isEmpty());
    QVERIFY(!window_->form().Timer1->isActive());
    QCOMPARE(testing::ReadAll(Installed()), installedBytes_);
    QVERIFY(QDir(install_->filePath(QStringLiteral("pourMAJ"))).isEmpty());
    QVERIFY(!QFile::exists(install_->filePath(QStringLiteral("donnees"))));
  }

 private:
  // The installed program inside the temporary folder.
  QString Installed() const { return install_->filePath(QStringLiteral("Ragouminette")); }
  // The download's place inside the pourMAJ subfolder.
  QString Downloaded() const { return install_->filePath(QStringLiteral("pourMAJ/Ragouminette")); }
  // The window takes settings_ when it is constructed, so tests change settings_ before calling
  // this; it is shown before Load, which starts the update.
  void Open() {
    window_ = std::make_unique<TeleMiseJourRGM>(settings_);
    window_->show();
    window_->Load();
  }

  // Lives for the whole run; the other members are rebuilt for each test by init.
  testing::UpdateSite site_;
  std::unique_ptr<QTemporaryDir> install_;
  std::unique_ptr<testing::FakePlatform> fake_;
  std::unique_ptr<TeleMiseJourRGM> window_;
  UpdateSettings settings_;
  QByteArray installedBytes_;
};

}  // namespace rgm

// Creates the application and event loop the window and the network need; the moc include is
// required because Q_OBJECT sits in this source file.
QTEST_MAIN(rgm::WindowTest)
#include "window_test.moc"
