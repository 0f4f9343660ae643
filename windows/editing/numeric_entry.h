// The key handler that makes the keystroke filter of the numeric fields
// (catalogue/numeric_entry.h) the only way text enters such a field: the
// ingredient price Text5, the quantity Text6 and the edit field Text2 over a
// number column.
#pragma once

#include <functional>

#include "catalogue/numeric_entry.h"

class QLineEdit;

namespace rgm {

// The keystroke filter applied to a line edit: reads its text, selection and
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
