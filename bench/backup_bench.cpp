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
#include "backup/file_io.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace rgm {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The record files of a catalogue of `ingredients` ingredients, ten recipe
// lines per ingredient and two menu lines per ingredient.
std::array<std::string, 3> GenerateRecordFiles(long long ingredients) {
  long long recipeLines = ingredients * 10, menuLines = ingredients * 2;
  std::array<std::string, 3> files;
  files[0] = std::string(MakeCountRecord(RecordKind::kIngredient, ingredients).data(), 210);
  files[1] = std::string(MakeCountRecord(RecordKind::kRecipeLine, recipeLines).data(), 210);
  files[2] = std::string(MakeCountRecord(RecordKind::kMenuLine, menuLines).data(), 210);
  for (long long i = 0; i < ingredients; ++i) {
    files[0] += Padded(Padded("Ingr\xE9"
                              "dient " +
                                  std::to_string(i),
                              50) +
                           "12.50",
                       210);
  }
  for (long long i = 0; i < recipeLines; ++i) {
    files[1] += Padded(Padded("Recette " + std::to_string(i / 8), 60) +
                           Padded("Ingr\xE9"
                                  "dient " +
                                      std::to_string(i % ingredients),
                                  50) +
                           Padded("200", 10) + "02.50",
                       210);
  }
  for (long long i = 0; i < menuLines; ++i) {
    files[2] += Padded(Padded("Menu " + std::to_string(i / 4), 60) +
                           Padded("Recette " + std::to_string(i), 60) + "12.34567" + " 4",
                       210);
  }
  return files;
}

void WriteRaw(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The floor: read the sources and write their bytes into one file, flushed.
double CopySeconds(const std::vector<fs::path>& sources, const fs::path& target) {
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

void BM_ExitPacking(benchmark::State& state) {
  Folder folder;
  std::array<std::string, 3> files = GenerateRecordFiles(state.range(0));
  std::tm now = LocalTimeNow();
  double op = 0, floor = 0;
  for (auto _ : state) {
    auto paths = folder.RecordFiles();
    for (std::size_t k = 0; k < 3; ++k) WriteRaw(paths[k], files[k]);
    floor += CopySeconds(paths, folder.root / "copy");
    auto start = Clock::now();
    ExitOutcome outcome = ExitPacking(folder.data, now);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!outcome.status.ok() || !outcome.recordFilesDeleted) state.SkipWithError("exit failed");
    op += seconds;
    state.SetIterationTime(seconds);
  }
  std::uint64_t bytes = files[0].size() + files[1].size() + files[2].size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["x_copy"] = op / floor;
}

void BM_Restore(benchmark::State& state) {
  Folder folder;
  std::array<std::string, 3> files = GenerateRecordFiles(state.range(0));
  auto paths = folder.RecordFiles();
  for (std::size_t k = 0; k < 3; ++k) WriteRaw(paths[k], files[k]);
  std::tm now = LocalTimeNow();
  if (!ExitPacking(folder.data, now).status.ok()) state.SkipWithError("exit failed");
  fs::path automatic = AutomaticBackupPath(folder.data);
  double op = 0, floor = 0;
  for (auto _ : state) {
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
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(automatic)));
  state.counters["x_copy"] = op / floor;
}

// 1 000 / 10 000 / 2 000 and 10 000 / 100 000 / 20 000 records.
BENCHMARK(BM_ExitPacking)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rgm

BENCHMARK_MAIN();
