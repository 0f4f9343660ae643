// The French messages that the windows show for the outcomes of the backup
// operations: a title and its lines (UTF-8), shown in a message box with the
// warning icon and an OK button, the lines joined by carriage return and
// line feed. Every failure message says what failed, the file concerned and
// why ("Motif : ..."), and what became of the user's data.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "backup/backup_ops.h"
#include "base/status.h"

namespace rgm {

struct BackupMessage {
  std::string title;  // empty: nothing to show
  std::vector<std::string> lines;
  bool empty() const { return title.empty(); }
};

// Why a file operation failed, in French: the system's reason for the
// common errors ("Le Disque est Plein", "Accès Refusé"...), the failure's
// own text otherwise.
std::string FailureReason(const Status& status);

// Why a backup file is not whole, in French.
std::string DefectReason(const BackupCheck& check);

// An edit journal that could not be applied (nothing was written), or a
// damaged one whose copy was kept (or could not be). Empty when there is
// nothing to say.
BackupMessage JournalMessage(const JournalOutcome& outcome);

// After the start-up data check: an edit journal (JournalMessage), the damaged automatic backup (what was
// restored and where its copy is), a restore, an import completion or a
// conversion that could not be done. Empty when there is nothing to say.
BackupMessage StartupMessage(const StartupOutcome& outcome,
                             const std::filesystem::path& dataFolder);

// After an import of `chosen`: "Importation Impossible..." with the reason
// when it was refused or stopped, "Importation Inachevée..." when the next
// start must complete it. Empty when the import was done.
BackupMessage ImportMessage(const ImportOutcome& outcome, const std::filesystem::path& chosen);

// An internal backup (also the first step of an export) that could not be
// written. Empty when it was.
BackupMessage InternalBackupMessage(const BackupOutcome& outcome);

// An export that could not be written. Empty when it was.
BackupMessage ExportMessage(const ExportOutcome& outcome);

// An exit whose automatic backup could not be written. Empty otherwise.
BackupMessage ExitMessage(const ExitOutcome& outcome);

// What a rubric, a backup or an export says when the start-up check left the
// record files unusable for this run.
BackupMessage DataNotReadyMessage();

}  // namespace rgm
