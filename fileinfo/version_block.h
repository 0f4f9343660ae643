// The version block of an executable: the VS_VERSIONINFO tree of nodes with
// its fixed part, its StringFileInfo string tables and its VarFileInfo
// translation list.
//
// Every node has the same layout, little-endian, each node starting on a
// 4-byte boundary counted from the start of the block:
//   u16 length        bytes of the whole node, children included
//   u16 valueLength   size of the value: characters for a text value
//                     (type 1), bytes for a binary value (type 0)
//   u16 type          1 text, 0 binary
//   key               UTF-16 text ending with a NUL character
//   padding           to the next 4-byte boundary
//   value             valueLength characters or bytes
//   padding           to the next 4-byte boundary
//   children          nodes, up to the end of the node
//
// The readers here take any bytes: a node whose length, key or value does not
// fit inside its parent ends the walk of that parent, and nothing outside the
// given bytes is ever read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rgm {

// One entry of the translation list: a language identifier and a code page.
struct Translation {
  std::uint16_t language = 0;
  std::uint16_t codePage = 0;
};

// The eight version strings, in the order of the FileInfo fields.
struct VersionStrings {
  std::string companyName;
  std::string fileDescription;
  std::string fileVersion;
  std::string internalName;
  std::string legalCopyright;
  std::string originalFileName;
  std::string productName;
  std::string productVersion;
};

// The names under which the eight strings are looked up, in the same order.
inline constexpr std::array<std::string_view, 8> kVersionStringNames = {
    "CompanyName",    "FileDescription",  "FileVersion", "InternalName",
    "LegalCopyright", "OriginalFileName", "ProductName", "ProductVersion"};

// The first entry of "\VarFileInfo\Translation", or nothing when the block
// has no such value or the value holds less than one whole entry.
std::optional<Translation> FirstTranslation(std::span<const std::uint8_t> block);

// The string-table key of a translation: language * 65536 + code page in
// upper-case hexadecimal, 8 digits ("040C04E4").
std::string TranslationKey(Translation translation);

// The text value found at a sub-block path such as
// "\StringFileInfo\040C04E4\FileVersion", in UTF-8, up to its first NUL
// character. Keys are compared without regard to ASCII case. Nothing when a
// node of the path is missing, or when the value's declared length runs past
// the end of its node.
std::optional<std::string> QueryVersionString(std::span<const std::uint8_t> block,
                                              std::string_view subBlockPath);

// The eight strings, looked up under the first translation only. A string
// that is missing or malformed stays empty; all stay empty when the block has
// no translation.
VersionStrings ReadVersionStrings(std::span<const std::uint8_t> block);

// --- Writing a block (used by the build to embed the programs' block). ---

// One node to encode. valueLength is written as given, so that a caller can
// build a node whose declared length disagrees with its value.
struct VersionNode {
  std::string key;  // UTF-8, encoded as UTF-16
  std::uint16_t type = 1;
  std::uint16_t valueLength = 0;
  std::vector<std::uint8_t> value;
  std::vector<VersionNode> children;
};

// A text node: the value in UTF-16 with its NUL, valueLength in characters.
VersionNode TextNode(std::string_view key, std::string_view value);

// The bytes of a node with its children. Lengths above 65535 are cut to
// 16 bits (a caller building an over-long block gets a corrupt one).
std::vector<std::uint8_t> EncodeVersionNode(const VersionNode& node);

// What a complete block holds: the four parts of the file and product
// version numbers, the translations, and per string-table key its strings in
// order.
struct VersionBlockContent {
  std::array<std::uint16_t, 4> fileVersion{};
  std::array<std::uint16_t, 4> productVersion{};
  std::vector<Translation> translations;
  struct StringTable {
    std::string key;
    std::vector<std::pair<std::string, std::string>> strings;
  };
  std::vector<StringTable> stringTables;
};

// A well-formed block: the root "VS_VERSION_INFO" with the 52-byte fixed
// part, then "StringFileInfo" and "VarFileInfo".
std::vector<std::uint8_t> BuildVersionBlock(const VersionBlockContent& content);

// Conversions used by the block text; invalid input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace rgm
