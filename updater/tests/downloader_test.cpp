#include "updater/downloader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "updater/proxy_rules.h"
#include "updater/tests/local_servers.h"

namespace rgm {
namespace {

QByteArray ProgramBytes(int size) {
  QByteArray bytes;
  bytes.reserve(size);
  for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((i * 131 + i / 7) & 0xff));
  return bytes;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Records every signal of one downloader, in order.
struct Recorder {
  explicit Recorder(CDownloaderRGM& d) {
    QObject::connect(&d, &CDownloaderRGM::Begin, [this](auto, auto, qint32 length) {
      events << QStringLiteral("Begin %1").arg(length);
    });
    QObject::connect(&d, &CDownloaderRGM::DataReceived, [this](auto, auto, qint32, qint32 step) {
      received += step;
      if (events.isEmpty() || events.last() != u"Data") events << QStringLiteral("Data");
    });
    QObject::connect(&d, &CDownloaderRGM::Finished, [this](auto, const QString& target) {
      events << QStringLiteral("Finished ") + target;
    });
    QObject::connect(&d, &CDownloaderRGM::Error, [this](auto, const QString& message, qint32 code) {
      events << QStringLiteral("Error %1 ").arg(code) + message;
    });
    QObject::connect(&d, &CDownloaderRGM::TransportFailed,
                     [this](auto, auto) { events << QStringLiteral("TransportFailed"); });
  }
  bool ended() const {
    return !events.isEmpty() && !events.last().startsWith(u"Begin") && events.last() != u"Data";
  }
  QStringList events;
  qint64 received = 0;
};

}  // namespace

class DownloaderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(site_.isValid() && program_.isValid());
    bytes_ = ProgramBytes(20000);
    WriteFile(site_.filePath(QStringLiteral("pourMAJ/Ragouminette")), bytes_);
    logFile_ = site_.filePath(QStringLiteral("requests.log"));
    QVERIFY(server_.Start(site_.path(), logFile_));
  }
  void cleanupTestCase() { server_.Stop(); }
  void cleanup() { QDir(program_.filePath(QStringLiteral("pourMAJ"))).removeRecursively(); }

  void FetchesIntoThePourMajFolderWithItsEvents() {
    CDownloaderRGM downloader(program_.path(), std::string());
    Recorder recorder(downloader);
    const QString url = server_.base() + QStringLiteral("/pourMAJ/./x/../Ragouminette");
    downloader.GetFile(QStringLiteral("  ") + url + QStringLiteral(" "), QString(), true);
    const QString target = program_.filePath(QStringLiteral("pourMAJ/Ragouminette"));
    QCOMPARE(downloader.Target(), target);
    QCOMPARE(downloader.URL(), server_.base() + QStringLiteral("/pourMAJ/Ragouminette"));
    QCOMPARE(downloader.ContentLength(), 0);
    QCOMPARE(ReadFile(target), QByteArray());  // created empty at once
    QTRY_VERIFY(recorder.ended());
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("Begin 20000"), QStringLiteral("Data"),
                                           QStringLiteral("Finished ") + target}));
    QCOMPARE(recorder.received, 20000);
    QCOMPARE(downloader.ContentLength(), 20000);
    QCOMPARE(ReadFile(target), bytes_);
  }

  void WritesWhereTheTargetSays_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("written");
    QTest::newRow("folder and name without extension")
        << QStringLiteral("x/y") << QStringLiteral("x/y");
    QTest::newRow("bare name") << QStringLiteral("=name.bin") << QStringLiteral("pourMAJ/name.bin");
    QTest::newRow("folder only") << QStringLiteral("z/") << QStringLiteral("z/Ragouminette");
  }
  void WritesWhereTheTargetSays() {
    QFETCH(QString, target);
    QFETCH(QString, written);
    QString given = target.startsWith(u'=') ? target.mid(1) : program_.filePath(target);
    CDownloaderRGM downloader(program_.path(), std::string());
    Recorder recorder(downloader);
    downloader.GetFile(server_.base() + QStringLiteral("/pourMAJ/Ragouminette"), given, false);
    QVERIFY(recorder.ended());  // the synchronous form returns once it has ended
    QCOMPARE(downloader.Target(), program_.filePath(written));
    QCOMPARE(ReadFile(program_.filePath(written)), bytes_);
    QDir(program_.filePath(QStringLiteral("x"))).removeRecursively();
    QDir(program_.filePath(QStringLiteral("z"))).removeRecursively();
  }

  void NotFoundEndsInErrorAndLeavesTheEmptyFile() {
    CDownloaderRGM downloader(program_.path(), std::string());
    Recorder recorder(downloader);
    downloader.GetFile(server_.base() + QStringLiteral("/pourMAJ/Absent"), QString(), false);
    QCOMPARE(recorder.events, QStringList{QStringLiteral("Error 404 Not Found")});
    QCOMPARE(ReadFile(program_.filePath(QStringLiteral("pourMAJ/Absent"))), QByteArray());
  }

  void AbortCancelsAndRepeatsItsError() {
    CDownloaderRGM downloader(program_.path(), std::string());
    Recorder recorder(downloader);
    downloader.Abort();
    QVERIFY(recorder.events.isEmpty());
    downloader.GetFile(server_.base() + QStringLiteral("/slow/pourMAJ/Ragouminette"), QString(),
                       true);
    QTRY_VERIFY(recorder.received > 0);
    downloader.Abort();
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("Begin 20000"), QStringLiteral("Data"),
                                           QStringLiteral("Error 400 Aborted by user")}));
    // The cancelled request is over: a finished reply sends nothing more, and
    // what it had already queued is handled now.
    QNetworkReply* cancelled = downloader.findChild<QNetworkReply*>();
    QVERIFY(cancelled != nullptr);
    QVERIFY(cancelled->isFinished());
    QCOMPARE(cancelled->error(), QNetworkReply::OperationCanceledError);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.events.size(), 3);  // nothing more arrives from the cancelled request
    QCOMPARE(ReadFile(downloader.Target()), QByteArray());
    downloader.Abort();
    QCOMPARE(recorder.events.last(), QStringLiteral("Error 400 Aborted by user"));
    QCOMPARE(recorder.events.size(), 4);
  }

  void NoConnectionOrACutBodyIsATransportFailure_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("refused")
        << QStringLiteral("http://127.0.0.1:%1/pourMAJ/Ragouminette").arg(testing::FreeLocalPort());
    QTest::newRow("cut body") << server_.base() + QStringLiteral("/cut/pourMAJ/Ragouminette");
  }
  void NoConnectionOrACutBodyIsATransportFailure() {
    QFETCH(QString, url);
    CDownloaderRGM downloader(program_.path(), std::string());
    Recorder recorder(downloader);
    downloader.GetFile(url, QString(), false);
    QVERIFY(recorder.ended());
    QCOMPARE(recorder.events.last(), QStringLiteral("TransportFailed"));
    QVERIFY(!recorder.events.join(u' ').contains(u"Finished"));
    QCOMPARE(ReadFile(downloader.Target()), QByteArray());
  }

  // A server that answers nothing, or stops in the middle of the body, is a
  // broken connection once the timeout has passed: nothing is saved.
  void ASilentServerIsStoppedByTheTimeouts_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("no answer") << QStringLiteral("stall")
                               << QStringList{QStringLiteral("TransportFailed")};
    QTest::newRow("stopped body") << QStringLiteral("stallbody")
                                  << QStringList{QStringLiteral("Begin 20000"),
                                                 QStringLiteral("Data"),
                                                 QStringLiteral("TransportFailed")};
  }
  void ASilentServerIsStoppedByTheTimeouts() {
    QFETCH(QString, mode);
    QFETCH(QStringList, events);
    CDownloaderRGM downloader(program_.path(), std::string());
    QCOMPARE(downloader.ConnectTimeout(), 30000);
    QCOMPARE(downloader.TransferTimeout(), 60000);
    downloader.SetTimeouts(300, 300);
    Recorder recorder(downloader);
    QSignalSpy failed(&downloader, &CDownloaderRGM::TransportFailed);
    downloader.GetFile(server_.base() + u'/' + mode + QStringLiteral("/pourMAJ/Ragouminette"),
                       QString(), true);
    QVERIFY(failed.wait(20000));
    QCOMPARE(failed.first().at(1).toString(), TimeoutMessage());
    QCOMPARE(recorder.events, events);
    QCOMPARE(ReadFile(downloader.Target()), QByteArray());
    QCOMPARE(QDir(program_.filePath(QStringLiteral("pourMAJ"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Ragouminette")});
  }

  // The transfer timeout bounds the silence between two blocks, not the
  // whole transfer: a slow body that keeps coming is received whole.
  void ASlowButSteadyTransferIsNotStopped() {
    const QByteArray small = ProgramBytes(5 * 1024);
    WriteFile(site_.filePath(QStringLiteral("pourMAJ/petit")), small);
    CDownloaderRGM downloader(program_.path(), std::string());
    downloader.SetTimeouts(600, 600);
    Recorder recorder(downloader);
    QElapsedTimer clock;
    clock.start();
    downloader.GetFile(server_.base() + QStringLiteral("/slow/pourMAJ/petit"), QString(), false);
    QVERIFY(clock.elapsed() > 600);  // longer than either timeout in all
    QVERIFY(recorder.events.last().startsWith(u"Finished"));
    QCOMPARE(ReadFile(downloader.Target()), small);
  }

  void ABadUrlReturnsAtOnce() {
    CDownloaderRGM downloader(program_.path(), std::string());
    Recorder recorder(downloader);
    downloader.GetFile(server_.base() + QStringLiteral("/pourMAJ/Ragouminette"), QString(), false);
    const QString url = downloader.URL();
    for (const QString& bad :
         {QString(), QStringLiteral("pas une adresse"), QStringLiteral("ftp://127.0.0.1/x"),
          QStringLiteral("http:///pourMAJ/x"), QStringLiteral("http://127.0.0.1/pourMAJ/"),
          QStringLiteral("http://127.0.0.1/pourMAJ/%2E%2E")}) {
      downloader.GetFile(bad, QString(), false);
      QCOMPARE(downloader.URL(), url);
    }
    QCOMPARE(recorder.events.size(), 3);  // those of the first, good transfer
  }

  // A body without Content-Length, and a gzip-encoded one (Qt decodes it and
  // drops the encoded length): the length stays unknown, the file is whole.
  void UnknownLengthStillDeliversTheWholeFile_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("no length") << QStringLiteral("nolength");
    QTest::newRow("gzip") << QStringLiteral("gzip");
  }
  void UnknownLengthStillDeliversTheWholeFile() {
    QFETCH(QString, mode);
    CDownloaderRGM downloader(program_.path(), std::string());
    Recorder recorder(downloader);
    downloader.GetFile(server_.base() + u'/' + mode + QStringLiteral("/pourMAJ/Ragouminette"),
                       QString(), false);
    QCOMPARE(recorder.events.first(), QStringLiteral("Begin 0"));
    QVERIFY(recorder.events.last().startsWith(u"Finished"));
    QCOMPARE(ReadFile(downloader.Target()), bytes_);
    QCOMPARE(recorder.received, 20000);
    QCOMPARE(downloader.ContentLength(), 0);
  }

  // A body past the size limit is stopped, whether its length is announced
  // or not (an endless body): Error with the French message, the target
  // stays empty and no temporary file is left.
  void ABodyPastTheLimitIsStoppedAndNothingSaved_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("limit");
    QTest::newRow("announced") << QString() << qint64(19999);
    QTest::newRow("no length") << QStringLiteral("nolength/") << qint64(19999);
    QTest::newRow("endless") << QStringLiteral("endless/") << qint64(5 * 1024 * 1024);
  }
  void ABodyPastTheLimitIsStoppedAndNothingSaved() {
    QFETCH(QString, mode);
    QFETCH(qint64, limit);
    CDownloaderRGM downloader(program_.path(), std::string());
    QCOMPARE(downloader.SizeLimit(), qint64(1024) * 1024 * 1024);
    downloader.SetSizeLimit(limit);
    Recorder recorder(downloader);
    downloader.GetFile(server_.base() + u'/' + mode + QStringLiteral("pourMAJ/Ragouminette"),
                       QString(), false);
    QCOMPARE(recorder.events.last(), QStringLiteral("Error 0 ") + TooLargeMessage(limit));
    QVERIFY(recorder.received <= limit);
    QCOMPARE(ReadFile(downloader.Target()), QByteArray());
    QCOMPARE(QDir(program_.filePath(QStringLiteral("pourMAJ"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Ragouminette")});

    // The same downloader fetches a file within the limit afterwards.
    downloader.SetSizeLimit(20000);
    downloader.GetFile(server_.base() + QStringLiteral("/pourMAJ/Ragouminette"), QString(), false);
    QVERIFY(recorder.events.last().startsWith(u"Finished"));
    QCOMPARE(ReadFile(downloader.Target()), bytes_);
  }

  void EveryRequestGoesThroughTheProxyOfHttpProxy() {
    testing::LocalProxy proxy;
    QVERIFY(proxy.Start());
    const std::string server =
        GetProxyServer(InternetSettingsFromProxyVariables(proxy.address().toStdString(), ""));
    CDownloaderRGM downloader(program_.path(), server);
    QCOMPARE(downloader.Proxy(), proxy.address());
    QFile::remove(logFile_);
    Recorder recorder(downloader);
    downloader.GetFile(server_.base() + QStringLiteral("/pourMAJ/Ragouminette"), QString(), false);
    downloader.GetFile(server_.base() + QStringLiteral("/pourMAJ/Absent"), QString(), false);
    proxy.Stop();
    QCOMPARE(ReadFile(program_.filePath(QStringLiteral("pourMAJ/Ragouminette"))), bytes_);
    QCOMPARE(recorder.events.last(), QStringLiteral("Error 404 Not Found"));
    const QList<QByteArray> lines = ReadFile(logFile_).trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    for (const QByteArray& line : lines) QVERIFY2(line.contains("rgmtest"), line.constData());
  }

  void SplitTargetPathParts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("empty") << QString() << QStringList{{}, {}, {}};
    QTest::newRow("full") << QStringLiteral("/a/b.c/d.e.exe")
                          << QStringList{QStringLiteral("/a/b.c/"), QStringLiteral("d.e"),
                                         QStringLiteral(".exe")};
    QTest::newRow("no extension") << QStringLiteral("/x/y")
                                  << QStringList{QStringLiteral("/x/"), QStringLiteral("y"), {}};
    QTest::newRow("bare name") << QStringLiteral("name.bin")
                               << QStringList{{}, QStringLiteral("name"), QStringLiteral(".bin")};
    QTest::newRow("folder only") << QStringLiteral("/x/")
                                 << QStringList{QStringLiteral("/x/"), {}, {}};
  }
  void SplitTargetPathParts() {
    QFETCH(QString, path);
    QFETCH(QStringList, parts);
    TargetParts split = SplitTargetPath(path);
    QCOMPARE((QStringList{split.folder, split.baseName, split.extension}), parts);
  }

 private:
  QTemporaryDir site_;
  QTemporaryDir program_;
  QByteArray bytes_;
  QString logFile_;
  testing::LocalWebServer server_;
};

}  // namespace rgm

QTEST_GUILESS_MAIN(rgm::DownloaderTest)
#include "downloader_test.moc"
