#include "backup/backup_ops.h"

#include <new>
#include <string>

#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "base/paths.h"
#include "catalogue/edit_journal.h"

namespace rgm {
namespace fs = std::filesystem;

namespace {

fs::path RecordFilePath(const fs::path& dataFolder, std::size_t k) {
  return dataFolder / PathFromUtf8(kRecordFileNames[k]);
}

fs::path SellingPricesPath(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kSellingPricesFileName);
}

fs::path SellingPricesStagingPath(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kSellingPriceStagingName);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void Remember(Status* first, const Status& s) {
  if (first->ok() && !s.ok()) *first = s;
}

// Splits the backup into the four staging files, record by record (see
// SplitBackupIntoFiles), each put on the disk.
SplitIntoFilesResult WriteStagingFiles(const fs::path& dataFolder, const fs::path& backup) {
  std::array<fs::path, 3> staging;
  for (std::size_t k = 0; k < 3; ++k) staging[k] = dataFolder / PathFromUtf8(kStagingFileNames[k]);
  return SplitBackupIntoFiles(backup, staging, SellingPricesStagingPath(dataFolder));
}

// Removes the staging files (a file or a link, never a folder).
void RemoveStagingFiles(const fs::path& dataFolder) {
  for (std::string_view name : kStagingFileNames) {
    RemoveFile(dataFolder / PathFromUtf8(name));
  }
  RemoveFile(SellingPricesStagingPath(dataFolder));
}

// Renames each staging file to its record file unless that record file
// exists, then deletes the temporary copy of an import.
void InstallStagingFiles(const fs::path& dataFolder, const fs::path& temporaryCopyName,
                         RestoreOutcome* outcome) {
  // The selling prices first: once the three record files are there, the
  // next start loads them and never restores again. A selling-price file
  // found beside three missing record files was left by an exit that had
  // packed it, or by a restore cut short: it is the backup's.
  const fs::path prices = SellingPricesStagingPath(dataFolder);
  if (Exists(prices) && outcome->sellingPrices == 0 && !Exists(SellingPricesPath(dataFolder))) {
    // No selling price, and none to replace: no file.
    Remember(&outcome->status, RemoveFile(prices));
  } else if (Exists(prices)) {
    if (Exists(SellingPricesPath(dataFolder))) {
      outcome->sellingPricesStagingLeft = true;
    } else {
      // On the disk before the three others; when it cannot be, none of them
      // is installed, so that the next start restores everything again.
      Status renamed = RenameFile(prices, SellingPricesPath(dataFolder));
      outcome->sellingPricesReplaced = renamed.ok();
      if (renamed.ok()) renamed = SyncFolder(dataFolder);
      if (!renamed.ok()) {
        Remember(&outcome->status, renamed);
        outcome->sellingPricesFailed = true;
        return;
      }
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    fs::path staging = dataFolder / PathFromUtf8(kStagingFileNames[k]);
    if (!Exists(staging)) continue;
    fs::path record = RecordFilePath(dataFolder, k);
    if (Exists(record)) {
      outcome->stagingLeft[k] = true;
      continue;
    }
    Status renamed = RenameFile(staging, record);
    Remember(&outcome->status, renamed);
    if (renamed.ok()) outcome->replaced[k] = true;
  }
  // The record files installed are on the disk before the copy they came
  // from is removed.
  if (outcome->replaced[0] || outcome->replaced[1] || outcome->replaced[2])
    Remember(&outcome->status, SyncFolder(dataFolder));
  if (!temporaryCopyName.empty()) {
    fs::path copy = dataFolder / temporaryCopyName;
    std::error_code ec;
    if (fs::is_regular_file(copy, ec)) RemoveFile(copy, &outcome->temporaryCopyDeleted);
  }
}

Status EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return Status::Ok();
  return CreateFolders(folder);
}

struct FinishOutcome {
  Status status;
  bool pending = false;  // a record file was replaced: the journal stays for the next start
  RestoreOutcome restore;
};

// Replaces the record files by the content of the import journal, then
// removes the journal. A failure before the first record file is replaced
// removes the staging files and the journal: the catalogue stays as it was.
// A later failure keeps the journal, so the next start completes the import.
FinishOutcome FinishImport(const fs::path& dataFolder) {
  FinishOutcome outcome;
  fs::path journal = ImportJournalPath(dataFolder);
  SplitIntoFilesResult split;
  if (!CheckBackupFile(journal).Whole()) {
    outcome.status = Status::Corrupt("the import copy is not a whole backup: " + PathText(journal));
  } else {
    split = WriteStagingFiles(dataFolder, journal);
    outcome.status = split.status;
  }
  if (!outcome.status.ok()) {
    RemoveStagingFiles(dataFolder);
    RemoveFile(journal);
    return outcome;
  }
  outcome.restore.counts = split.counts;
  outcome.restore.sellingPrices = split.sellingPrices;
  outcome.restore.staged = true;
  // The selling prices are replaced last, by a file of 0 records for a
  // backup that holds none.
  for (std::size_t k = 0; k < 4; ++k) {
    if (k == 3 && split.sellingPrices == 0 && !Exists(SellingPricesPath(dataFolder))) {
      // No selling price, and none to replace: no file.
      outcome.status = RemoveFile(SellingPricesStagingPath(dataFolder));
      if (!outcome.status.ok()) {
        outcome.pending = true;
        return outcome;
      }
      continue;
    }
    outcome.status =
        k < 3 ? RenameFile(dataFolder / PathFromUtf8(kStagingFileNames[k]),
                           RecordFilePath(dataFolder, k))
              : RenameFile(SellingPricesStagingPath(dataFolder), SellingPricesPath(dataFolder));
    if (!outcome.status.ok()) {
      outcome.pending = k > 0;
      if (!outcome.pending) {
        RemoveStagingFiles(dataFolder);
        RemoveFile(journal);
      }
      return outcome;
    }
    if (k < 3) {
      outcome.restore.replaced[k] = true;
    } else {
      outcome.restore.sellingPricesReplaced = true;
    }
  }
  // The four files are on the disk under their names before the import
  // copy that made them is removed.
  outcome.status = SyncFolder(dataFolder);
  if (!outcome.status.ok()) {
    outcome.pending = true;
    return outcome;
  }
  outcome.status = RemoveFile(journal);
  if (!outcome.status.ok()) {
    outcome.pending = true;
    return outcome;
  }
  outcome.restore.temporaryCopyDeleted = true;
  return outcome;
}

}  // namespace

fs::path AutomaticBackupPath(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kAutomaticBackupName);
}

fs::path BackupsFolder(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kBackupsFolderName);
}

fs::path ImportJournalPath(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kImportJournalName);
}

RestoreOutcome RestoreBackup(const fs::path& dataFolder, const fs::path& backupName,
                             const fs::path& temporaryCopyName) {
  RestoreOutcome outcome;
  SplitIntoFilesResult split = WriteStagingFiles(dataFolder, dataFolder / backupName);
  outcome.counts = split.counts;
  outcome.sellingPrices = split.sellingPrices;
  outcome.status = split.status;
  if (!outcome.status.ok()) {
    RemoveStagingFiles(dataFolder);
    return outcome;
  }
  outcome.staged = true;
  InstallStagingFiles(dataFolder, temporaryCopyName, &outcome);
  return outcome;
}

DamagedCopyOutcome KeepDamagedCopy(const fs::path& dataFolder, const std::tm& localTime) {
  DamagedCopyOutcome outcome;
  fs::path folder = BackupsFolder(dataFolder);
  outcome.file = folder / PathFromUtf8(DamagedBackupName(localTime));
  outcome.status = EnsureFolder(folder);
  if (outcome.status.ok())
    outcome.status = CopyFileAtomically(AutomaticBackupPath(dataFolder), outcome.file);
  return outcome;
}

JournalOutcome SettleEditJournal(const fs::path& dataFolder, const std::tm& localTime) {
  JournalOutcome outcome;
  outcome.journalFile = EditJournalPath(dataFolder);
  outcome.status = RollBackEditJournal(dataFolder, &outcome.rolledBack);
  if (outcome.status.kind() != Status::Kind::kCorrupt) return outcome;
  outcome.damaged = true;
  fs::path folder = BackupsFolder(dataFolder);
  outcome.copy = folder / PathFromUtf8(DamagedJournalName(localTime));
  outcome.status = EnsureFolder(folder);
  if (outcome.status.ok()) outcome.status = SetAsideEditJournal(dataFolder, outcome.copy);
  return outcome;
}

namespace {

StartupOutcome StartupCheckSteps(const fs::path& dataFolder, const std::tm& localTime) {
  StartupOutcome outcome;
  outcome.journal = SettleEditJournal(dataFolder, localTime);
  outcome.editRolledBack = outcome.journal.rolledBack;
  if (!outcome.journal.status.ok()) {
    outcome.status = outcome.journal.status;
    outcome.dataReady = false;
    return outcome;
  }
  if (Exists(ImportJournalPath(dataFolder))) {
    FinishOutcome finished = FinishImport(dataFolder);
    if (finished.pending) {
      outcome.dataReady = false;
      outcome.status = finished.status;
      return outcome;
    }
    outcome.importCompleted = finished.status.ok();
  }
  bool allPresent = true;
  for (std::size_t k = 0; k < 3; ++k)
    allPresent = allPresent && Exists(RecordFilePath(dataFolder, k));
  if (allPresent) {
    outcome.format = CheckFormat(dataFolder);
    outcome.startReloadTimer = true;
    if (!outcome.format.AnyOld()) {
      outcome.action = StartupAction::kCurrent;
      return outcome;
    }
    outcome.action = StartupAction::kConverted;
    outcome.conversion = ConvertOldFormat(dataFolder, outcome.format, localTime);
    outcome.status = outcome.conversion.status;
    if (!outcome.status.ok()) {
      outcome.dataReady = false;
      outcome.startReloadTimer = false;
    }
    return outcome;
  }
  if (!Exists(AutomaticBackupPath(dataFolder))) return outcome;
  outcome.action = StartupAction::kRestored;
  outcome.automaticCheck = CheckBackupFile(AutomaticBackupPath(dataFolder));
  if (!outcome.automaticCheck.Whole()) {
    outcome.damagedCopy = KeepDamagedCopy(dataFolder, localTime);
    if (!outcome.damagedCopy.status.ok()) {
      outcome.dataReady = false;
      outcome.status = outcome.damagedCopy.status;
      return outcome;
    }
  }
  outcome.startReloadTimer = true;
  outcome.restore = RestoreBackup(dataFolder, PathFromUtf8(kAutomaticBackupName));
  outcome.status = outcome.restore.status;
  if (!outcome.restore.staged || outcome.restore.sellingPricesFailed) {
    outcome.dataReady = false;
    outcome.startReloadTimer = false;
  }
  return outcome;
}

}  // namespace

StartupOutcome StartupCheck(const fs::path& dataFolder, const std::tm& localTime) {
  try {
    return StartupCheckSteps(dataFolder, localTime);
  } catch (const std::bad_alloc&) {
    // Memory ran short: nothing may be used or packed during this run.
    StartupOutcome outcome;
    outcome.dataReady = false;
    outcome.status = Status::IoError("not enough memory for the start-up data check");
    return outcome;
  }
}

namespace {

BackupOutcome WriteBackupInBackupsFolder(const fs::path& dataFolder, std::string_view name) {
  BackupOutcome outcome;
  fs::path folder = BackupsFolder(dataFolder);
  outcome.file = folder / PathFromUtf8(name);
  outcome.status = EnsureFolder(folder);
  if (!outcome.status.ok()) return outcome;
  WriteBackupResult written = WriteBackup(dataFolder, outcome.file);
  outcome.total = written.total;
  outcome.status = written.status;
  if (outcome.status.ok() && !written.Complete())
    outcome.status = Status::IoError("backup incomplete: " + PathText(outcome.file));
  return outcome;
}

}  // namespace

BackupOutcome InternalBackup(const fs::path& dataFolder, const std::tm& localTime) {
  JournalOutcome journal = SettleEditJournal(dataFolder, localTime);
  if (!journal.status.ok()) {
    BackupOutcome outcome;
    outcome.status = journal.status;
    outcome.file = BackupsFolder(dataFolder) / PathFromUtf8(DatedBackupName(localTime));
    return outcome;
  }
  return WriteBackupInBackupsFolder(dataFolder, DatedBackupName(localTime));
}

fs::path ExportPathFor(const fs::path& chosen) {
  std::u8string text = chosen.u8string();
  std::u8string extension(kBackupExtension.begin(), kBackupExtension.end());
  if (text.size() >= extension.size() &&
      text.compare(text.size() - extension.size(), extension.size(), extension) == 0) {
    return chosen;
  }
  fs::path result = chosen;
  result += PathFromUtf8(kBackupExtension);
  return result;
}

ExportOutcome ExportBackup(const fs::path& datedBackup, const fs::path& destination) {
  ExportOutcome outcome;
  outcome.file = ExportPathFor(destination);
  outcome.status = CopyFileAtomically(datedBackup, outcome.file);
  return outcome;
}

SavedCatalogue SaveCatalogueBeforeImport(const fs::path& dataFolder, const std::tm& localTime) {
  SavedCatalogue saved;
  BackupOutcome backup = WriteBackupInBackupsFolder(dataFolder, PreImportBackupName(localTime));
  saved.file = backup.file;
  saved.status = backup.status;
  if (saved.status.kind() != Status::Kind::kCorrupt) return saved;

  // Record files that cannot be packed are kept as they are.
  saved.rawFiles = true;
  saved.file = BackupsFolder(dataFolder) / PathFromUtf8(PreImportFilesFolderName(localTime));
  saved.status = EnsureFolder(saved.file);
  for (std::size_t k = 0; k < 3 && saved.status.ok(); ++k) {
    fs::path record = RecordFilePath(dataFolder, k);
    if (Exists(record))
      saved.status = CopyFileAtomically(record, saved.file / PathFromUtf8(kRecordFileNames[k]));
  }
  if (saved.status.ok() && Exists(SellingPricesPath(dataFolder))) {
    saved.status = CopyFileAtomically(SellingPricesPath(dataFolder),
                                      saved.file / PathFromUtf8(kSellingPricesFileName));
  }
  return saved;
}

ImportOutcome ImportBackup(const fs::path& source, const fs::path& dataFolder,
                           const std::tm& localTime) {
  ImportOutcome outcome;
  outcome.check = CheckBackupFile(source);
  if (outcome.check.Whole()) {
    outcome.journal = SettleEditJournal(dataFolder, localTime);
    outcome.status = outcome.journal.status;
  }
  if (!outcome.status.ok()) return outcome;
  if (!outcome.check.Whole()) {
    outcome.status = outcome.check.defect == BackupDefect::kUnreadable
                         ? outcome.check.status
                         : Status::Corrupt("not a whole backup: " + PathText(source));
    return outcome;
  }
  outcome.saved = SaveCatalogueBeforeImport(dataFolder, localTime);
  if (!outcome.saved.status.ok()) {
    outcome.status = outcome.saved.status;
    return outcome;
  }
  fs::path journal = ImportJournalPath(dataFolder);
  outcome.status = CopyFileAtomically(source, journal);
  if (!outcome.status.ok()) return outcome;
  outcome.check = CheckBackupFile(journal);
  if (!outcome.check.Whole()) {
    RemoveFile(journal);
    outcome.status = Status::Corrupt("the copy is not a whole backup: " + PathText(journal));
    return outcome;
  }
  outcome.backupName = journal.filename();
  outcome.temporaryCopyName = journal.filename();
  FinishOutcome finished = FinishImport(dataFolder);
  outcome.status = finished.status;
  outcome.restore = finished.restore;
  outcome.restored = finished.status.ok();
  outcome.pendingAtNextStart = finished.pending;
  return outcome;
}

ExitOutcome ExitPacking(const fs::path& dataFolder, const std::tm& localTime) {
  ExitOutcome outcome;
  RecordCounts counts;
  outcome.journal = SettleEditJournal(dataFolder, localTime);
  outcome.status = outcome.journal.status;
  if (outcome.status.ok()) outcome.status = PrepareBackup(dataFolder, &counts);
  if (!outcome.status.ok()) {
    outcome.datedCopyStatus = outcome.status;
    return outcome;
  }
  outcome.total = counts.Total();

  // The backup is packed and read back piece by piece, never whole in memory.
  fs::path automatic = AutomaticBackupPath(dataFolder);
  outcome.status = WriteBackupFile(dataFolder, counts, automatic);
  if (outcome.status.ok()) outcome.status = CompareBackupFile(dataFolder, counts, automatic);
  if (outcome.status.ok()) {
    bool deleted = true;
    for (std::size_t k = 0; k < 3; ++k) {
      if (!RemoveFile(RecordFilePath(dataFolder, k)).ok()) deleted = false;
    }
    // Last: while the three files are there, the next start loads the
    // selling prices beside them rather than from the backup.
    if (deleted && !RemoveFile(SellingPricesPath(dataFolder)).ok()) deleted = false;
    outcome.recordFilesDeleted = deleted;
  }

  fs::path folder = BackupsFolder(dataFolder);
  outcome.datedCopy = folder / PathFromUtf8(DatedBackupName(localTime));
  outcome.datedCopyStatus = EnsureFolder(folder);
  if (outcome.datedCopyStatus.ok()) {
    // The same bytes: a copy of the automatic backup, or packed again from
    // the record files, which stay when that backup failed.
    outcome.datedCopyStatus = outcome.status.ok()
                                  ? CopyFileAtomically(automatic, outcome.datedCopy)
                                  : WriteBackupFile(dataFolder, counts, outcome.datedCopy);
  }
  return outcome;
}

}  // namespace rgm
