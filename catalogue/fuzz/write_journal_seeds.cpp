// Writes the starting corpus of the edit journal fuzzer into a folder:
//   edit_journal_fuzz_seeds <folder>
// Journals written by the program itself over a small catalogue, one for
// each way a journal keeps a file (whole, count and records, nothing, a
// file that did not exist), each also in the earlier form without its hash.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "catalogue/edit_journal.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: edit_journal_fuzz_seeds <folder>\n";
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path data = out / "scratch-catalogue";
  fs::create_directories(data);
  using rgm::RecordKind;
  rgm::Append(data / rgm::kIngredientsFileName, RecordKind::kIngredient, 0,
              {rgm::MakeIngredientRecord("Farine", "1.20"),
               rgm::MakeIngredientRecord("Cr\xC3\xA8me", "12.50")});
  rgm::Append(data / rgm::kRecipesFileName, RecordKind::kRecipeLine, 0,
              {rgm::MakeRecipeLineRecord("Tarte", "Farine", "200", "00.24")});
  using Keep = rgm::EditJournalPlan::Keep;
  const struct {
    const char* name;
    Keep ingredients, recipes, menus;
  } plans[] = {
      {"whole", Keep::kWhole, Keep::kWhole, Keep::kWhole},
      {"records", Keep::kCountAndRecords, Keep::kCountAndRecords, Keep::kNothing},
      {"nothing", Keep::kNothing, Keep::kNothing, Keep::kNothing},
  };
  int written = 0;
  for (const auto& p : plans) {
    rgm::EditJournalPlan plan;
    plan.keep = {p.ingredients, p.recipes, p.menus};
    plan.records[0] = {2, 3};
    plan.records[1] = {2};
    std::string journal;
    if (!rgm::BeginEditJournal(data, plan, &journal).ok()) continue;
    fs::remove(rgm::EditJournalPath(data));
    Write(out / (std::string(p.name) + ".qzj"), journal);
    // The earlier form: "RGMJ1", no hash line.
    const std::size_t hash = journal.rfind("\nMIX64X4 ");
    Write(out / (std::string(p.name) + "-v1.qzj"), "RGMJ1\n" + journal.substr(6, hash - 6));
    written += 2;
  }
  fs::remove_all(data);
  return written > 0 ? 0 : 1;
}
