/*
 * Writes files whole: bytes go to a temporary file in the target's folder, and a rename replaces
 * the target. AtomicFileWriter keeps the first failure in status_, so after one failure every
 * later Append and Commit returns it. Open, any number of Append/AppendZeros, then Commit is the
 * required order. Abort, which the destructor also calls, closes the file and removes the
 * temporary file while it is still recorded.
 */
#include "base/atomic_file.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "base/errno_status.h"
#include "base/paths.h"

namespace rgm {
namespace fs = std::filesystem;

namespace {

std::string RandomLetters() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::string letters;
  // 36 letters and digits: sizeof counts the closing NUL, hence the -1.
  for (int i = 0; i < 8; ++i) letters += kLetters[device() % (sizeof(kLetters) - 1)];
  return letters;
}

fs::path UniqueTemporaryPath(const fs::path& target) {
  fs::path name = PathFromUtf8("." + PathText(target.filename()) + ".nouveau-" + RandomLetters());
  return target.parent_path() / name;
}

}  // namespace

fs::path TemporaryPathFor(const fs::path& target) {
  fs::path temporary = target;
  temporary += ".tmp";
  return temporary;
}

AtomicFileWriter::~AtomicFileWriter() { Abort(); }

Status AtomicFileWriter::Open(const fs::path& target, const AtomicWriteOptions& options) {
  Abort();
  target_ = target;
  permissions_ = options.permissions;
  reportFolderSyncFailure_ = options.reportFolderSyncFailure;
  if (options.temporary == AtomicWriteOptions::Temporary::kBeside) {
    temporary_ = TemporaryPathFor(target);
    // kBeside truncates whatever is at target + ".tmp".
    status_ = file_.Open(temporary_, WriteMode::kTruncate);
  } else {
    // Up to 8 random names are tried, retrying only when the name is taken (EEXIST). errno is
    // cleared first so a stale value is not read as EEXIST.
    for (int attempt = 0; attempt < 8; ++attempt) {
      temporary_ = UniqueTemporaryPath(target);
      errno = 0;
      status_ = file_.Open(temporary_, WriteMode::kCreateNew);
      if (status_.ok() || errno != EEXIST) break;
    }
  }
  // A failed open clears the path, so Abort never removes a file this writer did not create.
  if (!status_.ok()) temporary_.clear();
  return status_;
}

Status AtomicFileWriter::Append(std::string_view bytes) {
  // The first failure sticks: later calls return it without writing.
  if (!status_.ok()) return status_;
  if (!file_.is_open()) return status_ = Status::IoError("writer not open");
  if (!bytes.empty()) status_ = file_.Write(bytes);
  return status_;
}

Status AtomicFileWriter::AppendZeros(std::uint64_t count) {
  static const std::string kZeros(1 << 16, '\0');
  while (count > 0 && status_.ok()) {
    // The zeros go in 64 KiB chunks: 100000 zeros become 65536 then 34464.
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, kZeros.size()));
    Append(std::string_view(kZeros.data(), n));
    count -= n;
  }
  return status_;
}

Status AtomicFileWriter::Commit() {
  if (status_.ok() && !file_.is_open()) status_ = Status::IoError("writer not open");
  if (status_.ok()) status_ = file_.Sync();
  if (status_.ok()) status_ = file_.Close();
  if (status_.ok() && permissions_) status_ = SetPermissions(temporary_, *permissions_);
  // The data is synced, the file closed and the permissions set before the rename, so the target
  // is only ever replaced by a complete file.
  if (status_.ok()) status_ = RenameFile(temporary_, target_);
  if (!status_.ok()) {
    Abort();
    return status_;
  }
  // After the rename the temporary path names nothing this writer owns, so it is cleared and Abort
  // leaves the new target alone.
  temporary_.clear();
  Status synced = SyncFolder(target_.parent_path());
  return reportFolderSyncFailure_ ? synced : Status::Ok();
}

void AtomicFileWriter::Abort() {
  if (file_.is_open()) file_.Close();
  if (!temporary_.empty()) {
    // Remove only what this writer created: a file or a link, never a folder.
    RemoveFile(temporary_);
    temporary_.clear();
  }
}

Status WriteFileAtomically(const fs::path& target, std::string_view bytes,
                           const AtomicWriteOptions& options) {
  AtomicFileWriter writer;
  // The statuses of Open and Append are not checked here; a failure sticks in the writer, and
  // Commit returns it after removing the temporary file.
  writer.Open(target, options);
  writer.Append(bytes);
  return writer.Commit();
}

Status CopyFileAtomically(const fs::path& source, const fs::path& target) {
  std::uint64_t size = 0;
  // The size is read only to fail early, for example on a missing source.
  Status s = FileSize(source, &size);
  if (!s.ok()) return s;
  std::FILE* in = OpenStdioFile(source, "rb");
  if (in == nullptr) return ErrnoStatus(errno, "cannot open", source);
  AtomicFileWriter writer;
  s = writer.Open(target);
  char buffer[1 << 16];
  while (s.ok()) {
    std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    if (n > 0) s = writer.Append(std::string_view(buffer, n));
    // A short read means end of file or a read error; ferror tells which.
    if (n < sizeof buffer) {
      if (std::ferror(in)) s = ErrnoStatus(EIO, "cannot read", source);
      break;
    }
  }
  std::fclose(in);
  if (!s.ok()) {
    writer.Abort();
    return s;
  }
  return writer.Commit();
}

}  // namespace rgm
