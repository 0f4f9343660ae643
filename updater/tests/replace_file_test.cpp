/*
 * Tests ReplaceFileAtomically and RemoveLeftoverReplacements in throwaway folders from the signing
 * kit. A replacement must keep the old file's permissions, give a new file execute bits and leave
 * nothing beside the target. On failure it must leave the target and its folder as they were.
 * Leftover cleanup must delete only files and links whose names follow the exact hidden pattern
 * for the target, and return how many it removed.
 */
#include "updater/replace_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "updater/tests/signing_kit.h"

namespace rgm {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Sorts the names so that comparisons do not depend on the order directory_iterator happens to
// return entries in.
std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFileTest, ReplacesKeepingThePermissionsAndLeavingNothingBeside) {
  TempFolder folder;
  fs::path target = folder.path() / "Ragouminette";
  WriteBytes(target, "old program");
  // An unusual mode with no bits for others, so a replacement that fell back to default
  // permissions would be caught below.
  fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // An embedded NUL with the explicit length 11, so the check shows the whole content is written
  // rather than stopping at the zero byte.
  std::string bytes("new\0program", 11);
  ASSERT_TRUE(ReplaceFileAtomically(target, bytes).ok());
  EXPECT_EQ(ReadBytes(target), bytes);
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // Only the target remains: whatever temporary file the replacement used must be gone.
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"Ragouminette"});
}

TEST(ReplaceFileTest, ANewProgramIsExecutable) {
  TempFolder folder;
  fs::path target = folder.path() / "Ragouminette";
  ASSERT_TRUE(ReplaceFileAtomically(target, "fresh").ok());
  EXPECT_EQ(ReadBytes(target), "fresh");
  // With no previous file to copy permissions from, both the owner and others must be able to
  // execute the result.
  EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_NE(fs::status(target).permissions() & fs::perms::others_exec, fs::perms::none);
}

TEST(ReplaceFileTest, AFailureLeavesTheTargetAndNoTemporaryFile) {
  TempFolder folder;
  // A folder in the way cannot be replaced by a file.
  fs::path target = folder.path() / "Ragouminette";
  fs::create_directory(target);
  WriteBytes(target / "inside", "kept");
  Status status = ReplaceFileAtomically(target, "new program");
  EXPECT_FALSE(status.ok());
  // The failure must be classed as an I/O error, not as another Status kind.
  EXPECT_EQ(status.kind(), Status::Kind::kIoError);
  EXPECT_EQ(ReadBytes(target / "inside"), "kept");
  // The folder listing is unchanged, so any temporary file written before the failing step was
  // removed.
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"Ragouminette"});
  // A missing folder: nothing is created.
  EXPECT_FALSE(ReplaceFileAtomically(folder.path() / "missing" / "Ragouminette", "x").ok());
  EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

TEST(ReplaceFileTest, LeftoversOfAnInterruptedReplacementAreRemovedAndNothingElse) {
  TempFolder folder;
  const fs::path target = folder.path() / "Ragouminette";
  WriteBytes(target, "installed");
  // Exact pattern: a dot, the target name, ".nouveau-" and eight lowercase letters or digits;
  // "zzzzzzzz" shows that the eight characters need not be hex.
  const char* leftovers[] = {".Ragouminette.nouveau-a1b2c3d4", ".Ragouminette.nouveau-zzzzzzzz"};
  for (const char* name : leftovers) WriteBytes(folder.path() / name, "half a program");
  // A symbolic link with a matching name is a leftover; removing it must not touch the installed
  // target it points to, as the last check shows.
  fs::create_symlink(target, folder.path() / ".Ragouminette.nouveau-link0000");
  // Near misses that must survive: an empty, seven-character or nine-character suffix, uppercase
  // letters, another program's name, a name without the leading dot and unrelated entries.
  const std::vector<std::string> kept = {
      ".Ragouminette.nouveau-",          ".Ragouminette.nouveau-a1b2c3d",
      ".Ragouminette.nouveau-a1b2c3d45", ".Ragouminette.nouveau-A1B2C3D4",
      ".Updoria.nouveau-a1b2c3d4",       "Ragouminette",
      "Ragouminette.nouveau-a1b2c3d4",   "dossier"};
  for (const std::string& name : kept) {
    if (name != "Ragouminette" && name != "dossier") WriteBytes(folder.path() / name, "x");
  }
  fs::create_directories(folder.path() / "dossier");
  // A directory with a matching name is not a leftover and stays, as the expected listing shows.
  fs::create_directories(folder.path() / ".Ragouminette.nouveau-dir00000");

  // Three removals: the two regular files and the link.
  EXPECT_EQ(RemoveLeftoverReplacements(target), 3);
  std::vector<std::string> expected = kept;
  expected.push_back(".Ragouminette.nouveau-dir00000");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderNames(folder.path()), expected);
  EXPECT_EQ(ReadBytes(target), "installed");
  // A folder that does not exist gives zero rather than an error.
  EXPECT_EQ(RemoveLeftoverReplacements(folder.path() / "absent" / "Ragouminette"), 0);
}

}  // namespace
}  // namespace rgm
