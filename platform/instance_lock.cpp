/*
 * Keeps one program per data folder with a QLockFile. Acquire tries once without waiting, and only
 * LockFailedError, meaning another process holds the lock, counts as refused. Any other failure
 * drops the lock and still answers true. SystemInstanceLock is one static instance;
 * NewInstanceLock makes separate ones.
 */
#include "platform/instance_lock.h"

#include <QDir>
#include <QLockFile>

namespace rgm {
namespace {

class RealInstanceLock final : public InstanceLock {
 public:
  bool Acquire(const QString& name, const QString& dataFolder) override {
    QDir().mkpath(dataFolder);
    lock_ = std::make_unique<QLockFile>(InstanceLockPath(name, dataFolder));
    // With stale time 0, age never makes a lock stale; only a dead owner process does.
    lock_->setStaleLockTime(0);  // stale only when its process is gone
    if (lock_->tryLock(0)) return true;
    const bool heldByAnother = lock_->error() == QLockFile::LockFailedError;
    // The lock object is dropped on failure, so Release then has nothing to unlock.
    lock_.reset();
    return !heldByAnother;
  }
  void Release() override {
    if (lock_) lock_->unlock();
    lock_.reset();
  }

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace

QString InstanceLockPath(const QString& name, const QString& dataFolder) {
  return QDir(dataFolder).filePath(name + QStringLiteral(".lock"));
}

std::unique_ptr<InstanceLock> NewInstanceLock() { return std::make_unique<RealInstanceLock>(); }

InstanceLock& SystemInstanceLock() {
  static RealInstanceLock instance;
  return instance;
}

}  // namespace rgm
