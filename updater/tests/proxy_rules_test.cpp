/*
 * Checks how GetProxyServer picks a proxy address from InternetSettings, then the settings built
 * from proxy variables, then SplitProxyAddress's reading of host and port. A table of
 * parameterized cases covers the manual server and its enable flag, per-protocol server lists and
 * auto-config addresses. Each row names its own test through its name field, so a failing case
 * shows up under that name.
 */
#include "updater/proxy_rules.h"

#include <gtest/gtest.h>

namespace rgm {
namespace {

// One row of the table; `name` becomes the gtest parameter name, so it must be unique and made
// only of letters, digits and underscores.
struct ProxyCase {
  const char* name;
  InternetSettings settings;
  std::string expected;
};

class ProxyRulesTest : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(ProxyRulesTest, GivesTheProxyOfTheSettings) {
  EXPECT_EQ(GetProxyServer(GetParam().settings), GetParam().expected);
}

// Leaves the first field (the auto-config address, as AutoConfig below fills it) empty, so only
// the enable flag and the server decide.
InternetSettings Manual(std::optional<std::int32_t> enable, std::optional<std::string> server) {
  return InternetSettings{std::nullopt, enable, std::move(server)};
}

// Enables a manual server as well, so the cases show that a usable auto-config address takes
// precedence over it.
InternetSettings AutoConfig(std::string url) {
  return InternetSettings{std::move(url), 1, std::string("ignored:1")};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyRulesTest,
    ::testing::Values(
        ProxyCase{"NothingSet", InternetSettings{}, ""},
        ProxyCase{"HostAndPort", Manual(1, "proxy.local:3128"), "http://proxy.local:3128"},
        ProxyCase{"AlreadyPrefixed", Manual(1, "HTTP://proxy.local:3128"),
                  "HTTP://proxy.local:3128"},
        ProxyCase{"DisabledWithServer", Manual(0, "proxy.local:3128"), ""},
        ProxyCase{"EnableAbsent", Manual(std::nullopt, "proxy.local:3128"), ""},
        ProxyCase{"EnableTwo", Manual(2, "proxy.local:3128"), ""},
        ProxyCase{"EmptyServer", Manual(1, ""), ""},
        ProxyCase{"AbsentServer", Manual(1, std::nullopt), ""},
        ProxyCase{"SeveralProtocols", Manual(1, "ftp=f:21;http=h:8080;https=s:443"),
                  "http://h:8080"},
        ProxyCase{"HttpEntryLast", Manual(1, "ftp=f:21;http=h:8080"), "http://h:8080"},
        ProxyCase{"HttpEntryIsCaseSensitive", Manual(1, "HTTP=h:8080;ftp=f:21"),
                  "http://HTTP=h:8080;ftp=f:21"},
        ProxyCase{"AutoConfigWithProxyDirective",
                  AutoConfig("http://conf/p.pac\"PROXY  cache:8080; \""), "cache:8080"},
        ProxyCase{"AutoConfigWithoutScheme", AutoConfig("conf/x PROXY a:1;\""), "a:1"},
        ProxyCase{"AutoConfigWithoutProxyWord", AutoConfig("http://ab\"cd"), "//ab"},
        ProxyCase{"AutoConfigPlainScriptAddress", AutoConfig("http://wpad/proxy.pac"), ""},
        ProxyCase{"AutoConfigEmptyFallsBackToManual",
                  InternetSettings{std::string(), 1, std::string("m:1")}, "http://m:1"}),
    [](const ::testing::TestParamInfo<ProxyCase>& info) { return info.param.name; });

TEST(ProxyVariablesTest, LowerCaseVariableComesFirstAndEnablesTheProxy) {
  EXPECT_EQ(GetProxyServer(InternetSettingsFromProxyVariables("http://a:1/", "http://b:2")),
            "http://a:1/");
  EXPECT_EQ(GetProxyServer(InternetSettingsFromProxyVariables("", "b:2")), "http://b:2");
  EXPECT_EQ(GetProxyServer(InternetSettingsFromProxyVariables("", "")), "");
}

// `ok` says whether parsing should succeed; host and port are compared only then.
TEST(SplitProxyAddressTest, ReadsHostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    std::uint16_t port;
  };
  // A missing port means 80, user info before '@' is dropped and IPv6 brackets are removed. A port
  // above 65535, a non-numeric port, an empty host or a missing scheme each fail.
  const Case cases[] = {
      {"http://127.0.0.1:8888/", true, "127.0.0.1", 8888},
      {"http://cache.local", true, "cache.local", 80},
      {"http://user:pw@cache:3128", true, "cache", 3128},
      {"http://[::1]:3128", true, "::1", 3128},
      {"http://cache:99999", false, "", 0},
      {"http://cache:x1", false, "", 0},
      {"http://", false, "", 0},
      {"//ab", false, "", 0},
  };
  for (const Case& c : cases) {
    // Sentinel values: on failure the host must still read "unchanged", so outputs are written
    // only on success; the port is not checked on failure.
    std::string host = "unchanged";
    std::uint16_t port = 7;
    EXPECT_EQ(SplitProxyAddress(c.text, &host, &port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(host, c.host) << c.text;
      EXPECT_EQ(port, c.port) << c.text;
    } else {
      EXPECT_EQ(host, "unchanged") << c.text;
    }
  }
}

}  // namespace
}  // namespace rgm
