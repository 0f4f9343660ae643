// The update settings: the build's values, and what the environment of one
// run overrides, or may not.
#include "updater/update_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace rgm {
namespace {

// Looks names up in a copy of the map, so tests set variables without touching the process
// environment; a name that is absent reads as unset.
EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  return [variables](const char* name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// Every trailing slash of the server is removed and "0x10" is read as hexadecimal 16. The download
// address adds "/pourMAJ/" and the file name to the base.
TEST(UpdateSettingsTest, TheEnvironmentOverridesTheServerTheKeyAndTheWaits) {
  const UpdateSettings built = UpdateSettingsFrom(Environment({}));
  EXPECT_FALSE(built.serverBase.endsWith(u'/'));
  EXPECT_EQ(built.tickMs, 1000);

  const UpdateSettings run = UpdateSettingsFrom(Environment({
      {"RGM_UPDATE_SERVER", "http://127.0.0.1:8080//"},
      {"RGM_UPDATE_PUBLIC_KEY", "RWQ clé"},
      {"RGM_UPDATE_CONNECT_TIMEOUT_MS", "250"},
      {"RGM_UPDATE_TRANSFER_TIMEOUT_MS", "0x10"},
      {"RGM_UPDATE_TICK_MS", "5"},
  }));
  EXPECT_EQ(run.serverBase, QStringLiteral("http://127.0.0.1:8080"));
  EXPECT_EQ(run.publicKey, QStringLiteral("RWQ clé"));
  EXPECT_EQ(run.connectTimeoutMs, 250);
  EXPECT_EQ(run.transferTimeoutMs, 16);
  EXPECT_EQ(run.tickMs, 5);
  EXPECT_EQ(DownloadAddress(run, QStringLiteral("Ragouminette")),
            QStringLiteral("http://127.0.0.1:8080/pourMAJ/Ragouminette"));
}

// Each rejected text leaves all three waits at the build's values: zero, negatives, trailing text,
// empty text and overlarge values. A tick of 1001 ends at 1000, and the connect timeout accepts
// 3600000 but not 3600001.
TEST(UpdateSettingsTest, AWaitOutOfItsRangeOrNotANumberKeepsTheBuildsValue) {
  const UpdateSettings built = UpdateSettingsFrom(Environment({}));
  for (const char* text : {"0", "-5", "3600001", "abc", "", "12ms", "99999999999"}) {
    SCOPED_TRACE(text);
    const UpdateSettings run = UpdateSettingsFrom(Environment({
        {"RGM_UPDATE_CONNECT_TIMEOUT_MS", text},
        {"RGM_UPDATE_TRANSFER_TIMEOUT_MS", text},
        {"RGM_UPDATE_TICK_MS", text},
    }));
    EXPECT_EQ(run.connectTimeoutMs, built.connectTimeoutMs);
    EXPECT_EQ(run.transferTimeoutMs, built.transferTimeoutMs);
    EXPECT_EQ(run.tickMs, built.tickMs);
  }
  EXPECT_EQ(UpdateSettingsFrom(Environment({{"RGM_UPDATE_TICK_MS", "1001"}})).tickMs, 1000);
  EXPECT_EQ(UpdateSettingsFrom(Environment({{"RGM_UPDATE_CONNECT_TIMEOUT_MS", "3600000"}}))
                .connectTimeoutMs,
            3600000);
}

}  // namespace
}  // namespace rgm
