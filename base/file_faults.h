// The fault-injection seam of the file operations of base/file_ops.h.
//
// Every file operation of the core (open for write, write, flush, sync,
// rename, remove, folder sync, folder creation, permission change) goes
// through base/file_ops.h, which counts it here before doing it. A test can
// then make the N-th operation fail with an errno value (ENOSPC, EIO...), as
// the system would report it, or end the process there with std::_Exit, as a
// power cut would leave the files (what earlier operations wrote to the
// system stays; the C buffers of files still open are lost).
//
// The seam is process-wide and off until a test arms it; the program never
// arms it. Off, an operation costs one relaxed atomic increment and one
// relaxed atomic load. Arming and counting may be done from any thread; a
// sequence under test should run its file operations on one thread so that
// the numbering is repeatable.
//
// Use by a crash-test driver:
//   StartFileOpCount();  RunSequence();  long long n = FileOpCount();
//   for (long long k = 1; k <= n; ++k) {
//     // in a forked child: StartFileOpCount(); ArmFileCrash(k); RunSequence();
//     // the parent sees the child end with kInjectedCrashExitCode, then checks the files.
//     // in-process: StartFileOpCount(); ArmFileFailure(k, ENOSPC); RunSequence()
//     // must report the failure.
//   }
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace rgm {

// The kinds of counted file operations.
enum class FileOp {
  kOpenForWrite,    // create, truncate or open a file for writing
  kWrite,           // one write call of a WritableFile
  kFlush,           // the C buffer of a file handed to the system
  kSync,            // a file's data put on the disk (fsync)
  kRename,          // a file renamed, replacing the target
  kRemove,          // a file removed
  kSyncFolder,      // a folder's entries put on the disk
  kCreateFolder,    // a folder created (with its missing parents)
  kSetPermissions,  // a file's permission bits changed
};

// The name of an operation kind ("open", "write", "flush", "sync", "rename",
// "remove", "sync folder", "create folder", "set permissions").
std::string_view FileOpName(FileOp op);

// The exit code of a process ended by ArmFileCrash.
inline constexpr int kInjectedCrashExitCode = 86;

// Sets the operation count to 0 and disarms any fault.
void StartFileOpCount();

// The number of file operations counted since the last StartFileOpCount (or
// since the process started). Operations cut short by an injected failure
// count too; the one that ends the process by an injected crash is not run.
long long FileOpCount();

// Operation number n (1-based, counted since the last StartFileOpCount) is
// not run and fails with errno value `error`. With `persistent`, every later
// operation fails the same way too (a disk that stays full); otherwise only
// operation n fails.
void ArmFileFailure(long long n, int error, bool persistent = false);

// Operation number n (1-based, counted since the last StartFileOpCount) is
// not run: the process ends at once with std::_Exit(kInjectedCrashExitCode),
// without flushing any C buffer or running any destructor.
void ArmFileCrash(long long n);

// Disarms any fault; the count goes on.
void DisarmFileFaults();

// Called with each counted operation (its number, kind and path) while a
// fault is armed or an observer is set, before the operation runs; for a
// driver that names the operation where it stopped. Null removes it. The
// observer must not do file operations itself.
using FileOpObserver = void (*)(long long number, FileOp op, const std::filesystem::path& path);
void SetFileOpObserver(FileOpObserver observer);

// ---- Power cut ------------------------------------------------------------
//
// What a counted operation did once it succeeded, for a recorder that keeps
// track of what a power cut would leave on the disk (base/power_cut.h).
struct FileOpEffect {
  FileOp op = FileOp::kWrite;
  const std::filesystem::path* path = nullptr;    // the file or folder
  const std::filesystem::path* target = nullptr;  // kRename: the new name
  std::uint64_t offset = 0;                       // kWrite: where the bytes went
  std::string_view bytes;                         // kWrite: the bytes written
  bool truncated = false;  // kOpenForWrite: the file was emptied (or created empty)
};
using FileOpRecorder = void (*)(const FileOpEffect& effect);

// Sets the recorder called after each successful counted operation; null
// removes it. Off, an operation costs one relaxed atomic load more.
void SetFileOpRecorder(FileOpRecorder recorder);
bool FileOpRecorderSet();
// For base/file_ops.cpp: hands one effect to the recorder, if any.
void RecordFileOp(const FileOpEffect& effect);

// The same, built from its parts; does nothing while no recorder is set.
inline void RecordFileOp(FileOp op, const std::filesystem::path& path,
                         const std::filesystem::path* target = nullptr, std::uint64_t offset = 0,
                         std::string_view bytes = {}, bool truncated = false) {
  if (!FileOpRecorderSet()) return;
  FileOpEffect effect;
  effect.op = op;
  effect.path = &path;
  effect.target = target;
  effect.offset = offset;
  effect.bytes = bytes;
  effect.truncated = truncated;
  RecordFileOp(effect);
}

// Operation number n (1-based, counted since the last StartFileOpCount) is
// not run: `cut` is called, which leaves the files as a power cut at that
// point would (base/power_cut.h), then the process ends at once with
// std::_Exit(kInjectedCrashExitCode).
void ArmPowerCut(long long n, void (*cut)());

// For base/file_ops.cpp: counts one operation and gives 0 when it must run,
// or the errno value it must fail with. Ends the process when a crash is
// armed at this operation.
int BeginFileOp(FileOp op, const std::filesystem::path& path);

}  // namespace rgm
