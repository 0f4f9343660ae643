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

#include "backup/backup_ops.h"
#include "mainform/workflow_context.h"

namespace rgm {

// The local date and time of now, for the dated backup names.
std::tm LocalNow();

class Convertion2 : public QObject {
  Q_OBJECT
 public:
  // The steps work on the context's data folder; until the start-up has set
  // it, no step is scheduled.
  explicit Convertion2(WorkflowContext& context, QObject* parent = nullptr);

  // The load of Convertion: schedules the start-up data check. When the check
  // rebuilt or converted the record files, the reload timer is started.
  void LoadConvertion();

  // Schedules the import of `chosen` (a backup anywhere): copy into the data
  // folder, record files replaced by its content, copy deleted. On success the
  // welcome panel is shown, the step waits one second and starts the reload
  // timer; when the file cannot be copied nothing changes and the message
  // "Importation Impossible..." names it.
  void StartImport(const QString& chosen);

  // Schedules the backup step: a dated backup in the backups folder; then,
  // when the backup is complete, `afterBackup` receives the dated file (an
  // incomplete backup stops silently).
  void StartBackup(std::function<void(const std::filesystem::path&)> afterBackup);

  // Schedules the exit: hides the cost caption, packs the record files into
  // the automatic backup with a dated copy, deletes them, and ends the program.
  // An exit that comes before the start-up data check has run (the catalogue
  // then lies only in the automatic backup) runs the check first, so that the
  // packing holds the catalogue and never an empty one.
  // When the automatic backup cannot be written the record files are kept for
  // the next start and "Sauvegarde Automatique Impossible..." says so.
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
  StartupOutcome lastStartup_;
  ImportOutcome lastImport_;
  ExitOutcome lastExit_;
};

}  // namespace rgm
