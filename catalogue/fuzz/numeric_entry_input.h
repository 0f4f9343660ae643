// The input of the numeric entry fuzzer: a field as the window hands it to
// the keystroke filter, then what the user does to it, one step at a time.
//
//   byte 0      the field's maximum length (0: none)
//   byte 1, 2   the selection start and length (signed bytes: a selection
//               outside the text is part of the game)
//   the text    one byte per UTF-16 code unit up to a 0x00 byte (or to the
//               end of the input); 0xFF hi lo is the code unit hi * 256 + lo
//   the steps   one byte per typed character code (8 is Backspace), except
//               0xFF hi lo     the character code hi * 256 + lo
//               0xFE b3 .. b0  any int, big-endian (codes outside 1 to 0xFFFF)
//               0x00 s l       the user moves the caret or selects: the
//                              selection becomes start s, length l (signed)
// A missing byte at the end counts as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/numeric_entry.h"

namespace rgm::fuzz {

struct EntryStep {
  bool select = false;  // true: a selection change, else a typed key
  int key = 0;
  int start = 0;
  int length = 0;
};

struct EntrySession {
  EntryField field;
  std::vector<EntryStep> steps;
};

class EntryReader {
 public:
  EntryReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  int Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Signed() { return static_cast<std::int8_t>(static_cast<std::uint8_t>(Byte())); }
  int Unit() {
    const int hi = Byte();
    return hi * 256 + Byte();
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

inline EntrySession DecodeEntrySession(const std::uint8_t* data, std::size_t size) {
  EntryReader in(data, size);
  EntrySession s;
  s.field.maxLength = in.Byte();
  s.field.selectionStart = in.Signed();
  s.field.selectionLength = in.Signed();
  while (!in.AtEnd()) {
    const int b = in.Byte();
    if (b == 0) break;
    s.field.text.push_back(static_cast<char16_t>(b == 0xFF ? in.Unit() : b));
  }
  while (!in.AtEnd()) {
    EntryStep step;
    const int b = in.Byte();
    if (b == 0) {
      step.select = true;
      step.start = in.Signed();
      step.length = in.Signed();
    } else if (b == 0xFF) {
      step.key = in.Unit();
    } else if (b == 0xFE) {
      std::uint32_t v = 0;
      for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint32_t>(in.Byte());
      step.key = static_cast<int>(v);
    } else {
      step.key = b;
    }
    s.steps.push_back(step);
  }
  return s;
}

// The bytes that DecodeEntrySession reads back as `s` (selection and
// maximum length as bytes: values outside -128..127, or 0..255, are cut).
inline std::string EncodeEntrySession(const EntrySession& s) {
  std::string out;
  auto unit = [&out](int u) {
    out += static_cast<char>(0xFF);
    out += static_cast<char>((u >> 8) & 0xFF);
    out += static_cast<char>(u & 0xFF);
  };
  out += static_cast<char>(s.field.maxLength);
  out += static_cast<char>(s.field.selectionStart);
  out += static_cast<char>(s.field.selectionLength);
  for (const char16_t c : s.field.text) {
    if (c == 0 || c >= 0xFF) {
      unit(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '\0';
  for (const EntryStep& step : s.steps) {
    if (step.select) {
      out += '\0';
      out += static_cast<char>(step.start);
      out += static_cast<char>(step.length);
    } else if (step.key >= 1 && step.key < 0xFE) {
      out += static_cast<char>(step.key);
    } else if (step.key >= 0 && step.key <= 0xFFFF) {
      unit(step.key);
    } else {
      out += static_cast<char>(0xFE);
      const auto v = static_cast<std::uint32_t>(step.key);
      for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    }
  }
  return out;
}

}  // namespace rgm::fuzz
