// A backup of more than 300 MB under an address space of 800 MB: the start
// that restores it, the import of it and the next start each load the
// catalogue or say that memory is short, never end in a crash, and leave the
// backup byte for byte. Each run is a child process with the limit set, as
// the program would be.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "backup/backup_ops.h"
#include "backup/tests/backup_test_util.h"
#include "base/file_ops.h"
#include "base/paths.h"
#include "catalogue/catalogue.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RGM_NO_ADDRESS_LIMIT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RGM_NO_ADDRESS_LIMIT 1
#endif

namespace rgm {
namespace {

namespace fs = std::filesystem;
using testing::RecipeLine;

constexpr rlim_t kAddressSpace = 800ull << 20;
constexpr std::uint64_t kMinimumBackupBytes = 300ull << 20;

// What a child run ended with.
enum Ran : int {
  kLoaded = 10,       // the catalogue was loaded whole
  kOutOfMemory = 11,  // a loader said that memory is short (the program ends)
  kFailed = 12,       // anything else: a step failed
};

// A folder on a memory file system when there is one with room enough (the
// syncs of 1.5 GB of files cost nothing there), removed at the end.
class BigFolder {
 public:
  BigFolder() {
    std::random_device rd;
    // The test holds up to five copies of the backup at a time.
    std::error_code ec;
    const fs::space_info shm = fs::space("/dev/shm", ec);
    const fs::path base = !ec && shm.available > 6 * kMinimumBackupBytes
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    root_ = base / ("rgm_big_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_ / "RecettesQZ");
  }
  ~BigFolder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root() const { return root_; }
  fs::path data() const { return root_ / "RecettesQZ"; }

 private:
  fs::path root_;
};

// Writes a whole backup of `recipeLines` recipe lines (and a few ingredients
// and menu lines), record by record.
void WriteBigBackup(const fs::path& file, long long recipeLines) {
  const long long ingredients = 500;
  const long long menuLines = 5000;
  std::FILE* out = OpenStdioFile(file, "wb");
  ASSERT_NE(out, nullptr);
  BackupRecord head =
      MakeBackupCountRecord(static_cast<std::uint64_t>(ingredients + recipeLines + menuLines));
  std::string buffer(head.data(), head.size());
  auto put = [&](const std::string& payload, char source) {
    buffer += payload;
    buffer.push_back(source);
    if (buffer.size() > (1u << 20)) {
      ASSERT_EQ(std::fwrite(buffer.data(), 1, buffer.size(), out), buffer.size());
      buffer.clear();
    }
  };
  for (long long i = 0; i < ingredients; ++i) {
    put(testing::Ingredient("Ingredient " + std::to_string(i), "12.5"), kIngredientSource);
  }
  for (long long i = 0; i < recipeLines; ++i) {
    put(RecipeLine("Recette numero " + std::to_string(i / 8),
                   "Ingredient " + std::to_string(i % 500), "125", "01.56"),
        kRecipeLineSource);
  }
  for (long long i = 0; i < menuLines; ++i) {
    put(testing::MenuLine("Menu " + std::to_string(i / 4), "Recette numero " + std::to_string(i),
                          "12.48", "4"),
        kMenuLineSource);
  }
  ASSERT_EQ(std::fwrite(buffer.data(), 1, buffer.size(), out), buffer.size());
  ASSERT_EQ(std::fclose(out), 0);
}

// A fingerprint of a file's bytes (FNV-1a over 8-byte words, and its size),
// read in pieces.
std::uint64_t Fingerprint(const fs::path& file) {
  std::uint64_t h = 1469598103934665603ull;
  std::FILE* in = OpenStdioFile(file, "rb");
  if (in == nullptr) return 0;
  std::vector<std::uint64_t> piece(1 << 17);
  std::size_t got = 0;
  std::uint64_t size = 0;
  while ((got = std::fread(piece.data(), 1, piece.size() * 8, in)) > 0) {
    if (got % 8 != 0) std::memset(reinterpret_cast<char*>(piece.data()) + got, 0, 8 - got % 8);
    for (std::size_t i = 0; i < (got + 7) / 8; ++i) h = (h ^ piece[i]) * 1099511628211ull;
    size += got;
  }
  std::fclose(in);
  return h ^ size;
}

// Loads the catalogue as the reload after a start does.
Ran LoadCatalogue(const fs::path& data) {
  Catalogue catalogue;
  bool short_ = false;
  bool ok = true;
  for (const LoadOutcome& o : LoadAll(data, catalogue)) {
    short_ = short_ || o.outOfMemory;
    ok = ok && o.ok;
  }
  if (short_) return kOutOfMemory;
  return ok ? kLoaded : kFailed;
}

// Runs `step` in a child process whose address space is limited; the exit
// code of the child, or -1 when it did not end normally (a crash, an abort).
int InLimitedChild(const std::function<Ran()>& step, rlim_t addressSpace = kAddressSpace) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    rlimit limit{addressSpace, addressSpace};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(kFailed);
    _exit(step());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::tm Noon() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 13;
  t.tm_hour = 12;
  return t;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

TEST(BigBackup, RestoredAndImportedUnderAnAddressSpaceLimit) {
#ifdef RGM_NO_ADDRESS_LIMIT
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#else
  BigFolder folder;
  const long long lines = static_cast<long long>(kMinimumBackupBytes / kBackupRecordSize) + 1;
  const fs::path automatic = AutomaticBackupPath(folder.data());
  ASSERT_NO_FATAL_FAILURE(WriteBigBackup(automatic, lines));
  std::uint64_t size = 0;
  ASSERT_TRUE(FileSize(automatic, &size).ok());
  ASSERT_GE(size, kMinimumBackupBytes);
  const std::uint64_t fingerprint = Fingerprint(automatic);

  // The start after an exit: the catalogue is rebuilt from the automatic
  // backup, then loaded.
  const int first = InLimitedChild([&] {
    StartupOutcome start = StartupCheck(folder.data(), Noon());
    if (start.action != StartupAction::kRestored || !start.dataReady) return kFailed;
    return LoadCatalogue(folder.data());
  });
  ASSERT_TRUE(first == kLoaded || first == kOutOfMemory) << first;
  std::printf("restored: %s\n", first == kLoaded ? "loaded" : "memory short, said so");
  EXPECT_EQ(Fingerprint(automatic), fingerprint);
  // The next start does the same with the record files left in place.
  const int second = InLimitedChild([&] {
    StartupOutcome start = StartupCheck(folder.data(), Noon());
    if (start.action != StartupAction::kCurrent || !start.dataReady) return kFailed;
    return LoadCatalogue(folder.data());
  });
  EXPECT_EQ(second, first);
  EXPECT_EQ(Fingerprint(automatic), fingerprint);
  // With less memory than the catalogue needs, every start says so and
  // leaves the files as they are.
  const fs::path recipes = folder.data() / kRecipesFileName;
  const auto recipesWritten = fs::last_write_time(recipes);
  const auto recipesSize = fs::file_size(recipes);
  for (int start = 0; start < 2; ++start) {
    const int starved = InLimitedChild(
        [&] {
          StartupOutcome check = StartupCheck(folder.data(), Noon());
          if (check.action != StartupAction::kCurrent || !check.dataReady) return kFailed;
          return LoadCatalogue(folder.data());
        },
        400ull << 20);
    EXPECT_EQ(starved, kOutOfMemory) << "start " << start;
  }
  EXPECT_EQ(fs::last_write_time(recipes), recipesWritten);
  EXPECT_EQ(fs::file_size(recipes), recipesSize);
  EXPECT_EQ(Fingerprint(automatic), fingerprint);
  if (first == kLoaded) {
    // A run that loaded ends with the exit packing, which gives back the
    // same backup.
    const int packed = InLimitedChild([&] {
      ExitOutcome exit = ExitPacking(folder.data(), Noon());
      return exit.status.ok() && exit.recordFilesDeleted && exit.datedCopyStatus.ok() ? kLoaded
                                                                                      : kFailed;
    });
    EXPECT_EQ(packed, kLoaded);
    EXPECT_EQ(Fingerprint(automatic), fingerprint);
  }

  // The import of the same backup into a catalogue of its own.
  const fs::path chosen = folder.root() / "Sauvegarde choisie.qz5";
  fs::rename(automatic, chosen);
  fs::remove_all(folder.data());
  fs::create_directories(folder.data());
  const int imported = InLimitedChild([&] {
    ImportOutcome import = ImportBackup(chosen, folder.data(), Noon());
    if (!import.restored) return kFailed;
    return LoadCatalogue(folder.data());
  });
  EXPECT_EQ(imported, first);
  EXPECT_FALSE(Exists(ImportJournalPath(folder.data())));
  const int afterImport = InLimitedChild([&] {
    StartupOutcome start = StartupCheck(folder.data(), Noon());
    if (start.action != StartupAction::kCurrent || !start.dataReady) return kFailed;
    return LoadCatalogue(folder.data());
  });
  EXPECT_EQ(afterImport, first);
  EXPECT_EQ(Fingerprint(chosen), fingerprint);
#endif
}

}  // namespace
}  // namespace rgm
