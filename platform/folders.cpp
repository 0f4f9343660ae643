/*
 * Decides where the program keeps its data and settings. ChooseProgramDataPlace and
 * SettingsFolderFor are pure rules that take the environment values as parameters.
 * ProgramDataPlaceOf feeds them the real marker file, folder writability, XDG variables and home
 * folder.
 */
#include "platform/folders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace rgm {

ProgramDataPlace ChooseProgramDataPlace(const QString& programFolder, bool programFolderWritable,
                                        bool packageMarker, const QString& xdgDataHome,
                                        const QString& homeFolder) {
  // Example: a writable folder with no marker is its own data folder, with systemInstall false.
  if (programFolderWritable && !packageMarker) return {programFolder, false};
  // An XDG value that is empty or relative is ignored: "data" gives
  // <home>/.local/share/Ragouminette.
  const QString dataHome = !xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome)
                               ? xdgDataHome
                               : QDir(homeFolder).filePath(QStringLiteral(".local/share"));
  return {QDir::cleanPath(QDir(dataHome).filePath(QStringLiteral("Ragouminette"))), true};
}

QString SettingsFolderFor(const ProgramDataPlace& place, const QString& xdgConfigHome,
                          const QString& homeFolder) {
  if (!place.systemInstall) return place.folder;
  const QString configHome = !xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome)
                                 ? xdgConfigHome
                                 : QDir(homeFolder).filePath(QStringLiteral(".config"));
  return QDir::cleanPath(QDir(configHome).filePath(QStringLiteral("Ragouminette")));
}

bool CanWriteFolder(const QString& folder) {
#ifdef Q_OS_UNIX
  const QByteArray path = QFile::encodeName(folder);
  // Both W_OK and X_OK are needed to create entries in a directory; access checks permission
  // without writing anything.
  return ::access(path.constData(), W_OK | X_OK) == 0;
#else
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
#endif
}

ProgramDataPlace ProgramDataPlaceOf(const QString& programFolder) {
  const bool marker = QFileInfo::exists(
      QDir(programFolder).filePath(QString::fromLatin1(kSystemInstallMarkerName)));
#ifdef Q_OS_WIN
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
#endif
  ProgramDataPlace place = ChooseProgramDataPlace(
      programFolder, !marker && CanWriteFolder(programFolder), marker, dataHome, QDir::homePath());
#ifdef Q_OS_WIN
  // On Windows the settings folder is always the data folder, even on a system install.
  place.settingsFolder = place.folder;
#else
  place.settingsFolder =
      SettingsFolderFor(place, qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
#endif
  return place;
}

QString SystemDemonstrationBackup(const QString& programFolder) {
  // The path is relative to the program folder and comes from the RGM_SYSTEM_DATA_FROM_PROGRAM
  // build macro; cleanPath folds any ".." in it.
  return QDir::cleanPath(
      QDir(programFolder).filePath(QStringLiteral(RGM_SYSTEM_DATA_FROM_PROGRAM)) +
      QStringLiteral("/Dernière Sauvegarde.qz5"));
}

}  // namespace rgm
