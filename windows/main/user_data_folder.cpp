#include "windows/main/user_data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "base/paths.h"
#include "catalogue/record_format.h"
#include "windows/main/expliq_dem.h"

namespace rgm {

bool PrepareUserDataFolder(const QString& dataHome, const QString& demonstrationBackup) {
  const QDir home(dataHome);
  const QString data = home.filePath(QString::fromLatin1(kDataFolderName));
  if (QFileInfo::exists(data)) return false;
  if (!QDir().mkpath(dataHome)) return false;

  // The folder is built under a temporary name and renamed into place, so
  // that a start that stops half-way leaves no half-made catalogue.
  QTemporaryDir staging(home.filePath(QStringLiteral("RecettesQZ-XXXXXX")));
  if (!staging.isValid()) return false;
  QDir(staging.path()).mkdir(QStringLiteral("Sauvegardes"));
  const QString backup = staging.filePath(QStringLiteral("Dernière Sauvegarde.qz5"));
  // Through the core's file operations: copied through a synced temporary
  // file and renamed in, so that the folder never holds half a backup.
  const std::filesystem::path backupPath = PathFromUtf8(backup.toStdString());
  const bool demo =
      QFile::exists(demonstrationBackup) &&
      CopyFileAtomically(PathFromUtf8(demonstrationBackup.toStdString()), backupPath).ok() &&
      SetPermissions(backupPath, std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_write)
          .ok();
  if (demo) {
    QFile marker(home.filePath(QString::fromLatin1(kInstallMarkerName)));
    if (marker.open(QIODevice::WriteOnly)) marker.close();
  }
  // Another start was first when the rename fails.
  if (!RenameFile(PathFromUtf8(staging.path().toStdString()), PathFromUtf8(data.toStdString()))
           .ok()) {
    return false;
  }
  staging.setAutoRemove(false);
  SyncFolder(PathFromUtf8(dataHome.toStdString()));
  return true;
}

}  // namespace rgm
