// The backup operations behind the windows: the start-up check, the restore,
// the internal backup, the export, the import and the exit packing.
//
// Every function takes the data folder (the folder "RecettesQZ" beside the
// program) and returns an outcome that the window turns into its messages.
// None shows anything, waits or starts a timer: the window does that around
// the calls (the one-second wait after a restore, the reload timer).
//
// Between two runs the catalogue lives only in the automatic backup
// "Dernière Sauvegarde.qz5". The operations keep these promises:
//   - every backup, dated copy, export and import copy is written to a
//     temporary file, flushed and renamed into place, so a failed write
//     leaves the previous file of that name intact;
//   - a backup holds the record files as they stand on disk (their own
//     counts), whether or not the catalogue has been loaded;
//   - the exit deletes the record files only once the automatic backup is
//     written, flushed and read back identical.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>

#include "backup/backup_file.h"
#include "backup/backup_format.h"
#include "backup/conversion.h"
#include "base/status.h"

namespace rgm {

// dataFolder / "Dernière Sauvegarde.qz5".
std::filesystem::path AutomaticBackupPath(const std::filesystem::path& dataFolder);

// dataFolder / "Sauvegardes".
std::filesystem::path BackupsFolder(const std::filesystem::path& dataFolder);

// The outcome of a restore. A restore never stops on an error: the status
// holds the first one met, for information, and the work goes on.
struct RestoreOutcome {
  Status status;
  std::array<long long, 3> counts{};  // records put in le1, le2, le3
  std::array<bool, 3> replaced{};     // staging file renamed to its record file
  std::array<bool, 3> stagingLeft{};  // staging file left: the record file existed
  bool temporaryCopyDeleted = false;
};

// Restores the catalogue from the backup `backupName` (a name in the data
// folder, or a full path):
//   1. the backup is read once and its records of source '1', '2', '3' are
//      written to "le1.qz1", "le2.qz2", "le3.qz3" in the data folder, each with
//      its count record (see SplitBackup: a missing backup gives files of 0
//      records, a damaged one the records it holds);
//   2. each staging file is renamed to "Ingredients.qz1", "Recettes.qz2",
//      "Menus.qz3" unless that record file exists: then the record file stays
//      as it is and the staging file stays in the data folder;
//   3. when `temporaryCopyName` is not empty and names a file of the data
//      folder, that file is deleted.
// The window then waits one second and starts the reload timer (Timer11).
RestoreOutcome RestoreBackup(const std::filesystem::path& dataFolder,
                             const std::filesystem::path& backupName,
                             const std::filesystem::path& temporaryCopyName = {});

enum class StartupAction {
  kNothing,    // no record file set and no automatic backup: nothing to load
  kCurrent,    // the three record files exist and are in the current format
  kConverted,  // the three record files exist and old-format ones were converted
  kRestored,   // the record files were rebuilt from the automatic backup
};

struct StartupOutcome {
  StartupAction action = StartupAction::kNothing;
  // True when the window must start the one-second reload timer (Timer11).
  bool startReloadTimer = false;
  // The conversion's status for kConverted (a failed conversion leaves the
  // old files untouched); the restore's for kRestored.
  Status status;
  FormatCheck format;           // for kCurrent and kConverted
  ConversionResult conversion;  // for kConverted
  RestoreOutcome restore;       // for kRestored
};

// The start-up data check:
//   - when "Ingredients.qz1", "Recettes.qz2" and "Menus.qz3" all exist, each is
//     checked for its format (CheckFormat) and the old-format ones are
//     converted (ConvertOldFormat, conversion backup named after localTime);
//   - otherwise, when the automatic backup exists, the catalogue is restored
//     from it (RestoreBackup, no temporary copy);
//   - otherwise nothing is done and no reload is asked for.
StartupOutcome StartupCheck(const std::filesystem::path& dataFolder, const std::tm& localTime);

// The outcome of writing a backup file.
struct BackupOutcome {
  Status status;               // ok when the file is complete under its name
  std::filesystem::path file;  // the file written (or that would have been)
  long long total = 0;         // data records of the backup
  bool Complete() const { return status.ok(); }
};

// The internal backup step (also the first step of an export): writes the
// backup of the record files to BackupsFolder / DatedBackupName(localTime),
// creating the backups folder when missing and replacing a file of that name.
// An incomplete backup leaves no file (and an earlier one of that name as it
// was); the window then stops without a message.
BackupOutcome InternalBackup(const std::filesystem::path& dataFolder, const std::tm& localTime);

// The chosen export path with ".qz5" appended unless it already ends in ".qz5".
std::filesystem::path ExportPathFor(const std::filesystem::path& chosen);

struct ExportOutcome {
  Status status;
  std::filesystem::path file;  // ExportPathFor(destination)
};

// Copies the dated backup that InternalBackup wrote to ExportPathFor(destination),
// replacing a file of that name (through a temporary file).
ExportOutcome ExportBackup(const std::filesystem::path& datedBackup,
                           const std::filesystem::path& destination);

struct ImportOutcome {
  // Not ok, with restored false, when the chosen file could not be copied
  // into the data folder, its copy could not be read, or the staging files
  // could not be written whole: then the record files are untouched and no
  // copy or staging file is left. Otherwise the restore's status (for
  // information).
  Status status;
  bool restored = false;
  std::filesystem::path backupName;         // the file the restore read
  std::filesystem::path temporaryCopyName;  // deleted after the restore; empty when none
  RestoreOutcome restore;
};

// Imports the backup `source`, replacing the whole catalogue:
//   1. the file is copied to dataFolder / (its file name), replacing a file of
//      that name; when `source` already is that file, nothing is copied and
//      the file is kept after the restore (it is the user's file, not a copy).
//      A file named like a record file, a staging file or the automatic
//      backup ("Menus.qz3", "le1.qz1", "Dernière Sauvegarde.qz5") is always
//      copied, as "Importation " + its name, since the restore replaces those
//      files and deletes its copy;
//   2. the copy is read and its records written to the staging files, as
//      RestoreBackup does; a failure stops the import here (see above);
//   3. the record files are deleted, the staging files renamed to them and
//      the copy deleted, as RestoreBackup does.
// The window then waits one second and starts the reload timer.
ImportOutcome ImportBackup(const std::filesystem::path& source,
                           const std::filesystem::path& dataFolder);

struct ExitOutcome {
  Status status;        // the automatic backup
  long long total = 0;  // data records packed
  bool recordFilesDeleted = false;
  Status datedCopyStatus;
  std::filesystem::path datedCopy;
};

// The exit packing:
//   1. the record files are packed (BuildBackup) into the automatic backup
//      through its temporary file, flushed, and read back;
//   2. only when that backup is complete and reads back identical are the
//      record files deleted; otherwise they stay where they are and the next
//      start loads them;
//   3. the same bytes are written to BackupsFolder / DatedBackupName(localTime)
//      (also when step 1 failed, so the current catalogue has a copy).
// The window ends the program afterwards.
ExitOutcome ExitPacking(const std::filesystem::path& dataFolder, const std::tm& localTime);

}  // namespace rgm
