// Builds the automatic backup that a new installation starts from, out of the
// readable demonstration catalogue (catalogue.txt):
//   make_demo_backup <catalogue.txt> <work folder> <backup file>
// The record files are written in <work folder> by the catalogue's own record
// rules (gram prices, line costs and recipe costs computed as the program
// computes them), then packed into <backup file>.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "backup/backup_file.h"
#include "catalogue/costs.h"
#include "catalogue/cp1252.h"
#include "catalogue/numbers.h"
#include "catalogue/record_file.h"

namespace fs = std::filesystem;
using namespace rgm;

namespace {

// Splits at every '|' and trims each field: "a | b |" gives "a", "b" and an empty last field, and
// a line with no bar gives one field.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = line.find('|', start);
    fields.emplace_back(TrimSpaces(line.substr(start, bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

// Reports the catalogue line number (0 for the whole file) and returns false, so callers can end
// with return Fail(...).
bool Fail(int lineNo, const std::string& why) {
  std::cerr << "catalogue.txt:" << lineNo << ": " << why << "\n";
  return false;
}

// The width of a text once stored in Windows-1252 (one byte a character).
std::size_t StoredWidth(const std::string& utf8) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "é", two bytes,
  // has width 1.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// Later sections look names up in the maps as filled so far, so ingredients must come before the
// recipe lines using them, and recipes before their menu lines.
struct Demo {
  std::vector<RecordBytes> ingredients, recipeLines, menuLines;
  std::map<std::string, std::string> gramPrice;               // by ingredient name
  std::map<std::string, std::vector<std::string>> lineCosts;  // by recipe name
};

bool Read(const fs::path& source, Demo& demo) {
  std::ifstream in(source);
  if (!in) return Fail(0, "cannot be read");
  std::string line, section;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed(TrimSpaces(line));
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // The header is kept as written and compared byte for byte below; an unknown header makes each
    // following data line fail as outside a section.
    if (trimmed.front() == '[') {
      section = trimmed;
      continue;
    }
    const std::vector<std::string> f = SplitFields(trimmed);
    if (section == "[ingrédients]") {
      if (f.size() != 2) return Fail(lineNo, "expected: name | price");
      if (StoredWidth(f[0]) > kIngredientNameWidth) return Fail(lineNo, "name too long");
      const auto gram = GramPrice(f[1]);
      if (!gram || f[1].size() > kIngredientPriceWidth) return Fail(lineNo, "bad price");
      demo.ingredients.push_back(MakeIngredientRecord(f[0], f[1]));
      // A repeated ingredient name adds a second record, and its later price replaces the earlier
      // one for recipe lines read after it.
      demo.gramPrice[f[0]] = *gram;
    } else if (section == "[recettes]") {
      if (f.size() != 3) return Fail(lineNo, "expected: recipe | ingredient | quantity");
      if (StoredWidth(f[0]) > kRecipeNameWidth) return Fail(lineNo, "recipe name too long");
      const auto gram = demo.gramPrice.find(f[1]);
      if (gram == demo.gramPrice.end()) return Fail(lineNo, "unknown ingredient " + f[1]);
      const auto cost = LineCost(f[2], gram->second);
      // The quantity must pass both the strict number check and the cost computation, and fit its
      // field.
      if (!StrictNumberValue(f[2]) || !cost || f[2].size() > kRecipeQuantityWidth) {
        return Fail(lineNo, "bad quantity");
      }
      demo.recipeLines.push_back(MakeRecipeLineRecord(f[0], f[1], f[2], *cost));
      // Line costs accumulate per recipe name in catalogue order; a menu line uses only those read
      // before it.
      demo.lineCosts[f[0]].push_back(*cost);
    } else if (section == "[menus]") {
      if (f.size() != 3) return Fail(lineNo, "expected: menu | recipe | parts");
      if (StoredWidth(f[0]) > kMenuNameWidth) return Fail(lineNo, "menu name too long");
      const auto costs = demo.lineCosts.find(f[1]);
      if (costs == demo.lineCosts.end()) return Fail(lineNo, "unknown recipe " + f[1]);
      const auto parts = StrictNumberValue(f[2]);
      if (!parts || *parts < 1 || f[2].size() > kMenuPartsWidth) return Fail(lineNo, "bad parts");
      std::vector<std::string_view> views(costs->second.begin(), costs->second.end());
      // The recipe cost is computed from that recipe's line costs and fitted to the width of the
      // menu field.
      demo.menuLines.push_back(MakeMenuLineRecord(
          f[0], f[1], *FitNumberText(*RecipeCostText(views), kMenuRecipeCostWidth), f[2]));
    } else {
      return Fail(lineNo, "line outside a section");
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_demo_backup <catalogue.txt> <work folder> <backup file>\n";
    return 2;
  }
  Demo demo;
  if (!Read(argv[1], demo)) return 1;
  const fs::path work = argv[2];
  std::error_code ec;
  // Emptying the work folder first means only the three files written below are packed; errors
  // stay in ec.
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  // All three files are written before any status is looked at; the first failure in array order
  // is reported.
  const Status written[] = {
      Rewrite(work / kIngredientsFileName, RecordKind::kIngredient, demo.ingredients),
      Rewrite(work / kRecipesFileName, RecordKind::kRecipeLine, demo.recipeLines),
      Rewrite(work / kMenusFileName, RecordKind::kMenuLine, demo.menuLines)};
  for (const Status& s : written) {
    if (!s.ok()) {
      std::cerr << "record file: " << s.message() << "\n";
      return 1;
    }
  }
  // For a bare file name the parent path is empty, and the failure left in ec is ignored.
  fs::create_directories(fs::path(argv[3]).parent_path(), ec);
  const WriteBackupResult result = WriteBackup(work, argv[3]);
  if (!result.Complete()) {
    std::cerr << "backup: " << result.status.message() << "\n";
    return 1;
  }
  std::cout << "demonstration catalogue: " << demo.ingredients.size() << " ingredients, "
            << demo.recipeLines.size() << " recipe lines, " << demo.menuLines.size()
            << " menu lines\n";
  // The work folder is removed only on success; the failure returns above leave it in place.
  fs::remove_all(work, ec);
  return 0;
}
