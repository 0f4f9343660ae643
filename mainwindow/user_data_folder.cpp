#include "mainwindow/user_data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "catalogue/record_format.h"
#include "mainwindow/expliq_dem.h"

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
  const bool demo = QFile::exists(demonstrationBackup) &&
                    QFile::copy(demonstrationBackup, backup) &&
                    QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ReadUser | QFile::WriteUser);
  if (demo) {
    QFile marker(home.filePath(QString::fromLatin1(kInstallMarkerName)));
    if (marker.open(QIODevice::WriteOnly)) marker.close();
  }
  if (!QDir().rename(staging.path(), data)) return false;  // another start was first
  staging.setAutoRemove(false);
  return true;
}

}  // namespace rgm
