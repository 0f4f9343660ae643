// Prints, for each control named on the command line, the centre of the
// control in the pixels of the main window and its area there
// ("Command7 160 97 137x17+92+89"), as the form builder places it: the
// end-to-end scripts click at the centre with xdotool and watch the area's
// pixels. After "--print", the controls are those of the print window.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "windows/form/principale3_form.h"
#include "windows/print/imprim_rgm_form.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QWidget window;
  const bool print = argc > 1 && QByteArray(argv[1]) == "--print";
  rgm::Principale3Form form;
  rgm::ImprimRGMForm printForm;
  if (print) {
    printForm.Build(&window);
  } else {
    form.Build(&window);
  }
  for (int i = print ? 2 : 1; i < argc; ++i) {
    auto* control = window.findChild<QWidget*>(QString::fromUtf8(argv[i]));
    if (control == nullptr) {
      std::fprintf(stderr, "no control %s\n", argv[i]);
      return 1;
    }
    const QPoint centre = control->mapTo(&window, control->rect().center());
    const QPoint corner = control->mapTo(&window, QPoint(0, 0));
    std::printf("%s %d %d %dx%d+%d+%d\n", argv[i], centre.x(), centre.y(), control->width(),
                control->height(), corner.x(), corner.y());
  }
  return 0;
}
