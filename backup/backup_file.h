// Writing the record files of the data folder into a backup file, and reading
// a backup file back into record files.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "backup/backup_format.h"
#include "base/status.h"
#include "catalogue/record_file.h"

namespace rgm {

// The counts of the three record files, in the order ingredients, recipe
// lines, menu lines, and of the selling-price file.
struct RecordCounts {
  std::array<long long, 3> count{};
  long long sellingPrices = 0;
  long long Total() const { return count[0] + count[1] + count[2] + sellingPrices; }
};

// The backup of the record files "Ingredients.qz1", "Recettes.qz2" and
// "Menus.qz3" of `dataFolder`, and of "PrixVente.qz4" when it exists (its
// records last, source '4'; a missing selling-price file is not created and
// adds no record).
//
// The counts are read from record 1 of each record file as it stands on disk
// (never from a catalogue loaded earlier), so a backup taken before the
// catalogue is loaded still holds every record. Record 1 of the backup holds
// T = the sum of the counts; then come data records 2 to N + 1 of the
// ingredient file (source '1'), of the recipe file ('2') and of the menu file
// ('3'), each payload the 210 bytes at that position, zero bytes beyond the
// end of the file. A missing record file is created with a count of 0.
// Record 1 of a record file whose count record is not in its canonical form
// (count digits, marker "v2", spaces) is rewritten in that form.
//
// The backup is made in two steps. PrepareBackup reads the counts (and puts
// the count records in their canonical form); it fails, with no record file
// written, when an edit is not finished (its journal is in the data folder),
// or when a record file is in the old format (IsOldFormatFile: a file that
// the start-up conversion could not convert is never rewritten nor packed);
// and it fails when a record file cannot be read or its count reaches far
// beyond its end (a damaged file: see ReadRecords). StreamBackup then hands
// the bytes of the backup to `sink` in order, in pieces of a fixed size (a
// few thousand records), reading the record files piece by piece: memory
// never grows with the size of the catalogue. It stops at the first failure
// of a read or of `sink`.
Status PrepareBackup(const std::filesystem::path& dataFolder, RecordCounts* counts);
Status StreamBackup(const std::filesystem::path& dataFolder, const RecordCounts& counts,
                    const std::function<Status(std::string_view)>& sink);

// The whole backup in memory (PrepareBackup, then StreamBackup into *bytes),
// for small catalogues and tests.
Status BuildBackup(const std::filesystem::path& dataFolder, std::string* bytes,
                   RecordCounts* counts);

// Writes the backup of counts (from PrepareBackup) to `target` through its
// temporary file (base/atomic_file.h), piece by piece: a failed write leaves
// an earlier file of that name as it was.
Status WriteBackupFile(const std::filesystem::path& dataFolder, const RecordCounts& counts,
                       const std::filesystem::path& target);

// Reads `backup` piece by piece and compares it with the backup of counts:
// ok only when the file holds exactly those bytes, nothing less or more.
Status CompareBackupFile(const std::filesystem::path& dataFolder, const RecordCounts& counts,
                         const std::filesystem::path& backup);

// The outcome of writing a backup file.
struct WriteBackupResult {
  Status status;          // ok only when the whole file is on disk under its name
  long long total = 0;    // T, the data records announced by record 1
  long long written = 0;  // data records written
  // The backup is complete when every announced record was written.
  bool Complete() const { return status.ok() && written == total; }
};

// Prepares the backup of `dataFolder` (PrepareBackup) and writes it to
// `target` (WriteBackupFile).
WriteBackupResult WriteBackup(const std::filesystem::path& dataFolder,
                              const std::filesystem::path& target);

// The record files rebuilt from a backup: for each kind the whole file
// (count record, then the payloads in backup order) and its count.
struct SplitBackupResult {
  Status status;  // reading the backup; the files are filled even on failure
  std::array<std::string, 3> files;
  std::array<long long, 3> counts{};
  // The selling-price file rebuilt from the records of source '4'.
  std::string sellingPricesFile;
  long long sellingPrices = 0;
};

// Reads the backup at `backup` once and sorts its data records by source,
// the rebuilt files in memory (for small backups: the restore and the import
// split with SplitBackupIntoFiles, whose memory does not grow with the
// backup).
//
// T is BackupCountValue of the payload of record 1. Records 2 to T + 1 are
// looked at in order; those whose source is '1', '2' or '3' go to the
// ingredient, recipe-line or menu-line file, any other source is ignored.
// Records beyond the end of the file are never read (they would read as zero
// bytes, whose source matches nothing), so the work and memory are bounded by
// the file's size whatever T says; a last record cut short has no source byte
// and is ignored too. A missing or unreadable backup gives three files of 0
// records. Each rebuilt file starts with its count record (count, "v2",
// spaces).
SplitBackupResult SplitBackup(const std::filesystem::path& backup);

// The same on the bytes of a backup file already in memory.
SplitBackupResult SplitBackupBytes(std::string_view bytes);

// What is wrong with a backup file, when anything is: the reasons for which
// a restore could not give back everything the file was meant to hold.
enum class BackupDefect {
  kNone,
  kUnreadable,      // missing, not a file, or a read failed
  kEmpty,           // 0 bytes
  kPartialRecord,   // the size is not a whole number of 211-byte records
  kNoCount,         // record 1 does not start with a number (spaces first allowed)
  kCountBeyondEnd,  // record 1 announces more data records than the file holds
  kUnknownSource,   // a data record up to the count has a source other than '1' to '4'
};

struct BackupCheck {
  BackupDefect defect = BackupDefect::kNone;
  Status status;          // the read failure for kUnreadable
  long long total = 0;    // T, when record 1 holds a number
  long long present = 0;  // whole data records in the file (records after record 1)
  bool Whole() const { return defect == BackupDefect::kNone; }
};

// Checks that a backup is whole: a size of whole 211-byte records (at least
// record 1), a number in record 1, at least T data records after it, and
// records 2 to T + 1 of source '1', '2', '3' or '4'. Records after T + 1 are not
// looked at (a backup rewritten over a longer one may keep them).
BackupCheck CheckBackupBytes(std::string_view bytes);

// The same on a file, read in pieces of bounded size (never whole in memory).
BackupCheck CheckBackupFile(const std::filesystem::path& backup);

// What SplitBackupIntoFiles did.
struct SplitIntoFilesResult {
  Status status;  // the first failure: reading the backup, writing a target
  std::array<long long, 3> counts{};
  long long sellingPrices = 0;  // records written to the selling-price target
};

// The same split as SplitBackup, streamed: reads the backup at `backup`
// piece by piece with a buffer of fixed size and writes the records of
// source '1', '2', '3' to targets[0], [1], [2] (each created or emptied: its
// count record, then the payloads in backup order), each put on the disk.
// Memory does not grow with the size of the backup. A missing or unreadable
// backup fails before any target is touched; a failure later leaves the
// targets partly written (the caller removes them).
SplitIntoFilesResult SplitBackupIntoFiles(const std::filesystem::path& backup,
                                          const std::array<std::filesystem::path, 3>& targets);

// The same, with the records of source '4' written to sellingPricesTarget as
// well (created or emptied like the others: a backup without selling prices
// gives a file of 0 records).
SplitIntoFilesResult SplitBackupIntoFiles(const std::filesystem::path& backup,
                                          const std::array<std::filesystem::path, 3>& targets,
                                          const std::filesystem::path& sellingPricesTarget);

// The outcome of reading a backup into one record file.
struct ReadBackupResult {
  Status status;         // reading the backup and writing the target
  long long copied = 0;  // data records copied into the target
};

// Copies, in backup order, every data record of the source that belongs to
// `kind` ('1' ingredients, '2' recipe lines, '3' menu lines) into `target`
// from record 2 on, then writes its count record. The target is replaced
// whole.
ReadBackupResult ReadBackup(const std::filesystem::path& backup, RecordKind kind,
                            const std::filesystem::path& target);

}  // namespace rgm
