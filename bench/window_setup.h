// The setup and the timing of the benchmarks of the main window, offscreen:
// one window per catalogue size on a generated data folder, and each user
// step timed alone.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "catalogue/record_format.h"
#include "windows/main/principale3.h"
#include "platform/test_doubles.h"

namespace rgm::bench {

// A window on the data folder of the program folder `dir`, kept for the whole
// run. `platform` is null when the benchmark shares one set of doubles.
struct WindowSetup {
  QTemporaryDir dir;
  std::unique_ptr<testing::FakePlatform> platform;
  std::unique_ptr<Principale3> window;
  std::filesystem::path dataFolder;

  std::filesystem::path Root() const { return std::filesystem::path(dir.path().toStdU16String()); }
};

// Points `doubles` at `s.dir` as the program folder, sets `s.dataFolder`,
// lets `fill` write the catalogue into it (it may already hold one), then
// loads the window with its timer stopped and runs the pending events.
template <typename Fill>
void OpenWindow(WindowSetup& s, testing::FakePlatform& doubles, Fill fill) {
  doubles.system.programFolder = s.dir.path();
  s.dataFolder = s.Root() / kDataFolderName;
  fill(s.dataFolder);
  s.window = std::make_unique<Principale3>();
  s.window->Load();
  s.window->form().Timer11->stop();
  QApplication::processEvents();
}

// The processor time of the whole process, in seconds.
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `prepare` untimed then `step` timed, once per iteration, and flushes
// the events that follow the step (the paint) outside the measure. Reports
// the mean real and processor times of the step (ms, cpu_ms) and its ratio to
// `floorSeconds` (x_floor); the benchmark must use manual time.
template <typename Prepare, typename Step>
void MeasureStep(benchmark::State& state, double floorSeconds, Prepare prepare, Step step,
                 double syncedFloorSeconds = 0) {
  double total = 0;
  double totalCpu = 0;
  for (auto _ : state) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    step();
    totalCpu += CpuSeconds() - cpuStart;
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(d.count());
    total += d.count();
    QApplication::processEvents();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ms"] = total / runs * 1000;
  // The processor time of the step alone: the figure to read on a busy machine.
  state.counters["cpu_ms"] = totalCpu / runs * 1000;
  state.counters["x_floor"] = total / runs / floorSeconds;
  if (syncedFloorSeconds > 0) state.counters["x_synced"] = total / runs / syncedFloorSeconds;
}

// Runs the benchmarks of the command line in an offscreen application, then
// `close`, which destroys the windows while the application still lives.
template <typename Close>
int RunOffscreen(int argc, char** argv, Close close) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  close();
  return 0;
}

}  // namespace rgm::bench
