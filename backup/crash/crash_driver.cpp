#include "backup/crash/crash_driver.h"

#ifdef _WIN32
#include "base/tests/child_test_run.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "backup/backup_ops.h"
#include "base/file_faults.h"
#include "base/paths.h"
#include "catalogue/catalogue.h"

namespace rgm::crash {
namespace {

std::vector<std::string> observed;

void Observe(long long number, FileOp op, const fs::path& path) {
  if (static_cast<std::size_t>(number) > observed.size()) observed.resize(number);
  observed[number - 1] = std::string(FileOpName(op)) + " " + path.filename().string();
}

std::string Describe(long long n) {
  if (n >= 1 && static_cast<std::size_t>(n) <= observed.size()) {
    return "operation " + std::to_string(n) + " (" + observed[n - 1] + ")";
  }
  return "operation " + std::to_string(n);
}

fs::path FreshRoot() {
  std::random_device rd;
  fs::path root =
      fs::temp_directory_path() / ("rgm_crash_" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(DataFolder(root));
  return root;
}

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files of the user's places, with their bytes.
std::map<fs::path, std::string> UserFiles(const fs::path& root, const Sequence& sequence) {
  std::map<fs::path, std::string> files;
  for (const fs::path& place : sequence.userPlaces) {
    std::error_code ec;
    fs::path folder = root / place;
    if (!fs::is_directory(folder, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
      if (entry.is_regular_file()) files[fs::relative(entry.path(), root)] = Bytes(entry.path());
    }
  }
  return files;
}

// Runs the sequence in a forked child with `arm` applied first. Returns the
// child's exit code: kInjectedCrashExitCode after a crash, 1 when the
// sequence reported success, 0 when it reported a failure.
int RunInChild(const Sequence& sequence, const fs::path& root, const std::function<void()>& arm) {
#ifdef _WIN32
  // Without fork a failure is armed in this process; a crash ends a child
  // (RunCrashInChild).
  StartFileOpCount();
  arm();
  bool ran = sequence.run(root);
  DisarmFileFaults();
  return ran ? 1 : 0;
#else
  pid_t pid = fork();
  if (pid == 0) {
    StartFileOpCount();
    arm();
    bool ok = sequence.run(root);
    DisarmFileFaults();
    std::_Exit(ok ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

#ifdef _WIN32
// Runs the sequence in a child process ended at operation n: the current test
// started again (RunTestInChild), which RunCrashAndErrorPoints sends to
// RunAsCrashChild. Returns the child's exit code, as RunInChild.
int RunCrashInChild(const Sequence& sequence, const fs::path& root, long long n) {
  return testing::RunTestInChild({{"RGM_CRASH_AT", std::to_string(n)},
                                  {"RGM_CRASH_SEQUENCE", sequence.name},
                                  {"RGM_CRASH_ROOT", PathText(root)}});
}

// In such a child: runs the sequence named there, ended at its operation, and
// never returns. Returns at once in any other process, or for another sequence.
void RunAsCrashChild(const Sequence& sequence) {
  const char* at = testing::ChildSetting("RGM_CRASH_AT");
  const char* name = testing::ChildSetting("RGM_CRASH_SEQUENCE");
  const char* root = testing::ChildSetting("RGM_CRASH_ROOT");
  if (at == nullptr || name == nullptr || root == nullptr || sequence.name != name) return;
  StartFileOpCount();
  ArmFileCrash(std::atoll(at));
  bool ok = sequence.run(PathFromUtf8(root));
  DisarmFileFaults();
  std::_Exit(ok ? 1 : 0);
}
#endif

}  // namespace

std::tm SequenceTime() {
  std::tm t{};
  t.tm_mday = 3;
  t.tm_mon = 1;
  t.tm_year = 126;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  return t;
}

std::tm RestartTime() {
  std::tm t = SequenceTime();
  t.tm_hour = 10;
  return t;
}

namespace {

std::string LoadedText(const fs::path& dataFolder) {
  Catalogue catalogue;
  std::string text;
  for (const LoadOutcome& load : LoadAll(dataFolder, catalogue)) {
    if (!load.ok) text += "(load failed: " + load.status.message() + ")\n";
  }
  text += "ingredients " + std::to_string(catalogue.IngredientCount) + "\n";
  for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
    const IngredientRow& r = catalogue.IngredientTable[i];
    text += r.name + "|" + r.price + "\n";
  }
  text += "recipe lines " + std::to_string(catalogue.RecipeLineCount) + "\n";
  for (long long i = 1; i <= catalogue.RecipeLineCount; ++i) {
    const RecipeLineRow& r = catalogue.RecipeLineTable[i];
    text += r.recipeName + "|" + r.ingredientName + "|" + r.quantity + "|" + r.lineCost + "\n";
  }
  text += "menu lines " + std::to_string(catalogue.MenuLineCount) + "\n";
  for (long long i = 1; i <= catalogue.MenuLineCount; ++i) {
    const MenuLineRow& r = catalogue.MenuLineTable[i];
    text += r.menuName + "|" + r.recipeName + "|" + r.recipeCost + "|" + r.parts + "\n";
  }
  return text;
}

}  // namespace

std::string CatalogueAfterRestart(const fs::path& dataFolder) {
  StartupOutcome start = StartupCheck(dataFolder, RestartTime());
  if (!start.dataReady) return "(data not ready: " + start.status.message() + ")";
  return LoadedText(dataFolder);
}

std::string CatalogueAsLoaded(const fs::path& dataFolder) {
  fs::path copy = FreshRoot();
  // fs::copy makes the folder itself: the C++ library of MinGW-w64 refuses to
  // copy a folder onto an existing one.
  fs::remove(DataFolder(copy));
  fs::copy(dataFolder, DataFolder(copy),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string text = LoadedText(DataFolder(copy));
  fs::remove_all(copy);
  return text;
}

Counts RunCrashAndErrorPoints(const Sequence& sequence) {
#ifdef _WIN32
  RunAsCrashChild(sequence);
#endif
  Counts counts;
  auto fail = [&](const std::string& what) {
    counts.failures.push_back(sequence.name + ": " + what);
  };

  // The catalogue before: a restart on the state the sequence starts from.
  fs::path root = FreshRoot();
  sequence.setup(root);
  std::string before = CatalogueAfterRestart(DataFolder(root));
  fs::remove_all(root);

  // The clean run: counts the operations, names them, and gives the after.
  root = FreshRoot();
  sequence.setup(root);
  std::map<fs::path, std::string> userFiles = UserFiles(root, sequence);
  observed.clear();
  SetFileOpObserver(&Observe);
  StartFileOpCount();
  bool ok = sequence.run(root);
  counts.operations = FileOpCount();
  SetFileOpObserver(nullptr);
  DisarmFileFaults();
  if (!ok) fail("the clean run reports a failure");
  std::string after;
  if (sequence.afterAsLoaded) {
    after = CatalogueAsLoaded(DataFolder(root));
    std::string restarted = CatalogueAfterRestart(DataFolder(root));
    if (restarted != after) {
      fail("a restart right after the sequence finds another catalogue:\n" + restarted +
           "--- loaded after the sequence:\n" + after);
    }
  } else {
    after = CatalogueAfterRestart(DataFolder(root));
  }
  fs::remove_all(root);

  auto check = [&](const fs::path& r, const std::string& point) {
    std::string found = CatalogueAfterRestart(DataFolder(r));
    if (found != before && found != after) {
      fail(point + ": the restart finds another catalogue:\n" + found + "--- before:\n" + before +
           "--- after:\n" + after);
    }
    for (const auto& [file, bytes] : userFiles) {
      std::error_code ec;
      if (!fs::exists(r / file, ec)) {
        fail(point + ": " + file.string() + " is gone");
      } else if (file.begin()->string() == "RecettesQZ" && Bytes(r / file) != bytes) {
        fail(point + ": " + file.string() + " was changed");
      }
    }
  };

  for (long long n = 1; n <= counts.operations; ++n) {
    root = FreshRoot();
    sequence.setup(root);
#ifdef _WIN32
    int code = RunCrashInChild(sequence, root, n);
#else
    int code = RunInChild(sequence, root, [n] { ArmFileCrash(n); });
#endif
    ++counts.crashPoints;
    if (code != kInjectedCrashExitCode) {
      fail("crash at " + Describe(n) + ": the child did not stop there (exit " +
           std::to_string(code) + ")");
    }
    check(root, "crash at " + Describe(n));
    fs::remove_all(root);

    for (int error : {ENOSPC, EIO}) {
      root = FreshRoot();
      sequence.setup(root);
      code = RunInChild(sequence, root, [n, error] { ArmFileFailure(n, error); });
      ++counts.errorPoints;
      std::string point = std::string(error == ENOSPC ? "ENOSPC" : "EIO") + " at " + Describe(n);
      if (code != 0)
        fail(point + ": the sequence reports success (exit " + std::to_string(code) + ")");
      check(root, point);
      fs::remove_all(root);
    }
  }
  return counts;
}

}  // namespace rgm::crash
