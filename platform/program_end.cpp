#include "platform/program_end.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <cstdlib>

#include "platform/instance_lock.h"

namespace rgm {
namespace {

class RealProgramEnd final : public ProgramEnd {
 public:
  explicit RealProgramEnd(InstanceLock* lock) : lock_(lock) {}
  void EndProgram(int exitCode) override {
    if (lock_ != nullptr) lock_->Release();
    if (QThread::currentThread()->loopLevel() > 0) {
      QCoreApplication::exit(exitCode);  // leaves every running event loop
      // A wait of the start-up runs before the main loop: that loop starts
      // afterwards and must end at once.
      QTimer::singleShot(0, QCoreApplication::instance(),
                         [exitCode] { QCoreApplication::exit(exitCode); });
      return;
    }
    std::exit(exitCode);
  }

 private:
  InstanceLock* lock_;
};

}  // namespace

ProgramEnd& SystemProgramEnd() {
  static RealProgramEnd end(&SystemInstanceLock());
  return end;
}

}  // namespace rgm
