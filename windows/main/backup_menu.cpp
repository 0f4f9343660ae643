/*
 * Wires the backup menu items and the Image4 icon to handlers that keep one export destination
 * folder and pass the real backup and import work to Convertion2, which runs it later on its
 * timers. Export hands Convertion2 a callback, so the save dialog appears only once the dated
 * internal backup exists; the other items pass no callback or go straight to the open dialog.
 * Dialogs, messages, the file manager and the click sound all go through the context's platform
 * services.
 */
#include "windows/main/backup_menu.h"

#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStorageInfo>

#include "backup/backup_ops.h"
#include "windows/main/convertion.h"
#include "platform/platform.h"

namespace rgm {

namespace {

const QString kImportTitle = QStringLiteral("Source de votre Sauvegarde de Données...");
const QString kImportFilter = QStringLiteral("Fichiers (Sauvegarde)|*.qz5||*.qz5*");
const QString kExportTitle = QStringLiteral("Destination de votre Sauvegarde de Données...");
const QString kExportFilter = QStringLiteral("Répertoire pour votre (Sauvegarde)|*.qz5||*.qz5*");

// Normalises a folder to an absolute, cleaned path so comparisons ignore relative forms and stray
// separators, e.g. "/home/u/" and "/home/u/./" both give "/home/u".
QString SameFolder(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

}  // namespace

BackupMenu::BackupMenu(WorkflowContext& context, Convertion2& convertion2, QObject* parent)
    : QObject(parent), context_(context), form_(context.form), convertion2_(convertion2) {
  connect(form_.mnFaireSauveInternAvModif, &QAction::triggered, this, &BackupMenu::InternalBackup);
  connect(form_.mnius, &QAction::triggered, this, &BackupMenu::InternalImport);
  connect(form_.mnfus, &QAction::triggered, this, &BackupMenu::Export);
  connect(form_.mnImporterCleUsb, &QAction::triggered, this, &BackupMenu::ExternalImport);
  connect(form_.mnToutSupr, &QAction::triggered, this, &BackupMenu::OpenBackupsFolder);
  form_.Image4->setMouseTracking(true);
  form_.Image4->installEventFilter(this);
}

QString BackupMenu::BackupsFolder() const {
  return FromPath(rgm::BackupsFolder(context_.dataFolder));
}

// An empty destination, the home folder and the backups folder all count as unset, so Export and
// ExternalImport fall back to the home folder after an internal backup or import pointed them at
// the backups folder.
bool BackupMenu::DestinationUnset() const {
  if (exportDestination_.isEmpty()) return true;
  const QString destination = SameFolder(exportDestination_);
  return destination == SameFolder(context_.platform.system->HomeFolder()) ||
         destination == SameFolder(BackupsFolder());
}

void BackupMenu::InternalBackup() {
  // Setting the backups folder here makes the next Export or ExternalImport see the destination as
  // unset and start from home; nullptr means no follow-up step after the backup.
  exportDestination_ = BackupsFolder();
  convertion2_.StartBackup(nullptr);
}

void BackupMenu::Export() {
  if (DestinationUnset()) exportDestination_ = context_.platform.system->HomeFolder();
  // The save dialog runs only inside this callback, after BackupStep has a complete dated file; an
  // incomplete backup shows its own message and never reaches it.
  convertion2_.StartBackup(
      [this](const std::filesystem::path& dated) { AfterBackupForExport(dated); });
}

void BackupMenu::AfterBackupForExport(const std::filesystem::path& datedBackup) {
  const QString chosen = context_.platform.dialogs->GetSaveFileName(
      {kExportTitle, exportDestination_, FromPath(datedBackup.filename()),
       ParseFilter(kExportFilter)});
  // An empty name means the dialog was cancelled: the dated backup stays in the backups folder and
  // the destination is left as it was.
  if (chosen.isEmpty()) {
    context_.platform.messages->Show(
        {QStringLiteral("Sauvegarde sans Nom..."),
         QStringLiteral("Vous devez (Donner un Nom) à Votre Sauvegarde...!"),
         MessageIcon::kInformation, MessageButtons::kOk, true});
    return;
  }
  // The remembered destination is the root of the volume holding the chosen file (a USB key's
  // mount point, say), or the file's own folder when Qt cannot identify the volume.
  const QStorageInfo volume(QFileInfo(chosen).absolutePath());
  exportDestination_ = volume.isValid() ? volume.rootPath() : QFileInfo(chosen).absolutePath();
  const ExportOutcome outcome = ExportBackup(datedBackup, ToPath(chosen));
  ShowBackupMessage(context_.platform, ExportMessage(outcome));
}

void BackupMenu::InternalImport() {
  exportDestination_ = BackupsFolder();
  Import(BackupsFolder());
}

void BackupMenu::ExternalImport() {
  if (DestinationUnset()) exportDestination_ = context_.platform.system->HomeFolder();
  Import(exportDestination_);
}

void BackupMenu::Import(const QString& initialFolder) {
  const QString chosen = context_.platform.dialogs->GetOpenFileName(
      {kImportTitle, initialFolder, QString(), ParseFilter(kImportFilter)});
  // A cancelled dialog schedules nothing, so the catalogue stays as it is.
  if (chosen.isEmpty()) return;
  convertion2_.StartImport(chosen);
}

void BackupMenu::OpenBackupsFolder() {
  context_.platform.messages->Show(
      {QStringLiteral("Suppression des Sauvegardes Demandé..."),
       JoinLines({QStringLiteral("ATTENTION...Vous avez demandé à Supprimer Toutes les "
                                 "Sauvegardes..."),
                  QStringLiteral("Réfléchissez bien avant d'Entreprendre l'Irréparable..."),
                  QStringLiteral("Je préfère vous ouvrir le Répertoire Interne des Sauvegardes, "
                                 "vous laissant ainsi le temps de les Supprimer en Manuel.")}),
       MessageIcon::kWarning, MessageButtons::kOk, false});
  // Only the folder is opened; every deletion is left to the user.
  context_.platform.shell->Open(BackupsFolder());
}

// Press and release on Image4 are consumed and pop mnint at the pointer unless it is already
// showing, so the release of the opening click does not pop it again; each mouse move plays a
// click, which relies on the mouse tracking set in the constructor.
bool BackupMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_.Image4) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        if (!form_.mnint->isVisible()) form_.mnint->popup(QCursor::pos());
        return true;
      case QEvent::MouseMove:
        context_.platform.sound->PlayClick();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace rgm
