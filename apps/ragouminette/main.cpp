#include <QApplication>

#include "mainwindow/principale3.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  rgm::Principale3 window;
  if (!window.Load()) return 0;
  return app.exec();
}
