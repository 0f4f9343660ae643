// What the file operations ask of the system, on Linux and on Windows alike:
// accented names kept as they are, a target that someone is reading replaced
// in one step or kept whole, a file read while it is being written, a name
// already taken reported as EEXIST, a read-only file replaced or removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/errno_status.h"
#include "base/file_ops.h"
#include "base/paths.h"
#include "base/tests/base_test_util.h"

namespace rgm {
namespace {

namespace fs = std::filesystem;
using testing::BaseTempFolder;
using testing::Put;
using testing::Slurp;

// The UTF-8 names of the entries of `folder`, sorted.
std::vector<std::string> EntryNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(PathText(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(std::FILE* file) {
  std::string bytes;
  char buffer[256];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  return bytes;
}

class FileOpsSystemTest : public ::testing::Test {
 protected:
  BaseTempFolder folder_;
};

TEST_F(FileOpsSystemTest, AccentedNamesAreWrittenRenamedReadAndRemovedAsTheyAre) {
  const std::string data = "RecettesQZ";
  const std::string latest = "Derni\xC3\xA8re Sauvegarde.qz5";
  const std::string dated = "Sauvegarde du 03-02-2026 \xC3\xA0 09h05 \xC5\x92ufs.qz5";
  const fs::path folder = folder_.path() / PathFromUtf8(data +
                                                        "/Sauvegard\xC3\xA9"
                                                        "es");
  ASSERT_TRUE(CreateFolders(folder).ok());
  ASSERT_TRUE(WriteFileAtomically(folder / PathFromUtf8(latest), "v1").ok());
  ASSERT_TRUE(WriteFileAtomically(folder / PathFromUtf8(latest), "v2").ok());
  ASSERT_TRUE(CopyFileAtomically(folder / PathFromUtf8(latest), folder / PathFromUtf8(dated)).ok());
  EXPECT_EQ(EntryNames(folder), (std::vector<std::string>{latest, dated}));
  EXPECT_EQ(EntryNames(folder_.path() / PathFromUtf8(data)),
            std::vector<std::string>{"Sauvegard\xC3\xA9"
                                     "es"});

  std::string bytes;
  ASSERT_TRUE(ReadFilePrefix(folder / PathFromUtf8(dated), 100, &bytes).ok());
  EXPECT_EQ(bytes, "v2");
  std::uint64_t size = 0;
  ASSERT_TRUE(FileSize(folder / PathFromUtf8(latest), &size).ok());
  EXPECT_EQ(size, 2u);

  ASSERT_TRUE(RenameFile(folder / PathFromUtf8(dated), folder / PathFromUtf8(latest)).ok());
  EXPECT_EQ(EntryNames(folder), std::vector<std::string>{latest});
  bool removed = false;
  ASSERT_TRUE(RemoveFile(folder / PathFromUtf8(latest), &removed).ok());
  EXPECT_TRUE(removed);
  EXPECT_TRUE(EntryNames(folder).empty());
}

// Someone reading the target (a copy of the backup being made) never sees
// it change under them. Linux replaces the target; Windows may refuse while
// the reader has it open (an access refused): then the target is kept whole,
// no temporary file is left, and the replace goes through once it is closed.
TEST_F(FileOpsSystemTest, ATargetOpenForReadingIsReplacedOrKeptWholeAndTheReaderSeesTheOldBytes) {
  const fs::path target = folder_.path() / PathFromUtf8("Derni\xC3\xA8re Sauvegarde.qz5");
  Put(target, "old bytes");
  std::FILE* reader = OpenStdioFile(target, "rb");
  ASSERT_NE(reader, nullptr);
  Status s = WriteFileAtomically(target, "new bytes");
#ifdef _WIN32
  if (!s.ok()) {
    EXPECT_NE(s.message().find(ErrnoText(EACCES)), std::string::npos) << s.message();
    EXPECT_EQ(Slurp(target), "old bytes");
    EXPECT_EQ(EntryNames(folder_.path()), std::vector<std::string>{PathText(target.filename())});
  }
#else
  EXPECT_TRUE(s.ok()) << s.message();
#endif
  EXPECT_EQ(ReadAll(reader), "old bytes");
  std::fclose(reader);
  EXPECT_TRUE(WriteFileAtomically(target, "new bytes").ok());
  EXPECT_EQ(Slurp(target), "new bytes");

  // A reader does not keep the file from being removed.
  reader = OpenStdioFile(target, "rb");
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(RemoveFile(target).ok());
  std::fclose(reader);
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(FileOpsSystemTest, AFileBeingWrittenCanBeReadMeanwhile) {
  const fs::path file = folder_.path() / "Ingredients.qz1";
  WritableFile writer;
  ASSERT_TRUE(writer.Open(file, WriteMode::kTruncate).ok());
  ASSERT_TRUE(writer.Write("first part, ").ok());
  std::string seen;
  ASSERT_TRUE(ReadFilePrefix(file, 1000, &seen).ok());
  EXPECT_EQ(seen, "first part, ");
  std::FILE* reader = OpenStdioFile(file, "rb");
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(writer.Write("second part").ok());
  ASSERT_TRUE(writer.Sync().ok());
  EXPECT_EQ(ReadAll(reader), "first part, second part");
  std::fclose(reader);
  EXPECT_TRUE(writer.Close().ok());
}

TEST_F(FileOpsSystemTest, ATakenNameIsEexistAndAMissingFolderEnoent) {
  const fs::path file = folder_.path() / "pris";
  Put(file, "kept");
  WritableFile out;
  errno = 0;
  EXPECT_FALSE(out.Open(file, WriteMode::kCreateNew).ok());
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(Slurp(file), "kept");

  errno = 0;
  Status s = out.Open(folder_.path() / "absent" / "f", WriteMode::kTruncate);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_NE(s.message().find(ErrnoText(ENOENT)), std::string::npos) << s.message();
  std::string bytes;
  EXPECT_EQ(ReadFilePrefix(folder_.path() / "absent", 10, &bytes).kind(), Status::Kind::kNotFound);
}

TEST_F(FileOpsSystemTest, AReadOnlyFileIsReplacedAndRemovedAsAnyOther) {
  const fs::path target = folder_.path() / "lecture";
  Put(target, "old");
  fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
  ASSERT_TRUE(WriteFileAtomically(target, "new").ok());
  EXPECT_EQ(Slurp(target), "new");
  fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
  bool removed = false;
  EXPECT_TRUE(RemoveFile(target, &removed).ok());
  EXPECT_TRUE(removed);
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace rgm
