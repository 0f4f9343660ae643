// The file operations of base/file_ops.h on Windows, with the Windows API and
// UTF-16 paths; the build compiles this file instead of file_ops.cpp there.
// What each operation does on Windows, and why a folder is never synced, is
// said in base/win_files.h.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "base/errno_status.h"
#include "base/file_faults.h"
#include "base/file_ops.h"
#include "base/paths.h"
#include "base/win_files.h"

namespace rgm {
namespace fs = std::filesystem;

namespace {

// The Windows handle under a C file; Write, WriteAt, Sync and ReadFilePrefix go through it,
// bypassing the C library.
HANDLE HandleOf(std::FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }

win::OpenWay WayOf(WriteMode mode) {
  switch (mode) {
    case WriteMode::kTruncate:
      return win::OpenWay::kTruncate;
    case WriteMode::kCreateNew:
      return win::OpenWay::kCreateNew;
    case WriteMode::kUpdate:
      return win::OpenWay::kReadWriteAny;
  }
  // Reached only for a value outside the enum.
  return win::OpenWay::kTruncate;
}

}  // namespace

WritableFile::~WritableFile() {
  // The result of the close is not reported; Close reports it.
  if (file_ != nullptr) std::fclose(file_);
}

// As on other systems, a held file is closed and path_ set before the open is counted, so an
// injected failure leaves the object closed under the new path.
Status WritableFile::Open(const fs::path& path, WriteMode mode) {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  path_ = path;
  if (int error = BeginFileOp(FileOp::kOpenForWrite, path)) {
    // errno also carries the injected value, for callers that read it.
    errno = error;
    return ErrnoStatus(error, "cannot open", path);
  }
  unsigned long windowsError = 0;
  // A nonzero windowsError means a Windows call failed and names the cause; zero means the failure
  // came from the C library, described by errno.
  file_ = win::OpenFile(path, WayOf(mode), &windowsError);
  if (file_ == nullptr) {
    const char* what = mode == WriteMode::kUpdate ? "cannot open" : "cannot create";
    if (windowsError != 0) return win::WindowsErrorStatus(windowsError, what, path);
    return ErrnoStatus(errno, what, path);
  }
  // No C buffer may hold bytes, since Write hands them to the handle directly.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  RecordFileOp(FileOp::kOpenForWrite, path_, nullptr, 0, {}, mode != WriteMode::kUpdate);
  return Status::Ok();
}

Status WritableFile::Write(std::string_view bytes) {
  if (file_ == nullptr) return ErrnoStatus(EBADF, "cannot write", path_);
  if (int error = BeginFileOp(FileOp::kWrite, path_)) {
    return ErrnoStatus(error, "cannot write", path_);
  }
  HANDLE handle = HandleOf(file_);
  std::uint64_t at = 0;
  // The offset is taken from the handle only when a recorder is set; if that query fails, it stays
  // 0.
  if (FileOpRecorderSet()) {
    LARGE_INTEGER zero{};
    LARGE_INTEGER position{};
    if (SetFilePointerEx(handle, zero, &position, FILE_CURRENT))
      at = static_cast<std::uint64_t>(position.QuadPart);
  }
  std::string_view rest = bytes;
  while (!rest.empty()) {
    // WriteFile takes a DWORD count, so the bytes go in pieces of at most 1 GiB; 3 GiB takes three
    // calls.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, rest.data(), chunk, &written, nullptr)) {
      return win::WindowsErrorStatus(GetLastError(), "cannot write", path_);
    }
    // A call that succeeds but writes nothing would loop forever, so it is an EIO failure.
    if (written == 0) return ErrnoStatus(EIO, "cannot write", path_);
    rest.remove_prefix(written);
  }
  // Recorded once with every byte and the offset where the first went.
  RecordFileOp(FileOp::kWrite, path_, nullptr, at, bytes);
  return Status::Ok();
}

Status WritableFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  if (file_ == nullptr) return ErrnoStatus(EBADF, "cannot write", path_);
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(offset);
  // Seeks the handle itself, the position Write uses; the seek is not counted, and a failure
  // returns before Write is counted.
  if (!SetFilePointerEx(HandleOf(file_), position, nullptr, FILE_BEGIN)) {
    return win::WindowsErrorStatus(GetLastError(), "cannot seek in", path_);
  }
  return Write(bytes);
}

Status WritableFile::Flush() {
  if (file_ == nullptr) return ErrnoStatus(EBADF, "cannot flush", path_);
  // Counted so the numbering of a sequence matches the other systems.
  if (int error = BeginFileOp(FileOp::kFlush, path_)) {
    return ErrnoStatus(error, "cannot flush", path_);
  }
  // The file has no C buffer: Write hands every byte to the system at once.
  return Status::Ok();
}

Status WritableFile::Sync() {
  if (file_ == nullptr) return ErrnoStatus(EBADF, "cannot flush", path_);
  if (int error = BeginFileOp(FileOp::kSync, path_)) {
    return ErrnoStatus(error, "cannot flush", path_);
  }
  // FlushFileBuffers puts the file's data and metadata on the disk.
  if (!FlushFileBuffers(HandleOf(file_))) {
    const DWORD error = GetLastError();
    // A file that cannot be synced (a device, a pipe) has nothing to put on a disk.
    if (error != ERROR_INVALID_FUNCTION && error != ERROR_INVALID_HANDLE) {
      return win::WindowsErrorStatus(error, "cannot flush", path_);
    }
  }
  RecordFileOp(FileOp::kSync, path_);
  return Status::Ok();
}

Status WritableFile::Close() {
  std::FILE* file = file_;
  // Cleared before fclose so the destructor never closes it again; Close is never counted.
  file_ = nullptr;
  errno = 0;
  if (file != nullptr && std::fclose(file) != 0) return ErrnoStatus(errno, "cannot close", path_);
  return Status::Ok();
}

namespace {

// Runs `step` on `path`; when Windows refuses it because the file is
// read-only, runs it once more without that attribute (put back on failure),
// as a POSIX system replaces or removes a file whatever its own permissions.
template <typename Step>
bool EvenIfReadOnly(const fs::path& path, Step step) {
  // The first attempt runs unchanged; only its failure leads to the attribute check.
  if (step()) return true;
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // The retry is made only for access denied on a read-only file that is not a folder and whose
  // attribute could be cleared; otherwise the first error is put back for the caller's
  // GetLastError.
  if (error != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_READONLY) == 0 || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      !SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
    SetLastError(error);
    return false;
  }
  if (step()) return true;
  const DWORD again = GetLastError();
  // After a second failure the attribute is restored, keeping the second attempt's error; after a
  // success it is not, since both callers replace or remove that file.
  SetFileAttributesW(path.c_str(), attributes);
  SetLastError(again);
  return false;
}

}  // namespace

Status RenameFile(const fs::path& from, const fs::path& to) {
  if (int error = BeginFileOp(FileOp::kRename, from)) {
    return ErrnoStatus(error, "cannot rename into", to);
  }
  // The read-only check applies to the target, whose attribute would block its replacement.
  // MOVEFILE_WRITE_THROUGH makes the call return only once the move is on the disk.
  const bool moved = EvenIfReadOnly(to, [&] {
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
  if (!moved) return win::WindowsErrorStatus(GetLastError(), "cannot rename into", to);
  RecordFileOp(FileOp::kRename, from, &to);
  return Status::Ok();
}

Status RemoveFile(const fs::path& path, bool* removed) {
  if (removed != nullptr) *removed = false;
  if (int error = BeginFileOp(FileOp::kRemove, path)) {
    return ErrnoStatus(error, "cannot remove", path);
  }
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A name whose attributes cannot be read, as a missing one, is success with *removed false.
  if (attributes == INVALID_FILE_ATTRIBUTES) return Status::Ok();
  // A reparse point is taken as a link.
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (folder && !link) return ErrnoStatus(EISDIR, "cannot remove", path);
  // A link to a folder is removed as a folder entry; the folder stays.
  const bool done = folder ? RemoveDirectoryW(path.c_str()) != 0
                           : EvenIfReadOnly(path, [&] { return DeleteFileW(path.c_str()) != 0; });
  if (!done) {
    const DWORD error = GetLastError();
    // A name gone between the check and the removal is success, neither marked removed nor
    // recorded.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return Status::Ok();
    return win::WindowsErrorStatus(error, "cannot remove", path);
  }
  if (removed != nullptr) *removed = true;
  RecordFileOp(FileOp::kRemove, path);
  return Status::Ok();
}

Status SyncFolder(const fs::path& folder) {
  // An empty folder, the parent of a bare file name, means the current folder.
  const fs::path where = folder.empty() ? fs::path(".") : folder;
  if (int error = BeginFileOp(FileOp::kSyncFolder, where)) {
    return ErrnoStatus(error, "cannot sync", where);
  }
  // Nothing to sync (base/win_files.h); a recorder still sees the names as
  // made durable here, as on the other systems.
  RecordFileOp(FileOp::kSyncFolder, where);
  return Status::Ok();
}

Status ReadFilePrefix(const fs::path& path, std::uint64_t maxBytes, std::string* out) {
  out->clear();
  unsigned long windowsError = 0;
  // Not counted; not-found errors give NotFound, other Windows errors their own status, and a
  // failure without one uses errno.
  std::FILE* file = win::OpenFile(path, win::OpenWay::kRead, &windowsError);
  if (file == nullptr) {
    if (windowsError == ERROR_FILE_NOT_FOUND || windowsError == ERROR_PATH_NOT_FOUND) {
      return NotFoundStatus(path);
    }
    if (windowsError != 0) return win::WindowsErrorStatus(windowsError, "cannot open", path);
    return ErrnoStatus(errno, "cannot open", path);
  }
  HANDLE handle = HandleOf(file);
  bool failed = false;
  char buffer[1 << 16];
  // Reads until maxBytes or until ReadFile gives 0 bytes (end of file), so the size is never
  // queried. Example: a 40-byte file with maxBytes 100 gives 40 bytes, then 0, then stops.
  while (out->size() < maxBytes) {
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::uint64_t>(sizeof buffer, maxBytes - out->size()));
    DWORD got = 0;
    if (!ReadFile(handle, buffer, chunk, &got, nullptr)) {
      failed = true;
      break;
    }
    if (got == 0) break;
    out->append(buffer, got);
  }
  std::fclose(file);
  // A failed read is EIO; out keeps the bytes already read.
  if (failed) return ErrnoStatus(EIO, "cannot read", path);
  return Status::Ok();
}

}  // namespace rgm
