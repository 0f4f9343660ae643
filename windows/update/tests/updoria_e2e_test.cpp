// Runs the real Updoria beside an installed stand-in of the main program,
// against a local server, and lets it really start the program it leaves
// installed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "windows/update/tests/update_site.h"

namespace rgm {

class UpdoriaEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(site_.Start()); }
  void cleanupTestCase() { site_.Stop(); }
  // An Updoria still running is killed and the site is emptied, so the next test starts with
  // nothing published.
  void cleanup() {
    if (updoria_.state() != QProcess::NotRunning) {
      updoria_.kill();
      updoria_.waitForFinished(3000);
    }
    site_.Unpublish();
  }

  void InstallsAndStartsTheNewerSignedVersion() {
    QTemporaryDir install;
    Prepare(install);
    site_.Publish(QStringLiteral(RGM_STANDIN_NEW), testing::SignatureKind::kGood);
    RunUpdoria(install);
    QCOMPARE(testing::ReadAll(install.filePath(QStringLiteral("Ragouminette"))),
             testing::ReadAll(QStringLiteral(RGM_STANDIN_NEW)));
    QTRY_COMPARE(testing::ReadAll(install.filePath(QStringLiteral("lance.txt"))),
                 QByteArray("lance 9.1.0\n"));
  }

  void RefusesATamperedVersionAndStartsTheInstalledOne() {
    QTemporaryDir install;
    Prepare(install);
    site_.Publish(QStringLiteral(RGM_STANDIN_NEW), testing::SignatureKind::kTampered);
    RunUpdoria(install);
    QCOMPARE(testing::ReadAll(install.filePath(QStringLiteral("Ragouminette"))),
             testing::ReadAll(QStringLiteral(RGM_STANDIN_SAME)));
    QVERIFY(!QFile::exists(install.filePath(QStringLiteral("pourMAJ/Ragouminette"))));
    QTRY_COMPARE(testing::ReadAll(install.filePath(QStringLiteral("lance.txt"))),
                 QByteArray("lance " RGM_PROJECT_VERSION "\n"));
  }

 private:
  void Prepare(const QTemporaryDir& install) {
    QVERIFY(install.isValid());
    QVERIFY(testing::CopyProgram(QStringLiteral(RGM_UPDORIA),
                                 install.filePath(QStringLiteral("Updoria"))));
    QVERIFY(testing::CopyProgram(QStringLiteral(RGM_STANDIN_SAME),
                                 install.filePath(QStringLiteral("Ragouminette"))));
  }

  void RunUpdoria(const QTemporaryDir& install) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both proxy variables are removed so the download goes straight to the local server. The
    // offscreen platform lets the window run without a display.
    environment.remove(QStringLiteral("http_proxy"));
    environment.remove(QStringLiteral("HTTP_PROXY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("RGM_UPDATE_SERVER"), site_.base());
    environment.insert(QStringLiteral("RGM_UPDATE_PUBLIC_KEY"), site_.publicKey());
    // Ticks of 20 ms shorten the five-step countdown and the pause to about 100 ms each, well
    // within the 20-second wait below.
    environment.insert(QStringLiteral("RGM_UPDATE_TICK_MS"), QStringLiteral("20"));
    updoria_.setProcessEnvironment(environment);
    updoria_.setWorkingDirectory(QDir::tempPath());
    updoria_.start(install.filePath(QStringLiteral("Updoria")), {});
    QVERIFY(updoria_.waitForStarted(5000));
    QVERIFY2(updoria_.waitForFinished(20000), "Updoria did not end by itself");
    // A normal exit with code 0 is required, the code that both Exit and LeaveSystemInstall pass
    // to EndProgram.
    QCOMPARE(updoria_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(updoria_.exitCode(), 0);
  }

  testing::UpdateSite site_;
  QProcess updoria_;
};

}  // namespace rgm

// The test process itself needs no GUI; only the Updoria it starts shows a window.
QTEST_GUILESS_MAIN(rgm::UpdoriaEndToEndTest)
#include "updoria_e2e_test.moc"
