// Speed of the catalogue core on generated catalogues of two sizes: loading
// the three record files, computing every recipe cost and every menu cost,
// and rewriting the recipe file. Each figure is printed with its ratio to a
// plain read of the same files' bytes, the floor that no loader can beat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/generated_catalogue.h"
#include "bench/plain_reads.h"
#include "bench/ratio_reporter.h"
#include "catalogue/catalogue.h"
#include "catalogue/costs.h"
#include "catalogue/numbers.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace rgm {
namespace {

using bench::kCatalogueSizes;

// The root is chosen once per process. Each size gets root/<index>/<data folder name>, so main
// goes up two levels from Folder(0) to reach the root.
std::filesystem::path Folder(int sizeIndex) {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("rgm_catalogue_bench_" + std::to_string(std::random_device()()));
  return root / std::to_string(sizeIndex) / kDataFolderName;
}

// Generates a size's catalogue only on its first request and caches the path. Every later
// benchmark of that size reuses the same files, including any that BM_RewriteRecipes has
// rewritten.
const std::filesystem::path& Prepared(int sizeIndex) {
  static std::map<int, std::filesystem::path> done;
  auto it = done.find(sizeIndex);
  if (it == done.end()) {
    bench::GenerateCatalogue(Folder(sizeIndex), kCatalogueSizes[sizeIndex]);
    it = done.emplace(sizeIndex, Folder(sizeIndex)).first;
  }
  return it->second;
}

// The floor benchmarks read the same files' bytes with no parsing, for main's ratios.
void BM_PlainReadAll(benchmark::State& state) {
  bench::ReadFilesPlainly(state, Prepared(static_cast<int>(state.range(0))),
                          {kIngredientsFileName, kRecipesFileName, kMenusFileName});
}

void BM_PlainReadRecipes(benchmark::State& state) {
  bench::ReadFilesPlainly(state, Prepared(static_cast<int>(state.range(0))), {kRecipesFileName});
}

void BM_PlainReadMenus(benchmark::State& state) {
  bench::ReadFilesPlainly(state, Prepared(static_cast<int>(state.range(0))), {kMenusFileName});
}

void BM_LoadAll(benchmark::State& state) {
  const auto& folder = Prepared(static_cast<int>(state.range(0)));
  // One catalogue for the whole run, reloaded again and again as the program
  // does after every change.
  Catalogue cat;
  for (auto _ : state) {
    auto outcomes = LoadAll(folder, cat);
    // The outcomes follow the order of the three record files, and one failed load skips the run.
    if (!outcomes[0].ok || !outcomes[1].ok || !outcomes[2].ok) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(cat.RecipeLineTable.data());
  }
}

void BM_AllRecipeCosts(benchmark::State& state) {
  const auto& folder = Prepared(static_cast<int>(state.range(0)));
  Catalogue cat;
  LoadAll(folder, cat);
  for (auto _ : state) {
    std::unordered_map<std::string_view, std::vector<std::string_view>> lines;
    // Rows are indexed from 1 through the count, inclusive, and empty rows are skipped.
    for (long long i = 1; i <= cat.RecipeLineCount; ++i) {
      const RecipeLineRow& row = cat.RecipeLineTable[static_cast<std::size_t>(i)];
      if (row.empty()) continue;
      // Names are trimmed so that padded copies of one recipe name fall into the same group. Each
      // group's line costs are then summed by ListRecipeCost.
      lines[TrimSpaces(row.recipeName)].push_back(row.lineCost);
    }
    double total = 0;
    // A recipe whose cost cannot be computed adds 0 to the total.
    for (const auto& [name, costs] : lines) total += ListRecipeCost(costs).value_or(0);
    benchmark::DoNotOptimize(total);
  }
}

void BM_AllMenuCosts(benchmark::State& state) {
  const auto& folder = Prepared(static_cast<int>(state.range(0)));
  Catalogue cat;
  LoadAll(folder, cat);
  for (auto _ : state) {
    std::unordered_map<std::string_view, std::vector<MenuCostLine>> lines;
    for (long long i = 1; i <= cat.MenuLineCount; ++i) {
      const MenuLineRow& row = cat.MenuLineTable[static_cast<std::size_t>(i)];
      if (row.empty()) continue;
      // Lines are grouped by the menu name as stored. Each line carries its recipe cost and its
      // number of parts for ListMenuCost.
      lines[row.menuName].push_back({row.recipeCost, row.parts});
    }
    double total = 0;
    for (const auto& [name, menu] : lines) total += ListMenuCost(menu).value_or(0);
    benchmark::DoNotOptimize(total);
  }
}

void BM_RewriteRecipes(benchmark::State& state) {
  const auto& folder = Prepared(static_cast<int>(state.range(0)));
  Catalogue cat;
  LoadAll(folder, cat);
  const std::filesystem::path file = folder / kRecipesFileName;
  for (auto _ : state) {
    std::vector<RecordBytes> records;
    // The reservation is an upper bound, since rows without a recipe name are dropped below.
    records.reserve(static_cast<std::size_t>(cat.RecipeLineCount));
    for (long long i = 1; i <= cat.RecipeLineCount; ++i) {
      const RecipeLineRow& row = cat.RecipeLineTable[static_cast<std::size_t>(i)];
      // Only rows whose trimmed recipe name is empty are left out, so each iteration rewrites the
      // records just loaded.
      if (TrimSpaces(row.recipeName).empty()) continue;
      records.push_back(
          MakeRecipeLineRecord(row.recipeName, row.ingredientName, row.quantity, row.lineCost));
    }
    if (!Rewrite(file, RecordKind::kRecipeLine, records).ok()) state.SkipWithError("rewrite");
  }
}

RGM_SIZED_BENCHMARK(BM_PlainReadAll, kMicrosecond);
RGM_SIZED_BENCHMARK(BM_PlainReadRecipes, kMicrosecond);
RGM_SIZED_BENCHMARK(BM_PlainReadMenus, kMicrosecond);
RGM_SIZED_BENCHMARK(BM_LoadAll, kMicrosecond);
RGM_SIZED_BENCHMARK(BM_AllRecipeCosts, kMicrosecond);
RGM_SIZED_BENCHMARK(BM_AllMenuCosts, kMicrosecond);
RGM_SIZED_BENCHMARK(BM_RewriteRecipes, kMicrosecond);

}  // namespace
}  // namespace rgm

// Each entry pairs a benchmark with its floor and a label. For LoadAll, 10 is the ratio it should
// stay within. The last argument is the benchmark root.
int main(int argc, char** argv) {
  // Loading should stay within 10 times reading the bytes, and grow linearly.
  return rgm::bench::RunWithRatios(
      argc, argv,
      {{"BM_LoadAll", "BM_PlainReadAll", "LoadAll / plain read of the three files", 10},
       {"BM_AllRecipeCosts", "BM_PlainReadRecipes",
        "every recipe cost / plain read of Recettes.qz2"},
       {"BM_AllMenuCosts", "BM_PlainReadMenus", "every menu cost / plain read of Menus.qz3"},
       {"BM_RewriteRecipes", "BM_PlainReadRecipes", "Rewrite of Recettes.qz2 / plain read of it"}},
      rgm::Folder(0).parent_path().parent_path());
}
