#include "updater/proxy_rules.h"

#include <cctype>
#include <cstdlib>

#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>
#endif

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
  std::string_view chosen = !httpProxyLower.empty() ? httpProxyLower : httpProxyUpper;
  settings.proxyEnable = chosen.empty() ? 0 : 1;
  if (!chosen.empty()) settings.proxyServer = std::string(chosen);
  return settings;
}

#ifdef _WIN32
namespace {

constexpr wchar_t kInternetSettingsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

std::optional<std::string> ReadRegistryText(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                       &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  value.resize(std::wcslen(value.c_str()));
  const int length = static_cast<int>(value.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, value.c_str(), length, nullptr, 0, nullptr,
                                        nullptr);
  std::string text(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, value.c_str(), length, text.data(), bytes, nullptr, nullptr);
  return text;
}

std::optional<std::int32_t> ReadRegistryNumber(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

InternetSettings CurrentInternetSettings() {
  InternetSettings settings;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kInternetSettingsKey, 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return settings;
  }
  settings.autoConfigUrl = ReadRegistryText(key, L"AutoConfigURL");
  settings.proxyEnable = ReadRegistryNumber(key, L"ProxyEnable");
  settings.proxyServer = ReadRegistryText(key, L"ProxyServer");
  RegCloseKey(key);
  return settings;
}
#else
InternetSettings CurrentInternetSettings() {
  const char* lower = std::getenv("http_proxy");
  const char* upper = std::getenv("HTTP_PROXY");
  return InternetSettingsFromProxyVariables(lower ? lower : "", upper ? upper : "");
}
#endif

bool SplitProxyAddress(std::string_view proxy, std::string* host, std::uint16_t* port) {
  std::string_view rest = proxy;
  size_t scheme = rest.find("://");
  if (scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
  size_t at = rest.rfind('@', rest.find('/'));
  if (at != std::string_view::npos) rest.remove_prefix(at + 1);
  rest = rest.substr(0, rest.find('/'));
  std::string_view hostPart = rest;
  std::string_view portPart;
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
      if (value > 65535) return false;
    }
    if (value == 0) return false;
  }
  *host = std::string(hostPart);
  *port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace rgm
