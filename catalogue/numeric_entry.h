// The keystroke filter of the numeric fields (the ingredient price, the
// quantity and the edit field over a number column of the main list): what
// one typed character does to the text of such a field.
//
// The filter admits the digits 0 to 9 and one decimal separator, and writes
// the admitted character into the field itself. The separator is always ".":
// the program reads and writes numbers with "." whatever the user's regional
// settings, and a "," typed on a French keyboard is turned into it.
//
// A field is worked on as UTF-16 text with positions counted in UTF-16 code
// units, as the window toolkit counts them, so that a caret or a selection
// read from a line edit means the same characters here.
#pragma once

#include <string>

namespace rgm {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr char16_t kDecimalSeparator = u'.';

// What the filter reads and writes of a field: its text, and its selection
// given as a start and a length. With nothing selected the length is 0 and
// the start is the caret. `maxLength` 0 means no limit. A selection that
// does not lie within the text is read as its part that does (a start below
// 0 as 0, a start past the end as the end, a length past the end as the rest).
struct EntryField {
  std::u16string text;
  int selectionStart = 0;
  int selectionLength = 0;
  int maxLength = 0;

  bool operator==(const EntryField&) const = default;
};

// The field after one typed character `keyAscii` (a character code), in
// numbers-only mode:
// - Backspace (8): the selection is deleted and the caret stays where it
//   began; then, unless the caret is at the start, the character before the
//   caret is removed too (so a selection and the character before it both
//   go) and the caret moves one position left. Nothing is left selected.
// - Any other character: "." and "," become the decimal separator; anything
//   but a digit 0-9 or the separator is dropped; a separator is dropped when
//   the text already holds one and the selection holds none (so a text of
//   digits and one separator never gets a second one); a character that would
//   make the text longer than `maxLength` is dropped. Otherwise the character
//   replaces the selection (or is inserted at the caret) and the caret ends
//   after it, with nothing selected.
// A dropped character leaves the field exactly as it was. Enter and every
// other control character are dropped, and so is a code outside 1 to 0xFFFF.
// So a field that holds only digits and at most one separator, within its
// maximum length, still does after any character.
EntryField SaisieText(const EntryField& field, int keyAscii);

}  // namespace rgm
