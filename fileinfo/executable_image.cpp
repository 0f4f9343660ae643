/*
 * Pulls the raw version block out of an executable held in a ByteSource, either a buffer in memory
 * or a file opened by its UTF-8 path. ReadVersionResource looks at the first bytes and hands the
 * source to one of two readers. The PE reader follows the headers, the section table and the
 * three-level resource tree down to the version data. The ELF reader scans the section headers for
 * the section named kVersionSectionName. Every read is bounds-checked, any failure gives an empty
 * vector, and no block is longer than kMaxVersionBlockSize.
 */
#include "fileinfo/executable_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <optional>

namespace rgm {
namespace {

// Little- or big-endian field reads over a ByteSource; every read is checked.
class FieldReader {
 public:
  FieldReader(const ByteSource& source, bool bigEndian) : source_(source), bigEndian_(bigEndian) {}

  // Builds the value from the most significant byte down. Little-endian, the bytes 4D 5A give
  // 0x5A4D; big-endian, they give 0x4D5A. A width above 8 or a range past the end gives nothing.
  std::optional<std::uint64_t> Read(std::uint64_t offset, std::size_t width) const {
    std::array<std::uint8_t, 8> bytes{};
    if (width > bytes.size() || !source_.ReadAt(offset, width, bytes.data())) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const std::size_t index = bigEndian_ ? i : width - 1 - i;
      value = (value << 8) | bytes[index];
    }
    return value;
  }
  std::optional<std::uint64_t> U16(std::uint64_t offset) const { return Read(offset, 2); }
  std::optional<std::uint64_t> U32(std::uint64_t offset) const { return Read(offset, 4); }
  std::optional<std::uint64_t> U64(std::uint64_t offset) const { return Read(offset, 8); }

 private:
  const ByteSource& source_;
  bool bigEndian_;
};

// Reads at most kMaxVersionBlockSize bytes; a block that cannot be read in full gives an empty
// vector rather than a partial one.
std::vector<std::uint8_t> ReadBlock(const ByteSource& source, std::uint64_t offset,
                                    std::uint64_t size) {
  if (size == 0) return {};
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(std::min<std::uint64_t>(size, kMaxVersionBlockSize)));
  if (!source.ReadAt(offset, bytes.size(), bytes.data())) return {};
  return bytes;
}

std::uint32_t Le16(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8);
}
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

// --- PE ---

constexpr std::uint32_t kResourceTypeVersion = 16;
// In a resource entry's target, the high bit marks a subdirectory, and the other bits give its
// offset from the start of the resource section.
constexpr std::uint32_t kHighBit = 0x80000000u;

struct PeSection {
  std::uint32_t virtualAddress = 0;
  std::uint32_t rawSize = 0;
  std::uint32_t rawOffset = 0;
};

struct FileSpan {
  std::uint64_t offset = 0;
  std::uint64_t available = 0;  // bytes of the section from `offset` on
};

// Only the bytes stored in the file count. With virtualAddress 0x1000, rawSize 0x200 and rawOffset
// 0x400, the RVA 0x1050 maps to offset 0x450 with 0x1B0 bytes left, while 0x1200 is not matched by
// that section.
std::optional<FileSpan> RvaToFile(const std::vector<PeSection>& sections, std::uint32_t rva) {
  for (const PeSection& s : sections) {
    if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize) {
      const std::uint32_t delta = rva - s.virtualAddress;
      return FileSpan{std::uint64_t{s.rawOffset} + delta, std::uint64_t{s.rawSize} - delta};
    }
  }
  return std::nullopt;
}

struct ResourceEntry {
  std::uint32_t name = 0;
  std::uint32_t target = 0;
};

// The entries of the resource directory at `offset` inside the resource
// section, which holds `limit` bytes from `base`.
std::optional<std::vector<ResourceEntry>> ReadResourceDirectory(const ByteSource& source,
                                                                std::uint64_t base,
                                                                std::uint64_t limit,
                                                                std::uint64_t offset) {
  constexpr std::uint64_t kHeaderSize = 16;
  if (offset > limit || limit - offset < kHeaderSize) return std::nullopt;
  std::array<std::uint8_t, kHeaderSize> header{};
  if (!source.ReadAt(base + offset, header.size(), header.data())) return std::nullopt;
  // The header's last two 16-bit fields count the named entries and the numbered entries; both
  // kinds follow as one run of 8-byte entries.
  const std::uint64_t count = std::uint64_t{Le16(&header[12])} + Le16(&header[14]);
  // Dividing the room left by 8, instead of multiplying the count, keeps this check from
  // overflowing.
  if ((limit - offset - kHeaderSize) / 8 < count) return std::nullopt;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(count * 8));
  if (!raw.empty() && !source.ReadAt(base + offset + kHeaderSize, raw.size(), raw.data())) {
    return std::nullopt;
  }
  std::vector<ResourceEntry> entries(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::uint8_t* p = raw.data() + i * 8;
    entries[i].name = Le32(p);
    entries[i].target = Le32(p + 4);
  }
  return entries;
}

// The subdirectory offset of the first entry with the id `wanted`, or of the
// first entry when `wanted` is absent and `firstIfMissing` is set.
std::optional<std::uint32_t> PickSubdirectory(const std::vector<ResourceEntry>& entries,
                                              std::uint32_t wanted, bool firstIfMissing) {
  const ResourceEntry* pick = nullptr;
  for (const ResourceEntry& e : entries) {
    if (e.name == wanted) {
      pick = &e;
      break;
    }
  }
  if (pick == nullptr && firstIfMissing && !entries.empty()) pick = &entries.front();
  // An entry whose high bit is clear points at data, not at a directory, and is refused here.
  if (pick == nullptr || (pick->target & kHighBit) == 0) return std::nullopt;
  return pick->target & ~kHighBit;
}

// --- ELF ---

struct ElfSection {
  std::uint32_t name = 0;
  std::uint32_t type = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint32_t link = 0;
};

constexpr std::uint32_t kElfNoBits = 8;

}  // namespace

bool MemorySource::ReadAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const {
  // The test uses two comparisons, so offset plus length is never computed and cannot wrap.
  if (offset > bytes_.size() || length > bytes_.size() - offset) return false;
  if (length > 0) std::memcpy(out, bytes_.data() + offset, length);
  return true;
}

namespace {

// The path named by UTF-8 text: on Windows the stream then opens it by its
// UTF-16 name, never through the local code page.
std::filesystem::path SystemPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

FileSource::FileSource(const std::string& path) : stream_(SystemPath(path), std::ios::binary) {
  // When the file cannot be opened or its end position is not positive, size_ is not set.
  if (!stream_) return;
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  if (end > 0) size_ = static_cast<std::uint64_t>(end);
}

bool FileSource::ReadAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const {
  if (offset > size_ || length > size_ - offset) return false;
  if (length == 0) return true;
  // An earlier read that reached the end leaves the stream failed; clearing it first lets seekg
  // and read work again.
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(offset));
  stream_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(length));
  return stream_.gcount() == static_cast<std::streamsize>(length);
}

std::vector<std::uint8_t> ReadPeVersionResource(const ByteSource& source) {
  const FieldReader r(source, false);
  if (r.U16(0) != 0x5A4D) return {};  // "MZ"
  const std::optional<std::uint64_t> peOffset = r.U32(0x3C);
  if (!peOffset || r.U32(*peOffset) != 0x00004550) return {};  // "PE\0\0"
  // The COFF header follows the 4-byte signature. The section count sits 2 bytes in, the optional
  // header size 16 bytes in, and the optional header starts after the header's 20 bytes.
  const std::uint64_t coff = *peOffset + 4;
  const std::optional<std::uint64_t> sectionCount = r.U16(coff + 2);
  const std::optional<std::uint64_t> optionalSize = r.U16(coff + 16);
  if (!sectionCount || !optionalSize) return {};
  const std::uint64_t optional = coff + 20;
  const std::optional<std::uint64_t> magic = r.U16(optional);
  std::uint64_t countField = 0;
  std::uint64_t directories = 0;
  // The optional header magic tells the 32-bit layout (0x10B) from the 64-bit one (0x20B). The two
  // layouts place the data-directory count and the directories at different offsets.
  if (magic == 0x10B) {
    countField = 92, directories = 96;
  } else if (magic == 0x20B) {
    countField = 108, directories = 112;
  } else {
    return {};
  }
  // The resource directory is the third data directory, and each directory is 8 bytes, an RVA
  // followed by a size.
  const std::uint64_t resourceDirectory = directories + 2 * 8;
  if (*optionalSize < resourceDirectory + 8) return {};
  const std::optional<std::uint64_t> directoryCount = r.U32(optional + countField);
  // Fewer than three directories means there is no resource entry to read.
  if (!directoryCount || *directoryCount < 3) return {};
  const std::optional<std::uint64_t> resourceRva = r.U32(optional + resourceDirectory);
  if (!resourceRva || *resourceRva == 0) return {};

  std::vector<PeSection> sections;
  // The section table starts right after the optional header, at its declared size. Its 40-byte
  // entries hold the RVA at byte 12, the stored size at 16 and the file offset at 20.
  const std::uint64_t table = optional + *optionalSize;
  for (std::uint64_t i = 0; i < *sectionCount; ++i) {
    std::array<std::uint8_t, 40> raw{};
    if (!source.ReadAt(table + i * 40, raw.size(), raw.data())) return {};
    sections.push_back(PeSection{Le32(&raw[12]), Le32(&raw[16]), Le32(&raw[20])});
  }

  const std::optional<FileSpan> resources =
      RvaToFile(sections, static_cast<std::uint32_t>(*resourceRva));
  if (!resources) return {};
  const std::uint64_t base = resources->offset;
  const std::uint64_t limit = resources->available;

  // Three fixed levels (type, name, language): a directory that points back
  // to itself or to the root cannot make the walk go round.
  const auto types = ReadResourceDirectory(source, base, limit, 0);
  if (!types) return {};
  // The first level must hold the version type; a file without it has no version block.
  const std::optional<std::uint32_t> names = PickSubdirectory(*types, kResourceTypeVersion, false);
  if (!names) return {};
  const auto nameEntries = ReadResourceDirectory(source, base, limit, *names);
  if (!nameEntries) return {};
  // At the name level, id 1 is preferred and the first entry stands in when it is missing; at the
  // language level, the first entry is taken.
  const std::optional<std::uint32_t> languages = PickSubdirectory(*nameEntries, 1, true);
  if (!languages) return {};
  const auto languageEntries = ReadResourceDirectory(source, base, limit, *languages);
  if (!languageEntries || languageEntries->empty()) return {};
  const std::uint32_t dataEntry = languageEntries->front().target;
  // The language entry must be a leaf that points at a 16-byte data entry lying wholly inside the
  // resource section. The data entry's first two fields are the data's RVA and size.
  if ((dataEntry & kHighBit) != 0 || dataEntry > limit || limit - dataEntry < 16) return {};
  const std::optional<std::uint64_t> dataRva = r.U32(base + dataEntry);
  const std::optional<std::uint64_t> dataSize = r.U32(base + dataEntry + 4);
  if (!dataRva || !dataSize || *dataSize == 0) return {};
  const std::optional<FileSpan> data = RvaToFile(sections, static_cast<std::uint32_t>(*dataRva));
  if (!data) return {};
  const std::uint64_t wanted = std::min<std::uint64_t>(*dataSize, kMaxVersionBlockSize);
  // The capped block must fit within the bytes its section stores.
  if (data->available < wanted) return {};
  return ReadBlock(source, data->offset, wanted);
}

std::vector<std::uint8_t> ReadElfVersionSection(const ByteSource& source) {
  std::array<std::uint8_t, 16> ident{};
  if (!source.ReadAt(0, ident.size(), ident.data())) return {};
  if (ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F') return {};
  // Byte 4 gives the class, 1 for 32-bit and 2 for 64-bit, and byte 5 gives the byte order, 2 for
  // big-endian; any other value is refused.
  const bool is64 = ident[4] == 2;
  if (ident[4] != 1 && ident[4] != 2) return {};
  if (ident[5] != 1 && ident[5] != 2) return {};
  const FieldReader r(source, ident[5] == 2);

  // These read the section-header table offset, entry size, entry count and name-table index, at
  // their offsets for each class.
  const std::optional<std::uint64_t> tableOffset = is64 ? r.U64(0x28) : r.U32(0x20);
  const std::optional<std::uint64_t> entrySize = r.U16(is64 ? 0x3A : 0x2E);
  const std::optional<std::uint64_t> declaredCount = r.U16(is64 ? 0x3C : 0x30);
  const std::optional<std::uint64_t> declaredNames = r.U16(is64 ? 0x3E : 0x32);
  if (!tableOffset || !entrySize || !declaredCount || !declaredNames) return {};
  // Entries smaller than a standard section header for the class are refused, so every field read
  // below lies inside its entry.
  const std::uint64_t minEntry = is64 ? 64 : 40;
  if (*tableOffset == 0 || *tableOffset >= source.Size() || *entrySize < minEntry) return {};

  auto readSection = [&](std::uint64_t index) -> std::optional<ElfSection> {
    // An index beyond the number of entries that fit between the table and the end of the source
    // is refused, so the offset product below cannot overflow.
    if (index > (source.Size() - std::min(source.Size(), *tableOffset)) / *entrySize) {
      return std::nullopt;
    }
    const std::uint64_t at = *tableOffset + index * *entrySize;
    ElfSection s;
    const auto name = r.U32(at);
    const auto type = r.U32(at + 4);
    const auto offset = is64 ? r.U64(at + 24) : r.U32(at + 16);
    const auto size = is64 ? r.U64(at + 32) : r.U32(at + 20);
    const auto link = r.U32(at + (is64 ? 40 : 24));
    if (!name || !type || !offset || !size || !link) return std::nullopt;
    s.name = static_cast<std::uint32_t>(*name);
    s.type = static_cast<std::uint32_t>(*type);
    s.offset = *offset;
    s.size = *size;
    s.link = static_cast<std::uint32_t>(*link);
    return s;
  };

  // Files with 0xFF00 sections or more keep the real count and the index of
  // the name table in section 0.
  std::uint64_t count = *declaredCount;
  std::uint64_t namesIndex = *declaredNames;
  if (count == 0 || namesIndex == 0xFFFF) {
    const std::optional<ElfSection> first = readSection(0);
    if (!first) return {};
    if (count == 0) count = first->size;
    if (namesIndex == 0xFFFF) namesIndex = first->link;
  }
  if (count == 0 || namesIndex >= count) return {};
  // The whole declared table must fit inside the source.
  if (count > (source.Size() - *tableOffset) / *entrySize) return {};
  const std::optional<ElfSection> names = readSection(namesIndex);
  // The name table must have bytes in the file, so a NOBITS section is refused.
  if (!names || names->type == kElfNoBits || names->offset > source.Size()) return {};

  const std::size_t wantedLength = kVersionSectionName.size() + 1;
  std::vector<std::uint8_t> nameBytes(wantedLength);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::optional<ElfSection> s = readSection(i);
    if (!s) return {};
    // The name and its terminating zero must lie inside the name table; names that start too near
    // its end or past it are skipped.
    if (s->name >= names->size || names->size - s->name < wantedLength) continue;
    if (!source.ReadAt(names->offset + s->name, wantedLength, nameBytes.data())) continue;
    // Requiring a zero right after the matched bytes stops a longer name with the same start from
    // matching.
    if (std::memcmp(nameBytes.data(), kVersionSectionName.data(), kVersionSectionName.size()) !=
            0 ||
        nameBytes.back() != 0) {
      continue;
    }
    // The first section with the right name decides the result: one with no file contents gives
    // nothing, and the search does not go on.
    if (s->type == kElfNoBits) return {};
    return ReadBlock(source, s->offset, s->size);
  }
  return {};
}

std::vector<std::uint8_t> ReadVersionResource(const ByteSource& source) {
  std::array<std::uint8_t, 4> magic{};
  // A source shorter than four bytes is refused before either format is tried.
  if (!source.ReadAt(0, magic.size(), magic.data())) return {};
  if (magic[0] == 'M' && magic[1] == 'Z') return ReadPeVersionResource(source);
  if (magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F') {
    return ReadElfVersionSection(source);
  }
  return {};
}

}  // namespace rgm
