#include "backup/backup_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "backup/conversion.h"
#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "catalogue/edit_journal.h"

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

bool HasLeadingNumber(std::string_view payload) {
  std::size_t i = payload.find_first_not_of(" \t\n");
  return i != std::string_view::npos && payload[i] >= '0' && payload[i] <= '9';
}

bool IsDataSource(char c) {
  return c == kIngredientSource || c == kRecipeLineSource || c == kMenuLineSource;
}

// Fills the checks that need the size and record 1 only.
bool CheckHead(std::uint64_t size, std::string_view head, BackupCheck* check) {
  if (size == 0) {
    check->defect = BackupDefect::kEmpty;
  } else if (size % kBackupRecordSize != 0) {
    check->defect = BackupDefect::kPartialRecord;
  } else if (!HasLeadingNumber(head.substr(0, kBackupPayloadSize))) {
    check->defect = BackupDefect::kNoCount;
  } else {
    check->present = static_cast<long long>(size / kBackupRecordSize) - 1;
    check->total = BackupCountValue(head);
    if (check->total > check->present) check->defect = BackupDefect::kCountBeyondEnd;
  }
  return check->Whole();
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

BackupCheck CheckBackupBytes(std::string_view bytes) {
  BackupCheck check;
  if (!CheckHead(bytes.size(), bytes, &check)) return check;
  for (long long i = 1; i <= check.total; ++i) {
    std::size_t at = static_cast<std::size_t>(i) * kBackupRecordSize + kBackupSourceOffset;
    if (!IsDataSource(bytes[at])) {
      check.defect = BackupDefect::kUnknownSource;
      break;
    }
  }
  return check;
}

BackupCheck CheckBackupFile(const fs::path& backup) {
  BackupCheck check;
  std::uint64_t size = 0;
  std::string head;
  Status s = FileSize(backup, &size);
  if (s.ok()) s = ReadFilePrefix(backup, kBackupRecordSize, &head);
  if (!s.ok()) {
    check.defect = BackupDefect::kUnreadable;
    check.status = s;
    return check;
  }
  if (!CheckHead(size, head, &check)) return check;
  std::unique_ptr<std::FILE, FileCloser> file(OpenStdioFile(backup, "rb"));
  if (!file || std::fseek(file.get(), static_cast<long>(kBackupRecordSize), SEEK_SET) != 0) {
    check.defect = BackupDefect::kUnreadable;
    check.status = Status::IoError("cannot read " + PathText(backup) + ": " + std::strerror(errno));
    return check;
  }
  constexpr std::size_t kChunkRecords = 4096;
  std::vector<char> chunk(kChunkRecords * kBackupRecordSize);
  long long left = check.total;
  while (left > 0) {
    std::size_t records = static_cast<std::size_t>(std::min<long long>(left, kChunkRecords));
    std::size_t want = records * kBackupRecordSize;
    if (std::fread(chunk.data(), 1, want, file.get()) != want) {
      check.defect = BackupDefect::kUnreadable;
      check.status = Status::IoError("cannot read " + PathText(backup));
      return check;
    }
    for (std::size_t r = 0; r < records; ++r) {
      if (!IsDataSource(chunk[r * kBackupRecordSize + kBackupSourceOffset])) {
        check.defect = BackupDefect::kUnknownSource;
        return check;
      }
    }
    left -= static_cast<long long>(records);
  }
  return check;
}

Status BuildBackup(const fs::path& dataFolder, std::string* bytes, RecordCounts* counts) {
  bytes->clear();
  *counts = RecordCounts{};
  if (EditJournalExists(dataFolder))
    return Status::Corrupt("an edit is not finished: " + PathText(EditJournalPath(dataFolder)));
  std::array<std::vector<RecordBytes>, 3> records;
  for (std::size_t k = 0; k < 3; ++k) {
    fs::path file = dataFolder / PathFromUtf8(kRecordFileNames[k]);
    if (IsOldFormatFile(file, kRecordKinds[k]))
      return Status::Corrupt("old-format record file " + PathText(file));
  }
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
