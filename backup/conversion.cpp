/*
 * Decides, file by file, whether the three record files are in the old format, and converts those
 * that are. CheckFormat reads only each file's first old-length record, through IsOldFormatFile
 * and IsOldFormatBytes. ConvertOldFormat reads each old file whole and turns its records into
 * backup records with AppendConvertedRecords. It writes the conversion backup, reads it back
 * through SplitBackup into staging files, and only then renames those over the record files. The
 * FormatCheck given to it is the only thing that decides which files it may touch.
 */
#include "backup/conversion.h"

#include <algorithm>
#include <string>

#include "backup/backup_file.h"
#include "backup/backup_format.h"
#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "base/paths.h"
#include "catalogue/numbers.h"

namespace rgm {
namespace fs = std::filesystem;

// A file whose size cannot be read (a missing one) and a file of 0 bytes count as current; only
// the first old-length record is read, never the whole file.
bool IsOldFormatFile(const fs::path& file, RecordKind kind) {
  std::size_t k = KindIndex(kind);
  std::uint64_t size = 0;
  if (!FileSize(file, &size).ok()) return false;
  if (size == 0) return false;
  std::string head;
  // A prefix that could not be read is judged old: the conversion then says
  // which file it could not read.
  if (!ReadFilePrefix(file, kOldRecordSizes[k], &head).ok()) return true;
  return IsOldFormatBytes(head, kind);
}

bool IsOldFormatBytes(std::string_view bytes, RecordKind kind) {
  if (bytes.empty()) return false;
  const std::size_t k = KindIndex(kind);
  std::string head(bytes.substr(0, kOldRecordSizes[k]));
  // The zero padding lets a file shorter than one old record be judged like a whole one: a 20-byte
  // ingredient file of digits reads its marker field (bytes 50 to 59) as zero bytes, and so is
  // old.
  head.resize(kOldRecordSizes[k], '\0');
  // A count record of zero bytes or spaces (an append to an empty file cut
  // short before its count) is a current file without records.
  const std::string_view count(head.data(), std::min<std::size_t>(head.size(), kRecordSize));
  if (count.find_first_not_of(std::string_view("\0 ", 2)) == std::string_view::npos) return false;
  const std::string_view field(head.data() + kOldMarkerOffsets[k], kOldMarkerWidths[k]);
  return TrimSpaces(field) != kMarker;
}

FormatCheck CheckFormat(const fs::path& dataFolder) {
  FormatCheck check;
  for (std::size_t k = 0; k < 3; ++k) {
    check.old[k] = IsOldFormatFile(dataFolder / PathFromUtf8(kRecordFileNames[k]), kRecordKinds[k]);
  }
  return check;
}

long long AppendConvertedRecords(std::string_view file, RecordKind kind, std::string* backup) {
  std::size_t k = KindIndex(kind);
  std::size_t length = kOldRecordSizes[k];
  RecordBytes first{};
  std::copy_n(file.begin(), std::min(file.size(), length), first.begin());
  long long count = CountFromRecord(first, kind);
  // held counts the records after record 1, a partial last one included: with 60-byte records and
  // 150 bytes, (150 - 60 + 59) / 60 gives 2, one whole record and one of 30 bytes. Capping the
  // count by it keeps a count larger than the file from reading past its end.
  long long held = file.size() <= length
                       ? 0
                       : static_cast<long long>((file.size() - length + length - 1) / length);
  long long taken = std::min(count, held);
  for (long long i = 1; i <= taken; ++i) {
    std::size_t offset = static_cast<std::size_t>(i) * length;
    // For that last partial record present is 30, so 30 zero bytes complete its old length before
    // the spaces and the source byte.
    std::size_t present = std::min(length, file.size() - offset);
    backup->append(file.substr(offset, present));
    backup->append(length - present, '\0');
    backup->append(kBackupPayloadSize - length, ' ');
    backup->push_back(kSources[k]);
  }
  return taken;
}

ConversionResult ConvertOldFormat(const fs::path& dataFolder, const FormatCheck& check,
                                  const std::tm& localTime) {
  ConversionResult result;
  if (!check.AnyOld()) return result;

  std::string backup;
  // A count record of 0 holds the place of record 1 until the total is known, and is overwritten
  // below.
  AppendBackupCountRecord(0, &backup);
  long long total = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    if (!check.old[k]) continue;
    fs::path path = dataFolder / PathFromUtf8(kRecordFileNames[k]);
    std::uint64_t size = 0;
    std::string bytes;
    Status s = FileSize(path, &size);
    if (s.ok()) s = ReadFilePrefix(path, size, &bytes);
    if (!s.ok()) {
      result.status = s;
      result.file = path;
      return result;
    }
    result.counts[k] = AppendConvertedRecords(bytes, kRecordKinds[k], &backup);
    total += result.counts[k];
  }
  BackupRecord head = MakeBackupCountRecord(static_cast<std::uint64_t>(total));
  std::copy(head.begin(), head.end(), backup.begin());

  result.backup = dataFolder / PathFromUtf8(DatedBackupName(localTime));
  result.status = WriteFileAtomically(result.backup, backup);
  if (!result.status.ok()) {
    result.file = result.backup;
    return result;
  }

  // The backup is read back from disk, not from memory, so the staging files hold what the written
  // backup holds; counts that differ stop the conversion before any record file is replaced.
  SplitBackupResult split = SplitBackup(result.backup);
  if (!split.status.ok()) {
    result.status = split.status;
    result.file = result.backup;
    return result;
  }
  std::array<fs::path, 3> staging;
  auto removeStaging = [&] {
    for (const fs::path& p : staging) {
      if (!p.empty()) RemoveFile(p);
    }
  };
  for (std::size_t k = 0; k < 3; ++k) {
    if (!check.old[k]) continue;
    if (split.counts[k] != result.counts[k]) {
      removeStaging();
      result.status = Status::Corrupt("conversion backup does not hold the converted records");
      result.file = result.backup;
      return result;
    }
    staging[k] = dataFolder / PathFromUtf8(kStagingFileNames[k]);
    Status s = WriteFileBytes(staging[k], split.files[k]);
    if (!s.ok()) {
      removeStaging();
      result.status = s;
      result.file = staging[k];
      return result;
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    if (!check.old[k]) continue;
    // A failing rename leaves the files renamed before it converted (marked in converted) and the
    // old files after it as they were.
    Status renamed = RenameFile(staging[k], dataFolder / PathFromUtf8(kRecordFileNames[k]));
    if (!renamed.ok()) {
      removeStaging();
      result.file = dataFolder / PathFromUtf8(kRecordFileNames[k]);
      result.status = renamed;
      return result;
    }
    staging[k].clear();
    result.converted[k] = true;
  }
  // The converted files are on the disk under their names before anything
  // builds on them.
  result.status = SyncFolder(dataFolder);
  if (!result.status.ok()) result.file = dataFolder;
  return result;
}

}  // namespace rgm
