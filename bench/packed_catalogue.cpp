// Writes the automatic backup of a generated catalogue into a data folder, as
// the exit of the program leaves it: the record files of the size asked
// (0: small, 1: large, "empty": no record at all) packed into
// "Dernière Sauvegarde.qz5". For the memory measure of bench/memory.sh.
//   packed_catalogue <data folder> <0 | 1 | empty>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backup/backup_ops.h"
#include "bench/generated_catalogue.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: packed_catalogue <data folder> <0 | 1 | empty>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string size = argv[2];
  std::filesystem::create_directories(folder);
  if (size == "empty") {
    const std::vector<rgm::RecordBytes> none;
    rgm::bench::CheckOrExit(
        rgm::Rewrite(folder / rgm::kIngredientsFileName, rgm::RecordKind::kIngredient, none));
    rgm::bench::CheckOrExit(
        rgm::Rewrite(folder / rgm::kRecipesFileName, rgm::RecordKind::kRecipeLine, none));
    rgm::bench::CheckOrExit(
        rgm::Rewrite(folder / rgm::kMenusFileName, rgm::RecordKind::kMenuLine, none));
  } else {
    rgm::bench::GenerateCatalogue(folder, rgm::bench::kCatalogueSizes[size == "1" ? 1 : 0]);
  }
  std::uintmax_t bytes = 0;
  for (const char* name : {rgm::kIngredientsFileName, rgm::kRecipesFileName, rgm::kMenusFileName}) {
    bytes += std::filesystem::file_size(folder / name);
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const rgm::ExitOutcome packed = rgm::ExitPacking(folder, local);
  (void)packed;
  if (!std::filesystem::exists(folder / "Dernière Sauvegarde.qz5")) {
    std::fprintf(stderr, "the backup was not written\n");
    return 1;
  }
  std::printf("%ju\n", bytes);
  return 0;
}
