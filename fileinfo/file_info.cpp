/*
 * Builds the FileInfo record for one path in three stages: names cut from the path text, then the
 * directory entry read through the platform's own query, then the version strings of a regular
 * file. On Windows the query is GetFileAttributesExW. Elsewhere it is statx, or stat where statx
 * has no birth time. ReadDirectoryEntry fills a DirectoryEntry; FileAttributeWord turns its facts
 * into a Windows-style attribute word, FileAttributeLetters turns that word into letters, and
 * FormatFileSize and FormatLocalDateTime write the size and the times. Only a regular file is
 * opened through FileSource, its block found by ReadVersionResource and parsed by
 * ReadVersionStrings; FileInfoDump lays the finished record out as text.
 */
#include "fileinfo/file_info.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <clocale>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "fileinfo/executable_image.h"
#include "fileinfo/version_block.h"

namespace rgm {
namespace {

// Seconds since 1970 for each time. Where no birth time is available, the creation time is a copy
// of the last write time, so equal values there say nothing about when the file was made.
struct EntryTimes {
  std::int64_t creation = 0;
  std::int64_t lastAccess = 0;
  std::int64_t lastWrite = 0;
};

// isRegular decides whether GetFileInfo opens the file for a version block; size is forced to 0
// for anything not regular, and FormatFileSize writes 0 as an empty string.
struct DirectoryEntry {
  FileSystemFacts facts;
  bool isRegular = false;
  std::uint64_t size = 0;
  EntryTimes times;
};

// Trailing slashes are dropped first, so "dir/.cache/" still yields ".cache"; a lone "." (size 1)
// and ".." are not hidden. Only the non-Windows reader calls it, hence maybe_unused.
[[maybe_unused]] bool HasHiddenName(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.size() > 1 && name[0] == '.' && name != "..";
}

#ifdef _WIN32

// Seconds since 1970 of a Windows file time (100 ns since 1601).
std::int64_t UnixSeconds(const FILETIME& time) {
  // Joins the two 32-bit halves into the 100 ns tick count, divides by 10,000,000 to get whole
  // seconds since 1601, then subtracts the 11644473600 seconds between 1601 and 1970; a zero
  // FILETIME gives -11644473600.
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL;
}

// The entry as Windows keeps it, read by its UTF-16 name; its attribute bits
// are the facts themselves (hidden, system, read-only...).
bool ReadDirectoryEntry(const std::string& path, DirectoryEntry& entry) {
  // This first call only measures the UTF-16 length; with MB_ERR_INVALID_CHARS, a path that is not
  // valid UTF-8 gives 0 and is reported as not existing.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                      wide.data(), length);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return false;
  const DWORD bits = data.dwFileAttributes;
  entry.facts.isDirectory = (bits & FILE_ATTRIBUTE_DIRECTORY) != 0;
  entry.facts.isSymlink = (bits & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  entry.facts.isSpecial = (bits & FILE_ATTRIBUTE_SYSTEM) != 0;
  entry.facts.readOnly = (bits & FILE_ATTRIBUTE_READONLY) != 0;
  entry.facts.hiddenName = (bits & FILE_ATTRIBUTE_HIDDEN) != 0;
  entry.facts.compressed = (bits & FILE_ATTRIBUTE_COMPRESSED) != 0;
  entry.facts.encrypted = (bits & FILE_ATTRIBUTE_ENCRYPTED) != 0;
  // A device is not regular, so its size stays 0 and its bytes are never read for a version block.
  entry.isRegular = !entry.facts.isDirectory && (bits & FILE_ATTRIBUTE_DEVICE) == 0;
  entry.size = entry.isRegular
                   ? (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow
                   : 0;
  entry.times.creation = UnixSeconds(data.ftCreationTime);
  entry.times.lastAccess = UnixSeconds(data.ftLastAccessTime);
  entry.times.lastWrite = UnixSeconds(data.ftLastWriteTime);
  return true;
}

#else

// Character and block devices, FIFOs and sockets become the system bit 0x0004 of the attribute
// word.
bool IsSpecial(unsigned mode) {
  return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode);
}

// The first query follows symbolic links, so type, size and times describe the target, and a
// dangling link counts as not existing; a second, non-following query only sets isSymlink.
bool ReadDirectoryEntry(const std::string& path, DirectoryEntry& entry) {
#if defined(__linux__) && defined(STATX_BTIME)
  struct statx st {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return false;
  struct statx link {};
  entry.facts.isSymlink =
      statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &link) == 0 &&
      S_ISLNK(link.stx_mode);
  const unsigned mode = st.stx_mode;
  // A statx attribute bit counts only when stx_attributes_mask says the file system supports it;
  // otherwise its value in stx_attributes is meaningless.
  auto attribute = [&](std::uint64_t bit) {
    return (st.stx_attributes_mask & bit) != 0 && (st.stx_attributes & bit) != 0;
  };
  // Only the owner's write bit matters here; group and other permissions are ignored.
  entry.facts.readOnly = (mode & S_IWUSR) == 0 || attribute(STATX_ATTR_IMMUTABLE);
  entry.facts.compressed = attribute(STATX_ATTR_COMPRESSED);
  entry.facts.encrypted = attribute(STATX_ATTR_ENCRYPTED);
  entry.size = st.stx_size;
  entry.times.lastWrite = st.stx_mtime.tv_sec;
  // statx may not fill the access or birth time, as stx_mask shows; the last write time stands in
  // for each one missing.
  entry.times.lastAccess = (st.stx_mask & STATX_ATIME) ? st.stx_atime.tv_sec : st.stx_mtime.tv_sec;
  entry.times.creation = (st.stx_mask & STATX_BTIME) ? st.stx_btime.tv_sec : st.stx_mtime.tv_sec;
#else
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  struct stat link {};
  entry.facts.isSymlink = lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  const unsigned mode = st.st_mode;
  entry.facts.readOnly = (mode & S_IWUSR) == 0;
  entry.size = static_cast<std::uint64_t>(st.st_size);
  entry.times.lastWrite = st.st_mtime;
  entry.times.lastAccess = st.st_atime;
  // Plain stat has no birth time, so the creation time repeats the last write time.
  entry.times.creation = st.st_mtime;
#endif
  entry.facts.isDirectory = S_ISDIR(mode);
  entry.facts.isSpecial = IsSpecial(mode);
  entry.facts.hiddenName = HasHiddenName(path);
  entry.isRegular = S_ISREG(mode);
  // A directory's reported size is discarded here, so its FileSize is later written as an empty
  // string.
  if (!entry.isRegular) entry.size = 0;
  return true;
}

#endif  // _WIN32

}  // namespace

// Each fact that is set adds its bit, so a read-only hidden file gives 0x0001 | 0x0002 = 0x0003;
// with no fact set the result is 0x0080, never 0.
std::uint32_t FileAttributeWord(const FileSystemFacts& facts) {
  std::uint32_t word = 0;
  if (facts.readOnly) word |= 0x0001;
  if (facts.hiddenName) word |= 0x0002;
  if (facts.isSpecial) word |= 0x0004;
  if (facts.isDirectory) word |= 0x0010;
  if (facts.isSymlink) word |= 0x0400;
  if (facts.compressed) word |= 0x0800;
  if (facts.encrypted) word |= 0x4000;
  return word == 0 ? 0x0080 : word;
}

// The whole-word checks come before the mask check, so 0x80 alone gives "N" although 0x80 is not
// in kAccepted, while 0x80 with any other bit gives the error text. Otherwise letters follow
// kLetters from high bit to low: 0x0013 gives "DHR". 0x2000 is accepted but has no entry, so
// 0x2000 alone gives an empty string.
std::string FileAttributeLetters(std::uint32_t word) {
  if (word == 0x80) return "N";
  if (word == 0) return "None";
  constexpr std::uint32_t kAccepted = 0x0001 | 0x0002 | 0x0004 | 0x0010 | 0x0020 | 0x0100 | 0x0200 |
                                      0x0400 | 0x0800 | 0x1000 | 0x2000 | 0x4000 | 0x8000;
  if ((word & ~kAccepted) != 0) return "Erreur d'attribut";
  static constexpr std::pair<std::uint32_t, const char*> kLetters[] = {
      {0x8000, "L"}, {0x4000, "E"}, {0x1000, "O"}, {0x0800, "C"}, {0x0400, "R-P"}, {0x0200, "S-F"},
      {0x0100, "T"}, {0x0020, "A"}, {0x0010, "D"}, {0x0004, "S"}, {0x0002, "H"},   {0x0001, "R"}};
  std::string letters;
  for (const auto& [bit, text] : kLetters) {
    if ((word & bit) != 0) letters += text;
  }
  return letters;
}

// A separator goes before digit i when the count of digits from i to the end is a multiple of
// three. For 1234567 with ",": i=1 leaves 6, i=4 leaves 3, giving "1,234,567"; i=0 is skipped, so
// the text never starts with a separator.
std::string FormatFileSize(std::uint64_t size, FileSizePattern pattern,
                           std::string_view thousandsSeparator) {
  if (size == 0) return "";
  const std::string digits = std::to_string(size);
  if (pattern == FileSizePattern::kMainProgram) return digits;
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += thousandsSeparator;
    text += digits[i];
  }
  return text;
}

// localeconv reflects the current C locale; in the default "C" locale thousands_sep is empty, so a
// space is returned unless the program has called setlocale.
std::string UserThousandsSeparator() {
  const std::lconv* conv = std::localeconv();
  if (conv != nullptr && conv->thousands_sep != nullptr && conv->thousands_sep[0] != '\0') {
    return conv->thousands_sep;
  }
  return " ";
}

// Uses each platform's reentrant localtime, so concurrent calls do not share a buffer; a time it
// cannot convert gives "", and so does strftime returning 0.
std::string FormatLocalDateTime(std::int64_t secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &t) != 0) return "";
#else
  if (localtime_r(&t, &local) == nullptr) return "";
#endif
  char text[64];
  const bool midnight = local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
  const std::size_t n =
      std::strftime(text, sizeof text, midnight ? "%d/%m/%Y" : "%d/%m/%Y %H:%M:%S", &local);
  return std::string(text, n);
}

// Names are cut from the path text before anything is checked, so even a missing file gets
// FullPathName, FileName and Extension; a path with no separator leaves FileName empty.
FileInfo GetFileInfo(std::string_view path, FileSizePattern sizePattern) {
  FileInfo info;
  info.FullPathName = std::string(path);
  const std::size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) info.FileName = std::string(path.substr(separator + 1));
  const std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) info.Extension = std::string(path.substr(dot + 1));

  // A NUL inside the path would make the system look at a shorter path.
  if (path.empty() || path.find('\0') != std::string_view::npos) return info;
  const std::string systemPath(path);
  DirectoryEntry entry;
  // A failed query leaves ExistFile false and every remaining field empty.
  if (!ReadDirectoryEntry(systemPath, entry)) return info;
  info.ExistFile = true;

  info.FileAttribute = FileAttributeLetters(FileAttributeWord(entry.facts));
  info.FileSize = FormatFileSize(entry.size, sizePattern, UserThousandsSeparator());
  info.CreationTime = FormatLocalDateTime(entry.times.creation);
  info.LastAccessTime = FormatLocalDateTime(entry.times.lastAccess);
  info.LastWriteTime = FormatLocalDateTime(entry.times.lastWrite);

  // Directories, devices and other non-regular entries stop here with empty version strings.
  if (!entry.isRegular) return info;
  // A file that cannot be opened has size 0, which ReadVersionResource answers with an empty
  // block.
  const FileSource source(systemPath);
  const std::vector<std::uint8_t> block = ReadVersionResource(source);
  VersionStrings strings = ReadVersionStrings(block);
  info.CompanyName = std::move(strings.companyName);
  info.FileDescription = std::move(strings.fileDescription);
  info.FileVersion = std::move(strings.fileVersion);
  info.InternalName = std::move(strings.internalName);
  info.LegalCopyright = std::move(strings.legalCopyright);
  info.OriginalFileName = std::move(strings.originalFileName);
  info.ProductName = std::move(strings.productName);
  info.ProductVersion = std::move(strings.productVersion);
  return info;
}

// Each later line is preceded by its break rather than followed by one, which is how the text ends
// without a final CRLF; a missing file stops after the ExistFile line.
std::string FileInfoDump(const FileInfo& info) {
  const char* const kLineBreak = "\r\n";
  std::string text = "FullPathName: \t" + info.FullPathName;
  text += kLineBreak + std::string("FileName: \t") + info.FileName;
  text += kLineBreak + std::string("Extension: \t") + info.Extension;
  text += kLineBreak + std::string("ExistFile: \t\t") + (info.ExistFile ? "True" : "False");
  if (!info.ExistFile) return text;
  // The table's order is the output order; the pointers refer into info and are only used within
  // this call.
  const std::pair<const char*, const std::string*> lines[] = {
      {"FileSize (0ctets): ", &info.FileSize},        {"CompanyName: ", &info.CompanyName},
      {"FileDescription: ", &info.FileDescription},   {"FileVersion: ", &info.FileVersion},
      {"InternalName: ", &info.InternalName},         {"LegalCopyright: ", &info.LegalCopyright},
      {"OriginalFileName: ", &info.OriginalFileName}, {"ProductName: ", &info.ProductName},
      {"ProductVersion: ", &info.ProductVersion},     {"CreationTime: ", &info.CreationTime},
      {"LastAccessTime: ", &info.LastAccessTime},     {"LastWriteTime: ", &info.LastWriteTime},
      {"FileAttribute: ", &info.FileAttribute}};
  for (const auto& [label, field] : lines) {
    text += kLineBreak;
    text += label;
    text += '\t';
    text += *field;
  }
  return text;
}

}  // namespace rgm
