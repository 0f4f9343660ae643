// Feeds arbitrary bytes to the check that every import passes through
// (CheckBackupBytes), and holds its verdict against the file check and the
// split of the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "backup/backup_file.h"
#include "base/paths.h"

namespace {

// The folder of the input file: the file check is the one thing here that
// needs a file, and a file system in memory keeps the disk out of every run.
std::string InputFolder() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm/" : "/tmp/";
}

// The input as a file (not synced: the system's cache is enough here),
// removed when the fuzzer ends.
struct InputFile {
  std::string path;
  explicit InputFile(const char* stem) : path(InputFolder() + stem + std::to_string(getpid())) {}
  ~InputFile() { std::remove(path.c_str()); }
  bool Write(std::string_view bytes) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rgm;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const BackupCheck check = CheckBackupBytes(bytes);
  if (check.Whole()) {
    if (size == 0 || size % kBackupRecordSize != 0) std::abort();
    if (check.total < 0 || check.total > check.present) std::abort();
    if (static_cast<std::uint64_t>(check.present + 1) * kBackupRecordSize != size) std::abort();
    // A whole backup splits into exactly its announced records.
    const SplitBackupResult split = SplitBackupBytes(bytes);
    if (split.counts[0] + split.counts[1] + split.counts[2] + split.sellingPrices != check.total)
      std::abort();
  }
  // The check of a file, read in pieces, gives the same verdict.
  static const InputFile file("rgm_check_backup_fuzz_");
  if (!file.Write(bytes)) return 0;
  const BackupCheck onDisk = CheckBackupFile(file.path);
  if (onDisk.defect != check.defect || onDisk.total != check.total ||
      onDisk.present != check.present) {
    std::abort();
  }
  return 0;
}
