/*
 * Builds a safe file name from a report title and saves a report under it. ReportFileName walks
 * the title and sends every character through CharacterLength until the first character that is
 * not a dot. After that it copies stretches of plain ASCII whole and checks only the other bytes.
 * Malformed bytes, control and forbidden characters and leading dots become '_', and the loop
 * stops before a character that would push the name past its budget. SaveReport joins that name to
 * the folder and passes the bytes to WriteFileAtomically.
 */
#include "report/report_file.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/atomic_file.h"

namespace rgm {
namespace {

// Every one of these characters is written as '_' in a file name.
constexpr std::string_view kForbidden = "/\\<>:\"|?*";

// The bytes a file name keeps as they are wherever they stand: printable
// ASCII but the forbidden characters.
constexpr std::array<bool, 256> kPlainNameBytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c)
    plain[c] = kForbidden.find(static_cast<char>(c)) == kForbidden.npos;
  return plain;
}();

// The length of the well-formed UTF-8 character at the start of `s`, or 0.
std::size_t CharacterLength(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  const std::size_t n = b0 < 0x80             ? 1
                        : (b0 & 0xE0) == 0xC0 ? 2
                        : (b0 & 0xF0) == 0xE0 ? 3
                        : (b0 & 0xF8) == 0xF0 ? 4
                                              : 0;
  if (n == 0 || n > s.size()) return 0;
  // Keeps the payload bits of the lead byte: 0x7F >> n is 0x1F for n = 2, 0x0F for 3 and 0x07 for
  // 4.
  unsigned long cp = n == 1 ? b0 : b0 & (0x7Fu >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr unsigned long kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80 for two bytes), values past
  // U+10FFFF and UTF-16 surrogates.
  if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string ReportFileName(std::string_view title, std::string_view extension) {
  // With ".rtf" this leaves 247 bytes for the title.
  const std::size_t maxTitle = kReportFileNameMaxBytes - extension.size();
  std::string name;
  name.reserve(std::min(title.size(), maxTitle) + extension.size());
  bool leading = true;
  while (!title.empty()) {
    // While leading is true, each character goes through the checks below, so that a leading dot
    // is seen and replaced rather than copied in bulk.
    if (!leading) {
      // A stretch of plain ASCII goes in at once.
      const std::size_t room = maxTitle - name.size();
      std::size_t plain = 0;
      while (plain < title.size() && plain < room &&
             kPlainNameBytes[static_cast<unsigned char>(title[plain])]) {
        ++plain;
      }
      name.append(title.substr(0, plain));
      title.remove_prefix(plain);
      if (title.empty() || name.size() == maxTitle) break;
    }
    std::size_t n = CharacterLength(title);
    bool replaced = false;
    if (n == 0) {
      replaced = true;
      // Only one byte is consumed, so each byte of a bad sequence becomes its own '_'.
      n = 1;
    } else if (n == 1) {
      const auto c = static_cast<unsigned char>(title[0]);
      replaced = c < 0x20 || c == 0x7F || kForbidden.find(title[0]) != std::string_view::npos ||
                 (leading && c == '.');
    }
    // The leading stretch ends at the first character that is not a dot, even when that character
    // is itself replaced.
    if (title[0] != '.') leading = false;
    // The cut falls before a whole character, never inside a multi-byte sequence; a replaced byte
    // costs one byte of room.
    if (name.size() + (replaced ? 1 : n) > maxTitle) break;
    if (replaced) {
      name += '_';
    } else {
      name.append(title.substr(0, n));
    }
    title.remove_prefix(n);
  }
  // An empty title gives "_" before the extension.
  if (name.empty()) name += '_';
  name += extension;
  return name;
}

Status SaveReport(const std::filesystem::path& folder, std::string_view title, std::string_view rtf,
                  std::filesystem::path* written, std::string_view extension) {
  const std::string name = ReportFileName(title, extension);
  *written = folder / std::u8string(name.begin(), name.end());
  return WriteFileAtomically(*written, rtf);
}

}  // namespace rgm
