// Updoria, the update program of Ragouminette: one window, TeleMiseJourRGM.
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "platform/environment.h"
#include "platform/platform.h"
#include "platform/program_identity.h"
#include "windows/update/telemisejour_rgm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  rgm::SetProgramIdentity(QStringLiteral("Updoria"));
  rgm::InstallFrenchToolkitTexts();
  rgm::TeleMiseJourRGM window(rgm::UpdateSettingsFrom(rgm::EnvironmentVariable));
  // Centres the window on its screen's available area.
  window.move(window.screen()->availableGeometry().center() - window.rect().center());
  window.show();
  // The zero-delay timer runs Load only once app.exec has started the event loop, after the window
  // is shown.
  QTimer::singleShot(0, &window, [&window] { window.Load(); });
  return app.exec();
}
