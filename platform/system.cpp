/*
 * Answers who runs the process and where its folders are, from the password database or the
 * environment and from Qt's standard locations.
 */
#include "platform/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace rgm {
namespace {

class RealSystemService final : public System {
 public:
  QString UserName() override {
#ifdef Q_OS_UNIX
    // The effective user's database entry wins; USER is read only when that lookup gives no name.
    if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) {
      return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
#else
    return qEnvironmentVariable("USERNAME");
#endif
  }
  QString ProgramFolder() override {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  }
  QString DesktopFolder() override {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  }
  QString HomeFolder() override { return QDir::homePath(); }
  // Derived from ProgramFolder, so its native separators carry over.
  ProgramDataPlace ProgramData() override { return ProgramDataPlaceOf(ProgramFolder()); }
};

}  // namespace

System& SystemUserAndFolders() {
  static RealSystemService system;
  return system;
}

}  // namespace rgm
