#include "backup/backup_file.h"

#include <algorithm>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_ops.h"

namespace rgm {
namespace fs = std::filesystem;

namespace {

// Reads the count and the data records of one record file, and puts record 1
// back in its canonical form when it is not.
Status ReadRecordFile(const fs::path& file, RecordKind kind, long long* count,
                      std::vector<RecordBytes>* records) {
  *count = 0;
  records->clear();
  RecordBytes first{};
  Status s = ReadRecord(file, 1, &first);
  if (!s.ok()) return s;
  *count = CountFromRecord(first, kind);
  if (*count > 0) {
    s = ReadRecords(file, 2, *count, records);
    if (!s.ok()) return s;
  }
  std::error_code ec;
  if (first != MakeCountRecord(kind, *count) || !fs::exists(file, ec)) {
    s = WriteCount(file, kind, *count);
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

}  // namespace

Status BuildBackup(const fs::path& dataFolder, std::string* bytes, RecordCounts* counts) {
  bytes->clear();
  *counts = RecordCounts{};
  std::array<std::vector<RecordBytes>, 3> records;
  for (std::size_t k = 0; k < 3; ++k) {
    Status s = ReadRecordFile(dataFolder / PathFromUtf8(kRecordFileNames[k]), kRecordKinds[k],
                              &counts->count[k], &records[k]);
    if (!s.ok()) return s;
  }
  bytes->reserve(static_cast<std::size_t>(counts->Total() + 1) * kBackupRecordSize);
  AppendBackupCountRecord(static_cast<std::uint64_t>(counts->Total()), bytes);
  for (std::size_t k = 0; k < 3; ++k) {
    for (const RecordBytes& record : records[k]) {
      bytes->append(record.data(), record.size());
      bytes->push_back(kSources[k]);
    }
  }
  return Status::Ok();
}

WriteBackupResult WriteBackup(const fs::path& dataFolder, const fs::path& target) {
  WriteBackupResult result;
  std::string bytes;
  RecordCounts counts;
  result.status = BuildBackup(dataFolder, &bytes, &counts);
  if (!result.status.ok()) return result;
  result.total = counts.Total();
  result.status = WriteFileAtomically(target, bytes);
  if (result.status.ok()) result.written = result.total;
  return result;
}

SplitBackupResult SplitBackupBytes(std::string_view bytes) {
  SplitBackupResult result;
  for (std::size_t k = 0; k < 3; ++k) {
    RecordBytes placeholder{};
    result.files[k].assign(placeholder.data(), placeholder.size());
  }
  std::uint64_t total = 0;
  if (!bytes.empty()) {
    total = static_cast<std::uint64_t>(
        BackupCountValue(bytes.substr(0, std::min(bytes.size(), kBackupPayloadSize))));
  }
  std::uint64_t whole = bytes.size() / kBackupRecordSize;
  std::uint64_t last = std::min(whole, total + 1);  // records 2 to T + 1 that are whole
  for (std::uint64_t i = 1; i < last; ++i) {
    const char* record = bytes.data() + i * kBackupRecordSize;
    char source = record[kBackupSourceOffset];
    for (std::size_t k = 0; k < 3; ++k) {
      if (source == kSources[k]) {
        result.files[k].append(record, kBackupPayloadSize);
        ++result.counts[k];
      }
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    RecordBytes countRecord = MakeCountRecord(kRecordKinds[k], result.counts[k]);
    std::copy(countRecord.begin(), countRecord.end(), result.files[k].begin());
  }
  return result;
}

SplitBackupResult SplitBackup(const fs::path& backup) {
  std::string head;
  Status s = ReadFilePrefix(backup, kBackupPayloadSize, &head);
  long long total = s.ok() ? BackupCountValue(head) : 0;
  std::string bytes;
  if (total > 0) {
    std::uint64_t size = 0;
    s = FileSize(backup, &size);
    std::uint64_t present = size / kBackupRecordSize;  // whole records only
    std::uint64_t wanted = std::min<std::uint64_t>(present, static_cast<std::uint64_t>(total) + 1);
    if (s.ok()) s = ReadFilePrefix(backup, wanted * kBackupRecordSize, &bytes);
  }
  SplitBackupResult result = SplitBackupBytes(bytes);
  result.status = s;
  return result;
}

ReadBackupResult ReadBackup(const fs::path& backup, RecordKind kind, const fs::path& target) {
  ReadBackupResult result;
  SplitBackupResult split = SplitBackup(backup);
  std::size_t k = KindIndex(kind);
  result.copied = split.counts[k];
  Status written = WriteFileBytes(target, split.files[k]);
  result.status = split.status.ok() ? written : split.status;
  return result;
}

}  // namespace rgm
