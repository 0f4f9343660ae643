// Every sequence that writes the data is ended at each of its file
// operations, and made to fail at each with ENOSPC and EIO: a restart must
// find the catalogue as it was before the sequence or as it is after it, and
// every file the user had.
#include <gtest/gtest.h>

#include <cstdio>

#include "backup/backup_ops.h"
#include "backup/crash/crash_driver.h"
#include "backup/tests/backup_test_util.h"
#include "catalogue/edit_journal.h"
#include "catalogue/record_file.h"

namespace rgm::crash {
namespace {

using namespace rgm::testing;

fs::path Data(const fs::path& root) { return DataFolder(root); }

// The sample catalogue with a selling price.
void WriteSampleFiles(const fs::path& root) {
  // The copy in the backups folder is a file the user had before the sequence, so every run must
  // leave it in place.
  WriteSample(Data(root));
  WriteBytes(Data(root) / kSellingPricesFileName,
             SellingPriceFile({SellingPrice("D\xEEner", "24.5", "10")}));
  fs::create_directories(BackupsFolder(Data(root)));
  WriteBytes(BackupsFolder(Data(root)) / "earlier.qz5", SampleBackup());
}

// Another catalogue: one ingredient, one recipe line and a selling price.
std::string OtherBackup() {
  // A catalogue different from the sample, so that a sequence that puts it in place gives an
  // "after" that a restart can tell apart from the "before".
  return BackupHead("3") + BackupRec(Ingredient("Sel", "0.50"), '1') +
         BackupRec(RecipeLine("Soupe", "Sel", "5", "00.01"), '2') +
         BackupRec(SellingPrice("Souper", "9", "5.5"), '4');
}

// The sample backup with a selling price (source '4').
std::string SampleBackupWithPrices() {
  // The first byte of the sample is changed before the record with source '4' is appended, so the
  // sample's records stay and a price is added.
  std::string bytes = SampleBackup();
  bytes.replace(0, 1, "7");
  return bytes + BackupRec(SellingPrice("D\xEEner", "24.5", "10"), '4');
}

void Check(const Sequence& sequence) {
  // The driver runs every crash, error, power-cut and double-fault point for the sequence; the
  // counts only report how many points ran.
  Counts counts = RunCrashAndErrorPoints(sequence);
  std::printf("%s\n", CountsLine(sequence.name, counts).c_str());
  ::testing::Test::RecordProperty("crashPoints", std::to_string(counts.crashPoints));
  ::testing::Test::RecordProperty("errorPoints", std::to_string(counts.errorPoints));
  ::testing::Test::RecordProperty("powerCutPoints", std::to_string(counts.powerCutPoints));
  // Without at least one counted operation no point would run, and an empty failure list would
  // pass without checking anything.
  EXPECT_GT(counts.operations, 0);
  // Each broken promise becomes its own failure, so one run reports all of them rather than only
  // the first.
  for (const std::string& f : counts.failures) ADD_FAILURE() << f;
}

TEST(CrashTest, ExitPacking) {
  Check({"exit packing",
         [](const fs::path& root) {
           WriteSampleFiles(root);
           // The automatic backup holds a different catalogue, so the catalogue before the exit is
           // the record files and not that backup.
           WriteBytes(AutomaticBackupPath(Data(root)), OtherBackup());
         },
         [](const fs::path& root) {
           ExitOutcome r = ExitPacking(Data(root), SequenceTime());
           // The exit counts as a success only when the packing, the dated copy and the deletion
           // of the record files all went through; any partial outcome makes the driver accept
           // "before" as well.
           return r.status.ok() && r.datedCopyStatus.ok() && r.recordFilesDeleted;
         }});
}

TEST(CrashTest, StartupRestore) {
  Check({"start-up restore",
         [](const fs::path& root) {
           fs::create_directories(BackupsFolder(Data(root)));
           // Only a backup exists and there are no record files, so the start-up check has to
           // rebuild the data from it.
           WriteBytes(AutomaticBackupPath(Data(root)), SampleBackup());
         },
         [](const fs::path& root) {
           StartupOutcome r = StartupCheck(Data(root), SequenceTime());
           return r.dataReady && r.status.ok();
         }});
}

TEST(CrashTest, StartupRestoreWithSellingPrices) {
  Check({"start-up restore (prices)",
         [](const fs::path& root) {
           fs::create_directories(BackupsFolder(Data(root)));
           WriteBytes(AutomaticBackupPath(Data(root)), SampleBackupWithPrices());
         },
         [](const fs::path& root) {
           StartupOutcome r = StartupCheck(Data(root), SequenceTime());
           return r.dataReady && r.status.ok();
         }});
}

TEST(CrashTest, StartupRestoreOfADamagedBackup) {
  Check({"start-up restore (damaged)",
         [](const fs::path& root) {
           fs::create_directories(BackupsFolder(Data(root)));
           // Extra bytes follow a valid backup, so the restore takes the damaged path.
           WriteBytes(AutomaticBackupPath(Data(root)), SampleBackup() + "cut");
         },
         [](const fs::path& root) {
           StartupOutcome r = StartupCheck(Data(root), SequenceTime());
           // In this path, success also requires the status of `damagedCopy` to be ok.
           return r.dataReady && r.status.ok() && r.damagedCopy.status.ok();
         }});
}

TEST(CrashTest, InternalBackup) {
  Check({"internal backup", WriteSampleFiles, [](const fs::path& root) {
           return InternalBackup(Data(root), SequenceTime()).Complete();
         }});
}

TEST(CrashTest, Export) {
  Check({"export",
         [](const fs::path& root) {
           WriteSampleFiles(root);
           fs::create_directories(root / "usb");
           // A file the user already has in the export folder, under the name the export targets.
           WriteBytes(root / "usb" / "cle.qz5", OtherBackup());
         },
         [](const fs::path& root) {
           BackupOutcome internal = InternalBackup(Data(root), SequenceTime());
           return internal.Complete() &&
                  ExportBackup(internal.file, root / "usb" / "cle").status.ok();
         },
         {"RecettesQZ/Sauvegardes", "usb"}});
}

TEST(CrashTest, Import) {
  Check({"import",
         [](const fs::path& root) {
           WriteSampleFiles(root);
           WriteBytes(AutomaticBackupPath(Data(root)), SampleBackup());
           fs::create_directories(root / "usb");
           WriteBytes(root / "usb" / "autre.qz5", OtherBackup());
         },
         [](const fs::path& root) {
           // Success is taken from `restored` alone; the file that was imported must stay in
           // "usb".
           return ImportBackup(root / "usb" / "autre.qz5", Data(root), SequenceTime()).restored;
         },
         {"RecettesQZ/Sauvegardes", "usb"}});
}

TEST(CrashTest, Conversion) {
  Check({"conversion",
         [](const fs::path& root) {
           fs::create_directories(BackupsFolder(Data(root)));
           // The record files are built by hand from fields at fixed offsets in records of width
           // 60 and 130, and file 2 is an empty record file; together they give the start-up check
           // something to convert.
           WriteBytes(RecordPath(Data(root), 0), Rec({{0, "2"}}, 60) +
                                                     Rec({{0, "Farine"}, {50, "1.20"}}, 60) +
                                                     Rec({{0, "Sucre"}, {50, "2"}}, 60));
           WriteBytes(RecordPath(Data(root), 1),
                      Rec({{0, "1"}}, 130) +
                          Rec({{0, "Tarte"}, {60, "Farine"}, {110, "200"}, {120, "00.24"}}, 130));
           WriteBytes(RecordPath(Data(root), 2), RecordFile(2, {}));
         },
         [](const fs::path& root) {
           StartupOutcome r = StartupCheck(Data(root), SequenceTime());
           // A start-up that reaches a usable state by any action other than `kConverted` counts
           // as not reporting success.
           return r.dataReady && r.status.ok() && r.action == StartupAction::kConverted;
         }});
}

// A change through the three files by each record rule (an update in place,
// an append, a rewrite), run through the edit journal.
TEST(CrashTest, JournaledEditOfTheThreeFiles) {
  Check({"edit journal (3 files)", WriteSampleFiles, [](const fs::path& root) {
           fs::path data = Data(root);
           return RunJournaledEdit(
                      data,
                      [&] {
                        // The three steps run in order and each runs only if the previous one
                        // succeeded, so `s` carries the first error and the journal sees a failure
                        // partway through the files.
                        Status s = UpdateInPlace(RecordPath(data, 0), 2,
                                                 MakeIngredientRecord("Farine", "1.40"));
                        if (s.ok())
                          s = Append(RecordPath(data, 1), RecordKind::kRecipeLine, 3,
                                     {MakeRecipeLineRecord("Pain", "Farine", "500", "00.70")});
                        if (s.ok()) s = Rewrite(RecordPath(data, 2), RecordKind::kMenuLine, {});
                        return s;
                      })
               .status.ok();
         }});
}

}  // namespace
}  // namespace rgm::crash
