/*
 * Tests WritableFile's modes and the counting, observing and fault injection that the operations
 * of base/file_ops.h go through. SetUp restarts the operation count, and TearDown disarms faults
 * and clears the observer so neither reaches later tests.
 */
#include "base/file_ops.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/errno_status.h"
#include "base/file_faults.h"
#include "base/tests/base_test_util.h"

namespace rgm {
namespace {

namespace fs = std::filesystem;
using testing::BaseTempFolder;
using testing::Put;
using testing::Slurp;

class FileOpsTest : public ::testing::Test {
 protected:
  void SetUp() override { StartFileOpCount(); }
  void TearDown() override {
    DisarmFileFaults();
    SetFileOpObserver(nullptr);
  }
  BaseTempFolder folder_;
};

TEST_F(FileOpsTest, UpdateModeCreatesAMissingFileAndKeepsTheOtherBytes) {
  fs::path file = folder_.path() / "records";
  WritableFile out;
  ASSERT_TRUE(out.Open(file, WriteMode::kUpdate).ok());
  // A write at offset 4 in a new empty file fills bytes 0 to 3 with zeros.
  ASSERT_TRUE(out.WriteAt(4, "xy").ok());
  ASSERT_TRUE(out.Close().ok());
  EXPECT_EQ(Slurp(file), std::string("\0\0\0\0xy", 6));
  ASSERT_TRUE(out.Open(file, WriteMode::kUpdate).ok());
  ASSERT_TRUE(out.WriteAt(1, "A").ok());
  // Flush makes the update visible to a separate reader before Close.
  ASSERT_TRUE(out.Flush().ok());
  EXPECT_EQ(Slurp(file), std::string("\0A\0\0xy", 6));
  EXPECT_TRUE(out.Close().ok());
}

TEST_F(FileOpsTest, CreateNewRefusesAnExistingName) {
  fs::path file = folder_.path() / "taken";
  Put(file, "kept");
  WritableFile out;
  Status s = out.Open(file, WriteMode::kCreateNew);
  EXPECT_EQ(s.kind(), Status::Kind::kIoError);
  EXPECT_EQ(Slurp(file), "kept");
}

TEST_F(FileOpsTest, RemoveFileTakesFilesAndLinksButNeverAFolder) {
  fs::path file = folder_.path() / "f";
  Put(file, "x");
  bool removed = false;
  EXPECT_TRUE(RemoveFile(file, &removed).ok());
  EXPECT_TRUE(removed);
  // Removing a name that is already gone succeeds, with removed set to false.
  EXPECT_TRUE(RemoveFile(file, &removed).ok());
  EXPECT_FALSE(removed);
  fs::create_directory(folder_.path() / "d");
  // A folder is refused and left in place.
  EXPECT_FALSE(RemoveFile(folder_.path() / "d").ok());
  EXPECT_TRUE(fs::is_directory(folder_.path() / "d"));
}

TEST_F(FileOpsTest, EveryOperationIsCounted) {
  fs::path file = folder_.path() / "f";
  ASSERT_TRUE(WriteFileBytes(file, "abc").ok());  // open, write, sync
  EXPECT_EQ(FileOpCount(), 3);
  ASSERT_TRUE(CreateFolders(folder_.path() / "a" / "b").ok());
  ASSERT_TRUE(RenameFile(file, folder_.path() / "a" / "g").ok());
  ASSERT_TRUE(SetPermissions(folder_.path() / "a" / "g", fs::perms::owner_read).ok());
  ASSERT_TRUE(SyncFolder(folder_.path() / "a").ok());
  ASSERT_TRUE(RemoveFile(folder_.path() / "a" / "g").ok());
  // Each call adds one, so CreateFolders of two levels counts as a single operation: 3 + 5 = 8.
  EXPECT_EQ(FileOpCount(), 8);
  StartFileOpCount();
  EXPECT_EQ(FileOpCount(), 0);
}

// Kept at namespace scope because the observer is a plain function pointer.
std::vector<std::string> seen;
void Record(long long number, FileOp op, const fs::path& path) {
  seen.push_back(std::to_string(number) + " " + std::string(FileOpName(op)) + " " +
                 path.filename().string());
}

TEST_F(FileOpsTest, AnObserverSeesEachOperationBeforeItRuns) {
  seen.clear();
  SetFileOpObserver(&Record);
  StartFileOpCount();
  ASSERT_TRUE(WriteFileBytes(folder_.path() / "f", "abc").ok());
  ASSERT_TRUE(RenameFile(folder_.path() / "f", folder_.path() / "g").ok());
  // Numbers start at 1 after StartFileOpCount, and the rename is seen under its source name.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 open f", "2 write f", "3 sync f", "4 rename f"}));
}

TEST_F(FileOpsTest, AnInjectedFailureIsTheOperationsErrorAndOnlyThatOnesUnlessPersistent) {
  fs::path file = folder_.path() / "f";
  Put(file, "old");
  // Open, write and sync fail in turn. The next write succeeding shows that a one-shot failure
  // hits only its own operation.
  for (long long n = 1; n <= 3; ++n) {
    StartFileOpCount();
    ArmFileFailure(n, ENOSPC);
    Status s = WriteFileBytes(file, "new bytes");
    EXPECT_EQ(s.kind(), Status::Kind::kIoError) << n;
    EXPECT_NE(s.message().find(ErrnoText(ENOSPC)), std::string::npos) << s.message();
    // The next operations run again.
    EXPECT_TRUE(WriteFileBytes(file, "new bytes").ok()) << n;
  }
  StartFileOpCount();
  // Persistent from operation 2: CreateFolders (1) succeeds, while RemoveFile (2) and RenameFile
  // (3) fail and the file stays.
  ArmFileFailure(2, EIO, /*persistent=*/true);
  EXPECT_TRUE(CreateFolders(folder_.path() / "x").ok());
  EXPECT_NE(RemoveFile(file).message().find(ErrnoText(EIO)), std::string::npos);
  EXPECT_FALSE(RenameFile(file, folder_.path() / "g").ok());
  EXPECT_TRUE(fs::exists(file));
  DisarmFileFaults();
  EXPECT_TRUE(RemoveFile(file).ok());
  // Failed operations are counted too: four in all, the last being the removal after disarming.
  EXPECT_EQ(FileOpCount(), 4);
}

}  // namespace
}  // namespace rgm
