// Saved reports opened by a real word processor: each report kind is built
// and saved through the print window, then LibreOffice Writer (headless,
// with its own profile) converts the files to text and to PDF, in portrait
// and in landscape. The text holds the report's lines in order with their
// exact figures; on the PDF page every row keeps to one line (pdftotext
// -layout) with its figures in columns (pdftotext -bbox), in the Liberation
// fonts (pdffonts), with the pictures (pdfimages) on an A4 page of the chosen
// orientation (pdfinfo).
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/test_doubles.h"
#include "windows/print/imprim_rgm.h"

using namespace rgm;

namespace {

struct Result {
  int exitCode = -1;
  QString output;
};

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

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// The lines of a text export. Writer writes each space of a run of spaces as
// a six-per-em space (U+2006) followed by a space: read back as one space.
QStringList TextLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("missing ") + path};
  QString text = QString::fromUtf8(f.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  text.replace(QStringLiteral("\u2006 "), QStringLiteral(" "));
  text.remove(QChar::CarriageReturn);
  QStringList lines = text.split(QChar::LineFeed);
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

struct Case {
  QString file;  // saved file name, without ".rtf"
  ReportSource source;
  bool marker;
  bool landscape;
  // The lines of the text export; "*" stands for any text (a cut name).
  QStringList lines;
};

const QString kLong = QStringLiteral(
    "Huile d'olive vierge extra de première pression à froid du Domaine des Oliviers de "
    "Haute-Provence, Vallée des Baux");

QList<Case> Cases() {
  const QString ingredientsTitle = QString::fromUtf8(kIngredientsReportTitle);
  const QString menuHead = QStringLiteral("Nom et Détails des Recettes Présentes dans ce Menu");
  ReportSource ingredients{ReportKind::kIngredients,
                           kIngredientsReportTitle,
                           "",
                           {{"Beurre", "12.50", "", ""},
                            {"Crème fraîche", "112.50", "", ""},
                            {kLong.toStdString(), "09.80", "", ""},
                            {"Œufs", "03.20", "", ""}}};
  ReportSource bistrot{ReportKind::kMenu,
                       "Menu Bistrot",
                       "Coût Réel du Menu 03.02",
                       {{"Menu Bistrot", "Velouté de poireaux", "05.18", "6"},
                        {"Menu Bistrot", "Poulet rôti aux herbes", "09.93", "6"},
                        {"Menu Bistrot", "Mousse au chocolat", "03.00", "6"},
                        {"Menu Bistrot", kLong.toStdString(), "112.40", "12"}}};
  const QStringList bistrotLines = {
      "",
      " ",
      " ",
      "Coût Réel du Menu 03.02",
      menuHead,
      " ",
      "Velouté de poireaux\t Coût Recette (05.18)\t Parts Possible (06)\t Coût d'une Part (00.86)",
      "Poulet rôti aux herbes\t Coût Recette (09.93)\t Parts Possible (06)\t Coût d'une Part "
      "(01.66)",
      "Mousse au chocolat\t Coût Recette (03.00)\t Parts Possible (06)\t Coût d'une Part (00.50)",
      "Huile d'olive vierge*…\t Coût Recette (112.40)\t Parts Possible (12)\t Coût d'une Part "
      "(09.37)",
      " "};
  const QStringList ingredientLines = {"",
                                       " ",
                                       "Liste et Coût de Tous les Ingrédients ou Articles",
                                       " ",
                                       "Beurre\t Coût Kilo/Litre (12.50)",
                                       "Crème fraîche\t Coût Kilo/Litre (112.50)",
                                       "Huile d'olive vierge*…\t Coût Kilo/Litre (09.80)",
                                       "Œufs\t Coût Kilo/Litre (03.20)",
                                       " "};
  ReportSource bistrotLandscape = bistrot;
  bistrotLandscape.title = "Menu Bistrot en Paysage";
  ReportSource ingredientsLandscape = ingredients;
  ingredientsLandscape.title = "Ingrédients en Paysage";
  return {
      {ingredientsTitle, ingredients, true, false, ingredientLines},
      {"Tarte aux Pommes",
       {ReportKind::kRecipe,
        "Tarte aux Pommes",
        "Coût Réel de la Recette 03.85",
        {{"Farine", "250", "00.63", ""},
         {"Pommes", "500", "3.22", ""},
         {kLong.toStdString(), "1000", "112.5", ""}}},
       true,
       false,
       {"", " ", " ", "Coût Réel de la Recette 03.85",
        "Nom et Détails des Ingrédients Présents dans cette Recette", " ",
        "Farine\t Quantité Ingrédient (250gr/ml)\t Coût Ingrédient (00.63)",
        "Pommes\t Quantité Ingrédient (500gr/ml)\t Coût Ingrédient (03.22)",
        "Huile d'olive vierge*…\t Quantité Ingrédient (1000gr/ml)\t Coût Ingrédient (112.50)",
        " "}},
      {"Menu Bistrot", bistrot, true, false, bistrotLines},
      {"Clafoutis",
       {ReportKind::kRecipe,
        "Clafoutis",
        "Coût Réel de la Recette 01.00",
        {{"Cerises", "100", "1", ""}}},
       false,
       false,
       {"", " ", " ", "Coût Réel de la Recette 01.00",
        "Nom et Détails des Ingrédients Présents dans cette Recette", " ",
        "Cerises\t Quantité Ingrédient (100gr/ml)\t Coût Ingrédient (01.00)"}},
      {"Menu Bistrot en Paysage", bistrotLandscape, true, true, bistrotLines},
      {"Ingrédients en Paysage", ingredientsLandscape, true, true, ingredientLines},
  };
}

// A line of the text export matches its expected form, where "*" stands for
// any text.
bool LineMatches(const QString& line, const QString& expected) {
  if (!expected.contains(QLatin1Char('*'))) return line == expected;
  QString pattern = QRegularExpression::escape(expected);
  pattern.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
  return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"))
      .match(line)
      .hasMatch();
}

// One word of `pdftotext -bbox`: its text and box, in points.
struct Word {
  QString text;
  double xMin = 0, yMin = 0, xMax = 0;
};

QList<Word> Words(const QString& bboxHtml) {
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"[\\d.]+\">([^<]*)</word>"));
  QList<Word> words;
  for (auto it = word.globalMatch(bboxHtml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    words.append({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                  m.captured(3).toDouble()});
  }
  return words;
}

// The right edges of the figures "(...)" of each row, row by row (words of
// one row share their top).
QList<QList<double>> FigureColumns(const QList<Word>& words) {
  QMap<int, QList<double>> rows;
  for (const Word& w : words) {
    if (w.text.endsWith(QLatin1Char(')')) && w.text.startsWith(QLatin1Char('('))) {
      rows[qRound(w.yMin * 10)].append(w.xMax);
    }
  }
  return rows.values();
}

constexpr double kMillimetre = 72.0 / 25.4;

}  // namespace

class ReportReadersTest : public QObject {
  Q_OBJECT

 private slots:
  void writerLaysOutEveryReportKind() {
    const QString soffice = Tool("soffice");
    QVERIFY2(!soffice.isEmpty(), "LibreOffice (soffice) is not installed: run scripts/deps.sh");
    for (const char* tool : {"pdfimages", "pdfinfo", "pdftotext", "pdffonts"}) {
      QVERIFY2(!Tool(tool).isEmpty(), "poppler-utils is not installed: run scripts/deps.sh");
    }

    QTemporaryDir desktop;
    QTemporaryDir work;
    testing::FakePlatform fake;
    fake.system.desktopFolder = desktop.path();
    QStringList files;
    for (const Case& c : Cases()) {
      ImprimRGM* w = ImprimRGM::Open(nullptr, c.source);
      if (!c.marker) w->form().Check5->click();
      if (c.landscape) w->form().Check2->click();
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
    QVERIFY(fake.messages.shown.isEmpty());

    // One conversion per format for all the files: Writer starts slowly.
    const QString profile =
        QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile"));
    const QString out = work.filePath(QStringLiteral("out"));
    for (const QString& format :
         {QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("pdf")}) {
      const Result r = Run(soffice, QStringList{profile, QStringLiteral("--headless"),
                                                QStringLiteral("--convert-to"), format,
                                                QStringLiteral("--outdir"), out} +
                                        files);
      QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }

    for (const Case& c : Cases()) {
      const QString base = out + QLatin1Char('/') + c.file;
      const QStringList lines = TextLines(base + QStringLiteral(".txt"));
      QCOMPARE(lines.size(), c.lines.size());
      for (qsizetype i = 0; i < lines.size(); ++i) {
        QVERIFY2(LineMatches(lines[i], c.lines[i]),
                 qPrintable(c.file + ": " + lines[i] + " ≠ " + c.lines[i]));
      }
      const QString pdf = base + QStringLiteral(".pdf");
      // docs/report_pictures.sh keeps the pages to show them.
      if (const QString keep = qEnvironmentVariable("RGM_KEEP_REPORTS"); !keep.isEmpty()) {
        QFile::remove(keep + QLatin1Char('/') + c.file + QStringLiteral(".pdf"));
        QFile::copy(pdf, keep + QLatin1Char('/') + c.file + QStringLiteral(".pdf"));
      }

      // Each row on one line of the page: its name (or the start of it) and
      // all its figures.
      const Result layout = Run(Tool("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
      QCOMPARE(layout.exitCode, 0);
      const QStringList pageLines = layout.output.split(QLatin1Char('\n'));
      int rows = 0;
      for (const QString& expected : c.lines) {
        if (!expected.contains(QLatin1Char('\t'))) continue;
        QStringList parts = expected.split(QLatin1Char('\t'));
        parts[0] = parts[0].section(QLatin1Char('*'), 0, 0);
        const auto found = std::find_if(pageLines.begin(), pageLines.end(), [&](const QString& l) {
          return std::all_of(parts.begin(), parts.end(), [&](const QString& part) {
            return l.simplified().contains(part.simplified());
          });
        });
        QVERIFY2(found != pageLines.end(),
                 qPrintable(c.file + ": " + expected + "\n" + layout.output));
        ++rows;
      }

      // The figures of the rows in columns: the same right edge within 1 mm.
      const Result bbox = Run(Tool("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
      QCOMPARE(bbox.exitCode, 0);
      const QList<QList<double>> columns = FigureColumns(Words(bbox.output));
      QCOMPARE(columns.size(), rows);
      for (const QList<double>& row : columns) {
        QCOMPARE(row.size(), columns.first().size());
        for (qsizetype i = 0; i < row.size(); ++i) {
          QVERIFY2(std::abs(row[i] - columns.first()[i]) <= kMillimetre,
                   qPrintable(QStringLiteral("%1: column %2 at %3, first row at %4")
                                  .arg(c.file)
                                  .arg(i)
                                  .arg(row[i])
                                  .arg(columns.first()[i])));
        }
      }

      // The fonts are the Liberation faces that stand for Times New Roman.
      const Result fonts = Run(Tool("pdffonts"), {pdf});
      QCOMPARE(fonts.exitCode, 0);
      const QStringList fontRows = fonts.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
      QVERIFY(!fontRows.isEmpty());
      for (const QString& row : fontRows) {
        QVERIFY2(row.section(QLatin1Char(' '), 0, 0).contains(QStringLiteral("LiberationSerif")),
                 qPrintable(fonts.output));
      }

      const Result images = Run(Tool("pdfimages"), {QStringLiteral("-list"), pdf});
      QCOMPARE(images.exitCode, 0);
      QStringList imageRows = images.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
      QCOMPARE(imageRows.size(), c.marker ? 3 : 2);
      // The banner is 50 pixels high, the logo 72 × 72, the marker 11 high.
      QVERIFY2(imageRows[0].simplified().split(' ')[4] == QStringLiteral("50"),
               qPrintable(imageRows[0]));
      QVERIFY2(imageRows[1].simplified().split(' ')[3] == QStringLiteral("72"),
               qPrintable(imageRows[1]));
      if (c.marker) {
        QVERIFY2(imageRows[2].simplified().split(' ')[3] == QStringLiteral("1058"),
                 qPrintable(imageRows[2]));
      }

      const Result info = Run(Tool("pdfinfo"), {pdf});
      QCOMPARE(info.exitCode, 0);
      const QString size = c.landscape ? QStringLiteral("841\\.\\d+ x 595\\.\\d+ pts")
                                       : QStringLiteral("595\\.\\d+ x 841\\.\\d+ pts \\(A4\\)");
      QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + size)),
               qPrintable(info.output));
      QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
               qPrintable(info.output));
    }
  }
};

QTEST_MAIN(ReportReadersTest)
#include "report_readers_test.moc"
