/*
 * Checks WriteFileAtomically and CopyFileAtomically against counted file operations; a full write
 * takes five: open, write, sync, rename, folder sync. Injected failures, a real full device and
 * crashes at each step must leave the old target or the new one, with no temporary file beside it.
 * Each test starts from a target holding "old bytes" and a fresh operation count. TearDown disarms
 * faults so none carries into the next test. Crash runs use fork and waitpid, or on Windows a
 * child run of this same test steered by environment settings.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include "base/tests/child_test_run.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/errno_status.h"
#include "base/file_faults.h"
#include "base/paths.h"
#include "base/tests/base_test_util.h"

namespace rgm {
namespace {

namespace fs = std::filesystem;
using testing::BaseTempFolder;
using testing::Put;
using testing::Slurp;

// Sorted file names of the folder, used to show that no temporary file stays beside the target.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFileOpCount();
    target_ = folder_.path() / "backup.qz5";
    Put(target_, "old bytes");
  }
  void TearDown() override { DisarmFileFaults(); }

  BaseTempFolder folder_;
  fs::path target_;
};

TEST_F(AtomicFileTest, WritesThroughATemporaryFileAndLeavesNothingBeside) {
  ASSERT_TRUE(WriteFileAtomically(target_, "new bytes").ok());
  EXPECT_EQ(Slurp(target_), "new bytes");
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"backup.qz5"});
  // open, write, sync, rename, sync folder
  EXPECT_EQ(FileOpCount(), 5);
}

TEST_F(AtomicFileTest, AUniqueTemporaryGetsThePermissionsAsked) {
  AtomicWriteOptions options;
  options.temporary = AtomicWriteOptions::Temporary::kUnique;
#ifdef _WIN32
  // Windows keeps one of the bits: without a write bit the file is read-only.
  options.permissions = fs::perms::owner_read | fs::perms::group_read;
#else
  options.permissions = fs::perms::owner_all | fs::perms::group_read;
#endif
  // The embedded zero byte checks that the contents are written by their length, not as a C
  // string.
  ASSERT_TRUE(WriteFileAtomically(target_, std::string("a\0b", 3), options).ok());
  EXPECT_EQ(Slurp(target_), std::string("a\0b", 3));
#ifdef _WIN32
  EXPECT_EQ(fs::status(target_).permissions() & fs::perms::owner_write, fs::perms::none);
  fs::permissions(target_, fs::perms::owner_write, fs::perm_options::add);
#else
  EXPECT_EQ(fs::status(target_).permissions(), fs::perms::owner_all | fs::perms::group_read);
#endif
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"backup.qz5"});
}

TEST_F(AtomicFileTest, AFailureAtAnyStepBeforeTheRenameLeavesTheTargetAndNoTemporary) {
  for (int error : {ENOSPC, EIO}) {
    // Each step before the rename fails in turn. The count restarts for each run, so n counts
    // operations within this one write only.
    for (long long n = 1; n <= 4; ++n) {  // open, write, sync, rename
      StartFileOpCount();
      ArmFileFailure(n, error);
      Status s = WriteFileAtomically(target_, "new bytes");
      EXPECT_EQ(s.kind(), Status::Kind::kIoError) << n;
      EXPECT_NE(s.message().find(ErrnoText(error)), std::string::npos) << s.message();
      EXPECT_EQ(Slurp(target_), "old bytes") << n;
      EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"backup.qz5"}) << n;
    }
  }
  // The folder sync comes after the rename: the failure is reported, the new file is in place.
  StartFileOpCount();
  // Operation 5 is the folder sync after the rename, so the new bytes are already in place
  // whatever is reported.
  ArmFileFailure(5, EIO);
  EXPECT_FALSE(WriteFileAtomically(target_, "new bytes").ok());
  EXPECT_EQ(Slurp(target_), "new bytes");
  StartFileOpCount();
  ArmFileFailure(5, EIO);
  AtomicWriteOptions installOnly;
  // With reportFolderSyncFailure false, the same failure is not reported and the write succeeds.
  installOnly.reportFolderSyncFailure = false;
  EXPECT_TRUE(WriteFileAtomically(target_, "newer bytes", installOnly).ok());
  EXPECT_EQ(Slurp(target_), "newer bytes");
}

TEST_F(AtomicFileTest, CopyStreamsTheSourceAndKeepsTheTargetOnFailure) {
  fs::path source = folder_.path() / "source";
  std::string big(300000, 'q');
  // A zero byte inside a large source checks that binary contents are copied whole.
  big[123456] = '\0';
  Put(source, big);
  ASSERT_TRUE(CopyFileAtomically(source, target_).ok());
  EXPECT_EQ(Slurp(target_), big);
  // Copying a file onto itself keeps its bytes.
  ASSERT_TRUE(CopyFileAtomically(target_, target_).ok());
  EXPECT_EQ(Slurp(target_), big);
  EXPECT_EQ(CopyFileAtomically(folder_.path() / "missing", target_).kind(),
            Status::Kind::kNotFound);
  StartFileOpCount();
  ArmFileFailure(3, ENOSPC);  // the second block written
  EXPECT_FALSE(CopyFileAtomically(folder_.path() / "source", folder_.path() / "copy").ok());
  EXPECT_FALSE(fs::exists(folder_.path() / "copy"));
  EXPECT_FALSE(fs::exists(TemporaryPathFor(folder_.path() / "copy")));
}

TEST_F(AtomicFileTest, ARealFullDiskIsReportedAndTheTargetKept) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // A link at the temporary path to /dev/full makes the write meet a real full device.
  fs::create_symlink("/dev/full", TemporaryPathFor(target_));
  Status s = WriteFileAtomically(target_, std::string(1 << 17, 'x'));
  EXPECT_EQ(s.kind(), Status::Kind::kIoError);
  EXPECT_EQ(Slurp(target_), "old bytes");
  // symlink_status looks at the link itself rather than /dev/full, so this shows the temporary
  // name was removed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(TemporaryPathFor(target_))));
}

// A crash (the process ending at operation n) leaves the old file or the new one.
TEST_F(AtomicFileTest, ACrashAtAnyOperationLeavesTheOldFileOrTheNewOne) {
#ifdef _WIN32
  // The child started by RunTestInChild writes the target of its parent.
  if (const char* at = testing::ChildSetting("RGM_CRASH_AT")) {
    // In the child run, crash at the step the parent named while writing the parent's target.
    StartFileOpCount();
    ArmFileCrash(std::atoll(at));
    Status s =
        WriteFileAtomically(PathFromUtf8(testing::ChildSetting("RGM_CRASH_TARGET")), "new bytes");
    std::_Exit(s.ok() ? 0 : 1);
  }
#endif
  StartFileOpCount();
  ASSERT_TRUE(WriteFileAtomically(folder_.path() / "counted", "x").ok());
  // The count of a complete write to another file gives the steps to crash at. The run with n ==
  // operations + 1 is past the last step, so that run finishes.
  const long long operations = FileOpCount();
  ASSERT_EQ(operations, 5);
  for (long long n = 1; n <= operations + 1; ++n) {
    Put(target_, "old bytes");
    // Flushes stdio before forking so the child cannot write the parent's buffered output a second
    // time.
    std::fflush(nullptr);
#ifdef _WIN32
    const int code = testing::RunTestInChild(
        {{"RGM_CRASH_AT", std::to_string(n)}, {"RGM_CRASH_TARGET", PathText(target_)}});
#else
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      StartFileOpCount();
      ArmFileCrash(n);
      Status s = WriteFileAtomically(target_, "new bytes");
      // _Exit ends the child at once, with no unwinding or exit handlers, and reports only success
      // or failure.
      std::_Exit(s.ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must have exited, not been ended by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
#endif
    const std::string left = Slurp(target_);
    if (n <= operations) {
      EXPECT_EQ(code, kInjectedCrashExitCode) << n;
      // A crash at or before the rename (step 4) leaves the old bytes. A crash at the folder sync
      // (step 5) comes after the rename, so the new bytes are there.
      EXPECT_EQ(left, n <= 4 ? "old bytes" : "new bytes") << n;
    } else {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(left, "new bytes");
    }
    // Clears any temporary left by a crash before the rename, so each round starts alike.
    fs::remove(TemporaryPathFor(target_));
  }
}

}  // namespace
}  // namespace rgm
