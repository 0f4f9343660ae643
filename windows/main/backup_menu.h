// The menu "Sauvegarde des Données" (mnint) of the main window: internal
// backup, internal import, export, external import, and opening the backups
// folder. The icon Image4 pops the menu up at the pointer; it is also the
// last submenu of the main menu.
//
// The export destination is a folder remembered between exports within one
// run: empty at start, the backups folder after an internal backup or import,
// the user's home folder when an export or external import starts without a
// usable one, and the mount point of the last chosen export path afterwards.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>

#include "windows/form/workflow_context.h"

namespace rgm {

class Convertion2;

class BackupMenu : public QObject {
  Q_OBJECT
 public:
  // Connects the items of mnint and the icon Image4; the backup steps run
  // through `convertion2`.
  BackupMenu(WorkflowContext& context, Convertion2& convertion2, QObject* parent = nullptr);

  // mnFaireSauveInternAvModif: a dated backup in the backups folder.
  void InternalBackup();
  // mnfus: a dated backup in the backups folder, then copied where the user
  // chooses (".qz5" appended when missing).
  void Export();
  // mnius and mnImporterCleUsb: the user picks a backup, which replaces the
  // whole catalogue.
  void InternalImport();
  void ExternalImport();
  // mnToutSupr: warns, then opens the backups folder in the file manager;
  // the program deletes nothing.
  void OpenBackupsFolder();

  const QString& ExportDestination() const { return exportDestination_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Import(const QString& initialFolder);
  void AfterBackupForExport(const std::filesystem::path& datedBackup);
  QString BackupsFolder() const;
  bool DestinationUnset() const;

  WorkflowContext& context_;
  Principale3Form& form_;
  Convertion2& convertion2_;
  QString exportDestination_;
};

}  // namespace rgm
