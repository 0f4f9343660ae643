/*
 * Tests GetFileInfo against real files written into a fresh temporary folder, and the pure helpers
 * behind it: attribute word and letters, size text, local date text and the text dump. Each
 * fixture test gets its own randomly named directory from SetUp. It writes images built in memory
 * by the image builders, reads them back through GetFileInfo and compares the fields. TearDown
 * restores owner rights before removing the tree. Platform blocks split how attributes and times
 * are set between Win32 calls and POSIX calls, while the expected letters and text stay the same.
 */
#include "fileinfo/file_info.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "fileinfo/tests/image_builders.h"

namespace rgm {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// Fixture owning one scratch folder per test; dir_ is valid from SetUp until TearDown removes it.
class FileInfoTest : public ::testing::Test {
 protected:
  // create_directory returns false when the name already exists, so the loop draws new random
  // names until it has made a folder of its own.
  void SetUp() override {
    std::random_device random;
    do {
      dir_ = fs::temp_directory_path() /
             ("rgm-fileinfo-" + std::to_string(random()) + std::to_string(random()));
    } while (!fs::create_directory(dir_));
  }
  void TearDown() override {
    std::error_code error;
    // Adds full owner rights to the folder before deleting it; the error_code overloads keep
    // teardown from throwing if either step fails.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(dir_, error);
  }
  // Creates or truncates dir_/name, writes the bytes raw and returns the full path; write errors
  // are not checked.
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  fs::path dir_;
};

// Expected result for a path that cannot be opened: only the three path fields are set and every
// other field keeps its default, ExistFile included.
FileInfo PathOnly(const std::string& path, const std::string& fileName,
                  const std::string& extension) {
  FileInfo info;
  info.FullPathName = path;
  info.FileName = fileName;
  info.Extension = extension;
  return info;
}

TEST_F(FileInfoTest, PathFieldsComeFromThePathAsGiven) {
  struct Case {
    std::string path, fileName, extension;
  };
  // Extension is the text after the last dot of the whole path, even across a separator
  // ("C:\\a.b\\file" gives "b\\file"). FileName is the text after the last '\\' or '/', so a bare
  // name or a trailing separator gives "". The 7-character string keeps its embedded NUL and still
  // yields "x".
  const Case cases[] = {
      {"C:\\a.b\\file", "file", "b\\file"},
      {"Ragouminette", "", ""},
      {"Ragouminette.exe", "", "exe"},
      {"C:\\Prog\\Updoria/Ragouminette.exe", "Ragouminette.exe", "exe"},
      {"/rgm-absent/dossier.d/fichier", "fichier", "d/fichier"},
      {"/rgm-absent/archive.tar.gz", "archive.tar.gz", "gz"},
      {"C:\\Prog\\", "", ""},
      {"", "", ""},
      {std::string("/tmp\0/x", 7), "x", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Compares the whole FileInfo, so a stray non-default field fails the case.
    EXPECT_EQ(GetFileInfo(c.path, FileSizePattern::kMainProgram),
              PathOnly(c.path, c.fileName, c.extension));
  }
}

TEST_F(FileInfoTest, ReadsTheVersionAndEntryOfAnExecutable) {
  // The first translation is French 1252 and tables exist under both keys, so the reader must find
  // the 040C04E4 table.
  const Bytes block = testing::VersionBlock({{0x040C, 0x04E4}, {0x0409, 0x04B0}},
                                            {"040904B0", "040C04E4"}, "2.1.0");
  const Bytes pe = testing::PeWithVersion(block);
  const std::string path = Write("Ragouminette.exe", pe);
  const FileInfo info = GetFileInfo(path, FileSizePattern::kMainProgram);
  EXPECT_TRUE(info.ExistFile);
  EXPECT_EQ(info.FullPathName, path);
  EXPECT_EQ(info.FileName, "Ragouminette.exe");
  EXPECT_EQ(info.CompanyName, "Société des Crèmes");
  EXPECT_EQ(info.FileDescription, "Prix de Revient Exact");
  EXPECT_EQ(info.FileVersion, "2.1.0");
  EXPECT_EQ(info.InternalName, "Ragouminette");
  EXPECT_EQ(info.LegalCopyright, "Copyright (C) 2026");
  // The block stores the key as "OriginalFilename"; the field is filled only because the lookup
  // ignores case.
  EXPECT_EQ(info.OriginalFileName, "Ragouminette.exe");
  EXPECT_EQ(info.ProductName, "Ragouminette");
  EXPECT_EQ(info.ProductVersion, "2.1.0 produit");
  EXPECT_EQ(info.FileSize, std::to_string(pe.size()));
  // A plain regular file carries only the normal letter.
  EXPECT_EQ(info.FileAttribute, "N");
  EXPECT_FALSE(info.CreationTime.empty());
  EXPECT_FALSE(info.LastAccessTime.empty());
  EXPECT_FALSE(info.LastWriteTime.empty());

  // These bounds make the size exactly four digits, so the update pattern puts one separator after
  // the first digit: 1234 becomes "1" + separator + "234".
  ASSERT_GE(pe.size(), 1000u);
  ASSERT_LT(pe.size(), 10000u);
  const std::string digits = std::to_string(pe.size());
  EXPECT_EQ(GetFileInfo(path, FileSizePattern::kUpdateProgram).FileSize,
            digits.substr(0, 1) + UserThousandsSeparator() + digits.substr(1));
  // The reader keeps nothing between calls.
  EXPECT_EQ(GetFileInfo(path, FileSizePattern::kMainProgram), info);
}

// Only the English table exists, but the first translation is French, so every string stays empty
// while the file facts are still filled.
TEST_F(FileInfoTest, StringsUnderTheSecondTranslationOnlyStayEmpty) {
  const Bytes block = testing::VersionBlock({{0x040C, 0x04E4}, {0x0409, 0x04B0}}, {"040904B0"});
  const FileInfo info = GetFileInfo(Write("Updoria.exe", testing::PeWithVersion(block)),
                                    FileSizePattern::kMainProgram);
  EXPECT_TRUE(info.ExistFile);
  EXPECT_FALSE(info.FileSize.empty());
  for (const std::string* field :
       {&info.CompanyName, &info.FileDescription, &info.FileVersion, &info.InternalName,
        &info.LegalCopyright, &info.OriginalFileName, &info.ProductName, &info.ProductVersion}) {
    EXPECT_EQ(*field, "");
  }
}

// The ELF builder stores the block in its ".rgm_version" section; "Updoria" has no dot, so the
// extension is empty.
TEST_F(FileInfoTest, ElfFileWithAVersionSection) {
  const Bytes block = testing::VersionBlock({{0x040C, 0x04B0}}, {"040C04B0"}, "2.0.0");
  const FileInfo info =
      GetFileInfo(Write("Updoria", testing::ElfWithSection(block)), FileSizePattern::kMainProgram);
  EXPECT_EQ(info.FileVersion, "2.0.0");
  EXPECT_EQ(info.Extension, "");
}

// A zero-byte file exists but gets an empty size text rather than "0", which matches
// FormatFileSize(0); its times are still read.
TEST_F(FileInfoTest, EmptyFileHasAnEmptySizeAndNoVersion) {
  const FileInfo info = GetFileInfo(Write("vide.exe", {}), FileSizePattern::kUpdateProgram);
  EXPECT_TRUE(info.ExistFile);
  EXPECT_EQ(info.FileSize, "");
  EXPECT_EQ(info.FileAttribute, "N");
  EXPECT_EQ(info.FileVersion, "");
  EXPECT_FALSE(info.LastWriteTime.empty());
}

// The test's own folder: letter "D", no size and no version, but times are still read.
TEST_F(FileInfoTest, FolderExistsWithTheFolderLetterAndNoVersion) {
  const FileInfo info = GetFileInfo(dir_.string(), FileSizePattern::kMainProgram);
  EXPECT_TRUE(info.ExistFile);
  EXPECT_EQ(info.FileAttribute, "D");
  EXPECT_EQ(info.FileSize, "");
  EXPECT_EQ(info.FileVersion, "");
  EXPECT_FALSE(info.CreationTime.empty());

  // On POSIX the leading dot alone makes the folder hidden.
  fs::create_directory(dir_ / ".cache");
#ifdef _WIN32
  // Windows hides by attribute, not by name.
  ASSERT_TRUE(SetFileAttributesW((dir_ / ".cache").c_str(), FILE_ATTRIBUTE_HIDDEN));
#endif
  // The trailing '/' still names the folder, and the letters come out as "DH", directory before
  // hidden.
  EXPECT_EQ(
      GetFileInfo((dir_ / ".cache").string() + "/", FileSizePattern::kMainProgram).FileAttribute,
      "DH");
}

// The name is given as UTF-8 bytes and must be found and returned as the same bytes.
TEST_F(FileInfoTest, AnAccentedNameIsFoundByItsUtf8Text) {
  const Bytes block = testing::VersionBlock({{0x040C, 0x04B0}}, {"040C04B0"}, "2.1.0");
  const std::string name =
      "Derni\xC3\xA8re \xC3\x89"
      "dition.exe";
  const Bytes image = testing::PeWithVersion(block);
  {
    // Going through u8string makes fs::path read the bytes as UTF-8 on every platform instead of
    // the narrow code page.
    std::ofstream out(dir_ / fs::path(std::u8string(name.begin(), name.end())), std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
  }
  const std::u8string folder = dir_.u8string();
  // The path passed to GetFileInfo is UTF-8 throughout, folder part included.
  const std::string path = std::string(folder.begin(), folder.end()) + "/" + name;
  const FileInfo info = GetFileInfo(path, FileSizePattern::kMainProgram);
  EXPECT_TRUE(info.ExistFile);
  EXPECT_EQ(info.FileName, name);
  EXPECT_EQ(info.FileSize, std::to_string(image.size()));
  EXPECT_EQ(info.FileVersion, "2.1.0");
}

#ifdef _WIN32
TEST_F(FileInfoTest, AttributeLettersFollowTheFileSystem) {
  const std::string plain = Write("plain", {1, 2, 3});
  struct Case {
    const char* name;
    DWORD attributes;
    std::string letters;
  };
  // Hidden comes before read-only in the letters: READONLY|HIDDEN gives "HR".
  const Case cases[] = {{"lecture", FILE_ATTRIBUTE_READONLY, "R"},
                        {"cache", FILE_ATTRIBUTE_HIDDEN, "H"},
                        {"systeme", FILE_ATTRIBUTE_SYSTEM, "S"},
                        {"tout", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, "HR"}};
  EXPECT_EQ(GetFileInfo(plain, FileSizePattern::kMainProgram).FileAttribute, "N");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, {1});
    ASSERT_TRUE(SetFileAttributesW(fs::path(path).c_str(), c.attributes));
    EXPECT_EQ(GetFileInfo(path, FileSizePattern::kMainProgram).FileAttribute, c.letters);
    // Restores normal attributes so the next case and teardown start from a plain file.
    SetFileAttributesW(fs::path(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}
#else
TEST_F(FileInfoTest, AttributeLettersFollowTheFileSystem) {
  const std::string plain = Write("plain", {1, 2, 3});
  const std::string readOnly = Write("lecture", {1});
  // Removing every write bit makes the file read-only.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
  const std::string hidden = Write(".cache", {1});
  const std::string link = (dir_ / "lien").string();
  ASSERT_EQ(symlink(plain.c_str(), link.c_str()), 0);
  const std::string fifo = (dir_ / "tube").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path, letters;
  };
  // The symlink reads as "R-P" alone, without the target's "N", and the FIFO as "S".
  // FileAttributeWord maps isSymlink to 0x400 and isSpecial to 0x4.
  const Case cases[] = {{plain, "N"}, {readOnly, "R"}, {hidden, "H"}, {link, "R-P"}, {fifo, "S"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(GetFileInfo(c.path, FileSizePattern::kMainProgram).FileAttribute, c.letters);
  }
}
#endif

// Writes a known access and write time and expects the local "dd/mm/yyyy hh:mm:ss" text with the
// fraction cut, not rounded.
TEST_F(FileInfoTest, FileTimesAreLocalDateTimeText) {
  std::tm moment{};
  moment.tm_year = 2024 - 1900;
  moment.tm_mon = 2;
  moment.tm_mday = 5;
  moment.tm_hour = 14;
  moment.tm_min = 7;
  moment.tm_sec = 9;
  // -1 lets mktime decide whether daylight saving applies on that local date.
  moment.tm_isdst = -1;
  const std::time_t t = std::mktime(&moment);
  const std::string path = Write("date", {1});
#ifdef _WIN32
  // 100 ns ticks since 1601; milliseconds are dropped.
  auto fileTime = [](std::time_t seconds, unsigned long long extraTicks) {
    // 11644473600 is the number of seconds from 1601 to 1970, and each second is 10,000,000 ticks
    // of 100 ns.
    const unsigned long long ticks =
        (static_cast<unsigned long long>(seconds) + 11644473600ULL) * 10000000ULL + extraTicks;
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
  };
  // Access is 0.5 s and write 0.9999999 s past 14:07:09; both must still print 14:07:09.
  const FILETIME access = fileTime(t, 5000000), write = fileTime(t, 9999999);
  HANDLE file = CreateFileW(fs::path(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(SetFileTime(file, nullptr, &access, &write));
  CloseHandle(file);
#else
  // utimensat takes access time first, then modification time.
  const timespec times[2] = {{t, 500000000}, {t, 999999999}};  // milliseconds are dropped
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
#endif
  const FileInfo info = GetFileInfo(path, FileSizePattern::kMainProgram);
  EXPECT_EQ(info.LastWriteTime, "05/03/2024 14:07:09");
  EXPECT_EQ(info.LastAccessTime, "05/03/2024 14:07:09");
  // Creation time cannot be set here, so only its length is checked.
  EXPECT_EQ(info.CreationTime.size(), std::string("dd/mm/yyyy hh:mm:ss").size());

  moment.tm_hour = moment.tm_min = moment.tm_sec = 0;
  moment.tm_isdst = -1;
  // At exactly midnight the text is the date alone, with no time part.
  EXPECT_EQ(FormatLocalDateTime(std::mktime(&moment)), "05/03/2024");
}

TEST(FileAttributeTest, LettersOfAWord) {
  struct Case {
    std::uint32_t word;
    const char* letters;
  };
  // The bits are the Windows attribute values. 0x80 alone is "N", zero is "None", and 0x2000 adds
  // no letter (0x2010 gives "D"). 0x80 combined with another bit, 0x40, 0x8 or any bit above
  // 0xFFFF gives the error text. Letters run from high bit to low: 0x21 gives "AR".
  const Case cases[] = {
      {0x80, "N"},
      {0x00, "None"},
      {0x21, "AR"},
      {0x16, "DSH"},
      {0x2000, ""},
      {0x2010, "D"},
      {0x81, "Erreur d'attribut"},
      {0x40, "Erreur d'attribut"},
      {0x8, "Erreur d'attribut"},
      {0x10000, "Erreur d'attribut"},
      {0xFF37, "LEOCR-PS-FTADSHR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(FileAttributeLetters(c.word), c.letters);
  }
}

TEST(FileAttributeTest, WordOfWhatTheFileSystemSays) {
  // No facts at all give 0x80, the normal word.
  EXPECT_EQ(FileAttributeWord({}), 0x80u);
  FileSystemFacts folder;
  folder.isDirectory = true;
  EXPECT_EQ(FileAttributeWord(folder), 0x10u);
  FileSystemFacts all;
  all.isDirectory = all.isSymlink = all.isSpecial = all.readOnly = all.hiddenName = all.compressed =
      all.encrypted = true;
  // 0x4000 + 0x800 + 0x400 + 0x10 + 0x4 + 0x2 + 0x1 = 0x4C17: encrypted, compressed, reparse
  // point, directory, system, hidden and read-only.
  EXPECT_EQ(FileAttributeWord(all), 0x4C17u);
  EXPECT_EQ(FileAttributeLetters(FileAttributeWord(all)), "ECR-PDSHR");
}

TEST(FileSizeTest, PatternsOfBothPrograms) {
  struct Case {
    std::uint64_t size;
    const char* main;
    const char* update;
  };
  // Zero is "" in both patterns. The update pattern groups digits by three from the right, and the
  // main pattern never groups.
  const Case cases[] = {
      {0, "", ""},
      {7, "7", "7"},
      {999, "999", "999"},
      {1000, "1000", "1,000"},
      {1234567, "1234567", "1,234,567"},
      {1234567890, "1234567890", "1,234,567,890"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFileSize(c.size, FileSizePattern::kMainProgram, ","), c.main);
    EXPECT_EQ(FormatFileSize(c.size, FileSizePattern::kUpdateProgram, ","), c.update);
  }
  // The separator may be several bytes; U+202F is inserted whole between the groups.
  EXPECT_EQ(FormatFileSize(1234567, FileSizePattern::kUpdateProgram, "\u202F"),
            "1\u202F234\u202F567");
}

TEST(FileInfoDumpTest, MissingFileShowsThePathLinesOnly) {
  const FileInfo info = PathOnly("C:\\Prog/Ragouminette.exe", "Ragouminette.exe", "exe");
  // Lines are joined by CRLF with none after the last. ExistFile takes two tabs, and a missing
  // file stops after that line.
  EXPECT_EQ(FileInfoDump(info),
            "FullPathName: \tC:\\Prog/Ragouminette.exe\r\n"
            "FileName: \tRagouminette.exe\r\n"
            "Extension: \texe\r\n"
            "ExistFile: \t\tFalse");
}

TEST(FileInfoDumpTest, ExistingFileShowsEveryField) {
  FileInfo info;
  info.CompanyName = "co";
  info.FileDescription = "de";
  info.FileVersion = "2.1.0";
  info.ExistFile = true;
  info.InternalName = "in";
  info.LegalCopyright = "le";
  info.OriginalFileName = "or";
  info.ProductName = "pn";
  info.ProductVersion = "pv";
  info.FileName = "f";
  info.FullPathName = "/p/f";
  info.Extension = "";
  info.FileSize = "1 234";
  info.CreationTime = "01/02/2024";
  info.LastAccessTime = "02/02/2024 10:00:00";
  info.LastWriteTime = "03/02/2024 11:00:00";
  info.FileAttribute = "AR";
  // Every field appears in a fixed order. FileSize is printed as given and not reformatted, and
  // the label text stands as written.
  EXPECT_EQ(FileInfoDump(info),
            "FullPathName: \t/p/f\r\n"
            "FileName: \tf\r\n"
            "Extension: \t\r\n"
            "ExistFile: \t\tTrue\r\n"
            "FileSize (0ctets): \t1 234\r\n"
            "CompanyName: \tco\r\n"
            "FileDescription: \tde\r\n"
            "FileVersion: \t2.1.0\r\n"
            "InternalName: \tin\r\n"
            "LegalCopyright: \tle\r\n"
            "OriginalFileName: \tor\r\n"
            "ProductName: \tpn\r\n"
            "ProductVersion: \tpv\r\n"
            "CreationTime: \t01/02/2024\r\n"
            "LastAccessTime: \t02/02/2024 10:00:00\r\n"
            "LastWriteTime: \t03/02/2024 11:00:00\r\n"
            "FileAttribute: \tAR");
}

}  // namespace
}  // namespace rgm
