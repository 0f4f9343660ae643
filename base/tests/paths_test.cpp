/*
 * Checks that UTF-8 names become paths and come back unchanged, and that a file named that way
 * opens by the same name. Also checks how ErrnoStatus builds its message: the action, the path,
 * then the error text when there is one.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include "base/errno_status.h"
#include "base/tests/base_test_util.h"

namespace rgm {
namespace {

namespace fs = std::filesystem;

TEST(PathsTest, Utf8NamesGoBothWaysUnchanged) {
  const std::string name = "RecettesQZ/Derni\xC3\xA8re Sauvegarde \xC5\x92ufs.qz5";
  fs::path path = PathFromUtf8(name);
  // generic_u8string uses '/' separators on every platform, so one literal fits both.
  EXPECT_TRUE(path.generic_u8string() == u8"RecettesQZ/Dernière Sauvegarde Œufs.qz5");
  EXPECT_EQ(PathText(path), name);
  EXPECT_EQ(path.filename(), PathFromUtf8("Derni\xC3\xA8re Sauvegarde \xC5\x92ufs.qz5"));
  EXPECT_EQ(PathText(fs::path()), "");
}

TEST(PathsTest, AFileNamedInUtf8IsFoundByThatName) {
  testing::BaseTempFolder folder;
  fs::path file = folder.path() / PathFromUtf8("Cr\xC3\xA8me.qz1");
  testing::Put(file, "abc");
  std::FILE* opened = OpenStdioFile(folder.path() / PathFromUtf8("Cr\xC3\xA8me.qz1"), "rb");
  ASSERT_NE(opened, nullptr);
  std::fclose(opened);
  EXPECT_EQ(OpenStdioFile(folder.path() / "missing", "rb"), nullptr);
}

TEST(ErrnoStatusTest, SaysWhatFailedWhereAndWhy) {
  Status s = ErrnoStatus(ENOSPC, "cannot write", PathFromUtf8("/d/Cr\xC3\xA8me.qz1"));
  EXPECT_EQ(s.kind(), Status::Kind::kIoError);
  EXPECT_EQ(s.message(), "cannot write /d/Cr\xC3\xA8me.qz1: " + ErrnoText(ENOSPC));
  EXPECT_FALSE(ErrnoText(ENOSPC).empty());
  // Error number 0 leaves out the colon and the error text.
  EXPECT_EQ(ErrnoStatus(0, "cannot close", "/d/x").message(), "cannot close /d/x");
  // An error_code supplies its own message text.
  EXPECT_EQ(ErrnoStatus(std::make_error_code(std::errc::io_error), "cannot read", "/x").message(),
            "cannot read /x: " + std::make_error_code(std::errc::io_error).message());
}

}  // namespace
}  // namespace rgm
