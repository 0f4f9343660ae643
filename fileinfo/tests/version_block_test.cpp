/*
 * Tests the version-block parser on raw bytes. It covers translation key text, the choice of the
 * first translation only, lookup that ignores case, values cut at a NUL, and walks over truncated
 * or damaged node lengths, plus UTF-8/UTF-16 conversion. Blocks come from VersionBlock or from
 * VersionNode trees encoded with EncodeVersionNode. Some tests then patch header bytes found by
 * searching for a node's UTF-16LE key.
 */
#include "fileinfo/version_block.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fileinfo/tests/image_builders.h"

namespace rgm {
namespace {

using testing::Bytes;
using testing::VersionBlock;

constexpr Translation kFrench1252{0x040C, 0x04E4};
constexpr Translation kEnglishUnicode{0x0409, 0x04B0};

// Mirrors ProgramStrings from the image builders, in VersionStrings field order.
VersionStrings Expected(const std::string& version = "3.2.1") {
  return {"Société des Crèmes", "Prix de Revient Exact", version,        "Ragouminette",
          "Copyright (C) 2026", "Ragouminette.exe",      "Ragouminette", version + " produit"};
}

// Compares field by field so a failure names the wrong field.
void ExpectStrings(const VersionStrings& actual, const VersionStrings& expected) {
  EXPECT_EQ(actual.companyName, expected.companyName);
  EXPECT_EQ(actual.fileDescription, expected.fileDescription);
  EXPECT_EQ(actual.fileVersion, expected.fileVersion);
  EXPECT_EQ(actual.internalName, expected.internalName);
  EXPECT_EQ(actual.legalCopyright, expected.legalCopyright);
  EXPECT_EQ(actual.originalFileName, expected.originalFileName);
  EXPECT_EQ(actual.productName, expected.productName);
  EXPECT_EQ(actual.productVersion, expected.productVersion);
}

void ExpectEmpty(const VersionStrings& actual) { ExpectStrings(actual, VersionStrings{}); }

// A block whose root holds one string table with the given nodes, and the
// translation 040C04E4.
Bytes BlockWithStrings(std::vector<VersionNode> strings) {
  VersionNode table;
  table.key = "040C04E4";
  table.children = std::move(strings);
  VersionNode stringFileInfo;
  stringFileInfo.key = "StringFileInfo";
  stringFileInfo.children.push_back(std::move(table));
  VersionNode translation;
  translation.key = "Translation";
  translation.type = 0;
  translation.value = {0x0C, 0x04, 0xE4, 0x04};
  translation.valueLength = 4;
  VersionNode varFileInfo;
  varFileInfo.key = "VarFileInfo";
  varFileInfo.children.push_back(std::move(translation));
  VersionNode root;
  root.key = "VS_VERSION_INFO";
  root.type = 0;
  root.children.push_back(std::move(stringFileInfo));
  root.children.push_back(std::move(varFileInfo));
  return EncodeVersionNode(root);
}

// Language then code page, each four upper-case hex digits with leading zeros.
TEST(TranslationKeyTest, IsEightUpperCaseHexDigits) {
  EXPECT_EQ(TranslationKey(kFrench1252), "040C04E4");
  EXPECT_EQ(TranslationKey(kEnglishUnicode), "040904B0");
  EXPECT_EQ(TranslationKey({0x0000, 0x000A}), "0000000A");
  EXPECT_EQ(TranslationKey({0xFFFF, 0xABCD}), "FFFFABCD");
}

TEST(VersionBlockTest, ReadsTheStringsOfTheFirstTranslationOnly) {
  const Bytes block =
      VersionBlock({kFrench1252, kEnglishUnicode}, {"040904B0", "040C04E4"}, "2.1.0");
  ASSERT_TRUE(FirstTranslation(block).has_value());
  EXPECT_EQ(FirstTranslation(block)->language, 0x040C);
  EXPECT_EQ(FirstTranslation(block)->codePage, 0x04E4);
  ExpectStrings(ReadVersionStrings(block), Expected("2.1.0"));
}

TEST(VersionBlockTest, StringsUnderTheSecondTranslationOnlyAreNotRead) {
  ExpectEmpty(ReadVersionStrings(VersionBlock({kFrench1252, kEnglishUnicode}, {"040904B0"})));
}

TEST(VersionBlockTest, KeysAreComparedWithoutCase) {
  // A lower-case table key and an upper-case query path both still match.
  ExpectStrings(ReadVersionStrings(VersionBlock({kFrench1252}, {"040c04e4"})), Expected());
  // The block names it "OriginalFilename"; the program asks for "OriginalFileName".
  EXPECT_EQ(QueryVersionString(VersionBlock({kFrench1252}, {"040C04E4"}),
                               "\\stringfileinfo\\040C04E4\\ORIGINALFILENAME"),
            "Ragouminette.exe");
}

TEST(VersionBlockTest, MissingOrShortTranslationLeavesEverythingEmpty) {
  // With no translation at all, no table is chosen even though one exists.
  ExpectEmpty(ReadVersionStrings(VersionBlock({}, {"040C04E4"})));

  VersionNode root;
  root.key = "VS_VERSION_INFO";
  VersionNode stringFileInfo;
  stringFileInfo.key = "StringFileInfo";
  root.children.push_back(stringFileInfo);
  EXPECT_FALSE(FirstTranslation(EncodeVersionNode(root)).has_value());

  Bytes shortTranslation = BlockWithStrings({TextNode("FileVersion", "1.0")});
  // Declare a 2-byte translation value: less than one entry.
  const Bytes key = {'T', 0, 'r', 0, 'a', 0};
  auto at = std::search(shortTranslation.begin(), shortTranslation.end(), key.begin(), key.end());
  ASSERT_NE(at, shortTranslation.end());
  const std::size_t node = static_cast<std::size_t>(at - shortTranslation.begin()) - 6;
  shortTranslation[node + 2] = 2;
  EXPECT_FALSE(FirstTranslation(shortTranslation).has_value());
  EXPECT_EQ(ReadVersionStrings(shortTranslation).fileVersion, "");
}

TEST(VersionBlockTest, ValueIsReadUpToItsFirstNul) {
  // The NUL at index 3 ends the value at "1.2".
  VersionNode embedded = TextNode("FileVersion", std::string("1.2\0tail", 8));
  VersionNode noNul = TextNode("ProductVersion", "4.5");
  noNul.value.resize(noNul.value.size() - 2);  // drop the NUL
  noNul.valueLength = 3;
  VersionNode empty = TextNode("CompanyName", "");
  VersionNode noValue;
  noValue.key = "FileDescription";
  const std::string longText(300, 'x');
  const Bytes block =
      BlockWithStrings({embedded, noNul, empty, noValue, TextNode("LegalCopyright", longText)});
  const VersionStrings strings = ReadVersionStrings(block);
  EXPECT_EQ(strings.fileVersion, "1.2");
  EXPECT_EQ(strings.productVersion, "4.5");
  EXPECT_EQ(strings.companyName, "");
  EXPECT_EQ(strings.fileDescription, "");
  EXPECT_EQ(strings.legalCopyright, longText);  // read whole, not cut
  // An absent key gives nullopt, unlike an empty value, which gives "".
  EXPECT_EQ(QueryVersionString(block, "\\StringFileInfo\\040C04E4\\InternalName"), std::nullopt);
}

TEST(VersionBlockTest, StringLongerThanItsNodeIsLeftEmpty) {
  VersionNode tooLong = TextNode("FileVersion", "9.9");
  tooLong.valueLength = 40;  // characters, far past the node's end
  // A bad value length empties only that string; the following sibling is still read.
  const Bytes block = BlockWithStrings({tooLong, TextNode("ProductName", "Ragouminette")});
  const VersionStrings strings = ReadVersionStrings(block);
  EXPECT_EQ(strings.fileVersion, "");
  EXPECT_EQ(strings.productName, "Ragouminette");
}

TEST(VersionBlockTest, EveryTruncationOfABlockReadsNothing) {
  const Bytes block = VersionBlock({kFrench1252}, {"040C04E4"});
  // Every proper prefix, from 0 bytes up to size - 1, leaves some declared length past the end, so
  // nothing is read.
  for (std::size_t n = 0; n < block.size(); ++n) {
    const Bytes cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    SCOPED_TRACE(n);
    ExpectEmpty(ReadVersionStrings(cut));
  }
  ExpectStrings(ReadVersionStrings(block), Expected());
}

TEST(VersionBlockTest, DamagedNodeLengthsEndTheWalkWithoutReadingOutside) {
  const Bytes good =
      BlockWithStrings({TextNode("CompanyName", "A"), TextNode("FileVersion", "1.0")});
  const Bytes key = {'C', 0, 'o', 0, 'm', 0, 'p', 0};
  // Start of the CompanyName node, 6 bytes before its key; the patch below rewrites its 16-bit
  // little-endian length.
  const std::size_t company =
      static_cast<std::size_t>(std::search(good.begin(), good.end(), key.begin(), key.end()) -
                               good.begin()) -
      6;
  struct Case {
    const char* what;
    std::uint16_t length;
    const char* fileVersion;
  };
  // Each damaged length except the last ends the walk before FileVersion. Nodes start on 4-byte
  // boundaries, so the odd 35 rounds up to 36 and the walk still reaches the next node.
  const Case cases[] = {
      {"zero length", 0, ""},
      {"shorter than its header", 5, ""},
      {"shorter than its key", 10, ""},
      {"longer than its parent", 0xFFF0, ""},
      {"odd length, next node realigned", 35, "1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes block = good;
    block[company] = static_cast<std::uint8_t>(c.length & 0xFF);
    block[company + 1] = static_cast<std::uint8_t>(c.length >> 8);
    EXPECT_EQ(ReadVersionStrings(block).fileVersion, c.fileVersion);
  }
}

TEST(VersionBlockTest, TextIsConvertedBetweenUtf8AndUtf16) {
  // Includes a four-byte UTF-8 sequence that needs a surrogate pair in UTF-16; the round trip must
  // restore it exactly.
  const std::string text = "Crème brûlée \xF0\x9F\x8D\xB2";  // with a pair of surrogates
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  // A truncated sequence and an over-long form both become U+FFFD, and a lone high surrogate
  // becomes U+FFFD encoded as EF BF BD.
  EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");  // over-long form
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace rgm
