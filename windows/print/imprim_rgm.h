// ImprimRGM, the print window. It turns the rows the main list showed into
// one of the three reports, prints it on the system's default printer with
// the chosen orientation and colour mode, or saves it as
// "<title>.rtf" on the desktop, on a page of the chosen orientation. The main window is hidden
// while it is open.
//
// Open → (Build → Print or Save)… → Quitter. A build starts from an empty
// document; printing empties it (a second print needs a new build); saving
// does not. Pictures go straight into the document: the clipboard is never
// used.
#pragma once

#include <QPointer>
#include <QWidget>

#include "report/report_document.h"
#include "windows/print/imprim_rgm_form.h"

namespace rgm {

class ImprimRGM : public QWidget {
  Q_OBJECT
 public:
  // Opens the window for `source` (its kind, title, cost caption and rows):
  // hides `mainWindow` (may be null), shows the window, of a fixed size and
  // centred over `mainWindow` (over the screen without it), with the button of
  // the kind and the title in Text1, and starts Timer1, whose tick puts the
  // heading pictures into the document and shows the banner preview. The
  // window deletes itself when closed.
  static ImprimRGM* Open(QWidget* mainWindow, ReportSource source);

  ImprimRGMForm& form() { return form_; }
  const ReportDocument& document() const { return document_; }

  // The buttons' actions.
  void BuildReport();  // MyButton2, MyButton3, MyButton4
  void PrintReport();  // MyButton5
  void SaveReport();   // Command10
  void SavePdf();      // Command11
  void Quit();         // MyButton1

 protected:
  // Closing the window by any means shows the main window again.
  void closeEvent(QCloseEvent* event) override;

 private:
  ImprimRGM(QWidget* mainWindow, ReportSource source);
  void ShowDocument();
  void HeadingPictures();
  void PairChanged(QCheckBox* changed, QCheckBox* other);

  ImprimRGMForm form_;
  QPointer<QWidget> mainWindow_;
  ReportSource source_;
  ReportDocument document_;
};

// The pages of `document` as printed (FillTextDocument, the printer's
// margins and paging), in portrait or landscape A4, as the bytes of a PDF
// file titled `title`. Empty when it could not be drawn.
QByteArray ReportPdf(const ReportDocument& document, bool landscape, const QString& title);

// The message of a print that could not be made.
void ShowCannotPrint();

}  // namespace rgm
