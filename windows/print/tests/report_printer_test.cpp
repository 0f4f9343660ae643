// Printing through a real CUPS scheduler that the test starts with its own
// configuration folder and socket (reached through CUPS_SERVER). Its one
// queue, made the default printer, writes each job to a file through a PDF
// driver. The scheduler keeps the documents it receives, so the test reads
// what the program sent (page size for the orientation, image colours for
// the colour mode) and what came out of the queue (the report text).
// Every report kind is printed in portrait and in landscape: the page holds
// each row on one line, no page number, the Liberation fonts, and the end
// marker inside the page and centred on it. cupsd is stopped at the end of
// the test, whatever happened.
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/test_doubles.h"
#include "windows/print/imprim_rgm.h"

using namespace rgm;

namespace {

// exitCode stays -1 when the process timed out or did not exit normally.
struct Result {
  int exitCode = -1;
  QString output;
};

// Merges stdout and stderr into one output. It waits up to 60 s, then kills the process and
// reports a timeout.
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

// Searches PATH first, then /usr/sbin and /sbin, where scheduler tools can sit outside PATH. An
// empty result means the tool was not found.
QString Tool(const char* name) {
  const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
  if (!found.isEmpty()) return found;
  return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

// Returns true only when the file opened and every UTF-8 byte was written.
bool WriteText(const QString& path, const QString& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

struct Report {
  ReportSource source;
  QList<QStringList> rows;  // the texts each printed row holds on one line
};

// The list index is the kind used by printReachesTheDefaultQueue_data (0 ingredients, 1 recipe, 2
// menu). For longName, only "Huile d'olive" is expected, so a cut name still matches. Figures are
// padded: "3.22" becomes 03.22 and "9" becomes 09.00. Share costs are 5.18/6 = 0.863 → 00.86,
// 9.93/6 = 1.655 → 01.66 and 112.40/12 = 9.367 → 09.37.
QList<Report> Reports() {
  const std::string longName =
      "Huile d'olive vierge extra de première pression à froid du Domaine des Oliviers de "
      "Haute-Provence, Vallée des Baux";
  return {
      {{ReportKind::kIngredients,
        kIngredientsReportTitle,
        "",
        {{"Beurre", "12.50", "", ""},
         {"Crème fraîche", "112.50", "", ""},
         {longName, "09.80", "", ""}}},
       {{"Beurre", "Coût Kilo/Litre (12.50)"},
        {"Crème fraîche", "Coût Kilo/Litre (112.50)"},
        {"Huile d'olive", "Coût Kilo/Litre (09.80)"}}},
      {{ReportKind::kRecipe,
        "Tarte aux Pommes",
        "Coût Réel de la Recette 03.85",
        {{"Farine", "250", "00.63", ""},
         {"Pommes", "500", "3.22", ""},
         {longName, "1000", "9", ""}}},
       {{"Farine", "Quantité Ingrédient (250gr/ml)", "Coût Ingrédient (00.63)"},
        {"Pommes", "Quantité Ingrédient (500gr/ml)", "Coût Ingrédient (03.22)"},
        {"Huile d'olive", "Quantité Ingrédient (1000gr/ml)", "Coût Ingrédient (09.00)"}}},
      {{ReportKind::kMenu,
        "Menu Bistrot",
        "Coût Réel du Menu 03.02",
        {{"Menu Bistrot", "Velouté de poireaux", "05.18", "6"},
         {"Menu Bistrot", "Poulet rôti aux herbes", "09.93", "6"},
         {"Menu Bistrot", longName, "112.40", "12"}}},
       {{"Velouté de poireaux", "Coût Recette (05.18)", "Parts Possible (06)",
         "Coût d'une Part (00.86)"},
        {"Poulet rôti aux herbes", "Coût Recette (09.93)", "Parts Possible (06)",
         "Coût d'une Part (01.66)"},
        {"Huile d'olive", "Coût Recette (112.40)", "Parts Possible (12)",
         "Coût d'une Part (09.37)"}}},
  };
}

// The box of the lowest run of inked rows of a page (a pixel darker than
// near-white).
QRect LowestInk(const QImage& page) {
  // Rows are scanned upward from the bottom to the first row holding a pixel below 245. The box
  // then grows upward while rows keep ink, taking each row's leftmost and rightmost ink. A page
  // with no ink gives an invalid QRect, which the caller checks.
  const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
  // Sets left to -1 and returns false when the row has no ink; in that case right keeps its old
  // value.
  auto inkRange = [&](int y, int* left, int* right) {
    const uchar* line = gray.constScanLine(y);
    *left = -1;
    for (int x = 0; x < gray.width(); ++x) {
      if (line[x] < 245) {
        if (*left < 0) *left = x;
        *right = x;
      }
    }
    return *left >= 0;
  };
  int bottom = gray.height() - 1;
  int left = 0, right = 0;
  while (bottom >= 0 && !inkRange(bottom, &left, &right)) --bottom;
  if (bottom < 0) return {};
  QRect box(QPoint(left, bottom), QPoint(right, bottom));
  for (int y = bottom - 1; y >= 0 && inkRange(y, &left, &right); --y) {
    box |= QRect(QPoint(left, y), QPoint(right, y));
  }
  return box;
}

// A short two-row recipe used by the no-printer test.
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
  // Builds a private scheduler tree in the temporary folder and writes both configuration files.
  // It points every CUPS client at its socket, starts cupsd, and then polls lpstat -r for up to 30
  // s until the scheduler answers.
  void initTestCase() {
    for (const char* tool : {"cupsd", "lpadmin", "lpstat"}) {
      QVERIFY2(!Tool(tool).isEmpty(), "CUPS is not installed: run scripts/deps.sh");
    }
    for (const char* tool : {"pdfinfo", "pdfimages", "pdftotext", "pdffonts", "pdftoppm"}) {
      QVERIFY2(!Tool(tool).isEmpty(), "poppler-utils is not installed: run scripts/deps.sh");
    }
    QVERIFY(root_.isValid());
    const QString r = root_.path();
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "out", "home"}) {
      QVERIFY(QDir(r).mkpath(QString::fromLatin1(sub)));
      // The filters run as the scheduler's unprivileged user.
      QFile::setPermissions(r + QLatin1Char('/') + QString::fromLatin1(sub),
                            QFileDevice::Permissions(0x7777));
    }
    // 0x7777 gives read, write and execute to owner, user, group and others, on the root as on
    // each subfolder.
    QFile::setPermissions(r, QFileDevice::Permissions(0x7777));
    QVERIFY(WriteText(r + "/etc/cups-files.conf",
                      QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                     "CacheDir %1/cache\nStateDir %1/state\nServerBin "
                                     "/usr/lib/cups\nDataDir /usr/share/cups\nErrorLog "
                                     "%1/log/error_log\nAccessLog %1/log/access_log\nPageLog "
                                     "%1/log/page_log\nFileDevice Yes\n")
                          .arg(r)));
    // The scheduler listens only on the socket and asks for no authentication. PreserveJobFiles
    // Yes keeps the received d* documents in the spool for SpooledDocuments.
    QVERIFY(WriteText(r + "/etc/cupsd.conf",
                      QStringLiteral("Listen %1/cups.sock\nLogLevel info\nWebInterface No\n"
                                     "Browsing No\nPreserveJobFiles Yes\nDefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                     "  </Limit>\n</Policy>\n")
                          .arg(r)));
    // These are set before cupsd and any client start, so lpstat, lpadmin and the program's
    // printing all reach this scheduler. With PRINTER and LPDEST unset, the default queue alone
    // decides the destination.
    qputenv("CUPS_SERVER", (r + "/cups.sock").toUtf8());
    qputenv("HOME", (r + "/home").toUtf8());  // no lpoptions of the user
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as a child of this QProcess, so StopScheduler can end it.
    cupsd_.start(Tool("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), r + "/etc/cupsd.conf",
                                 QStringLiteral("-s"), r + "/etc/cups-files.conf"});
    QVERIFY2(cupsd_.waitForStarted(10000), "cupsd did not start");
    QTRY_VERIFY_WITH_TIMEOUT(Run(Tool("lpstat"), {QStringLiteral("-r")})
                                 .output.contains(QStringLiteral("scheduler is running")),
                             30000);
  }

  // Also called by the destructor. StopScheduler does nothing once cupsd is stopped, so the second
  // call is harmless.
  void cleanupTestCase() { StopScheduler(); }

  // Declared before printReachesTheDefaultQueue, so it runs while no queue exists yet. The print
  // attempt must give exactly one message, disable MyButton5 and spool nothing.
  void noPrinterSaysSo() {
    testing::FakePlatform fake;
    Services().printer = &SystemPrinter();
    ImprimRGM* w = ImprimRGM::Open(nullptr, Recipe());
    w->form().MyButton3->click();
    w->form().MyButton5->click();
    QCOMPARE(fake.messages.shown.size(), 1);
    QCOMPARE(fake.messages.shown[0].title, QStringLiteral("Impossible d'Imprimer..."));
    QCOMPARE(fake.messages.shown[0].text,
             QStringLiteral("Il semble qu'aucune Imprimante ne soit Installée...!\r\nVeuillez "
                            "Résoudre ce problème ou Installez une Imprimante...\r\nPuis "
                            "Réessayez à nouveau d'Imprimer..."));
    QVERIFY(!w->form().MyButton5->isEnabled());
    delete w;
    QCOMPARE(SpooledDocuments().size(), 0);
  }

  // Three kinds with two rows each: six runs, pairing portrait with colour and landscape with
  // black and white.
  void printReachesTheDefaultQueue_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("colour");
    for (int kind : {0, 1, 2}) {
      const char* name[] = {"ingredients", "recipe", "menu"};
      QTest::addRow("%s, portrait, colour", name[kind]) << kind << false << true;
      QTest::addRow("%s, landscape, black and white", name[kind]) << kind << true << false;
    }
  }
  void printReachesTheDefaultQueue() {
    QFETCH(int, kind);
    QFETCH(bool, landscape);
    QFETCH(bool, colour);
    // The queue is added only on the first row; queueAdded_ skips it afterwards.
    AddDefaultQueue();
    const QString output = root_.path() + "/out/job.pdf";
    // Removing the last job's file makes the wait below see only this job's output.
    QFile::remove(output);
    // The count before printing lets the test check that exactly one new document arrives.
    const int before = SpooledDocuments().size();
    const Report report = Reports()[kind];

    testing::FakePlatform fake;
    Services().printer = &SystemPrinter();
    ImprimRGM* w = ImprimRGM::Open(nullptr, report.source);
    if (landscape) w->form().Check2->click();
    if (!colour) w->form().Check4->click();
    ImprimRGMForm& f = w->form();
    (kind == 0 ? f.MyButton2 : kind == 1 ? f.MyButton3 : f.MyButton4)->click();
    w->form().MyButton5->click();
    QVERIFY(fake.messages.shown.isEmpty());
    QVERIFY(!w->form().MyButton5->isEnabled());
    delete w;

    // The job is done when the file has content and lpstat -o lists no pending job. The wait
    // allows up to 60 s.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo(output).size() > 0 && Run(Tool("lpstat"), {"-o"}).output.trimmed().isEmpty(),
        60000);
    const QStringList documents = SpooledDocuments();
    QCOMPARE(documents.size(), before + 1);  // one job
    const QString sent = documents.last();

    // pdfinfo reads what the program sent, taken from the spool, not what the queue wrote. A4 is
    // 595 x 842 points, swapped in landscape.
    const Result info = Run(Tool("pdfinfo"), {sent});
    QCOMPARE(info.exitCode, 0);
    const QString size = landscape ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842");
    QVERIFY2(info.output.contains(QStringLiteral("Page size:       ") + size),
             qPrintable(info.output));
    QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
             qPrintable(info.output));

    // mid(2) skips the two header lines of pdfimages -list. Field 5 of each row is the colour
    // space.
    const Result images = Run(Tool("pdfimages"), {QStringLiteral("-list"), sent});
    const QStringList rows = images.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QCOMPARE(rows.size(), 3);  // banner, logo, marker
    for (const QString& row : rows) {
      QCOMPARE(row.simplified().split(QLatin1Char(' '))[5],
               colour ? QStringLiteral("rgb") : QStringLiteral("gray"));
    }

    // The fonts are the Liberation faces that stand for Times New Roman.
    const Result fonts = Run(Tool("pdffonts"), {output});
    // The first field is the font name, which may carry a subset prefix, hence contains.
    const QStringList fontRows = fonts.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontRows.isEmpty());
    for (const QString& row : fontRows) {
      QVERIFY2(row.section(QLatin1Char(' '), 0, 0).contains(QStringLiteral("LiberationSerif")),
               qPrintable(fonts.output));
    }

    // The text: every row on one line with its figures, and nothing added
    // (no page number).
    const Result text = Run(Tool("pdftotext"), {QStringLiteral("-layout"), output, "-"});
    QCOMPARE(text.exitCode, 0);
    // A row passes when one single line holds all of its parts.
    const QStringList lines = text.output.split(QLatin1Char('\n'));
    for (const QStringList& row : report.rows) {
      const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return std::all_of(row.begin(), row.end(),
                           [&](const QString& part) { return line.contains(part); });
      });
      QVERIFY2(found, qPrintable(row.join(" / ") + "\n" + text.output));
    }
    // A line holding only a number would be a page number.
    for (const QString& line : lines) {
      QVERIFY2(!QRegularExpression(QStringLiteral("^\\s*\\d+\\s*$")).match(line).hasMatch(),
               qPrintable(text.output));
    }

    // The end-of-page marker, the lowest thing on the page: inside the page
    // and centred on it within 1 mm.
    const QString picture = root_.path() + "/out/page";
    // The page is rendered at 144 pixels per inch, so one millimetre is 144/25.4 ≈ 5.67 pixels.
    const Result render =
        Run(Tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), output, picture});
    QCOMPARE(render.exitCode, 0);
    QImage page(picture + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // The queue prints a landscape page turned a quarter turn on the sheet:
    // turned back, it is the page as the program laid it out.
    if (landscape && page.height() > page.width()) page = page.transformed(QTransform().rotate(90));
    const QRect marker = LowestInk(page);
    QVERIFY(marker.isValid());
    const double millimetre = 144 / 25.4;
    // Touching either edge would mean the marker is cut off at the page border.
    QVERIFY2(marker.left() > 0 && marker.right() < page.width() - 1,
             qPrintable(QStringLiteral("marker from %1 to %2 on %3")
                            .arg(marker.left())
                            .arg(marker.right())
                            .arg(page.width())));
    // (left + right + 1)/2 is the marker's centre in pixels. It must lie within 1 mm of the page's
    // middle.
    QVERIFY2(
        std::abs((marker.left() + marker.right() + 1) / 2.0 - page.width() / 2.0) <= millimetre,
        qPrintable(QStringLiteral("marker from %1 to %2 on %3")
                       .arg(marker.left())
                       .arg(marker.right())
                       .arg(page.width())));
    // 10000/1440 inches at 144 pixels per inch is 1000 pixels, the least width the marker must
    // span.
    QVERIFY2(marker.width() > 10000 / 1440.0 * 144, qPrintable(QString::number(marker.width())));
  }

 private:
  // -E enables the queue, -v sends its output to out/job.pdf and -P takes the PPD named by
  // RGM_TEST_PPD. A failed QVERIFY here returns only from this helper, but it still marks the test
  // failed, and queueAdded_ stays false.
  void AddDefaultQueue() {
    if (queueAdded_) return;
    const Result add =
        Run(Tool("lpadmin"), {QStringLiteral("-p"), QStringLiteral("RgmTest"), QStringLiteral("-E"),
                              QStringLiteral("-v"), "file://" + root_.path() + "/out/job.pdf",
                              QStringLiteral("-P"), QStringLiteral(RGM_TEST_PPD)});
    QVERIFY2(add.exitCode == 0, qPrintable(add.output));
    const Result def = Run(Tool("lpadmin"), {QStringLiteral("-d"), QStringLiteral("RgmTest")});
    QVERIFY2(def.exitCode == 0, qPrintable(def.output));
    queueAdded_ = true;
  }

  // The documents the scheduler received, oldest first.
  QStringList SpooledDocuments() const {
    // The d* files are the documents CUPS keeps, sorted by name.
    QStringList files =
        QDir(root_.path() + "/spool").entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name);
    for (QString& f : files) f = root_.path() + "/spool/" + f;
    return files;
  }

  // Asks cupsd to stop, waits up to 10 s, then kills it. It does nothing if cupsd never started or
  // has already stopped.
  void StopScheduler() {
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) {
      cupsd_.kill();
      cupsd_.waitForFinished();
    }
  }

 public:
  // Stops cupsd even when cleanupTestCase did not run.
  ~ReportPrinterTest() override { StopScheduler(); }

 private:
  // Declared before cupsd_, so the QProcess is destroyed before the temporary folder is removed.
  QTemporaryDir root_;
  QProcess cupsd_;
  // Set only after both lpadmin calls succeed.
  bool queueAdded_ = false;
};

QTEST_MAIN(ReportPrinterTest)
#include "report_printer_test.moc"
