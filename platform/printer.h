// Printing a document on the system's default printer.
#pragma once

#include <QString>

class QTextDocument;
class QPagedPaintDevice;

namespace rgm {

// How one document is printed.
struct PrintJob {
  QString name;  // the job's name in the print queue
  bool landscape = false;
  bool colour = true;  // false: monochrome
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Prints the whole document as one job on the system's default printer,
  // in the job's orientation and colour mode. The page has 600-twip side
  // margins and 720-twip top and bottom margins (or the printer's own, when
  // wider); the document's layout (its text width) is scaled to fill the
  // printable width, and cut into pages of the printable height. Nothing is
  // added to the document: no header, no page number. Returns false when no
  // printer is installed or the job could not be sent to it.
  virtual bool Print(const QTextDocument& document, const PrintJob& job) = 0;
};

// The real printer service (Qt print support on the system's print spooler).
Printer& SystemPrinter();

// Lays `document` out on the pages of `device` as Print does on a printer's
// (the margins, the scale to the printable width, the cut into pages) and
// paints them; the device's page size and orientation are set by the caller.
// False when the document has no width or the device cannot be painted.
bool PaintDocumentPages(const QTextDocument& document, QPagedPaintDevice& device);

}  // namespace rgm
