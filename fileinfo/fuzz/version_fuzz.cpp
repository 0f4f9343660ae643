// Fuzzing the version-block readers: the input is taken as a whole file (PE,
// ELF or anything else) and, separately, as a version block.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fileinfo/executable_image.h"
#include "fileinfo/version_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const rgm::MemorySource source(bytes);
  const std::vector<std::uint8_t> block = rgm::ReadVersionResource(source);
  if (block.size() > rgm::kMaxVersionBlockSize) __builtin_trap();
  rgm::ReadVersionStrings(block);
  rgm::ReadVersionStrings(bytes);
  rgm::QueryVersionString(bytes, "\\StringFileInfo\\040C04B0\\FileVersion");
  return 0;
}
