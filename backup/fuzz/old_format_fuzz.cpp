// Feeds arbitrary bytes, as a record file, to the test that decides whether
// the start-up converts it (IsOldFormatFile), and holds its verdict against
// the rule: a file is current when it is empty or when record 1, read with
// the old record length, holds "v2" in its second field between spaces.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backup/backup_format.h"
#include "backup/conversion.h"
#include "base/paths.h"

namespace {

// The input as a file (not synced: the system's cache is enough here),
// removed when the fuzzer ends.
struct InputFile {
  std::string path;
  explicit InputFile(const char* stem)
      : path(std::string("/tmp/") + stem + std::to_string(getpid())) {}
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
  static const InputFile file("rgm_old_format_fuzz_");
  if (!file.Write(bytes)) return 0;
  for (std::size_t k = 0; k < 3; ++k) {
    std::string head(bytes.substr(0, kOldRecordSizes[k]));
    head.resize(kOldRecordSizes[k], '\0');
    std::string_view field(head.data() + kOldMarkerOffsets[k], kOldMarkerWidths[k]);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    const bool old = size > 0 && field != "v2";
    if (IsOldFormatFile(file.path, kRecordKinds[k]) != old) std::abort();
  }
  return 0;
}
