#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "platform/platform.h"

namespace rgm {
namespace {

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
    document.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
  }
};

}  // namespace

Printer& SystemPrinter() {
  static SystemPrinterService printer;
  return printer;
}

}  // namespace rgm
