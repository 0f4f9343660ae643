// Small executables and version blocks built in memory, for the tests and
// the fuzzing seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fileinfo/version_block.h"

namespace rgm::testing {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `width` bytes of value at offset, growing the buffer with zeros if needed. In
// big-endian order, 0x1234 with width 2 goes to offset+1 = 0x34 and offset = 0x12.
inline void Put(Bytes& bytes, std::size_t offset, std::uint64_t value, std::size_t width,
                bool bigEndian = false) {
  if (bytes.size() < offset + width) bytes.resize(offset + width);
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t index = bigEndian ? offset + width - 1 - i : offset + i;
    bytes[index] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// Copies data at offset, growing the buffer when it runs past the end.
inline void PutBytes(Bytes& bytes, std::size_t offset, const Bytes& data) {
  if (bytes.size() < offset + data.size()) bytes.resize(offset + data.size());
  for (std::size_t i = 0; i < data.size(); ++i) bytes[offset + i] = data[i];
}

// The strings of a program, in one string table.
inline VersionBlockContent::StringTable ProgramStrings(const std::string& key,
                                                       const std::string& version) {
  // The key "OriginalFilename" differs in case from the FileInfo field, which the lookup tests
  // rely on; ProductVersion is version + " produit".
  return {key,
          {{"CompanyName", "Société des Crèmes"},
           {"FileDescription", "Prix de Revient Exact"},
           {"FileVersion", version},
           {"InternalName", "Ragouminette"},
           {"LegalCopyright", "Copyright (C) 2026"},
           {"OriginalFilename", "Ragouminette.exe"},
           {"ProductName", "Ragouminette"},
           {"ProductVersion", version + " produit"}}};
}

// A block with the given translations and one string table per key.
inline Bytes VersionBlock(const std::vector<Translation>& translations,
                          const std::vector<std::string>& tableKeys,
                          const std::string& version = "3.2.1") {
  VersionBlockContent content;
  content.fileVersion = {3, 2, 1, 0};
  content.productVersion = {3, 2, 1, 0};
  content.translations = translations;
  for (const std::string& key : tableKeys)
    content.stringTables.push_back(ProgramStrings(key, version));
  return BuildVersionBlock(content);
}

// Layout of the PE files built below.
inline constexpr std::size_t kPeHeaderOffset = 0x40;
// The resource section sits at file offset 0x200 and RVA 0x1000.
inline constexpr std::size_t kPeResourceFileOffset = 0x200;
inline constexpr std::uint32_t kPeResourceRva = 0x1000;
// Each directory is a 16-byte header plus one 8-byte entry (24 = 0x18), so the directories follow
// at 0x18 and 0x30, the 16-byte data entry at 0x48, and the block at 0x58.
inline constexpr std::size_t kPeNameDirectory = 0x18;      // inside the resource section
inline constexpr std::size_t kPeLanguageDirectory = 0x30;  // inside the resource section
inline constexpr std::size_t kPeDataEntry = 0x48;          // inside the resource section
inline constexpr std::size_t kPeBlock = 0x58;              // inside the resource section

// 0x40 + 4-byte "PE\0\0" signature + 20-byte COFF header = 0x58.
inline std::size_t PeOptionalHeaderOffset() { return kPeHeaderOffset + 4 + 20; }
inline std::size_t PeSectionTableOffset(bool pe32Plus) {
  // The standard optional fields are 112 (PE32+) or 96 (PE32) bytes, followed by 16 data
  // directories of 8 bytes; for PE32+ that is 0x58 + 240 = 0x148.
  return PeOptionalHeaderOffset() + (pe32Plus ? 112 : 96) + 16 * 8;
}

// A PE file whose single section ".rsrc" holds a version resource (type 16,
// name 1, language 040C) with `block` as its data.
inline Bytes PeWithVersion(const Bytes& block, bool pe32Plus = true) {
  // Starts at 0x200 zero bytes so every header fits before the resource section; PutBytes later
  // grows it for the block.
  Bytes pe(kPeResourceFileOffset, 0);
  pe[0] = 'M';
  pe[1] = 'Z';
  // The DOS header field at 0x3C points to the PE signature.
  Put(pe, 0x3C, kPeHeaderOffset, 4);
  PutBytes(pe, kPeHeaderOffset, {'P', 'E', 0, 0});
  const std::size_t coff = kPeHeaderOffset + 4;
  const std::size_t optionalSize = (pe32Plus ? 112 : 96) + 16 * 8;
  Put(pe, coff, pe32Plus ? 0x8664 : 0x14C, 2);
  Put(pe, coff + 2, 1, 2);  // sections
  Put(pe, coff + 16, optionalSize, 2);
  // Characteristics: executable image plus large-address-aware.
  Put(pe, coff + 18, 0x0022, 2);
  const std::size_t opt = PeOptionalHeaderOffset();
  Put(pe, opt, pe32Plus ? 0x20B : 0x10B, 2);
  // NumberOfRvaAndSizes is set to 16, covering every directory slot reserved in optionalSize.
  Put(pe, opt + (pe32Plus ? 108 : 92), 16, 4);
  const std::size_t directories = opt + (pe32Plus ? 112 : 96);
  const std::size_t sectionSize = kPeBlock + block.size();
  // Data directory 2 (resources, at +16) covers the whole section.
  Put(pe, directories + 16, kPeResourceRva, 4);
  Put(pe, directories + 20, sectionSize, 4);
  const std::size_t section = PeSectionTableOffset(pe32Plus);
  PutBytes(pe, section, {'.', 'r', 's', 'r', 'c', 0, 0, 0});
  // VirtualSize, VirtualAddress, SizeOfRawData, then PointerToRawData. The block's RVA 0x1058 maps
  // to file offset 0x1058 - 0x1000 + 0x200 = 0x258 = r + kPeBlock.
  Put(pe, section + 8, sectionSize, 4);
  Put(pe, section + 12, kPeResourceRva, 4);
  Put(pe, section + 16, sectionSize, 4);
  Put(pe, section + 20, kPeResourceFileOffset, 4);

  const std::size_t r = kPeResourceFileOffset;
  // Root directory: one id entry at +16, with id 16 and the high bit on its offset marking a
  // subdirectory.
  Put(pe, r + 14, 1, 2);  // root: one id entry
  Put(pe, r + 16, 16, 4);
  Put(pe, r + 20, 0x80000000u | kPeNameDirectory, 4);
  Put(pe, r + kPeNameDirectory + 14, 1, 2);
  Put(pe, r + kPeNameDirectory + 16, 1, 4);
  Put(pe, r + kPeNameDirectory + 20, 0x80000000u | kPeLanguageDirectory, 4);
  Put(pe, r + kPeLanguageDirectory + 14, 1, 2);
  Put(pe, r + kPeLanguageDirectory + 16, 0x040C, 4);
  // Without the high bit, the language entry points to a data entry, not a directory.
  Put(pe, r + kPeLanguageDirectory + 20, kPeDataEntry, 4);
  // The data entry holds an RVA, not a file offset, plus the block size.
  Put(pe, r + kPeDataEntry, kPeResourceRva + kPeBlock, 4);
  Put(pe, r + kPeDataEntry + 4, block.size(), 4);
  PutBytes(pe, r + kPeBlock, block);
  return pe;
}

// Layout of the ELF files built below: header, section names, section data,
// then the table of three sections (null, ".shstrtab", the named one).
struct ElfLayout {
  bool is64 = true;
  bool bigEndian = false;
  std::size_t shoffField() const { return is64 ? 0x28 : 0x20; }
  std::size_t shentsizeField() const { return is64 ? 0x3A : 0x2E; }
  std::size_t shnumField() const { return is64 ? 0x3C : 0x30; }
  std::size_t shstrndxField() const { return is64 ? 0x3E : 0x32; }
  std::size_t entrySize() const { return is64 ? 64 : 40; }
};

inline Bytes ElfWithSection(const Bytes& data, ElfLayout layout = {},
                            const std::string& sectionName = ".rgm_version") {
  const bool be = layout.bigEndian;
  Bytes elf(layout.is64 ? 64 : 52, 0);
  // Identity bytes: class 2 for 64-bit or 1 for 32-bit, data 2 for big-endian or 1 for
  // little-endian, version 1.
  PutBytes(elf, 0,
           {0x7F, 'E', 'L', 'F', static_cast<std::uint8_t>(layout.is64 ? 2 : 1),
            static_cast<std::uint8_t>(be ? 2 : 1), 1});
  Put(elf, 16, 2, 2, be);  // executable
  // Machine 62 (x86-64) or 3 (i386), matching the class.
  Put(elf, 18, layout.is64 ? 62 : 3, 2, be);
  Put(elf, 20, 1, 4, be);
  // Leading NUL so offset 0 is the empty name; ".shstrtab" starts at 1 and the section's name at 1
  // + 9 + 1 = 11.
  std::string names = std::string(1, '\0') + ".shstrtab" + '\0' + sectionName + '\0';
  const std::size_t namesOffset = elf.size();
  PutBytes(elf, namesOffset, Bytes(names.begin(), names.end()));
  // Section data starts on a 4-byte boundary and the table on an 8-byte one.
  std::size_t dataOffset = (elf.size() + 3) & ~std::size_t{3};
  PutBytes(elf, dataOffset, data);
  elf.resize((elf.size() + 7) & ~std::size_t{7});
  const std::size_t table = elf.size();
  const std::size_t ent = layout.entrySize();
  // Entry 0 stays all zeros as the required null section.
  elf.resize(table + 3 * ent, 0);
  auto section = [&](std::size_t index, std::uint32_t name, std::uint32_t type, std::size_t offset,
                     std::size_t size) {
    const std::size_t at = table + index * ent;
    Put(elf, at, name, 4, be);
    Put(elf, at + 4, type, 4, be);
    if (layout.is64) {
      Put(elf, at + 24, offset, 8, be);
      Put(elf, at + 32, size, 8, be);
    } else {
      Put(elf, at + 16, offset, 4, be);
      Put(elf, at + 20, size, 4, be);
    }
  };
  // Type 3 is a string table; type 1 below is plain program data.
  section(1, 1, 3, namesOffset, names.size());
  section(2, 11, 1, dataOffset, data.size());
  if (layout.is64) {
    Put(elf, layout.shoffField(), table, 8, be);
    // e_ehsize is the header size, 64 or 52, at the class's own offset.
    Put(elf, 0x34, 64, 2, be);
  } else {
    Put(elf, layout.shoffField(), table, 4, be);
    Put(elf, 0x28, 52, 2, be);
  }
  Put(elf, layout.shentsizeField(), ent, 2, be);
  Put(elf, layout.shnumField(), 3, 2, be);
  // e_shstrndx is 1, the ".shstrtab" entry.
  Put(elf, layout.shstrndxField(), 1, 2, be);
  return elf;
}

}  // namespace rgm::testing
