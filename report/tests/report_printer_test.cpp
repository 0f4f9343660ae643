// Printing through a real CUPS scheduler that the test starts with its own
// configuration folder and socket (reached through CUPS_SERVER). Its one
// queue, made the default printer, writes each job to a file through a PDF
// driver. The scheduler keeps the documents it receives, so the test reads
// what the program sent (page size for the orientation, image colours for
// the colour mode) and what came out of the queue (the report text).
// cupsd is stopped at the end of the test, whatever happened.
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/test_doubles.h"
#include "report/imprim_rgm.h"

using namespace rgm;

namespace {

struct Result {
  int exitCode = -1;
  QString output;
};

// Runs a tool to completion with stdout and stderr merged, waiting up to 60 s; a timeout kills the
// process and a crash gives exit code -1, so callers only compare against 0.
Result Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return {-1, QStringLiteral("timed out: ") + program};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAll())};
}

// Looks on PATH first, then in /usr/sbin and /sbin, where cupsd and lpadmin may sit outside a
// user's PATH.
QString Tool(const char* name) {
  const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
  if (!found.isEmpty()) return found;
  return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

bool WriteText(const QString& path, const QString& text) {
  QFile f(path);
  // True only when the file opens and every UTF-8 byte of `text` is written.
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// One recipe of two ingredients; its cost "3.22" is expected back as "03.22" in the printed text.
ReportSource Recipe() {
  return {ReportKind::kRecipe,
          "Tarte aux Pommes",
          "Coût Réel de la Recette 03.85",
          {{"Farine", "250", "00.63", ""}, {"Pommes", "500", "3.22", ""}}};
}

}  // namespace

class ReportPrinterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    for (const char* tool : {"cupsd", "lpadmin", "lpstat"}) {
      QVERIFY2(!Tool(tool).isEmpty(), "CUPS is not installed: run scripts/deps.sh");
    }
    for (const char* tool : {"pdfinfo", "pdfimages", "pdftotext"}) {
      QVERIFY2(!Tool(tool).isEmpty(), "poppler-utils is not installed: run scripts/deps.sh");
    }
    QVERIFY(root_.isValid());
    const QString r = root_.path();
    // Creates each folder named in the two configuration files under the temporary root.
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "out", "home"}) {
      QVERIFY(QDir(r).mkpath(QString::fromLatin1(sub)));
      // The filters run as the scheduler's unprivileged user.
      QFile::setPermissions(r + QLatin1Char('/') + QString::fromLatin1(sub),
                            QFileDevice::Permissions(0x7777));
    }
    // 0x7777 sets every read, write and execute flag of the Qt permission set, for owner, user,
    // group and others alike.
    QFile::setPermissions(r, QFileDevice::Permissions(0x7777));
    QVERIFY(WriteText(r + "/etc/cups-files.conf",
                      QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                     "CacheDir %1/cache\nStateDir %1/state\nServerBin "
                                     "/usr/lib/cups\nDataDir /usr/share/cups\nErrorLog "
                                     "%1/log/error_log\nAccessLog %1/log/access_log\nPageLog "
                                     "%1/log/page_log\nFileDevice Yes\n")
                          .arg(r)));
    // The scheduler listens on a socket in the root rather than a network port. PreserveJobFiles
    // Yes keeps received documents in the spool for SpooledDocuments, and the location and policy
    // blocks let every request through without authentication.
    QVERIFY(WriteText(r + "/etc/cupsd.conf",
                      QStringLiteral("Listen %1/cups.sock\nLogLevel info\nWebInterface No\n"
                                     "Browsing No\nPreserveJobFiles Yes\nDefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                     "  </Limit>\n</Policy>\n")
                          .arg(r)));
    // CUPS clients reach the scheduler through this socket: both the command-line tools and the
    // program's own printing.
    qputenv("CUPS_SERVER", (r + "/cups.sock").toUtf8());
    qputenv("HOME", (r + "/home").toUtf8());  // no lpoptions of the user
    // With PRINTER and LPDEST unset, the destination can only be the scheduler's default queue.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so cupsd_ owns the process and StopScheduler can end it;
    // -c and -s name the two files written above.
    cupsd_.start(Tool("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), r + "/etc/cupsd.conf",
                                 QStringLiteral("-s"), r + "/etc/cups-files.conf"});
    QVERIFY2(cupsd_.waitForStarted(10000), "cupsd did not start");
    // The socket may not answer at once, so lpstat -r is retried until it reports the scheduler
    // running, for up to 30 s.
    QTRY_VERIFY_WITH_TIMEOUT(Run(Tool("lpstat"), {QStringLiteral("-r")})
                                 .output.contains(QStringLiteral("scheduler is running")),
                             30000);
  }

  void cleanupTestCase() { StopScheduler(); }

  // Qt Test runs the slots in declaration order, so this runs before any queue is added and the
  // scheduler has no printer at all.
  void noPrinterSaysSo() {
    testing::FakePlatform fake;
    Services().printer = &SystemPrinter();
    // The same clicks as in printReachesTheDefaultQueue: MyButton3, then MyButton5.
    ImprimRGM* w = ImprimRGM::Open(nullptr, Recipe());
    w->form().MyButton3->click();
    w->form().MyButton5->click();
    QCOMPARE(fake.messages.shown.size(), 1);
    QCOMPARE(fake.messages.shown[0].title, QStringLiteral("Impossible d'Imprimer..."));
    QCOMPARE(fake.messages.shown[0].text,
             QStringLiteral("Il semble qu'aucune Imprimante ne soit Installée...!\r\nVeuillez "
                            "Résoudre ce problème ou Installez une Imprimante...\r\nPuis "
                            "Réessayez à nouveau d'Imprimer..."));
    // After the refusal the print button stays disabled.
    QVERIFY(!w->form().MyButton5->isEnabled());
    delete w;
    // Nothing may reach the spool when printing is refused.
    QCOMPARE(SpooledDocuments().size(), 0);
  }

  // Two rows cover both settings of each option: portrait in colour, and landscape in black and
  // white.
  void printReachesTheDefaultQueue_data() {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("colour");
    QTest::newRow("portrait, colour") << false << true;
    QTest::newRow("landscape, black and white") << true << false;
  }
  void printReachesTheDefaultQueue() {
    QFETCH(bool, landscape);
    QFETCH(bool, colour);
    // Both rows call this, but only the first call adds the queue.
    AddDefaultQueue();
    const QString output = root_.path() + "/out/job.pdf";
    // The device file is shared by the rows; removing it first means a non-empty file can only
    // come from this row's job.
    QFile::remove(output);
    const int before = SpooledDocuments().size();

    testing::FakePlatform fake;
    Services().printer = &SystemPrinter();
    ImprimRGM* w = ImprimRGM::Open(nullptr, Recipe());
    // Check2 switches to landscape and Check4 turns colour off, as the expected page size and
    // image colours below show.
    if (landscape) w->form().Check2->click();
    if (!colour) w->form().Check4->click();
    w->form().MyButton3->click();
    w->form().MyButton5->click();
    QVERIFY(fake.messages.shown.isEmpty());
    QVERIFY(!w->form().MyButton5->isEnabled());
    delete w;

    // The job is done when the device file has content and lpstat -o lists no pending job; the PDF
    // driver may be slow, hence up to 60 s.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo(output).size() > 0 && Run(Tool("lpstat"), {"-o"}).output.trimmed().isEmpty(),
        60000);
    const QStringList documents = SpooledDocuments();
    QCOMPARE(documents.size(), before + 1);  // one job
    const QString sent = documents.last();

    // pdfinfo reads the document as the program sent it, before the driver; 595 x 842 points is A4
    // portrait, swapped for landscape.
    const Result info = Run(Tool("pdfinfo"), {sent});
    QCOMPARE(info.exitCode, 0);
    const QString size = landscape ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842");
    QVERIFY2(info.output.contains(QStringLiteral("Page size:       ") + size),
             qPrintable(info.output));

    const Result images = Run(Tool("pdfimages"), {QStringLiteral("-list"), sent});
    // The first two lines of pdfimages -list are its header; after simplified(), field 5 of each
    // row is the colour space.
    const QStringList rows = images.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QCOMPARE(rows.size(), 3);  // banner, logo, marker
    for (const QString& row : rows) {
      QCOMPARE(row.simplified().split(QLatin1Char(' '))[5],
               colour ? QStringLiteral("rgb") : QStringLiteral("gray"));
    }

    // The text is read from what the queue wrote, after the driver; simplified() joins the lines
    // so each phrase can be searched whole.
    const Result text = Run(Tool("pdftotext"), {output, QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    const QString flat = text.output.simplified();
    // Quantities come back with "gr/ml", and costs padded to two integer digits, so "3.22" becomes
    // "03.22".
    for (const char* expected : {"Coût Réel de la Recette 03.85",
                                 "Nom et Détails des Ingrédients Présents dans cette Recette",
                                 "Farine", "Quantité Ingrédient (250gr/ml)",
                                 "Coût Ingrédient (00.63)", "Pommes", "Coût Ingrédient (03.22)"}) {
      QVERIFY2(flat.contains(QString::fromUtf8(expected)), qPrintable(text.output));
    }
  }

 private:
  void AddDefaultQueue() {
    if (queueAdded_) return;
    const Result add =
        Run(Tool("lpadmin"), {QStringLiteral("-p"), QStringLiteral("RgmTest"), QStringLiteral("-E"),
                              QStringLiteral("-v"), "file://" + root_.path() + "/out/job.pdf",
                              QStringLiteral("-P"), QStringLiteral(RGM_TEST_PPD)});
    QVERIFY2(add.exitCode == 0, qPrintable(add.output));
    // -d makes the queue the default, the only destination left once PRINTER and LPDEST are
    // cleared.
    const Result def = Run(Tool("lpadmin"), {QStringLiteral("-d"), QStringLiteral("RgmTest")});
    QVERIFY2(def.exitCode == 0, qPrintable(def.output));
    queueAdded_ = true;
  }

  // The documents the scheduler received, oldest first.
  QStringList SpooledDocuments() const {
    QStringList files =
        QDir(root_.path() + "/spool").entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name);
    for (QString& f : files) f = root_.path() + "/spool/" + f;
    return files;
  }

  void StopScheduler() {
    // Returns at once when already stopped, so the second call, from the destructor after
    // cleanupTestCase, does nothing.
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();
    // terminate lets cupsd shut down; a kill follows if it has not exited within 10 s.
    if (!cupsd_.waitForFinished(10000)) {
      cupsd_.kill();
      cupsd_.waitForFinished();
    }
  }

 public:
  // Stops the scheduler even if cleanupTestCase did not run. The body runs before the members are
  // destroyed, so cupsd ends before root_ deletes its folder.
  ~ReportPrinterTest() override { StopScheduler(); }

 private:
  // Holds the configuration, spool, logs and the queue's output file; it is deleted with its
  // contents when the test object goes.
  QTemporaryDir root_;
  QProcess cupsd_;
  // Set by AddDefaultQueue once the queue exists.
  bool queueAdded_ = false;
};

QTEST_MAIN(ReportPrinterTest)
#include "report_printer_test.moc"
