// Speed of the supplier price lists and of the CSV export on generated
// catalogues of two sizes:
//   - a price list naming every ingredient (1 000, then 10 000 lines) applied
//     as one edit, against the plain read and the synced write of the three
//     files (aim: under 1 s on the large catalogue);
//   - its preview: the file read, its columns found and every line matched
//     against the catalogue, against a plain read of the file (aim: under
//     200 ms);
//   - the recipes rubric exported, against a plain synced write of the same
//     bytes (aim: 3 times).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/generated_catalogue.h"
#include "bench/plain_reads.h"
#include "bench/ratio_reporter.h"
#include "catalogue/catalogue.h"
#include "catalogue/ingredient_edits.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"
#include "csv/catalogue_export.h"
#include "csv/csv_reader.h"
#include "csv/csv_writer.h"
#include "csv/price_list.h"

namespace rgm {
namespace {

const char* const kFileNames[] = {kIngredientsFileName, kRecipesFileName, kMenusFileName};

std::filesystem::path Root() {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("rgm_csv_bench_" + std::to_string(std::random_device()()));
  return root;
}

std::filesystem::path Master(int size) { return Root() / ("master" + std::to_string(size)); }
std::filesystem::path Work(int size) { return Root() / ("work" + std::to_string(size)); }
std::filesystem::path PriceList(int size) {
  return Root() / ("tarifs" + std::to_string(size) + ".csv");
}

// The master catalogue and a price list of every ingredient in the French
// form of a spreadsheet, made once per size.
void Prepare(int size) {
  static std::map<int, bool> done;
  if (done[size]) return;
  done[size] = true;
  bench::GenerateCatalogue(Master(size), bench::kCatalogueSizes[size]);
  Catalogue cat;
  LoadAll(Master(size), cat);
  csv::CsvWriter list;
  list.AddRecord({csv::TextCell("Désignation"), csv::TextCell("Prix au kg")});
  std::mt19937 rng(7);
  for (long long i = 1; i <= cat.IngredientCount; ++i) {
    const std::string price = MoneyFormat((100 + rng() % 5000) / 100.0);
    list.AddRecord({csv::TextCell(std::string(TrimSpaces(cat.IngredientTable[i].name))),
                    csv::NumberCell(csv::DecimalComma(price) + " €")});
  }
  FILE* f = std::fopen(PriceList(size).string().c_str(), "wb");
  std::fwrite(list.bytes().data(), 1, list.bytes().size(), f);
  std::fclose(f);
}

void Reset(int size, Catalogue& cat) {
  std::filesystem::create_directories(Work(size));
  for (const char* name : kFileNames) {
    std::filesystem::copy_file(Master(size) / name, Work(size) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  cat = Catalogue();
  LoadAll(Work(size), cat);
}

std::vector<csv::PreviewLine> Preview(int size, const Catalogue& cat) {
  const csv::CsvReadOutcome read = csv::ReadCsvFile(PriceList(size));
  return csv::BuildPricePreview(cat, read.table, csv::FindColumns(read.table));
}

void BM_PriceListApply(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  Catalogue cat;
  for (auto _ : state) {
    state.PauseTiming();
    Reset(size, cat);
    const std::vector<PriceChange> changes = csv::TickedPriceChanges(Preview(size, cat));
    state.ResumeTiming();
    const EditOutcome out = ChangeIngredientPrices(Work(size), cat, changes);
    if (!out.ok()) state.SkipWithError(out.status.message().c_str());
  }
}

void BM_PriceListPreview(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  Catalogue cat;
  LoadAll(Master(size), cat);
  for (auto _ : state) {
    std::vector<csv::PreviewLine> lines = Preview(size, cat);
    if (lines.size() != static_cast<std::size_t>(cat.IngredientCount)) {
      state.SkipWithError("the preview does not hold every line");
    }
    benchmark::DoNotOptimize(lines.data());
  }
}

void BM_ExportRecipes(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  Catalogue cat;
  LoadAll(Master(size), cat);
  for (auto _ : state) {
    const csv::ExportOutcome out = csv::ExportRecipes(cat);
    const Status s = csv::WriteCsvFile(Root() / "Recettes.csv", out.bytes);
    if (!s.ok()) state.SkipWithError(s.message().c_str());
  }
}

// The floors.
void BM_ReadAllThree(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  bench::ReadFilesPlainly(state, Master(size),
                          {kIngredientsFileName, kRecipesFileName, kMenusFileName});
}
void BM_ReadAndSyncAllThree(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  bench::ReadAndSyncFilesPlainly(state, Master(size), Root() / "synced",
                                 {kIngredientsFileName, kRecipesFileName, kMenusFileName});
}
void BM_ReadPriceList(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  for (auto _ : state) {
    std::string bytes = bench::ReadPlain(PriceList(size));
    benchmark::DoNotOptimize(bytes.data());
  }
}
// One write of the exported bytes and one data sync.
void BM_WriteRecipesExportPlainly(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Prepare(size);
  Catalogue cat;
  LoadAll(Master(size), cat);
  const std::string bytes = csv::ExportRecipes(cat).bytes;
  const std::string path = (Root() / "plain.csv").string();
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fflush(out);
    fdatasync(fileno(out));
    std::fclose(out);
  }
}

RGM_SIZED_BENCHMARK(BM_ReadAllThree, kMillisecond);
RGM_SIZED_BENCHMARK(BM_ReadAndSyncAllThree, kMillisecond);
RGM_SIZED_BENCHMARK(BM_ReadPriceList, kMillisecond);
RGM_SIZED_BENCHMARK(BM_WriteRecipesExportPlainly, kMillisecond);
RGM_SIZED_BENCHMARK(BM_PriceListApply, kMillisecond);
RGM_SIZED_BENCHMARK(BM_PriceListPreview, kMillisecond);
RGM_SIZED_BENCHMARK(BM_ExportRecipes, kMillisecond);

}  // namespace
}  // namespace rgm

int main(int argc, char** argv) {
  return rgm::bench::RunWithRatios(
      argc, argv,
      {{"BM_PriceListApply", "BM_ReadAllThree", "price list applied / read of the three", 0, 0},
       {"BM_PriceListApply", "BM_ReadAndSyncAllThree", "price list applied / synced floor", 0,
        1000},
       {"BM_PriceListPreview", "BM_ReadPriceList", "price list preview / read of the file", 0, 200},
       {"BM_ExportRecipes", "BM_WriteRecipesExportPlainly", "recipes export / plain synced write",
        3, 0}},
      rgm::Root());
}
