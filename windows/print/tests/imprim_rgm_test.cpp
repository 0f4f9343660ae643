// The print window and its entry points, with the platform doubles (message
// boxes, desktop folder, printer).
#include "windows/print/imprim_rgm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "windows/form/principale3_form.h"
#include "windows/form/widget_kit.h"
#include "platform/test_doubles.h"
#include "report/report_document.h"
#include "windows/print/print_entries.h"
#include "windows/print/report_pictures.h"
#include "windows/print/report_text_document.h"

using namespace rgm;

namespace {

// Two ingredient rows, column 2 being the cost per kilo/litre shown as "Coût Kilo/Litre (12.50)"
// in the built report.
ReportSource Ingredients() {
  return {ReportKind::kIngredients,
          kIngredientsReportTitle,
          "",
          {{"Beurre", "12.50", "", ""}, {"Safran", "112.50", "", ""}}};
}
// Rows of ingredient, quantity and cost; the quantity 200 comes out as "200gr/ml" in the printed
// text.
ReportSource Recipe() {
  return {ReportKind::kRecipe,
          "Tarte",
          "Coût Réel de la Recette 02.75",
          {{"Farine", "100", "00.25", ""}, {"Beurre", "200", "02.50", ""}}};
}
// One recipe costing 10.00 split into `parts` parts; with "4" the report shows "Parts Possible
// (04)" and "Coût d'une Part (02.50)", 10.00 / 4. Passing "0" makes the build warn.
ReportSource Menu(const char* parts = "4") {
  return {
      ReportKind::kMenu, "Repas", "Coût Réel du Menu 02.50", {{"Repas", "Tarte", "10.00", parts}}};
}

// Counts the picture parts: 2 after opening (banner and logo), 3 once a build appends the marker.
int Pictures(const ReportDocument& d) {
  int n = 0;
  for (const ReportPart& p : d.parts) n += std::holds_alternative<ReportPicture>(p) ? 1 : 0;
  return n;
}

// Lines joined by "\r\n"; the same text appears for no printer and for a menu of zero parts.
QString CannotPrintText() {
  return QStringLiteral(
      "Il semble qu'aucune Imprimante ne soit Installée...!\r\nVeuillez Résoudre ce problème ou "
      "Installez une Imprimante...\r\nPuis Réessayez à nouveau d'Imprimer...");
}

}  // namespace

class ImprimRGMTest : public QObject {
  Q_OBJECT

 private slots:
  // Every test gets a fresh fake platform and a temporary desktop folder, so saved files land
  // there and vanish with it. The main window is shown so tests can see it hidden when the print
  // window opens.
  void init() {
    fake_ = std::make_unique<testing::FakePlatform>();
    desktop_ = std::make_unique<QTemporaryDir>();
    fake_->system.desktopFolder = desktop_->path();
    main_ = std::make_unique<QWidget>();
    main_->show();
  }
  void cleanup() {
    // Print windows left open are deleted, so the scan of top-level widgets in
    // entryPointsReadTheMainList finds only its own.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QStringLiteral("ImprimRGM")) delete w;
    }
    main_.reset();
    fake_.reset();
  }

  // `kind` indexes the sources {Ingredients, Recipe, Menu} built in the test; each kind shows its
  // own build button and caption.
  void opensWithTheButtonOfTheKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("ingredients") << 0 << "MyButton2"
                                 << "Imprimer Tous les Ingrédients"
                                 << "Liste de Tous les Ingrédients";
    QTest::newRow("recipe") << 1 << "MyButton3"
                            << "Imprimer cette Recette"
                            << "Tarte";
    QTest::newRow("menu") << 2 << "MyButton4"
                          << "Imprimer ce Menu"
                          << "Repas";
  }
  void opensWithTheButtonOfTheKind() {
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    const ReportSource sources[] = {Ingredients(), Recipe(), Menu()};
    ImprimRGM* w = ImprimRGM::Open(main_.get(), sources[kind]);
    // Opening the print window hides the main window.
    QVERIFY(!main_->isVisible());
    for (const char* name : {"MyButton2", "MyButton3", "MyButton4"}) {
      auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
      QCOMPARE(b->isVisible(), button == QLatin1String(name));
    }
    QCOMPARE(w->findChild<QPushButton*>(button)->text(), caption);
    QCOMPARE(w->form().Text1->text(), title);
    // Printing stays disabled and saving hidden until a build has made a report.
    QVERIFY(!w->form().MyButton5->isEnabled());
    QVERIFY(!w->form().Command10->isVisible());
    QCOMPARE(WidthTwips(w), 11775 + 90);  // 95 twips, to the pixel
    QCOMPARE(HeightTwips(w), 3615 + 360);
    // Default options: the first box of each pair checked, and Check5 (the end marker) on.
    QVERIFY(w->form().Check1->isChecked() && !w->form().Check2->isChecked());
    QVERIFY(w->form().Check3->isChecked() && !w->form().Check4->isChecked());
    QVERIFY(w->form().Check5->isChecked());
    // The document starts empty; Timer1 later adds the banner and logo, so the count is polled.
    QVERIFY(w->document().parts.empty());
    QTRY_COMPARE(Pictures(w->document()), 2);  // Timer1: banner and logo
    // MyFrame2 shows the banner at its own width, converted from twips to screen pixels.
    QCOMPARE(w->form().MyFrame2->width(), TwipsToPixels(BannerWidthTwips(TitleWidthTwips(title))));
  }

  void reportFontsAreTheLiberationFaces() {
    for (ReportStyle style : {ReportStyle::kBody, ReportStyle::kHeadingBlue}) {
      // QFontInfo reports the face actually chosen, so this passes only where Liberation Serif is
      // installed or mapped.
      QCOMPARE(QFontInfo(ReportFont(style)).family(), QStringLiteral("Liberation Serif"));
    }
    QCOMPARE(QFontInfo(BannerFont()).family(), QStringLiteral("Liberation Serif"));
  }

  void opensOfAFixedSizeOverTheMainWindow() {
    main_->setGeometry(200, 150, 877, 504);
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Recipe());
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->size(), w->minimumSize());
    // QRect::center uses the inclusive right and bottom edges: (200 + 1076) / 2 = 638 and (150 +
    // 653) / 2 = 401. The 1-pixel tolerance absorbs rounding of odd sizes.
    const QPoint expected = QRect(200, 150, 877, 504).center();
    const QPoint centre = w->geometry().center();
    QVERIFY2((centre - expected).manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1,%2 for %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(expected.x())
                            .arg(expected.y())));
  }

  void checkBoxesWorkInPairs() {
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Recipe());
    ImprimRGMForm& f = w->form();
    const struct {
      QCheckBox* clicked;
      bool c1, c2, c3, c4;
    } steps[] = {{f.Check2, false, true, true, false}, {f.Check2, true, false, true, false},
                 {f.Check1, false, true, true, false}, {f.Check4, false, true, false, true},
                 {f.Check3, false, true, true, false}, {f.Check3, false, true, false, true}};
    for (const auto& s : steps) {
      s.clicked->click();
      QCOMPARE(f.Check1->isChecked(), s.c1);
      QCOMPARE(f.Check2->isChecked(), s.c2);
      QCOMPARE(f.Check3->isChecked(), s.c3);
      QCOMPARE(f.Check4->isChecked(), s.c4);
    }
  }

  void buildShowsTheReportAndEnablesPrintAndSave() {
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Ingredients());
    w->form().MyButton2->click();
    const QString text = w->form().RTF->toPlainText();
    // Each ingredient opens its own paragraph, and a tab separates its name from its cost.
    QVERIFY(text.contains(QStringLiteral("\nBeurre\t Coût Kilo/Litre (12.50)")));
    QVERIFY(text.contains(QStringLiteral("\nSafran\t Coût Kilo/Litre (112.50)")));
    QCOMPARE(Pictures(w->document()), 3);
    QVERIFY(w->form().MyButton5->isEnabled());
    QVERIFY(w->form().Command10->isVisible());
    w->form().Check5->click();  // the end marker left out
    // Building again replaces the document rather than appending to it: 2 pictures, not 5.
    w->form().MyButton2->click();
    QCOMPARE(Pictures(w->document()), 2);
    QVERIFY(fake_->messages.shown.isEmpty());
  }

  void menuShowsPartsAndTheCostOfAPart() {
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Menu());
    w->form().MyButton4->click();
    QVERIFY(w->form().RTF->toPlainText().contains(
        QStringLiteral("\t Coût Recette (10.00)\t Parts Possible (04)\t Coût d'une Part (02.50)")));
  }

  void menuWithZeroPartsSaysSoAndStillEnablesPrint() {
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Menu("0"));
    w->form().MyButton4->click();
    QCOMPARE(fake_->messages.shown.size(), 1);
    QCOMPARE(fake_->messages.shown[0].title, QStringLiteral("Impossible d'Imprimer..."));
    QCOMPARE(fake_->messages.shown[0].text, CannotPrintText());
    QCOMPARE(fake_->messages.shown[0].icon, MessageIcon::kWarning);
    // The warning does not stop the build: the report and its marker are still made and can be
    // printed.
    QCOMPARE(Pictures(w->document()), 3);  // the marker is still appended
    QVERIFY(w->form().MyButton5->isEnabled());
    QVERIFY(w->form().Command10->isVisible());
  }

  void printSendsOneJobWithTheChosenModes() {
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Recipe());
    w->form().Check2->click();
    w->form().Check4->click();
    w->form().MyButton3->click();
    w->form().MyButton5->click();
    QCOMPARE(fake_->printer.printed.size(), 1);
    const auto& p = fake_->printer.printed[0];
    // Check2 chose landscape and Check4 turned colour off; the job is named after the title.
    QVERIFY(p.job.landscape);
    QVERIFY(!p.job.colour);
    QCOMPARE(p.job.name, QStringLiteral("Tarte"));
    QCOMPARE(p.pictures, 3);
    QVERIFY(p.text.contains(
        QStringLiteral("Beurre\t Quantité Ingrédient (200gr/ml)\t Coût Ingrédient (02.50)")));
    // After printing, the document is emptied and printing disabled until the next build.
    QVERIFY(!w->form().MyButton5->isEnabled());
    QVERIFY(w->document().parts.empty());
    QVERIFY(fake_->messages.shown.isEmpty());
  }

  void printWithoutPrinterSaysSo() {
    fake_->printer.available = false;
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Recipe());
    w->form().MyButton3->click();
    w->form().MyButton5->click();
    QCOMPARE(fake_->messages.shown.size(), 1);
    QCOMPARE(fake_->messages.shown[0].title, QStringLiteral("Impossible d'Imprimer..."));
    QCOMPARE(fake_->messages.shown[0].text, CannotPrintText());
    // A failed print also leaves printing disabled.
    QVERIFY(!w->form().MyButton5->isEnabled());
  }

  void saveWritesTitleDotRtfOnTheDesktop() {
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Recipe());
    w->form().MyButton3->click();
    w->form().Command10->click();
    QVERIFY(!w->form().Command10->isVisible());
    QFile saved(desktop_->filePath(QStringLiteral("Tarte.rtf")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray first = saved.readAll();
    saved.close();
    // Code page 1252 escapes: "û" becomes \'fb and "é" becomes \'e9.
    QVERIFY(first.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QVERIFY(first.contains("Co\\'fbt R\\'e9el de la Recette 02.75"));
    // The marker's size in twips, 10 575 × 105, is written as its goal size.
    QVERIFY(first.contains("\\picwgoal10575\\pichgoal105"));
    w->form().Check5->click();
    w->form().MyButton3->click();
    QVERIFY(w->form().Command10->isVisible());
    w->form().Command10->click();
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The second save rewrites Tarte.rtf in place; the listing below confirms no second file.
    QVERIFY(!saved.readAll().contains("\\picwgoal10575"));  // replaced by the new build
    QCOMPARE(QDir(desktop_->path()).entryList(QDir::Files), QStringList{"Tarte.rtf"});
    QVERIFY(fake_->messages.shown.isEmpty());
  }

  // The menu report as PDF: the printed pages, with the selling price after
  // the cost of the menu, read back by poppler; every font is embedded.
  void pdfOfTheMenuReportHoldsThePriceRatioAndMargin() {
    ReportSource menu = Menu();
    // Cost 2.50 against a price excluding tax of 10.00 gives the 25.0 % ratio and a margin of
    // 10.00 − 2.50 = 07.50; 11.00 with 10 % tax is checked in the text.
    menu.sellingLines = SellingPriceReportLines(2.5, "11", "10");
    ImprimRGM* w = ImprimRGM::Open(main_.get(), menu);
    // The PDF button appears only after a build and hides again once the file is written.
    QVERIFY(!w->form().Command11->isVisible());
    w->form().MyButton4->click();
    QVERIFY(w->form().Command11->isVisible());
    w->form().Command11->click();
    QVERIFY(!w->form().Command11->isVisible());
    QVERIFY(fake_->messages.shown.isEmpty());
    QCOMPARE(QDir(desktop_->path()).entryList(QDir::Files), QStringList{"Repas.pdf"});
    const QString pdf = desktop_->filePath(QStringLiteral("Repas.pdf"));

    QProcess text;
    // Needs pdftotext on the PATH; simplified() collapses the layout's column spacing to single
    // spaces so the phrases compare.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    QCOMPARE(text.exitCode(), 0);
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    const std::string margin = "Coût Matière 25.0 % " + std::string(kPortionMarginCaption) + " 07.50";
    for (const std::string& expected :
         {std::string("Coût Réel du Menu 02.50"),
          std::string("Prix de Vente TTC 11.00 (TVA 10 %) Prix HT 10.00"), margin,
          std::string("Tarte"), std::string("Coût d'une Part (02.50)")}) {
      QVERIFY2(words.contains(QString::fromStdString(expected)), expected.c_str());
    }

    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(fonts.waitForFinished(60000));
    QCOMPARE(fonts.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);  // the two heading lines, then one line per font
    const QRegularExpression row(
        QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"));
    bool times = false;
    for (const QString& line : lines.mid(2)) {
      const QRegularExpressionMatch m = row.match(line);
      QVERIFY2(m.hasMatch(), qPrintable(line));
      QVERIFY2(m.captured(1) == QStringLiteral("yes"), qPrintable(line));
      // Names inside the PDF carry no spaces, so the Liberation face appears as "LiberationSerif".
      times = times || line.contains(QStringLiteral("Liberation Serif").remove(u' ')) ||
              line.contains(QStringLiteral("Times"));
    }
    QVERIFY2(times, qPrintable(lines.join(u'\n')));
  }

  void pdfThatCannotBeWrittenSaysSo() {
    // A folder that does not exist, so writing the file fails.
    fake_->system.desktopFolder = desktop_->filePath(QStringLiteral("absent"));
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Menu());
    w->form().MyButton4->click();
    w->form().Command11->click();
    QCOMPARE(fake_->messages.shown.size(), 1);
    QCOMPARE(fake_->messages.shown[0].title, QStringLiteral("Impossible d'Enregistrer..."));
    QVERIFY(fake_->messages.shown[0].text.startsWith(
        QStringLiteral("La Copie (Repas.pdf) n'a pas pu être Enregistrée sur votre Bureau...!")));
    // The button stays visible so saving can be tried again.
    QVERIFY(w->form().Command11->isVisible());
  }

  void saveThatCannotBeWrittenSaysSo() {
    fake_->system.desktopFolder = desktop_->filePath(QStringLiteral("absent"));
    ImprimRGM* w = ImprimRGM::Open(main_.get(), Recipe());
    w->form().MyButton3->click();
    w->form().Command10->click();
    QCOMPARE(fake_->messages.shown.size(), 1);
    QCOMPARE(fake_->messages.shown[0].title, QStringLiteral("Impossible d'Enregistrer..."));
    QVERIFY(fake_->messages.shown[0].text.startsWith(
        QStringLiteral("La Copie (Tarte.rtf) n'a pas pu être Enregistrée sur votre Bureau...!")));
    QVERIFY(w->form().Command10->isVisible());
  }

  void longTitleGivesABannerOf10000Twips() {
    // 120 capitals measure wider than 10 000 twips, and the banner comes out exactly 10 000 twips
    // wide.
    const QString title(120, QChar('M'));
    QVERIFY(TitleWidthTwips(title) > 10000);
    const ReportPicture banner = BannerPicture(title);
    QCOMPARE(banner.widthTwips, 10000);
    QCOMPARE(banner.heightTwips, 500);
    const QImage image = QImage::fromData(QByteArray::fromStdString(banner.png), "PNG");
    // 10 000 × 500 twips at 10 twips a pixel.
    QCOMPARE(image.size(), QSize(1000, 50));
    const QImage marker = QImage::fromData(QByteArray::fromStdString(MarkerPicture().png), "PNG");
    // 10 575 and 105 twips round to 1 058 and 11 pixels.
    QCOMPARE(marker.size(), QSize(1058, 11));
    QCOMPARE(LogoPicture().widthTwips, 720);
  }

  void quitShowsTheMainWindowAgain() {
    QPointer<ImprimRGM> w = ImprimRGM::Open(main_.get(), Recipe());
    // MyButton1 shows the main window again, and the print window is then destroyed, which the
    // QPointer detects once the event loop runs.
    w->form().MyButton1->click();
    QVERIFY(main_->isVisible());
    QTRY_VERIFY(w.isNull());
    w = ImprimRGM::Open(main_.get(), Recipe());  // closed by the window manager
    QVERIFY(!main_->isVisible());
    // Closing the window any other way also restores the main window.
    w->close();
    QVERIFY(main_->isVisible());
    QTRY_VERIFY(w.isNull());
  }

  void entryPointsReadTheMainList() {
    QWidget window;
    Principale3Form form;
    form.Build(&window);
    ConnectPrintEntries(form, &window);
    form.ListView1->setColumnCount(5);
    // Column 1 holds the hidden key "3"; the other four columns become the menu row.
    form.ListView1->addTopLevelItem(
        new QTreeWidgetItem(QStringList{"3", "Repas", "Tarte", "10.00", "4"}));
    // The trailing spaces are trimmed, giving "(Repas)" in the help and "Repas" as the title.
    form.Combo3->addItem(QStringLiteral("Repas  "));
    form.MyFrame8->setCaption(QStringLiteral("Coût Réel du Menu 02.50"));
    window.show();

    form.MyFrame1->setCaption(QStringLiteral("Autre"));
    QTest::mouseClick(form.Image23, Qt::LeftButton);
    QVERIFY(window.isVisible());  // another caption: nothing

    form.MyFrame1->setCaption(QStringLiteral("Les Menus"));
    // Mouse at (10, 4) inside the icon, so the panel is expected at the icon's left + 3 × 10
    // pixels and its top + 500 twips + 3 × 4 pixels, all in twips.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 4), form.Image23->mapToGlobal(QPointF(10, 4)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Image23, &move);
    QCOMPARE(form.Label27->text(),
             QStringLiteral("Imprimer ou Enregistrer le (Menu) Actuellement Affiché.\n(Repas)"));
    QCOMPARE(form.Label28->text(), QStringLiteral("Imprimer:"));
    QVERIFY(form.Picture11->isVisible());
    const QPoint icon = form.Image23->mapTo(&window, QPoint(0, 0));
    // Within the pixel that the twips round to.
    QVERIFY(qAbs(LeftTwips(form.Picture11) - (PixelsToTwips(icon.x()) + 3 * PixelsToTwips(10))) <
            kTwipsPerPixel);
    QVERIFY(qAbs(TopTwips(form.Picture11) -
                 (PixelsToTwips(icon.y()) + 500 + 3 * PixelsToTwips(4))) < kTwipsPerPixel);

    QTest::mouseClick(form.Image23, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    ImprimRGM* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets()) {
      if (auto* i = qobject_cast<ImprimRGM*>(t)) w = i;
    }
    QVERIFY(w);
    QCOMPARE(w->form().Text1->text(), QStringLiteral("Repas"));
    QVERIFY(w->form().MyButton4->isVisible());
    w->form().MyButton4->click();
    // The cost caption comes from MyFrame8's caption.
    QVERIFY(w->form().RTF->toPlainText().contains(QStringLiteral("Coût Réel du Menu 02.50")));
    QVERIFY(w->form().RTF->toPlainText().contains(QStringLiteral("Parts Possible (04)")));
    w->form().MyButton1->click();
    QVERIFY(window.isVisible());

    // trigger() on a disabled QAction does nothing, so the action is enabled first.
    form.ImpTousLesIngredients->setEnabled(true);
    form.ImpTousLesIngredients->trigger();
    QVERIFY(!window.isVisible());
  }

  void hoverHelpTexts() {
    // The ingredients text ignores the chooser text and starts with a line break.
    QCOMPARE(PrintIconHelpText(ReportKind::kIngredients, QString()),
             QStringLiteral("\nImprimer ou Enregistrer la Liste Totale des Ingrédients."));
    QCOMPARE(
        PrintIconHelpText(ReportKind::kRecipe, QStringLiteral(" Tarte ")),
        QStringLiteral("Imprimer ou Enregistrer la (Recette) Actuellement Affichée.\n(Tarte)"));
    QCOMPARE(RubricReportKind(QStringLiteral("Les Ingrédients")), ReportKind::kIngredients);
    QCOMPARE(RubricReportKind(QStringLiteral("Les Recettes")), ReportKind::kRecipe);
    QCOMPARE(RubricReportKind(QStringLiteral("Rubriques")), std::nullopt);
  }

 private:
  // The order matters for teardown: main_ is destroyed before fake_, because members are destroyed
  // in reverse order.
  std::unique_ptr<testing::FakePlatform> fake_;
  std::unique_ptr<QTemporaryDir> desktop_;
  std::unique_ptr<QWidget> main_;
};

// QTEST_MAIN creates the QApplication; the moc include supplies Q_OBJECT's code for a class
// declared in a .cpp file.
QTEST_MAIN(ImprimRGMTest)
#include "imprim_rgm_test.moc"
