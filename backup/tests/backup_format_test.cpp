/*
 * Tests of the fixed text formats of backups: the dated backup name, with two-digit fields and a
 * UTF-8 "à"; the name of the automatic backup; the count record, which is digits padded with
 * spaces; and the value BackupCountValue reads from record 1.
 */
#include "backup/backup_format.h"

#include <gtest/gtest.h>

#include "backup_test_util.h"

namespace rgm {
namespace {

using testing::Time;

TEST(BackupFormatTest, DatedNameHasTwoDigitFieldsAndTheAccentedA) {
  EXPECT_EQ(DatedBackupName(Time(3, 2, 2026, 9, 5, 7)),
            "Sauvegarde Ragouminette du 03 02 2026 \xC3\xA0 09 05 07.qz5");
  EXPECT_EQ(DatedBackupName(Time(31, 12, 1999, 23, 59, 59)),
            "Sauvegarde Ragouminette du 31 12 1999 \xC3\xA0 23 59 59.qz5");
  // The file name is compared as UTF-8 bytes taken from u8string.
  std::u8string name = PathFromUtf8(kAutomaticBackupName).filename().u8string();
  EXPECT_EQ(std::string(name.begin(), name.end()), "Derni\xC3\xA8re Sauvegarde.qz5");
}

TEST(BackupFormatTest, CountRecordIsDigitsThenSpacesThenASpaceSource) {
  BackupRecord r = MakeBackupCountRecord(6);
  // 1 digit + 210 spaces = 211 bytes. The last space is the source byte of record 1.
  EXPECT_EQ(std::string(r.begin(), r.end()), "6" + std::string(210, ' '));
  r = MakeBackupCountRecord(1234567);
  // 7 digits + 204 spaces = 211 bytes.
  EXPECT_EQ(std::string(r.begin(), r.end()), "1234567" + std::string(204, ' '));
}

TEST(BackupFormatTest, CountValueOfRecordOne) {
  // The count is the leading number. Leading spaces are skipped, a fraction is cut toward zero,
  // and an exponent is read. Text, nothing, NULs, negatives or anything below 1 give 0, and a
  // value too large gives kMaxRecordNumber.
  struct Case {
    std::string payload;
    long long count;
  } cases[] = {
      {"6", 6},
      {"  12", 12},
      {"3.7", 3},
      {"1E3", 1000},
      {"abc", 0},
      {"", 0},
      {std::string(210, '\0'), 0},
      {"-5", 0},
      {"0.5", 0},
      {"99999999999999999999999", kMaxRecordNumber},
  };
  for (const Case& c : cases) {
    std::string payload = c.payload;
    // Each payload is padded to 210 bytes, as it is in a record.
    payload.resize(210, ' ');
    EXPECT_EQ(BackupCountValue(payload), c.count) << c.payload;
  }
}

}  // namespace
}  // namespace rgm
