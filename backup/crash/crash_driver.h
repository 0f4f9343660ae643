// The crash, I/O-error and power-cut driver: runs a sequence of file
// operations once to count them, then for each operation N:
//   - the process ended at N (in a forked child: what the process handed to
//     the system stays, as after a crash of the program);
//   - operation N failing with ENOSPC and with EIO;
//   - a power cut at N, with several seeds (base/power_cut.h: only what was
//     synced is sure to stay), and one more after the sequence has returned;
//   - for a sequence with a follow-up, a double fault: the disk full from N
//     on, so that putting back fails too, then the disk freed, the follow-up
//     run, and a power cut after it.
// After each run it starts the program's data anew (the real start-up check,
// then the loaders) and checks that the catalogue is the one before the
// sequence or the one after it ("after" whenever the sequence reported
// success), and that no file the user had is gone.
//
// On Windows (no fork) the error points run in the test's own process, and
// each crash point in a child: the current test started again with
// CreateProcessW, which runs the sequence of the same name ended there. The
// power cuts and the double faults run on Linux only.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rgm::crash {

namespace fs = std::filesystem;

// One sequence under test. Every path is below `root`, a fresh folder per run
// that holds the data folder root / "RecettesQZ" and any folder outside it.
struct Sequence {
  std::string name;
  // Builds the state before the sequence (not counted).
  std::function<void(const fs::path& root)> setup;
  // Runs the sequence; true when it reports success.
  std::function<bool(const fs::path& root)> run;
  // Files and folders below root whose files the user owns: each file found
  // there before the sequence must still exist after it.
  std::vector<fs::path> userPlaces = {"RecettesQZ/Sauvegardes"};
  // The catalogue after the sequence is the one the running program loads
  // from the files it leaves (an edit), rather than the one a restart finds
  // (an exit packs the files away): a restart right after the sequence must
  // then find that catalogue too.
  bool afterAsLoaded = false;
  // Run after the sequence for the double faults (and alone, and after a
  // clean run, for the catalogues to expect); `sequenceOk` tells whether the
  // sequence reported success (the window reloads its catalogue only then).
  // True when it reports success. Empty: no double-fault points.
  std::function<bool(const fs::path& root, bool sequenceOk)> followUp;
};

struct Counts {
  long long operations = 0;  // counted by the sequence's clean run
  long long crashPoints = 0;
  long long errorPoints = 0;
  long long powerCutPoints = 0;  // each (operation, seed) pair, and the cuts after the sequence
  long long doubleFaultPoints = 0;
  std::vector<std::string> failures;  // one line per broken promise
};

// The catalogue as a restart finds it: the start-up check, then the
// loaders (the selling prices included), as text. Empty with a note when the start-up check leaves
// the data unusable.
std::string CatalogueAfterRestart(const fs::path& dataFolder);

// The catalogue that the loaders read from the files as they are (without
// the start-up check), read on a copy so that nothing is created.
std::string CatalogueAsLoaded(const fs::path& dataFolder);

// Runs the whole check for one sequence.
Counts RunCrashAndErrorPoints(const Sequence& sequence);

// The seeds of the power cut at each operation.
inline constexpr int kPowerCutSeeds = 3;

// One line of counts, for the test's output.
std::string CountsLine(const std::string& name, const Counts& counts);

// The data folder of a root.
inline fs::path DataFolder(const fs::path& root) { return root / "RecettesQZ"; }

// The time of the sequences, and the later time of the restarts.
std::tm SequenceTime();
std::tm RestartTime();

}  // namespace rgm::crash
