/*
 * Writes the three creating edits into the record files of the data folder: one ingredient record,
 * a batch of recipe lines, or a batch of menu lines, each appended after the record count the
 * catalogue holds. Adding recipe lines goes on to rewrite the whole menu file, so that menu lines
 * naming that recipe carry its raised cost. StoredName gives back a name as its fixed-width field
 * would keep it.
 */
#include "editing/edits_stub.h"

#include "catalogue/costs.h"
#include "catalogue/cp1252.h"
#include "catalogue/numbers.h"
#include "catalogue/record_file.h"

namespace rgm {

Status CreateIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                        std::string_view name, std::string_view price) {
  return Append(dataFolder / kIngredientsFileName, RecordKind::kIngredient,
                catalogue.IngredientCount, {MakeIngredientRecord(name, price)});
}

// The catalogue is taken by non-const reference because the menu rows are updated in memory before
// the menu file is rewritten from them.
Status AddRecipeLines(const std::filesystem::path& dataFolder, Catalogue& catalogue,
                      std::string_view recipeName, const std::vector<NewRecipeLine>& lines) {
  std::vector<RecordBytes> records;
  std::vector<std::string_view> costs;
  for (const NewRecipeLine& l : lines) {
    records.push_back(MakeRecipeLineRecord(recipeName, l.ingredientName, l.quantity, l.lineCost));
    costs.push_back(l.lineCost);
  }
  Status s = Append(dataFolder / kRecipesFileName, RecordKind::kRecipeLine,
                    catalogue.RecipeLineCount, records);
  // If appending the recipe lines fails, the menu file is not touched.
  if (!s.ok()) return s;
  std::vector<RecordBytes> menu;
  // Menu rows are 1-based, from index 1 through MenuLineCount.
  for (long long i = 1; i <= catalogue.MenuLineCount; ++i) {
    MenuLineRow& row = catalogue.MenuLineTable[i];
    // Names are compared with the spaces around them trimmed, so a padded stored name matches the
    // typed one.
    if (TrimSpaces(row.recipeName) == TrimSpaces(recipeName)) {
      // When RaisedRecipeCost gives no value, the row keeps the cost it had.
      if (auto raised = RaisedRecipeCost(row.recipeCost, costs)) row.recipeCost = *raised;
    }
    // Rows with a blank menu name, recipe name or cost are left out, so the rewritten file holds
    // only complete lines.
    if (TrimSpaces(row.menuName).empty() || TrimSpaces(row.recipeName).empty() ||
        TrimSpaces(row.recipeCost).empty())
      continue;
    menu.push_back(MakeMenuLineRecord(row.menuName, row.recipeName, row.recipeCost, row.parts));
  }
  return Rewrite(dataFolder / kMenusFileName, RecordKind::kMenuLine, menu);
}

Status AddMenuLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                    std::string_view menuName, const std::vector<NewMenuLine>& lines) {
  std::vector<RecordBytes> records;
  for (const NewMenuLine& l : lines) {
    records.push_back(MakeMenuLineRecord(menuName, l.recipeName, l.recipeCost, l.parts));
  }
  return Append(dataFolder / kMenusFileName, RecordKind::kMenuLine, catalogue.MenuLineCount,
                records);
}

// Converts to the single-byte code page before truncating, so width counts characters of that
// encoding, one byte each, and the result is converted back. For example, a 40-character name in a
// 30-wide field comes back as its first 30 characters.
std::string StoredName(std::string_view text, std::size_t width) {
  std::string bytes = Utf8ToCp1252(text);
  if (bytes.size() > width) bytes.resize(width);
  return Cp1252ToUtf8(bytes);
}

}  // namespace rgm
