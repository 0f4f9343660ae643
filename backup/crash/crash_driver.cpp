/*
 * Runs a test Sequence under injected faults and checks that a restart always finds either the
 * catalogue from before it or the one after it. A clean run comes first: it counts the file
 * operations and names each in the shared observed list, and that count bounds every later loop.
 * Each fault point then starts from a fresh temporary root prepared by setup. It runs the sequence
 * in a child with a crash, an ENOSPC or EIO failure, a power cut or a lasting disk-full armed at
 * one operation. Each point is judged through CatalogueAfterRestart and the user's files; power
 * cuts and double faults need fork and run only outside Windows.
 */
#include "backup/crash/crash_driver.h"

#ifdef _WIN32
#include "base/tests/child_test_run.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <algorithm>
#include <random>

#include "backup/backup_ops.h"
#include "base/file_faults.h"
#include "base/power_cut.h"
#include "base/paths.h"
#include "catalogue/catalogue.h"

namespace rgm::crash {
namespace {

// Filled by Observe during the clean run only, one entry per operation, and read by Describe to
// name fault points.
std::vector<std::string> observed;

void Observe(long long number, FileOp op, const fs::path& path) {
  // Operation numbers start at 1; the list grows to the highest number seen.
  if (static_cast<std::size_t>(number) > observed.size()) observed.resize(number);
  observed[number - 1] = std::string(FileOpName(op)) + " " + path.filename().string();
}

std::string Describe(long long n) {
  if (n >= 1 && static_cast<std::size_t>(n) <= observed.size()) {
    return "operation " + std::to_string(n) + " (" + observed[n - 1] + ")";
  }
  // An operation the clean run did not observe is named by its number only.
  return "operation " + std::to_string(n);
}

fs::path FreshRoot() {
  std::random_device rd;
  // Two random values make the folder name so that runs do not share a root; the data folder under
  // it is created at once.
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
    // Keys are relative to the root so the same file can be looked up under the roots of later
    // runs; places that are not folders are skipped, and the error code keeps a missing place from
    // throwing.
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
      if (entry.is_regular_file()) files[fs::relative(entry.path(), root)] = Bytes(entry.path());
    }
  }
  return files;
}

// Runs the sequence in a forked child with `arm` applied first. Returns the
// child's exit code: kInjectedCrashExitCode after a crash, 1 when the
// sequence reported success, 0 when it reported a failure.
// With a power cut recorded, the files are cut after the sequence.
int RunInChild(const Sequence& sequence, const fs::path& root,
               const std::function<void(const fs::path&)>& arm) {
#ifdef _WIN32
  // Without fork a failure is armed in this process; a crash ends a child
  // (RunCrashInChild).
  StartFileOpCount();
  arm(root);
  bool ran = sequence.run(root);
  DisarmFileFaults();
  return ran ? 1 : 0;
#else
  // The armed fault, the operation count and the power-cut recording live only in the child and
  // end with it; _Exit ends it without running destructors or flushing streams.
  pid_t pid = fork();
  if (pid == 0) {
    StartFileOpCount();
    arm(root);
    bool ok = sequence.run(root);
    DisarmFileFaults();
    power_cut::CutNow();
    std::_Exit(ok ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gives -1, which matches none of the expected codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

#ifdef _WIN32
// Runs the sequence in a child process ended at operation n: the current test
// started again (RunTestInChild), which RunCrashAndErrorPoints sends to
// RunAsCrashChild. Returns the child's exit code, as RunInChild.
int RunCrashInChild(const Sequence& sequence, const fs::path& root, long long n) {
  // The crash point, the sequence name and the root go to the child as settings, which
  // RunAsCrashChild reads back.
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
  // A missing setting, or another sequence's name, means this process is not the crash child for
  // this sequence.
  if (at == nullptr || name == nullptr || root == nullptr || sequence.name != name) return;
  StartFileOpCount();
  ArmFileCrash(std::atoll(at));
  bool ok = sequence.run(PathFromUtf8(root));
  DisarmFileFaults();
  std::_Exit(ok ? 1 : 0);
}
#endif

}  // namespace

// A fixed time, so that every run builds the same time-based names.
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

// Differs from SequenceTime only in the hour, so the restart's check runs at a time other than the
// sequence's.
std::tm RestartTime() {
  std::tm t = SequenceTime();
  t.tm_hour = 10;
  return t;
}

namespace {

// Renders every table from index 1 to its count, with any load failure, as text, so that
// catalogues are compared as strings.
std::string LoadedText(const fs::path& dataFolder) {
  Catalogue catalogue;
  std::string text;
  LoadOutcome prices;
  for (const LoadOutcome& load : LoadAll(dataFolder, catalogue, &prices)) {
    if (!load.ok) text += "(load failed: " + load.status.message() + ")\n";
  }
  if (!prices.ok) text += "(selling prices failed: " + prices.status.message() + ")\n";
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
  text += "selling prices " + std::to_string(catalogue.SellingPriceCount) + "\n";
  for (long long i = 1; i <= catalogue.SellingPriceCount; ++i) {
    const SellingPriceRow& r = catalogue.SellingPriceTable[i];
    text += r.menuName + "|" + r.price + "|" + r.vatRate + "\n";
  }
  return text;
}

}  // namespace

// StartupCheck may rebuild or convert the files, so this changes the folder it reads; when the
// data is not ready the text holds the status instead of a catalogue.
std::string CatalogueAfterRestart(const fs::path& dataFolder) {
  StartupOutcome start = StartupCheck(dataFolder, RestartTime());
  if (!start.dataReady) return "(data not ready: " + start.status.message() + ")";
  return LoadedText(dataFolder);
}

// Loads a copy without any start-up check, leaving dataFolder as it is.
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

std::string CountsLine(const std::string& name, const Counts& counts) {
  // A line longer than the buffer is cut short by snprintf.
  char line[256];
  std::snprintf(line, sizeof line,
                "%-28s %4lld operations: %4lld crash, %4lld error, %4lld power-cut (%d seeds), "
                "%4lld double-fault points",
                name.c_str(), counts.operations, counts.crashPoints, counts.errorPoints,
                counts.powerCutPoints, kPowerCutSeeds, counts.doubleFaultPoints);
  return line;
}

Counts RunCrashAndErrorPoints(const Sequence& sequence) {
#ifdef _WIN32
  // On Windows, a crash child started again on this test goes straight to the sequence here and
  // never returns.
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
  // The user's files are taken before the sequence runs, as setup left them.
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
  // With afterAsLoaded, the after is what loads from the files the sequence left, read on a copy
  // before a restart changes them, and a restart must then agree with it.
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

  // A point passes when its restart finds before or after, every user file still exists, and the
  // files under RecettesQZ are byte for byte as setup left them; files elsewhere need only exist.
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

#ifndef _WIN32
  // No fork on Windows: the power cuts and double faults run on Linux.
  // A power cut at each operation with several seeds, then after the end.
  for (long long n = 1; n <= counts.operations + 1; ++n) {
    for (int seed = 1; seed <= kPowerCutSeeds; ++seed) {
      // Each point and seed gives its own value: operation 3 with seed 2 gives 3002.
      const std::uint32_t value = static_cast<std::uint32_t>(n * 1000 + seed);
      root = FreshRoot();
      sequence.setup(root);
      // The last n lies past the clean run's operations: the cut falls after the end, runs once
      // with seed 1, and arms no cut at an operation.
      const bool atEnd = n > counts.operations;
      int code = RunInChild(sequence, root, [n, value, atEnd](const fs::path& r) {
        power_cut::Begin(r, value);
        if (!atEnd) ArmPowerCut(n, &power_cut::CutNow);
      });
      ++counts.powerCutPoints;
      std::string point = (atEnd ? std::string("power cut after the end") : "power cut at " + Describe(n)) +
                          " (seed " + std::to_string(value) + ")";
      // Before the end the child must stop at the cut with the injected-crash code; a child that
      // reported success must leave exactly the after.
      if (!atEnd && code != kInjectedCrashExitCode) {
        fail(point + ": the child did not stop there (exit " + std::to_string(code) + ")");
      }
      check(root, point);
      if (code == 1 && CatalogueAfterRestart(DataFolder(root)) != after) {
        fail(point + ": the sequence reported success, but the restart finds another catalogue");
      }
      fs::remove_all(root);
      if (atEnd) break;
    }
  }
  if (sequence.followUp) {
    // The catalogues to expect: the follow-up alone, and after the sequence.
    root = FreshRoot();
    sequence.setup(root);
    // The two catalogues a double fault may also end in: the follow-up on the setup state alone,
    // and the follow-up after a clean run of the sequence.
    if (!sequence.followUp(root, true)) fail("the follow-up alone reports a failure");
    const std::string followUpAlone = CatalogueAfterRestart(DataFolder(root));
    fs::remove_all(root);
    root = FreshRoot();
    sequence.setup(root);
    sequence.run(root);
    if (!sequence.followUp(root, true)) fail("the follow-up after the sequence reports a failure");
    const std::string both = CatalogueAfterRestart(DataFolder(root));
    fs::remove_all(root);

    for (long long n = 1; n <= counts.operations; ++n) {
      const std::uint32_t value = static_cast<std::uint32_t>(n * 1000 + 999);
      root = FreshRoot();
      sequence.setup(root);
      pid_t pid = fork();
      if (pid == 0) {
        power_cut::Begin(root, value);
        StartFileOpCount();
        // The failure is armed from operation n on, as a full disk, and the follow-up then runs in
        // the same child on whatever the failed sequence left.
        ArmFileFailure(n, ENOSPC, true);
        const bool ok = sequence.run(root);
        DisarmFileFaults();
        const bool followed = sequence.followUp(root, ok);
        power_cut::CutNow();
        // Bit 1 of the exit code is the sequence's success, bit 2 the follow-up's: 3 means both
        // reported success.
        std::_Exit((ok ? 1 : 0) | (followed ? 2 : 0));
      }
      int status = 0;
      waitpid(pid, &status, 0);
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      ++counts.doubleFaultPoints;
      const std::string point = "disk full from " + Describe(n) + ", then the follow-up (seed " +
                                std::to_string(value) + ")";
      const bool ok = code >= 0 && (code & 1) != 0;
      const bool followed = code >= 0 && (code & 2) != 0;
      if (code < 0 || code > 3) fail(point + ": the child ended badly (" + std::to_string(code) + ")");
      if (ok) fail(point + ": the sequence reports success on a full disk");
      const std::string found = CatalogueAfterRestart(DataFolder(root));
      // A failed sequence is there whole or not at all; a follow-up that
      // reported success is there.
      std::vector<std::string> allowed = {followUpAlone, both};
      // Before and after are accepted only when the follow-up did not report success; a follow-up
      // that did must be in the catalogue.
      if (!followed) allowed.insert(allowed.end(), {before, after});
      if (std::find(allowed.begin(), allowed.end(), found) == allowed.end()) {
        fail(point + (followed ? " (follow-up saved)" : " (follow-up refused)") +
             ": the restart finds another catalogue:\n" + found + "--- before:\n" + before +
             "--- follow-up alone:\n" + followUpAlone);
      }
      // Here the user's files need only still exist.
      for (const auto& [file, bytes] : userFiles) {
        std::error_code ec;
        if (!fs::exists(root / file, ec)) fail(point + ": " + file.string() + " is gone");
      }
      fs::remove_all(root);
    }
  }

#endif

  for (long long n = 1; n <= counts.operations; ++n) {
    root = FreshRoot();
    sequence.setup(root);
#ifdef _WIN32
    int code = RunCrashInChild(sequence, root, n);
#else
    // Every operation of the clean run gets a crash, then an ENOSPC and an EIO failure armed at
    // it, each from a fresh root.
    int code = RunInChild(sequence, root, [n](const fs::path&) { ArmFileCrash(n); });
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
      code = RunInChild(sequence, root,
                        [n, error](const fs::path&) { ArmFileFailure(n, error); });
      ++counts.errorPoints;
      std::string point = std::string(error == ENOSPC ? "ENOSPC" : "EIO") + " at " + Describe(n);
      // An injected failure must make the sequence report a failure, exit code 0.
      if (code != 0)
        fail(point + ": the sequence reports success (exit " + std::to_string(code) + ")");
      check(root, point);
      fs::remove_all(root);
    }
  }
  return counts;
}

}  // namespace rgm::crash
