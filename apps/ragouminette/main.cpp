#include <QApplication>

#include "platform/platform.h"
#include "mainwindow/principale3.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  rgm::InstallFrenchToolkitTexts();
  app.setQuitOnLastWindowClosed(false);
  rgm::Principale3 window;
  if (!window.Load()) return 0;
  return app.exec();
}
