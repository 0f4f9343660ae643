// Where the user keeps the proxy settings of the Internet connection: on
// Windows the values of the user's "Internet Settings" key, here the proxy
// variables of the environment. The rules that turn them into a proxy server
// belong to the update program's core; this service only reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rgm {

struct ProxySettings {
  // Windows: the values "AutoConfigURL" and "ProxyServer" (texts, UTF-8) and
  // "ProxyEnable" (a 32-bit number) of the key
  // "Software\Microsoft\Windows\CurrentVersion\Internet Settings" of
  // HKEY_CURRENT_USER; an absent value, or one of another type, is
  // std::nullopt.
  std::optional<std::string> autoConfigUrl;
  std::optional<std::int32_t> proxyEnable;
  std::optional<std::string> proxyServer;
  // Elsewhere: the variables http_proxy and HTTP_PROXY ("" when unset), and
  // `fromVariables` set.
  bool fromVariables = false;
  std::string httpProxyLower;
  std::string httpProxyUpper;
};

class ProxySource {
 public:
  virtual ~ProxySource() = default;
  // The settings of the user running the process, read at each call.
  virtual ProxySettings Read() = 0;
};

// The real source (the registry on Windows, the environment elsewhere).
ProxySource& SystemProxySource();

}  // namespace rgm
