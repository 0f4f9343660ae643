/*
 * Runs Ragouminette's main window, Principale3, under a Qt application.
 */
#include <QApplication>

#include "windows/main/principale3.h"
#include "platform/platform.h"
#include "platform/program_identity.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  rgm::SetProgramIdentity(QStringLiteral("Ragouminette"));
  rgm::InstallFrenchToolkitTexts();
  app.setQuitOnLastWindowClosed(false);
  rgm::Principale3 window;
  // A failed Load ends the program without entering the event loop.
  if (!window.Load()) return 0;
  return app.exec();
}
