// The user running the program and the folders the system gives it: the
// user name, the program's own folder, the desktop, the home folder and the
// program data folder.
#pragma once

#include <QString>

#include "platform/folders.h"

namespace rgm {

class System {
 public:
  virtual ~System() = default;
  // The login name of the user running the process; empty when unknown.
  virtual QString UserName() = 0;
  // The folder of the running executable, without trailing separator.
  virtual QString ProgramFolder() = 0;
  // The user's desktop folder (XDG desktop folder here), without trailing
  // separator.
  virtual QString DesktopFolder() = 0;
  // The user's home folder, without trailing separator.
  virtual QString HomeFolder() = 0;
  // Where the program keeps its data (ProgramDataPlaceOf the program folder).
  virtual ProgramDataPlace ProgramData() = 0;
};

// The real user and folders (the process's user, the toolkit's standard folders).
System& SystemUserAndFolders();

}  // namespace rgm
