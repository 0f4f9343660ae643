// Writes the starting corpus of the backup fuzzers (backup_fuzz,
// check_backup_fuzz, old_format_fuzz) into a folder:
//   backup_fuzz_seeds <folder> (or the same program under their names)
// The fuzzer reads every input both as a backup and as an old-format record
// file, so the corpus holds both.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "backup/backup_format.h"
#include "catalogue/record_file.h"

namespace {

std::string Data(const rgm::RecordBytes& payload, char source) {
  const rgm::BackupRecord r =
      rgm::MakeBackupDataRecord(std::string_view(payload.data(), payload.size()), source);
  return std::string(r.data(), r.size());
}

// A backup whose record 1 holds `count` as it stands, then the records.
std::string Backup(const std::string& count, const std::vector<std::string>& records) {
  std::string backup(rgm::kBackupPayloadSize, ' ');
  backup.replace(0, std::min(count.size(), backup.size()), count);
  backup += rgm::kCountRecordSource;
  for (const std::string& r : records) backup += r;
  return backup;
}

std::string Backup(const std::vector<std::string>& records) {
  return Backup(std::to_string(records.size()), records);
}

// An old-format file: records of `size` bytes, the count in the first field
// of record 1 and `marker` in its second field.
std::string OldFile(std::size_t size, std::size_t markerOffset, const std::string& marker,
                    const std::vector<std::string>& records) {
  std::string file(size, ' ');
  const std::string count = std::to_string(records.size());
  file.replace(0, count.size(), count);
  file.replace(markerOffset, marker.size(), marker);
  for (const std::string& f : records) {
    std::string r(size, ' ');
    r.replace(0, std::min(f.size(), size), f.substr(0, size));
    file += r;
  }
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: backup_fuzz_seeds <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  const std::string i1 = Data(rgm::MakeIngredientRecord("Farine", "1,20"), '1');
  const std::string i2 = Data(rgm::MakeIngredientRecord("Crème fraîche", "12"), '1');
  const std::string r1 = Data(rgm::MakeRecipeLineRecord("Tarte", "Farine", "250", "0.30"), '2');
  const std::string r2 = Data(rgm::MakeRecipeLineRecord("Crêpes", "Œufs", "2", "0.70"), '2');
  const std::string m1 = Data(rgm::MakeMenuLineRecord("Menu", "Tarte", "1.00", "2"), '3');
  std::string other = m1;
  other.back() = '7';  // a source no reader takes
  const std::string all = Backup({i1, i2, r1, r2, m1});

  const std::pair<const char*, std::string> seeds[] = {
      {"every_source", all},
      {"ingredients_only", Backup({i1, i2})},
      {"recipes_only", Backup({r1, r2})},
      {"menus_only", Backup({m1})},
      {"interleaved", Backup({r1, i1, m1, r2, i2})},
      {"other_source", Backup({i1, other, r1})},
      {"empty", Backup({})},
      {"truncated", all.substr(0, all.size() - 100)},
      {"truncated_count", all.substr(0, 150)},
      {"oversized_count", Backup("250", {i1, r1, m1})},
      {"huge_count", Backup("99999999999999999999999", {i1, r1})},
      {"undersized_count", Backup("2", {i1, i2, r1, r2, m1})},
      {"count_forms", Backup("  3.9e0", {i1, r1, m1})},
      {"old_ingredients", OldFile(60, 50, "",
                                  {"Farine                                            1,20",
                                   "Sel                                               0"})},
      {"old_recipes", OldFile(130, 60, "", {"Tarte", "Crêpes"})},
      {"old_marker", OldFile(130, 60, "  v2  ", {"Menu"})},
  };
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder / (std::string("seed_") + name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::cerr << "cannot write " << (folder / name).string() << "\n";
      return 1;
    }
  }
  return 0;
}
