/*
 * Tests ReadVersionResource through MemorySource on PE and ELF images made by the test builders. A
 * well-formed image must yield exactly the block put into it; truncated, damaged or foreign input
 * must yield an empty vector. Damage is done by Put, writing one value of a given width at one
 * offset into a fresh good image, so each case breaks a single field.
 */
#include "fileinfo/executable_image.h"

#include <gtest/gtest.h>

#include "fileinfo/tests/image_builders.h"

namespace rgm {
namespace {

using testing::Bytes;
using testing::ElfLayout;
using testing::ElfWithSection;
using testing::PeWithVersion;
using testing::Put;

// Block builds identical bytes on each call, so comparing with Read's result checks that the block
// comes back byte for byte.
Bytes Block() { return testing::VersionBlock({{0x040C, 0x04E4}}, {"040C04E4"}, "2.1.0"); }

Bytes Read(const Bytes& file) { return ReadVersionResource(MemorySource(file)); }

TEST(PeVersionTest, FindsTheVersionResourceInPe32AndPe32Plus) {
  for (bool pe32Plus : {false, true}) {
    SCOPED_TRACE(pe32Plus);
    EXPECT_EQ(Read(PeWithVersion(Block(), pe32Plus)), Block());
  }
  EXPECT_EQ(ReadVersionStrings(Read(PeWithVersion(Block()))).fileVersion, "2.1.0");
}

// Each prefix shorter than the whole image, down to zero bytes, must give an empty result.
TEST(PeVersionTest, EveryTruncationThatCutsTheWayReadsNothing) {
  const Bytes pe = PeWithVersion(Block());
  for (std::size_t n = 0; n < pe.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(Read(Bytes(pe.begin(), pe.begin() + static_cast<std::ptrdiff_t>(n))).empty());
  }
}

TEST(PeVersionTest, DamagedHeadersAndDirectoriesReadNothing) {
  const std::size_t r = testing::kPeResourceFileOffset;
  const std::size_t section = testing::PeSectionTableOffset(true);
  const std::size_t directories = testing::PeOptionalHeaderOffset() + 112;
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint64_t value;
    std::size_t width;
  };
  // Widths match the field sizes, 2 or 4 bytes. In a resource entry the high bit 0x80000000 marks
  // a subdirectory offset, which is how the loop cases point a directory back at the root or at
  // itself.
  const Case cases[] = {
      {"header offset past the end", 0x3C, 0xFFFFFFF0, 4},
      {"no PE signature", testing::kPeHeaderOffset, 0x4550 + 1, 4},
      {"unknown optional header", testing::PeOptionalHeaderOffset(), 0x999, 2},
      {"optional header too short for the resource entry", testing::kPeHeaderOffset + 20, 120, 2},
      {"too few data directories", testing::PeOptionalHeaderOffset() + 108, 2, 4},
      {"no resource directory", directories + 16, 0, 4},
      {"resource rva in no section", directories + 16, 0x9000, 4},
      {"section raw data past the end", section + 20, 0x7FFFFFF0, 4},
      {"section count past the end", testing::kPeHeaderOffset + 6, 0xFFFF, 2},
      {"no version type", r + 16, 6, 4},
      {"version type is not a directory", r + 20, testing::kPeNameDirectory, 4},
      {"type directory entry count past the section", r + 14, 0xFFFF, 2},
      {"name directory outside the section", r + 20, 0x80000000u | 0x7FFFFF00u, 4},
      {"name directory loops back to the root", r + testing::kPeNameDirectory + 20, 0x80000000u, 4},
      {"language directory loops back to itself", r + testing::kPeLanguageDirectory + 20,
       0x80000000u | testing::kPeLanguageDirectory, 4},
      {"empty language directory", r + testing::kPeLanguageDirectory + 14, 0, 2},
      {"data entry outside the section", r + testing::kPeLanguageDirectory + 20, 0x7FFFFFF0, 4},
      {"data rva outside every section", r + testing::kPeDataEntry, 0x50000, 4},
      {"data size past the section", r + testing::kPeDataEntry + 4, 0x100000, 4},
      {"data size 0", r + testing::kPeDataEntry + 4, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes pe = PeWithVersion(Block());
    Put(pe, c.offset, c.value, c.width);
    EXPECT_TRUE(Read(pe).empty());
  }
}

TEST(PeVersionTest, TakesNameOneOrElseTheFirstName) {
  // A second name directory entry before name 1 is skipped in favour of 1.
  Bytes pe = PeWithVersion(Block());
  // names is the file offset of the name directory; after its 16-byte header, the first entry's ID
  // is at +16 and its offset at +20.
  const std::size_t names = testing::kPeResourceFileOffset + testing::kPeNameDirectory;
  Put(pe, names + 16, 7, 4);  // the only name is now 7
  EXPECT_EQ(Read(pe), Block());
  Put(pe, names + 20, testing::kPeDataEntry, 4);  // ...and it is not a directory
  EXPECT_TRUE(Read(pe).empty());
}

TEST(ElfVersionTest, FindsTheSectionInEveryClassAndByteOrder) {
  for (bool is64 : {false, true}) {
    for (bool bigEndian : {false, true}) {
      SCOPED_TRACE(std::to_string(is64) + std::to_string(bigEndian));
      EXPECT_EQ(Read(ElfWithSection(Block(), {is64, bigEndian})), Block());
    }
  }
  // A name one character longer or shorter must not match, so the section name is compared in
  // full.
  EXPECT_TRUE(Read(ElfWithSection(Block(), {}, ".rgm_versions")).empty());
  EXPECT_TRUE(Read(ElfWithSection(Block(), {}, ".rgm_versio")).empty());
}

TEST(ElfVersionTest, CorruptSectionTableReadsNothing) {
  const ElfLayout layout;
  const Bytes good = ElfWithSection(Block(), layout);
  // The section table is the last three entries of the file: entry 1 describes the names section
  // and entry 2 the version section.
  const std::size_t table = good.size() - 3 * layout.entrySize();
  const std::size_t versionEntry = table + 2 * layout.entrySize();
  const std::size_t namesEntry = table + layout.entrySize();
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint64_t value;
    std::size_t width;
  };
  // Within a 64-bit section entry, +4 is the type and +24 the data's file offset; type 8 marks a
  // section whose bytes are not in the file.
  const Case cases[] = {
      {"table past the end", layout.shoffField(), good.size(), 8},
      {"table offset near 2^64", layout.shoffField(), ~std::uint64_t{0} - 3, 8},
      {"entry size too small", layout.shentsizeField(), 8, 2},
      {"count past the end", layout.shnumField(), 0xFF00, 2},
      {"names index out of range", layout.shstrndxField(), 3, 2},
      {"extended count with a huge first size", layout.shnumField(), 0, 2},
      {"names section past the end", namesEntry + 24, 0xFFFFFFFFFFFFull, 8},
      {"name offset outside the names", versionEntry, 0xFFFFFFFF, 4},
      {"data past the end", versionEntry + 24, good.size() - 4, 8},
      {"data offset near 2^64", versionEntry + 24, ~std::uint64_t{0} - 3, 8},
      {"data without bytes in the file", versionEntry + 4, 8, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes elf = good;
    Put(elf, c.offset, c.value, c.width);
    // With shnum 0 the real count is read from the size field of entry 0 (ELF extended numbering);
    // that field is set to 2^30, far more entries than the file holds.
    if (std::string(c.what).starts_with("extended")) Put(elf, table + 32, 1u << 30, 8);
    EXPECT_TRUE(Read(elf).empty());
  }
}

TEST(ElfVersionTest, EveryTruncationReadsNothing) {
  const Bytes elf = ElfWithSection(Block());
  for (std::size_t n = 0; n < elf.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(Read(Bytes(elf.begin(), elf.begin() + static_cast<std::ptrdiff_t>(n))).empty());
  }
}

// An empty input, a lone 'M', a bare version block and a shell script all give nothing, since none
// is taken as PE or ELF.
TEST(ExecutableImageTest, OtherFilesHaveNoVersion) {
  EXPECT_TRUE(Read({}).empty());
  EXPECT_TRUE(Read({'M'}).empty());
  EXPECT_TRUE(Read(Block()).empty());  // a bare block is not an executable
  const std::string text = "#!/bin/sh\necho bonjour\n";
  EXPECT_TRUE(Read(Bytes(text.begin(), text.end())).empty());
}

}  // namespace
}  // namespace rgm
