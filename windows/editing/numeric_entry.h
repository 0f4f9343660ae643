// The keystroke filter of the numeric fields (the ingredient price Text5, the
// quantity Text6 and the edit field Text2 over a number column), and the key
// handler that makes it the only way text enters such a field.
//
// The filter admits the digits 0 to 9 and one decimal separator, and writes
// the admitted character into the field itself. The separator is always ".":
// the program reads and writes numbers with "." whatever the user's regional
// settings, and a "," typed on a French keyboard is turned into it.
#pragma once

#include <QChar>
#include <QString>
#include <functional>

class QLineEdit;

namespace rgm {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr QChar kDecimalSeparator = u'.';

// What the filter reads and writes of a field: its text, and its selection
// given as a start and a length. With nothing selected the length is 0 and
// the start is the caret. `maxLength` 0 means no limit.
struct EntryField {
  QString text;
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
//   go) and the caret moves one position left.
// - Any other character: "." and "," become the decimal separator; anything
//   but a digit 0-9 or the separator is dropped; a separator is dropped when
//   the text already holds one outside the selection; a character that would
//   make the text longer than `maxLength` is dropped. Otherwise the character
//   replaces the selection (or is inserted at the caret) and the caret ends
//   after it, with nothing selected.
// A dropped character leaves the field exactly as it was. Enter and every
// other control character are dropped.
EntryField SaisieText(const EntryField& field, int keyAscii);

// The same filter applied to a line edit: reads its text, selection and
// maximum length, and writes the result back (text, then caret). The field
// is left untouched when the character is dropped.
void SaisieText(QLineEdit& field, int keyAscii);

// What a key handler decides for one typed character.
enum class Keystroke {
  kCancel,  // the field does not receive the keystroke itself
  kLet,     // the field handles the keystroke as it normally would
};

// Called for every character typed into a field: `keyAscii` is 8 for
// Backspace, 13 for Enter (Return or keypad Enter), otherwise the code of
// each character the key produces (control characters included: Ctrl+V
// arrives as 22).
using KeyHandler = std::function<Keystroke(int keyAscii)>;

// Installs `handler` on `field` (the handler lives as long as the field).
// Moving and selecting keys (arrows, Home, End, with Shift or Ctrl), Delete,
// Tab and the modifier keys alone reach the field as usual. Backspace, Enter
// and every key that produces characters go to the handler, and with kCancel
// the field never sees them: standard shortcuts (paste by Ctrl+V, cut, undo,
// redo, select all) are key presses like any other. While `guarded()`
// answers true (always when it is empty), nothing else can put text into the
// field: the other keys without a character (Shift+Insert, Shift+Delete,
// the Paste key) are cancelled, input-method text, drag and drop and the
// middle-button paste are refused, and the context menu offers only Copy and
// Select All (in the toolkit's French).
void InstallKeyHandler(QLineEdit& field, KeyHandler handler, std::function<bool()> guarded = {});

// The key handler of a numeric field (Text5, Text6): every typed character
// goes through SaisieText; Enter then runs `confirm` (even when the field is
// empty); the keystroke itself is always cancelled, so the field changes
// only through what SaisieText wrote.
void InstallNumericEntry(QLineEdit& field, std::function<void()> confirm);

}  // namespace rgm
