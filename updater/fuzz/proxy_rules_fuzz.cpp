// Feeds arbitrary bytes to the proxy rules, which read the user's internet
// settings (registry values on Windows, proxy variables here). The first byte
// says which of the three values are present (bits 1, 2 and 4 for
// AutoConfigURL, ProxyEnable and ProxyServer), the second is ProxyEnable
// ("1" gives 1); the rest, cut at its first line break, is AutoConfigURL then
// ProxyServer. The same texts also go through the proxy variables and the
// address splitter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "updater/proxy_rules.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool StartsWithHttp(std::string_view s) {
  constexpr std::string_view kPrefix = "http://";
  if (s.size() < kPrefix.size()) return false;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kPrefix[i]) return false;
  }
  return true;
}

void CheckSplit(std::string_view proxy) {
  std::string host = "unchanged";
  std::uint16_t port = 7;
  if (rgm::SplitProxyAddress(proxy, &host, &port)) {
    Check(!host.empty() && port != 0);
  } else {
    Check(host == "unchanged" && port == 7);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const unsigned present = size > 0 ? data[0] : 0;
  const std::int32_t enable = size > 1 ? data[1] - '0' : 0;
  std::string_view rest = size > 2 ? input.substr(2) : std::string_view();
  const std::size_t newline = rest.find('\n');
  const std::string_view first = rest.substr(0, newline);
  const std::string_view second =
      newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);

  rgm::InternetSettings settings;
  if (present & 1) settings.autoConfigUrl = std::string(first);
  if (present & 2) settings.proxyEnable = enable;
  if (present & 4) settings.proxyServer = std::string(second);
  const std::string proxy = rgm::GetProxyServer(settings);
  const bool autoConfig = settings.autoConfigUrl && !settings.autoConfigUrl->empty();
  if (!autoConfig) {
    Check(proxy.empty() || StartsWithHttp(proxy));
    if (enable != 1 || !(present & 2)) Check(proxy.empty());
  }
  CheckSplit(proxy);
  CheckSplit(input);

  const std::string fromVariables =
      rgm::GetProxyServer(rgm::InternetSettingsFromProxyVariables(first, second));
  Check(fromVariables.empty() == (first.empty() && second.empty()));
  Check(fromVariables.empty() || StartsWithHttp(fromVariables));
  CheckSplit(fromVariables);
  return 0;
}
