/*
 * Turns outside text into checked values for the downloader. CanonicalDownloadUrl trims the
 * address, lowers the scheme, cuts the fragment and hands the authority to ReadHost. It then
 * passes the path and query through NormaliseEncoded, resolves the path with RemoveDotSegments,
 * assembles the canonical text and takes a %-decoded file name with PercentDecode.
 * IsUsableDownloadName vets that name, and the two Content-Length readers give a lenient 32-bit
 * value and a strict over-the-limit test. The functions share no state, so they can be called in
 * any order.
 */
#include "updater/download_url.h"

#include <cstdint>
#include <vector>

namespace rgm {
namespace {

// Upper-case digits, so every escape written here reads like "%2F", never "%2f".
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Escapes of these characters are decoded, and they are the only characters a host name may hold.
bool IsUnreserved(char c) {
  return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool IsSubDelimiter(char c) {
  return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
// ASCII-only lowering; non-ASCII bytes pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// -1 marks a character that is not a hexadecimal digit; every caller tests for it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Byte 0xE9 becomes "%E9": the high nibble 0xE and the low nibble 0x9 each index kHexDigits.
void AppendEscape(unsigned char byte, std::string* out) {
  *out += '%';
  *out += kHexDigits[byte >> 4];
  *out += kHexDigits[byte & 0x0F];
}

// Normalises the escapes of a path (`allowQuestion` false) or a query.
bool NormaliseEncoded(std::string_view text, bool allowQuestion, std::string* out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    // Each escape is decoded and written again, so equal addresses compare equal: "%7e" becomes
    // "~", "%2f" becomes "%2F", and "%25" stays an escape.
    if (c == '%') {
      // Two hex digits must follow, so a "%" among the last two characters refuses the text.
      if (i + 2 >= text.size()) return false;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      const auto decoded = static_cast<unsigned char>(high * 16 + low);
      if (IsUnreserved(static_cast<char>(decoded))) {
        *out += static_cast<char>(decoded);
      } else {
        AppendEscape(decoded, out);
      }
      i += 2;
    } else if (byte <= 0x20 || byte == 0x7F) {
      // Spaces, control characters and DEL refuse the text instead of being escaped.
      return false;
    } else if (IsUnreserved(c) || IsSubDelimiter(c) || c == ':' || c == '@' || c == '/' ||
               (allowQuestion && c == '?')) {
      *out += c;
    } else {
      // Every byte from 0x80 up lands here, so UTF-8 text comes out as one escape per byte.
      AppendEscape(byte, out);
    }
  }
  return true;
}

// Resolves the "." and ".." segments of a path that begins with "/".
std::string RemoveDotSegments(std::string_view path) {
  std::vector<std::string_view> output;
  // Drops the leading "/", which the caller guarantees, so each piece between slashes, the last
  // included, is a segment.
  path.remove_prefix(1);
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const bool last = slash == std::string_view::npos;
    if (segment == ".") {
      // A final "." or ".." leaves an empty segment, so the result keeps its trailing slash:
      // "/a/b/.." gives "/a/".
      if (last) output.emplace_back();
    } else if (segment == "..") {
      // Popping only when something is there keeps ".." at the root: "/../x" gives "/x".
      if (!output.empty()) output.pop_back();
      if (last) output.emplace_back();
    } else {
      output.push_back(segment);
    }
    if (last) break;
    path.remove_prefix(slash + 1);
  }
  std::string result;
  for (std::string_view segment : output) {
    result += '/';
    result += segment;
  }
  return result.empty() ? std::string("/") : result;
}

// Lenient on purpose for the file name: a "%" without two hex digits after it is kept as written,
// and "%00" or "%2F" decode to NUL or "/", which IsUsableDownloadName then refuses.
std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    decoded += text[i];
  }
  return decoded;
}

// Fills url->host and url->port; url->port stays 0 when no port is written.
bool ReadHost(std::string_view authority, DownloadUrl* url) {
  std::string_view portText;
  bool hasPort = false;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    // close < 2 refuses "[]", whose bracket sits at index 1.
    if (close == std::string_view::npos || close < 2) return false;
    for (char c : authority.substr(1, close - 1)) {
      if (HexValue(c) < 0 && c != ':' && c != '.') return false;
    }
    url->host = "[";
    for (char c : authority.substr(1, close - 1)) url->host += Lower(c);
    url->host += ']';
    authority.remove_prefix(close + 1);
    if (!authority.empty()) {
      if (authority.front() != ':') return false;
      hasPort = true;
      portText = authority.substr(1);
    }
  } else {
    const std::size_t colon = authority.find(':');
    const std::string_view name = authority.substr(0, colon);
    // An authority such as ":80" has no name and is refused.
    if (name.empty()) return false;
    for (char c : name) {
      if (!IsUnreserved(c)) return false;
      url->host += Lower(c);
    }
    if (colon != std::string_view::npos) {
      hasPort = true;
      portText = authority.substr(colon + 1);
    }
  }
  if (!hasPort) return true;
  if (portText.empty()) return false;
  std::uint32_t port = 0;
  for (char c : portText) {
    if (!IsDigit(c)) return false;
    // The bound is tested after each digit, so a long run stops once it passes 65535 and cannot
    // wrap; "0080" gives 80.
    port = port * 10 + static_cast<std::uint32_t>(c - '0');
    if (port > 65535) return false;
  }
  // Port 0 is refused because DownloadUrl uses 0 to mean that no port was written.
  if (port == 0) return false;
  url->port = static_cast<std::uint16_t>(port);
  return true;
}

}  // namespace

std::optional<DownloadUrl> CanonicalDownloadUrl(std::string_view address) {
  while (!address.empty() && IsWhiteSpace(address.front())) address.remove_prefix(1);
  while (!address.empty() && IsWhiteSpace(address.back())) address.remove_suffix(1);
  // With the limit at 2048, a text over 8192 characters is refused here; a shorter text is
  // measured again once canonical.
  if (address.size() > 4 * kCanonicalUrlLimit) return std::nullopt;

  const std::size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  DownloadUrl url;
  for (char c : address.substr(0, schemeEnd)) url.scheme += Lower(c);
  if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
  address.remove_prefix(schemeEnd + 3);

  const std::size_t fragment = address.find('#');
  address = address.substr(0, fragment);
  const std::size_t authorityEnd = address.find_first_of("/?");
  const std::string_view authority = address.substr(0, authorityEnd);
  // Any "@" refuses the authority, so user names and passwords never reach ReadHost.
  if (authority.find('@') != std::string_view::npos || !ReadHost(authority, &url)) {
    return std::nullopt;
  }
  // What remains starts with "/" or "?", or is empty, which keeps the leading-slash rule of
  // RemoveDotSegments.
  address =
      authorityEnd == std::string_view::npos ? std::string_view() : address.substr(authorityEnd);

  const std::size_t question = address.find('?');
  std::string path;
  if (!NormaliseEncoded(address.substr(0, question), false, &path)) return std::nullopt;
  if (path.empty()) path = "/";
  url.path = RemoveDotSegments(path);
  bool hasQuery = question != std::string_view::npos;
  if (hasQuery && !NormaliseEncoded(address.substr(question + 1), true, &url.query)) {
    return std::nullopt;
  }

  url.canonical = url.scheme + "://" + url.host;
  if (url.port != 0) url.canonical += ":" + std::to_string(url.port);
  url.canonical += url.path;
  if (hasQuery) url.canonical += "?" + url.query;
  if (url.canonical.size() > kCanonicalUrlLimit) return std::nullopt;
  // The path holds a "/", so rfind succeeds; "/dl/maj%20v2.zip" gives "maj v2.zip", and "/" gives
  // an empty name.
  url.fileName = PercentDecode(url.path.substr(url.path.rfind('/') + 1));
  return url;
}

bool IsUsableDownloadName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '\0' || c == '/') return false;
#ifdef _WIN32
    if (c == '\\') return false;
#endif
  }
  return true;
}

std::int32_t ContentLengthValue(std::string_view header) {
  std::size_t i = 0;
  while (i < header.size() && header[i] == ' ') ++i;
  std::int64_t value = 0;
  bool any = false;
  for (; i < header.size() && IsDigit(header[i]); ++i) {
    any = true;
    value = value * 10 + (header[i] - '0');
    // value is 64-bit, so the first digit past INT32_MAX is caught before any overflow;
    // "3000000000" gives 0.
    if (value > INT32_MAX) return 0;
  }
  return any ? static_cast<std::int32_t>(value) : 0;
}

bool ContentLengthAbove(std::string_view header, std::int64_t limit) {
  while (!header.empty() && (header.front() == ' ' || header.front() == '\t'))
    header.remove_prefix(1);
  while (!header.empty() && (header.back() == ' ' || header.back() == '\t'))
    header.remove_suffix(1);
  if (header.empty()) return false;
  std::int64_t value = 0;
  bool huge = false;
  for (char c : header) {
    if (!IsDigit(c)) return false;
    // Once another digit could overflow, accumulation stops and the number counts as huge; the
    // loop still checks that each character is a digit.
    if (!huge && value > (INT64_MAX - 9) / 10) huge = true;
    if (!huge) value = value * 10 + (c - '0');
  }
  // With a limit of 1000, "1000" gives false, "1001" true, and " 12 3" false.
  return huge || value > limit;
}

}  // namespace rgm
