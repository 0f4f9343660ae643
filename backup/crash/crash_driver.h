// The crash and I/O-error driver: runs a sequence of file operations once to
// count them, then once per operation N with the process ended at N (in a
// forked child, as a power cut would leave the files) and once per N with
// operation N failing with ENOSPC and with EIO. After each run it starts the
// program's data anew (the real start-up check, then the loaders) and checks
// that the catalogue is the one before the sequence or the one after it, and
// that no file the user had is gone.
//
// On Windows (no fork) the error points run in the test's own process, and
// each crash point in a child: the current test started again with
// CreateProcessW, which runs the sequence of the same name ended there.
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
};

struct Counts {
  long long operations = 0;  // counted by the sequence's clean run
  long long crashPoints = 0;
  long long errorPoints = 0;
  std::vector<std::string> failures;  // one line per broken promise
};

// The catalogue as a restart finds it: the start-up check, then the three
// loaders, as text. Empty with a note when the start-up check leaves the data
// unusable.
std::string CatalogueAfterRestart(const fs::path& dataFolder);

// The catalogue that the loaders read from the files as they are (without
// the start-up check), read on a copy so that nothing is created.
std::string CatalogueAsLoaded(const fs::path& dataFolder);

// Runs the whole check for one sequence.
Counts RunCrashAndErrorPoints(const Sequence& sequence);

// The data folder of a root.
inline fs::path DataFolder(const fs::path& root) { return root / "RecettesQZ"; }

// The time of the sequences, and the later time of the restarts.
std::tm SequenceTime();
std::tm RestartTime();

}  // namespace rgm::crash
