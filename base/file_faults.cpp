/*
 * Injects file faults for tests. BeginFileOp is called before each file operation; it numbers the
 * call and, in an armed mode, returns an error to report, ends the process, or cuts power at the
 * chosen number. Numbers count from the last StartFileOpCount, starting at 1. All state is held in
 * process-wide atomics, and the observer and recorder are plain function pointers read on each
 * call.
 */
#include "base/file_faults.h"

#include <atomic>
#include <cstdlib>

namespace rgm {
namespace {

enum Mode : int { kOff = 0, kFail = 1, kFailFrom = 2, kCrash = 3, kObserve = 4, kPowerCut = 5 };

std::atomic<long long> count{0};
std::atomic<int> mode{kOff};
std::atomic<long long> faultAt{0};
std::atomic<int> faultError{0};
std::atomic<FileOpObserver> observer{nullptr};
std::atomic<FileOpRecorder> recorder{nullptr};
std::atomic<void (*)()> powerCut{nullptr};

void Arm(int newMode, long long n, int error) {
  // The mode is switched off before faultAt and faultError change, so a concurrent BeginFileOp
  // cannot pair the new mode with the old number or error.
  mode.store(kOff);
  faultAt.store(n);
  faultError.store(error);
  mode.store(newMode);
}

// With an observer set, the idle mode still reports every operation to it.
int IdleMode() { return observer.load() != nullptr ? kObserve : kOff; }

}  // namespace

std::string_view FileOpName(FileOp op) {
  switch (op) {
    case FileOp::kOpenForWrite:
      return "open";
    case FileOp::kWrite:
      return "write";
    case FileOp::kFlush:
      return "flush";
    case FileOp::kSync:
      return "sync";
    case FileOp::kRename:
      return "rename";
    case FileOp::kRemove:
      return "remove";
    case FileOp::kSyncFolder:
      return "sync folder";
    case FileOp::kCreateFolder:
      return "create folder";
    case FileOp::kSetPermissions:
      return "set permissions";
  }
  return "?";
}

void StartFileOpCount() {
  mode.store(IdleMode());
  count.store(0);
}

long long FileOpCount() { return count.load(); }

void ArmFileFailure(long long n, int error, bool persistent) {
  Arm(persistent ? kFailFrom : kFail, n, error);
}

void ArmFileCrash(long long n) { Arm(kCrash, n, 0); }

void ArmPowerCut(long long n, void (*cut)()) {
  powerCut.store(cut);
  Arm(kPowerCut, n, 0);
}

void SetFileOpRecorder(FileOpRecorder newRecorder) { recorder.store(newRecorder); }

bool FileOpRecorderSet() { return recorder.load(std::memory_order_relaxed) != nullptr; }

void RecordFileOp(const FileOpEffect& effect) {
  if (FileOpRecorder record = recorder.load(std::memory_order_relaxed)) record(effect);
}

void DisarmFileFaults() { mode.store(IdleMode()); }

void SetFileOpObserver(FileOpObserver newObserver) {
  observer.store(newObserver);
  int current = mode.load();
  // An armed fault mode is kept; only the idle mode follows the observer.
  if (current == kOff || current == kObserve) mode.store(IdleMode());
}

int BeginFileOp(FileOp op, const std::filesystem::path& path) {
  // Every call is counted, even with faults off.
  const long long number = count.fetch_add(1, std::memory_order_relaxed) + 1;
  const int current = mode.load(std::memory_order_relaxed);
  if (current == kOff) return 0;
  if (FileOpObserver watch = observer.load()) watch(number, op, path);
  const long long at = faultAt.load();
  switch (current) {
    case kFail:
      // kFail fails only operation number `at`; kFailFrom fails it and every later one.
      return number == at ? faultError.load() : 0;
    case kFailFrom:
      return number >= at ? faultError.load() : 0;
    case kCrash:
      // _Exit ends at once, with no destructors or stream flushes, so files stay as they are at
      // that moment.
      if (number == at) std::_Exit(kInjectedCrashExitCode);
      return 0;
    case kPowerCut:
      if (number == at) {
        if (void (*cut)() = powerCut.load()) cut();
        std::_Exit(kInjectedCrashExitCode);
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace rgm
