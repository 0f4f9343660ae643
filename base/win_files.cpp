/*
 * Opens files through CreateFileW and wraps each handle in a std::FILE, and turns Windows error
 * codes into errno values and IoError statuses. OpenFile takes an OpenWay, which DetailsOf turns
 * into the access, disposition, CRT flags and C mode for one call. OpenWayOfMode maps a C mode
 * string to an OpenWay first. When a call fails, ErrnoFromWindowsError picks the errno, with EIO
 * as the fallback, and OpenFile and WindowsErrorStatus both set errno that way.
 */
#include "base/win_files.h"

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/errno_status.h"

namespace rgm::win {

// Several Windows codes fold into one errno: ERROR_SHARING_VIOLATION and ERROR_LOCK_VIOLATION both
// give EACCES, and ERROR_HANDLE_DISK_FULL gives ENOSPC. Zero means no errno names the code, and
// both callers test for that.
int ErrnoFromWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
      return EACCES;
    case ERROR_PRIVILEGE_NOT_HELD:
      return EPERM;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_NOT_READY:
    case ERROR_DEVICE_REMOVED:
      return EIO;
    default:
      return 0;
  }
}

Status WindowsErrorStatus(unsigned long error, std::string_view what,
                          const std::filesystem::path& path) {
  // A mapped code such as ERROR_DISK_FULL gives the ENOSPC text. errno is assigned after the
  // status is built, so the caller sees the mapped value.
  if (int mapped = ErrnoFromWindowsError(error)) {
    Status status = ErrnoStatus(mapped, what, path);
    errno = mapped;
    return status;
  }
  // An unmapped code keeps the system's own text through std::system_category, while errno falls
  // back to EIO.
  Status status =
      ErrnoStatus(std::error_code(static_cast<int>(error), std::system_category()), what, path);
  errno = EIO;
  return status;
}

namespace {

// What one OpenWay means, both to CreateFileW and to the CRT wrappers that follow.
struct WayDetails {
  DWORD access;
  DWORD disposition;
  int crtFlags;
  const char* crtMode;
};

WayDetails DetailsOf(OpenWay way) {
  switch (way) {
    case OpenWay::kRead:
      return {GENERIC_READ, OPEN_EXISTING, _O_RDONLY, "rb"};
    case OpenWay::kReadWrite:
      return {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, _O_RDWR, "r+b"};
    case OpenWay::kReadWriteAny:
      return {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, _O_RDWR, "r+b"};
    case OpenWay::kTruncate:
      return {GENERIC_WRITE, CREATE_ALWAYS, _O_WRONLY, "wb"};
    case OpenWay::kCreateNew:
      return {GENERIC_WRITE, CREATE_NEW, _O_WRONLY, "wb"};
    case OpenWay::kAppend:
      // FILE_APPEND_DATA without FILE_WRITE_DATA lets writes land only at the end of the file.
      return {FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS, _O_WRONLY | _O_APPEND, "ab"};
  }
  // Reached only for a value outside the enum, which then opens read-only on an existing file.
  return {GENERIC_READ, OPEN_EXISTING, _O_RDONLY, "rb"};
}

}  // namespace

std::FILE* OpenFile(const std::filesystem::path& path, OpenWay way, unsigned long* windowsError) {
  if (windowsError != nullptr) *windowsError = ERROR_SUCCESS;
  const WayDetails details = DetailsOf(way);
  HANDLE handle = CreateFileW(path.c_str(), details.access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              details.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (windowsError != nullptr) *windowsError = error;
    int mapped = ErrnoFromWindowsError(error);
    errno = mapped != 0 ? mapped : EIO;
    return nullptr;
  }
  // Once this succeeds the descriptor owns the handle. Until then the handle must be closed with
  // CloseHandle.
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), details.crtFlags | _O_BINARY);
  if (fd < 0) {
    // errno is saved before the cleanup call so that it cannot change the reported value. EMFILE
    // is used when nothing was set.
    int error = errno;
    CloseHandle(handle);
    errno = error != 0 ? error : EMFILE;
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, details.crtMode);
  if (file == nullptr) {
    int error = errno;
    // _close also releases the Windows handle, so no CloseHandle follows here.
    _close(fd);
    errno = error != 0 ? error : EMFILE;
  }
  return file;
}

// Only the first character and the presence of '+' or 'x' count. "wbx" gives kCreateNew, "r+b"
// gives kReadWrite, and "w+b" or "a+" give false. An 'x' after 'r' is ignored. No mode yields
// kReadWriteAny.
bool OpenWayOfMode(const char* mode, OpenWay* way) {
  std::string_view m(mode);
  const bool plus = m.find('+') != std::string_view::npos;
  const bool exclusive = m.find('x') != std::string_view::npos;
  if (m.empty()) return false;
  switch (m.front()) {
    case 'r':
      *way = plus ? OpenWay::kReadWrite : OpenWay::kRead;
      return true;
    case 'w':
      if (plus) return false;
      *way = exclusive ? OpenWay::kCreateNew : OpenWay::kTruncate;
      return true;
    case 'a':
      if (plus) return false;
      *way = OpenWay::kAppend;
      return true;
    default:
      return false;
  }
}

}  // namespace rgm::win

#endif  // _WIN32
