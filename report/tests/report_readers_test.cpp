// Saved reports opened by a real word processor: each report kind is built
// and saved through the print window, then LibreOffice Writer (headless,
// with its own profile) converts the files to text and to PDF. The text
// holds the report's lines in order with their exact figures; the PDF holds
// the pictures (pdfimages) on an A4 portrait page (pdfinfo).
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

// Works like the printer test's runner but defaults to 240 s, since a headless Writer converting
// several files starts slowly.
Result Run(const QString& program, const QStringList& args, int timeoutMs = 240000) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return {-1, QStringLiteral("timed out: ") + program};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAll())};
}

// Looks on PATH only.
QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// The lines of a text export. Writer writes each space of a run of spaces as
// a six-per-em space (U+2006) followed by a space: read back as one space.
QStringList TextLines(const QString& path) {
  QFile f(path);
  // A missing file gives a one-line list naming the path, so the comparison fails and shows which
  // file.
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("missing ") + path};
  QString text = QString::fromUtf8(f.readAll());
  // Drops a leading byte-order mark so the first line can compare equal.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  text.replace(QStringLiteral("\u2006 "), QStringLiteral(" "));
  text.remove(QChar::CarriageReturn);
  QStringList lines = text.split(QChar::LineFeed);
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// One saved report: what builds it, whether the marker picture is kept, and the text lines Writer
// is expected to read from it.
struct Case {
  QString file;  // saved file name, without ".rtf"
  ReportSource source;
  // False clicks Check5, which leaves the marker picture out.
  bool marker;
  QStringList lines;
};

// A run of n spaces, for the padding in the expected lines.
QString S(int n) { return QString(n, QChar(' ')); }

QList<Case> Cases() {
  // The ingredients report is saved under its report title.
  const QString ingredientsTitle = QString::fromUtf8(kIngredientsReportTitle);
  // Menu rows hold the menu, the recipe, the recipe cost and the parts. The expected line adds the
  // cost of a part: 10.00 / 4 = 02.50 and 09.00 / 3 = 03.00, with the parts written "04" and "03".
  // Clafoutis, without its marker, also lacks the closing " " line.
  return {
      {ingredientsTitle,
       {ReportKind::kIngredients,
        kIngredientsReportTitle,
        "",
        {{"Beurre", "12.50", "", ""},
         {"Crème fraîche", "112.50", "", ""},
         {"Œufs", "03.20", "", ""}}},
       true,
       {"", " ", "Liste et Coût de Tous les Ingrédients ou Articles", " ",
        "Beurre" + S(45) + "\t Coût Kilo/Litre (12.50)",
        "Crème fraîche" + S(44) + "\t Coût Kilo/Litre (112.50)",
        "Œufs" + S(45) + "\t Coût Kilo/Litre (03.20)", " "}},
      {"Tarte aux Pommes",
       {ReportKind::kRecipe,
        "Tarte aux Pommes",
        "Coût Réel de la Recette 03.85",
        {{"Farine", "250", "00.63", ""}, {"Pommes", "500", "3.22", ""}}},
       true,
       {"", " ", " ", "Coût Réel de la Recette 03.85",
        "Nom et Détails des Ingrédients Présents dans cette Recette", " ",
        "Farine\t Quantité Ingrédient (250gr/ml)\t Coût Ingrédient (00.63)",
        "Pommes\t Quantité Ingrédient (500gr/ml)\t Coût Ingrédient (03.22)", " "}},
      {"Repas de Fête",
       {ReportKind::kMenu,
        "Repas de Fête",
        "Coût Réel du Menu 05.50",
        {{"Repas de Fête", "Tarte aux Pommes", "10.00", "4"},
         {"Repas de Fête", "Soupe", "09.00", "3"}}},
       true,
       {"", " ", " ", "Coût Réel du Menu 05.50",
        "Nom et Détails des Recettes Présentes dans ce Menu", " ",
        "Tarte aux Pommes" + S(44) +
            "\t Coût Recette (10.00)\t Parts Possible (04)\t Coût d'une Part (02.50)",
        "Soupe" + S(55) + "\t Coût Recette (09.00)\t Parts Possible (03)\t Coût d'une Part (03.00)",
        " "}},
      {"Clafoutis",
       {ReportKind::kRecipe,
        "Clafoutis",
        "Coût Réel de la Recette 01.00",
        {{"Cerises", "100", "1", ""}}},
       false,
       {"", " ", " ", "Coût Réel de la Recette 01.00",
        "Nom et Détails des Ingrédients Présents dans cette Recette", " ",
        "Cerises\t Quantité Ingrédient (100gr/ml)\t Coût Ingrédient (01.00)"}},
  };
}

}  // namespace

class ReportReadersTest : public QObject {
  Q_OBJECT

 private slots:
  void writerOpensEveryReportKind() {
    const QString soffice = Tool("soffice");
    QVERIFY2(!soffice.isEmpty(), "LibreOffice (soffice) is not installed: run scripts/deps.sh");
    for (const char* tool : {"pdfimages", "pdfinfo"}) {
      QVERIFY2(!Tool(tool).isEmpty(), "poppler-utils is not installed: run scripts/deps.sh");
    }

    QTemporaryDir desktop;
    QTemporaryDir work;
    testing::FakePlatform fake;
    // Saving writes into the fake desktop folder, so the files land in `desktop`.
    fake.system.desktopFolder = desktop.path();
    QStringList files;
    for (const Case& c : Cases()) {
      ImprimRGM* w = ImprimRGM::Open(nullptr, c.source);
      if (!c.marker) w->form().Check5->click();
      // MyButton2, MyButton3 and MyButton4 build the ingredients, recipe and menu reports; the
      // button is chosen by the case's kind.
      ImprimRGMForm& f = w->form();
      (c.source.kind == ReportKind::kIngredients ? f.MyButton2
       : c.source.kind == ReportKind::kRecipe    ? f.MyButton3
                                                 : f.MyButton4)
          ->click();
      w->form().Command10->click();
      delete w;
      files << desktop.filePath(c.file + QStringLiteral(".rtf"));
      QVERIFY2(QFile::exists(files.last()), qPrintable(files.last()));
    }
    // No message was shown, so no save was refused.
    QVERIFY(fake.messages.shown.isEmpty());

    // One conversion per format for all the files: Writer starts slowly.
    const QString profile =
        QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile"));
    const QString out = work.filePath(QStringLiteral("out"));
    // "txt:Text (encoded):UTF8" picks the encoded-text filter with UTF-8 output, which TextLines
    // reads.
    for (const QString& format :
         {QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("pdf")}) {
      // The private profile in `work` keeps Writer from using or locking the user's own. Each
      // format takes one call over all the files, written to `out` under their base names.
      const Result r = Run(soffice, QStringList{profile, QStringLiteral("--headless"),
                                                QStringLiteral("--convert-to"), format,
                                                QStringLiteral("--outdir"), out} +
                                        files);
      QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }

    for (const Case& c : Cases()) {
      const QString base = out + QLatin1Char('/') + c.file;
      // Lines are compared whole, so order, tabs and padding all count.
      QCOMPARE(TextLines(base + QStringLiteral(".txt")), c.lines);

      const Result images = Run(Tool("pdfimages"), {QStringLiteral("-list"), base + ".pdf"});
      QCOMPARE(images.exitCode, 0);
      // Skips the two header lines of pdfimages -list.
      QStringList rows = images.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
      QCOMPARE(rows.size(), c.marker ? 3 : 2);
      // The banner is 50 pixels high, the logo 72 × 72, the marker 11 high.
      QVERIFY2(rows[0].simplified().split(' ')[4] == QStringLiteral("50"), qPrintable(rows[0]));
      QVERIFY2(rows[1].simplified().split(' ')[3] == QStringLiteral("72"), qPrintable(rows[1]));
      if (c.marker) {
        // For the marker, field 3, the width, is checked: 1058 pixels.
        QVERIFY2(rows[2].simplified().split(' ')[3] == QStringLiteral("1058"), qPrintable(rows[2]));
      }

      const Result info = Run(Tool("pdfinfo"), {base + ".pdf"});
      QCOMPARE(info.exitCode, 0);
      // Checks for A4 portrait in points, with any fraction, and no page rotation.
      QVERIFY2(info.output.contains(QRegularExpression(
                   QStringLiteral("Page size:\\s+595\\.\\d+ x 841\\.\\d+ pts \\(A4\\)"))),
               qPrintable(info.output));
      QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("Page rot:\\s+0\\n"))),
               qPrintable(info.output));
    }
  }
};

QTEST_MAIN(ReportReadersTest)
#include "report_readers_test.moc"
