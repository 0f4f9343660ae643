// Exit packing and full restore of generated catalogues, timed against the
// physical floor: copying the same bytes into one file, flushed to the disk.
// The counter "x_copy" is the ratio of the operation's time to that copy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "backup/backup_ops.h"
#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "bench/generated_catalogue.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace rgm {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Puts the record files back before each exit packing, because a successful exit deletes them.
void WriteRaw(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The floor: read the sources and write their bytes into one file, flushed.
double CopySeconds(const std::vector<fs::path>& sources, const fs::path& target) {
  // The floor's timing covers both the reads and the flushed write. A prefix length of ~0ull reads
  // each whole file. On Windows the write is only flushed, not synced.
  auto start = Clock::now();
  std::string bytes, part;
  for (const fs::path& source : sources) {
    ReadFilePrefix(source, ~0ull, &part);
    bytes += part;
  }
  std::FILE* file = std::fopen(target.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fflush(file);
#ifndef _WIN32
  fsync(fileno(file));
#endif
  std::fclose(file);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A random suffix keeps concurrent runs apart. The destructor removes everything under root, and
// create_directories also makes data.
struct Folder {
  fs::path root =
      fs::temp_directory_path() / ("rgm_backup_bench_" + std::to_string(std::random_device()()));
  fs::path data = root / "RecettesQZ";
  Folder() { fs::create_directories(BackupsFolder(data)); }
  ~Folder() { fs::remove_all(root); }
  std::vector<fs::path> RecordFiles() const {
    return {data / "Ingredients.qz1", data / "Recettes.qz2", data / "Menus.qz3"};
  }
};

// The record bytes are read once. Each iteration rewrites them, times the copy floor, then times
// ExitPacking alone through manual time, with the same `now` each time.
void BM_ExitPacking(benchmark::State& state) {
  Folder folder;
  auto paths = folder.RecordFiles();
  bench::GenerateCatalogue(folder.data, bench::kCatalogueSizes[state.range(0)]);
  std::array<std::string, 3> files;
  for (std::size_t k = 0; k < 3; ++k) ReadFilePrefix(paths[k], ~0ull, &files[k]);
  std::tm now = LocalTimeNow();
  double op = 0, floor = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < 3; ++k) WriteRaw(paths[k], files[k]);
    floor += CopySeconds(paths, folder.root / "copy");
    auto start = Clock::now();
    ExitOutcome outcome = ExitPacking(folder.data, now);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Deleted record files are required, since the next iteration assumes the exit completed.
    if (!outcome.status.ok() || !outcome.recordFilesDeleted) state.SkipWithError("exit failed");
    op += seconds;
    state.SetIterationTime(seconds);
  }
  // Bytes per iteration are the sum of the three record files.
  std::uint64_t bytes = files[0].size() + files[1].size() + files[2].size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  // A ratio, not a time: a total of 0.3 s for the operation against a 0.1 s floor gives 3.
  state.counters["x_copy"] = op / floor;
}

// One exit packing before the loop produces the automatic backup that every iteration restores
// from.
void BM_Restore(benchmark::State& state) {
  Folder folder;
  auto paths = folder.RecordFiles();
  bench::GenerateCatalogue(folder.data, bench::kCatalogueSizes[state.range(0)]);
  std::tm now = LocalTimeNow();
  if (!ExitPacking(folder.data, now).status.ok()) state.SkipWithError("exit failed");
  fs::path automatic = AutomaticBackupPath(folder.data);
  double op = 0, floor = 0;
  for (auto _ : state) {
    // With the record files gone, StartupCheck must choose kRestored. Anything else is reported as
    // an error.
    for (const fs::path& p : paths) fs::remove(p);
    floor += CopySeconds({automatic}, folder.root / "copy");
    auto start = Clock::now();
    StartupOutcome outcome = StartupCheck(folder.data, now);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (outcome.action != StartupAction::kRestored || !outcome.status.ok()) {
      state.SkipWithError("restore failed");
    }
    op += seconds;
    state.SetIterationTime(seconds);
  }
  // Throughput is counted on the size of the automatic backup, the bytes each restore reads.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(automatic)));
  state.counters["x_copy"] = op / floor;
}

// Catalogue sizes 0 and 1: 1 000 / 10 000 / 2 000 and 10 000 / 100 000 / 20 000
// records.
BENCHMARK(BM_ExitPacking)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rgm

BENCHMARK_MAIN();
