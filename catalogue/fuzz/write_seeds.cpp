// Writes the starting corpus of the catalogue fuzzer into a folder:
//   catalogue_fuzz_seeds <folder>
// An input of the fuzzer is five shape bytes and the three record files one
// after the other. A shape byte of 0 takes its file's bytes as they are; the
// two split bytes 85 and 170 cut the rest in three equal parts, so every
// seed pads its three files to the same length (bytes after the last record
// a count names carry no meaning).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace {

using rgm::RecordBytes;
using rgm::RecordKind;

std::string Bytes(const RecordBytes& r) { return std::string(r.data(), r.size()); }

std::string File(RecordKind kind, const std::string& count, const std::vector<RecordBytes>& rows) {
  const std::size_t width = static_cast<std::size_t>(rgm::CountFieldWidth(kind));
  std::string file(rgm::kRecordSize, ' ');
  file.replace(0, std::min(count.size(), width), count.substr(0, width));
  file.replace(width, rgm::kMarkerWidth, rgm::kMarker);
  for (const RecordBytes& r : rows) file += Bytes(r);
  return file;
}

std::string File(RecordKind kind, const std::vector<RecordBytes>& rows) {
  return File(kind, std::to_string(rows.size()), rows);
}

// An old-format file: records of 60 (ingredients) or 130 bytes, the count in
// the first field of record 1.
std::string OldFile(std::size_t size, const std::vector<std::string>& fields) {
  std::string file(size, ' ');
  const std::string count = std::to_string(fields.size());
  file.replace(0, count.size(), count);
  for (const std::string& f : fields) {
    std::string r(size, ' ');
    r.replace(0, std::min(f.size(), size), f.substr(0, size));
    file += r;
  }
  return file;
}

std::string Input(std::string ingredients, std::string recipes, std::string menus,
                  const std::string& shapes = std::string(3, '\0')) {
  const std::size_t length = std::max({ingredients.size(), recipes.size(), menus.size()});
  for (std::string* f : {&ingredients, &recipes, &menus}) f->resize(length, ' ');
  std::string input = shapes;
  input += static_cast<char>(85);
  input += static_cast<char>(170);
  return input + ingredients + recipes + menus;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: catalogue_fuzz_seeds <folder>\n";
    return 2;
  }
  using rgm::MakeIngredientRecord;
  using rgm::MakeMenuLineRecord;
  using rgm::MakeRecipeLineRecord;
  const RecordKind kI = RecordKind::kIngredient;
  const RecordKind kR = RecordKind::kRecipeLine;
  const RecordKind kM = RecordKind::kMenuLine;
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  const std::vector<RecordBytes> ingredients = {
      MakeIngredientRecord("Farine", "1,20"),      MakeIngredientRecord("Œufs", "0.35"),
      MakeIngredientRecord("Crème fraîche", "12"), MakeIngredientRecord("Sel", "0"),
      MakeIngredientRecord("Poivre", "-3"),        MakeIngredientRecord("Sucre", "1e3")};
  const std::vector<RecordBytes> recipes = {
      MakeRecipeLineRecord("Tarte aux pommes", "Farine", "250", "0.30"),
      MakeRecipeLineRecord("Tarte aux pommes", "Œufs", "2", "0.70"),
      MakeRecipeLineRecord("Crêpes", "Farine", "1,5", "1.80"),
      MakeRecipeLineRecord("Crêpes", "Sucre", "", "")};
  const std::vector<RecordBytes> menus = {
      MakeMenuLineRecord("Menu du jour", "Tarte aux pommes", "1.00", "2"),
      MakeMenuLineRecord("  Fête  ", "Crêpes", "3.50", "  "),
      MakeMenuLineRecord("Fête", "Crêpes", "3.50", "12")};

  std::vector<RecordBytes> skipped = ingredients;
  skipped[1][0] = '\0';  // a name starting with NUL: not taken
  std::vector<RecordBytes> skippedRecipes = recipes;
  skippedRecipes[0][0] = ' ';  // a recipe name starting with a space: not taken
  std::vector<RecordBytes> badPrice = ingredients;
  rgm::SetFieldText(badPrice[2], rgm::kIngredientPriceOffset, rgm::kIngredientPriceWidth, "12abc");

  const std::string cut = File(kR, recipes).substr(0, 3 * rgm::kRecordSize + 115);
  const std::pair<const char*, std::string> seeds[] = {
      {"current", Input(File(kI, ingredients), File(kR, recipes), File(kM, menus))},
      {"empty", Input(File(kI, {}), File(kR, {}), File(kM, {}))},
      {"nothing", Input("", "", "")},
      {"skipped", Input(File(kI, skipped), File(kR, skippedRecipes), File(kM, menus))},
      {"bad_price", Input(File(kI, badPrice), File(kR, recipes), File(kM, menus))},
      {"cut_record",
       Input(File(kI, ingredients).substr(0, 300), cut, File(kM, menus).substr(0, 211))},
      {"count_beyond_end", Input(File(kI, "9", ingredients), File(kR, "100", recipes),
                                 File(kM, "99999999999999999999", menus))},
      {"count_forms",
       Input(File(kI, "  3", ingredients), File(kR, "2.7", recipes), File(kM, "-4", menus))},
      {"count_exponent",
       Input(File(kI, "1e1", ingredients), File(kR, "+2", recipes), File(kM, "0x3", menus))},
      {"old_format", Input(OldFile(60, {"Farine                                            1,20",
                                        "Sel                                               0"}),
                           OldFile(130, {"Tarte", "Crêpes"}), OldFile(130, {"Menu"}))},
      // The same files through the fuzzer's own count record (shapes 3, 12, 17).
      {"shaped", Input(File(kI, ingredients).substr(rgm::kRecordSize),
                       File(kR, recipes).substr(rgm::kRecordSize),
                       File(kM, menus).substr(rgm::kRecordSize), std::string("\x03\x0C\x11", 3))},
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
