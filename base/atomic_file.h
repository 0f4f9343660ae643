// Files written whole: a backup, a dated copy, an export, an import copy, a
// record file rebuilt by Rewrite, a replaced program.
//
// The bytes go first to a temporary file beside the target (same folder),
// which is put on the disk, given its permissions when asked, and renamed
// over the target in one step; the folder is then put on the disk. A failure
// at any point removes the temporary file and leaves the target as it was, so
// a crash or a full disk never leaves half a file in place of a good one.
// Every step is a file operation of base/file_ops.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/file_ops.h"
#include "base/status.h"

namespace rgm {

struct AtomicWriteOptions {
  enum class Temporary {
    // The target's name with ".tmp" appended (TemporaryPathFor), created or
    // truncated: a file left there by an earlier run is replaced.
    kBeside,
    // "." + the target's name + ".nouveau-" + 8 random letters and digits,
    // created new: never an existing file or link.
    kUnique,
  };
  Temporary temporary = Temporary::kBeside;
  // Permission bits given to the new file before it is renamed into place;
  // unset keeps what the system gives a new file.
  std::optional<std::filesystem::perms> permissions;
  // Whether a failure to put the folder on the disk after the rename is
  // reported. The new file is in place then; a caller that goes on to delete
  // what the file replaces needs to know, a caller that only installs it may
  // count it a success.
  bool reportFolderSyncFailure = true;
};

// The temporary file of `target` in the kBeside form: target + ".tmp".
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);

// Writes a file through its temporary file. Use: Open, Append as often as
// needed, Commit. A writer destroyed without a successful Commit removes its
// temporary file and leaves the target untouched.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file of `target`.
  Status Open(const std::filesystem::path& target, const AtomicWriteOptions& options = {});
  // Appends bytes; after a failure every later call fails as well.
  Status Append(std::string_view bytes);
  // Appends `count` zero bytes without allocating them all at once.
  Status AppendZeros(std::uint64_t count);
  // Puts the data on the disk, sets the permissions, renames the temporary
  // file over the target and puts the folder on the disk. On failure before
  // the rename the target is untouched and the temporary file removed; a
  // failure of the last folder sync leaves the new file in place (reported
  // unless the options say otherwise).
  Status Commit();
  // Removes the temporary file; the target is untouched.
  void Abort();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::optional<std::filesystem::perms> permissions_;
  bool reportFolderSyncFailure_ = true;
  WritableFile file_;
  Status status_;
};

// Writes `bytes` to `target` through its temporary file.
Status WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           const AtomicWriteOptions& options = {});

// Copies `source` to `target` through the target's temporary file, replacing
// a file of that name; the bytes are streamed, never held whole. Copying a
// file onto itself leaves it as it is. A missing source is NotFound.
Status CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace rgm
