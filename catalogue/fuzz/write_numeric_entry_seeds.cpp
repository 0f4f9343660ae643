// Writes the starting corpus of the numeric entry fuzzer into a folder:
//   numeric_entry_fuzz_seeds <folder>
// One seed per case of the filter worth reaching: separators, dropped
// characters, Backspace with and without a selection, the maximum length,
// caret moves between keys, text the filter would never write.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue/fuzz/numeric_entry_input.h"

namespace {

using rgm::EntryField;
using rgm::fuzz::EntrySession;
using rgm::fuzz::EntryStep;

// Keys typed one after the other; u'\b' is Backspace.
std::vector<EntryStep> Keys(const std::u16string& keys) {
  std::vector<EntryStep> steps;
  for (const char16_t c : keys) steps.push_back({false, c == u'\b' ? rgm::kKeyBackspace : int(c)});
  return steps;
}

EntryStep Select(int start, int length) { return {true, 0, start, length}; }

std::vector<EntryStep> operator+(std::vector<EntryStep> a, const std::vector<EntryStep>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: numeric_entry_fuzz_seeds <folder>\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const struct {
    const char* name;
    EntrySession session;
  } seeds[] = {
      {"price_with_comma", {{u"", 0, 0, 10}, Keys(u"12,5")}},
      {"price_with_point", {{u"", 0, 0, 10}, Keys(u"12.5")}},
      {"second_separator", {{u"12.5", 4, 0, 0}, Keys(u",.")}},
      {"separator_over_selection", {{u"12.5", 1, 3, 0}, Keys(u",")}},
      {"dropped_characters", {{u"1", 1, 0, 0}, Keys(u"a -e+Z\r\x16\x03\x18\x1a\x01")}},
      {"foreign_digits", {{u"", 0, 0, 0}, Keys(u"\u0663\uff15\u00b2")}},
      {"backspace_after_125", {{u"125", 3, 0, 0}, Keys(u"\b")}},
      {"backspace_over_selection", {{u"125", 1, 1, 0}, Keys(u"\b")}},
      {"backspace_at_start", {{u"125", 0, 2, 0}, Keys(u"\b\b\b")}},
      {"at_the_limit",
       {{u"1234567890", 10, 0, 10}, Keys(u"1") + std::vector{Select(9, 1)} + Keys(u"5")}},
      {"no_limit", {{u"", 0, 0, 0}, Keys(u"123456789012345678901234567890.5")}},
      {"caret_moves",
       {{u"", 0, 0, 0},
        Keys(u"1234") + std::vector{Select(1, 2)} + Keys(u"9") + std::vector{Select(0, 0)} +
            Keys(u"\b.") + std::vector{Select(2, 0)} + Keys(u".\b,")}},
      {"selection_outside_the_text",
       {{u"42", -3, 100, 0}, Keys(u"7") + std::vector{Select(120, -5)} + Keys(u"\b")}},
      {"text_not_a_number", {{u"Farine \U0001F600", 7, 2, 0}, Keys(u"5\b\b,")}},
      {"codes_out_of_range",
       {{u"3", 1, 0, 0}, {{false, -1}, {false, 0}, {false, 0x10000 + '4'}, {false, 0xFFFF}}}},
  };
  for (const auto& seed : seeds) {
    std::ofstream(out / seed.name, std::ios::binary) << rgm::fuzz::EncodeEntrySession(seed.session);
  }
  std::cout << std::size(seeds) << " seeds written to " << out << "\n";
  return 0;
}
