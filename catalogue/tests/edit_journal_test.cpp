#include "catalogue/edit_journal.h"

#include <gtest/gtest.h>

#include "base/paths.h"
#include "catalogue/tests/test_util.h"

namespace rgm {
namespace {

using namespace rgm::testing;
namespace fs = std::filesystem;

class EditJournalTest : public ::testing::Test {
 protected:
  TempFolder tmp_{"RecettesQZ"};
  fs::path data_ = tmp_.path();
  fs::path ingredients_ = data_ / "Ingredients.qz1";
  fs::path recipes_ = data_ / "Recettes.qz2";
  fs::path menus_ = data_ / "Menus.qz3";
  std::string before_[2] = {CountRecordBytes("1", 50) + Record({{0, "Farine"}}),
                            CountRecordBytes("0", 60)};

  void SetUp() override {
    WriteBytes(ingredients_, before_[0]);
    WriteBytes(recipes_, before_[1]);
  }
  void ExpectBefore() {
    EXPECT_EQ(FileBytes(ingredients_), before_[0]);
    EXPECT_EQ(FileBytes(recipes_), before_[1]);
    EXPECT_FALSE(fs::exists(menus_));
    EXPECT_FALSE(EditJournalExists(data_));
  }
  // An edit that changes two files and creates the third.
  Status Change() {
    WriteBytes(ingredients_, "changed");
    WriteBytes(menus_, "created");
    fs::remove(recipes_);
    return Status::Ok();
  }
};

TEST_F(EditJournalTest, AnEditThatSucceedsIsKept) {
  JournaledEdit r = RunJournaledEdit(data_, [&] { return Change(); });
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_EQ(FileBytes(ingredients_), "changed");
  EXPECT_EQ(FileBytes(menus_), "created");
  EXPECT_FALSE(EditJournalExists(data_));
}

TEST_F(EditJournalTest, AnEditThatFailsIsUndoneInEveryFile) {
  JournaledEdit r = RunJournaledEdit(data_, [&] {
    Change();
    return Status::IoError("disk full");
  });
  EXPECT_EQ(r.status.message(), "disk full");
  EXPECT_TRUE(r.ran);
  EXPECT_FALSE(r.pending);
  ExpectBefore();

  // The journal cannot be written: the edit does not run.
  fs::create_directory(EditJournalPath(data_).string() + ".tmp");
  bool ran = false;
  r = RunJournaledEdit(data_, [&] {
    ran = true;
    return Status::Ok();
  });
  EXPECT_FALSE(r.status.ok());
  EXPECT_FALSE(ran);
  EXPECT_FALSE(r.ran);
  fs::remove(EditJournalPath(data_).string() + ".tmp");

  // An earlier edit not put back yet: no other edit runs over it.
  ASSERT_TRUE(BeginEditJournal(data_).ok());
  r = RunJournaledEdit(data_, [&] { return Change(); });
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(FileBytes(ingredients_), before_[0]);
  ASSERT_TRUE(RollBackEditJournal(data_).ok());
}

// What a crash in the middle of an edit leaves: the journal puts every file
// back, byte for byte, and a missing file is removed again.
TEST_F(EditJournalTest, AJournalLeftByACrashPutsTheFilesBack) {
  ASSERT_TRUE(BeginEditJournal(data_).ok());
  Change();
  bool rolledBack = false;
  ASSERT_TRUE(RollBackEditJournal(data_, &rolledBack).ok());
  EXPECT_TRUE(rolledBack);
  ExpectBefore();
  ASSERT_TRUE(RollBackEditJournal(data_, &rolledBack).ok());
  EXPECT_FALSE(rolledBack);

  // A journal that is not one is dropped; the files stay as they are.
  for (std::string bad : {std::string(""), std::string("RGMJ1\n1"),
                          std::string("RGMJ1\n0") + std::string(20, '0') + "\nextra"}) {
    WriteBytes(EditJournalPath(data_), bad);
    EXPECT_EQ(RollBackEditJournal(data_).kind(), Status::Kind::kCorrupt);
    ExpectBefore();
  }
}

// A journal of the count and the overwritten records only: a roll-back
// writes them back and leaves the files the edit does not write.
TEST_F(EditJournalTest, AJournalOfRecordsPutsBackThoseRecordsAndTheCount) {
  EditJournalPlan plan;
  plan.keep = {EditJournalPlan::Keep::kCountAndRecords, EditJournalPlan::Keep::kNothing,
               EditJournalPlan::Keep::kNothing};
  plan.records[0] = {2};
  ASSERT_TRUE(BeginEditJournal(data_, plan).ok());
  WriteBytes(ingredients_, CountRecordBytes("2", 50) + Record({{0, "Sel"}}) + Record({{0, "Riz"}}));
  WriteBytes(recipes_, "not journaled");
  ASSERT_TRUE(RollBackEditJournal(data_).ok());
  EXPECT_EQ(FileBytes(ingredients_), before_[0] + Record({{0, "Riz"}}));
  EXPECT_EQ(FileBytes(recipes_), "not journaled");
  EXPECT_FALSE(EditJournalExists(data_));
}

}  // namespace
}  // namespace rgm
