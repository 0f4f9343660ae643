// Feeds arbitrary bytes to the backup reader and to the old-format converter,
// and checks that what they rebuild is always well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backup/backup_file.h"
#include "backup/conversion.h"

// Each input is read both as a backup and as old-format record files of every kind, and each
// result is checked against the input it came from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rgm;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  SplitBackupResult split = SplitBackupBytes(bytes);
  long long total = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    // Each split file is its count record plus one record per counted record: counts[k] of 2 needs
    // 3 * kRecordSize bytes.
    if (split.files[k].size() != kRecordSize * static_cast<std::size_t>(split.counts[k] + 1)) {
      std::abort();
    }
    RecordBytes head = MakeCountRecord(kRecordKinds[k], split.counts[k]);
    // The count record must be the one built for that kind and count.
    if (split.files[k].compare(0, kRecordSize, head.data(), kRecordSize) != 0) std::abort();
    total += split.counts[k];
  }
  // Each counted record took kBackupRecordSize bytes of the input, so the records split out can
  // never need more bytes than the input has.
  if (static_cast<std::size_t>(total) * kBackupRecordSize > size) std::abort();

  for (RecordKind kind : kRecordKinds) {
    std::string backup;
    // Round trip: the n converted records, placed after a count record of n, must split back into
    // n records of that kind.
    long long n = AppendConvertedRecords(bytes, kind, &backup);
    if (backup.size() != static_cast<std::size_t>(n) * kBackupRecordSize) std::abort();
    std::string whole;
    BackupRecord first = MakeBackupCountRecord(static_cast<std::uint64_t>(n));
    whole.assign(first.data(), first.size());
    whole += backup;
    SplitBackupResult back = SplitBackupBytes(whole);
    if (back.counts[KindIndex(kind)] != n) std::abort();
  }
  return 0;
}
