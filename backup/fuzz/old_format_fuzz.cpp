// Feeds arbitrary bytes, as a record file in memory, to the test that decides
// whether the start-up converts it (IsOldFormatBytes, which IsOldFormatFile
// applies to the head of the file), and holds its verdict against
// the rule: a file is current when it is empty, when its first record (up
// to 210 bytes) is only zero bytes and spaces, or when record 1, read with
// the old record length, holds "v2" in its second field between spaces.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backup/backup_format.h"
#include "backup/conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rgm;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t k = 0; k < 3; ++k) {
    std::string head(bytes.substr(0, kOldRecordSizes[k]));
    head.resize(kOldRecordSizes[k], '\0');
    std::string_view field(head.data() + kOldMarkerOffsets[k], kOldMarkerWidths[k]);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    const std::string_view count(head.data(), std::min<std::size_t>(head.size(), 210));
    const bool blank = count.find_first_not_of(std::string_view("\0 ", 2)) == std::string_view::npos;
    const bool old = size > 0 && !blank && field != "v2";
    if (IsOldFormatBytes(bytes, kRecordKinds[k]) != old) std::abort();
  }
  return 0;
}
