/*
 * Converts paths between QString and std::filesystem::path through each system's native string
 * type, and names the executables.
 */
#include "platform/paths.h"

namespace rgm {

std::filesystem::path ToPath(const QString& path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(path.toStdWString());
#else
  // toStdString yields UTF-8, the encoding the core layers take here.
  return std::filesystem::path(path.toStdString());
#endif
}

QString FromPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(path.native());
#else
  return QString::fromStdString(path.native());
#endif
}

QString ExecutableName(const QString& baseName) {
#ifdef Q_OS_WIN
  return baseName + QStringLiteral(".exe");
#else
  return baseName;
#endif
}

}  // namespace rgm
