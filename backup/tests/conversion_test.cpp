/*
 * Tests the conversion of old-format record files into the current format. Old records are
 * narrower (60 bytes for ingredients, 130 for recipe and menu lines); each converted record is
 * padded with spaces to 210 bytes. The fixture writes old files whose first record holds the
 * record count. The tests run CheckFormat to find the old files, then ConvertOldFormat, then
 * compare the bytes. ConvertOldFormat must leave a dated backup in the data folder, and it must
 * remove its staging files. A failure must leave every old file byte for byte as it was.
 */
#include "backup/conversion.h"

#include <gtest/gtest.h>

#include "backup/backup_format.h"
#include "backup_test_util.h"
#include "base/atomic_file.h"
#include "base/file_ops.h"

namespace rgm {
namespace {

using namespace rgm::testing;

// Old-format records: the same fields without the reserved ones.
std::string OldIngredient(const std::string& name, const std::string& price) {
  // An old ingredient is 60 bytes, with the name at offset 0 and the price at offset 50.
  return Rec({{0, name}, {50, price}}, 60);
}
std::string OldRecipeLine(const std::string& recipe, const std::string& ingredient,
                          const std::string& qty, const std::string& cost) {
  // An old recipe line is 130 bytes: recipe at 0, ingredient at 60, quantity at 110, cost at 120.
  return Rec({{0, recipe}, {60, ingredient}, {110, qty}, {120, cost}}, 130);
}
std::string OldMenuLine(const std::string& menu, const std::string& recipe, const std::string& cost,
                        const std::string& parts) {
  return Rec({{0, menu}, {60, recipe}, {120, cost}, {128, parts}}, 130);
}
std::string OldCount(const std::string& count, std::size_t k) {
  // The count record takes the record width of its file, 60 for ingredients (k 0) and 130 for the
  // other two, so it fills the first record slot.
  return Rec({{0, count}}, k == 0 ? 60 : 130);
}
// Pads an old record with spaces to the current 210 bytes: a 60-byte ingredient gains 150 spaces,
// a 130-byte line gains 80.
std::string Widen(const std::string& old) { return old + std::string(210 - old.size(), ' '); }

class ConversionTest : public ::testing::Test {
 protected:
  TempFolder tmp_{"RecettesQZ"};
  fs::path data_ = tmp_.path();
  std::tm now_ = Time(3, 2, 2026, 9, 5, 7);
  // The dated backup name built from now_, inside the data folder, where the conversion is
  // expected to leave its backup.
  fs::path conversionBackup_ = data_ / PathFromUtf8(DatedBackupName(now_));

  std::vector<std::string> oldIngredients_ = {
      OldIngredient("Farine", "1.20"), OldIngredient("Sucre", "2"), OldIngredient("Lait", "0.90")};
  std::vector<std::string> oldRecipes_ = {OldRecipeLine("Tarte", "Farine", "200", "00.24"),
                                          OldRecipeLine("Tarte", "Sucre", "50", "00.10"),
                                          OldRecipeLine("Cr\xE8me", "Lait", "500", "00.45"),
                                          OldRecipeLine("Cr\xE8me", "Sucre", "80", "00.16")};
  std::vector<std::string> oldMenus_ = {OldMenuLine("D\xEEner", "Tarte", "0.34", " 4"),
                                        OldMenuLine("D\xEEner", "Cr\xE8me", "0.61", "  ")};

  // The count record is written from records.size(), so the stated count matches the records that
  // follow.
  void WriteOld(std::size_t k, const std::vector<std::string>& records) {
    std::string bytes = OldCount(std::to_string(records.size()), k);
    for (const std::string& r : records) bytes += r;
    WriteBytes(RecordPath(data_, k), bytes);
  }
  void WriteOldSample() {
    WriteOld(0, oldIngredients_);
    WriteOld(1, oldRecipes_);
    WriteOld(2, oldMenus_);
  }
  std::vector<std::string> Widened(const std::vector<std::string>& old) {
    std::vector<std::string> out;
    for (const std::string& r : old) out.push_back(Widen(r));
    return out;
  }
};

TEST_F(ConversionTest, OldFilesBecomeCurrentFilesThroughABackupLeftInTheDataFolder) {
  WriteOldSample();
  // Four 60-byte slots: the count record plus three ingredients.
  ASSERT_EQ(fs::file_size(RecordPath(data_, 0)), 4u * 60);
  FormatCheck check = CheckFormat(data_);
  EXPECT_TRUE(check.old[0] && check.old[1] && check.old[2]);

  ConversionResult r = ConvertOldFormat(data_, check, now_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  // One count per file, matching the three, four and two sample records.
  EXPECT_EQ(r.counts, (std::array<long long, 3>{3, 4, 2}));
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), RecordFile(0, Widened(oldIngredients_)));
  EXPECT_EQ(FileBytes(RecordPath(data_, 1)), RecordFile(1, Widened(oldRecipes_)));
  EXPECT_EQ(FileBytes(RecordPath(data_, 2)), RecordFile(2, Widened(oldMenus_)));
  // Five 210-byte records: the count record plus four recipe lines.
  EXPECT_EQ(fs::file_size(RecordPath(data_, 1)), 5u * 210);

  EXPECT_EQ(r.backup, conversionBackup_);
  std::string backup = FileBytes(conversionBackup_);
  // 10 × 211: a head and nine records, each 210 bytes followed by a one-byte source. Nine is 3 + 4
  // + 2, the total the head carries.
  ASSERT_EQ(backup.size(), 10u * 211);
  EXPECT_EQ(backup.substr(0, 211), BackupHead("9"));
  // Ingredients carry source '1' and menu lines source '3', in file order.
  EXPECT_EQ(backup.substr(211, 211), Widen(oldIngredients_[0]) + '1');
  EXPECT_EQ(backup.substr(9 * 211), Widen(oldMenus_[1]) + '3');
  for (std::size_t k = 0; k < 3; ++k) EXPECT_FALSE(fs::exists(StagingPath(data_, k)));

  EXPECT_FALSE(CheckFormat(data_).AnyOld());
}

TEST_F(ConversionTest, MarkerIsReadThroughTheOldFieldBoundaries) {
  struct Case {
    std::size_t k;
    std::string record1;
    bool old;
  } cases[] = {
      {0, CountRec("3", 0), false},
      {1, CountRec("3", 1), false},
      {2, CountRec("3", 2), false},
      {0, Rec({{0, "3"}, {53, "v2"}}), false},  // "v2" inside the field, spaces around
      {1, Rec({{0, "3"}, {100, "v2"}}), false},
      {2, Rec({{0, "3"}, {118, "v2"}}), false},
      {0, Rec({{0, "3"}, {50, "v3"}}), true},
      {0, Rec({{0, "3"}, {50, "V2"}}), true},
      {1, Rec({{0, "3"}, {60, "v2x"}}), true},
      {2, Rec({{0, "3"}, {60, "v2"}, {119, "x"}}), true},
      {2, Rec({{0, "3"}}), true},        // empty field
      {0, std::string("3\0", 2), true},  // a few bytes: zeros beyond the end
      {1, "", false},                    // empty file: made by a loader
  };
  // Each case is checked twice, once through a written file and once through the bytes alone, and
  // both must agree. The file is removed so the next case starts with no file.
  for (const Case& c : cases) {
    WriteBytes(RecordPath(data_, c.k), c.record1);
    EXPECT_EQ(IsOldFormatFile(RecordPath(data_, c.k), kRecordKinds[c.k]), c.old)
        << c.k << " [" << c.record1.substr(0, 12) << "]";
    EXPECT_EQ(IsOldFormatBytes(c.record1, kRecordKinds[c.k]), c.old)
        << c.k << " [" << c.record1.substr(0, 12) << "]";
    fs::remove(RecordPath(data_, c.k));
  }
  // A missing file does not count as old.
  EXPECT_FALSE(IsOldFormatFile(RecordPath(data_, 0), RecordKind::kIngredient));  // missing
}

// A current file next to old ones is never reinterpreted: only the old file
// is converted, the current one and the empty one stay byte for byte.
TEST_F(ConversionTest, EachFileIsJudgedOnItsOwn) {
  WriteOld(0, oldIngredients_);
  Sample s;
  std::string recipes = RecordFile(1, s.recipes);
  WriteBytes(RecordPath(data_, 1), recipes);
  WriteBytes(RecordPath(data_, 2), "");

  FormatCheck check = CheckFormat(data_);
  // Only the ingredient file is old; the current recipes and the empty menu file are not.
  EXPECT_EQ(check.old, (std::array<bool, 3>{true, false, false}));
  ConversionResult r = ConvertOldFormat(data_, check, now_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_EQ(r.converted, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), RecordFile(0, Widened(oldIngredients_)));
  EXPECT_EQ(FileBytes(RecordPath(data_, 1)), recipes);
  EXPECT_EQ(FileBytes(RecordPath(data_, 2)), "");
  // 4 × 211: the head plus the three converted ingredients only.
  EXPECT_EQ(FileBytes(conversionBackup_).size(), 4u * 211);
}

TEST_F(ConversionTest, OddSizesConvertWhatTheFilesHold) {
  // Ingredients: count 5, two records and a third cut short.
  std::string ingredients = OldCount("5", 0) + oldIngredients_[0] + oldIngredients_[1] + "Lait";
  WriteBytes(RecordPath(data_, 0), ingredients);
  // Recipe lines: count 1 over two records: only the first is taken.
  WriteBytes(RecordPath(data_, 1), OldCount("1", 1) + oldRecipes_[0] + oldRecipes_[1]);
  // Menu lines: a count of a billion over one record.
  WriteBytes(RecordPath(data_, 2), OldCount("1000000000", 2) + oldMenus_[0]);

  ConversionResult r = ConvertOldFormat(data_, CheckFormat(data_), now_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  // A count of 5 over two and a half records gives 3. A count of 1 over two records gives 1. A
  // count of a billion over one record gives 1.
  EXPECT_EQ(r.counts, (std::array<long long, 3>{3, 1, 1}));
  // The cut record: "Lait" (4 bytes) plus 56 zero bytes fill the 60-byte old slot, and then 150
  // spaces widen it to 210.
  std::string cut = "Lait" + std::string(56, '\0') + std::string(150, ' ');
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)),
            RecordFile(0, {Widen(oldIngredients_[0]), Widen(oldIngredients_[1]), cut}));
  EXPECT_EQ(FileBytes(RecordPath(data_, 1)), RecordFile(1, {Widen(oldRecipes_[0])}));
  EXPECT_EQ(FileBytes(RecordPath(data_, 2)), RecordFile(2, {Widen(oldMenus_[0])}));
}

TEST_F(ConversionTest, FailedConversionLeavesTheOldFilesUntouched) {
  WriteOldSample();
  std::string before[3];
  for (std::size_t k = 0; k < 3; ++k) before[k] = FileBytes(RecordPath(data_, k));
  auto expectUntouched = [&](const char* what) {
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(FileBytes(RecordPath(data_, k)), before[k]) << what << " " << k;
      // A blocking folder may remain; only a regular staging file would count as left over.
      EXPECT_FALSE(fs::exists(StagingPath(data_, k)) && fs::is_regular_file(StagingPath(data_, k)))
          << what << " " << k;
    }
    EXPECT_TRUE(CheckFormat(data_).AnyOld()) << what;
  };

  // The conversion backup cannot be written.
  fs::create_directory(TemporaryPathFor(conversionBackup_));
  // A folder at the backup's ".tmp" path makes the backup's atomic write fail, so the conversion
  // must stop before touching any record file.
  EXPECT_FALSE(ConvertOldFormat(data_, CheckFormat(data_), now_).status.ok());
  expectUntouched("backup");
  fs::remove(TemporaryPathFor(conversionBackup_));

  // The second staging file cannot be written.
  fs::create_directory(StagingPath(data_, 1));
  // A folder at the recipe staging path lets the backup and the first staging file succeed, then
  // fails on the second.
  EXPECT_FALSE(ConvertOldFormat(data_, CheckFormat(data_), now_).status.ok());
  expectUntouched("staging");
  fs::remove(StagingPath(data_, 1));

  // And the next start converts them.
  ConversionResult r = ConvertOldFormat(data_, CheckFormat(data_), now_);
  // With the blockers removed, the same old files convert, so a failed attempt leaves nothing that
  // stops a retry.
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_FALSE(CheckFormat(data_).AnyOld());
}

}  // namespace
}  // namespace rgm
