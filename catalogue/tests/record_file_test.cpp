/*
 * Tests the fixed-width record layer, in which every record is 210 bytes and record 1 of a file is
 * the count record, so data records start at record 2. It covers building records field by field,
 * reading counts and records with zeros in place of bytes past the end of the file, and appending.
 * It also covers rewriting through a file written beside the original and then renamed, and
 * writing one record in place. The fault tests arm a failure or a crash at the Nth file operation
 * counted since StartFileOpCount. They then check that the old bytes, or the complete new ones,
 * are what remains on disk.
 */
#include "catalogue/record_file.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include "base/tests/child_test_run.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>

#include "base/errno_status.h"
#include "base/file_faults.h"
#include "base/paths.h"
#include "catalogue/tests/test_util.h"

namespace rgm {
namespace {

using testing::CountRecordBytes;
using testing::FileBytes;
using testing::Record;
using testing::TempFolder;
using testing::WriteBytes;

// Copies all of the record's bytes, NULs included, into a string, so that EXPECT_EQ can compare it
// with expected file bytes and print any difference.
std::string Bytes(const RecordBytes& r) { return std::string(r.data(), r.size()); }

// `r{}` zero-fills the record first, so a shorter string leaves zeros after it, and a string
// longer than a record is cut to the record size.
RecordBytes FromString(const std::string& s) {
  RecordBytes r{};
  std::copy_n(s.begin(), std::min(s.size(), r.size()), r.begin());
  return r;
}

// Only the name and ingredient fields are set; every other field keeps what BlankRecord put there,
// which is what the expected file bytes below rely on.
RecordBytes Recipe(const std::string& name, const std::string& ingredient) {
  RecordBytes r = BlankRecord();
  SetFieldText(r, kRecipeNameOffset, kRecipeNameWidth, name);
  SetFieldText(r, kRecipeIngredientNameOffset, kRecipeIngredientNameWidth, ingredient);
  return r;
}

// The count field is 50 wide for ingredients and 60 for recipe and menu lines, and the whole count
// record is compared, not just its digits.
TEST(RecordLayout, CountRecordIsWrittenWholeWithMarker) {
  EXPECT_EQ(CountFieldWidth(RecordKind::kIngredient), 50);
  EXPECT_EQ(CountFieldWidth(RecordKind::kRecipeLine), 60);
  EXPECT_EQ(CountFieldWidth(RecordKind::kMenuLine), 60);
  EXPECT_EQ(Bytes(MakeCountRecord(RecordKind::kIngredient, 12)), CountRecordBytes("12", 50));
  EXPECT_EQ(Bytes(MakeCountRecord(RecordKind::kRecipeLine, 0)), CountRecordBytes("0", 60));
  EXPECT_EQ(Bytes(MakeCountRecord(RecordKind::kMenuLine, 1234567)),
            CountRecordBytes("1234567", 60));
}

TEST(RecordLayout, FieldsArePaddedCutAndNeverSpillIntoTheNeighbour) {
  RecordBytes r = BlankRecord();
  // The UTF-8 input is stored one byte per character (è as E8, î as EE), so "Crème fraîche" takes
  // 13 bytes; FieldText gives it back as UTF-8 padded with 37 spaces to the width of 50.
  SetFieldText(r, kIngredientNameOffset, kIngredientNameWidth, "Crème fraîche");
  SetFieldText(r, kIngredientPriceOffset, kIngredientPriceWidth, "12.50");
  std::string expected = Record({{0,
                                  "Cr\xE8me fra\xEE"
                                  "che"},
                                 {50, "12.50"}});
  EXPECT_EQ(Bytes(r), expected);
  EXPECT_EQ(FieldText(r, 0, 50), "Crème fraîche" + std::string(37, ' '));

  // Exactly the width fills it; longer is cut; an unstorable character is
  // one '?' and keeps the cut on the right character.
  std::string fifty(50, 'x');
  SetFieldText(r, 0, 50, fifty);
  EXPECT_EQ(Bytes(r).substr(0, 60), fifty + "12.50     ");
  // 49 'a' plus é fill exactly 50 stored bytes because é is one byte on disk, so 'z' is cut and
  // the price at offset 50 is untouched.
  SetFieldText(r, 0, 50, std::string(49, 'a') + "éz");
  EXPECT_EQ(Bytes(r).substr(0, 60), std::string(49, 'a') +
                                        "\xE9"
                                        "12.50     ");
  // 中 has no one-byte form and becomes a single '?', so the cut still falls just before 'z'.
  SetFieldText(r, 0, 50, std::string(49, 'a') + "中z");
  EXPECT_EQ(Bytes(r).substr(0, 60), std::string(49, 'a') + "?12.50     ");
  // The menu cost field is 8 bytes wide: "1234.5678" keeps its first 8 characters, "1234.567".
  SetFieldText(r, kMenuRecipeCostOffset, kMenuRecipeCostWidth, "1234.5678");
  EXPECT_EQ(FieldText(r, kMenuRecipeCostOffset, kMenuRecipeCostWidth), "1234.567");
  // A range past the end of the record is clipped, not written out of bounds.
  SetFieldText(r, 205, 50, "abcdefgh");
  EXPECT_EQ(Bytes(r).substr(205), "abcde");
  EXPECT_EQ(FieldText(r, 205, 50), "abcde");
  EXPECT_EQ(FieldText(r, 300, 5), "");
}

// Offsets traced here: ingredient name 0 and price 50; recipe name 0, ingredient 60, quantity 110,
// cost 120; menu name 0, recipe 60, cost 120. A blank count leaves its field as BlankRecord made
// it.
TEST(RecordLayout, DataRecordsAreBuiltFieldByField) {
  EXPECT_EQ(Bytes(MakeIngredientRecord("Crème", "12.50")),
            Record({{0, "Cr\xE8me"}, {50, "12.50"}}));
  EXPECT_EQ(Bytes(MakeRecipeLineRecord("Tarte", "Farine", "200", "02.50")),
            Record({{0, "Tarte"}, {60, "Farine"}, {110, "200"}, {120, "02.50"}}));
  EXPECT_EQ(Bytes(MakeMenuLineRecord("Dîner", "Tarte", "1234.5678", "")),
            Record({{0, "D\xEEner"}, {60, "Tarte"}, {120, "1234.567"}}));
}

// The count parses a leading number: spaces before it are skipped, anything after the number is
// dropped ("3.9" gives 3), an exponent is honoured ("1e3" gives 1000), negatives and non-numbers
// give 0, and a value too large clamps to kMaxRecordNumber.
TEST(RecordLayout, CountFromRecord) {
  struct Case {
    std::string field;
    long long count;
  };
  const Case cases[] = {
      {"3", 3},
      {"12", 12},
      {"  7", 7},
      {"abc", 0},
      {"", 0},
      {"-4", 0},
      {"3.9", 3},
      {"1e3", 1000},
      {"99999999999999999999999", kMaxRecordNumber},
      {std::string("\0\0", 2), 0},
  };
  // Each field goes into a 60-wide count record, the width of the recipe-line kind passed to
  // CountFromRecord.
  for (const Case& c : cases) {
    RecordBytes r = FromString(CountRecordBytes(c.field, 60));
    EXPECT_EQ(CountFromRecord(r, RecordKind::kRecipeLine), c.count) << c.field;
  }
  // A record of all zeros has no digits, so it reads as a count of 0 for the ingredient kind as
  // well.
  RecordBytes zeros{};
  EXPECT_EQ(CountFromRecord(zeros, RecordKind::kIngredient), 0);
}

// Every test gets a new temporary folder; file_ is only a path, and no file exists until a test or
// a call creates it.
class RecordFileTest : public ::testing::Test {
 protected:
  TempFolder tmp_;
  std::filesystem::path file_ = tmp_.path() / "Recettes.qz2";
};

// Reading from a missing file creates it empty rather than failing; the count is 0, and record 2
// comes back as 210 zero bytes.
TEST_F(RecordFileTest, MissingFileIsCreatedEmptyAndReadsAsZero) {
  long long count = -1;
  ASSERT_TRUE(ReadCount(file_, RecordKind::kRecipeLine, &count).ok());
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(std::filesystem::exists(file_));
  EXPECT_EQ(std::filesystem::file_size(file_), 0u);

  std::filesystem::remove(file_);
  RecordBytes r;
  ASSERT_TRUE(ReadRecord(file_, 2, &r).ok());
  EXPECT_EQ(Bytes(r), std::string(210, '\0'));
  EXPECT_TRUE(std::filesystem::exists(file_));
}

// The file holds the count record, one full record and 3 bytes of a second, 423 bytes in all;
// reading 3 records from record 2 gives the full one, "Sal" padded with zeros, and a record of
// zeros.
TEST_F(RecordFileTest, BytesBeyondTheEndReadAsZero) {
  std::string partial = CountRecordBytes("2", 60) + Record({{0, "Tarte"}}) + "Sal";
  WriteBytes(file_, partial);
  std::vector<RecordBytes> out;
  ASSERT_TRUE(ReadRecords(file_, 2, 3, &out).ok());
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(Bytes(out[0]), Record({{0, "Tarte"}}));
  EXPECT_EQ(Bytes(out[1]), "Sal" + std::string(207, '\0'));
  EXPECT_EQ(Bytes(out[2]), std::string(210, '\0'));
  long long count = 0;
  ASSERT_TRUE(ReadCount(file_, &count).ok());
  EXPECT_EQ(count, 2);
}

// records() counts a partial record as a whole one: 210 + 210 + 3 bytes gives 3. Record 0 and any
// record past the end read as zeros, and an image of a missing file creates that file empty.
TEST_F(RecordFileTest, RecordImageReadsTheWholeFileWithZerosBeyondTheEnd) {
  WriteBytes(file_, CountRecordBytes("2", 60) + Record({{0, "Tarte"}}) + "Sal");
  RecordImage image;
  ASSERT_TRUE(ReadRecordImage(file_, &image).ok());
  EXPECT_EQ(image.records(), 3);
  EXPECT_EQ(image.Record(1), CountRecordBytes("2", 60));
  EXPECT_EQ(image.Record(2), Record({{0, "Tarte"}}));
  EXPECT_EQ(image.Record(3), "Sal" + std::string(207, '\0'));
  EXPECT_EQ(image.Record(4), std::string(210, '\0'));
  EXPECT_EQ(image.Record(0), std::string(210, '\0'));
  std::filesystem::remove(file_);
  ASSERT_TRUE(ReadRecordImage(file_, &image).ok());  // created empty
  EXPECT_EQ(image.records(), 0);
  EXPECT_EQ(image.Record(1), std::string(210, '\0'));
}

// Up to kMaxRecordsBeyondEnd records may be read past the end of the file; one more is kCorrupt
// and leaves `out` empty. A start of 0, a negative count, or a count of kMaxRecordNumber is
// kInvalidArgument.
TEST_F(RecordFileTest, AbsurdCountIsRefusedWithoutAllocating) {
  WriteBytes(file_, CountRecordBytes("2", 60));
  std::vector<RecordBytes> out;
  EXPECT_TRUE(ReadRecords(file_, 2, kMaxRecordsBeyondEnd, &out).ok());
  EXPECT_EQ(out.size(), static_cast<std::size_t>(kMaxRecordsBeyondEnd));
  Status s = ReadRecords(file_, 2, kMaxRecordsBeyondEnd + 1, &out);
  EXPECT_EQ(s.kind(), Status::Kind::kCorrupt);
  EXPECT_TRUE(out.empty());
  s = ReadRecords(file_, 2, kMaxRecordNumber, &out);
  EXPECT_EQ(s.kind(), Status::Kind::kInvalidArgument);
  s = ReadRecords(file_, 0, 1, &out);
  EXPECT_EQ(s.kind(), Status::Kind::kInvalidArgument);
  s = ReadRecords(file_, 2, -1, &out);
  EXPECT_EQ(s.kind(), Status::Kind::kInvalidArgument);
}

// The third argument is the current count: the new records are placed after that many data
// records, and the count record then holds the old count plus the new records, 0 + 1 + 2 = 3 here.
TEST_F(RecordFileTest, AppendWritesDataThenCount) {
  ASSERT_TRUE(Append(file_, RecordKind::kRecipeLine, 0, {Recipe("Tarte", "Farine")}).ok());
  ASSERT_TRUE(
      Append(file_, RecordKind::kRecipeLine, 1, {Recipe("Tarte", "Beurre"), Recipe("Soupe", "Eau")})
          .ok());
  EXPECT_EQ(FileBytes(file_), CountRecordBytes("3", 60) + Bytes(Recipe("Tarte", "Farine")) +
                                  Bytes(Recipe("Tarte", "Beurre")) + Bytes(Recipe("Soupe", "Eau")));
}

// Rewrite overwrites only the count and the records it is given: A, B, C rewritten to C leaves the
// count at 1 followed by C, then the old B and C. The next Append at count 1 writes over the old
// B.
TEST_F(RecordFileTest, RewriteKeepsTheTailAndNextAppendOverwritesIt) {
  ASSERT_TRUE(Append(file_, RecordKind::kRecipeLine, 0,
                     {Recipe("A", "1"), Recipe("B", "2"), Recipe("C", "3")})
                  .ok());
  ASSERT_TRUE(Rewrite(file_, RecordKind::kRecipeLine, {Recipe("C", "3")}).ok());
  const std::string rewritten = CountRecordBytes("1", 60) + Bytes(Recipe("C", "3")) +
                                Bytes(Recipe("B", "2")) + Bytes(Recipe("C", "3"));
  EXPECT_EQ(FileBytes(file_), rewritten);
  long long count = 0;
  ASSERT_TRUE(ReadCount(file_, RecordKind::kRecipeLine, &count).ok());
  EXPECT_EQ(count, 1);
  ASSERT_TRUE(Append(file_, RecordKind::kRecipeLine, 1, {Recipe("D", "4")}).ok());
  EXPECT_EQ(FileBytes(file_), CountRecordBytes("2", 60) + Bytes(Recipe("C", "3")) +
                                  Bytes(Recipe("D", "4")) + Bytes(Recipe("C", "3")));
}

// After each case the folder holds one entry, so the file written beside the original does not
// remain.
TEST_F(RecordFileTest, RewriteGivesTheBytesOfAWriteInPlaceWhateverTheOldLength) {
  const std::string tail = "partial \xE9";
  struct Case {
    std::string old;
    std::vector<RecordBytes> records;
    std::string expected;
  };
  // Each case gives the old file bytes, the records to rewrite, and the exact bytes expected
  // afterwards.
  const std::vector<Case> cases = {
      // Longer than the new records: the old tail stays, the partial record too.
      {CountRecordBytes("2", 60) + Bytes(Recipe("A", "1")) + Bytes(Recipe("B", "2")) + tail,
       {Recipe("B", "2")},
       CountRecordBytes("1", 60) + Bytes(Recipe("B", "2")) + Bytes(Recipe("B", "2")) + tail},
      // Shorter: the file grows to the new records.
      {CountRecordBytes("1", 60) + tail,
       {Recipe("A", "1"), Recipe("C", "3")},
       CountRecordBytes("2", 60) + Bytes(Recipe("A", "1")) + Bytes(Recipe("C", "3"))},
      // Nothing left: only the count record changes.
      {CountRecordBytes("1", 60) + Bytes(Recipe("A", "1")),
       {},
       CountRecordBytes("0", 60) + Bytes(Recipe("A", "1"))},
      // An empty file.
      {"", {Recipe("A", "1")}, CountRecordBytes("1", 60) + Bytes(Recipe("A", "1"))},
  };
  for (const Case& c : cases) {
    WriteBytes(file_, c.old);
    ASSERT_TRUE(Rewrite(file_, RecordKind::kRecipeLine, c.records).ok());
    EXPECT_EQ(FileBytes(file_), c.expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp_.path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

// SetUp writes old_ and starts the operation count; TearDown disarms any fault left armed, so that
// it cannot fire in a later test.
class RecordFileFaultTest : public RecordFileTest {
 protected:
  void SetUp() override {
    WriteBytes(file_, old_);
    StartFileOpCount();
  }
  void TearDown() override { DisarmFileFaults(); }
  Status RewriteOne() { return Rewrite(file_, RecordKind::kRecipeLine, {Recipe("C", "3")}); }

  const std::string old_ =
      CountRecordBytes("2", 60) + Bytes(Recipe("A", "1")) + Bytes(Recipe("B", "2"));
  // new_ is what RewriteOne makes of old_: the count becomes 1, C takes A's place, and B stays as
  // the old tail.
  const std::string new_ =
      CountRecordBytes("1", 60) + Bytes(Recipe("C", "3")) + Bytes(Recipe("B", "2"));
};

TEST_F(RecordFileFaultTest, AnInjectedFailureInARewriteLeavesTheOldFileByteForByte) {
  ASSERT_TRUE(RewriteOne().ok());
  // open beside; write the count, the records, the old tail; sync, rename, sync folder
  const long long operations = FileOpCount();
  // A clean rewrite takes 7 counted operations, in the order of the comment above; n below runs up
  // to 6, so the failure is armed at every step before the folder sync that follows the rename.
  EXPECT_EQ(operations, 7);
  for (int error : {ENOSPC, EIO}) {
    for (long long n = 1; n < operations; ++n) {
      WriteBytes(file_, old_);
      StartFileOpCount();
      ArmFileFailure(n, error);
      Status s = RewriteOne();
      EXPECT_EQ(s.kind(), Status::Kind::kIoError) << n;
      // The message has to carry the text of the injected errno, so that the cause stays visible
      // in the status.
      EXPECT_NE(s.message().find(ErrnoText(error)), std::string::npos) << s.message();
      EXPECT_EQ(FileBytes(file_), old_) << n;
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp_.path()),
                              std::filesystem::directory_iterator()),
                1)
          << n;
    }
  }
}

// Both UpdateInPlace and Append are failed at each of their three operations, and each must report
// kIoError; the file bytes are checked only while n is below 3.
TEST_F(RecordFileFaultTest, AnInjectedFailureInAWriteInPlaceIsReported) {
  for (long long n = 1; n <= 3; ++n) {  // open, write, flush
    StartFileOpCount();
    ArmFileFailure(n, ENOSPC);
    Status s = UpdateInPlace(file_, 2, Recipe("Z", "9"));
    EXPECT_EQ(s.kind(), Status::Kind::kIoError) << n;
    EXPECT_NE(s.message().find(ErrnoText(ENOSPC)), std::string::npos) << s.message();
    StartFileOpCount();
    ArmFileFailure(n, EIO);
    EXPECT_EQ(Append(file_, RecordKind::kRecipeLine, 2, {Recipe("D", "4")}).kind(),
              Status::Kind::kIoError)
        << n;
    // Before the flush nothing has reached the file.
    if (n < 3) EXPECT_EQ(FileBytes(file_), old_) << n;
  }
}

// The rewrite runs in a child process that is made to crash at operation n, so the parent can read
// back what a real crash would leave. Operations 1 to 6 leave old_, and after the rename at
// operation 7 the file is new_.
TEST_F(RecordFileFaultTest, ACrashAtAnyOperationOfARewriteLeavesTheOldFileOrTheNewOne) {
#ifdef _WIN32
  // The child started by RunTestInChild rewrites the file of its parent.
  if (const char* at = testing::ChildSetting("RGM_CRASH_AT")) {
    // On Windows this same test runs again as the child, with the crash step and the parent's file
    // path passed as settings.
    file_ = PathFromUtf8(testing::ChildSetting("RGM_CRASH_FILE"));
    StartFileOpCount();
    ArmFileCrash(std::atoll(at));
    std::_Exit(RewriteOne().ok() ? 0 : 1);
  }
#endif
  for (long long n = 1; n <= 7; ++n) {
    WriteBytes(file_, old_);
    // Buffered output is flushed before fork so that the child does not write the parent's pending
    // output a second time.
    std::fflush(nullptr);
#ifdef _WIN32
    const int code = testing::RunTestInChild(
        {{"RGM_CRASH_AT", std::to_string(n)}, {"RGM_CRASH_FILE", PathText(file_)}});
#else
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      StartFileOpCount();
      ArmFileCrash(n);
      // _Exit skips destructors and atexit handlers, so the child neither removes the shared
      // temporary folder nor runs the test framework's exit code.
      std::_Exit(RewriteOne().ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
#endif
    // An armed crash ends the process with kInjectedCrashExitCode, so any other code means the
    // crash was not reached at operation n.
    EXPECT_EQ(code, kInjectedCrashExitCode) << n;
    EXPECT_EQ(FileBytes(file_), n <= 6 ? old_ : new_) << n;
  }
}

// Writing record 3 to a missing file fills records 1 and 2 with zeros, 420 bytes. UpdateInPlace
// refuses record 1, the count record, and WriteRecord refuses record 0; the file stays at 3 × 210
// = 630 bytes.
TEST_F(RecordFileTest, WriteRecordExtendsWithZerosAndUpdateInPlaceLeavesTheCount) {
  ASSERT_TRUE(WriteRecord(file_, 3, Recipe("X", "y")).ok());
  EXPECT_EQ(FileBytes(file_), std::string(420, '\0') + Bytes(Recipe("X", "y")));
  ASSERT_TRUE(WriteCount(file_, RecordKind::kRecipeLine, 2).ok());
  ASSERT_TRUE(UpdateInPlace(file_, 2, Recipe("W", "z")).ok());
  EXPECT_EQ(FileBytes(file_),
            CountRecordBytes("2", 60) + Bytes(Recipe("W", "z")) + Bytes(Recipe("X", "y")));
  EXPECT_EQ(UpdateInPlace(file_, 1, Recipe("W", "z")).kind(), Status::Kind::kInvalidArgument);
  EXPECT_EQ(WriteRecord(file_, 0, Recipe("W", "z")).kind(), Status::Kind::kInvalidArgument);
  EXPECT_EQ(FileBytes(file_).size(), 630u);
}

TEST_F(RecordFileTest, FailuresAreReportedNeverSuccess) {
  // A folder in place of the file cannot be read or written.
  std::filesystem::create_directories(file_);
  long long count = 0;
  EXPECT_EQ(ReadCount(file_, &count).kind(), Status::Kind::kIoError);
  EXPECT_EQ(WriteCount(file_, RecordKind::kRecipeLine, 1).kind(), Status::Kind::kIoError);
  std::filesystem::remove(file_);
  // A missing folder cannot be created implicitly.
  std::filesystem::path lost = tmp_.path() / "absent" / "Menus.qz3";
  EXPECT_EQ(Append(lost, RecordKind::kMenuLine, 0, {Recipe("M", "r")}).kind(),
            Status::Kind::kIoError);
  EXPECT_FALSE(std::filesystem::exists(lost));
}

TEST_F(RecordFileTest, FullDeviceIsAnIoError) {
  // Every write to /dev/full fails, which gives a real device error without injecting one; the
  // test is skipped where that device does not exist.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(WriteCount("/dev/full", RecordKind::kIngredient, 1).kind(), Status::Kind::kIoError);
  EXPECT_EQ(Append("/dev/full", RecordKind::kIngredient, 0, {BlankRecord()}).kind(),
            Status::Kind::kIoError);
}

}  // namespace
}  // namespace rgm
