/*
 * Prints a QTextDocument on the default printer: the service sets up a QPrinter from the job, then
 * PaintDocumentPages sets the margins, scales a clone of the document to the printable width and
 * paints it page by page.
 */
#include "platform/printer.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <memory>

namespace rgm {
namespace {

// The page margins, in points (600 and 720 twips).
constexpr qreal kSideMarginPoints = 30.0;
constexpr qreal kTopMarginPoints = 36.0;

class SystemPrinterService final : public Printer {
 public:
  bool Print(const QTextDocument& document, const PrintJob& job) override {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) return false;
    printer.setDocName(job.name);
    printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setColorMode(job.colour ? QPrinter::Color : QPrinter::GrayScale);
    printer.setFullPage(false);
    if (!PaintDocumentPages(document, printer)) return false;
    // Painting can succeed while the spooler reports an error or an abort, so the printer's state
    // decides the answer.
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
  }
};

}  // namespace

bool PaintDocumentPages(const QTextDocument& document, QPagedPaintDevice& device) {
  device.setPageMargins(
      QMarginsF(kSideMarginPoints, kTopMarginPoints, kSideMarginPoints, kTopMarginPoints),
      QPageLayout::Point);
  // Only the clone gets the page size, so the caller's document keeps its own layout.
  std::unique_ptr<QTextDocument> pages(document.clone());
  const int resolution = device.logicalDpiX();
  const QRectF paint = device.pageLayout().paintRectPixels(resolution);
  const qreal width = document.textWidth() > 0 ? document.textWidth() : document.idealWidth();
  if (width <= 0 || paint.width() <= 0 || paint.height() <= 0) return false;
  // Example: a 4800-pixel paint width over a 600-unit document width gives scale 8, and a
  // 6000-pixel paint height then gives pages 750 units high.
  const qreal scale = paint.width() / width;
  const qreal pageHeight = paint.height() / scale;
  pages->setPageSize(QSizeF(width, pageHeight));

  QPainter painter;
  if (!painter.begin(&device)) return false;
  const int count = pages->pageCount();
  for (int page = 0; page < count; ++page) {
    // Pages after the first need a new device page; a refusal stops the loop early.
    if (page > 0 && !device.newPage()) break;
    painter.save();
    painter.scale(scale, scale);
    painter.translate(0, -page * pageHeight);
    pages->drawContents(&painter, QRectF(0, page * pageHeight, width, pageHeight));
    painter.restore();
  }
  return painter.end();
}

Printer& SystemPrinter() {
  static SystemPrinterService printer;
  return printer;
}

}  // namespace rgm
