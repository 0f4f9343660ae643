/*
 * Implements the counted file operations of base/file_ops.h with the C stdio library and POSIX
 * calls (with the C runtime's equivalents under _WIN32). Each operation that changes the disk
 * first calls BeginFileOp, turning an injected errno into a status before anything is touched.
 * Only after the system call succeeds does it pass its effect to RecordFileOp, so a recorder never
 * sees a failed or skipped step. WritableFile holds one unbuffered FILE and its path; until Open
 * succeeds, Write, WriteAt, Flush and Sync fail with EBADF without being counted. ReadFilePrefix
 * only reads and is never counted.
 */
#include "base/file_ops.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "base/errno_status.h"
#include "base/file_faults.h"
#include "base/paths.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rgm {
namespace fs = std::filesystem;

namespace {

// Offset used by the recorder only; a failed tell (negative result) is reported as offset 0, not
// as an error.
std::uint64_t Position(std::FILE* f) {
#ifdef _WIN32
  long long at = _ftelli64(f);
#else
  long long at = ftello(f);
#endif
  return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

// Puts the data of an open file on the disk (and its size); a file that
// cannot be synced (a device, a pipe) has nothing to put on a disk.
int SyncDescriptor(std::FILE* f) {
#ifdef _WIN32
  return _commit(_fileno(f));
#else
  const int fd = fileno(f);
#if defined(F_FULLFSYNC)
  // Where F_FULLFSYNC exists it also asks the drive to empty its own cache; if it fails, plain
  // fsync is tried instead.
  if (fcntl(fd, F_FULLFSYNC) == 0) return 0;
#endif
#if defined(__linux__)
  // fdatasync skips metadata not needed to read the data back, but still writes a changed file
  // size.
  const int result = fdatasync(fd);
#else
  const int result = fsync(fd);
#endif
  // EINVAL means this descriptor cannot be synced, which counts as success; any other failure
  // returns -1 with errno left for the caller's status.
  return result != 0 && errno == EINVAL ? 0 : result;
#endif
}

// 64-bit seek, so offsets past 2 GiB work where long is 32 bits.
int SeekTo(std::FILE* f, std::uint64_t offset) {
#ifdef _WIN32
  return _fseeki64(f, static_cast<long long>(offset), SEEK_SET);
#else
  return fseeko(f, static_cast<off_t>(offset), SEEK_SET);
#endif
}

const char* OpenModeText(WriteMode mode) {
  switch (mode) {
    case WriteMode::kTruncate:
      return "wb";
    case WriteMode::kCreateNew:
      // The x flag makes the open fail when the name already exists; r+b fails on a missing file,
      // which Open handles.
      return "wbx";
    case WriteMode::kUpdate:
      return "r+b";
  }
  // Reached only for a value outside the enum.
  return "wb";
}

}  // namespace

WritableFile::~WritableFile() {
  if (file_ != nullptr) std::fclose(file_);
}

// Any file already held is closed without reporting, and path_ is set before counting, so even an
// injected failure leaves the object closed under the new path.
Status WritableFile::Open(const fs::path& path, WriteMode mode) {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  path_ = path;
  if (int error = BeginFileOp(FileOp::kOpenForWrite, path)) {
    return ErrnoStatus(error, "cannot open", path);
  }
  // Cleared so a stale errno is not reported as this open's cause.
  errno = 0;
  file_ = OpenStdioFile(path, OpenModeText(mode));
  // r+b cannot create a file, so kUpdate creates it with ab (which never truncates) and opens
  // again; all of this is one counted operation.
  if (file_ == nullptr && mode == WriteMode::kUpdate && errno == ENOENT) {
    std::FILE* created = OpenStdioFile(path, "ab");
    if (created == nullptr) return ErrnoStatus(errno, "cannot create", path);
    if (std::fclose(created) != 0) return ErrnoStatus(errno, "cannot create", path);
    errno = 0;
    file_ = OpenStdioFile(path, OpenModeText(mode));
  }
  if (file_ == nullptr) {
    return ErrnoStatus(errno, mode == WriteMode::kUpdate ? "cannot open" : "cannot create", path);
  }
  // Unbuffered: each Write reaches the system at once, so a failed or
  // skipped operation never leaves bytes waiting in a buffer for the close.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  // truncated is true for kTruncate and kCreateNew, both of which leave the file empty.
  RecordFileOp(FileOp::kOpenForWrite, path_, nullptr, 0, {}, mode != WriteMode::kUpdate);
  return Status::Ok();
}

Status WritableFile::Write(std::string_view bytes) {
  if (file_ == nullptr) return ErrnoStatus(EBADF, "cannot write", path_);
  if (int error = BeginFileOp(FileOp::kWrite, path_)) {
    return ErrnoStatus(error, "cannot write", path_);
  }
  // Read once so the position is taken only when a record will be made, and both agree.
  const bool recorded = FileOpRecorderSet();
  const std::uint64_t at = recorded ? Position(file_) : 0;
  errno = 0;
  // An empty Write skips fwrite but is still counted and recorded with no bytes.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    return ErrnoStatus(errno, "cannot write", path_);
  }
  if (recorded) RecordFileOp(FileOp::kWrite, path_, nullptr, at, bytes);
  return Status::Ok();
}

// The seek is not counted, so WriteAt is one operation; a failed seek returns before anything is
// counted.
Status WritableFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  if (file_ == nullptr) return ErrnoStatus(EBADF, "cannot write", path_);
  errno = 0;
  if (SeekTo(file_, offset) != 0) return ErrnoStatus(errno, "cannot seek in", path_);
  return Write(bytes);
}

Status WritableFile::Flush() {
  if (file_ == nullptr) return ErrnoStatus(EBADF, "cannot flush", path_);
  if (int error = BeginFileOp(FileOp::kFlush, path_)) {
    return ErrnoStatus(error, "cannot flush", path_);
  }
  errno = 0;
  // Flush is counted but never recorded.
  if (std::fflush(file_) != 0) return ErrnoStatus(errno, "cannot flush", path_);
  return Status::Ok();
}

Status WritableFile::Sync() {
  if (file_ == nullptr) return ErrnoStatus(EBADF, "cannot flush", path_);
  if (int error = BeginFileOp(FileOp::kSync, path_)) {
    return ErrnoStatus(error, "cannot flush", path_);
  }
  errno = 0;
  if (std::fflush(file_) != 0) return ErrnoStatus(errno, "cannot flush", path_);
  // SyncDescriptor leaves errno set on failure, which the status reports.
  if (SyncDescriptor(file_) != 0) return ErrnoStatus(errno, "cannot flush", path_);
  RecordFileOp(FileOp::kSync, path_);
  return Status::Ok();
}

// file_ is cleared before fclose so the destructor never closes it again; Close on a closed file
// succeeds, and Close is never counted.
Status WritableFile::Close() {
  std::FILE* file = file_;
  file_ = nullptr;
  errno = 0;
  if (file != nullptr && std::fclose(file) != 0) return ErrnoStatus(errno, "cannot close", path_);
  return Status::Ok();
}

Status RenameFile(const fs::path& from, const fs::path& to) {
  // Counted under the source path; messages name the target.
  if (int error = BeginFileOp(FileOp::kRename, from)) {
    return ErrnoStatus(error, "cannot rename into", to);
  }
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return ErrnoStatus(ec, "cannot rename into", to);
  RecordFileOp(FileOp::kRename, from, &to);
  return Status::Ok();
}

Status RemoveFile(const fs::path& path, bool* removed) {
  if (removed != nullptr) *removed = false;
  if (int error = BeginFileOp(FileOp::kRemove, path)) {
    return ErrnoStatus(error, "cannot remove", path);
  }
  std::error_code ec;
  // symlink_status examines a link itself, so a link is removed rather than its target; a name
  // that is missing or cannot be examined is success with *removed false.
  fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) return Status::Ok();
  if (fs::is_directory(status)) return ErrnoStatus(EISDIR, "cannot remove", path);
  bool gone = fs::remove(path, ec);
  if (ec) return ErrnoStatus(ec, "cannot remove", path);
  if (removed != nullptr) *removed = gone;
  // Only an actual removal is recorded.
  if (gone) RecordFileOp(FileOp::kRemove, path);
  return Status::Ok();
}

Status SyncFolder(const fs::path& folder) {
  // An empty folder, the parent of a bare file name, means the current folder.
  const fs::path where = folder.empty() ? fs::path(".") : folder;
  if (int error = BeginFileOp(FileOp::kSyncFolder, where)) {
    return ErrnoStatus(error, "cannot sync", where);
  }
#ifndef _WIN32
  int fd = open(where.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return ErrnoStatus(errno, "cannot sync", where);
  int result = fsync(fd);
  // Saved before close, which may change errno.
  int error = errno;
  close(fd);
  if (result != 0 && error != EINVAL) return ErrnoStatus(error, "cannot sync", where);
#endif
  RecordFileOp(FileOp::kSyncFolder, where);
  return Status::Ok();
}

// Reads the reported size in one fread, then reads on in 64 KiB chunks up to maxBytes. Example:
// size 40, maxBytes 100: the first fread gets 40, the loop asks for 60, gets 0 at end of file and
// stops without error.
Status ReadFilePrefix(const fs::path& path, std::uint64_t maxBytes, std::string* out) {
  out->clear();
  std::error_code ec;
  if (!fs::exists(path, ec)) return NotFoundStatus(path);
  std::FILE* file = OpenStdioFile(path, "rb");
  if (file == nullptr) return ErrnoStatus(errno, "cannot open", path);
  std::uint64_t size = fs::file_size(path, ec);
  // An unknown size leaves everything to the loop.
  if (ec) size = 0;
  std::uint64_t want = std::min(size, maxBytes);
  out->resize(static_cast<std::size_t>(want));
  std::size_t got = want == 0 ? 0 : std::fread(out->data(), 1, out->size(), file);
  bool failed = std::ferror(file) != 0;
  out->resize(got);
  // The size may have been unknown or have grown: read on up to maxBytes.
  char buffer[1 << 16];
  while (!failed && out->size() < maxBytes) {
    std::size_t chunk =
        static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, maxBytes - out->size()));
    std::size_t n = std::fread(buffer, 1, chunk, file);
    out->append(buffer, n);
    if (n < chunk) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  std::fclose(file);
  // Reported as EIO rather than from errno; out keeps any bytes already read.
  if (failed) return ErrnoStatus(EIO, "cannot read", path);
  return Status::Ok();
}

}  // namespace rgm
