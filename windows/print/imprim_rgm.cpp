/*
 * Runs the print window, whose one piece of state is document_, shown in the hidden RTF control
 * after each change. Open places and shows the window and starts Timer1, whose tick puts the
 * heading pictures into the document. A build button replaces the document with the built report.
 * MyButton5 prints it through the printer service and then empties it. Command10 and Command11
 * save it to the desktop as RTF or PDF. Check2 decides landscape for all of these. Closing the
 * window shows the main window again.
 */
#include "windows/print/imprim_rgm.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <QScreen>
#include <QTextDocument>

#include "windows/form/principale3_form.h"
#include "windows/form/widget_kit.h"
#include "platform/platform.h"
#include "report/report_file.h"
#include "report/rtf_writer.h"
#include "windows/print/report_pictures.h"
#include "windows/print/report_text_document.h"

namespace rgm {

// Shown both when printing fails and when a built report's body came out incomplete.
void ShowCannotPrint() {
  Services().messages->Show(
      {QStringLiteral("Impossible d'Imprimer..."),
       JoinLines({QStringLiteral("Il semble qu'aucune Imprimante ne soit Installée...!"),
                  QStringLiteral("Veuillez Résoudre ce problème ou Installez une Imprimante..."),
                  QStringLiteral("Puis Réessayez à nouveau d'Imprimer...")}),
       MessageIcon::kWarning, MessageButtons::kOk, true});
}

namespace {

// The message of a copy that could not be saved on the desktop.
void ShowCannotSave(const std::string& fileName, const QString& desktop) {
  Services().messages->Show(
      {QStringLiteral("Impossible d'Enregistrer..."),
       JoinLines({QStringLiteral("La Copie (%1) n'a pas pu être Enregistrée sur votre Bureau...!")
                      .arg(QString::fromStdString(fileName)),
                  QStringLiteral("Vérifiez que le Dossier (%1) existe et qu'il est Accessible en "
                                 "Écriture,")
                      .arg(desktop),
                  QStringLiteral("Puis Réessayez à nouveau d'Enregistrer...")}),
       MessageIcon::kWarning, MessageButtons::kOk, true});
}

}  // namespace

QByteArray ReportPdf(const ReportDocument& document, bool landscape, const QString& title) {
  QTextDocument page;
  // The page is laid out on a document of its own, not on the RTF control's, so the control's view
  // width plays no part.
  FillTextDocument(document, &page, landscape);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Ragouminette"));
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A drawing failure gives an empty array, which SavePdf turns into an error.
    if (!PaintDocumentPages(page, pdf)) return QByteArray();
  }
  return buffer.data();
}

ImprimRGM* ImprimRGM::Open(QWidget* mainWindow, ReportSource source) {
  auto* window = new ImprimRGM(mainWindow, std::move(source));
  // Over the middle of the main window, or of the screen without one.
  const QRect over = mainWindow ? mainWindow->geometry() : window->screen()->availableGeometry();
  QRect place(QPoint(), window->size());
  place.moveCenter(over.center());
  window->setGeometry(place);
  if (mainWindow) mainWindow->hide();
  window->show();
  // Timer1 fires once, 10 ms later, so the heading pictures are made after the window is on
  // screen.
  window->form_.Timer1->start();
  return window;
}

ImprimRGM::ImprimRGM(QWidget* mainWindow, ReportSource source)
    : QWidget(nullptr, Qt::Dialog), mainWindow_(mainWindow), source_(std::move(source)) {
  // The window deletes itself when closed, so the pointer returned by Open must not be kept past
  // closing.
  setAttribute(Qt::WA_DeleteOnClose);
  form_.Build(this);
  // Only the panel is meant to be seen: the window keeps its size.
  setFixedSize(size());
  ShowDocument();

  // Only the button matching the report kind is shown; Build left all three hidden in the same
  // place.
  QPushButton* build = source_.kind == ReportKind::kIngredients ? form_.MyButton2
                       : source_.kind == ReportKind::kRecipe    ? form_.MyButton3
                                                                : form_.MyButton4;
  build->setText(source_.kind == ReportKind::kIngredients
                     ? QStringLiteral("Imprimer Tous les Ingrédients")
                 : source_.kind == ReportKind::kRecipe ? QStringLiteral("Imprimer cette Recette")
                                                       : QStringLiteral("Imprimer ce Menu"));
  build->show();
  form_.Text1->setText(QString::fromStdString(source_.title));

  connect(form_.Timer1, &QTimer::timeout, this, &ImprimRGM::HeadingPictures);
  for (QPushButton* b : {form_.MyButton2, form_.MyButton3, form_.MyButton4}) {
    connect(b, &QPushButton::clicked, this, &ImprimRGM::BuildReport);
  }
  connect(form_.MyButton5, &QPushButton::clicked, this, &ImprimRGM::PrintReport);
  connect(form_.Command10, &QPushButton::clicked, this, &ImprimRGM::SaveReport);
  connect(form_.Command11, &QPushButton::clicked, this, &ImprimRGM::SavePdf);
  connect(form_.MyButton1, &QPushButton::clicked, this, &ImprimRGM::Quit);
  // Portrait/landscape and colour/black-and-white act as exclusive pairs: ticking or unticking one
  // sets its partner to the opposite.
  for (auto [a, b] : {std::pair{form_.Check1, form_.Check2}, {form_.Check3, form_.Check4}}) {
    connect(a, &QCheckBox::toggled, this, [this, a, b] { PairChanged(a, b); });
    connect(b, &QCheckBox::toggled, this, [this, a, b] { PairChanged(b, a); });
  }
}

void ImprimRGM::PairChanged(QCheckBox* changed, QCheckBox* other) {
  // The other box changes only when the two match, so the toggled signal fired by setChecked comes
  // back, finds them different and stops. Example: unticking Check1 finds Check2 also unticked,
  // ticks it, and the call from Check2 then leaves Check1 alone.
  if (other->isChecked() == changed->isChecked()) other->setChecked(!changed->isChecked());
}

void ImprimRGM::ShowDocument() {
  FillTextDocument(document_, form_.RTF->document(), form_.Check2->isChecked());
}

void ImprimRGM::HeadingPictures() {
  // The heading alone: the report of an empty list of the same kind, without
  // its heading lines.
  const QString title = form_.Text1->text();
  const ReportPictures pictures = MakeReportPictures(title);
  // The heading-only document is the banner, a body run of a line break and a space, and then the
  // logo.
  document_.parts = {pictures.banner, ReportRun{ReportStyle::kBody, {}, "\r\n "}, pictures.logo};
  const QPixmap banner = QPixmap::fromImage(BannerImage(title));
  form_.MyFrame2->setPixmap(banner.scaled(TwipsToPixels(pictures.banner.widthTwips),
                                          TwipsToPixels(pictures.banner.heightTwips),
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  // The preview is centred across Picture2, 60 twips below its top, at the banner's own twips
  // size.
  PlaceTwips(form_.MyFrame2, (WidthTwips(form_.Picture2) - pictures.banner.widthTwips) / 2, 60,
             pictures.banner.widthTwips, pictures.banner.heightTwips);
  ShowDocument();
}

void ImprimRGM::BuildReport() {
  // Stopping Timer1 covers a click that arrives before its tick, so the heading is not laid again
  // over the built report.
  form_.Timer1->stop();
  document_.parts.clear();
  HeadingPictures();
  // The copy keeps source_ unchanged while the title is taken from Text1.
  ReportSource source = source_;
  source.title = form_.Text1->text().toStdString();
  const ReportBuild build = rgm::BuildReport(source, MakeReportPictures(form_.Text1->text()),
                                             form_.Check5->isChecked(), BodyTextWidthTwips);
  // The built document replaces the heading-only one set just above.
  document_ = build.document;
  ShowDocument();
  if (!build.bodyComplete) ShowCannotPrint();
  form_.MyButton5->setEnabled(true);
  form_.Command10->show();
  form_.Command11->show();
}

void ImprimRGM::PrintReport() {
  PrintJob job;
  job.name = form_.Text1->text();
  job.landscape = form_.Check2->isChecked();
  job.colour = form_.Check3->isChecked();
  // The document control sets its own text width (its view's): the page is
  // laid out on a document of its own, on the printable width.
  QTextDocument page;
  FillTextDocument(document_, &page, job.landscape);
  // After a failure, MyButton5 stays disabled until the next build.
  if (!Services().printer->Print(page, job)) {
    form_.MyButton5->setEnabled(false);
    ShowCannotPrint();
    return;
  }
  // After a successful print the document is emptied, so printing again needs a new build.
  document_.parts.clear();
  ShowDocument();
  form_.MyButton5->setEnabled(false);
}

void ImprimRGM::SaveReport() {
  // The button reappears only when saving fails, so a saved copy cannot be saved twice before the
  // next build shows it again.
  form_.Command10->hide();
  const QString desktop = Services().system->DesktopFolder();
  const std::string title = form_.Text1->text().toStdString();
  std::filesystem::path written;
  const Status status = rgm::SaveReport(ToPath(desktop), title,
                                        WriteRtf(document_, form_.Check2->isChecked()), &written);
  if (status.ok()) return;
  ShowCannotSave(ReportFileName(title), desktop);
  form_.Command10->show();
}

void ImprimRGM::SavePdf() {
  form_.Command11->hide();
  const QString desktop = Services().system->DesktopFolder();
  const std::string title = form_.Text1->text().toStdString();
  const QByteArray pdf = ReportPdf(document_, form_.Check2->isChecked(), form_.Text1->text());
  std::filesystem::path written;
  // An empty PDF becomes an IoError, so it reaches the same message as a failed write.
  const Status status =
      pdf.isEmpty()
          ? Status::IoError("the report could not be drawn as PDF")
          : rgm::SaveReport(ToPath(desktop), title, std::string_view(pdf.constData(), pdf.size()),
                            &written, ".pdf");
  if (status.ok()) return;
  ShowCannotSave(ReportFileName(title, ".pdf"), desktop);
  form_.Command11->show();
}

void ImprimRGM::Quit() {
  document_.parts.clear();
  ShowDocument();
  close();
}

void ImprimRGM::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // mainWindow_ is a QPointer, so if the main window was deleted meanwhile it is null here and
  // nothing is shown.
  if (mainWindow_) mainWindow_->show();
}

}  // namespace rgm
