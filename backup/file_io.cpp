/*
 * Reads and writes whole files, with each result reported as a `Status` whose message names the
 * path and the system error. `AtomicFileWriter` writes to the target's ".tmp" sibling. On `Commit`
 * it flushes and syncs that file, renames it over the target, then syncs the folder, so the target
 * holds either the old or the new bytes. The calls run `Open`, then `Append`/`AppendZeros`, then
 * `Commit` or `Abort`. The first error sticks in `status_`, later appends do nothing, and any
 * failure or destruction without a commit removes the temporary. `WriteFileBytes` instead writes
 * straight into the target.
 */
#include "backup/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "catalogue/record_file.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rgm {
namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, const char* what, int err) {
  return std::string(what) + " " + PathText(path) + ": " + std::strerror(err);
}

// Flushes the C buffer and asks the system to put the bytes on the disk.
bool FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  // POSIX fsync fails with EINVAL on files that cannot be synced; the bytes were still flushed, so
  // that case is not treated as an error.
  return fsync(fileno(file)) == 0 || errno == EINVAL;
#endif
}

void SyncFolder(const fs::path& folder) {
#ifndef _WIN32
  // A rename is only sure to survive a power cut once the folder itself is synced; an empty parent
  // means the current folder. Failures here are ignored.
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
#else
  (void)folder;
#endif
}

}  // namespace

fs::path TemporaryPathFor(const fs::path& target) {
  fs::path temporary = target;
  // The suffix is appended to the file name itself: "a/menus.dat" becomes "a/menus.dat.tmp".
  temporary += ".tmp";
  return temporary;
}

Status ReadFilePrefix(const fs::path& path, std::uint64_t maxBytes, std::string* out) {
  out->clear();
  std::error_code ec;
  if (!fs::exists(path, ec)) return Status::NotFound(Describe(path, "missing", ENOENT));
  std::FILE* file = OpenStdioFile(path, "rb");
  if (file == nullptr) return Status::IoError(Describe(path, "cannot open", errno));
  std::uint64_t size = fs::file_size(path, ec);
  // An unknown size reads as 0; the loop below then reads the file anyway.
  if (ec) size = 0;
  std::uint64_t want = std::min(size, maxBytes);
  out->resize(static_cast<std::size_t>(want));
  std::size_t got = want == 0 ? 0 : std::fread(out->data(), 1, out->size(), file);
  bool failed = std::ferror(file) != 0;
  out->resize(got);
  // The size may have been unknown or have grown: read on up to maxBytes.
  char buffer[1 << 16];
  // Reading stops at maxBytes or at the first short read. For example, with maxBytes 10 and a
  // 4-byte file, 4 bytes are read first, then a chunk of 6 returns 0 without an error, so the
  // result is 4 bytes and Ok.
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
  // Any read error is reported as EIO, whatever the real cause.
  if (failed) return Status::IoError(Describe(path, "cannot read", EIO));
  return Status::Ok();
}

Status FileSize(const fs::path& path, std::uint64_t* size) {
  *size = 0;
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return Status::NotFound(Describe(path, "missing", ENOENT));
  // A folder or other non-regular file is an error, and `size` stays 0.
  if (!fs::is_regular_file(status)) return Status::IoError(Describe(path, "not a file", EISDIR));
  *size = fs::file_size(path, ec);
  if (ec) return Status::IoError(Describe(path, "cannot stat", ec.value()));
  return Status::Ok();
}

AtomicFileWriter::~AtomicFileWriter() { Abort(); }

Status AtomicFileWriter::Open(const fs::path& target) {
  Abort();
  target_ = target;
  temporary_ = TemporaryPathFor(target);
  status_ = Status::Ok();
  file_ = OpenStdioFile(temporary_, "wb");
  if (file_ == nullptr) {
    status_ = Status::IoError(Describe(temporary_, "cannot create", errno));
    // Clearing the path keeps `Abort` from removing a ".tmp" file that this writer did not create.
    temporary_.clear();
  }
  return status_;
}

Status AtomicFileWriter::Append(std::string_view bytes) {
  if (!status_.ok()) return status_;
  if (file_ == nullptr) return status_ = Status::IoError("writer not open");
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    status_ = Status::IoError(Describe(temporary_, "cannot write", errno));
  }
  return status_;
}

Status AtomicFileWriter::AppendZeros(std::uint64_t count) {
  static const std::string kZeros(1 << 16, '\0');
  while (count > 0 && status_.ok()) {
    // Writes in chunks of at most 64 KiB; the loop stops at the first error left in `status_` by
    // `Append`.
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, kZeros.size()));
    Append(std::string_view(kZeros.data(), n));
    count -= n;
  }
  return status_;
}

Status AtomicFileWriter::Commit() {
  if (!status_.ok()) {
    Abort();
    return status_;
  }
  if (file_ == nullptr) return Status::IoError("writer not open");
  bool flushed = FlushToDisk(file_);
  // Each errno is saved right away because fclose may overwrite it. A flush error is reported
  // before a close error.
  int flushError = errno;
  bool closed = std::fclose(file_) == 0;
  int closeError = errno;
  file_ = nullptr;
  if (!flushed || !closed) {
    status_ =
        Status::IoError(Describe(temporary_, "cannot flush", flushed ? closeError : flushError));
    Abort();
    return status_;
  }
  std::error_code ec;
  fs::rename(temporary_, target_, ec);
  if (ec) {
    status_ = Status::IoError(Describe(target_, "cannot rename into", ec.value()));
    Abort();
    return status_;
  }
  // The temporary name no longer exists after the rename; clearing it keeps `Abort` and the
  // destructor from deleting whatever later takes that name.
  temporary_.clear();
  SyncFolder(target_.parent_path());
  return Status::Ok();
}

void AtomicFileWriter::Abort() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    std::error_code ec;
    // Remove only what this writer created: a file or a link, never a folder.
    auto status = fs::symlink_status(temporary_, ec);
    // `symlink_status` does not follow a link, so a link is removed itself and not its target.
    if (!ec && !fs::is_directory(status)) fs::remove(temporary_, ec);
    temporary_.clear();
  }
}

Status WriteFileAtomically(const fs::path& target, std::string_view bytes) {
  AtomicFileWriter writer;
  // The results of `Open` and `Append` can be ignored because the error sticks; `Commit` returns
  // the first one and removes the temporary.
  writer.Open(target);
  writer.Append(bytes);
  return writer.Commit();
}

Status CopyFileAtomically(const fs::path& source, const fs::path& target) {
  std::uint64_t size = 0;
  Status s = FileSize(source, &size);
  if (!s.ok()) return s;
  std::string bytes;
  // Only as many bytes as the size just measured are copied, so a file that grows in between is
  // copied up to that size.
  s = ReadFilePrefix(source, size, &bytes);
  if (!s.ok()) return s;
  return WriteFileAtomically(target, bytes);
}

Status WriteFileBytes(const fs::path& path, std::string_view bytes) {
  // Opening truncates the target, so a failure later on leaves it partly written. The flush and
  // close still run after a failed write, so the handle is always closed.
  std::FILE* file = OpenStdioFile(path, "wb");
  if (file == nullptr) return Status::IoError(Describe(path, "cannot create", errno));
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int err = errno;
  ok = FlushToDisk(file) && ok;
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) return Status::IoError(Describe(path, "cannot write", err));
  return Status::Ok();
}

}  // namespace rgm
