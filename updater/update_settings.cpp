#include "updater/update_settings.h"

#include "updater/update_build_settings.h"

namespace rgm {
namespace {

// A wait in milliseconds from the environment: 1 ms to one hour.
void ReadTimeout(const char* name, int* milliseconds) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  if (ok && value > 0 && value <= 3600 * 1000) *milliseconds = value;
}

}  // namespace

UpdateSettings CurrentUpdateSettings() {
  UpdateSettings settings;
  settings.connectTimeoutMs = kBuildConnectTimeoutMs;
  settings.transferTimeoutMs = kBuildTransferTimeoutMs;
  ReadTimeout("RGM_UPDATE_CONNECT_TIMEOUT_MS", &settings.connectTimeoutMs);
  ReadTimeout("RGM_UPDATE_TRANSFER_TIMEOUT_MS", &settings.transferTimeoutMs);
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
