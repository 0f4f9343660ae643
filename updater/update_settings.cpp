/*
 * Builds the updater's settings in two layers: the build constants first, then the environment.
 * Each wait or tick is replaced only by a number within its bound, while the server base and the
 * public key are replaced by any value that is set. DownloadAddress then joins the trimmed server
 * base with the fixed folder and the program name.
 */
#include "updater/update_settings.h"

#include <QByteArray>

#include "updater/update_build_settings.h"

namespace rgm {
namespace {

// A number of milliseconds from the environment, written as C writes an int
// (decimal, or 0x... hexadecimal), when it lies in [1, most].
void ReadMilliseconds(const EnvironmentLookup& environment, const char* name, int most,
                      int* milliseconds) {
  // An unset variable, text toInt cannot read (with base 0, C-style prefixes), or a value outside
  // [1, most] leaves *milliseconds untouched, so the caller's default survives. For example,
  // "90000" with most 3600000 is kept, while "0" or "-5" is ignored.
  const std::optional<std::string> text = environment(name);
  if (!text) return;
  bool ok = false;
  const int value = QByteArray::fromStdString(*text).toInt(&ok, 0);
  if (ok && value > 0 && value <= most) *milliseconds = value;
}

}  // namespace

UpdateSettings UpdateSettingsFrom(const EnvironmentLookup& environment) {
  // 3,600,000 ms is the upper bound for both server waits.
  constexpr int kHour = 3600 * 1000;
  UpdateSettings settings;
  // The build values go in before the overrides are read, so a rejected override falls back to
  // them.
  settings.connectTimeoutMs = kBuildConnectTimeoutMs;
  settings.transferTimeoutMs = kBuildTransferTimeoutMs;
  ReadMilliseconds(environment, "RGM_UPDATE_CONNECT_TIMEOUT_MS", kHour,
                   &settings.connectTimeoutMs);
  ReadMilliseconds(environment, "RGM_UPDATE_TRANSFER_TIMEOUT_MS", kHour,
                   &settings.transferTimeoutMs);
  settings.serverBase = QString::fromUtf8(kBuildUpdateServer);
  settings.publicKey = QString::fromUtf8(kBuildUpdatePublicKey);
  // Any set value replaces the build's, even an empty one; it is not checked here.
  if (const auto server = environment("RGM_UPDATE_SERVER")) {
    settings.serverBase = QString::fromStdString(*server);
  }
  if (const auto key = environment("RGM_UPDATE_PUBLIC_KEY")) {
    settings.publicKey = QString::fromStdString(*key);
  }
  // No build value exists for the tick: the struct's 1000 ms stays unless the variable gives 1 to
  // 1000.
  ReadMilliseconds(environment, "RGM_UPDATE_TICK_MS", 1000, &settings.tickMs);
  while (settings.serverBase.endsWith(u'/')) settings.serverBase.chop(1);
  return settings;
}

QString DownloadAddress(const UpdateSettings& settings, const QString& programName) {
  return settings.serverBase + QStringLiteral("/pourMAJ/") + programName;
}

}  // namespace rgm
