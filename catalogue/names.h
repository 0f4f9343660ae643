// The one rule for every name that the catalogue stores: the name of an
// ingredient, of a recipe or of a menu, typed for a creation, for a
// composition or for a rename.
//
//   - A character below U+0020 (NUL, tabulation, line breaks and the other
//     control characters) or U+007F refuses the name: such a character shows
//     as nothing in the lists, and a name that starts with NUL is skipped by
//     the loader, so the item could not be seen.
//   - Leading spaces are dropped: the loaders take a recipe or menu record
//     whose name starts with a space for a deleted one.
//   - A name of spaces only is empty.
//   - A character that Windows-1252 cannot hold is stored as "?", and a name
//     longer than its field is cut, as for every field text.
// Two names name the same item when their stored forms (NameAsStored) agree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rgm {

enum class NameFault {
  kNone,
  kForbiddenCharacter,  // a character below U+0020, or U+007F
  kEmpty,               // nothing but spaces
};

// True when the UTF-8 text holds a character below U+0020 or U+007F. (These
// are single bytes in UTF-8 and never part of a longer sequence.)
bool HasForbiddenNameCharacter(std::string_view utf8);

// What the rule says of a typed name: a forbidden character first, then an
// empty name.
NameFault CheckName(std::string_view typed);

// The text written into the name field: the typed name without its leading
// spaces.
std::string_view NameToStore(std::string_view typed);

// The name as its record reads it back once stored in a field of `width`
// characters, without the padding: NameToStore converted to Windows-1252
// ("?" for what it cannot hold), cut to `width`, trailing spaces dropped,
// back in UTF-8. The duplicate checks compare this form.
std::string NameAsStored(std::string_view typed, std::size_t width);

// The one comparison of names ignoring case, for finding an item by a name
// typed in another case. Equal once upper-case letters of the Windows-1252 repertoire are lowered
// (A-Z, À-Þ, Œ, Š, Ž, Ÿ); the texts are UTF-8 and lowering keeps byte
// lengths.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// A hash that agrees with EqualIgnoringCase.
struct FoldHash {
  std::size_t operator()(std::string_view s) const;
};
struct FoldEqual {
  bool operator()(std::string_view a, std::string_view b) const { return EqualIgnoringCase(a, b); }
};

}  // namespace rgm
