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
  return first == std::string_view::npos ? std::string_view() : typed.substr(first);
}

std::string NameAsStored(std::string_view typed, std::size_t width) {
  std::string bytes = Utf8ToCp1252(NameToStore(typed));
  if (bytes.size() > width) bytes.resize(width);
  return std::string(TrimSpaces(Cp1252ToUtf8(bytes)));
}

}  // namespace rgm
