// The file operations of the core. Every operation that changes a file or a
// folder (open for write, write, flush, sync, rename, remove, folder sync,
// folder creation, permission change) goes through this header, and each one
// is counted by the fault-injection seam of base/file_faults.h: a test can
// make any one of them fail or end the process there. Reads are not counted.
//
// Failures come back as IoError statuses built by ErrnoStatus (what failed,
// the path, the system's text of the error); nothing here throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/status.h"

namespace rgm {

enum class WriteMode {
  kTruncate,   // create the file, or empty an existing one (follows a link)
  kCreateNew,  // create a new file; fails when the name exists (file, folder or link)
  kUpdate,     // open for reading and writing at any offset, keeping the bytes;
               // a missing file is created empty
};

// A file open for writing, without a C buffer: each Write hands its bytes to
// the system at once. Each Write, WriteAt, Flush and Sync is one counted
// operation, as is Open. The destructor closes the file without reporting;
// Close reports a failed close.
class WritableFile {
 public:
  WritableFile() = default;
  ~WritableFile();
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;

  Status Open(const std::filesystem::path& path, WriteMode mode);
  bool is_open() const { return file_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

  // Writes the bytes at the current position (the end, after Open in
  // kTruncate or kCreateNew mode). Fewer bytes written is a failure.
  Status Write(std::string_view bytes);
  // Writes the bytes at byte offset `offset`; a gap before it reads as zeros.
  Status WriteAt(std::uint64_t offset, std::string_view bytes);
  // Hands the C buffer to the system.
  Status Flush();
  // Hands the C buffer to the system and asks it to put the data on the disk.
  Status Sync();
  // Closes the file; a failure (data that could not be written) is reported.
  Status Close();

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
};

// Renames `from` to `to`, replacing a file named `to` in one step.
Status RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the file or link `path` (never a folder). A missing file is not an
// error; *removed (when given) tells whether a file was removed.
Status RemoveFile(const std::filesystem::path& path, bool* removed = nullptr);

// Puts the entries of `folder` (a rename or a new file in it) on the disk.
// Where the system cannot do it for a folder (Windows), it does nothing and
// succeeds (base/win_files.h says why nothing is lost there).
Status SyncFolder(const std::filesystem::path& folder);

// Creates `folder` and its missing parents; an existing folder is fine.
Status CreateFolders(const std::filesystem::path& folder);

// Sets the permission bits of `path` to `permissions`.
Status SetPermissions(const std::filesystem::path& path, std::filesystem::perms permissions);

// Creates or truncates `path` and writes `bytes` into it directly (no
// temporary file), put on the disk before return.
Status WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// Reads at most `maxBytes` bytes from the start of `path` into `out` (which is
// replaced). A file shorter than `maxBytes` gives its whole content. A missing
// file is NotFound; a file that cannot be read is IoError.
Status ReadFilePrefix(const std::filesystem::path& path, std::uint64_t maxBytes, std::string* out);

// Size of a regular file, or 0 with NotFound/IoError.
Status FileSize(const std::filesystem::path& path, std::uint64_t* size);

}  // namespace rgm
