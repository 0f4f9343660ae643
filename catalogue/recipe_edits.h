// The edits of the recipes: the composition of a recipe (its lines drafted,
// then added), the change of quantity of a line, the rename of a recipe, and
// the deletions of a line, of a recipe and of every recipe, each with its
// cascade through the menu lines. What every edit promises, and what it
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

// A line of a recipe being composed, as the composition list shows it.
struct RecipeLineDraft {
  std::string ingredientName;  // trimmed
  std::string quantity;        // plain text form of the quantity typed
  std::string lineCost;        // money format: quantity x gram price
};

// The line that AddRecipeLines writes for an ingredient and a quantity typed:
// the quantity's leading-number value, and its cost at the gram price of the
// first ingredient whose trimmed name equals the trimmed ingredientName.
// kInvalidArgument for a quantity of 0; kNotFound when no ingredient bears the
// name; kCorrupt when its gram price is not a number; kNumberDoesNotFit when
// the quantity or the cost cannot be written in its 10 characters.
Status DraftRecipeLine(const Catalogue& catalogue, std::string_view ingredientName,
                       std::string_view quantity, RecipeLineDraft* draft);

struct NewRecipeLine {
  std::string ingredientName;
  std::string quantity;  // as typed
};

// Confirms new lines of a recipe (a new recipe, or lines added to a stored
// one): appends one record per line (DraftRecipeLine) in the given order with
// recipeName as typed (a name that is already, as stored, the exact name of a
// recipe is taken as it is, even with a character that the name rule refuses
// in a new name), then raises the stored recipe cost of every menu line whose
// trimmed recipe name equals the trimmed recipeName by the sum of the new line
// costs (RaisedRecipeCost), and rewrites the menu file, leaving out the menu
// lines whose menu name, recipe name or cost is blank. A menu line of the
// recipe whose cost is not a number refuses the edit (kCorrupt); one whose
// cost is blank keeps it (and leaves the file). Written: the recipe file, then
// the menu file.
EditOutcome AddRecipeLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                           std::string_view recipeName, const std::vector<NewRecipeLine>& lines);

// ---- Changes in place -----------------------------------------------------

// Changes the quantity of recipe line `row` to newQuantity (a number, fitted
// to 10 characters) and its cost to quantity x the gram price of its
// ingredient (the first of the catalogue of that name, ignoring case;
// RequantifiedLineCost). When the catalogue has no such ingredient the line
// keeps its cost per gram (old cost / old quantity, LineGramPrice); when that
// cannot be known either (old quantity 0) the edit is refused with kNotFound.
// Every menu line of the line's recipe (ignoring case) gets its cost raised by
// the change of the line's cost (LineCostChange). Written: the recipe line,
// then the menu lines.
EditOutcome ChangeLineQuantity(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                               long long row, std::string_view newQuantity);

// Renames a recipe from the Menus list: every menu line (of any menu) and
// every recipe line whose recipe name is oldName (ignoring case) gets
// newName; each menu line keeps its parts. kNameInUse when newName is,
// ignoring case, the name of another recipe of the recipe lines or of the
// menu lines. Written: the menu lines, then the recipe lines.
EditOutcome RenameRecipe(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view oldName, std::string_view newName);

// ---- Deletions (names compared exactly, case included) --------------------

// Deletes a recipe: its menu lines, then its recipe lines. Rewrites the menu
// file (rows with a menu name), then the recipe file (rows with a recipe
// name). A menu made only of that recipe ceases to exist.
EditOutcome DeleteRecipe(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view recipeName);

// Removes recipe line `row` from its recipe, with every other line of the same
// recipe and ingredient (both ignoring case); every menu line of the recipe
// (ignoring case) has its cost reduced by the rounded costs (money format) of
// the lines removed (RemovedLinesCost, ReducedRecipeCost). Rewrites the recipe
// file (rows with a recipe name), then the menu file (rows whose three names
// and cost are not blank). Removing the last line of a recipe deletes the
// recipe.
EditOutcome RemoveRecipeLine(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             long long row);

// Empties the menu file, then the recipe file (0 bytes, as a loader creates
// a missing file: a missing record file would be rebuilt from the automatic
// backup by the next start); the ingredients stay.
EditOutcome DeleteAllRecipes(const std::filesystem::path& dataFolder, const Catalogue& catalogue);

}  // namespace rgm
