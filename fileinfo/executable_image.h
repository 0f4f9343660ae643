// Finding the version block inside an executable file.
//
// Two kinds of executables carry one:
// - a PE file (Windows): the first resource of type 16 (version) in the
//   resource directory, name 1 when present, otherwise the first name, and
//   its first language;
// - an ELF file: the contents of the section named kVersionSectionName, which
//   the build gives to both programs (see cmake/RgmVersionInfo.cmake).
//
// The readers take any bytes. Offsets and sizes that point outside the file,
// counts larger than the bytes that hold them, and directories that refer to
// themselves end the search with an empty result; nothing outside the file is
// read, and the work done is bounded by the size of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rgm {

inline constexpr std::string_view kVersionSectionName = ".rgm_version";

// A version block is at most 65535 bytes (its length is a 16-bit count);
// a larger resource is read up to this size.
inline constexpr std::size_t kMaxVersionBlockSize = 0xFFFF;

// Random access to the bytes of a file or of memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Copies `length` bytes from `offset` into `out`; false, with `out`
  // unspecified, when they are not all there.
  virtual bool ReadAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// Reads a file opened by the constructor; a file that cannot be opened has
// size 0. The file stays open for the life of the object.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& path);
  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const override;

 private:
  mutable std::ifstream stream_;
  std::uint64_t size_ = 0;
};

// The version block of a PE or ELF file, or an empty vector when the file is
// neither, has no version block, or is damaged where the search goes.
std::vector<std::uint8_t> ReadVersionResource(const ByteSource& source);

// The same for each kind alone.
std::vector<std::uint8_t> ReadPeVersionResource(const ByteSource& source);
std::vector<std::uint8_t> ReadElfVersionSection(const ByteSource& source);

}  // namespace rgm
