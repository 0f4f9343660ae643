// Writes the starting corpus of the version-block fuzzer into a folder:
//   fileinfo_fuzz_seeds <folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "fileinfo/tests/image_builders.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fileinfo_fuzz_seeds <folder>\n";
    // Exit code 2 means a wrong argument count, 1 a failed write, 0 that every seed was written.
    return 2;
  }
  using namespace rgm::testing;
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // Passing an error code keeps create_directories from throwing; a folder that cannot be made
  // shows up as a failed write below.
  std::filesystem::create_directories(folder, error);
  const Bytes block = VersionBlock({{0x040C, 0x04E4}, {0x0409, 0x04B0}}, {"040C04E4", "040904B0"});
  const Bytes small = VersionBlock({{0x040C, 0x04B0}}, {"040C04B0"}, "2");
  const std::pair<const char*, Bytes> seeds[] = {
      {"block", block},
      {"block_small", small},
      {"pe32plus", PeWithVersion(block, true)},
      {"pe32", PeWithVersion(small, false)},
      {"elf64", ElfWithSection(small, {true, false})},
      {"elf32be", ElfWithSection(small, {false, true})},
      // Programs without a version block: an empty resource, an ELF file whose
      // only section has another name.
      {"pe32plus_empty", PeWithVersion({}, true)},
      {"pe32_garbage", PeWithVersion(Bytes(40, 0xFF), false)},
      {"elf64_other", ElfWithSection(small, {true, false}, ".comment")},
      {"elf32_empty", ElfWithSection({}, {false, false})},
  };
  for (const auto& [name, bytes] : seeds) {
    // Each seed goes to "seed_" plus its name, and trunc replaces an existing file of that name.
    std::ofstream out(folder / (std::string("seed_") + name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // flush returns the stream, and its state reflects a failed open as well as a failed write, so
    // this single check covers both.
    if (!out.flush()) {
      std::cerr << "cannot write " << (folder / name).string() << "\n";
      return 1;
    }
  }
  return 0;
}
