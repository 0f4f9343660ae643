// The proxy rules of the downloader: which proxy server, if any, the update
// program uses, given the user's "internet settings". The rules are pure
// functions over an InternetSettings value; the caller reads that value where
// the system keeps it (the user's registry values on Windows, the
// http_proxy / HTTP_PROXY variables here) and hands it in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rgm {

// The three values the rules read. An absent value, or one of another type
// than the one shown, is std::nullopt.
struct InternetSettings {
  std::optional<std::string> autoConfigUrl;  // text
  std::optional<std::int32_t> proxyEnable;   // 32-bit number
  std::optional<std::string> proxyServer;    // text
};

// The proxy server as "http://host:port" text, or "" for a direct connection.
//
// 1. A non-empty autoConfigUrl s decides alone: s gets "http://" in front
//    unless its first 7 characters are "http://" (any case); the text right
//    after the first "PROXY " (case-sensitive) is taken, or, without one, the
//    text from the 6th character of s on; it is cut before its first double
//    quote, trimmed of spaces on both ends, and one final ";" is dropped.
//    When no double quote follows (a plain script address), the connection is
//    direct.
// 2. Otherwise a proxyEnable other than the number 1, or an empty or absent
//    proxyServer, gives a direct connection.
// 3. A proxyServer that lists several protocols keeps only the entry that
//    follows "http=" (case-sensitive) up to the next ";", or up to the end
//    when it is the last entry.
// 4. The result gets "http://" in front unless its first 7 characters are
//    "http://" (any case).
std::string GetProxyServer(const InternetSettings& settings);

// The settings that the proxy variables of this system stand for: the first
// non-empty of `httpProxyLower` (http_proxy) and `httpProxyUpper`
// (HTTP_PROXY) is an enabled proxyServer; with neither, proxying is off.
InternetSettings InternetSettingsFromProxyVariables(std::string_view httpProxyLower,
                                                    std::string_view httpProxyUpper);

// Splits "http://host:port[/...]" into host and port (80 when absent).
// Returns false, leaving the outputs alone, when the text names no host or
// its port is not a number from 1 to 65535.
bool SplitProxyAddress(std::string_view proxy, std::string* host, std::uint16_t* port);

}  // namespace rgm
