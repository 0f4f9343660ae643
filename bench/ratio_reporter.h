// The console report of the benchmarks with, after the usual table, each
// timed step as a ratio to its physical floor (a plain read or copy of the
// same bytes, timed by a benchmark of its own) at the two catalogue sizes,
// and its growth from the small catalogue to the large one.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/generated_catalogue.h"

namespace rgm::bench {

struct RatioLine {
  const char* what;   // the benchmark timed, run at sizes /0 and /1
  const char* floor;  // the benchmark of its floor, at the same sizes
  const char* label;
  double aimRatio = 0;  // at size 1; 0: no aim
  double aimMs = 0;     // at size 1, real time in milliseconds; 0: no aim
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<RatioLine> lines) : lines_(std::move(lines)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        // In milliseconds, whatever unit the benchmark reports in.
        const double toMs = 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        times_[run.benchmark_name()] = run.GetAdjustedRealTime() * toMs;
        cpuTimes_[run.benchmark_name()] = run.GetAdjustedCPUTime() * toMs;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    std::printf("\nRatios to the floor (catalogue sizes: 0 = %d/%d/%d, 1 = %d/%d/%d records)\n",
                kCatalogueSizes[0].ingredients, kCatalogueSizes[0].recipeLines,
                kCatalogueSizes[0].menuLines, kCatalogueSizes[1].ingredients,
                kCatalogueSizes[1].recipeLines, kCatalogueSizes[1].menuLines);
    for (const RatioLine& line : lines_) {
      for (int size = 0; size < 2; ++size) {
        const std::string what = Name(line.what, size);
        const std::string floor = Name(line.floor, size);
        if (!times_.count(what) || !times_.count(floor)) continue;
        const double ms = times_.at(what);
        const double ratio = ms / times_.at(floor);
        const bool above = size == 1 && ((line.aimRatio > 0 && ratio > line.aimRatio) ||
                                         (line.aimMs > 0 && ms > line.aimMs));
        std::printf("  size %d  %-50s %8.2f ms %8.2fx real %8.2fx cpu%s\n", size, line.label, ms,
                    ratio, cpuTimes_.at(what) / cpuTimes_.at(floor),
                    above ? "   (above the aim)" : "");
      }
      const std::string small = Name(line.what, 0);
      const std::string large = Name(line.what, 1);
      if (times_.count(small) && times_.count(large) && times_.at(small) > 0) {
        std::printf("          %-50s %8.2fx real %8.2fx cpu\n",
                    "growth from size 0 to size 1 (10x the records)",
                    times_.at(large) / times_.at(small), cpuTimes_.at(large) / cpuTimes_.at(small));
      }
    }
  }

 private:
  static std::string Name(const char* benchmark, int size) {
    return std::string(benchmark) + "/" + std::to_string(size);
  }

  std::vector<RatioLine> lines_;
  std::map<std::string, double> times_;
  std::map<std::string, double> cpuTimes_;
};

// Runs the benchmarks of the command line with a RatioReporter over `lines`.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioLine> lines) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(lines));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

// RunWithRatios, then removes `scratch`, the folder of the generated files.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioLine> lines,
                         const std::filesystem::path& scratch) {
  const int rc = RunWithRatios(argc, argv, std::move(lines));
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return rc;
}

}  // namespace rgm::bench

// Registers the benchmark `name` at the two catalogue sizes, reported in
// `unit` (kMillisecond, kMicrosecond).
#define RGM_SIZED_BENCHMARK(name, unit) BENCHMARK(name)->Arg(0)->Arg(1)->Unit(benchmark::unit)
