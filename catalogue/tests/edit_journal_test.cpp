#include "catalogue/edit_journal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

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

}

// A journal cut short or changed is never applied nor dropped: it stays
// until a copy of it is kept, and the files stay as they are.
TEST_F(EditJournalTest, ADamagedJournalStaysUntilACopyIsKept) {
  ASSERT_TRUE(BeginEditJournal(data_).ok());
  const std::string whole = FileBytes(EditJournalPath(data_));
  ASSERT_EQ(whole.substr(0, 6), "RGMJ2\n");
  std::string flipped = whole;
  flipped[whole.size() / 2] ^= 0x01;
  Change();
  for (const std::string& bad :
       {std::string(""), std::string("RGMJ1\n1"), whole.substr(0, whole.size() - 1),
        whole.substr(0, whole.size() / 2), flipped,
        std::string("RGMJ1\n0") + std::string(20, '0') + "\nextra"}) {
    WriteBytes(EditJournalPath(data_), bad);
    EXPECT_EQ(RollBackEditJournal(data_).kind(), Status::Kind::kCorrupt);
    EXPECT_TRUE(EditJournalExists(data_));
    EXPECT_EQ(FileBytes(ingredients_), "changed");
  }
  const fs::path copy = data_ / "Sauvegardes" / "journal.qzj";
  fs::create_directories(copy.parent_path());
  ASSERT_TRUE(SetAsideEditJournal(data_, copy).ok());
  EXPECT_EQ(FileBytes(copy), "RGMJ1\n0" + std::string(20, '0') + "\nextra");
  EXPECT_FALSE(EditJournalExists(data_));
}

// A journal that names a record past the end of its file (which an edit
// never shortens), or of a file that is not there, is not this catalogue's:
// it is damaged, and nothing is written at the offset it names.
TEST_F(EditJournalTest, AJournalOfRecordsBeyondTheFileIsDamaged) {
  auto entry = [](long long count, long long n) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%020lld%020lld", count, n);
    std::string bytes = std::string(digits) + std::string(210, 'x');
    std::snprintf(digits, sizeof digits, "%020zu", bytes.size());
    return "3" + std::string(digits) + "\n" + bytes;
  };
  const std::string nothing = "2" + std::string(20, '0') + "\n";
  for (const auto& [count, n] : {std::pair{1LL, 5LL}, std::pair{400000000000LL, 400000000000LL}}) {
    WriteBytes(EditJournalPath(data_), "RGMJ1\n" + entry(count, n) + nothing + nothing);
    EXPECT_EQ(RollBackEditJournal(data_).kind(), Status::Kind::kCorrupt) << n;
    EXPECT_EQ(FileBytes(ingredients_), before_[0]) << n;
    fs::remove(EditJournalPath(data_));
  }
  WriteBytes(EditJournalPath(data_), "RGMJ1\n" + nothing + nothing + entry(1, 2));
  EXPECT_EQ(RollBackEditJournal(data_).kind(), Status::Kind::kCorrupt);
  EXPECT_FALSE(fs::exists(menus_));
}

// A journal written by the earlier version (no hash line) is still applied.
TEST_F(EditJournalTest, AnEarlierJournalWithoutHashIsApplied) {
  ASSERT_TRUE(BeginEditJournal(data_).ok());
  std::string journal = FileBytes(EditJournalPath(data_));
  journal = "RGMJ1\n" + journal.substr(6, journal.size() - 6 - 25);
  WriteBytes(EditJournalPath(data_), journal);
  Change();
  ASSERT_TRUE(RollBackEditJournal(data_).ok());
  ExpectBefore();
}

// A journal closed by the FNV-1a hash line of the earlier version is still
// applied; the same journal with a wrong FNV-1a hash is damaged.
TEST_F(EditJournalTest, AnEarlierJournalWithTheFnvHashIsApplied) {
  ASSERT_TRUE(BeginEditJournal(data_).ok());
  const std::string written = FileBytes(EditJournalPath(data_));
  const std::string body = written.substr(0, written.size() - 25);
  std::uint64_t h = 14695981039346656037ull;
  for (char c : body) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(h));
  WriteBytes(EditJournalPath(data_), body + "\nFNV1A64 " + std::string(digits, 16));
  Change();
  ASSERT_TRUE(RollBackEditJournal(data_).ok());
  ExpectBefore();
  digits[0] = digits[0] == '0' ? '1' : '0';
  WriteBytes(EditJournalPath(data_), body + "\nFNV1A64 " + std::string(digits, 16));
  EXPECT_EQ(RollBackEditJournal(data_).kind(), Status::Kind::kCorrupt);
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
