// The parts of the downloader that read text from outside: the address of a
// download (a build setting, an environment variable, or a server's link) and
// the Content-Length header of a response. Standard library only, so that
// they are fuzzed on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rgm {

// The longest canonical address accepted, in characters.
inline constexpr std::size_t kCanonicalUrlLimit = 2048;

struct DownloadUrl {
  std::string canonical;   // scheme "://" host [":" port] path ["?" query]
  std::string scheme;      // "http" or "https"
  std::string host;        // in lower case; an IPv6 address keeps its brackets
  std::uint16_t port = 0;  // 0 when the address names none
  std::string path;        // %-encoded, begins with "/"
  std::string query;       // %-encoded, without its "?"; "" when absent
  std::string fileName;    // the last segment of the path, %-decoded (bytes)
};

// The canonical form of an http or https address, or nothing when the text is
// not one:
// - ASCII white space around the text is dropped; white space or control
//   characters inside it refuse it.
// - The scheme is "http" or "https" (any case, written in lower case),
//   followed by "//". User names and passwords ("user@host") are refused.
// - The host is a name of letters, digits, "-", ".", "_" and "~" (written in
//   lower case) or an IPv6 address in brackets; it may not be empty. A port,
//   when written, is a number from 1 to 65535 (leading zeros dropped).
// - In the path and the query, "%" must start two hexadecimal digits: an
//   escape of a letter, digit, "-", ".", "_" or "~" is replaced by that
//   character, the others are written in upper case; characters that may not
//   appear unescaped (non-ASCII bytes, quotes, "<", ">", "\", "^", "`", "{",
//   "|", "}", "[", "]") are escaped. An empty path becomes "/".
// - The segments "." and ".." of the path are resolved ("/a/./b/../c" gives
//   "/a/c"; ".." never climbs above "/"). A fragment ("#...") is dropped.
// - The canonical text is at most kCanonicalUrlLimit characters; a text more
//   than four times as long is refused before it is read.
std::optional<DownloadUrl> CanonicalDownloadUrl(std::string_view address);

// Whether a name taken from an address may name a file inside the target
// folder: not empty, not "." or "..", and without NUL or a path separator
// ("/", and also "\" on Windows).
bool IsUsableDownloadName(std::string_view name);

// The leading-number value of a Content-Length text as a 32-bit signed
// number: the digits at its start (after spaces), 0 when there are none or
// when the value does not fit.
std::int32_t ContentLengthValue(std::string_view header);

// Whether a Content-Length text announces more than `limit` bytes. The text
// is digits with optional spaces or tabs around them; any other text
// announces nothing (false). A number too large to count is above any limit.
bool ContentLengthAbove(std::string_view header, std::int64_t limit);

}  // namespace rgm
