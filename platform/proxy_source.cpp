/*
 * Reads the user's proxy settings at each call: on Windows three values of the current user's
 * Internet Settings registry key, elsewhere the http_proxy and HTTP_PROXY environment variables;
 * SystemProxySource shares one reader.
 */
#include "platform/proxy_source.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_WIN
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>
#endif

namespace rgm {
namespace {

#ifdef Q_OS_WIN
constexpr wchar_t kInternetSettingsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Queries once for the type and byte size, then again into a buffer, keeping only REG_SZ values.
std::optional<std::string> ReadRegistryText(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  // One extra wide character leaves room for a terminator the stored bytes may lack; for example
  // 10 bytes give 5 + 1 characters.
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  // Cuts at the first null, dropping the stored terminator and any padding.
  value.resize(std::wcslen(value.c_str()));
  const int length = static_cast<int>(value.size());
  // The first call only measures the UTF-8 length; the second fills the string.
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, value.c_str(), length, nullptr, 0, nullptr, nullptr);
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
  // The DWORD is reinterpreted as signed, so values above 0x7FFFFFFF turn negative.
  return static_cast<std::int32_t>(value);
}

ProxySettings ReadUserSettings() {
  ProxySettings settings;
  HKEY key = nullptr;
  // Without the key every field stays std::nullopt.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kInternetSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return settings;
  }
  settings.autoConfigUrl = ReadRegistryText(key, L"AutoConfigURL");
  settings.proxyEnable = ReadRegistryNumber(key, L"ProxyEnable");
  settings.proxyServer = ReadRegistryText(key, L"ProxyServer");
  RegCloseKey(key);
  return settings;
}
#else
ProxySettings ReadUserSettings() {
  ProxySettings settings;
  // Unset variables read as empty strings.
  settings.fromVariables = true;
  settings.httpProxyLower = qgetenv("http_proxy").toStdString();
  settings.httpProxyUpper = qgetenv("HTTP_PROXY").toStdString();
  return settings;
}
#endif

class RealProxySource final : public ProxySource {
 public:
  ProxySettings Read() override { return ReadUserSettings(); }
};

}  // namespace

ProxySource& SystemProxySource() {
  static RealProxySource source;
  return source;
}

}  // namespace rgm
