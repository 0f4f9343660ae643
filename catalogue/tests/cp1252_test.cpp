/*
 * Checks the conversions between the single-byte code page and UTF-8: every byte value makes the
 * round trip, known characters map both ways, and long texts convert like their pieces joined.
 * UTF-8 that the code page cannot hold, or that is malformed, becomes question marks.
 */
#include "catalogue/cp1252.h"

#include <gtest/gtest.h>

namespace rgm {
namespace {

TEST(Cp1252, AllBytesRoundTrip) {
  std::string all;
  // All 256 byte values, NUL and unassigned bytes included.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Cp1252, KnownCharacters) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  // The five unassigned bytes map to the code points of the same value, which is what lets every
  // byte make the round trip.
  const Case cases[] = {
      {"Cr\xE8me br\xFBl\xE9"
       "e",
       "Crème brûlée"},
      {"\x80", "€"},
      {"\x9C"
       "uf",
       "œuf"},
      {"\x8C", "Œ"},
      {"\x92", "’"},
      {"\x9F", "Ÿ"},
      {"\xA0", "\u00A0"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  }
}

TEST(Cp1252, LongTextConvertsLikeItsPieces) {
  const std::string piece =
      "Cr\xE8me \x9C"
      "uf \x80 abcdefgh ";
  std::string text;
  std::string expected;
  // Growing the text one piece at a time tries 40 lengths against the piecewise result.
  for (int i = 0; i < 40; ++i) {
    text += piece;
    expected += Cp1252ToUtf8(piece);
    EXPECT_EQ(Cp1252ToUtf8(text), expected) << text.size();
  }
}

TEST(Cp1252, UnstorableAndMalformedBecomeOneQuestionMarkEach) {
  struct Case {
    std::string utf8;
    std::string cp1252;
  };
  // A character the code page lacks gives one ? however many bytes it takes, while each byte of a
  // malformed sequence gives its own ?, as the surrogate and out-of-range cases show.
  const Case cases[] = {
      {"a\u4E2Db", "a?b"},    // CJK: not in the code page
      {"\U0001F600x", "?x"},  // 4-byte sequence
      {"\u0080", "?"},        // C1 control whose byte is taken by €
      {"a\x80"
       "b",
       "a?b"},          // stray continuation byte
      {"a\xC3", "a?"},  // truncated at the end
      {"\xE2\x82"
       "A",
       "??A"},                       // truncated before an ASCII letter
      {"\xC0\xAF", "??"},            // overlong encoding of '/'
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF5\x80\x80\x80", "????"},  // above U+10FFFF
      {"\xFF", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
}

}  // namespace
}  // namespace rgm
