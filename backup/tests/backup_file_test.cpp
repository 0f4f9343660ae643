/*
 * Tests of writing a backup from the three record files of a data folder, of splitting a backup
 * back into record files, and of the check of a backup's bytes and of its file. A backup is a
 * count record followed by records of 211 bytes whose last byte names their source ('1', '2' or
 * '3'). Record files hold records of 210 bytes behind a count record. The failure tests put a
 * folder, or a link to /dev/full, at the temporary path, so that the atomic write fails.
 */
#include "backup/backup_file.h"

#include <gtest/gtest.h>

#include <random>

#include "backup_test_util.h"
#include "base/atomic_file.h"
#include "base/file_ops.h"

namespace rgm {
namespace {

using namespace rgm::testing;

// tmp_ is declared first so that data_ and backup_, which are initialised in declaration order,
// can use its path.
class BackupFileTest : public ::testing::Test {
 protected:
  TempFolder tmp_{"RecettesQZ"};
  fs::path data_ = tmp_.path();
  fs::path backup_ = tmp_.path() / "b.qz5";
};

TEST_F(BackupFileTest, WritesEveryRecordByteForByteGroupedBySource) {
  WriteSample(data_);
  WriteBackupResult r = WriteBackup(data_, backup_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_TRUE(r.Complete());
  EXPECT_EQ(r.total, 6);
  std::string bytes = FileBytes(backup_);
  // 1477 = 7 * 211: the count record plus the 6 sample records.
  ASSERT_EQ(bytes.size(), 1477u);
  EXPECT_EQ(bytes, SampleBackup());
  // Record 1 is the count "6" padded with spaces to 210 bytes, followed by a space as its source
  // byte.
  EXPECT_EQ(bytes.substr(0, 211), "6" + std::string(210, ' '));
  std::string sources;
  // Byte 210 of each 211-byte record is its source byte. Records 1 to 6 hold the data.
  for (std::size_t i = 1; i < 7; ++i) sources += bytes[i * 211 + 210];
  // Records are grouped by source: 2 ingredients, then 3 recipe lines, then 1 menu line.
  EXPECT_EQ(sources, "112223");
  // A successful write leaves no temporary file behind.
  EXPECT_FALSE(fs::exists(TemporaryPathFor(backup_)));
}

TEST_F(BackupFileTest, EmptyCatalogueGivesOneRecordAndCreatesTheRecordFiles) {
  ASSERT_TRUE(WriteBackup(data_, backup_).Complete());
  // An empty catalogue gives a backup that is only record 1, with count "0".
  EXPECT_EQ(FileBytes(backup_), "0" + std::string(210, ' '));
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(FileBytes(RecordPath(data_, k)), CountRec("0", k)) << k;
  }
}

TEST_F(BackupFileTest, CopiesByPositionUpToTheCountOfEachFile) {
  // Ingredients: count 1 with a left-over record after it; a skipped record
  // (NUL name) is copied like any other.
  std::string skipped = Rec({{0, std::string(1, '\0') + "x"}});
  WriteBytes(RecordPath(data_, 0), CountRec("1", 0) + skipped + Ingredient("Reste", "9"));
  // Recipe lines: a count of 3 over one record and a half: the missing bytes
  // travel as zeros.
  std::string line = RecipeLine("Tarte", "Farine", "200", "00.24");
  WriteBytes(RecordPath(data_, 1), CountRec("3", 1) + line + line.substr(0, 100));
  // Menu lines: a count field not in canonical form is read as its leading
  // number and record 1 is written back whole.
  WriteBytes(RecordPath(data_, 2),
             Rec({{0, "1 menu"}, {60, "v2"}, {150, "?"}}) + MenuLine("M", "Tarte", "1", " 1"));

  WriteBackupResult r = WriteBackup(data_, backup_);
  ASSERT_TRUE(r.Complete()) << r.status.message();
  // Count 5 = 1 ingredient + 3 recipe lines + 1 menu line. "Reste" lies beyond its file's count
  // and is not copied. The half record is padded with 110 zeros, and the third recipe line, past
  // the end of its file, is 210 zero bytes.
  std::string expected = BackupHead("5") + skipped + '1' + line + '2' + line.substr(0, 100) +
                         std::string(110, '\0') + '2' + std::string(210, '\0') + '2' +
                         MenuLine("M", "Tarte", "1", " 1") + '3';
  EXPECT_EQ(FileBytes(backup_), expected);
  // Record 1 of the menu file now holds the count in canonical form, "1" followed by spaces.
  EXPECT_EQ(FileBytes(RecordPath(data_, 2)).substr(0, 210), CountRec("1", 2));

  // A record file without the marker is an old-format file: it is neither
  // packed nor rewritten, and neither are the others.
  std::string old = Rec({{0, "1 menu"}}) + MenuLine("M", "Tarte", "1", " 1");
  std::string ingredients = Rec({{0, "1"}, {50, "v2"}}) + skipped;
  WriteBytes(RecordPath(data_, 0), ingredients);
  WriteBytes(RecordPath(data_, 2), old);
  r = WriteBackup(data_, backup_);
  // The failed write leaves the earlier backup and both record files byte for byte as they were.
  EXPECT_FALSE(r.status.ok());
  EXPECT_EQ(FileBytes(backup_), expected);
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), ingredients);
  EXPECT_EQ(FileBytes(RecordPath(data_, 2)), old);
}

TEST_F(BackupFileTest, RestoresEachSourceIntoItsFileWithCountAndMarker) {
  WriteSample(data_);
  ASSERT_TRUE(WriteBackup(data_, backup_).Complete());
  Sample s;
  for (std::size_t k = 0; k < 3; ++k) {
    fs::path target = tmp_.path() / ("t" + std::to_string(k));
    ReadBackupResult r = ReadBackup(backup_, kRecordKinds[k], target);
    ASSERT_TRUE(r.status.ok()) << r.status.message();
    // Each target receives exactly the sample records of its kind.
    EXPECT_EQ(r.copied, static_cast<long long>(s.Of(k).size()));
    EXPECT_EQ(FileBytes(target), RecordFile(k, s.Of(k))) << k;
  }
  std::string menu = FileBytes(tmp_.path() / "t2");
  // Two records of 210 bytes: the count record and the one menu line.
  EXPECT_EQ(menu.size(), 2u * 210);
  EXPECT_EQ(menu.substr(0, 3), "1  ");
  // The restored count record carries the "v2" marker at offset 60 in the menu file.
  EXPECT_EQ(menu.substr(60, 2), "v2");
}

// Backups of any content: what each source receives, in order.
TEST_F(BackupFileTest, DamagedBackupsRestoreWhatTheyHoldAndNeverMore) {
  std::string a = Ingredient("A", "1"), b = RecipeLine("R", "A", "1", "1");
  std::string c = MenuLine("M", "R", "1", " 1"), d = Ingredient("D", "2");
  // Records are taken by position, up to the count. A record whose source byte is not '1', '2' or
  // '3' is skipped but still uses up one place in the count. A record cut off before its source
  // byte is dropped. In "other sources", for example, the count of 5 covers all five records, and
  // only the last one goes to the ingredients.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> ingredients, recipes, menus;
  } cases[] = {
      {"interleaved", BackupHead("4") + a + '1' + c + '3' + b + '2' + d + '1', {a, d}, {b}, {c}},
      {"other sources",
       BackupHead("5") + a + '4' + b + ' ' + c + '\0' + d + 'x' + a + '1',
       {a},
       {},
       {}},
      {"count larger than records", BackupHead("9") + a + '1' + b + '2', {a}, {b}, {}},
      {"count of a billion", BackupHead("1000000000") + a + '1' + c + '3', {a}, {}, {c}},
      {"huge count", BackupHead("1E300") + c + '3', {}, {}, {c}},
      {"records after T", BackupHead("1") + a + '1' + d + '1', {a}, {}, {}},
      {"no number", BackupHead("six") + a + '1', {}, {}, {}},
      {"negative", BackupHead("-3") + a + '1', {}, {}, {}},
      {"truncated in a record", BackupHead("3") + a + '1' + b.substr(0, 150), {a}, {}, {}},
      {"truncated before the source", BackupHead("2") + a + '1' + b, {a}, {}, {}},
      {"truncated in record 1", "12", {}, {}, {}},
      {"empty", "", {}, {}, {}},
  };
  for (const Case& c : cases) {
    WriteBytes(backup_, c.bytes);
    SplitBackupResult r = SplitBackup(backup_);
    const std::vector<std::string>* expected[] = {&c.ingredients, &c.recipes, &c.menus};
    for (std::size_t k = 0; k < 3; ++k) {
      // A count that is not a number, or is negative, reads as 0. A count larger than the records
      // present gives only the records found.
      EXPECT_EQ(r.counts[k], static_cast<long long>(expected[k]->size())) << c.what << " " << k;
      EXPECT_EQ(r.files[k], RecordFile(k, *expected[k])) << c.what << " " << k;
    }
  }
}

TEST_F(BackupFileTest, MissingOrRandomBackupGivesValidRecordFiles) {
  SplitBackupResult missing = SplitBackup(tmp_.path() / "none.qz5");
  EXPECT_FALSE(missing.status.ok());
  // A missing backup fails, yet still yields three record files holding count 0.
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(missing.files[k], CountRec("0", k));

  // The fixed seed makes every round repeatable.
  std::mt19937 rng(6);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(rng() % 3000, '\0');
    // About one byte in eight is a source digit from '1' to '3', so that some records get sorted.
    for (char& ch : bytes) ch = static_cast<char>(rng() % 8 == 0 ? '1' + rng() % 3 : rng());
    // Even rounds begin with "99", so that their count record announces records to read.
    if (round % 2 == 0) bytes.replace(0, std::min<std::size_t>(bytes.size(), 2), "99");
    WriteBytes(backup_, bytes);
    SplitBackupResult r = SplitBackup(backup_);
    // Any file that exists can be split, whatever its bytes.
    ASSERT_TRUE(r.status.ok());
    long long total = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      // Each file is a count record plus one record of 210 bytes for each counted record.
      ASSERT_EQ(r.files[k].size(), 210u * (r.counts[k] + 1));
      EXPECT_EQ(r.files[k].substr(0, 210), CountRec(std::to_string(r.counts[k]), k));
      total += r.counts[k];
    }
    // No more records come out than there are 211-byte records in the input.
    EXPECT_LE(total * 211, static_cast<long long>(bytes.size()));
  }
}

TEST_F(BackupFileTest, FailedWriteLeavesTheEarlierBackupWhole) {
  WriteSample(data_);
  WriteBytes(backup_, "earlier");
  // A folder in place of the temporary file: nobody, root included, can
  // create the file.
  fs::create_directory(TemporaryPathFor(backup_));
  WriteBackupResult r = WriteBackup(data_, backup_);
  EXPECT_FALSE(r.status.ok());
  EXPECT_FALSE(r.Complete());
  EXPECT_EQ(FileBytes(backup_), "earlier");
  // The folder at the temporary path is left in place.
  EXPECT_TRUE(fs::is_directory(TemporaryPathFor(backup_)));

  // A target whose parent is a regular file.
  WriteBytes(tmp_.path() / "plain", "x");
  // The temporary file cannot be created under a regular file.
  EXPECT_FALSE(WriteBackup(data_, tmp_.path() / "plain" / "b.qz5").status.ok());
}

TEST_F(BackupFileTest, FullDiskLeavesTheEarlierBackupWhole) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  WriteSample(data_);
  WriteBytes(backup_, "earlier");
  // Writes through this link fail with no space left.
  fs::create_symlink("/dev/full", TemporaryPathFor(backup_));
  WriteBackupResult r = WriteBackup(data_, backup_);
  EXPECT_FALSE(r.status.ok());
  EXPECT_EQ(FileBytes(backup_), "earlier");
  // symlink_status looks at the link itself, so this shows that the failed write removed the link.
  EXPECT_FALSE(fs::exists(fs::symlink_status(TemporaryPathFor(backup_))));
}

// The check of a file reads it in pieces and agrees with the check of its
// bytes, also past the first piece.
TEST_F(BackupFileTest, CheckOfAFileAgreesWithTheCheckOfItsBytes) {
  // 5000 records make the file check read beyond its first piece.
  std::string big = BackupHead("5000");
  for (int i = 0; i < 5000; ++i) big += BackupRec("r", kSources[i % 3]);
  std::string badLate = big;
  // Setting the source byte of the last record to NUL gives kUnknownSource, found only late in the
  // file.
  badLate[211 * 5000 + 210] = '\0';
  std::string cases[] = {
      "", "abc", BackupHead("0"), BackupHead("3"), big, badLate, big + BackupRec("beyond", 'z')};
  for (const std::string& bytes : cases) {
    WriteBytes(backup_, bytes);
    BackupCheck a = CheckBackupBytes(bytes);
    BackupCheck b = CheckBackupFile(backup_);
    EXPECT_EQ(a.defect, b.defect) << bytes.size();
    EXPECT_EQ(a.total, b.total);
    EXPECT_EQ(a.present, b.present);
  }
  EXPECT_EQ(CheckBackupBytes(badLate).defect, BackupDefect::kUnknownSource);
  EXPECT_TRUE(CheckBackupBytes(big + BackupRec("beyond", 'z')).Whole());
  // A file that does not exist is reported as kUnreadable.
  EXPECT_EQ(CheckBackupFile(backup_.parent_path() / "absent").defect, BackupDefect::kUnreadable);
}

}  // namespace
}  // namespace rgm
