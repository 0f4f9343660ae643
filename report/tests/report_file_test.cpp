/*
 * Tests how a report title becomes a file name and how a report is saved. ReportFileName must turn
 * any title, including path separators, leading dots, control characters, reserved punctuation and
 * malformed UTF-8, into one name inside the target folder. It must also cut long names without
 * splitting a character. SaveReport writes through that name and replaces an earlier file of the
 * same name.
 */
#include "report/report_file.h"

#include <gtest/gtest.h>

#include "catalogue/tests/test_util.h"

namespace rgm {
namespace {

TEST(ReportFile, NameStaysAPlainFileName) {
  // Each reserved or unreadable byte becomes one "_", and so do leading dots only: "Pâte 1.5"
  // keeps its inner dot, "../../etc/passwd" gives "___.._etc_passwd", and the empty title gives
  // "_".
  const std::pair<std::string, std::string> cases[] = {
      {"Tarte", "Tarte.rtf"},
      {"Crème brûlée", "Crème brûlée.rtf"},
      {"Pâte 1.5", "Pâte 1.5.rtf"},
      {"a/b\\c", "a_b_c.rtf"},
      {"..", "__.rtf"},
      {"../../etc/passwd", "___.._etc_passwd.rtf"},
      {".cache", "_cache.rtf"},
      {"", "_.rtf"},
      {"a\tb\r\nc\x7F", "a_b__c_.rtf"},
      {"Quoi? <Tout>: \"a|b*\"", "Quoi_ _Tout__ _a_b__.rtf"},
      {"x\xFFy", "x_y.rtf"},
  };
  for (const auto& [title, name] : cases) EXPECT_EQ(ReportFileName(title), name) << title;
}

TEST(ReportFile, LongNamesAreCutOnACharacterBoundary) {
  // 300 bytes are cut to 247 before the 4-byte extension, whichever extension is given.
  EXPECT_EQ(ReportFileName(std::string(300, 'a')), std::string(247, 'a') + ".rtf");
  EXPECT_EQ(ReportFileName("../Menu du Jour", ".pdf"), "___Menu du Jour.pdf");
  EXPECT_EQ(ReportFileName(std::string(300, 'a'), ".pdf"), std::string(247, 'a') + ".pdf");
  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "é";
  const std::string name = ReportFileName(accents);
  // The 200 "é" take 400 bytes; keeping 247 would split the 124th character, so 123 remain (246
  // bytes), followed by ".rtf".
  EXPECT_EQ(name.size(), 246u + 4u);
  EXPECT_EQ(name.substr(name.size() - 6), "é.rtf");
  EXPECT_LE(ReportFileName(std::string(500, '/')).size(), kReportFileNameMaxBytes);
}

TEST(ReportFile, SaveReplacesTheFileInTheFolder) {
  testing::TempFolder desktop("Bureau");
  std::filesystem::path written;
  ASSERT_TRUE(SaveReport(desktop.path(), "Tarte", "{\\rtf1 one}", &written).ok());
  EXPECT_EQ(written, desktop.path() / "Tarte.rtf");
  ASSERT_TRUE(SaveReport(desktop.path(), "Tarte", "{\\rtf1 two}", &written).ok());
  EXPECT_EQ(testing::FileBytes(written), "{\\rtf1 two}");
  // "../Tarte" is saved as "___Tarte.rtf" in the same folder, and nothing is written in the parent
  // folder.
  ASSERT_TRUE(SaveReport(desktop.path(), "../Tarte", "{\\rtf1}", &written).ok());
  EXPECT_EQ(written.parent_path(), desktop.path());
  EXPECT_FALSE(std::filesystem::exists(desktop.path().parent_path() / "Tarte.rtf"));
  // The two expected files are Tarte.rtf, rewritten in place, and ___Tarte.rtf.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(desktop.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2u);  // no temporary file left behind
}

TEST(ReportFile, SaveIntoAMissingFolderFails) {
  testing::TempFolder root;
  std::filesystem::path written;
  const Status s = SaveReport(root.path() / "absent", "Tarte", "{\\rtf1}", &written);
  EXPECT_FALSE(s.ok());
  // Whatever `written` holds after the failure, no file exists there.
  EXPECT_FALSE(std::filesystem::exists(written));
}

}  // namespace
}  // namespace rgm
