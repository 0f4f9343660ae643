// The keystroke filter of the numeric fields on its own: what typing and
// Backspace do to a field's text and caret.
#include "catalogue/numeric_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace rgm {
namespace {

// Types `keys` through the filter; u'\b' is Backspace.
EntryField Type(EntryField field, const std::u16string& keys) {
  for (const char16_t c : keys) field = SaisieText(field, c == u'\b' ? kKeyBackspace : int(c));
  return field;
}

TEST(NumericEntry, Table) {
  struct Case {
    const char* name;
    EntryField field;
    std::u16string keys;
    std::u16string expected;
    int caret;
  } cases[] = {
      {"comma becomes the point", {u"", 0, 0, 10}, u"12,5", u"12.5", 4},
      {"point kept", {u"", 0, 0, 10}, u"12.5", u"12.5", 4},
      {"second comma dropped", {u"12.5", 4, 0, 0}, u",", u"12.5", 4},
      {"second point dropped", {u"12.5", 2, 0, 0}, u".", u"12.5", 2},
      {"separator replaces a selection holding it", {u"12.5", 1, 3, 0}, u",", u"1.", 2},
      {"letters, space, minus dropped", {u"1", 1, 0, 0}, u"a -e+Z", u"1", 1},
      {"control characters dropped", {u"7", 1, 0, 0}, u"\x16\x03\x18\x1a\r\x01", u"7", 1},
      {"non-ASCII digits dropped", {u"", 0, 0, 0}, u"\u0663\uff15", u"", 0},
      {"insert at the caret", {u"15", 1, 0, 0}, u"2", u"125", 2},
      {"digit replaces a selection", {u"125", 0, 2, 0}, u"9", u"95", 1},
      {"backspace after 125", {u"125", 3, 0, 0}, u"\b", u"12", 2},
      {"backspace takes the selection and the character before", {u"125", 1, 1, 0}, u"\b", u"5", 0},
      {"backspace of a selection at the start", {u"125", 0, 2, 0}, u"\b", u"5", 0},
      {"backspace at the start", {u"125", 0, 0, 0}, u"\b", u"125", 0},
      {"backspace in an empty field", {u"", 0, 0, 0}, u"\b\b", u"", 0},
      {"11th character refused", {u"1234567890", 10, 0, 10}, u"1", u"1234567890", 10},
      {"replacing at the limit allowed", {u"1234567890", 9, 1, 10}, u"5", u"1234567895", 10},
      {"no limit", {u"123456789012", 12, 0, 0}, u"3", u"1234567890123", 13},
      {"a lone separator is a start", {u"", 0, 0, 0}, u",5", u".5", 2},
      // A text the filter did not write is not mended: a separator over a
      // selection that holds one is taken even when another stays.
      {"separator over one of two", {u"1.2.3", 2, 2, 0}, u",", u"1..3", 3},
      // Positions count UTF-16 code units, as the line edit does: a
      // character outside the basic plane takes two.
      {"caret after a surrogate pair", {u"\U0001F600", 2, 0, 0}, u"4", u"\U0001F6004", 3},
      {"selection past the end is cut to the text", {u"12", 1, 50, 0}, u"3", u"13", 2},
      {"caret before the start is the start", {u"12", -4, 0, 0}, u"3", u"312", 1},
      {"caret past the end is the end", {u"12", 9, 0, 0}, u"\b", u"1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EntryField after = Type(c.field, c.keys);
    EXPECT_TRUE(after.text == c.expected);
    EXPECT_EQ(after.selectionStart, c.caret);
    EXPECT_EQ(after.selectionLength, 0);
    EXPECT_EQ(after.maxLength, c.field.maxLength);
  }
}

TEST(NumericEntry, DroppedCharacterLeavesTheFieldAsItWas) {
  // Even a selection outside the text stays as it was: the field is not
  // touched at all.
  const EntryField field{u"1.5", 7, -2, 3};
  for (const int key : {int('a'), int('-'), int(' '), kKeyEnter, 22, 0, -1, 0x10000, int('.'),
                        int(','), int('9'), 0xFF10, 0xD83D}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(SaisieText(field, key), field);
  }
}

}  // namespace
}  // namespace rgm
