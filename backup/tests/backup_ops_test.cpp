#include "backup/backup_ops.h"

#include <gtest/gtest.h>

#include <functional>

#include "backup/backup_messages.h"
#include "backup_test_util.h"
#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "catalogue/edit_journal.h"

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

// An automatic backup that the restore cannot read whole is kept byte for
// byte in the backups folder before anything can overwrite it; what it holds
// is restored.
TEST_F(BackupOpsTest, StartFromADamagedAutomaticBackupKeepsACopy) {
  std::string whole = SampleBackup();
  struct Case {
    std::string bytes;
    BackupDefect defect;
    std::array<long long, 3> counts;
  } cases[] = {
      {"", BackupDefect::kEmpty, {0, 0, 0}},
      {whole.substr(0, whole.size() - 100), BackupDefect::kPartialRecord, {2, 3, 0}},
      {"x" + whole.substr(1), BackupDefect::kNoCount, {0, 0, 0}},
      {"9" + whole.substr(1), BackupDefect::kCountBeyondEnd, {2, 3, 1}},
      {whole.substr(0, 211 * 3 - 1) + "7" + whole.substr(211 * 3),
       BackupDefect::kUnknownSource,
       {1, 3, 1}},
  };
  fs::path copy = BackupsFolder(data_) / PathFromUtf8(
                                             "Sauvegarde Endommag\xC3\xA9"
                                             "e du 03 02 2026 \xC3\xA0 09 05 07.qz5");
  for (const Case& c : cases) {
    fs::remove_all(BackupsFolder(data_));
    WriteBytes(automatic_, c.bytes);
    StartupOutcome start = StartupCheck(data_, now_);
    EXPECT_EQ(start.action, StartupAction::kRestored);
    EXPECT_EQ(start.automaticCheck.defect, c.defect) << c.bytes.size();
    EXPECT_TRUE(start.dataReady);
    EXPECT_TRUE(start.startReloadTimer);
    EXPECT_EQ(start.damagedCopy.file, copy);
    EXPECT_EQ(FileBytes(copy), c.bytes);
    EXPECT_EQ(start.restore.counts, c.counts) << c.bytes.size();

    // The exit replaces the automatic backup; the copy stays.
    ASSERT_TRUE(ExitPacking(data_, Time(3, 2, 2026, 9, 6, 0)).status.ok());
    EXPECT_EQ(FileBytes(copy), c.bytes);
  }

  // A whole backup gets no copy.
  fs::remove_all(BackupsFolder(data_));
  WriteBytes(automatic_, whole);
  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_TRUE(start.automaticCheck.Whole());
  EXPECT_FALSE(fs::exists(BackupsFolder(data_)));
}

// When the copy of a damaged backup or the staging files cannot be written,
// nothing is restored and the record files must not be used: the next start
// tries again with the automatic backup as it was.
TEST_F(BackupOpsTest, StartThatCannotRestoreSafelyLeavesEverything) {
  std::string damaged = SampleBackup() + "tail";
  WriteBytes(automatic_, damaged);
  fs::remove(BackupsFolder(data_));
  WriteBytes(BackupsFolder(data_), "a file in place of the folder");
  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_FALSE(start.dataReady);
  EXPECT_FALSE(start.startReloadTimer);
  EXPECT_FALSE(start.damagedCopy.status.ok());
  EXPECT_FALSE(AnyRecordFile());
  EXPECT_EQ(FileBytes(automatic_), damaged);
  fs::remove(BackupsFolder(data_));

  WriteBytes(automatic_, SampleBackup());
  fs::create_directory(StagingPath(data_, 2));
  start = StartupCheck(data_, now_);
  EXPECT_FALSE(start.dataReady);
  EXPECT_FALSE(start.startReloadTimer);
  EXPECT_FALSE(start.restore.staged);
  EXPECT_FALSE(AnyRecordFile());
  EXPECT_FALSE(fs::exists(StagingPath(data_, 0)));
  fs::remove(StagingPath(data_, 2));

  start = StartupCheck(data_, now_);
  EXPECT_TRUE(start.dataReady);
  ExpectSampleRecordFiles("next start");
}

// Old-format files that the conversion could not convert are never loaded,
// rewritten, packed or deleted: the next start tries again.
TEST_F(BackupOpsTest, FailedConversionKeepsTheOldFilesForTheNextStart) {
  std::string old[3] = {Rec({{0, "1"}}, 60) + Rec({{0, "Farine"}, {50, "1.20"}}, 60),
                        Rec({{0, "0"}}, 130), Rec({{0, "0"}}, 130)};
  for (std::size_t k = 0; k < 3; ++k) WriteBytes(RecordPath(data_, k), old[k]);
  WriteBytes(automatic_, "automatic");
  fs::create_directory(StagingPath(data_, 1));
  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_EQ(start.action, StartupAction::kConverted);
  EXPECT_FALSE(start.status.ok());
  EXPECT_FALSE(start.dataReady);
  EXPECT_FALSE(start.startReloadTimer);
  EXPECT_EQ(start.conversion.file, StagingPath(data_, 1));

  EXPECT_FALSE(InternalBackup(data_, now_).Complete());
  ExitOutcome exit = ExitPacking(data_, now_);
  EXPECT_FALSE(exit.status.ok());
  EXPECT_FALSE(exit.recordFilesDeleted);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(FileBytes(RecordPath(data_, k)), old[k]) << k;
  EXPECT_EQ(FileBytes(automatic_), "automatic");

  fs::remove(StagingPath(data_, 1));
  start = StartupCheck(data_, now_);
  EXPECT_TRUE(start.status.ok()) << start.status.message();
  EXPECT_TRUE(start.dataReady);
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), RecordFile(0, {Rec({{0, "Farine"}, {50, "1.20"}})}));
}

// A backup or an export that cannot be written says why, with its file.
TEST_F(BackupOpsTest, FailedBackupsNameTheirFile) {
  WriteSample(data_);
  fs::create_directory(TemporaryPathFor(dated_));
  BackupOutcome internal = InternalBackup(data_, now_);
  EXPECT_FALSE(internal.Complete());
  EXPECT_EQ(internal.file, dated_);
  EXPECT_NE(internal.status.message().find(PathText(dated_)), std::string::npos)
      << internal.status.message();
  fs::remove(TemporaryPathFor(dated_));

  if (fs::exists("/dev/full")) {
    fs::path usb = tmp_.path().parent_path() / "usb";
    fs::create_directories(usb);
    fs::create_symlink("/dev/full", TemporaryPathFor(usb / "s.qz5"));
    ASSERT_TRUE(InternalBackup(data_, now_).Complete());
    ExportOutcome r = ExportBackup(dated_, usb / "s");
    EXPECT_FALSE(r.status.ok());
    EXPECT_NE(r.status.message().find("No space left"), std::string::npos) << r.status.message();
    EXPECT_EQ(r.file, usb / "s.qz5");
    EXPECT_FALSE(fs::exists(r.file));
  }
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
  ASSERT_TRUE(ImportBackup(other, data_, now_).status.ok());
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

  ImportOutcome r = ImportBackup(source, data_, now_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_TRUE(r.restored);
  EXPECT_EQ(r.temporaryCopyName, ImportJournalPath(data_).filename());
  EXPECT_TRUE(r.restore.temporaryCopyDeleted);
  EXPECT_FALSE(fs::exists(ImportJournalPath(data_)));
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
  ImportOutcome r = ImportBackup(inside, data_, now_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_FALSE(fs::exists(ImportJournalPath(data_)));
  ExpectSampleRecordFiles("imported");
  EXPECT_EQ(FileBytes(inside), SampleBackup());

  // Also when it is reached by another spelling of the folder.
  fs::path again = data_ / ".." / data_.filename() / "mienne.qz5";
  ASSERT_TRUE(ImportBackup(again, data_, now_).status.ok());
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
    ImportOutcome r = ImportBackup(source, data_, now_);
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
  ImportOutcome r = ImportBackup(inside, data_, now_);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  ExpectSampleRecordFiles("imported from the data folder");
}

TEST_F(BackupOpsTest, ImportThatCannotCopyChangesNothing) {
  WriteSample(data_);
  ImportOutcome r = ImportBackup(tmp_.path().parent_path() / "absent.qz5", data_, now_);
  EXPECT_FALSE(r.status.ok());
  EXPECT_FALSE(r.restored);
  ExpectSampleRecordFiles("untouched");

  fs::path source = tmp_.path().parent_path() / "b.qz5";
  WriteBytes(source, BackupHead("0"));
  fs::create_directory(TemporaryPathFor(ImportJournalPath(data_)));
  EXPECT_FALSE(ImportBackup(source, data_, now_).status.ok());
  ExpectSampleRecordFiles("untouched");
  EXPECT_FALSE(fs::exists(ImportJournalPath(data_)));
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
    ImportOutcome r = ImportBackup(source, data_, now_);
    EXPECT_FALSE(r.status.ok()) << way;
    EXPECT_FALSE(r.restored) << way;
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(RecordPath(data_, k)))) << way << k;
    }
    ExpectSampleRecordFiles("kept");
    EXPECT_FALSE(fs::exists(data_ / source.filename())) << way;
    fs::remove(obstacle);
  }
  ImportOutcome r = ImportBackup(source, data_, now_);
  ASSERT_TRUE(r.restored) << r.status.message();
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), RecordFile(0, other.ingredients));
}

// A file that is not a whole backup is refused before anything changes: no
// record file, no backup, no copy.
TEST_F(BackupOpsTest, ImportRefusesWhatIsNotAWholeBackup) {
  std::string one = BackupRec(Ingredient("A", "1"), '1');
  struct Case {
    std::string bytes;
    BackupDefect defect;
  } cases[] = {
      {"", BackupDefect::kEmpty},
      {"Ceci est un texte.\n", BackupDefect::kPartialRecord},
      {BackupHead("1") + one + "x", BackupDefect::kPartialRecord},
      {BackupHead("abc") + one, BackupDefect::kNoCount},
      {BackupHead("") + one, BackupDefect::kNoCount},
      {BackupHead("2") + one, BackupDefect::kCountBeyondEnd},
      {BackupHead("1000000000") + one, BackupDefect::kCountBeyondEnd},
      {BackupHead("1") + BackupRec(Ingredient("A", "1"), '5'), BackupDefect::kUnknownSource},
  };
  WriteSample(data_);
  fs::path source = tmp_.path().parent_path() / "x.qz5";
  for (const Case& c : cases) {
    WriteBytes(source, c.bytes);
    ImportOutcome r = ImportBackup(source, data_, now_);
    EXPECT_FALSE(r.status.ok()) << c.bytes.size();
    EXPECT_FALSE(r.restored);
    EXPECT_EQ(r.check.defect, c.defect) << c.bytes.size();
    ExpectSampleRecordFiles("refused");
    EXPECT_EQ(Listing(), (std::vector<fs::path>{"Ingredients.qz1", "Menus.qz3", "Recettes.qz2",
                                                "Sauvegardes"}));
    EXPECT_TRUE(fs::is_empty(BackupsFolder(data_)));
    EXPECT_EQ(FileBytes(source), c.bytes);
  }
  EXPECT_EQ(ImportBackup(source.parent_path() / "absent.qz5", data_, now_).check.defect,
            BackupDefect::kUnreadable);

  // Records after the count (a backup rewritten over a longer one) and an
  // empty catalogue are whole backups.
  WriteBytes(source, BackupHead("1") + one + BackupRec("reste", '9'));
  EXPECT_TRUE(ImportBackup(source, data_, now_).restored);
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), RecordFile(0, {Ingredient("A", "1")}));
  WriteBytes(source, BackupHead("0"));
  EXPECT_TRUE(ImportBackup(source, data_, now_).restored);
  EXPECT_EQ(FileBytes(RecordPath(data_, 0)), RecordFile(0, {}));
}

// The catalogue that an import replaces is saved first as a dated internal
// backup of its own name: importing that backup gives it back.
TEST_F(BackupOpsTest, ImportSavesTheCurrentCatalogueFirst) {
  WriteSample(data_);
  fs::path source = tmp_.path().parent_path() / "vide.qz5";
  WriteBytes(source, BackupHead("0"));
  ImportOutcome r = ImportBackup(source, data_, now_);
  ASSERT_TRUE(r.restored) << r.status.message();
  fs::path saved = BackupsFolder(data_) / PathFromUtf8(
                                              "Sauvegarde avant Importation du 03 02 2026 "
                                              "\xC3\xA0 09 05 07.qz5");
  EXPECT_EQ(r.saved.file, saved);
  EXPECT_FALSE(r.saved.rawFiles);
  EXPECT_EQ(FileBytes(saved), SampleBackup());
  EXPECT_EQ(FileBytes(RecordPath(data_, 1)), RecordFile(1, {}));

  std::tm later = Time(3, 2, 2026, 9, 6, 0);
  ASSERT_TRUE(ImportBackup(saved, data_, later).restored);
  ExpectSampleRecordFiles("undone");

  // A dated backup made and imported within one second is read as it was.
  ASSERT_TRUE(InternalBackup(data_, later).Complete());
  fs::path dated = BackupsFolder(data_) / PathFromUtf8(DatedBackupName(later));
  ASSERT_TRUE(ImportBackup(source, data_, later).restored);
  ASSERT_TRUE(ImportBackup(dated, data_, later).restored);
  ExpectSampleRecordFiles("the dated backup");

  // The backup cannot be written: the import is refused.
  fs::path preImport = BackupsFolder(data_) / PathFromUtf8(PreImportBackupName(later));
  fs::remove(preImport);
  fs::create_directory(TemporaryPathFor(preImport));
  r = ImportBackup(source, data_, later);
  EXPECT_FALSE(r.restored);
  EXPECT_FALSE(r.saved.status.ok());
  ExpectSampleRecordFiles("kept");
}

// Record files that cannot be packed (old format, damaged) are kept byte for
// byte in a dated folder before the import replaces them.
TEST_F(BackupOpsTest, ImportKeepsRecordFilesThatCannotBePacked) {
  std::string old = Rec({{0, "1"}}, 60) + Rec({{0, "Farine"}, {50, "1.20"}}, 60);
  std::string damaged = CountRec("100000", 1);
  WriteBytes(RecordPath(data_, 0), old);
  WriteBytes(RecordPath(data_, 1), damaged);
  fs::path source = tmp_.path().parent_path() / "s.qz5";
  WriteBytes(source, SampleBackup());
  ImportOutcome r = ImportBackup(source, data_, now_);
  ASSERT_TRUE(r.restored) << r.status.message();
  EXPECT_TRUE(r.saved.rawFiles);
  EXPECT_EQ(r.saved.file, BackupsFolder(data_) / PathFromUtf8(PreImportFilesFolderName(now_)));
  EXPECT_EQ(FileBytes(r.saved.file / "Ingredients.qz1"), old);
  EXPECT_EQ(FileBytes(r.saved.file / "Recettes.qz2"), damaged);
  EXPECT_FALSE(fs::exists(r.saved.file / "Menus.qz3"));
  ExpectSampleRecordFiles("imported");
}

// An import cut short once its copy is in place is completed by the next
// start; the catalogue is then the imported one.
TEST_F(BackupOpsTest, StartCompletesAnImportCutShort) {
  WriteBytes(RecordPath(data_, 0), RecordFile(0, {Ingredient("Ancien", "1")}));
  WriteBytes(RecordPath(data_, 1), RecordFile(1, {}));
  WriteBytes(ImportJournalPath(data_), SampleBackup());
  WriteBytes(StagingPath(data_, 0), "half");
  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_TRUE(start.importCompleted);
  EXPECT_TRUE(start.dataReady);
  EXPECT_EQ(start.action, StartupAction::kCurrent);
  ExpectSampleRecordFiles("completed");
  EXPECT_EQ(Listing(),
            (std::vector<fs::path>{"Ingredients.qz1", "Menus.qz3", "Recettes.qz2", "Sauvegardes"}));

  // A copy that no longer reads as a backup is dropped; the files stay.
  WriteBytes(ImportJournalPath(data_), "half a co");
  start = StartupCheck(data_, now_);
  EXPECT_FALSE(start.importCompleted);
  EXPECT_FALSE(fs::exists(ImportJournalPath(data_)));
  ExpectSampleRecordFiles("kept");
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

namespace rgm {
namespace {

// A damaged edit journal is never dropped without a word: the start, the
// exit and an import each keep a byte-identical copy in "Sauvegardes", say
// so, and go on with the record files as they are.
TEST_F(BackupOpsTest, ADamagedEditJournalIsKeptAndTold) {
  const std::string damaged = "RGMJ2\n1" + std::string(20, '0') + "\ncut short";
  const fs::path copy = BackupsFolder(data_) / PathFromUtf8(DamagedJournalName(now_));
  const struct {
    const char* name;
    std::function<JournalOutcome()> run;
  } cases[] = {
      {"start", [&] { return StartupCheck(data_, now_).journal; }},
      {"exit", [&] { return ExitPacking(data_, now_).journal; }},
      {"import",
       [&] {
         const fs::path chosen = tmp_.path().parent_path() / "choisie.qz5";
         WriteBytes(chosen, SampleBackup());
         return ImportBackup(chosen, data_, now_).journal;
       }},
      {"internal backup",
       [&] {
         InternalBackup(data_, now_);
         JournalOutcome told;
         told.damaged = fs::exists(copy);
         return told;
       }},
  };
  for (const auto& c : cases) {
    WriteSample(data_);
    fs::remove(copy);
    WriteBytes(EditJournalPath(data_), damaged);
    const JournalOutcome journal = c.run();
    EXPECT_TRUE(journal.damaged) << c.name;
    EXPECT_TRUE(journal.status.ok()) << c.name;
    EXPECT_EQ(FileBytes(copy), damaged) << c.name;
    EXPECT_FALSE(fs::exists(EditJournalPath(data_))) << c.name;
    if (std::string(c.name) != "internal backup") {
      EXPECT_FALSE(JournalMessage(journal).empty()) << c.name;
    }
  }
  // The copy cannot be kept: the journal stays and nothing is written.
  WriteSample(data_);
  WriteBytes(EditJournalPath(data_), damaged);
  fs::remove_all(BackupsFolder(data_));
  WriteBytes(BackupsFolder(data_), "a file where the folder should be");
  StartupOutcome start = StartupCheck(data_, now_);
  EXPECT_FALSE(start.dataReady);
  EXPECT_EQ(FileBytes(EditJournalPath(data_)), damaged);
  const BackupMessage told = StartupMessage(start, data_);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.title, "Modification Interrompue...");
  ExpectSampleRecordFiles("journal kept");
}

// A first append to an empty file cut short leaves record 1 as zero bytes:
// a current file without records, never an old-format file to convert.
TEST_F(BackupOpsTest, ACountRecordOfZeroBytesOrSpacesIsAnEmptyCurrentFile) {
  for (const std::string& count : {std::string(210, '\0'), std::string(210, ' ')}) {
    WriteSample(data_);
    WriteBytes(RecordPath(data_, 0), count + RecordFile(0, sample_.Of(0)).substr(210));
    StartupOutcome start = StartupCheck(data_, now_);
    EXPECT_EQ(start.action, StartupAction::kCurrent);
    EXPECT_FALSE(fs::exists(data_ / PathFromUtf8(DatedBackupName(now_))));
  }
}

}  // namespace
}  // namespace rgm
