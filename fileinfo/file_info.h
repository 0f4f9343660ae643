// What the file system and the version block say about one file.
//
// GetFileInfo is the one question both programs ask: the main program reads
// its own version and that of an update program lying beside it, the update
// program compares the installed main program with a downloaded one and shows
// the whole record in its diagnostics. Only ExistFile and FileVersion drive
// decisions; the other fields are shown as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rgm {

// Every text is UTF-8 and empty when the reader did not fill it.
struct FileInfo {
  std::string CompanyName;
  std::string FileDescription;
  std::string FileVersion;
  bool ExistFile = false;
  std::string InternalName;
  std::string LegalCopyright;
  std::string OriginalFileName;
  std::string ProductName;
  std::string ProductVersion;
  std::string FileName;
  std::string FullPathName;
  std::string Extension;
  std::string FileSize;
  std::string CreationTime;
  std::string LastAccessTime;
  std::string LastWriteTime;
  std::string FileAttribute;

  friend bool operator==(const FileInfo&, const FileInfo&) = default;
};

// How FileSize is written: the main program writes the plain digits
// ("#######"), the update program groups them by three with the user's
// thousands separator ("#,###,###"). In both, a size of 0 gives "".
enum class FileSizePattern { kMainProgram, kUpdateProgram };

// Fills the record for `path`, used exactly as given:
// - FullPathName is the path; FileName the text after its last separator
//   ("\" or "/"), empty when it has none; Extension the text after the last
//   "." anywhere in the path (so "C:\a.b\file" gives "b\file"), empty when
//   there is none.
// - ExistFile tells whether the path names an existing file or folder. When it
//   does not, every other field stays empty.
// - FileAttribute, FileSize and the three times come from the directory entry;
//   the eight version strings from the file's version block, looked up under
//   its first translation only.
// Never fails and keeps nothing between calls: what cannot be read stays empty.
FileInfo GetFileInfo(std::string_view path, FileSizePattern sizePattern);

// What the file system says about an entry, in the terms that matter for the
// attribute word.
// On Windows they are the entry's own attribute bits: hidden, system (as
// special), read-only, reparse point (as a link), compressed, encrypted.
struct FileSystemFacts {
  bool isDirectory = false;
  bool isSymlink = false;   // the path itself is a symbolic link
  bool isSpecial = false;   // device, pipe or socket
  bool readOnly = false;    // no write permission for the owner, or immutable
  bool hiddenName = false;  // the last name of the path begins with "."
  bool compressed = false;  // the file system compresses it
  bool encrypted = false;   // the file system encrypts it
};

// The Windows file-attribute word that describes the entry on this system:
//   directory 0x0010, read-only 0x0001, hidden name 0x0002, device, pipe or
//   socket 0x0004 (system), symbolic link 0x0400 (reparse point), compressed
//   0x0800, encrypted 0x4000; an entry with none of these is a normal file,
//   0x0080 on its own.
// The archive bit (0x0020) has no counterpart here and is never set.
std::uint32_t FileAttributeWord(const FileSystemFacts& facts);

// The letters of an attribute word: exactly 0x80 gives "N", 0 gives "None", a
// word with a bit outside 0x0001 0x0002 0x0004 0x0010 0x0020 0x0100 0x0200
// 0x0400 0x0800 0x1000 0x2000 0x4000 0x8000 gives "Erreur d'attribut";
// otherwise the letters of its bits in this order: 0x8000 "L", 0x4000 "E",
// 0x1000 "O", 0x0800 "C", 0x0400 "R-P", 0x0200 "S-F", 0x0100 "T", 0x0020 "A",
// 0x0010 "D", 0x0004 "S", 0x0002 "H", 0x0001 "R" (0x2000 adds nothing).
std::string FileAttributeLetters(std::uint32_t word);

// A size in bytes by the pattern: only significant digits, so 0 gives "";
// for kUpdateProgram, groups of three digits joined by `thousandsSeparator`.
std::string FormatFileSize(std::uint64_t size, FileSizePattern pattern,
                           std::string_view thousandsSeparator);

// The user's thousands separator: the one of the current C numeric locale
// when it has one, otherwise a space (the French grouping).
std::string UserThousandsSeparator();

// A moment (seconds since 1970-01-01 UTC) as local date-time text: the short
// date "dd/mm/yyyy", a space and "hh:mm:ss", or the date alone when the local
// time is exactly midnight.
std::string FormatLocalDateTime(std::int64_t secondsSinceEpoch);

// The diagnostics text of the update program: lines "label<TAB>field" joined
// by CRLF, without a final line break. Always "FullPathName: ", "FileName: ",
// "Extension: " and "ExistFile: " (two TABs, then "True" or "False"); when the
// file exists, then "FileSize (0ctets): ", the eight version strings,
// the three times and "FileAttribute: ".
std::string FileInfoDump(const FileInfo& info);

}  // namespace rgm
