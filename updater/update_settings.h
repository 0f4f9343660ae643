// Where the update program finds its updates and how it checks them. The
// values come from the build (CMake cache variables RGM_UPDATE_SERVER and
// RGM_UPDATE_PUBLIC_KEY) and can be overridden for one run by environment
// variables of the same names, which the caller reads (platform/environment.h). RGM_UPDATE_CONNECT_TIMEOUT_MS and
// RGM_UPDATE_TRANSFER_TIMEOUT_MS (build settings too) bound the waits for the
// server; RGM_UPDATE_TICK_MS shortens the one-second
// steps of the countdown and of the pause before starting the program (for
// tests). Whoever sets the environment of the process already chooses what
// it runs, so the overrides open no new door.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace rgm {

struct UpdateSettings {
  QString serverBase;  // "http://host[:port]", without final "/"
  QString publicKey;   // minisign public key text ("RWQ..." or the key file)
  int tickMs = 1000;   // length of one countdown step, in milliseconds
  // The longest wait for the server's answer, then between two blocks of a
  // download, in milliseconds (see CDownloaderRGM::SetTimeouts).
  int connectTimeoutMs = 30000;
  int transferTimeoutMs = 60000;
};

// The value of an environment variable in UTF-8, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The build's settings with the overrides that `environment` gives applied;
// a wait that is not a number of milliseconds from 1 to one hour (a tick: 1 to
// 1000) keeps the build's value.
UpdateSettings UpdateSettingsFrom(const EnvironmentLookup& environment);

// The address of the main program on the server: serverBase + "/pourMAJ/" +
// `programName`; its signature is the same address + ".minisig".
QString DownloadAddress(const UpdateSettings& settings, const QString& programName);

}  // namespace rgm
