// Types arbitrary keys, between arbitrary caret moves and selections, into a
// numeric field through the keystroke filter (the input's layout is in
// numeric_entry_input.h), and checks what the filter promises at every step:
//   - a dropped character leaves the field exactly as it was; every
//     character but a digit, ".", "," and Backspace is dropped;
//   - otherwise only the selection (and, for Backspace, the one character
//     before it) goes, at most one digit or "." comes in its place, the
//     caret ends within the text right after what changed, nothing stays
//     selected, and the maximum length never changes;
//   - a digit is refused only at the maximum length, a separator only then
//     or when the text holds one and the selection none;
//   - a separator just typed is not typed twice, and Backspace takes back a
//     character just inserted;
//   - a field holding a number being typed (digits and at most one ".",
//     within the maximum length) still holds one after every step, and
//     both number readers read the same value from the text it ends on.
// The same steps also run on an empty field of the same maximum length,
// which must hold a number being typed throughout.
// The checks themselves carry no coverage instrumentation: they would only
// slow each run down and feed the fuzzer features of the harness.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/fuzz/numeric_entry_input.h"
#include "catalogue/numbers.h"
#include "catalogue/numeric_entry.h"

namespace {

using rgm::EntryField;
using rgm::kKeyBackspace;

#define RGM_UNTRACED __attribute__((no_sanitize("coverage")))

RGM_UNTRACED void Check(bool promise) {
  if (!promise) std::abort();
}

RGM_UNTRACED bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Digits and at most one separator, within the maximum length.
RGM_UNTRACED bool IsNumberBeingTyped(const EntryField& f) {
  if (f.maxLength > 0 && f.text.size() > static_cast<std::size_t>(f.maxLength)) return false;
  int separators = 0;
  for (const char16_t c : f.text) {
    if (c == rgm::kDecimalSeparator) {
      ++separators;
    } else if (!IsDigit(c)) {
      return false;
    }
  }
  return separators <= 1;
}

// The two number readers agree on a number being typed: the strict one
// reads it whole (or finds it too large, where the leading one gives 0).
RGM_UNTRACED void CheckReadersAgree(const EntryField& f) {
  std::string ascii(f.text.begin(), f.text.end());
  const std::optional<double> strict = rgm::StrictNumberValue(ascii);
  const double leading = rgm::LeadingNumberValue(ascii);
  const bool hasDigit = ascii.find_first_of("0123456789") != std::string::npos;
  if (!hasDigit) {
    Check(!strict && leading == 0);
    return;
  }
  Check(strict.value_or(0) == leading);
  Check(!strict || *strict >= 0);
  // What fits a field is kept as typed.
  if (strict) Check(rgm::FitNumberText(ascii, ascii.size()) == ascii);
}

// Compared as bytes: one memcmp rather than a loop of char16_t compares.
RGM_UNTRACED bool Same(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

RGM_UNTRACED bool Same(const EntryField& a, const EntryField& b) {
  return Same(a.text, b.text) && a.selectionStart == b.selectionStart &&
         a.selectionLength == b.selectionLength && a.maxLength == b.maxLength;
}

RGM_UNTRACED bool HasSeparator(std::u16string_view text) {
  for (const char16_t c : text) {
    if (c == rgm::kDecimalSeparator) return true;
  }
  return false;
}

RGM_UNTRACED EntryField Step(const EntryField& f, int key) {
  const EntryField g = rgm::SaisieText(f, key);
  const std::u16string_view before = f.text;
  const std::u16string_view after = g.text;
  const int size = static_cast<int>(before.size());
  const int start = f.selectionStart < 0 ? 0 : f.selectionStart > size ? size : f.selectionStart;
  const int length = f.selectionLength < 0              ? 0
                     : f.selectionLength > size - start ? size - start
                                                        : f.selectionLength;
  const std::u16string_view head = before.substr(0, start);
  const std::u16string_view tail = before.substr(start + length);

  Check(g.maxLength == f.maxLength);
  if (key == kKeyBackspace) {
    const int caret = start > 0 ? start - 1 : 0;
    Check(g.selectionStart == caret && g.selectionLength == 0);
    Check(after.size() == static_cast<std::size_t>(caret) + tail.size());
    Check(Same(after.substr(0, caret), head.substr(0, caret)) && Same(after.substr(caret), tail));
    return g;
  }

  char16_t typed = 0;
  if (key == '.' || key == ',') typed = rgm::kDecimalSeparator;
  if (key >= '0' && key <= '9') typed = static_cast<char16_t>(key);
  const bool room = f.maxLength == 0 || size - length + 1 <= f.maxLength;
  const bool separatorKept = typed == rgm::kDecimalSeparator && HasSeparator(before) &&
                             !HasSeparator(before.substr(start, length));
  const bool accepted = typed != 0 && room && !separatorKept;
  if (!accepted) {
    Check(Same(g, f));
    return g;
  }
  Check(g.selectionStart == start + 1 && g.selectionLength == 0);
  Check(after.size() == head.size() + 1 + tail.size());
  Check(Same(after.substr(0, start), head) && after[start] == typed &&
        Same(after.substr(start + 1), tail));

  // Typed again at once, the separator is refused.
  if (typed == rgm::kDecimalSeparator) {
    Check(Same(rgm::SaisieText(g, '.'), g) && Same(rgm::SaisieText(g, ','), g));
  }
  // Backspace right after takes back what was typed over nothing.
  if (length == 0) {
    const EntryField back = rgm::SaisieText(g, kKeyBackspace);
    Check(Same(back.text, f.text) && back.selectionStart == start);
  }
  return g;
}

RGM_UNTRACED void Run(EntryField field, const std::vector<rgm::fuzz::EntryStep>& steps,
                      bool fromEmpty) {
  bool number = IsNumberBeingTyped(field);
  Check(!fromEmpty || number);
  for (const rgm::fuzz::EntryStep& step : steps) {
    if (step.select) {
      field.selectionStart = step.start;
      field.selectionLength = step.length;
      continue;
    }
    field = Step(field, step.key);
    if (number) Check(IsNumberBeingTyped(field));
  }
  // The readers see the text the steps end on (reading it at every step
  // would cost more than the steps themselves).
  if (number) CheckReadersAgree(field);
}

}  // namespace

extern "C" RGM_UNTRACED int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const rgm::fuzz::EntrySession session = rgm::fuzz::DecodeEntrySession(data, size);
  Run(session.field, session.steps, false);
  EntryField empty;
  empty.maxLength = session.field.maxLength;
  Run(empty, session.steps, true);
  return 0;
}
