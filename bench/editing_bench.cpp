// Speed of the confirmations of the composition panel, offscreen, on the
// generated catalogues of two sizes: confirming a recipe of 10 new lines
// whose recipe 500 menu lines use (append, raise of the menu costs, rewrite
// of the menu file, reload and list rebuild), and confirming a menu of 4
// recipes (append, reload and list rebuild). The lines are composed before
// the measure; only the click on Command10 is timed. The ratio reporter sets
// each against its floor: a plain read of the record files the confirmation
// writes, timed by a benchmark of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/generated_catalogue.h"
#include "bench/ratio_reporter.h"
#include "bench/plain_reads.h"
#include "bench/window_setup.h"
#include "catalogue/record_format.h"
#include "windows/main/principale3.h"
#include "windows/main/rubrics.h"
#include "platform/test_doubles.h"

namespace rgm {

std::unique_ptr<bench::WindowSetup> editSetups[2];

namespace {

constexpr int kMenuLinesOfTheRecipe = 500;
const char kRecipe[] = "Recette gâteau 0";

bench::WindowSetup& SetupFor(int sizeIndex) {
  std::unique_ptr<bench::WindowSetup>& setup = editSetups[sizeIndex];
  if (!setup) {
    setup = std::make_unique<bench::WindowSetup>();
    setup->platform = std::make_unique<testing::FakePlatform>();
    bench::OpenWindow(*setup, *setup->platform, [&](const std::filesystem::path& folder) {
      bench::GenerateCatalogue(folder, bench::kCatalogueSizes[sizeIndex]);
      // 500 more menu lines use the recipe that the benchmark extends.
      long long count = 0;
      const std::filesystem::path menus = folder / kMenusFileName;
      if (!ReadCount(menus, RecordKind::kMenuLine, &count).ok()) std::exit(1);
      std::vector<RecordBytes> records;
      for (int i = 0; i < kMenuLinesOfTheRecipe; ++i) {
        records.push_back(
            MakeMenuLineRecord("Menu hiver " + std::to_string(i), kRecipe, "12.5", "4"));
      }
      if (!Append(menus, RecordKind::kMenuLine, count, records).ok()) std::exit(1);
    });
    QApplication::setActiveWindow(setup->window.get());
    setup->window->rubrics().ReloadAll();
    QApplication::processEvents();
  }
  return *setup;
}

void Pick(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// Times `confirm` alone after `compose`, once per iteration.
template <typename Compose, typename Confirm>
void Measure(benchmark::State& state, Compose compose, Confirm confirm) {
  for (auto _ : state) {
    state.PauseTiming();
    compose();
    QApplication::processEvents();
    state.ResumeTiming();
    confirm();
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_ConfirmRecipeOf10LinesUsedBy500MenuLines(benchmark::State& state) {
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
  Principale3Form& f = s.window->form();
  static int next = 0;
  auto compose = [&] {
    f.Command2->click();
    f.Command7->click();
    f.Text1->setText(QString::fromUtf8(kRecipe));
    for (int line = 0; line < 10; ++line) {
      next = (next + 97) % f.Combo1->count();
      Pick(f.Combo1, next);
      f.Text6->setText(QStringLiteral("250"));
      f.Command14->click();
    }
  };
  long long before = 0, after = 0;
  ReadCount(s.dataFolder / kRecipesFileName, RecordKind::kRecipeLine, &before);
  Measure(state, compose, [&] { f.Command10->click(); });
  ReadCount(s.dataFolder / kRecipesFileName, RecordKind::kRecipeLine, &after);
  state.counters["lines_written"] = static_cast<double>(after - before) / state.iterations();
}

void BM_ConfirmMenuOf4Recipes(benchmark::State& state) {
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
  Principale3Form& f = s.window->form();
  // Kept from one run of the benchmark to the next: every menu is new.
  static int menu = 0;
  static int next = 0;
  auto compose = [&] {
    f.Command3->click();
    f.Command7->click();
    f.Text1->setText(QStringLiteral("Menu du banc ") + QString::number(menu++));
    f.Command9->setFocus();
    for (int recipe = 0; recipe < 4; ++recipe) {
      next = (next + 89) % f.Combo2->count();
      Pick(f.Combo2, next);
    }
  };
  long long before = 0, after = 0;
  ReadCount(s.dataFolder / kMenusFileName, RecordKind::kMenuLine, &before);
  Measure(state, compose, [&] { f.Command10->click(); });
  ReadCount(s.dataFolder / kMenusFileName, RecordKind::kMenuLine, &after);
  state.counters["lines_written"] = static_cast<double>(after - before) / state.iterations();
}

// The floors: the files as the confirmations left them.
void ReadFloor(benchmark::State& state, std::vector<const char*> names) {
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const char* name : names) {
      std::string bytes = bench::ReadPlain(s.dataFolder / name);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}
void BM_ReadRecipesAndMenus(benchmark::State& state) {
  ReadFloor(state, {kRecipesFileName, kMenusFileName});
}
void BM_ReadMenus(benchmark::State& state) { ReadFloor(state, {kMenusFileName}); }
// The synced floors: that read, with a write and a data sync of each file.
void SyncedFloor(benchmark::State& state, std::initializer_list<const char*> names) {
  bench::WindowSetup& s = SetupFor(static_cast<int>(state.range(0)));
  bench::ReadAndSyncFilesPlainly(state, s.dataFolder, s.Root() / "synced", names);
}
void BM_ReadAndSyncRecipesAndMenus(benchmark::State& state) {
  SyncedFloor(state, {kRecipesFileName, kMenusFileName});
}
void BM_ReadAndSyncMenus(benchmark::State& state) { SyncedFloor(state, {kMenusFileName}); }

BENCHMARK(BM_ConfirmRecipeOf10LinesUsedBy500MenuLines)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfirmMenuOf4Recipes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecipesAndMenus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMenus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSyncRecipesAndMenus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSyncMenus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rgm

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Each confirmation, reload and list rebuild included, within 50 ms.
  const int rc = rgm::bench::RunWithRatios(
      argc, argv,
      {{"BM_ConfirmRecipeOf10LinesUsedBy500MenuLines", "BM_ReadRecipesAndMenus",
        "recipe of 10 lines confirmed / read of recipes+menus", 0, 50},
       {"BM_ConfirmRecipeOf10LinesUsedBy500MenuLines", "BM_ReadAndSyncRecipesAndMenus",
        "recipe of 10 lines confirmed / synced floor", 0, 50},
       {"BM_ConfirmMenuOf4Recipes", "BM_ReadMenus", "menu of 4 recipes confirmed / read of menus",
        0, 50},
       {"BM_ConfirmMenuOf4Recipes", "BM_ReadAndSyncMenus",
        "menu of 4 recipes confirmed / synced floor", 0, 50}});
  for (auto& setup : rgm::editSetups) setup.reset();
  return rc;
}
