// One running program per data folder: the lock the programs take at start.
#pragma once

#include <QString>
#include <memory>

namespace rgm {

class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
  // Takes the lock of the program `name` working on the data folder
  // `dataFolder` ("RecettesQZ") and keeps it until the process ends: the lock
  // file lies in that folder (created when missing), so one data folder has
  // one running program whatever the environment of each run. Returns false
  // when another running process holds it. A lock left by a process that no
  // longer runs is taken over. A lock file that cannot be created at all (a
  // folder that cannot be written) does not count as another instance.
  virtual bool Acquire(const QString& name, const QString& dataFolder) = 0;
  // Gives the lock back (also done when the process ends).
  virtual void Release() = 0;
};

// The lock file used for `name` in `dataFolder` (`name` + ".lock"), and a new
// real lock (the one of RealServices() is shared by the whole process).
QString InstanceLockPath(const QString& name, const QString& dataFolder);
std::unique_ptr<InstanceLock> NewInstanceLock();

// The real lock of the process, the one of RealServices().
InstanceLock& SystemInstanceLock();

}  // namespace rgm
