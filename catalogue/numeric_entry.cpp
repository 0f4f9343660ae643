/*
 * Applies one keystroke to a numeric field and returns a new field; the field passed in is never
 * changed, and every refused key returns it exactly as it was.
 */
#include "catalogue/numeric_entry.h"

#include <algorithm>
#include <string_view>

namespace rgm {

EntryField SaisieText(const EntryField& field, int keyAscii) {
  const int size = static_cast<int>(field.text.size());
  // Clamping keeps erase and replace inside the text: start 7 in "12" becomes 2, and length 5 from
  // start 1 becomes 1.
  const int start = std::clamp(field.selectionStart, 0, size);
  const int length = std::clamp(field.selectionLength, 0, size - start);
  EntryField out = field;

  if (keyAscii == kKeyBackspace) {
    out.text.erase(start, length);
    out.selectionStart = start;
    out.selectionLength = 0;
    if (start == 0) return out;
    out.text.erase(start - 1, 1);
    out.selectionStart = start - 1;
    return out;
  }

  if (keyAscii <= 0 || keyAscii > 0xFFFF) return field;
  char16_t c = static_cast<char16_t>(keyAscii);
  if (c == u'.' || c == u',') c = kDecimalSeparator;
  const bool digit = c >= u'0' && c <= u'9';
  if (!digit && c != kDecimalSeparator) return field;
  const std::u16string_view text = field.text;
  if (c == kDecimalSeparator && text.find(kDecimalSeparator) != text.npos &&
      text.substr(start, length).find(kDecimalSeparator) == text.npos) {
    return field;
  }
  // With maxLength 4, "1234" and nothing selected, 4 - 0 + 1 = 5 drops the digit; with one digit
  // selected, 4 lets it replace that digit.
  if (field.maxLength > 0 && size - length + 1 > field.maxLength) return field;

  out.text.replace(start, length, 1, c);
  out.selectionStart = start + 1;
  out.selectionLength = 0;
  return out;
}

}  // namespace rgm
