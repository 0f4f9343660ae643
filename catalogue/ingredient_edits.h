// The edits of the ingredients: creation (one, or several from a price
// list), rename, change of price (one, or a price list) and deletion, each
// with its cascade through the recipe lines and the menu lines. What every
// edit promises, and what it returns, is in catalogue/edit_outcome.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/edit_outcome.h"

namespace rgm {

// ---- Creation -------------------------------------------------------------

// Appends one ingredient: name and price as typed (the name cut to 50
// characters; the price fitted to 10). Refused: an empty name
// (kInvalidArgument); a name that, as stored, is the name of an ingredient
// already there, exactly (kNameInUse; names that differ by case are two
// ingredients); a price that the loader would refuse (above 0 and not a
// number as a whole: kInvalidArgument). An empty price is accepted.
EditOutcome CreateIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             std::string_view name, std::string_view price);

// One ingredient of a price list that the catalogue does not have yet.
struct NewIngredient {
  std::string name;
  std::string price;
};

// Appends several ingredients in one edit, as CreateIngredient would append
// each of them in turn (the same name rule, the same refusals, a name given
// twice in the list is refused as in use); refused as a whole, writing
// nothing.
EditOutcome CreateIngredients(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                              const std::vector<NewIngredient>& ingredients);

// ---- Changes in place -----------------------------------------------------

// Renames ingredient row `row` (Ingrédients list) and every recipe line that
// names it (ignoring case). kNameInUse when newName is, ignoring case, the
// name of another ingredient of the catalogue or of the recipe lines; a
// change of case or of surrounding spaces of the same ingredient is allowed.
// Written: the ingredient record, then the recipe lines.
EditOutcome RenameIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             long long row, std::string_view newName);

// Renames the ingredient of a recipe line from the Recettes list: oldName is
// the line's ingredient. The first ingredient of the catalogue of that name
// (ignoring case) is renamed when there is one, and every recipe line of any
// recipe that names it (ignoring case) in any case. Refused as
// RenameIngredient.
EditOutcome RenameIngredientByName(const std::filesystem::path& dataFolder,
                                   const Catalogue& catalogue, std::string_view oldName,
                                   std::string_view newName);

// Changes the price of ingredient row `row` to newPrice (a number, fitted to
// 10 characters). Every recipe line of the ingredient (ignoring case) gets
// lineCost = quantity x (price / 1000) at full precision (RepricedLineCost);
// every menu line of the recipe of such a line gets its recipe cost raised by
// that line's change of cost (AdjustedRecipeCost, line by line in table
// order; a line whose cost does not change leaves the menus alone, a menu
// line whose cost is blank keeps it). A quantity that is not a number
// (recipes) or a menu cost that is not a number (menus) refuses the edit
// with kCorrupt. Written: the ingredient, the recipe lines, the menu lines.
EditOutcome ChangeIngredientPrice(const std::filesystem::path& dataFolder,
                                  const Catalogue& catalogue, long long row,
                                  std::string_view newPrice);

// One new price of a price list: ingredient row `row` and its price text.
struct PriceChange {
  long long row = 0;
  std::string price;
};

// Applies a price list: the same changes as ChangeIngredientPrice made for
// each entry in turn, in the given order (a later entry for the same row
// replaces the price again), written as one edit with one journal: either
// every price and every cascade is written, or nothing is. The files after it
// are byte for byte those of the same changes made one by one, the catalogue
// reloaded between them. Refused as a whole, writing nothing, when one entry
// would be refused by ChangeIngredientPrice (its row, its price, a recipe
// quantity or a menu cost that is not a number, a cost that cannot fit); the
// status names the entry's ingredient row in its message. An empty list
// writes nothing and succeeds.
EditOutcome ChangeIngredientPrices(const std::filesystem::path& dataFolder,
                                   const Catalogue& catalogue,
                                   const std::vector<PriceChange>& changes);

// ---- Deletion (names compared exactly, case included) ---------------------

// Deletes the first ingredient whose trimmed name is `name` and every recipe
// line that names it; each menu line of a recipe that lost a line has its
// cost reduced by that line's cost (ReducedRecipeCost, once per line removed,
// in money format). Rewrites the ingredient file (keeping rows with a name),
// the recipe file (rows with a recipe name) and the menu file (rows whose
// menu name, recipe name and cost are all not blank), in this order. Menu
// lines of a recipe that ceased to exist stay, with their reduced cost.
EditOutcome DeleteIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             std::string_view name);

}  // namespace rgm
