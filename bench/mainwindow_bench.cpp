// Speed of the main window's rubric switches and selections, offscreen, on
// generated catalogues of two sizes (the large one: 10 000 ingredients,
// 100 000 recipe lines, 20 000 menu lines). A rubric switch reloads its record
// file, refills its selection list and rebuilds ListView1; a selection
// rebuilds the lists of one recipe or menu. Each figure carries its ratio to
// the floor: a plain read of the bytes of the record file the step reads.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <filesystem>
#include <memory>

#include "bench/generated_catalogue.h"
#include "bench/plain_reads.h"
#include "bench/window_setup.h"
#include "catalogue/record_format.h"
#include "windows/main/list_content.h"
#include "windows/main/principale3.h"
#include "windows/main/rubrics.h"

namespace rgm {

// One window per catalogue size, on its own generated folder, kept for the
// whole run.
std::unique_ptr<bench::WindowSetup> setups[2];

namespace {

bench::WindowSetup& SetupFor(int sizeIndex) {
  std::unique_ptr<bench::WindowSetup>& setup = setups[sizeIndex];
  if (!setup) {
    setup = std::make_unique<bench::WindowSetup>();
    setup->platform = std::make_unique<testing::FakePlatform>();
    bench::OpenWindow(*setup, *setup->platform, [&](const std::filesystem::path& folder) {
      bench::GenerateCatalogue(folder, bench::kCatalogueSizes[sizeIndex]);
    });
  }
  return *setup;
}

// Runs `step` once per iteration, timing it alone, and reports the ratio to
// the floor: one plain read of `floorFile`.
template <typename Step>
void Measure(benchmark::State& state, const std::filesystem::path& floorFile, Step step) {
  bench::MeasureStep(
      state, bench::PlainReadSeconds({floorFile}), [] {}, step);
}

void BM_OpenIngredients(benchmark::State& state) {
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
  Measure(state, s.dataFolder / kIngredientsFileName, [&] { s.window->form().Command1->click(); });
  state.counters["rows"] = s.window->form().ListView1->topLevelItemCount();
}

void BM_OpenRecipes(benchmark::State& state) {
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
  Measure(state, s.dataFolder / kRecipesFileName, [&] { s.window->form().Command2->click(); });
  state.counters["items"] = s.window->form().Combo2->count();
}

void BM_OpenMenus(benchmark::State& state) {
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
  Measure(state, s.dataFolder / kMenusFileName, [&] { s.window->form().Command3->click(); });
  state.counters["items"] = s.window->form().Combo3->count();
}

void BM_ChooseRecipe(benchmark::State& state) {
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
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
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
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
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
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
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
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
  return rgm::bench::RunOffscreen(argc, argv, [] {
    for (auto& setup : rgm::setups) setup.reset();
  });
}
