#include "backup/backup_ops.h"

#include <string>

#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "base/paths.h"

namespace rgm {
namespace fs = std::filesystem;

namespace {

fs::path RecordFilePath(const fs::path& dataFolder, std::size_t k) {
  return dataFolder / PathFromUtf8(kRecordFileNames[k]);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void Remember(Status* first, const Status& s) {
  if (first->ok() && !s.ok()) *first = s;
}

// The record files and the staging files are replaced during a restore, and
// the automatic backup is the catalogue between two runs, so a backup that
// carries one of their names is imported under another name.
bool IsRestoreWorkFileName(const fs::path& name) {
  std::string text = PathText(name);
  if (text == kAutomaticBackupName) return true;
  for (std::string_view n : kRecordFileNames) {
    if (text == n) return true;
  }
  for (std::string_view n : kStagingFileNames) {
    if (text == n) return true;
  }
  return false;
}

// Writes the records of each source of the backup to its staging file;
// returns the first failure and goes on with the next file.
Status WriteStagingFiles(const fs::path& dataFolder, const SplitBackupResult& split) {
  Status first;
  for (std::size_t k = 0; k < 3; ++k) {
    Remember(&first,
             WriteFileBytes(dataFolder / PathFromUtf8(kStagingFileNames[k]), split.files[k]));
  }
  return first;
}

// Removes the staging files (a file or a link, never a folder).
void RemoveStagingFiles(const fs::path& dataFolder) {
  for (std::string_view name : kStagingFileNames) {
    RemoveFile(dataFolder / PathFromUtf8(name));
  }
}

// Renames each staging file to its record file unless that record file
// exists, then deletes the temporary copy of an import.
void InstallStagingFiles(const fs::path& dataFolder, const fs::path& temporaryCopyName,
                         RestoreOutcome* outcome) {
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

}  // namespace

fs::path AutomaticBackupPath(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kAutomaticBackupName);
}

fs::path BackupsFolder(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kBackupsFolderName);
}

RestoreOutcome RestoreBackup(const fs::path& dataFolder, const fs::path& backupName,
                             const fs::path& temporaryCopyName) {
  RestoreOutcome outcome;
  SplitBackupResult split = SplitBackup(dataFolder / backupName);
  Remember(&outcome.status, split.status);
  outcome.counts = split.counts;
  Remember(&outcome.status, WriteStagingFiles(dataFolder, split));
  InstallStagingFiles(dataFolder, temporaryCopyName, &outcome);
  return outcome;
}

StartupOutcome StartupCheck(const fs::path& dataFolder, const std::tm& localTime) {
  StartupOutcome outcome;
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
    return outcome;
  }
  if (Exists(AutomaticBackupPath(dataFolder))) {
    outcome.action = StartupAction::kRestored;
    outcome.startReloadTimer = true;
    outcome.restore = RestoreBackup(dataFolder, PathFromUtf8(kAutomaticBackupName));
    outcome.status = outcome.restore.status;
  }
  return outcome;
}

BackupOutcome InternalBackup(const fs::path& dataFolder, const std::tm& localTime) {
  BackupOutcome outcome;
  fs::path folder = BackupsFolder(dataFolder);
  outcome.file = folder / PathFromUtf8(DatedBackupName(localTime));
  outcome.status = EnsureFolder(folder);
  if (!outcome.status.ok()) return outcome;
  WriteBackupResult written = WriteBackup(dataFolder, outcome.file);
  outcome.total = written.total;
  outcome.status = written.status;
  if (outcome.status.ok() && !written.Complete())
    outcome.status = Status::IoError("backup incomplete");
  return outcome;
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

ImportOutcome ImportBackup(const fs::path& source, const fs::path& dataFolder) {
  ImportOutcome outcome;
  fs::path name = source.filename();
  if (name.empty()) {
    outcome.status = Status::InvalidArgument("no file name in the chosen path");
    return outcome;
  }
  bool workName = IsRestoreWorkFileName(name);
  if (workName) name = PathFromUtf8("Importation " + PathText(name));
  fs::path copy = dataFolder / name;
  std::error_code ec;
  bool sameFile = !workName && Exists(copy) && fs::equivalent(source, copy, ec) && !ec;
  if (!sameFile) {
    outcome.status = CopyFileAtomically(source, copy);
    if (!outcome.status.ok()) return outcome;
    outcome.temporaryCopyName = name;
  }
  outcome.backupName = name;
  // The record files go only once the staging files that replace them are
  // whole on disk.
  SplitBackupResult split = SplitBackup(dataFolder / name);
  Status staged = split.status;
  if (staged.ok()) staged = WriteStagingFiles(dataFolder, split);
  if (!staged.ok()) {
    RemoveStagingFiles(dataFolder);
    if (!outcome.temporaryCopyName.empty()) RemoveFile(dataFolder / outcome.temporaryCopyName);
    outcome.status = staged;
    return outcome;
  }
  for (std::size_t k = 0; k < 3; ++k) RemoveFile(RecordFilePath(dataFolder, k));
  outcome.restore.counts = split.counts;
  InstallStagingFiles(dataFolder, outcome.temporaryCopyName, &outcome.restore);
  outcome.restored = true;
  outcome.status = outcome.restore.status;
  return outcome;
}

ExitOutcome ExitPacking(const fs::path& dataFolder, const std::tm& localTime) {
  ExitOutcome outcome;
  std::string bytes;
  RecordCounts counts;
  outcome.status = BuildBackup(dataFolder, &bytes, &counts);
  if (!outcome.status.ok()) {
    outcome.datedCopyStatus = outcome.status;
    return outcome;
  }
  outcome.total = counts.Total();

  fs::path automatic = AutomaticBackupPath(dataFolder);
  outcome.status = WriteFileAtomically(automatic, bytes);
  if (outcome.status.ok()) {
    std::string check;
    Status read = ReadFilePrefix(automatic, bytes.size() + 1, &check);
    if (!read.ok()) {
      outcome.status = read;
    } else if (check != bytes) {
      outcome.status = Status::Corrupt("automatic backup does not read back as written");
    }
  }
  if (outcome.status.ok()) {
    bool deleted = true;
    for (std::size_t k = 0; k < 3; ++k) {
      if (!RemoveFile(RecordFilePath(dataFolder, k)).ok()) deleted = false;
    }
    outcome.recordFilesDeleted = deleted;
  }

  fs::path folder = BackupsFolder(dataFolder);
  outcome.datedCopy = folder / PathFromUtf8(DatedBackupName(localTime));
  outcome.datedCopyStatus = EnsureFolder(folder);
  if (outcome.datedCopyStatus.ok())
    outcome.datedCopyStatus = WriteFileAtomically(outcome.datedCopy, bytes);
  return outcome;
}

}  // namespace rgm
