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
//     leaves the previous file of that name intact; copies go in pieces,
//     never whole in memory;
//   - a crash at any point leaves, for the next start-up check, the
//     catalogue as it was before the operation or as it is after it;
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

// The outcome of a restore. A restore goes on past a damaged backup (it
// restores what the backup holds) but installs nothing unless every staging
// file was written whole: a record file is never replaced by half a file.
struct RestoreOutcome {
  Status status;                      // the first failure met
  std::array<long long, 3> counts{};  // records put in le1, le2, le3
  bool staged = false;                // the staging files are whole on disk
  std::array<bool, 3> replaced{};     // staging file renamed to its record file
  std::array<bool, 3> stagingLeft{};  // staging file left: the record file existed
  // Records put in le4; le4 renamed to the selling-price file; le4 left
  // because the selling-price file existed.
  long long sellingPrices = 0;
  bool sellingPricesReplaced = false;
  bool sellingPricesStagingLeft = false;
  // le4 could not be installed: nothing else was (the staging files stay).
  bool sellingPricesFailed = false;
  bool temporaryCopyDeleted = false;
};

// Restores the catalogue from the backup `backupName` (a name in the data
// folder, or a full path):
//   1. the backup is read once and its records of source '1', '2', '3', '4'
//      are written to "le1.qz1", "le2.qz2", "le3.qz3", "le4.qz4" in the data
//      folder, each with
//      its count record, record by record with a buffer of fixed size (see
//      SplitBackupIntoFiles and SplitBackup: a missing backup gives files of 0
//      records, a damaged one the records it holds); when the backup cannot
//      be read or a staging file cannot be written, the staging files are
//      removed and nothing else is done;
//   2. each staging file is renamed to "PrixVente.qz4" (first: the three
//      others decide whether the next start restores again),
//      "Ingredients.qz1", "Recettes.qz2", "Menus.qz3" unless that record file
//      exists: then the record file stays as it is and the staging file
//      stays in the data folder;
//   3. when `temporaryCopyName` is not empty and names a file of the data
//      folder, that file is deleted.
// The window then waits one second and starts the reload timer (Timer11).
RestoreOutcome RestoreBackup(const std::filesystem::path& dataFolder,
                             const std::filesystem::path& backupName,
                             const std::filesystem::path& temporaryCopyName = {});

// dataFolder / "Importation en cours.qz5": the copy of an imported backup
// while it replaces the record files. Its presence means that the import is
// decided: the start-up check completes an import cut short by a crash.
std::filesystem::path ImportJournalPath(const std::filesystem::path& dataFolder);

// The outcome of keeping a copy of a damaged automatic backup.
struct DamagedCopyOutcome {
  Status status;
  std::filesystem::path file;  // BackupsFolder / DamagedBackupName(localTime)
};

// Copies the automatic backup byte for byte to BackupsFolder /
// DamagedBackupName(localTime), creating the folder when missing, through a
// temporary file renamed into place.
DamagedCopyOutcome KeepDamagedCopy(const std::filesystem::path& dataFolder,
                                   const std::tm& localTime);

// An edit journal left by an edit that did not finish (catalogue/
// edit_journal.h), applied before anything else is written.
struct JournalOutcome {
  Status status;             // not ok: the journal stays and nothing may be written
  bool rolledBack = false;   // an unfinished edit was undone
  bool damaged = false;      // the journal could not be read whole: a copy was kept
  std::filesystem::path journalFile;  // the journal (EditJournalPath)
  std::filesystem::path copy;  // BackupsFolder / DamagedJournalName(localTime)
};

// Applies the edit journal of the data folder, if any. A damaged one is
// never dropped silently: it is copied byte for byte to `copy`, then
// removed; the record files stay as they are, and are then checked as at
// start-up by the caller. When the copy cannot be kept the journal stays and
// the status says why.
JournalOutcome SettleEditJournal(const std::filesystem::path& dataFolder, const std::tm& localTime);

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
  // False when the record files must not be loaded, created, edited, backed
  // up or packed during this run, and the exit must leave every file as it
  // is so that the next start tries again:
  //   - the conversion failed (the old-format files stay as they were);
  //   - the restore could not read the automatic backup or write its staging
  //     files (nothing was installed);
  //   - the automatic backup is damaged and its copy could not be kept;
  //   - an import cut short could not be completed past its first step.
  bool dataReady = true;
  // The conversion's status for kConverted; the restore's for kRestored; the
  // completion of an import cut short.
  Status status;
  FormatCheck format;           // for kCurrent and kConverted
  ConversionResult conversion;  // for kConverted
  RestoreOutcome restore;       // for kRestored
  // kRestored: what the check of the automatic backup found. When it is not
  // whole, a byte-identical copy was kept (damagedCopy) before the restore.
  BackupCheck automaticCheck;
  DamagedCopyOutcome damagedCopy;
  // An import cut short was found ("Importation en cours.qz5") and completed.
  bool importCompleted = false;
  // An edit cut short was found (its journal) and the record files were put
  // back as they were before it.
  bool editRolledBack = false;
  // The journal of an edit cut short could not be read: where its copy is.
  JournalOutcome journal;
};

// The start-up data check:
//   - an edit cut short (catalogue/edit_journal.h) is undone first: the record
//     files are put back as they were before it; when that fails nothing else
//     is done (dataReady false);
//   - an import cut short (ImportJournalPath exists) is completed first, as
//     ImportBackup would have (a journal that no longer reads as a whole
//     backup is removed and the record files stay as they are);
//   - when "Ingredients.qz1", "Recettes.qz2" and "Menus.qz3" all exist, each is
//     checked for its format (CheckFormat) and the old-format ones are
//     converted (ConvertOldFormat, conversion backup named after localTime);
//     a failed conversion leaves them for the next start (dataReady false,
//     no reload);
//   - otherwise, when the automatic backup exists, it is checked
//     (CheckBackupFile); a damaged one is first copied (KeepDamagedCopy),
//     and when that copy fails nothing is restored; then the catalogue is
//     restored from it (RestoreBackup, no temporary copy);
//   - otherwise nothing is done and no reload is asked for.
// An allocation failure stops the check with dataReady false (nothing is
// loaded, used or packed during this run): never a crash.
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
// was) and reports why, with the file.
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

// The catalogue saved before an import replaces it.
struct SavedCatalogue {
  Status status;
  // BackupsFolder / PreImportBackupName(localTime); when the record files
  // cannot be packed (old format, damaged) the folder BackupsFolder /
  // PreImportFilesFolderName(localTime) that holds them byte for byte.
  std::filesystem::path file;
  bool rawFiles = false;  // file is the folder of record files
};

// Saves the current catalogue before it is replaced: a backup of the record
// files as InternalBackup writes it, under PreImportBackupName(localTime)
// (a name that no dated backup the user may import carries); when they cannot be packed because
// one is in the old format or damaged, the record files that exist are
// copied byte for byte into a dated folder of the backups folder.
SavedCatalogue SaveCatalogueBeforeImport(const std::filesystem::path& dataFolder,
                                         const std::tm& localTime);

struct ImportOutcome {
  // Not ok, with restored false, when the import was refused or stopped
  // before it replaced anything: the chosen file is not a whole backup
  // (check), the current catalogue could not be saved (saved), the chosen
  // file could not be copied into the data folder or its copy read, or the
  // staging files could not be written whole. Then the record files are
  // untouched and no copy or staging file is left.
  Status status;
  bool restored = false;
  // Not ok with pendingAtNextStart true: a record file was replaced and a
  // later step failed; the copy stays in the data folder and the next start
  // completes the import. The record files must not be used until then.
  bool pendingAtNextStart = false;
  JournalOutcome journal;                   // an edit cut short, settled first
  BackupCheck check;                        // the check of the chosen file
  SavedCatalogue saved;                     // the catalogue before the import
  std::filesystem::path backupName;         // the file the restore read
  std::filesystem::path temporaryCopyName;  // deleted after the restore
  RestoreOutcome restore;
};

// Imports the backup `source`, replacing the whole catalogue:
//   1. the chosen file is checked (CheckBackupFile): a file that is not a
//      whole backup is refused and nothing changes; an edit whose files could
//      not be put back is undone (a failure refuses the import);
//   2. the current catalogue is saved (SaveCatalogueBeforeImport, named after
//      localTime), so the import can be undone by importing that backup;
//   3. the file is copied in pieces to ImportJournalPath (through a
//      temporary file renamed into place) and the copy is checked again;
//      from here on the import is decided;
//   4. the copy is read and its records written to the staging files, which
//      are then renamed over the record files (the selling-price file last,
//      with 0 records for a backup without selling prices), and the copy is
//      deleted.
// The chosen file is never touched, wherever it lies (the data folder
// included). The window then waits one second and starts the reload timer.
ImportOutcome ImportBackup(const std::filesystem::path& source,
                           const std::filesystem::path& dataFolder,
                           const std::tm& localTime = LocalTimeNow());

struct ExitOutcome {
  JournalOutcome journal;  // an edit cut short, undone (or its damaged journal kept) first
  Status status;        // the automatic backup
  long long total = 0;  // data records packed
  bool recordFilesDeleted = false;
  Status datedCopyStatus;
  std::filesystem::path datedCopy;
};

// The exit packing (only when the start-up check left dataReady):
//   0. an edit whose files could not be put back is undone (its journal);
//      when that fails the exit stops there, as in step 2;
//   1. the record files are packed (PrepareBackup, WriteBackupFile) into the
//      automatic backup through its temporary file, flushed, and read back
//      (CompareBackupFile), piece by piece: memory does not grow with the
//      size of the catalogue;
//   2. only when that backup is complete and reads back identical are the
//      record files deleted (the selling-price file after the three others);
//      otherwise they stay where they are and the next
//      start loads them;
//   3. the same bytes are written to BackupsFolder / DatedBackupName(localTime)
//      (also when step 1 failed, so the current catalogue has a copy): a copy
//      of the automatic backup, or packed again from the record files.
// The window ends the program afterwards.
ExitOutcome ExitPacking(const std::filesystem::path& dataFolder, const std::tm& localTime);

}  // namespace rgm
