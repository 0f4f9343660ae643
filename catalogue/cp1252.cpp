/*
 * Converts between Windows-1252 bytes and UTF-8. Cp1252ToUtf8 takes one of three paths: text with
 * no byte at or above 0x80 is copied as it is, text of up to kShortText bytes is expanded into a
 * stack buffer by ConvertInto, and longer text is appended to *out run by run. Both expanding
 * paths read kHighUtf8, which is built at compile time from kHigh. Utf8ToCp1252 decodes each UTF-8
 * sequence and maps it back through FromCodePoint, which searches the same kHigh.
 */
#include "catalogue/cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace rgm {
namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined bytes map to the C1
// control of the same value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct Utf8Sequence {
  char bytes[3];
  std::size_t length;
};

// The UTF-8 form of the bytes 0x80 to 0xFF.
constexpr std::array<Utf8Sequence, 128> MakeHighTable() {
  std::array<Utf8Sequence, 128> table{};
  for (int b = 0x80; b <= 0xFF; ++b) {
    // Bytes 0xA0 to 0xFF are their own code points, so only 0x80 to 0x9F go through kHigh.
    const char32_t cp =
        b < 0xA0 ? kHigh[static_cast<std::size_t>(b - 0x80)] : static_cast<char32_t>(b);
    Utf8Sequence& entry = table[static_cast<std::size_t>(b - 0x80)];
    // Every code point reached here is below 0x10000, so two or three bytes suffice. For example,
    // byte 0xE9 is U+00E9, which gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    if (cp < 0x800) {
      entry.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
      entry.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
      entry.length = 2;
    } else {
      entry.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
      entry.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      entry.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
      entry.length = 3;
    }
  }
  return table;
}

constexpr std::array<Utf8Sequence, 128> kHighUtf8 = MakeHighTable();

// U+0000 to U+007F and U+00A0 to U+00FF map to themselves. Anything else is found by a linear
// search of the 32 entries of kHigh, the five C1 controls included, and a code point absent from
// kHigh, such as U+0080, becomes '?'.
char FromCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Writes the UTF-8 form of bytes at dst, which has room for 3 * bytes.size()
// bytes; returns the end of what was written.
char* ConvertInto(std::string_view bytes, char* dst) {
  const char* s = bytes.data();
  const char* const end = s + bytes.size();
  while (s < end) {
    while (end - s >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s, 8);
      if ((word & 0x8080808080808080ULL) != 0) break;
      std::memcpy(dst, &word, 8);
      s += 8;
      dst += 8;
    }
    if (s == end) break;
    const auto b = static_cast<unsigned char>(*s++);
    if (b < 0x80) {
      *dst++ = static_cast<char>(b);
      continue;
    }
    // All three bytes are written whatever the length. After a two-byte sequence, the third byte
    // is overwritten by the next output or lies past the returned end, which the 3 * size room
    // allows.
    const Utf8Sequence& seq = kHighUtf8[b - 0x80];
    dst[0] = seq.bytes[0];
    dst[1] = seq.bytes[1];
    dst[2] = seq.bytes[2];
    dst += seq.length;
  }
  return dst;
}

// Fields of the record files are far shorter than this.
constexpr std::size_t kShortText = 256;

// True when every byte is below 0x80: the text is its own UTF-8.
bool IsAscii(std::string_view bytes) {
  const char* s = bytes.data();
  const char* const end = s + bytes.size();
  std::uint64_t high = 0;
  // ORs every word together so that one test of the high bits at the end covers the whole text.
  // Tail bytes land in the lowest byte, which the mask also tests.
  for (; end - s >= 8; s += 8) {
    std::uint64_t word;
    std::memcpy(&word, s, 8);
    high |= word;
  }
  for (; s < end; ++s) high |= static_cast<unsigned char>(*s);
  return (high & 0x8080808080808080ULL) == 0;
}

}  // namespace

void Cp1252ToUtf8(std::string_view bytes, std::string* out) {
  if (IsAscii(bytes)) {
    out->assign(bytes.data(), bytes.size());
    return;
  }
  if (bytes.size() <= kShortText) {
    char buffer[3 * kShortText];
    const char* end = ConvertInto(bytes, buffer);
    out->assign(buffer, static_cast<std::size_t>(end - buffer));
    return;
  }
  out->clear();
  if (out->capacity() < bytes.size()) out->reserve(bytes.size() + 16);
  const char* s = bytes.data();
  const char* const end = s + bytes.size();
  // run marks the first ASCII byte not yet appended. Each run goes out in one append just before
  // the high byte that ends it, and the last run goes out after the loop.
  const char* run = s;
  while (true) {
    while (end - s >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s, 8);
      if ((word & 0x8080808080808080ULL) != 0) break;
      s += 8;
    }
    while (s < end && static_cast<unsigned char>(*s) < 0x80) ++s;
    if (s == end) break;
    out->append(run, static_cast<std::size_t>(s - run));
    const Utf8Sequence& seq = kHighUtf8[static_cast<unsigned char>(*s) - 0x80];
    out->append(seq.bytes, seq.length);
    run = ++s;
  }
  out->append(run, static_cast<std::size_t>(s - run));
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  Cp1252ToUtf8(bytes, &out);
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  while (i < n) {
    unsigned char b = byte(i);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte sets the length, its payload bits and the least code point that length may
    // encode. Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF leave len at 0 and so count as malformed.
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2, cp = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3, cp = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4, cp = b & 0x07, min = 0x10000;
    }
    bool valid = len != 0 && i + len <= n;
    for (std::size_t k = 1; valid && k < len; ++k) {
      unsigned char c = byte(i + k);
      if ((c & 0xC0) != 0x80) {
        valid = false;
      } else {
        cp = (cp << 6) | (c & 0x3F);
      }
    }
    if (valid && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    // A malformed sequence advances by one byte only, so its remaining bytes are judged again as
    // lead bytes; a truncated E2 82 thus gives two '?'.
    if (!valid) {
      out.push_back('?');
      ++i;
      continue;
    }
    // A well-formed character outside Windows-1252 consumes all its bytes and yields a single '?'.
    out.push_back(FromCodePoint(cp));
    i += len;
  }
  return out;
}

}  // namespace rgm
