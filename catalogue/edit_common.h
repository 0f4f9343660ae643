// What the edits of the ingredients, the recipes and the menus share: the
// rows of the tables, the checks of a typed name or number, the steps they
// build, and the cascade of a change of recipe cost through the menu lines
// with the selling prices of the menus that cease to exist. Not for windows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/edit_outcome.h"
#include "catalogue/edit_steps.h"
#include "catalogue/record_file.h"

namespace rgm::edit_detail {

inline constexpr RecordKind kIngredientFile = RecordKind::kIngredient;
inline constexpr RecordKind kRecipeFile = RecordKind::kRecipeLine;
inline constexpr RecordKind kMenuFile = RecordKind::kMenuLine;

// Row i of a table (record i + 1 of its file).
const IngredientRow& IngredientAt(const Catalogue& c, long long i);
const RecipeLineRow& RecipeLineAt(const Catalogue& c, long long i);
const MenuLineRow& MenuLineAt(const Catalogue& c, long long i);

// Empty or spaces only.
bool Blank(std::string_view text);

// The name rule (catalogue/names.h) on a name typed for a field of width:
// the name as stored in *stored, or the refusal. `known` tells whether a name
// as stored is already that of an item, which is taken as it is even when it
// holds a character that a new name may not.
Status CheckedName(std::string_view typed, std::size_t width, const char* what, std::string* stored,
                   const std::function<bool(std::string_view)>& known = {});

// A number typed for a field of width: kept when it fits, otherwise fitted.
Status FittedNumber(std::string_view typed, std::size_t width, const char* what, std::string* out);

// The status of a cost computation that gave nothing: the stored text was not
// a number, or the result cannot fit its field.
Status CostFailure(std::string_view stored, const char* what);

// The steps of an edit, moved (their records can be whole files).
template <class... Steps>
std::vector<Step> Sequence(Steps&&... steps) {
  std::vector<Step> out;
  out.reserve(sizeof...(steps));
  (out.push_back(std::forward<Steps>(steps)), ...);
  return out;
}

// An empty step of in-place updates of the file of kind.
Step UpdateStep(RecordKind kind);

// Adds to an update step the record of table row `row` as it becomes (now)
// and as the table holds it (before).
void AddUpdate(Step& step, long long row, RecordBytes now, RecordBytes before);

// A rewrite of the file of kind with these records (see Step::from).
Step RewriteStep(RecordKind kind, std::vector<RecordBytes> records, std::vector<long long> from);

// A menu row that a rewrite of the menu file keeps: its menu name, recipe
// name and cost are not blank.
bool MenuLineKept(const MenuLineRow& row);

// The menu rows matching (by `same`) each of the given recipe names, as lists
// of the indices into `recipes`, in one walk of the menu table.
std::unordered_map<long long, std::vector<std::size_t>> MenuRowsOfRecipes(
    const Catalogue& c, const std::vector<std::string>& recipes,
    const std::function<bool(std::string_view, std::string_view)>& same);

// Menu costs changed line by line: for each menu row, the differences of the
// recipes it matches, applied in order by `apply`. Rows with a blank cost keep
// it, so a changed cost is never blank. Fills `costs` with the new cost of
// every row changed.
Status ApplyToMenuCosts(
    const Catalogue& c, const std::unordered_map<long long, std::vector<std::size_t>>& rows,
    const std::vector<double>& amounts,
    const std::function<std::optional<std::string>(std::string_view, double)>& apply,
    std::unordered_map<long long, std::string>* costs);

// In-place updates of the menu rows whose cost changed.
Step MenuCostUpdates(const Catalogue& c, const std::unordered_map<long long, std::string>& costs);

// The rewrite of the menu file keeping the rows `keep` accepts, with the
// costs of `costs` changed.
Status MenuRewrite(const std::filesystem::path& dataFolder, const Catalogue& c,
                   const std::function<bool(long long)>& keep,
                   const std::unordered_map<long long, std::string>& costs, Step* step);

// The steps of an edit that rewrites the menu file keeping the rows `keep`
// accepts, followed, when a menu ceases to exist that way, by the rewrite of
// the selling-price file without its price. `keep` may be called again.
std::vector<Step> WithPricesOfGoneMenus(std::vector<Step> steps,
                                        const std::filesystem::path& dataFolder, const Catalogue& c,
                                        const std::function<bool(long long)>& keep);

// The steps of an edit that removes every menu, followed by the rewrite of
// the selling-price file without any price (when it holds one).
std::vector<Step> WithoutAnyPrice(std::vector<Step> steps, const std::filesystem::path& dataFolder,
                                  const Catalogue& c);

// The rewrite of the recipe file keeping the rows `keep` accepts, unchanged.
Status RecipeRewrite(const std::filesystem::path& dataFolder, const Catalogue& c,
                     const std::function<bool(long long)>& keep, Step* step);

// The first ingredient row of that name: exactly, or else ignoring case; 0
// when none.
long long FindIngredient(const Catalogue& c, std::string_view name);

}  // namespace rgm::edit_detail
