// Files opened with the Windows API, for base/ alone (Windows builds only),
// and the Windows side of the file operations of base/file_ops.h
// (file_ops_win.cpp):
//
// - Write and WriteAt hand their bytes to WriteFile at once (no C buffer);
//   Sync is FlushFileBuffers, which puts the file's data and its metadata
//   (size, times, entry) on the disk.
// - RenameFile is MoveFileExW(MOVEFILE_REPLACE_EXISTING |
//   MOVEFILE_WRITE_THROUGH): the target is replaced in one step, and the call
//   returns only once the rename is on the disk.
// - RenameFile and RemoveFile act on a read-only file as a POSIX system does
//   (the attribute is lifted for the step, put back if the step fails).
// - SyncFolder is counted and does nothing. Windows documents no call that
//   puts a folder's entries on the disk: FlushFileBuffers is for a file or a
//   whole volume (a volume handle needs administrator rights). NTFS keeps a
//   folder's entries in its metadata journal instead, which FlushFileBuffers
//   of a file in the folder and every MOVEFILE_WRITE_THROUGH rename commit:
//   what a folder sync guards against on Linux (a new or renamed file whose
//   name is lost at a power cut) is thus covered by the two calls above.
//
// Every file is opened by CreateFileW with its UTF-16 path and shared for
// reading, writing and deleting (FILE_SHARE_READ | FILE_SHARE_WRITE |
// FILE_SHARE_DELETE), as a POSIX system shares every file: a backup can be
// read or copied by another program while this one writes it, and a file
// being read can still be renamed or removed. Replacing a file that another
// program holds open may still be refused by Windows: the replace then fails
// with an access refused (EACCES) and the file is left whole. The handle is
// then wrapped in a C file (std::FILE) so that the callers read and close it
// as any other.
//
// Windows errors become errno values where the two name the same failure
// (a full disk is ENOSPC, a file in use or a refused access EACCES), so that
// the statuses and their French reasons read the same on both systems.
#pragma once

#ifdef _WIN32

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "base/status.h"

namespace rgm::win {

// The errno value that names Windows error `error`, or 0 when none does.
int ErrnoFromWindowsError(unsigned long error);

// The IoError of a failed Windows call: "<what> <path>: <text>", the text of
// the errno value that names `error` when there is one (errno is then set to
// it), else the system's own text of `error` (errno is set to EIO).
Status WindowsErrorStatus(unsigned long error, std::string_view what,
                          const std::filesystem::path& path);

// How a file is opened: the access, what happens when the file exists or is
// missing, and the C mode given to the std::FILE that wraps the handle.
enum class OpenWay {
  kRead,          // "rb": an existing file, for reading
  kReadWrite,     // "r+b": an existing file, for reading and writing
  kReadWriteAny,  // "r+b": for reading and writing, a missing file created empty
  kTruncate,      // "wb": created, or emptied when it exists
  kCreateNew,     // "wbx": created; fails when the name exists
  kAppend,        // "ab": for writing at the end, a missing file created empty
};

// Opens `path` the way `way` says. Null on failure, with errno set (from the
// Windows error) and *windowsError (when given) set to the Windows error.
std::FILE* OpenFile(const std::filesystem::path& path, OpenWay way,
                    unsigned long* windowsError = nullptr);

// The way of a C mode ("rb", "r+b", "wb", "wbx", "ab"...); false for a mode
// this module does not open.
bool OpenWayOfMode(const char* mode, OpenWay* way);

}  // namespace rgm::win

#endif  // _WIN32
