// Every change of the catalogue: creations, additions of lines, renames,
// changes of price, quantity and parts, the selling prices of the menus, and
// the deletions, each with its cascade through the record files. An edit
// through which a menu ceases to exist (its last line removed, the menu or
// all menus deleted) removes its selling price in the same edit, the
// selling-price file written last.
//
// Each operation takes the data folder and the Catalogue of the last load
// (the tables mirror the files: row i is record i + 1) and writes by the
// record rules: Append for new records (data, then the count), UpdateInPlace
// for changed records, Rewrite for a file that loses records (the kept rows
// in table order, then the count; the file is not shortened), and the removal
// of a whole file. A rewritten file keeps the bytes of every unchanged record
// it keeps, copied from the file while it still matches the table (same
// count, same skipped records; otherwise every record is built from its row);
// a changed record is built from its table row with the fields that the
// operation names (a menu row carries its parts as loaded: "1" for a blank
// field). The Catalogue is not changed: after a successful edit the caller
// applies the outcome's change to it (ApplyChange), which gives what LoadAll
// would read.
//
// Before writing anything an operation computes every record it will write;
// a refusal (bad input, a name in use, a number that cannot fit, a stored
// text that must be a number and is not) writes nothing. Every edit that
// writes keeps the one order of writes of catalogue/edit_journal.h (journal
// synced, records written, each file synced, journal removed, folder
// synced) and is reported saved only once that order is complete: a power
// cut at any point leaves the catalogue as it was before the edit or as it
// is after it, and "after" once the edit has returned success. An edit
// journal left by an earlier edit is applied before anything is written;
// when it cannot be, nothing is written and the outcome says so (`journal`).
// When a write fails, the journal puts back every file, so that the loaders
// read the catalogue as it was before; the outcome names the file that
// failed. Only when putting back fails too is `partlyWritten` set: the
// journal stays and puts the files back before anything else is written.
//
// Every name typed for storing (creation, composition, rename) goes through
// the name rule of catalogue/names.h: a name holding a character below U+0020
// or U+007F, and a name of spaces only, is refused (kInvalidArgument); the
// name is written without its leading spaces, and is compared with the names
// already there as it will be stored (NameAsStored).
//
// Names are compared trimmed of spaces at both ends. Where an operation says
// "ignoring case", names that differ only by case name the same item, unless
// both are the exact names of items: when the recipes "Tarte" and "tarte"
// both exist, an edit of one never touches the other, so no edit merges two
// items.
//
// The French situation that each failure stands for (the window holds the
// texts):
//   kNameInUse        the new name is already that of another item: the
//                     program's duplicate message ("... en Double...").
//   kNumberDoesNotFit a number cannot be written within its field without
//                     changing its value's magnitude: nothing is written, the
//                     value is too large (or too small) to be stored.
//   kInvalidArgument  the input itself is refused: an empty name, a price,
//                     quantity or parts that is not a number, a row that is
//                     not in the table.
//   kNotFound         what the edit names does not exist any more (the
//                     ingredient of a new line; the ingredient of a line
//                     whose quantity changes when no cost per gram can be
//                     found).
//   kCorrupt          a stored text that the cascade must read as a number is
//                     not one: the damaged-data message of the file `file`.
//   kIoError          a file could not be read or written: a message naming
//                     the file `file` (nothing changed unless partlyWritten).
#pragma once

#include <filesystem>
#include <optional>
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
// one): appends one record per line (DraftRecipeLine) in the given order
// with recipeName as typed (a name that is already, as stored, the exact name
// of a recipe is taken as it is, even with a character that the name rule
// refuses in a new name), then raises the stored recipe cost of every menu
// line whose trimmed recipe name equals the trimmed recipeName by the sum s of
// the new line costs, and rewrites the menu file, leaving out the menu lines
// whose menu name, recipe name or cost is blank. A menu line of the recipe
// whose cost is not a number refuses the edit (kCorrupt); one whose cost is
// blank keeps it (and leaves the file). Written: the recipe file, then the
// menu file.
EditOutcome AddRecipeLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                           std::string_view recipeName, const std::vector<NewRecipeLine>& lines);

// A line of a menu being composed, as the composition list shows it.
struct MenuLineDraft {
  std::string recipeName;  // trimmed
  std::string recipeCost;  // plain text form of the recipe's cost, not cut
  std::string parts;       // the parts of the first menu line of the recipe, or "1"
  bool inAMenu = false;    // some menu line already uses the recipe
  double portionCost = 0;  // cost of one part (the whole cost when !inAMenu)
};

// The line that AddMenuLines writes for a recipe: its cost (the sum of the
// leading-number values of the line costs of the recipe, trimmed names
// compared exactly) and the parts of the first menu line that uses it.
// kCorrupt when the portion cannot be computed (parts of 0).
Status DraftMenuLine(const Catalogue& catalogue, std::string_view recipeName, MenuLineDraft* draft);

// Confirms new lines of a menu: appends one record per recipe (DraftMenuLine)
// in the given order, with menuName as typed and the recipe cost fitted to 8
// characters. As for AddRecipeLines, a name that is already, as stored, the
// exact name of a menu is taken as it is, whatever characters it holds.
EditOutcome AddMenuLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view menuName, const std::vector<std::string>& recipeNames);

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

// Changes the quantity of recipe line `row` to newQuantity (a number, fitted
// to 10 characters) and its cost to quantity x the gram price of its
// ingredient (the first of the catalogue of that name, ignoring case;
// RequantifiedLineCost). When the catalogue has no such ingredient the line
// keeps its cost per gram (old cost / old quantity); when that cannot be
// known either (old quantity 0) the edit is refused with kNotFound. Every
// menu line of the line's recipe (ignoring case) gets its cost raised by the
// change of the line's cost. Written: the recipe line, then the menu lines.
EditOutcome ChangeLineQuantity(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                               long long row, std::string_view newQuantity);

// Renames a recipe from the Menus list: every menu line (of any menu) and
// every recipe line whose recipe name is oldName (ignoring case) gets
// newName; each menu line keeps its parts. kNameInUse when newName is,
// ignoring case, the name of another recipe of the recipe lines or of the
// menu lines. Written: the menu lines, then the recipe lines.
EditOutcome RenameRecipe(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view oldName, std::string_view newName);

// Sets the number of parts of a recipe in every menu line that uses it
// (ignoring case): newParts (a number) in the format "##", so 0 is written
// blank and read back as 1. kNumberDoesNotFit beyond 2 characters (100).
EditOutcome ChangeRecipeParts(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                              std::string_view recipeName, std::string_view newParts);

// ---- Selling prices --------------------------------------------------------

// Sets the selling price of a portion of the menu menuName (tax included, as
// typed) with its VAT rate (vatRate: one of kVatRates of catalogue/costs.h;
// blank gives the default rate). A blank price removes the menu's selling
// price. Refused: a menu name that no menu line bears, trimmed and exactly
// (kNotFound); a price that is not a number, is below 0 or cannot be written
// in 10 characters, and a rate not offered (kInvalidArgument); a new record
// for a selling-price file whose count is not the catalogue's (a file that
// could not be loaded: kCorrupt). Written: the
// selling-price file only: the menu's record in place when it has one,
// otherwise one record appended (the file is created when missing); the file
// rewritten without the menu's records for a blank price. A price and rate
// equal to those stored write nothing.
EditOutcome SetSellingPrice(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                            std::string_view menuName, std::string_view price,
                            std::string_view vatRate);

// ---- Deletions (names compared exactly, case included) --------------------

// Deletes the first ingredient whose trimmed name is `name` and every recipe
// line that names it; each menu line of a recipe that lost a line has its
// cost reduced by that line's cost (ReducedRecipeCost, once per line removed,
// in money format). Rewrites the ingredient file (keeping rows with a name),
// the recipe file (rows with a recipe name) and the menu file (rows whose
// menu name, recipe name and cost are all not blank), in this order. Menu
// lines of a recipe that ceased to exist stay, with their reduced cost.
EditOutcome DeleteIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             std::string_view name);

// Deletes a recipe: its menu lines, then its recipe lines. Rewrites the menu
// file (rows with a menu name), then the recipe file (rows with a recipe
// name). A menu made only of that recipe ceases to exist.
EditOutcome DeleteRecipe(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view recipeName);

// Deletes a menu: rewrites the menu file without its lines (rows with a menu
// name kept). Recipes are not touched.
EditOutcome DeleteMenu(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                       std::string_view menuName);

// Removes recipe line `row` from its recipe, with every other line of the
// same recipe and ingredient (both ignoring case); every menu line of the
// recipe (ignoring case) has its cost reduced by the rounded costs (money
// format) of the lines removed. Rewrites the recipe file (rows with a recipe
// name), then the menu file (rows whose three names and cost are not blank).
// Removing the last line of a recipe deletes the recipe.
EditOutcome RemoveRecipeLine(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             long long row);

// Removes menu line `row` from its menu, with every other line of the same
// menu and recipe; no cost changes. Rewrites the menu file (rows whose menu
// name, recipe name and cost are not blank).
EditOutcome RemoveMenuLine(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                           long long row);

// Empties the menu file, then the recipe file (0 bytes, as a loader creates
// a missing file: a missing record file would be rebuilt from the automatic
// backup by the next start); the ingredients stay.
EditOutcome DeleteAllRecipes(const std::filesystem::path& dataFolder, const Catalogue& catalogue);

// Removes the menu file and creates it again holding only a count record
// with count 0. Recipes and ingredients stay.
EditOutcome DeleteAllMenus(const std::filesystem::path& dataFolder, const Catalogue& catalogue);

}  // namespace rgm
