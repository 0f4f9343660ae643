// Speed of the main window's rubric switches and selections, offscreen, on
// generated catalogues of two sizes (the large one: 10 000 ingredients,
// 100 000 recipe lines, 20 000 menu lines). A rubric switch reloads its record
// file, refills its selection list and rebuilds ListView1; a selection
// rebuilds the lists of one recipe or menu. Each figure carries its ratio to
// the floor: a plain read of the bytes of the record file the step reads.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/generated_catalogue.h"
#include "catalogue/record_format.h"
#include "mainwindow/list_content.h"
#include "mainwindow/principale3.h"
#include "mainwindow/rubrics.h"
#include "platform/test_doubles.h"

namespace rgm {

// One window per catalogue size, on its own generated folder, kept for the
// whole run.
struct Setup {
  QTemporaryDir dir;
  std::unique_ptr<testing::FakePlatform> platform;
  std::unique_ptr<Principale3> window;
  std::filesystem::path dataFolder;
};

std::unique_ptr<Setup> setups[2];

namespace {

Setup& SetupFor(int sizeIndex) {
  std::unique_ptr<Setup>& setup = setups[sizeIndex];
  if (!setup) {
    setup = std::make_unique<Setup>();
    setup->platform = std::make_unique<testing::FakePlatform>();
    setup->platform->system.programFolder = setup->dir.path();
    setup->dataFolder = std::filesystem::path(setup->dir.path().toStdU16String()) / kDataFolderName;
    bench::GenerateCatalogue(setup->dataFolder, bench::kCatalogueSizes[sizeIndex]);
    setup->window = std::make_unique<Principale3>();
    setup->window->Load();
    setup->window->form().Timer11->stop();
    QApplication::processEvents();
  }
  return *setup;
}

// Seconds to read the whole file with one plain read.
double FloorSeconds(const std::filesystem::path& file) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    best = std::min(best, d.count());
  }
  return best;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `step` once per iteration, timing it alone (the paint that follows it
// is flushed outside the measure), and reports the ratio to the floor.
template <typename Step>
void Measure(benchmark::State& state, const std::filesystem::path& floorFile, Step step) {
  const double floor = FloorSeconds(floorFile);
  double total = 0;
  double totalCpu = 0;
  for (auto _ : state) {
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
  state.counters["x_floor"] = total / runs / floor;
}

void BM_OpenIngredients(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Measure(state, s.dataFolder / kIngredientsFileName, [&] { s.window->form().Command1->click(); });
  state.counters["rows"] = s.window->form().ListView1->topLevelItemCount();
}

void BM_OpenRecipes(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Measure(state, s.dataFolder / kRecipesFileName, [&] { s.window->form().Command2->click(); });
  state.counters["items"] = s.window->form().Combo2->count();
}

void BM_OpenMenus(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Measure(state, s.dataFolder / kMenusFileName, [&] { s.window->form().Command3->click(); });
  state.counters["items"] = s.window->form().Combo3->count();
}

void BM_ChooseRecipe(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Principale3Form& f = s.window->form();
  f.Command2->click();
  int index = 0;
  Measure(state, s.dataFolder / kRecipesFileName, [&] {
    index = (index + 7) % f.Combo2->count();
    f.Combo2->setCurrentIndex(index);
    emit f.Combo2->activated(index);
  });
}

void BM_ChooseMenu(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Principale3Form& f = s.window->form();
  f.Command3->click();
  int index = 0;
  Measure(state, s.dataFolder / kMenusFileName, [&] {
    index = (index + 7) % f.Combo3->count();
    f.Combo3->setCurrentIndex(index);
    emit f.Combo3->activated(index);
  });
}

void BM_SortIngredientsByHeader(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Principale3Form& f = s.window->form();
  f.Command1->click();
  int column = 1;
  Measure(state, s.dataFolder / kIngredientsFileName, [&] {
    column = column == 1 ? 2 : 1;
    emit f.ListView1->header()->sectionClicked(column);
  });
}

// The rows of the ingredient list computed without any widget, for
// comparison with the whole switch.
void BM_IngredientRowsOnly(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  s.window->form().Command1->click();
  Measure(state, s.dataFolder / kIngredientsFileName, [&] {
    ListContent content = IngredientListContent(s.window->catalogue());
    benchmark::DoNotOptimize(content.mainRows.data());
  });
}

#define RGM_WINDOW_BENCH(name) \
  BENCHMARK(name)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)

RGM_WINDOW_BENCH(BM_OpenIngredients);
RGM_WINDOW_BENCH(BM_OpenRecipes);
RGM_WINDOW_BENCH(BM_OpenMenus);
RGM_WINDOW_BENCH(BM_ChooseRecipe);
RGM_WINDOW_BENCH(BM_ChooseMenu);
RGM_WINDOW_BENCH(BM_SortIngredientsByHeader);
RGM_WINDOW_BENCH(BM_IngredientRowsOnly);

}  // namespace
}  // namespace rgm

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto& setup : rgm::setups) setup.reset();
  return 0;
}
