/*
 * Runs file operations under the power-cut model and checks what CutNow leaves on the disk. SetUp
 * writes 1024 bytes of 'o', two sectors, before Begin, so they count as synced, and seeds the
 * generator with 7. TearDown ends recording when a test did not cut.
 */
#include "base/power_cut.h"

#include <gtest/gtest.h>

#include <string>

#include "base/atomic_file.h"
#include "base/file_faults.h"
#include "base/file_ops.h"
#include "base/tests/base_test_util.h"

namespace rgm {
namespace {

namespace fs = std::filesystem;
using testing::BaseTempFolder;
using testing::Put;
using testing::Slurp;

class PowerCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = folder_.path() / "records.qz4";
    Put(file_, std::string(1024, 'o'));
    power_cut::Begin(folder_.path(), 7);
  }
  void TearDown() override { power_cut::End(); }

  BaseTempFolder folder_;
  fs::path file_;
};

TEST_F(PowerCutTest, WritesNotSyncedAreLostAndSyncedOnesKept) {
  WritableFile f;
  ASSERT_TRUE(f.Open(file_, WriteMode::kUpdate).ok());
  // The first sector is overwritten and synced; the second is written after the sync and never
  // synced.
  ASSERT_TRUE(f.WriteAt(0, std::string(512, 'n')).ok());
  ASSERT_TRUE(f.Sync().ok());
  ASSERT_TRUE(f.WriteAt(512, std::string(512, 'x')).ok());
  ASSERT_TRUE(f.Close().ok());
  power_cut::CutNow();
  const std::string after = Slurp(file_);
  // The old and new versions are both 1024 bytes, so the size cannot change.
  ASSERT_EQ(after.size(), 1024u);
  EXPECT_EQ(after.substr(0, 512), std::string(512, 'n'));
  // The unsynced sector is whole, lost or torn: new bytes only before old ones.
  const std::string tail = after.substr(512);
  const std::size_t firstOld = tail.find('o');
  const std::size_t lastNew = tail.rfind('x');
  EXPECT_TRUE(firstOld == std::string::npos || lastNew == std::string::npos || lastNew < firstOld)
      << tail;
}

TEST_F(PowerCutTest, RenamesAndRemovalsNeedAFolderSync) {
  ASSERT_TRUE(WriteFileBytes(folder_.path() / "new.tmp", "new").ok());
  ASSERT_TRUE(RenameFile(folder_.path() / "new.tmp", folder_.path() / "new").ok());
  // No folder sync follows, so the creation, the rename and the removal are all undone.
  ASSERT_TRUE(RemoveFile(file_).ok());
  power_cut::CutNow();
  EXPECT_FALSE(fs::exists(folder_.path() / "new"));
  EXPECT_FALSE(fs::exists(folder_.path() / "new.tmp"));
  EXPECT_EQ(Slurp(file_), std::string(1024, 'o'));
}

TEST_F(PowerCutTest, AnAtomicWriteIsOnTheDiskOnceCommitted) {
  // The atomic write ends with a folder sync, which makes its rename durable.
  ASSERT_TRUE(WriteFileAtomically(file_, "replaced").ok());
  power_cut::CutNow();
  EXPECT_EQ(Slurp(file_), "replaced");
  EXPECT_FALSE(fs::exists(TemporaryPathFor(file_)));
}

TEST_F(PowerCutTest, ACutAtAnOperationStopsTheProcessWithTheFilesOfThatPoint) {
  // EXPECT_EXIT runs the block in a child process. The cut at the rename rewrites the shared
  // folder, and the child exits with kInjectedCrashExitCode.
  EXPECT_EXIT(
      {
        StartFileOpCount();
        ArmPowerCut(4, &power_cut::CutNow);  // open, write, sync, then the rename
        WriteFileAtomically(file_, "replaced");
      },
      ::testing::ExitedWithCode(kInjectedCrashExitCode), "");
  // The parent sees the files as of the cut: the rename had not run, so the old bytes remain.
  EXPECT_EQ(Slurp(file_), std::string(1024, 'o'));
}

}  // namespace
}  // namespace rgm
