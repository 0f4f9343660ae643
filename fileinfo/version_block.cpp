/*
 * Reads and writes the tree of nodes in a version block. ParseNode reads one node into a NodeView
 * of offsets, with every offset kept inside the node's own bytes. FindNode follows a path of keys
 * from the root, one FindChild per path segment, and the public queries read the value at the
 * offsets it finds. ReadVersionStrings chains FirstTranslation, TranslationKey and
 * QueryVersionString to fill the eight strings. For writing, VersionNode trees are serialised by
 * EncodeVersionNode, which calls itself for each child and fills in each node's length last; the
 * UTF-8/UTF-16 conversions connect std::string text to the block's UTF-16 keys and values.
 */
#include "fileinfo/version_block.h"

#include <algorithm>
#include <cstdio>

namespace rgm {
namespace {

// The three u16 header fields before the key: length, valueLength and type.
constexpr std::size_t kNodeHeaderSize = 6;

// Rounds up to a multiple of 4, e.g. 5 → 8 and 8 → 8; the offsets passed in are counted from the
// start of the block.
std::size_t Align4(std::size_t offset) { return (offset + 3) & ~static_cast<std::size_t>(3); }

// Little-endian read; every caller has already checked that offset + 1 lies inside the span.
std::uint16_t U16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Offsets into the block for one parsed node; only the key is copied out, and end is one past the
// node's last byte.
struct NodeView {
  std::size_t end = 0;
  std::u16string key;
  std::uint16_t type = 0;
  std::uint16_t valueLength = 0;
  std::size_t valueBegin = 0;
  std::size_t valueBytes = 0;
  // False when the declared value size runs past end; the value must then not be read, and
  // childrenBegin is set to end, so the node has no children.
  bool valueFits = false;
  std::size_t childrenBegin = 0;
};

// The node starting at `begin`, which must end at or before `limit`.
std::optional<NodeView> ParseNode(std::span<const std::uint8_t> block, std::size_t begin,
                                  std::size_t limit) {
  // begin > limit is tested before limit - begin is computed, so the subtraction cannot wrap
  // around.
  if (limit > block.size() || begin > limit || limit - begin < kNodeHeaderSize) return std::nullopt;
  const std::size_t length = U16At(block, begin);
  // A length below 6 would start the key past end, and a length past limit would run beyond the
  // parent.
  if (length < kNodeHeaderSize || length > limit - begin) return std::nullopt;
  NodeView node;
  node.end = begin + length;
  node.valueLength = U16At(block, begin + 2);
  node.type = U16At(block, begin + 4);
  std::size_t pos = begin + kNodeHeaderSize;
  for (;;) {
    // The key is read two bytes at a time; this check keeps every read inside node.end.
    if (node.end - pos < 2) return std::nullopt;  // key without its NUL
    const char16_t c = U16At(block, pos);
    pos += 2;
    if (c == 0) break;
    node.key.push_back(c);
  }
  // Example: a node at 0 with the 11-character key "Translation" has its NUL end at 6 + 24 = 30,
  // so the value starts at Align4(30) = 32.
  node.valueBegin = std::min(Align4(pos), node.end);
  // Type 1 counts UTF-16 characters: "1.0" with its NUL has valueLength 4, which is 8 bytes. Any
  // other type counts bytes.
  node.valueBytes = node.type == 1 ? std::size_t{node.valueLength} * 2 : node.valueLength;
  node.valueFits = node.valueBytes <= node.end - node.valueBegin;
  node.childrenBegin =
      node.valueFits ? std::min(Align4(node.valueBegin + node.valueBytes), node.end) : node.end;
  return node;
}

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

bool KeyEquals(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Siblings are scanned in order and the first match wins. A sibling that fails to parse ends the
// scan with nothing, even if a later sibling would match. Each next sibling starts at Align4 of
// the previous sibling's end.
std::optional<NodeView> FindChild(std::span<const std::uint8_t> block, const NodeView& parent,
                                  std::u16string_view key) {
  std::size_t pos = parent.childrenBegin;
  while (pos < parent.end) {
    std::optional<NodeView> child = ParseNode(block, pos, parent.end);
    if (!child) return std::nullopt;
    if (KeyEquals(child->key, key)) return child;
    pos = Align4(child->end);
  }
  return std::nullopt;
}

std::optional<NodeView> FindNode(std::span<const std::uint8_t> block,
                                 std::string_view subBlockPath) {
  // The root's own key is never compared. Empty path segments are skipped: for
  // "\VarFileInfo\Translation" the first segment is empty, so only two FindChild steps run. An
  // empty path returns the root itself.
  std::optional<NodeView> node = ParseNode(block, 0, block.size());
  std::size_t pos = 0;
  while (node && pos < subBlockPath.size()) {
    std::size_t next = subBlockPath.find('\\', pos);
    if (next == std::string_view::npos) next = subBlockPath.size();
    if (next > pos) {
      node = FindChild(block, *node, Utf8ToUtf16(subBlockPath.substr(pos, next - pos)));
    }
    // Past the last segment pos ends at size + 1, which ends the loop.
    pos = next + 1;
  }
  return node;
}

void AppendU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  AppendU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  AppendU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Each child is inserted right after a PadTo4 at a multiple of 4 within its parent, so offsets
// counted from each node's start stay aligned from the start of the block.
void PadTo4(std::vector<std::uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

// The lead byte gives the number of continuation bytes and the smallest value allowed for that
// length. A bad lead byte yields U+FFFD and skips one byte. A truncated sequence, a wrong
// continuation byte, an overlong form, a value above 0x10FFFF or a surrogate yields U+FFFD and
// skips only the j bytes read so far, so the byte that broke the sequence is read again as a new
// lead: "\xC3(" gives U+FFFD then "(".
std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    std::size_t j = 1;
    for (; j <= extra; ++j) {
      if (i + j >= text.size()) break;
      const unsigned char c = static_cast<unsigned char>(text[i + j]);
      if ((c & 0xC0) != 0x80) break;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (j <= extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(u'\uFFFD');
      i += j;
      continue;
    }
    i += j;
    // Example: U+1F600 minus 0x10000 is 0xF600, which gives the pair D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// Only a high surrogate followed by a low one is joined: D83D DE00 → 0x10000 + (0x3D << 10) +
// 0x200 = U+1F600. Any lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::optional<Translation> FirstTranslation(std::span<const std::uint8_t> block) {
  const std::optional<NodeView> node = FindNode(block, "\\VarFileInfo\\Translation");
  // The value must fit and hold 4 bytes, so both reads stay inside the node; any further entries
  // are ignored.
  if (!node || !node->valueFits || node->valueBytes < 4) return std::nullopt;
  return Translation{U16At(block, node->valueBegin), U16At(block, node->valueBegin + 2)};
}

std::string TranslationKey(Translation translation) {
  char text[9];
  // Each field is 16 bits, so %04X gives exactly 4 digits and the 8 digits plus the NUL fill text:
  // {0x040C, 0x04E4} → "040C04E4".
  std::snprintf(text, sizeof text, "%04X%04X", translation.language, translation.codePage);
  return text;
}

std::optional<std::string> QueryVersionString(std::span<const std::uint8_t> block,
                                              std::string_view subBlockPath) {
  const std::optional<NodeView> node = FindNode(block, subBlockPath);
  if (!node || !node->valueFits) return std::nullopt;
  std::u16string text;
  // The node's type is not checked, so a binary value is read as text too; an odd last byte is
  // dropped.
  for (std::size_t i = 0; i + 1 < node->valueBytes; i += 2) {
    const char16_t c = U16At(block, node->valueBegin + i);
    if (c == 0) break;
    text.push_back(c);
  }
  return Utf16ToUtf8(text);
}

VersionStrings ReadVersionStrings(std::span<const std::uint8_t> block) {
  VersionStrings result;
  const std::optional<Translation> translation = FirstTranslation(block);
  if (!translation) return result;
  const std::string prefix = "\\StringFileInfo\\" + TranslationKey(*translation) + "\\";
  // Same order as kVersionStringNames, so index i pairs each name with its field.
  std::string* const fields[] = {&result.companyName,    &result.fileDescription,
                                 &result.fileVersion,    &result.internalName,
                                 &result.legalCopyright, &result.originalFileName,
                                 &result.productName,    &result.productVersion};
  for (std::size_t i = 0; i < kVersionStringNames.size(); ++i) {
    std::string path = prefix;
    path += kVersionStringNames[i];
    *fields[i] = QueryVersionString(block, path).value_or(std::string());
  }
  return result;
}

VersionNode TextNode(std::string_view key, std::string_view value) {
  VersionNode node;
  node.key = std::string(key);
  node.type = 1;
  const std::u16string text = Utf8ToUtf16(value);
  for (char16_t c : text) AppendU16(node.value, c);
  AppendU16(node.value, 0);
  // Counts UTF-16 units including the NUL: "1.0" gives 4, over 8 value bytes.
  node.valueLength = static_cast<std::uint16_t>(text.size() + 1);
  return node;
}

std::vector<std::uint8_t> EncodeVersionNode(const VersionNode& node) {
  std::vector<std::uint8_t> out;
  AppendU16(out, 0);
  AppendU16(out, node.valueLength);
  AppendU16(out, node.type);
  for (char16_t c : Utf8ToUtf16(node.key)) AppendU16(out, c);
  AppendU16(out, 0);
  PadTo4(out);
  out.insert(out.end(), node.value.begin(), node.value.end());
  for (const VersionNode& child : node.children) {
    PadTo4(out);
    const std::vector<std::uint8_t> bytes = EncodeVersionNode(child);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  const std::size_t length = out.size();
  out[0] = static_cast<std::uint8_t>(length & 0xFF);
  out[1] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
  return out;
}

// The root's value is 13 u32 words, 52 bytes, declared in bytes because the root is type 0.
// StringFileInfo and each table keep the default type 1 with an empty value. Each translation adds
// 4 bytes, so two translations give valueLength 8.
std::vector<std::uint8_t> BuildVersionBlock(const VersionBlockContent& content) {
  VersionNode root;
  root.key = "VS_VERSION_INFO";
  root.type = 0;
  const auto& fv = content.fileVersion;
  const auto& pv = content.productVersion;
  AppendU32(root.value, 0xFEEF04BD);                            // signature
  AppendU32(root.value, 0x00010000);                            // structure version
  // High part first: file version {1,2,3,4} is written as 0x00010002 then 0x00030004.
  AppendU32(root.value, (std::uint32_t{fv[0]} << 16) | fv[1]);  // file version
  AppendU32(root.value, (std::uint32_t{fv[2]} << 16) | fv[3]);
  AppendU32(root.value, (std::uint32_t{pv[0]} << 16) | pv[1]);  // product version
  AppendU32(root.value, (std::uint32_t{pv[2]} << 16) | pv[3]);
  AppendU32(root.value, 0x3F);  // flags mask
  AppendU32(root.value, 0);     // flags
  AppendU32(root.value, 0);     // operating system: unknown
  AppendU32(root.value, 1);     // file type: application
  AppendU32(root.value, 0);     // file subtype
  AppendU32(root.value, 0);     // file date
  AppendU32(root.value, 0);
  root.valueLength = static_cast<std::uint16_t>(root.value.size());

  VersionNode stringFileInfo;
  stringFileInfo.key = "StringFileInfo";
  for (const VersionBlockContent::StringTable& table : content.stringTables) {
    VersionNode tableNode;
    tableNode.key = table.key;
    for (const auto& [name, value] : table.strings)
      tableNode.children.push_back(TextNode(name, value));
    stringFileInfo.children.push_back(std::move(tableNode));
  }
  root.children.push_back(std::move(stringFileInfo));

  VersionNode varFileInfo;
  varFileInfo.key = "VarFileInfo";
  VersionNode translationNode;
  translationNode.key = "Translation";
  translationNode.type = 0;
  for (const Translation& t : content.translations) {
    AppendU16(translationNode.value, t.language);
    AppendU16(translationNode.value, t.codePage);
  }
  translationNode.valueLength = static_cast<std::uint16_t>(translationNode.value.size());
  varFileInfo.children.push_back(std::move(translationNode));
  root.children.push_back(std::move(varFileInfo));

  return EncodeVersionNode(root);
}

}  // namespace rgm
