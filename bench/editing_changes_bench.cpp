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
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/generated_catalogue.h"
#include "bench/plain_reads.h"
#include "bench/window_setup.h"
#include "catalogue/catalogue.h"
#include "catalogue/record_format.h"
#include "windows/form/catalogue_loads.h"
#include "windows/main/list_interaction.h"
#include "windows/main/principale3.h"
#include "windows/main/rubrics.h"
#include "platform/test_doubles.h"

namespace rgm {

using bench::kPricedIngredient;
using bench::kSharedRecipe;
const char* const kFileNames[] = {kIngredientsFileName, kRecipesFileName, kMenusFileName};

// A window, and the master files that each iteration puts back into its data
// folder.
struct Setup : bench::WindowSetup {
  std::filesystem::path master;
};

// One set of doubles serves both windows: the services in use are those of
// the last doubles installed.
std::unique_ptr<testing::FakePlatform> doubles;
std::unique_ptr<Setup> setups[2];

namespace {

Setup& SetupFor(int size) {
  std::unique_ptr<Setup>& setup = setups[size];
  if (!setup) {
    setup = std::make_unique<Setup>();
    setup->master = setup->Root() / "master";
    bench::GenerateEditedCatalogue(setup->master, size);
    if (!doubles) doubles = std::make_unique<testing::FakePlatform>();
    bench::OpenWindow(*setup, *doubles, [](const std::filesystem::path&) {});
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

// Runs `prepare` untimed, then `step` timed, once per iteration; the ratios
// are to one plain read of the three master files, and to that read with a
// write and a data sync of each (the synced floor of an edit).
template <typename Prepare, typename Step>
void Measure(benchmark::State& state, Setup& s, Prepare prepare, Step step) {
  std::vector<std::filesystem::path> files;
  for (const char* name : kFileNames) files.push_back(s.master / name);
  bench::MeasureStep(
      state, bench::PlainReadSeconds(files),
      [&] {
        prepare();
        QApplication::processEvents();
      },
      step, bench::SyncedFloorSeconds(files, s.Root() / "synced"));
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

// Measures `step` after putting the files back and selecting the priced
// ingredient with the edit field over `column`, then `prepare`.
template <typename Prepare, typename Step>
void MeasureOnPricedIngredient(benchmark::State& state, int column, Prepare prepare, Step step) {
  Setup& s = SetupFor(static_cast<int>(state.range(0)));
  Measure(
      state, s,
      [&] {
        Reset(s);
        SelectPricedIngredient(s, column);
        prepare(s.window->form());
      },
      [&] { step(s.window->form()); });
}

void BM_TypePrice(benchmark::State& state) {
  MeasureOnPricedIngredient(
      state, 3, [](Principale3Form& f) { f.Text2->setText(QStringLiteral("12.34")); },
      [](Principale3Form& f) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(f.Text2, &enter);
      });
}

void BM_DeleteIngredient(benchmark::State& state) {
  MeasureOnPricedIngredient(
      state, 2,
      [](Principale3Form&) {
        doubles->messages.answers.clear();
        doubles->messages.answers.enqueue(MessageAnswer::kYes);
      },
      [](Principale3Form& f) { f.Command6->click(); });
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
        doubles->messages.answers.clear();
        doubles->messages.answers.enqueue(MessageAnswer::kYes);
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
  return rgm::bench::RunOffscreen(argc, argv, [] {
    for (auto& setup : rgm::setups) setup.reset();
    rgm::doubles.reset();
  });
}
