// Whole-file reads and writes used by the backup operations.
//
// A file that is written whole (a backup, a dated copy, an export, an import
// copy) goes first to a temporary file beside its target, named after the
// target with ".tmp" appended, is flushed to the disk, and is then renamed
// over the target. A failure at any point removes the temporary file and
// leaves the target as it was, so a crash or a full disk never leaves half a
// file in place of a good one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/status.h"

namespace rgm {

// The temporary file that AtomicFileWriter writes before renaming it to `target`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);

// Reads at most `maxBytes` bytes from the start of `path` into `out` (which is
// replaced). A file shorter than `maxBytes` gives its whole content. A missing
// file is NotFound; a file that cannot be read is IoError.
Status ReadFilePrefix(const std::filesystem::path& path, std::uint64_t maxBytes, std::string* out);

// Size of a regular file, or 0 with NotFound/IoError.
Status FileSize(const std::filesystem::path& path, std::uint64_t* size);

// Writes a file through its temporary file. Use: Open, Append as often as
// needed, Commit. A writer destroyed without a successful Commit removes its
// temporary file and leaves the target untouched.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates (or truncates) the temporary file of `target`.
  Status Open(const std::filesystem::path& target);
  // Appends bytes; after a failure every later call fails as well.
  Status Append(std::string_view bytes);
  // Appends `count` zero bytes without allocating them all at once.
  Status AppendZeros(std::uint64_t count);
  // Flushes the data to the disk and renames the temporary file over the
  // target. On failure the target is untouched and the temporary file removed.
  Status Commit();
  // Removes the temporary file; the target is untouched.
  void Abort();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  Status status_;
};

// Writes `bytes` to `target` through its temporary file.
Status WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Copies `source` to `target` through the target's temporary file, replacing
// a file of that name. Copying a file onto itself leaves it as it is.
Status CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

// Creates or truncates `path` and writes `bytes` into it directly (no
// temporary file); flushed before return.
Status WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace rgm
