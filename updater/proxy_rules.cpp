#include "updater/proxy_rules.h"

#include <cctype>

namespace rgm {
namespace {

constexpr std::string_view kHttpPrefix = "http://";

bool StartsWithHttpPrefix(std::string_view s) {
  if (s.size() < kHttpPrefix.size()) return false;
  for (size_t i = 0; i < kHttpPrefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != kHttpPrefix[i]) return false;
  }
  return true;
}

std::string WithHttpPrefix(std::string s) {
  if (StartsWithHttpPrefix(s)) return s;
  return std::string(kHttpPrefix) + s;
}

// Only the space character is trimmed, not tabs; an all-space text gives "".
std::string TrimSpaces(std::string_view s) {
  size_t begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(' ');
  return std::string(s.substr(begin, end - begin + 1));
}

std::string ProxyFromAutoConfig(const std::string& autoConfigUrl) {
  std::string s = WithHttpPrefix(autoConfigUrl);
  constexpr std::string_view kMarker = "PROXY ";
  size_t match = s.find(kMarker);
  std::string_view rest = s;
  if (match != std::string::npos) {
    rest.remove_prefix(match + kMarker.size());
  } else {
    rest.remove_prefix(rest.size() < 5 ? rest.size() : 5);
  }
  size_t quote = rest.find('"');
  if (quote == std::string_view::npos) return {};
  std::string proxy = TrimSpaces(rest.substr(0, quote));
  if (!proxy.empty() && proxy.back() == ';') proxy.pop_back();
  return proxy;
}

}  // namespace

std::string GetProxyServer(const InternetSettings& settings) {
  if (settings.autoConfigUrl && !settings.autoConfigUrl->empty()) {
    return ProxyFromAutoConfig(*settings.autoConfigUrl);
  }
  if (!settings.proxyEnable || *settings.proxyEnable != 1) return {};
  if (!settings.proxyServer || settings.proxyServer->empty()) return {};
  std::string server = *settings.proxyServer;
  constexpr std::string_view kHttpEntry = "http=";
  size_t entry = server.find(kHttpEntry);
  if (entry != std::string::npos) {
    size_t begin = entry + kHttpEntry.size();
    size_t end = server.find(';', begin);
    server = server.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  }
  return WithHttpPrefix(server);
}

InternetSettings InternetSettingsFromProxyVariables(std::string_view httpProxyLower,
                                                    std::string_view httpProxyUpper) {
  InternetSettings settings;
  // http_proxy wins when both are set; an empty one falls through to HTTP_PROXY.
  std::string_view chosen = !httpProxyLower.empty() ? httpProxyLower : httpProxyUpper;
  settings.proxyEnable = chosen.empty() ? 0 : 1;
  if (!chosen.empty()) settings.proxyServer = std::string(chosen);
  return settings;
}

bool SplitProxyAddress(std::string_view proxy, std::string* host, std::uint16_t* port) {
  std::string_view rest = proxy;
  size_t scheme = rest.find("://");
  if (scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
  // The '@' is looked for only before the first '/', so user information is dropped while an '@'
  // inside a path is left alone.
  size_t at = rest.rfind('@', rest.find('/'));
  if (at != std::string_view::npos) rest.remove_prefix(at + 1);
  rest = rest.substr(0, rest.find('/'));
  std::string_view hostPart = rest;
  std::string_view portPart;
  // A bracketed host such as "[::1]:8080" gives host "::1" and port 8080; anything but ':' right
  // after ']' is refused.
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    hostPart = rest.substr(1, close - 1);
    std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      portPart = after.substr(1);
    }
  } else {
    // Without brackets the last ':' splits host from port, so "h:" leaves an empty port and falls
    // back to 80.
    size_t colon = rest.rfind(':');
    if (colon != std::string_view::npos) {
      hostPart = rest.substr(0, colon);
      portPart = rest.substr(colon + 1);
    }
  }
  if (hostPart.empty()) return false;
  unsigned long value = 80;
  if (!portPart.empty()) {
    value = 0;
    for (char c : portPart) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<unsigned long>(c - '0');
      // Checking after each digit stops the value before it can overflow; "65536" fails at its
      // last digit.
      if (value > 65535) return false;
    }
    if (value == 0) return false;
  }
  *host = std::string(hostPart);
  *port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace rgm
