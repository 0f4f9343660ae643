// The edits of the menus: the composition of a menu (its lines drafted,
// then added), the parts of a recipe in the menus, and the deletions of a
// line, of a menu and of every menu. What every edit promises, and what it
// returns, is in catalogue/edit_outcome.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/edit_outcome.h"

namespace rgm {

// ---- Composition ----------------------------------------------------------

// A line of a menu being composed, as the composition list shows it.
struct MenuLineDraft {
  std::string recipeName;  // trimmed
  std::string recipeCost;  // plain text form of the recipe's cost, not cut
  std::string parts;       // the parts of the first menu line of the recipe, or "1"
  bool inAMenu = false;    // some menu line already uses the recipe
  double portionCost = 0;  // cost of one part (the whole cost when !inAMenu)
};

// The line that AddMenuLines writes for a recipe: its cost (RecipeCostText:
// the sum of the leading-number values of the line costs of the recipe,
// trimmed names compared exactly) and the parts of the first menu line that
// uses it. kCorrupt when the portion cannot be computed (parts of 0).
Status DraftMenuLine(const Catalogue& catalogue, std::string_view recipeName, MenuLineDraft* draft);

// Confirms new lines of a menu: appends one record per recipe (DraftMenuLine)
// in the given order, with menuName as typed and the recipe cost fitted to 8
// characters. As for AddRecipeLines, a name that is already, as stored, the
// exact name of a menu is taken as it is, whatever characters it holds.
EditOutcome AddMenuLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view menuName, const std::vector<std::string>& recipeNames);

// ---- Changes in place -----------------------------------------------------

// Sets the number of parts of a recipe in every menu line that uses it
// (ignoring case): newParts (a number) in the format "##", so 0 is written
// blank and read back as 1. kNumberDoesNotFit beyond 2 characters (100).
EditOutcome ChangeRecipeParts(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                              std::string_view recipeName, std::string_view newParts);

// ---- Deletions (names compared exactly, case included) --------------------

// Deletes a menu: rewrites the menu file without its lines (rows with a menu
// name kept). Recipes are not touched.
EditOutcome DeleteMenu(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                       std::string_view menuName);

// menu and recipe; no cost changes. Rewrites the menu file (rows whose menu
// name, recipe name and cost are not blank).
EditOutcome RemoveMenuLine(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                           long long row);

// Removes the menu file and creates it again holding only a count record
// with count 0. Recipes and ingredients stay.
EditOutcome DeleteAllMenus(const std::filesystem::path& dataFolder, const Catalogue& catalogue);

}  // namespace rgm
