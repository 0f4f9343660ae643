/*
 * Checks and normalises typed names and compares them ignoring case, working directly on UTF-8
 * bytes. CheckName, NameToStore and NameAsStored give a typed name its stored form.
 * EqualIgnoringCase and FoldHash both fold through FoldedByte, so a hash table keyed with FoldHash
 * and FoldEqual groups names exactly as the comparison does.
 */
#include "catalogue/names.h"

#include "catalogue/cp1252.h"
#include "catalogue/numbers.h"

namespace rgm {

bool HasForbiddenNameCharacter(std::string_view utf8) {
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

NameFault CheckName(std::string_view typed) {
  if (HasForbiddenNameCharacter(typed)) return NameFault::kForbiddenCharacter;
  if (NameToStore(typed).empty()) return NameFault::kEmpty;
  return NameFault::kNone;
}

std::string_view NameToStore(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  // Only leading spaces go: "  Tarte " becomes "Tarte ". The view points into typed.
  return first == std::string_view::npos ? std::string_view() : typed.substr(first);
}

std::string NameAsStored(std::string_view typed, std::size_t width) {
  std::string bytes = Utf8ToCp1252(NameToStore(typed));
  // Windows-1252 holds one byte per character, so this cuts at width characters.
  if (bytes.size() > width) bytes.resize(width);
  return std::string(TrimSpaces(Cp1252ToUtf8(bytes)));
}

namespace {

unsigned char FoldedByte(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // Ÿ is the one capital whose lowered form has another lead byte, so its first byte is mapped
  // here and its second byte below.
  if (c == 0xC5 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xB8) return 0xC3;
  if (i == 0) return c;
  const auto lead = static_cast<unsigned char>(s[i - 1]);
  if (lead == 0xC3 && c >= 0x80 && c <= 0x9E && c != 0x97)
    return static_cast<unsigned char>(c + 32);
  if (lead == 0xC5 && (c == 0x92 || c == 0xA0 || c == 0xBD))
    return static_cast<unsigned char>(c + 1);
  if (lead == 0xC5 && c == 0xB8) return 0xBF;  // Ÿ (C5 B8) lowers to ÿ (C3 BF)
  return c;
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedByte(a, i) != FoldedByte(b, i)) return false;
  }
  return true;
}

std::size_t FoldHash::operator()(std::string_view s) const {
  // FNV-1a run over the folded bytes.
  std::size_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < s.size(); ++i) {
    h ^= FoldedByte(s, i);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace rgm
