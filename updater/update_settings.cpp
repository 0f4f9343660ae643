#include "updater/update_settings.h"

#include "updater/update_build_settings.h"

namespace rgm {

UpdateSettings CurrentUpdateSettings() {
  UpdateSettings settings;
  settings.serverBase = QString::fromUtf8(kBuildUpdateServer);
  settings.publicKey = QString::fromUtf8(kBuildUpdatePublicKey);
  if (qEnvironmentVariableIsSet("RGM_UPDATE_SERVER")) {
    settings.serverBase = qEnvironmentVariable("RGM_UPDATE_SERVER");
  }
  if (qEnvironmentVariableIsSet("RGM_UPDATE_PUBLIC_KEY")) {
    settings.publicKey = qEnvironmentVariable("RGM_UPDATE_PUBLIC_KEY");
  }
  bool ok = false;
  int tick = qEnvironmentVariableIntValue("RGM_UPDATE_TICK_MS", &ok);
  if (ok && tick > 0 && tick <= 1000) settings.tickMs = tick;
  while (settings.serverBase.endsWith(u'/')) settings.serverBase.chop(1);
  return settings;
}

QString DownloadAddress(const UpdateSettings& settings, const QString& programName) {
  return settings.serverBase + QStringLiteral("/pourMAJ/") + programName;
}

}  // namespace rgm
