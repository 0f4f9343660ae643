// Speed of the editing workflows in the main window, offscreen, on generated
// catalogues of two sizes: a price typed into the edit field of an
// ingredient that 1 000 recipe lines use (100 on the small catalogue), the
// deletion of that ingredient, and the deletion of a recipe that 500 menu
// lines use (50), each answered Yes. Each figure is the whole user action:
// the edit of the catalogue, the reload and the rebuilt list; the files are
// put back and loaded outside the timing. The ratio is to one plain read of
// the three record files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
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
#include "catalogue/catalogue.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"
#include "mainform/catalogue_loads.h"
#include "mainwindow/list_interaction.h"
#include "mainwindow/principale3.h"
#include "mainwindow/rubrics.h"
#include "platform/test_doubles.h"

namespace rgm {

constexpr char kPricedIngredient[] = "Ingrédient du banc d'essai";
constexpr char kSharedRecipe[] = "Recette servie partout";
const char* const kFileNames[] = {kIngredientsFileName, kRecipesFileName, kMenusFileName};

struct Setup {
  QTemporaryDir dir;
  std::filesystem::path master;
  testing::FakePlatform* platform = nullptr;
  std::unique_ptr<Principale3> window;
  std::filesystem::path dataFolder;
};

// One set of doubles serves both windows: the services in use are those of
// the last doubles installed.
std::unique_ptr<testing::FakePlatform> doubles;
std::unique_ptr<Setup> setups[2];

namespace {

void Check(const Status& s) {
  if (!s.ok()) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    std::exit(1);
  }
}

// The generated catalogue, plus an ingredient used by `lines` recipe lines
// (one in each of as many recipes) and a recipe used by `menus` menu lines.
void Generate(const std::filesystem::path& folder, int size) {
  bench::GenerateCatalogue(folder, bench::kCatalogueSizes[size]);
  const int lines = size == 0 ? 100 : 1000;
  const int menus = size == 0 ? 50 : 500;
  Catalogue cat;
  LoadAll(folder, cat);
  Check(Append(folder / kIngredientsFileName, RecordKind::kIngredient, cat.IngredientCount,
               {MakeIngredientRecord(kPricedIngredient, "7.5")}));
  std::vector<RecordBytes> records;
  for (int i = 0; i < lines; ++i) {
    records.push_back(MakeRecipeLineRecord("Recette gâteau " + std::to_string(i * 7),
                                           kPricedIngredient, std::to_string(100 + i), "0.75"));
  }
  for (int i = 0; i < 5; ++i) {
    records.push_back(MakeRecipeLineRecord(kSharedRecipe, "Ingrédient crème n°" + std::to_string(i),
                                           "250", "02.50"));
  }
  Check(Append(folder / kRecipesFileName, RecordKind::kRecipeLine, cat.RecipeLineCount, records));
  records.clear();
  for (int i = 0; i < menus; ++i) {
    records.push_back(MakeMenuLineRecord("Menu du banc " + std::to_string(i), kSharedRecipe, "12.5",
                                         std::to_string(i % 9 + 1)));
  }
  Check(Append(folder / kMenusFileName, RecordKind::kMenuLine, cat.MenuLineCount, records));
}

Setup& SetupFor(int size) {
  std::unique_ptr<Setup>& setup = setups[size];
  if (!setup) {
    setup = std::make_unique<Setup>();
    const std::filesystem::path root(setup->dir.path().toStdU16String());
    setup->master = root / "master";
    Generate(setup->master, size);
    if (!doubles) doubles = std::make_unique<testing::FakePlatform>();
    setup->platform = doubles.get();
    setup->platform->system.programFolder = setup->dir.path();
    setup->dataFolder = root / kDataFolderName;
    setup->window = std::make_unique<Principale3>();
    setup->window->Load();
    setup->window->form().Timer11->stop();
    QApplication::processEvents();
  }
  return *setup;
}

// Puts the master files back and loads them, as the reload after the start
// does.
void Reset(Setup& s) {
  for (const char* name : kFileNames) {
    std::filesystem::copy_file(s.master / name, s.dataFolder / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  LoadAllIntoForm(s.window->context());
}

double FloorSeconds(const std::filesystem::path& folder) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    for (const char* name : kFileNames) {
      std::ifstream in(folder / name, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      benchmark::DoNotOptimize(bytes.data());
    }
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

// Runs `prepare` untimed, then `step` timed, once per iteration.
template <typename Prepare, typename Step>
void Measure(benchmark::State& state, Setup& s, Prepare prepare, Step step) {
  const double floor = FloorSeconds(s.master);
  double total = 0;
  double totalCpu = 0;
  for (auto _ : state) {
    prepare();
    QApplication::processEvents();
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

// Opens the ingredient rubric and selects the row of the priced ingredient,
// with the edit field over `column`.
void SelectPricedIngredient(Setup& s, int column) {
  Principale3Form& f = s.window->form();
  f.Command1->click();
  QTreeWidget* list = f.ListView1;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->text(1).trimmed() == QString::fromUtf8(kPricedIngredient)) {
      list->setCurrentItem(list->topLevelItem(i));
      break;
    }
  }
  s.window->state().numcol = column;
  s.window->listInteraction().Click();
}

void BM_TypePrice(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Principale3Form& f = s.window->form();
  Measure(
      state, s,
      [&] {
        Reset(s);
        SelectPricedIngredient(s, 3);
        f.Text2->setText(QStringLiteral("12.34"));
      },
      [&] {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(f.Text2, &enter);
      });
}

void BM_DeleteIngredient(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Principale3Form& f = s.window->form();
  Measure(
      state, s,
      [&] {
        Reset(s);
        SelectPricedIngredient(s, 2);
        s.platform->messages.answers.clear();
        s.platform->messages.answers.enqueue(MessageAnswer::kYes);
      },
      [&] { f.Command6->click(); });
}

void BM_DeleteRecipe(benchmark::State& state) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Principale3Form& f = s.window->form();
  Measure(
      state, s,
      [&] {
        Reset(s);
        f.Command2->click();
        for (int i = 0; i < f.Combo2->count(); ++i) {
          if (f.Combo2->itemText(i).trimmed() == QString::fromUtf8(kSharedRecipe)) {
            f.Combo2->setCurrentIndex(i);
          }
        }
        s.window->rubrics().ChooseRecipe();
        s.platform->messages.answers.clear();
        s.platform->messages.answers.enqueue(MessageAnswer::kYes);
      },
      [&] { f.Command6->click(); });
  if (f.Combo2->findText(QString::fromUtf8(kSharedRecipe), Qt::MatchStartsWith) >= 0) {
    state.SkipWithError("the recipe was not deleted");
  }
}

#define RGM_EDITING_BENCH(name) \
  BENCHMARK(name)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)

RGM_EDITING_BENCH(BM_TypePrice);
RGM_EDITING_BENCH(BM_DeleteIngredient);
RGM_EDITING_BENCH(BM_DeleteRecipe);

}  // namespace
}  // namespace rgm

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto& setup : rgm::setups) setup.reset();
  rgm::doubles.reset();
  return 0;
}
