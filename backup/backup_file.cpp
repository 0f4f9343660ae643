/*
 * Packs the record files of a data folder into a backup of fixed-size records, checks backups, and
 * turns a backup back into record files. Each data record of a backup is one record-file record
 * followed by a source byte, after a first record holding the total. PrepareBackup's counts drive
 * StreamBackup, which produces the backup in pieces for a sink; BuildBackup, WriteBackupFile and
 * CompareBackupFile differ only in that sink. The split exists in memory (SplitBackupBytes,
 * SplitBackup) and streamed (SplitInto).
 */
#include "backup/backup_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "backup/conversion.h"
#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "catalogue/edit_journal.h"

namespace rgm {
namespace fs = std::filesystem;

namespace {

// The records of a backup or record file handled at a time: the pieces that
// the backup code reads and writes, whatever the size of the catalogue.
constexpr std::size_t kChunkRecords = 4096;

// Reads the count of one record file and puts record 1 back in its canonical
// form when it is not. A count that reaches far beyond the end of the file
// (see ReadRecords) is refused.
Status ReadRecordFileCount(const fs::path& file, RecordKind kind, long long* count) {
  *count = 0;
  RecordBytes first{};
  // On a failed read the caller is left with the count of 0 set above.
  Status s = ReadRecord(file, 1, &first);
  if (!s.ok()) return s;
  *count = CountFromRecord(first, kind);
  std::error_code ec;
  const bool exists = fs::exists(file, ec);
  if (*count > 0) {
    std::uint64_t size = 0;
    if (exists) {
      s = FileSize(file, &size);
      if (!s.ok()) return s;
    }
    // The records the file spans, a last partial record counting as one: 3 whole records and a few
    // bytes more count 4.
    const auto records = static_cast<long long>((size + kRecordSize - 1) / kRecordSize);
    // Data records run to count + 1; with count 10 and 4 records the count reaches 7 records past
    // the end, compared with kMaxRecordsBeyondEnd. A missing file counts as 1 record, so the
    // excess is the count itself.
    if (*count + 1 - std::max(records, 1LL) > kMaxRecordsBeyondEnd) {
      return Status::Corrupt("count far beyond the end of " + PathText(file));
    }
  }
  // Reaching here without a file means ReadRecord accepted the missing file, and WriteCount then
  // creates it with the count read.
  if (first != MakeCountRecord(kind, *count) || !exists) {
    s = WriteCount(file, kind, *count);
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

bool HasLeadingNumber(std::string_view payload) {
  // Blanks are skipped first; an empty or all-blank payload, or one starting with a sign, has no
  // leading number.
  std::size_t i = payload.find_first_not_of(" \t\n");
  return i != std::string_view::npos && payload[i] >= '0' && payload[i] <= '9';
}

bool IsDataSource(char c) {
  return c == kIngredientSource || c == kRecipeLineSource || c == kMenuLineSource ||
         c == kSellingPriceSource;
}

fs::path SellingPricesPath(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kSellingPricesFileName);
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
    // Present data records exclude record 1: a file of 4 whole records has 3, so a total of 5 is a
    // count beyond the end.
    check->present = static_cast<long long>(size / kBackupRecordSize) - 1;
    check->total = BackupCountValue(head);
    // A total below the number present is accepted; BackupCountValue gives 0 for a value under 1,
    // leaving no data record to check.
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
    // Reads at most a chunk of records at a time: a total of 10000 is read as 4096, 4096 and 1808.
    std::size_t records = static_cast<std::size_t>(std::min<long long>(left, kChunkRecords));
    std::size_t want = records * kBackupRecordSize;
    // A short read, such as a file that shrank after its size was taken, counts as unreadable.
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

Status PrepareBackup(const fs::path& dataFolder, RecordCounts* counts) {
  *counts = RecordCounts{};
  // Checked before any count is read, so an unfinished edit leaves every record file untouched.
  if (EditJournalExists(dataFolder))
    return Status::Corrupt("an edit is not finished: " + PathText(EditJournalPath(dataFolder)));
  // All three files are checked for the old format before the next loop may rewrite any count
  // record.
  for (std::size_t k = 0; k < 3; ++k) {
    fs::path file = dataFolder / PathFromUtf8(kRecordFileNames[k]);
    if (IsOldFormatFile(file, kRecordKinds[k]))
      return Status::Corrupt("old-format record file " + PathText(file));
  }
  // A failure on one file stops here; files before it may already have had record 1 rewritten or
  // been created.
  for (std::size_t k = 0; k < 3; ++k) {
    Status s = ReadRecordFileCount(dataFolder / PathFromUtf8(kRecordFileNames[k]), kRecordKinds[k],
                                   &counts->count[k]);
    if (!s.ok()) return s;
  }
  std::error_code ec;
  // symlink_status makes a link whose target is missing count as present; an absent file is
  // neither read nor created and adds 0 records.
  if (fs::exists(fs::symlink_status(SellingPricesPath(dataFolder), ec))) {
    return ReadRecordFileCount(SellingPricesPath(dataFolder), RecordKind::kSellingPrice,
                               &counts->sellingPrices);
  }
  return Status::Ok();
}

Status StreamBackup(const fs::path& dataFolder, const RecordCounts& counts,
                    const std::function<Status(std::string_view)>& sink) {
  std::string piece;
  piece.reserve((kChunkRecords + 1) * kBackupRecordSize);
  AppendBackupCountRecord(static_cast<std::uint64_t>(counts.Total()), &piece);
  std::vector<RecordBytes> records;
  for (std::size_t k = 0; k < 4; ++k) {
    const fs::path file =
        k < 3 ? dataFolder / PathFromUtf8(kRecordFileNames[k]) : SellingPricesPath(dataFolder);
    const long long count = k < 3 ? counts.count[k] : counts.sellingPrices;
    const char source = k < 3 ? kSources[k] : kSellingPriceSource;
    // Data records of a file are 2 to count + 1, read a chunk at a time: with count 5000 the reads
    // are records 2 to 4097, then 4098 to 5001. A count of 0 reads nothing.
    for (long long first = 2; first <= count + 1;) {
      const long long n = std::min<long long>(count + 2 - first, kChunkRecords);
      Status s = ReadRecords(file, first, n, &records);
      if (!s.ok()) return s;
      // Each record followed by the file's source byte makes one backup record.
      for (const RecordBytes& record : records) {
        piece.append(record.data(), record.size());
        piece.push_back(source);
      }
      first += n;
      // Records of several short files collect in one piece, so a piece may pass a chunk by up to
      // one read before it is handed on.
      if (piece.size() >= kChunkRecords * kBackupRecordSize) {
        s = sink(piece);
        if (!s.ok()) return s;
        piece.clear();
      }
    }
  }
  // With all counts 0 the sink still gets the count record alone.
  return piece.empty() ? Status::Ok() : sink(piece);
}

Status BuildBackup(const fs::path& dataFolder, std::string* bytes, RecordCounts* counts) {
  bytes->clear();
  Status s = PrepareBackup(dataFolder, counts);
  if (!s.ok()) return s;
  return StreamBackup(dataFolder, *counts, [bytes](std::string_view piece) {
    bytes->append(piece);
    return Status::Ok();
  });
}

Status WriteBackupFile(const fs::path& dataFolder, const RecordCounts& counts,
                       const fs::path& target) {
  AtomicFileWriter writer;
  Status s = writer.Open(target);
  if (s.ok()) {
    s = StreamBackup(dataFolder, counts,
                     [&writer](std::string_view piece) { return writer.Append(piece); });
  }
  if (s.ok()) return writer.Commit();
  // Reached also when Open failed; the temporary file is dropped and an earlier target stays as it
  // was.
  writer.Abort();
  return s;
}

Status CompareBackupFile(const fs::path& dataFolder, const RecordCounts& counts,
                         const fs::path& backup) {
  std::unique_ptr<std::FILE, FileCloser> file(OpenStdioFile(backup, "rb"));
  if (!file) {
    return Status::IoError("cannot read " + PathText(backup) + ": " + std::strerror(errno));
  }
  std::string read;
  // The backup is made again from the record files and compared piece by piece, so the result
  // holds only while those files still hold what was packed.
  Status s = StreamBackup(dataFolder, counts, [&](std::string_view piece) {
    read.resize(piece.size());
    if (std::fread(read.data(), 1, piece.size(), file.get()) != piece.size() || read != piece) {
      return Status::Corrupt("the backup does not read back as written: " + PathText(backup));
    }
    return Status::Ok();
  });
  // Every piece matched; one more byte in the file means it is longer than the backup.
  if (s.ok() && std::fgetc(file.get()) != EOF) {
    s = Status::Corrupt("the backup is longer than written: " + PathText(backup));
  }
  return s;
}

WriteBackupResult WriteBackup(const fs::path& dataFolder, const fs::path& target) {
  WriteBackupResult result;
  RecordCounts counts;
  result.status = PrepareBackup(dataFolder, &counts);
  if (!result.status.ok()) return result;
  result.total = counts.Total();
  result.status = WriteBackupFile(dataFolder, counts, target);
  // written is all or nothing, so Complete equals status.ok() here.
  if (result.status.ok()) result.written = result.total;
  return result;
}

SplitBackupResult SplitBackupBytes(std::string_view bytes) {
  SplitBackupResult result;
  // Each file begins with a zeroed record that the count record replaces once the records are
  // counted.
  for (std::size_t k = 0; k < 3; ++k) {
    RecordBytes placeholder{};
    result.files[k].assign(placeholder.data(), placeholder.size());
  }
  result.sellingPricesFile.assign(kRecordSize, '\0');
  std::uint64_t total = 0;
  // Empty bytes give T = 0 and files of 0 records.
  if (!bytes.empty()) {
    total = static_cast<std::uint64_t>(
        BackupCountValue(bytes.substr(0, std::min(bytes.size(), kBackupPayloadSize))));
  }
  std::uint64_t whole = bytes.size() / kBackupRecordSize;
  std::uint64_t last = std::min(whole, total + 1);  // records 2 to T + 1 that are whole
  // i indexes records from 0, so index i is record i + 1: with 5 whole records and T = 10, last is
  // 5 and indices 1 to 4 are read, while T = 2 reads indices 1 and 2.
  for (std::uint64_t i = 1; i < last; ++i) {
    const char* record = bytes.data() + i * kBackupRecordSize;
    char source = record[kBackupSourceOffset];
    for (std::size_t k = 0; k < 3; ++k) {
      if (source == kSources[k]) {
        result.files[k].append(record, kBackupPayloadSize);
        ++result.counts[k];
      }
    }
    if (source == kSellingPriceSource) {
      result.sellingPricesFile.append(record, kBackupPayloadSize);
      ++result.sellingPrices;
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    RecordBytes countRecord = MakeCountRecord(kRecordKinds[k], result.counts[k]);
    std::copy(countRecord.begin(), countRecord.end(), result.files[k].begin());
  }
  const RecordBytes priceCount = MakeCountRecord(RecordKind::kSellingPrice, result.sellingPrices);
  std::copy(priceCount.begin(), priceCount.end(), result.sellingPricesFile.begin());
  return result;
}

SplitBackupResult SplitBackup(const fs::path& backup) {
  std::string head;
  Status s = ReadFilePrefix(backup, kBackupPayloadSize, &head);
  // A failed read of record 1 gives T = 0, so the files come back empty with that failure as
  // status.
  long long total = s.ok() ? BackupCountValue(head) : 0;
  std::string bytes;
  if (total > 0) {
    std::uint64_t size = 0;
    s = FileSize(backup, &size);
    std::uint64_t present = size / kBackupRecordSize;  // whole records only
    // Reads no more than the whole records present, up to record T + 1.
    std::uint64_t wanted = std::min<std::uint64_t>(present, static_cast<std::uint64_t>(total) + 1);
    if (s.ok()) s = ReadFilePrefix(backup, wanted * kBackupRecordSize, &bytes);
  }
  // On a failed size, bytes stays empty and the result holds files of 0 records with the failure.
  SplitBackupResult result = SplitBackupBytes(bytes);
  result.status = s;
  return result;
}

namespace {

// The split into the targets of the sources '1', '2', '3' and, when
// withPrices, '4'.
SplitIntoFilesResult SplitInto(const fs::path& backup, const std::array<fs::path, 4>& targets,
                               bool withPrices) {
  // Index 3 is the selling-price file; without prices its target is never opened and records of
  // source '4' are skipped.
  const std::size_t files = withPrices ? 4 : 3;
  const std::array<char, 4> sources = {kSources[0], kSources[1], kSources[2], kSellingPriceSource};
  const std::array<RecordKind, 4> kinds = {kRecordKinds[0], kRecordKinds[1], kRecordKinds[2],
                                           RecordKind::kSellingPrice};
  std::array<long long, 4> counts{};
  SplitIntoFilesResult result;
  std::string head;
  result.status = ReadFilePrefix(backup, kBackupPayloadSize, &head);
  std::uint64_t size = 0;
  if (result.status.ok()) result.status = FileSize(backup, &size);
  if (!result.status.ok()) return result;
  const long long total = BackupCountValue(head);
  // Records 2 to T + 1 that the file holds whole.
  const std::uint64_t last =
      std::min<std::uint64_t>(size / kBackupRecordSize, static_cast<std::uint64_t>(total) + 1);

  std::unique_ptr<std::FILE, FileCloser> in;
  // With no data record to read the backup is not opened, and the read loop below does not run.
  if (last > 1) {
    in.reset(OpenStdioFile(backup, "rb"));
    if (!in || std::fseek(in.get(), static_cast<long>(kBackupRecordSize), SEEK_SET) != 0) {
      result.status =
          Status::IoError("cannot read " + PathText(backup) + ": " + std::strerror(errno));
      return result;
    }
  }
  std::array<WritableFile, 4> out;
  std::array<std::string, 4> pending;
  // Every exit goes through done, which copies the counts of records taken so far, whether or not
  // they reached their target.
  auto done = [&]() {
    for (std::size_t k = 0; k < 3; ++k) result.counts[k] = counts[k];
    result.sellingPrices = counts[3];
    return result;
  };
  for (std::size_t k = 0; k < files; ++k) {
    result.status = out[k].Open(targets[k], WriteMode::kTruncate);
    if (!result.status.ok()) return done();
    // Until the real count is written at offset 0 at the end, a target announces 0 records.
    const RecordBytes placeholder = MakeCountRecord(kinds[k], 0);
    result.status = out[k].Write(std::string_view(placeholder.data(), placeholder.size()));
    if (!result.status.ok()) return done();
    pending[k].reserve(kChunkRecords * kRecordSize);
  }
  std::vector<char> chunk(kChunkRecords * kBackupRecordSize);
  for (std::uint64_t next = 1; next < last;) {
    const std::size_t records =
        static_cast<std::size_t>(std::min<std::uint64_t>(last - next, kChunkRecords));
    const std::size_t want = records * kBackupRecordSize;
    if (std::fread(chunk.data(), 1, want, in.get()) != want) {
      result.status = Status::IoError("cannot read " + PathText(backup));
      return done();
    }
    for (std::size_t r = 0; r < records; ++r) {
      const char* record = chunk.data() + r * kBackupRecordSize;
      for (std::size_t k = 0; k < files; ++k) {
        if (record[kBackupSourceOffset] != sources[k]) continue;
        pending[k].append(record, kBackupPayloadSize);
        ++counts[k];
      }
    }
    for (std::size_t k = 0; k < files; ++k) {
      // A target is written only once it holds half a chunk's worth of record bytes, so short
      // files are written in few calls.
      if (pending[k].size() < kChunkRecords * kRecordSize / 2) continue;
      result.status = out[k].Write(pending[k]);
      if (!result.status.ok()) return done();
      pending[k].clear();
    }
    next += records;
  }
  // For each target: write what is left, put the count in record 1, then sync and close; the first
  // failure stops, leaving later targets unfinished.
  for (std::size_t k = 0; k < files; ++k) {
    if (!pending[k].empty()) result.status = out[k].Write(pending[k]);
    const RecordBytes count = MakeCountRecord(kinds[k], counts[k]);
    if (result.status.ok())
      result.status = out[k].WriteAt(0, std::string_view(count.data(), count.size()));
    if (result.status.ok()) result.status = out[k].Sync();
    if (result.status.ok()) result.status = out[k].Close();
    if (!result.status.ok()) return done();
  }
  return done();
}

}  // namespace

SplitIntoFilesResult SplitBackupIntoFiles(const fs::path& backup,
                                          const std::array<fs::path, 3>& targets) {
  return SplitInto(backup, {targets[0], targets[1], targets[2], fs::path()}, false);
}

SplitIntoFilesResult SplitBackupIntoFiles(const fs::path& backup,
                                          const std::array<fs::path, 3>& targets,
                                          const fs::path& sellingPricesTarget) {
  return SplitInto(backup, {targets[0], targets[1], targets[2], sellingPricesTarget}, true);
}

ReadBackupResult ReadBackup(const fs::path& backup, RecordKind kind, const fs::path& target) {
  ReadBackupResult result;
  SplitBackupResult split = SplitBackup(backup);
  std::size_t k = KindIndex(kind);
  result.copied = split.counts[k];
  Status written = WriteFileBytes(target, split.files[k]);
  // The target is written even when the backup could not be read (then with 0 records), and the
  // read failure takes precedence in the status.
  result.status = split.status.ok() ? written : split.status;
  return result;
}

}  // namespace rgm
