// The file operations of base/file_ops.h that std::filesystem and the other
// operations give alike on every system; file_ops.cpp and file_ops_win.cpp
// hold the ones that differ.
#include <cerrno>
#include <system_error>

#include "base/errno_status.h"
#include "base/file_faults.h"
#include "base/file_ops.h"

namespace rgm {
namespace fs = std::filesystem;

Status CreateFolders(const fs::path& folder) {
  if (int error = BeginFileOp(FileOp::kCreateFolder, folder)) {
    return ErrnoStatus(error, "cannot create", folder);
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return ErrnoStatus(ec, "cannot create", folder);
  if (!fs::is_directory(folder, ec)) return ErrnoStatus(ENOTDIR, "cannot create", folder);
  return Status::Ok();
}

Status SetPermissions(const fs::path& path, fs::perms permissions) {
  if (int error = BeginFileOp(FileOp::kSetPermissions, path)) {
    return ErrnoStatus(error, "cannot set the permissions of", path);
  }
  // Windows keeps one bit of these: without any write bit the file is read-only.
  std::error_code ec;
  fs::permissions(path, permissions, fs::perm_options::replace, ec);
  if (ec) return ErrnoStatus(ec, "cannot set the permissions of", path);
  return Status::Ok();
}

Status WriteFileBytes(const fs::path& path, std::string_view bytes) {
  WritableFile file;
  Status s = file.Open(path, WriteMode::kTruncate);
  if (s.ok()) s = file.Write(bytes);
  if (s.ok()) s = file.Sync();
  Status closed = file.Close();
  return s.ok() ? closed : s;
}

Status FileSize(const fs::path& path, std::uint64_t* size) {
  *size = 0;
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return NotFoundStatus(path);
  if (!fs::is_regular_file(status)) return ErrnoStatus(EISDIR, "not a file", path);
  *size = fs::file_size(path, ec);
  if (ec) return ErrnoStatus(ec, "cannot stat", path);
  return Status::Ok();
}

}  // namespace rgm
