/*
 * Tests how selling prices travel through the backup file. In a backup they follow the three
 * record files as records tagged with source '4'. The tests cover exit packing and the restore at
 * the next start, the three-file split that drops source '4', and restoring a backup without
 * prices. They also cover an internal backup and an import that carries the prices. After each
 * restore the sample record files must match byte for byte, and the price staging file must be
 * gone.
 */
#include <gtest/gtest.h>

#include "backup/backup_file.h"
#include "backup/backup_ops.h"
#include "backup_test_util.h"
#include "catalogue/catalogue.h"

namespace rgm {
namespace {

using namespace rgm::testing;

class SellingPriceBackupTest : public ::testing::Test {
 protected:
  TempFolder tmp_{"RecettesQZ"};
  fs::path data_ = tmp_.path();
  // The selling-price file in the data folder, written and checked directly by the tests.
  fs::path prices_ = data_ / kSellingPricesFileName;
  std::tm now_ = Time(3, 2, 2026, 9, 5, 7);
  Sample sample_;
  std::vector<std::string> priceRecords_ = {SellingPrice("D\xEEner", "24.5", "10"),
                                            SellingPrice("Midi", "12", "5.5")};

  // The backups folder must exist before each test.
  void SetUp() override { fs::create_directories(BackupsFolder(data_)); }

  // The sample backup with the selling prices after the three files.
  std::string BackupWithPrices() const {
    // The head's total of 8 counts the sample records plus the two prices, the same total
    // ExitPacking reports.
    std::string out = BackupHead("8");
    for (std::size_t k = 0; k < 3; ++k) {
      // Each record is followed by its one-byte source, kSources[k] for the file it came from.
      for (const std::string& r : sample_.Of(k)) out += r + kSources[k];
    }
    // Prices come last, each tagged '4'.
    for (const std::string& r : priceRecords_) out += r + '4';
    return out;
  }
  void ExpectSampleRecordFiles(const char* what) {
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(FileBytes(RecordPath(data_, k)), RecordFile(k, sample_.Of(k))) << what << " " << k;
    }
  }
};

TEST_F(SellingPriceBackupTest, ExitPacksThePricesAsSourceFourAndTheStartRebuildsThem) {
  WriteSample(data_);
  WriteBytes(prices_, SellingPriceFile(priceRecords_));
  ExitOutcome exit = ExitPacking(data_, now_);
  ASSERT_TRUE(exit.status.ok()) << exit.status.message();
  // Exit packing deletes the record files, and with them the price file (checked below), leaving
  // only the automatic backup.
  EXPECT_TRUE(exit.recordFilesDeleted);
  EXPECT_EQ(exit.total, 8);
  EXPECT_EQ(FileBytes(AutomaticBackupPath(data_)), BackupWithPrices());
  EXPECT_FALSE(fs::exists(prices_));

  StartupOutcome start = StartupCheck(data_, now_);
  ASSERT_TRUE(start.status.ok()) << start.status.message();
  EXPECT_EQ(start.action, StartupAction::kRestored);
  EXPECT_TRUE(start.automaticCheck.Whole());
  // Two prices are rebuilt from the source-'4' records, replacing whatever price file was there.
  EXPECT_EQ(start.restore.sellingPrices, 2);
  EXPECT_TRUE(start.restore.sellingPricesReplaced);
  ExpectSampleRecordFiles("rebuilt");
  EXPECT_EQ(FileBytes(prices_), SellingPriceFile(priceRecords_));
  EXPECT_FALSE(fs::exists(data_ / std::string(kSellingPriceStagingName)));
}

// Whoever restores only the sources '1' to '3' (the three-file split, an
// earlier version) gets the other files byte for byte, prices skipped.
TEST_F(SellingPriceBackupTest, TheThreeFileRestoreSkipsTheSellingPrices) {
  const fs::path backup = data_ / "b.qz5";
  WriteBytes(backup, BackupWithPrices());
  const std::array<fs::path, 3> targets = {data_ / "a1", data_ / "a2", data_ / "a3"};
  // The file split writes only sources '1' to '3'; the source-'4' price records are dropped, not
  // written into any target.
  SplitIntoFilesResult split = SplitBackupIntoFiles(backup, targets);
  ASSERT_TRUE(split.status.ok());
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(FileBytes(targets[k]), RecordFile(k, sample_.Of(k))) << k;
  }
  SplitBackupResult inMemory = SplitBackupBytes(BackupWithPrices());
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(inMemory.files[k], RecordFile(k, sample_.Of(k))) << k;
  }
  // The in-memory split also rebuilds the price file from the source-'4' records.
  EXPECT_EQ(inMemory.sellingPricesFile, SellingPriceFile(priceRecords_));
  // A backup with price records still checks as whole.
  EXPECT_TRUE(CheckBackupBytes(BackupWithPrices()).Whole());
}

TEST_F(SellingPriceBackupTest, ABackupWithoutPricesRestoresWithNoSellingPrice) {
  WriteBytes(AutomaticBackupPath(data_), SampleBackup());
  StartupOutcome start = StartupCheck(data_, now_);
  ASSERT_TRUE(start.status.ok()) << start.status.message();
  ExpectSampleRecordFiles("restored");
  Catalogue c;
  LoadOutcome prices;
  LoadAll(data_, c, &prices);
  EXPECT_TRUE(prices.ok);
  // A restore from a backup without price records loads no selling price.
  EXPECT_EQ(c.SellingPriceCount, 0);

  // An import of such a backup leaves no price of the catalogue it replaces.
  WriteBytes(prices_, SellingPriceFile(priceRecords_));
  // The source sits outside the data folder, beside the temporary folder.
  const fs::path source = tmp_.path().parent_path() / "sans prix.qz5";
  WriteBytes(source, SampleBackup());
  ImportOutcome imported = ImportBackup(source, data_, now_);
  ASSERT_TRUE(imported.status.ok()) << imported.status.message();
  // The import writes an empty price file in place of the two prices, rather than keeping the old
  // file.
  EXPECT_EQ(FileBytes(prices_), SellingPriceFile({}));
  ExpectSampleRecordFiles("imported");
}

TEST_F(SellingPriceBackupTest, InternalBackupAndImportCarryThePrices) {
  WriteSample(data_);
  WriteBytes(prices_, SellingPriceFile(priceRecords_));
  BackupOutcome backup = InternalBackup(data_, now_);
  ASSERT_TRUE(backup.status.ok()) << backup.status.message();
  EXPECT_EQ(FileBytes(backup.file), BackupWithPrices());

  const fs::path source = tmp_.path().parent_path() / "avec prix.qz5";
  WriteBytes(source, BackupWithPrices());
  fs::remove(prices_);
  // The price file is removed and the ingredients are emptied, so the import must rebuild both.
  WriteBytes(RecordPath(data_, 0), RecordFile(0, {}));
  ImportOutcome imported = ImportBackup(source, data_, Time(4, 2, 2026, 9, 5, 7));
  ASSERT_TRUE(imported.status.ok()) << imported.status.message();
  EXPECT_EQ(imported.restore.sellingPrices, 2);
  ExpectSampleRecordFiles("imported");
  EXPECT_EQ(FileBytes(prices_), SellingPriceFile(priceRecords_));
  EXPECT_FALSE(fs::exists(data_ / std::string(kSellingPriceStagingName)));
}

}  // namespace
}  // namespace rgm
