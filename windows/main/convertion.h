// Convertion and Convertion2, the hidden helpers of the main window that run
// the data steps of the program one timer step after the handler that asks
// for them: the start-up data check (the load of Convertion), the restore of
// an imported backup, the backup step behind the internal backup and the
// export, and the exit. Each step runs once from its own single-shot timer
// (100 ms) and never blocks the window on a dialog it does not need.
//
// The steps call the backup operations of backup/; a step that rebuilt the
// record files waits one second (the window stays responsive) and then starts
// the main window's reload timer Timer11.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <functional>

#include "backup/backup_messages.h"
#include "backup/backup_ops.h"
#include "windows/form/workflow_context.h"

namespace rgm {

// The local date and time of now, for the dated backup names.
std::tm LocalNow();

// Shows a message of the backup operations: warning icon, OK button, the
// lines joined by carriage return and line feed. Nothing for an empty one.
void ShowBackupMessage(Platform& platform, const BackupMessage& message);

class Convertion2 : public QObject {
  Q_OBJECT
 public:
  // The steps work on the context's data folder; until the start-up has set
  // it, no step is scheduled.
  explicit Convertion2(WorkflowContext& context, QObject* parent = nullptr);

  // The load of Convertion: schedules the start-up data check. When the check
  // rebuilt or converted the record files, the reload timer is started. What
  // the check could not do (a damaged automatic backup, kept as a copy; a
  // conversion or a restore that failed) is told in a message.
  void LoadConvertion();

  // Nothing reads, creates or writes a record file before the start-up data
  // check has run: a rubric, a menu or the exit that comes first runs it now
  // (the step then does nothing). Returns whether the record files may be
  // used in this run: false after a conversion or a restore that could not
  // be done, or an import that the next start must complete; the files then
  // stay as they are for the next start.
  bool EnsureStartupCheck();
  bool DataReady() const { return dataReady_; }

  // Schedules the import of `chosen` (a backup anywhere): the file is checked,
  // the current catalogue saved, the copy put in the data folder and the
  // record files replaced by its content. On success the welcome panel is
  // shown, the step waits one second and starts the reload timer; a file
  // that is not a backup, or an import that could not be done, changes
  // nothing and "Importation Impossible..." gives the reason.
  void StartImport(const QString& chosen);

  // Schedules the backup step: a dated backup in the backups folder; then,
  // when the backup is complete, `afterBackup` receives the dated file. A
  // backup that cannot be written stops with "Sauvegarde Impossible..." (its
  // file and the reason).
  void StartBackup(std::function<void(const std::filesystem::path&)> afterBackup);

  // Schedules the exit: hides the cost caption, packs the record files into
  // the automatic backup with a dated copy, deletes them, and ends the program.
  // An exit that comes before the start-up data check has run (the catalogue
  // then lies only in the automatic backup) runs the check first, so that the
  // packing holds the catalogue and never an empty one.
  // When the automatic backup cannot be written the record files are kept for
  // the next start and "Sauvegarde Automatique Impossible..." says so. When
  // the record files may not be used in this run (DataReady), nothing is
  // packed nor deleted: the program just ends.
  void StartExit();

  QTimer* TimerStartup = nullptr;
  QTimer* TimerRestore = nullptr;
  QTimer* TimerBackup = nullptr;
  QTimer* TimerExit = nullptr;

  // What the last steps gave.
  const StartupOutcome& LastStartup() const { return lastStartup_; }
  const ImportOutcome& LastImport() const { return lastImport_; }
  const ExitOutcome& LastExit() const { return lastExit_; }

 private:
  void StartupStep();
  void RestoreStep();
  void BackupStep();
  void ExitStep();
  void ContinueStartup();
  void RunStartupCheck();

  WorkflowContext& context_;
  Principale3Form& form_;
  QString importSource_;
  std::function<void(const std::filesystem::path&)> afterBackup_;
  bool startupChecked_ = false;
  bool dataReady_ = true;
  StartupOutcome lastStartup_;
  ImportOutcome lastImport_;
  ExitOutcome lastExit_;
};

}  // namespace rgm
