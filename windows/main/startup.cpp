/*
 * Start-up helpers of the main window: user-name rules, program folders, the decimal point,
 * removal of an old updater and the version caption. None of them keeps state.
 */
#include "windows/main/startup.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <clocale>

#include "catalogue/numbers.h"
#include "fileinfo/file_info.h"
#include "platform/platform.h"

namespace rgm {

// A name shorter than 30 characters comes back whole; a 40-character name keeps its first 30.
QString ProgramUserName(const QString& loginName) { return loginName.left(30); }

bool IsGuestAccount(const QString& userName) {
  QString name = userName.toLower();
  qsizetype first = 0;
  qsizetype last = name.size();
  while (first < last && name[first] == QLatin1Char(' ')) ++first;
  while (last > first && name[last - 1] == QLatin1Char(' ')) --last;
  // Only spaces are trimmed, not tabs; "  Invité " matches but "invité2" does not.
  return name.mid(first, last - first) == QStringLiteral("invité");
}

void CreateProgramFolders(const QString& programFolder, bool updateFolder) {
  QDir folder(programFolder);
  // The parent "RecettesQZ" must come before "RecettesQZ/Sauvegardes" because QDir::mkdir does not
  // create parents; its false result for an existing folder is ignored.
  for (const char* name : {"Vds", "RecettesQZ", "RecettesQZ/Sauvegardes", "pourMAJ"}) {
    if (!updateFolder && QLatin1String(name) == QLatin1String("pourMAJ")) continue;
    folder.mkdir(QString::fromLatin1(name));
  }
}

void EnsureDecimalPoint() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
}

bool RemoveOldUpdater(const QString& programFolder) {
  const QString updater = QDir(programFolder).filePath(ExecutableName(QStringLiteral("Updoria")));
  if (!QFile::exists(updater)) return false;
  const FileInfo info = GetFileInfo(ToPath(updater).string(), FileSizePattern::kMainProgram);
  const std::string version = info.ExistFile ? info.FileVersion : std::string();
  // A version that cannot be read goes in as empty text. A 1.x version is deleted, and 2.x or
  // higher is kept.
  if (LeadingNumberValue(version) < 2 && QFile::exists(updater)) {
    const bool removed = QFile::remove(updater);
    WaitSeconds(1);
    return removed;
  }
  return false;
}

QString VersionCaption(const QString& programFolder) {
  const QString program =
      QDir(programFolder).filePath(ExecutableName(QStringLiteral("Ragouminette")));
  const FileInfo info = GetFileInfo(ToPath(program).string(), FileSizePattern::kMainProgram);
  if (!info.ExistFile) return QString();
  return QStringLiteral("Version Actuelle du Logiciel (") +
         QString::fromStdString(info.FileVersion) + QLatin1Char(')');
}

}  // namespace rgm
