#include "backup/backup_ops.h"

#include <gtest/gtest.h>

#include "backup_test_util.h"
#include "base/atomic_file.h"
#include "base/file_ops.h"

namespace rgm {
namespace {

using namespace rgm::testing;

class BackupOpsTest : public ::testing::Test {
 protected:
  TempFolder tmp_{"RecettesQZ"};
  fs::path data_ = tmp_.path();
  fs::path automatic_ = AutomaticBackupPath(data_);
  std::tm now_ = Time(3, 2, 2026, 9, 5, 7);
  fs::path dated_ = BackupsFolder(data_) / PathFromUtf8(DatedBackupName(now_));
  Sample sample_;

  void SetUp() override { fs::create_directories(BackupsFolder(data_)); }

  bool AnyRecordFile() {
    for (std::size_t k = 0; k < 3; ++k) {
      if (fs::exists(RecordPath(data_, k))) return true;
    }
    return false;
  }
  void ExpectSampleRecordFiles(const char* what) {
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(FileBytes(RecordPath(data_, k)), RecordFile(k, sample_.Of(k))) << what << " " << k;
    }
  }
  std::vector<fs::path> Listing() {
    std::vector<fs::path> names;
    for (const auto& e : fs::directory_iterator(data_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(BackupOpsTest, PathsOfTheDataFolder) {
  EXPECT_EQ(automatic_, data_ / PathFromUtf8("Derni\xC3\xA8re Sauvegarde.qz5"));
  EXPECT_EQ(BackupsFolder(data_), data_ / "Sauvegardes");
}

TEST_F(BackupOpsTest, ExitPacksAndTheNextStartRebuilds) {
  WriteSample(data_);
  ExitOutcome exit = ExitPacking(data_, now_);
  ASSERT_TRUE(exit.status.ok()) << exit.status.message();
  EXPECT_TRUE(exit.recordFilesDeleted);
  EXPECT_EQ(exit.total, 6);
  EXPECT_EQ(FileBytes(automatic_), SampleBackup());
  EXPECT_TRUE(exit.datedCopyStatus.ok());
  EXPECT_EQ(exit.datedCopy, dated_);
  EXPECT_EQ(FileBytes(dated_), SampleBackup());
  EXPECT_FALSE(AnyRecordFile());
  EXPECT_EQ(Listing(), (std::vector<fs::path>{automatic_.filename(), "Sauvegardes"}));

  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_EQ(start.action, StartupAction::kRestored);
  EXPECT_TRUE(start.startReloadTimer);
  EXPECT_TRUE(start.status.ok()) << start.status.message();
  EXPECT_EQ(start.restore.counts, (std::array<long long, 3>{2, 3, 1}));
  ExpectSampleRecordFiles("rebuilt");
  EXPECT_EQ(FileBytes(automatic_), SampleBackup());
  for (std::size_t k = 0; k < 3; ++k) EXPECT_FALSE(fs::exists(StagingPath(data_, k)));
}

TEST_F(BackupOpsTest, StartWithoutDataDoesNothing) {
  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_EQ(start.action, StartupAction::kNothing);
  EXPECT_FALSE(start.startReloadTimer);
  EXPECT_EQ(Listing(), std::vector<fs::path>{"Sauvegardes"});
}

TEST_F(BackupOpsTest, StartWithCurrentRecordFilesLeavesThemAsTheyAre) {
  WriteSample(data_);
  WriteBytes(automatic_, BackupHead("0"));
  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_EQ(start.action, StartupAction::kCurrent);
  EXPECT_TRUE(start.startReloadTimer);
  ExpectSampleRecordFiles("current");
}

TEST_F(BackupOpsTest, StartWithTwoRecordFilesRebuildsOnlyTheMissingOne) {
  WriteBytes(automatic_, SampleBackup());
  std::string ingredients = RecordFile(0, {Ingredient("Autre", "3")});
  std::string menus = RecordFile(2, {});
  WriteBytes(RecordPath(data_, 0), ingredients);
  WriteBytes(RecordPath(data_, 2), menus);

  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_EQ(start.action, StartupAction::kRestored);
  EXPECT_EQ(start.restore.replaced, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(start.restore.stagingLeft, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), ingredients);
  EXPECT_EQ(FileBytes(RecordPath(data_, 1)), RecordFile(1, sample_.recipes));
  EXPECT_EQ(FileBytes(RecordPath(data_, 2)), menus);
  EXPECT_EQ(FileBytes(StagingPath(data_, 0)), RecordFile(0, sample_.ingredients));
  EXPECT_FALSE(fs::exists(StagingPath(data_, 1)));
  EXPECT_EQ(FileBytes(StagingPath(data_, 2)), RecordFile(2, sample_.menus));
}

TEST_F(BackupOpsTest, StartWithOldFilesConvertsThem) {
  WriteBytes(RecordPath(data_, 0), Rec({{0, "1"}}, 60) + Rec({{0, "Farine"}, {50, "1.20"}}, 60));
  WriteBytes(RecordPath(data_, 1), RecordFile(1, sample_.recipes));
  WriteBytes(RecordPath(data_, 2), "");
  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_EQ(start.action, StartupAction::kConverted);
  EXPECT_TRUE(start.startReloadTimer);
  ASSERT_TRUE(start.status.ok()) << start.status.message();
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), RecordFile(0, {Rec({{0, "Farine"}, {50, "1.20"}})}));
  EXPECT_EQ(FileBytes(RecordPath(data_, 1)), RecordFile(1, sample_.recipes));
  EXPECT_TRUE(fs::exists(data_ / PathFromUtf8(DatedBackupName(now_))));
}

// The record files stay when the automatic backup cannot be written: the
// next start finds them and loads them as they are.
TEST_F(BackupOpsTest, ExitKeepsTheRecordFilesWhenTheBackupCannotBeWritten) {
  WriteBytes(automatic_, "previous good backup");
  for (int way = 0; way < 2; ++way) {
    WriteSample(data_);
    fs::path temporary = TemporaryPathFor(automatic_);
    if (way == 0) {
      fs::create_directory(temporary);
    } else {
      if (!fs::exists("/dev/full")) continue;
      fs::create_symlink("/dev/full", temporary);
    }
    ExitOutcome exit = ExitPacking(data_, now_);
    EXPECT_FALSE(exit.status.ok()) << way;
    EXPECT_FALSE(exit.recordFilesDeleted) << way;
    ExpectSampleRecordFiles("kept");
    EXPECT_EQ(FileBytes(automatic_), "previous good backup") << way;
    // The current catalogue still gets its dated copy.
    EXPECT_EQ(FileBytes(dated_), SampleBackup()) << way;

    fs::remove(temporary);
    StartupOutcome start = StartupCheck(data_, now_);
    EXPECT_EQ(start.action, StartupAction::kCurrent) << way;
    ExpectSampleRecordFiles("loaded");
  }
}

TEST_F(BackupOpsTest, DatedCopyFailureDoesNotStopTheExit) {
  WriteSample(data_);
  fs::remove(BackupsFolder(data_));
  WriteBytes(BackupsFolder(data_), "a file in place of the folder");
  ExitOutcome exit = ExitPacking(data_, now_);
  EXPECT_TRUE(exit.status.ok());
  EXPECT_TRUE(exit.recordFilesDeleted);
  EXPECT_FALSE(exit.datedCopyStatus.ok());
  EXPECT_EQ(FileBytes(automatic_), SampleBackup());
}

// A quit within the second after start-up, before the catalogue is loaded:
// the counts come from the record files, so nothing is lost.
TEST_F(BackupOpsTest, QuitBeforeTheReloadKeepsEveryRecord) {
  WriteBytes(automatic_, SampleBackup());
  ASSERT_EQ(StartupCheck(data_, now_).action, StartupAction::kRestored);
  ExitOutcome exit = ExitPacking(data_, now_);
  ASSERT_TRUE(exit.status.ok());
  EXPECT_EQ(exit.total, 6);
  EXPECT_EQ(FileBytes(automatic_), SampleBackup());

  // The same right after an import.
  ASSERT_EQ(StartupCheck(data_, now_).action, StartupAction::kRestored);
  fs::path other = tmp_.path().parent_path() / "other.qz5";
  Sample imported;
  imported.menus.push_back(MenuLine("Souper", "G\xE2teau", "0.30", " 2"));
  std::string importedBytes = SampleBackup(imported);
  importedBytes.replace(0, 1, "7");
  WriteBytes(other, importedBytes);
  ASSERT_TRUE(ImportBackup(other, data_).status.ok());
  ASSERT_TRUE(ExitPacking(data_, now_).status.ok());
  EXPECT_EQ(FileBytes(automatic_), importedBytes);
}

TEST_F(BackupOpsTest, ImportReplacesTheCatalogueAndRemovesItsCopy) {
  WriteBytes(automatic_, "automatic");
  WriteBytes(RecordPath(data_, 0), RecordFile(0, {Ingredient("Ancien", "1")}));
  WriteBytes(RecordPath(data_, 1), RecordFile(1, {}));
  fs::path usb = tmp_.path().parent_path() / "usb";
  fs::create_directories(usb);
  fs::path source = usb / PathFromUtf8(DatedBackupName(now_));
  WriteBytes(source, SampleBackup());

  ImportOutcome r = ImportBackup(source, data_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_TRUE(r.restored);
  EXPECT_EQ(r.temporaryCopyName, source.filename());
  EXPECT_TRUE(r.restore.temporaryCopyDeleted);
  ExpectSampleRecordFiles("imported");
  EXPECT_FALSE(fs::exists(data_ / source.filename()));
  EXPECT_EQ(FileBytes(source), SampleBackup());
  EXPECT_EQ(FileBytes(automatic_), "automatic");
  for (std::size_t k = 0; k < 3; ++k) EXPECT_FALSE(fs::exists(StagingPath(data_, k)));
}

// A backup that already lies in the data folder under its own name is the
// user's file: the import restores from it and keeps it.
TEST_F(BackupOpsTest, ImportOfAFileOfTheDataFolderKeepsIt) {
  fs::path inside = data_ / "mienne.qz5";
  WriteBytes(inside, SampleBackup());
  ImportOutcome r = ImportBackup(inside, data_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_TRUE(r.temporaryCopyName.empty());
  ExpectSampleRecordFiles("imported");
  EXPECT_EQ(FileBytes(inside), SampleBackup());

  // Also when it is reached by another spelling of the folder.
  fs::path again = data_ / ".." / data_.filename() / "mienne.qz5";
  ASSERT_TRUE(ImportBackup(again, data_).status.ok());
  EXPECT_EQ(FileBytes(inside), SampleBackup());
}

// A backup named like a file that the restore replaces must survive until it
// has been read, wherever it lies.
TEST_F(BackupOpsTest, ImportOfABackupNamedLikeARecordFileRestoresIt) {
  fs::path usb = tmp_.path().parent_path() / "cle";
  fs::create_directories(usb);
  WriteBytes(automatic_, "automatic");
  for (std::string_view name : {"Menus.qz3", "le2.qz2", "Derni\xC3\xA8re Sauvegarde.qz5"}) {
    fs::path source = usb / PathFromUtf8(name);
    WriteBytes(source, SampleBackup());
    ImportOutcome r = ImportBackup(source, data_);
    ASSERT_TRUE(r.status.ok()) << r.status.message();
    ExpectSampleRecordFiles("imported");
    EXPECT_EQ(FileBytes(source), SampleBackup());
    EXPECT_FALSE(fs::exists(data_ / r.temporaryCopyName));
    EXPECT_EQ(FileBytes(automatic_), "automatic") << name;
  }

  // Even the record file itself, chosen inside the data folder, is read
  // before the record files are replaced.
  fs::path inside = RecordPath(data_, 2);
  WriteBytes(inside, SampleBackup());
  ImportOutcome r = ImportBackup(inside, data_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  ExpectSampleRecordFiles("imported from the data folder");
}

TEST_F(BackupOpsTest, ImportThatCannotCopyChangesNothing) {
  WriteSample(data_);
  ImportOutcome r = ImportBackup(tmp_.path().parent_path() / "absent.qz5", data_);
  EXPECT_FALSE(r.status.ok());
  EXPECT_FALSE(r.restored);
  ExpectSampleRecordFiles("untouched");

  fs::path source = tmp_.path().parent_path() / "b.qz5";
  WriteBytes(source, BackupHead("0"));
  fs::create_directory(TemporaryPathFor(data_ / "b.qz5"));
  EXPECT_FALSE(ImportBackup(source, data_).status.ok());
  ExpectSampleRecordFiles("untouched");
}

// The record files are the only copy of the catalogue as edited since the
// start: they are deleted only once the staging files of the import are whole
// on disk. A full disk (or a folder in the way) leaves them as they were.
TEST_F(BackupOpsTest, ImportThatCannotWriteTheStagingFilesKeepsTheCatalogue) {
  fs::path source = tmp_.path().parent_path() / "autre.qz5";
  Sample other;
  other.ingredients.pop_back();
  std::string otherBytes = SampleBackup(other);
  otherBytes.replace(0, 1, "5");
  WriteBytes(source, otherBytes);
  for (int way = 0; way < 2; ++way) {
    WriteSample(data_);
    fs::path obstacle = StagingPath(data_, way == 0 ? 1 : 2);
    if (way == 0) {
      if (!fs::exists("/dev/full")) continue;
      fs::create_symlink("/dev/full", obstacle);
    } else {
      fs::create_directory(obstacle);
    }
    ImportOutcome r = ImportBackup(source, data_);
    EXPECT_FALSE(r.status.ok()) << way;
    EXPECT_FALSE(r.restored) << way;
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(RecordPath(data_, k)))) << way << k;
    }
    ExpectSampleRecordFiles("kept");
    EXPECT_FALSE(fs::exists(data_ / source.filename())) << way;
    fs::remove(obstacle);
  }
  ImportOutcome r = ImportBackup(source, data_);
  ASSERT_TRUE(r.restored) << r.status.message();
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), RecordFile(0, other.ingredients));
}

TEST_F(BackupOpsTest, ImportOfDamagedBackupsGivesAValidCatalogue) {
  fs::path source = tmp_.path().parent_path() / "x.qz5";
  std::string damaged[] = {"", "garbage", BackupHead("1000000000") + Ingredient("A", "1") + '1',
                           BackupHead("abc") + Ingredient("A", "1") + '1'};
  long long expected[] = {0, 0, 1, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    WriteBytes(source, damaged[i]);
    ImportOutcome r = ImportBackup(source, data_);
    EXPECT_TRUE(r.restored);
    EXPECT_EQ(r.restore.counts[0], expected[i]);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(FileBytes(RecordPath(data_, k)).substr(0, 210),
                CountRec(std::to_string(r.restore.counts[k]), k));
    }
  }
}

TEST_F(BackupOpsTest, InternalBackupWritesTheDatedFile) {
  WriteSample(data_);
  BackupOutcome first = InternalBackup(data_, now_);
  ASSERT_TRUE(first.Complete()) << first.status.message();
  EXPECT_EQ(first.file, dated_);
  EXPECT_EQ(FileBytes(dated_), SampleBackup());
  ExpectSampleRecordFiles("kept");

  // Twice in the same second: the second overwrites the first.
  WriteBytes(RecordPath(data_, 2), RecordFile(2, {}));
  ASSERT_TRUE(InternalBackup(data_, now_).Complete());
  EXPECT_EQ(FileBytes(dated_).size(), 6u * 211);

  // An incomplete backup leaves the earlier file as it was.
  fs::create_directory(TemporaryPathFor(dated_));
  EXPECT_FALSE(InternalBackup(data_, now_).Complete());
  EXPECT_EQ(FileBytes(dated_).size(), 6u * 211);
}

TEST_F(BackupOpsTest, ExportAppendsTheExtensionAndCopiesTheBytes) {
  EXPECT_EQ(ExportPathFor("/media/cle/ma sauvegarde"), fs::path("/media/cle/ma sauvegarde.qz5"));
  EXPECT_EQ(ExportPathFor("/media/cle/s.qz5"), fs::path("/media/cle/s.qz5"));
  EXPECT_EQ(ExportPathFor("/media/cle/s.QZ5"), fs::path("/media/cle/s.QZ5.qz5"));

  WriteSample(data_);
  BackupOutcome internal = InternalBackup(data_, now_);
  ASSERT_TRUE(internal.Complete());
  fs::path usb = tmp_.path().parent_path() / "usb";
  fs::create_directories(usb);
  ExportOutcome r = ExportBackup(internal.file, usb / "catalogue");
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_EQ(r.file, usb / "catalogue.qz5");
  EXPECT_EQ(FileBytes(r.file), SampleBackup());
  EXPECT_EQ(FileBytes(internal.file), SampleBackup());

  // A destination that cannot be written leaves the earlier export whole.
  fs::create_directory(TemporaryPathFor(usb / "catalogue.qz5"));
  WriteBytes(r.file, "earlier");
  EXPECT_FALSE(ExportBackup(internal.file, usb / "catalogue").status.ok());
  EXPECT_EQ(FileBytes(r.file), "earlier");
  WriteBytes(usb / "plain", "x");
  EXPECT_FALSE(ExportBackup(internal.file, usb / "plain" / "s.qz5").status.ok());
}

}  // namespace
}  // namespace rgm
