// Speed of the catalogue edits on generated catalogues of two sizes: a price
// change whose ingredient 1 000 recipe lines use, 10 lines added to a recipe
// that 500 menu lines use, the deletion of that ingredient and of that recipe
// (a tenth of each on the small catalogue). Each figure is the edit alone
// (the files are put back and loaded outside the timing) and is printed with
// its ratio to one plain read of the files the edit writes, and to that read
// with one synced write of each of those files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/generated_catalogue.h"
#include "bench/plain_reads.h"
#include "bench/ratio_reporter.h"
#include "catalogue/catalogue.h"
#include "catalogue/ingredient_edits.h"
#include "catalogue/recipe_edits.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace rgm {
namespace {

using bench::kCatalogueSizes;

using bench::kPricedIngredient;
using bench::kSharedRecipe;
const char* const kFileNames[] = {kIngredientsFileName, kRecipesFileName, kMenusFileName};

std::filesystem::path Root() {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("rgm_edits_bench_" + std::to_string(std::random_device()()));
  return root;
}

std::filesystem::path Master(int size) { return Root() / ("master" + std::to_string(size)); }
std::filesystem::path Work(int size) { return Root() / ("work" + std::to_string(size)); }

// The master catalogue of size `size`, generated once.
void Prepare(int size) {
  static std::map<int, bool> done;
  if (done[size]) return;
  done[size] = true;
  bench::GenerateEditedCatalogue(Master(size), size);
}

// Puts the master files back into the work folder and loads them.
void Reset(int size, Catalogue& cat) {
  std::filesystem::create_directories(Work(size));
  for (const char* name : kFileNames) {
    std::filesystem::copy_file(Master(size) / name, Work(size) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  cat = Catalogue();
  LoadAll(Work(size), cat);
}

template <class Edit>
void RunEdit(benchmark::State& state, Edit edit) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  Catalogue cat;
  for (auto _ : state) {
    state.PauseTiming();
    Reset(size, cat);
    state.ResumeTiming();
    EditOutcome out = edit(Work(size), cat);
    if (!out.ok()) state.SkipWithError(out.status.message().c_str());
  }
}

long long PricedRow(const Catalogue& cat) { return cat.IngredientCount; }  // appended last

void BM_PriceChange(benchmark::State& state) {
  RunEdit(state, [](const std::filesystem::path& f, const Catalogue& c) {
    return ChangeIngredientPrice(f, c, PricedRow(c), "12.34");
  });
}

void BM_AddTenLines(benchmark::State& state) {
  RunEdit(state, [](const std::filesystem::path& f, const Catalogue& c) {
    std::vector<NewRecipeLine> lines;
    for (int i = 10; i < 20; ++i)
      lines.push_back({"Ingrédient crème n°" + std::to_string(i), "125"});
    return AddRecipeLines(f, c, kSharedRecipe, lines);
  });
}

void BM_DeleteIngredient(benchmark::State& state) {
  RunEdit(state, [](const std::filesystem::path& f, const Catalogue& c) {
    return DeleteIngredient(f, c, kPricedIngredient);
  });
}

void BM_DeleteRecipe(benchmark::State& state) {
  RunEdit(state, [](const std::filesystem::path& f, const Catalogue& c) {
    return DeleteRecipe(f, c, kSharedRecipe);
  });
}

void ReadFloor(benchmark::State& state, std::initializer_list<const char*> names) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  bench::ReadFilesPlainly(state, Master(size), names);
}

void SyncedFloor(benchmark::State& state, std::initializer_list<const char*> names) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  bench::ReadAndSyncFilesPlainly(state, Master(size), Root() / "synced", names);
}

void BM_ReadAndSyncAllThree(benchmark::State& state) {
  SyncedFloor(state, {kIngredientsFileName, kRecipesFileName, kMenusFileName});
}
void BM_ReadAndSyncRecipesAndMenus(benchmark::State& state) {
  SyncedFloor(state, {kRecipesFileName, kMenusFileName});
}

void BM_ReadAllThree(benchmark::State& state) {
  ReadFloor(state, {kIngredientsFileName, kRecipesFileName, kMenusFileName});
}
void BM_ReadRecipesAndMenus(benchmark::State& state) {
  ReadFloor(state, {kRecipesFileName, kMenusFileName});
}

RGM_SIZED_BENCHMARK(BM_ReadAllThree, kMillisecond);
RGM_SIZED_BENCHMARK(BM_ReadRecipesAndMenus, kMillisecond);
RGM_SIZED_BENCHMARK(BM_ReadAndSyncAllThree, kMillisecond);
RGM_SIZED_BENCHMARK(BM_ReadAndSyncRecipesAndMenus, kMillisecond);
RGM_SIZED_BENCHMARK(BM_PriceChange, kMillisecond);
RGM_SIZED_BENCHMARK(BM_AddTenLines, kMillisecond);
RGM_SIZED_BENCHMARK(BM_DeleteIngredient, kMillisecond);
RGM_SIZED_BENCHMARK(BM_DeleteRecipe, kMillisecond);

}  // namespace
}  // namespace rgm

int main(int argc, char** argv) {
  // Two floors: the plain read of the files an edit writes, and that read
  // with one synced write of each of those files (what durability costs at
  // least). Each edit within 3 times its synced floor and 50 ms.
  return rgm::bench::RunWithRatios(
      argc, argv,
      {{"BM_PriceChange", "BM_ReadAllThree", "price change / read of the three files", 0, 0},
       {"BM_PriceChange", "BM_ReadAndSyncAllThree", "price change / synced floor", 3, 50},
       {"BM_AddTenLines", "BM_ReadRecipesAndMenus", "10 lines added / read of recipes+menus", 0,
        0},
       {"BM_AddTenLines", "BM_ReadAndSyncRecipesAndMenus", "10 lines added / synced floor", 3,
        50},
       {"BM_DeleteIngredient", "BM_ReadAllThree", "ingredient deletion / read of the three", 0, 0},
       {"BM_DeleteIngredient", "BM_ReadAndSyncAllThree", "ingredient deletion / synced floor", 3,
        50},
       {"BM_DeleteRecipe", "BM_ReadRecipesAndMenus", "recipe deletion / read of recipes+menus", 0,
        0},
       {"BM_DeleteRecipe", "BM_ReadAndSyncRecipesAndMenus", "recipe deletion / synced floor", 3,
        50}},
      rgm::Root());
}
