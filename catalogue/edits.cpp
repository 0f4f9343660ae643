/*
 * Carries out the catalogue's edits (creating, renaming, repricing, requantifying and deleting
 * ingredients, recipes and menus) against a read-only Catalogue whose tables are used from row 1
 * to their count. Each public edit first checks its input and works out every consequence from the
 * tables, returning Refused with the file to blame before anything is written. It then gathers
 * Steps (appends, in-place record updates, whole-file rewrites, removals) and hands them in order
 * to RunSteps, which writes them and puts back what was written on failure. Price and quantity
 * changes carry their cost differences from ingredient to recipe lines to menu lines. Deletions
 * that leave a menu without rows also rewrite the selling-price file through
 * WithPricesOfGoneMenus.
 */
#include "catalogue/edits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "catalogue/costs.h"
#include "catalogue/edit_steps.h"
#include "catalogue/names.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"

namespace rgm {

using edit_detail::EqualIgnoringCase;
using edit_detail::FoldEqual;
using edit_detail::FoldHash;
using edit_detail::ItemMatcher;
using edit_detail::Refused;
using edit_detail::RunSteps;
using edit_detail::Step;

namespace {

// Each constant names both the file a step writes and the file a refusal blames.
constexpr RecordKind kIngredientFile = RecordKind::kIngredient;
constexpr RecordKind kRecipeFile = RecordKind::kRecipeLine;
constexpr RecordKind kMenuFile = RecordKind::kMenuLine;

// Every loop in this file runs from 1 to the table's count, so these accessors never read element
// 0.
const IngredientRow& IngredientAt(const Catalogue& c, long long i) {
  return c.IngredientTable[static_cast<std::size_t>(i)];
}
const RecipeLineRow& RecipeLineAt(const Catalogue& c, long long i) {
  return c.RecipeLineTable[static_cast<std::size_t>(i)];
}
const MenuLineRow& MenuLineAt(const Catalogue& c, long long i) {
  return c.MenuLineTable[static_cast<std::size_t>(i)];
}

// True for empty text and for text of spaces only.
bool Blank(std::string_view text) { return TrimSpaces(text).empty(); }

// The name rule (catalogue/names.h) on a name typed for a field of width:
// the name as stored in *stored, or the refusal. `known` tells whether a name
// as stored is already that of an item, which is taken as it is even when it
// holds a character that a new name may not.
Status CheckedName(std::string_view typed, std::size_t width, const char* what, std::string* stored,
                   const std::function<bool(std::string_view)>& known = {}) {
  *stored = NameAsStored(typed, width);
  // The fault is judged on the text as typed, but the exemption on the text as stored. Of the
  // faults CheckName reports, only kForbiddenCharacter is acted on here; emptiness is judged below
  // on the stored form.
  const NameFault fault = CheckName(typed);
  if (fault == NameFault::kForbiddenCharacter && !(known && known(*stored))) {
    return Status::InvalidArgument(std::string(what) + " holds a control character");
  }
  // Typed text such as "   " stores as empty and is refused even though CheckName passed it.
  if (stored->empty()) return Status::InvalidArgument(std::string("empty ") + what);
  return Status::Ok();
}

// A number typed for a field of width: kept when it fits, otherwise fitted.
Status FittedNumber(std::string_view typed, std::size_t width, const char* what, std::string* out) {
  // The typed text must be a strict number before any fitting; FitNumberText gives nullopt when no
  // form of it fits the width.
  if (!StrictNumberValue(typed)) {
    return Status::InvalidArgument(std::string(what) + " is not a number: " + std::string(typed));
  }
  std::optional<std::string> fitted = FitNumberText(typed, width);
  if (!fitted) return Status::NumberDoesNotFit(std::string(what) + " does not fit its field");
  *out = std::move(*fitted);
  return Status::Ok();
}

// The status of a cost computation that gave nothing: the stored text was not
// a number, or the result cannot fit its field.
Status CostFailure(std::string_view stored, const char* what) {
  // Cost helpers give nullopt for two reasons; this tells them apart. Text already in a file that
  // is not a number is Corrupt, otherwise the result was too wide.
  if (!StrictNumberValue(stored)) {
    return Status::Corrupt(std::string(what) + " is not a number: " + std::string(stored));
  }
  return Status::NumberDoesNotFit(std::string(what) + " does not fit its field");
}

// The steps of an edit, moved (their records can be whole files).
template <class... Steps>
std::vector<Step> Sequence(Steps&&... steps) {
  // The parameter pack is pushed in argument order, and that is the order RunSteps writes the
  // steps in.
  std::vector<Step> out;
  out.reserve(sizeof...(steps));
  (out.push_back(std::forward<Steps>(steps)), ...);
  return out;
}

// An update step with no records yet; AddUpdate fills its two parallel lists.
Step UpdateStep(RecordKind kind) {
  Step s;
  s.kind = kind;
  s.type = Step::Type::kUpdate;
  return s;
}

void AddUpdate(Step& step, long long row, RecordBytes now, RecordBytes before) {
  // The new record and the one it replaces are keyed by the same number, row + 1, so putting back
  // writes the old bytes to exactly the record that was changed.
  step.updates.push_back({row + 1, now});
  step.oldRecords.push_back({row + 1, before});
}

// from holds, per record, the signed row index that RewriteRecords reported for it.
Step RewriteStep(RecordKind kind, std::vector<RecordBytes> records, std::vector<long long> from) {
  Step s;
  s.kind = kind;
  s.type = Step::Type::kRewrite;
  s.records = std::move(records);
  s.from = std::move(from);
  return s;
}

// Used as the keep rule of menu rewrites, so a row missing its menu name, recipe name or cost is
// dropped from the file.
bool MenuLineKept(const MenuLineRow& row) {
  return !Blank(row.menuName) && !Blank(row.recipeName) && !Blank(row.recipeCost);
}

// The menu rows matching (by `same`) each of the given recipe names, as lists
// of the indices into `recipes`, in one walk of the menu table.
std::unordered_map<long long, std::vector<std::size_t>> MenuRowsOfRecipes(
    const Catalogue& c, const std::vector<std::string>& recipes,
    const std::function<bool(std::string_view, std::string_view)>& same) {
  // Keys fold case and are views into `recipes`, so one name may gather several indices; e.g.
  // recipes ["Tarte", "tarte"] give one key with indices 0 and 1.
  std::unordered_map<std::string_view, std::vector<std::size_t>, FoldHash, FoldEqual> byName;
  for (std::size_t k = 0; k < recipes.size(); ++k) byName[recipes[k]].push_back(k);
  std::unordered_map<long long, std::vector<std::size_t>> out;
  // With nothing to look for, the menu table is not walked at all.
  if (byName.empty()) return out;
  for (long long m = 1; m <= c.MenuLineCount; ++m) {
    const MenuLineRow& row = MenuLineAt(c, m);
    if (row.empty()) continue;
    // The folded lookup only narrows the candidates; `same` below decides each one. Under
    // RecipeMatcher, a menu row "tarte" is kept for the recipe "Tarte" unless both are exact
    // recipe names.
    auto it = byName.find(TrimSpaces(row.recipeName));
    if (it == byName.end()) continue;
    std::vector<std::size_t> hits;
    for (std::size_t k : it->second) {
      if (same(row.recipeName, recipes[k])) hits.push_back(k);
    }
    // Only menu rows with at least one real match get an entry, keyed by the row index.
    if (!hits.empty()) out.emplace(m, std::move(hits));
  }
  return out;
}

// Menu costs changed line by line: for each menu row, the differences of the
// recipes it matches, applied in order by `apply`. Rows with a blank cost keep
// it, so a changed cost is never blank. Fills `costs` with the new cost of
// every row changed.
Status ApplyToMenuCosts(
    const Catalogue& c, const std::unordered_map<long long, std::vector<std::size_t>>& rows,
    const std::vector<double>& amounts,
    const std::function<std::optional<std::string>(std::string_view, double)>& apply,
    std::unordered_map<long long, std::string>* costs) {
  // Each row's result depends only on that row, so the hash order of `rows` does not change what
  // is computed.
  for (const auto& [m, hits] : rows) {
    std::string cost = MenuLineAt(c, m).recipeCost;
    // A blank cost stays blank: the row gets no entry in `costs` and is not rewritten with a cost.
    if (Blank(cost)) continue;
    std::vector<std::size_t> order = hits;
    // Indices ascend in the order the recipe lines were found, so each differences are applied in
    // line order whatever order MenuRowsOfRecipes stored them in.
    std::sort(order.begin(), order.end());
    for (std::size_t k : order) {
      std::optional<std::string> next = apply(cost, amounts[k]);
      // The first cost that cannot be adjusted fails the whole edit; costs already filled are then
      // not used.
      if (!next) return CostFailure(cost, "the recipe cost of a menu line");
      cost = std::move(*next);
    }
    (*costs)[m] = std::move(cost);
  }
  return Status::Ok();
}

// Gives the menu updates ascending rows, whatever order the hash map holds them in.
std::vector<long long> SortedKeys(const std::unordered_map<long long, std::string>& map) {
  std::vector<long long> keys;
  keys.reserve(map.size());
  for (const auto& [k, v] : map) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// In-place updates of the menu rows whose cost changed.
Step MenuCostUpdates(const Catalogue& c, const std::unordered_map<long long, std::string>& costs) {
  // Both records are built from the table row, not read from the file, and differ only in the
  // recipe cost.
  Step step = UpdateStep(kMenuFile);
  for (long long m : SortedKeys(costs)) {
    MenuLineRow row = MenuLineAt(c, m);
    const RecordBytes before = edit_detail::MenuRowRecord(row);
    row.recipeCost = costs.at(m);
    AddUpdate(step, m, edit_detail::MenuRowRecord(row), before);
  }
  return step;
}

// The rewrite of the menu file keeping the rows `keep` accepts, with the
// costs of `costs` changed.
Status MenuRewrite(const std::filesystem::path& dataFolder, const Catalogue& c,
                   const std::function<bool(long long)>& keep,
                   const std::unordered_map<long long, std::string>& costs, Step* step) {
  std::vector<RecordBytes> records;
  std::vector<long long> from;
  // Only the rows that have a new cost are built; every other kept row is left to RewriteRecords
  // to copy or rebuild. The step is filled even when the returned status is not ok.
  Status s = edit_detail::RewriteRecords(
      dataFolder, c, kMenuFile, keep, [&](long long m) { return costs.count(m) > 0; },
      [&](long long m) {
        MenuLineRow row = MenuLineAt(c, m);
        auto it = costs.find(m);
        if (it != costs.end()) row.recipeCost = it->second;
        return edit_detail::MenuRowRecord(row);
      },
      &records, &from);
  *step = RewriteStep(kMenuFile, std::move(records), std::move(from));
  return s;
}

// The steps of an edit that rewrites the menu file keeping the rows `keep`
// accepts, followed, when a menu ceases to exist that way, by the rewrite of
// the selling-price file without its price. `keep` may be called again.
std::vector<Step> WithPricesOfGoneMenus(std::vector<Step> steps,
                                        const std::filesystem::path& dataFolder, const Catalogue& c,
                                        const std::function<bool(long long)>& keep) {
  // Without any selling price there is nothing to drop, so the menu table is not walked.
  if (c.SellingPriceCount == 0) return steps;
  // Keys are views into the catalogue's menu rows. A menu maps to true as soon as one of its rows
  // survives.
  std::unordered_map<std::string_view, bool> kept;  // menu name -> some row kept
  for (long long m = 1; m <= c.MenuLineCount; ++m) {
    const MenuLineRow& row = MenuLineAt(c, m);
    const std::string_view name = TrimSpaces(row.menuName);
    if (row.empty() || name.empty()) continue;
    bool& k = kept[name];
    // The || stops asking keep once a row of that menu is kept. Menu "Lunch" on rows 3 and 7 with
    // keep(3) false and keep(7) true stays, and its price with it.
    k = k || keep(m);
  }
  Step prices;
  // Only menus that lose every row are gone. Names that are not in the menu table at all are not,
  // and the lookup compares exactly on the trimmed name.
  auto gone = [&](std::string_view name) {
    auto it = kept.find(name);
    return it != kept.end() && !it->second;
  };
  // DropSellingPrices gives false when no price would go, and then no step is added and the price
  // file is left alone.
  if (edit_detail::DropSellingPrices(dataFolder, c, gone, &prices)) {
    steps.push_back(std::move(prices));
  }
  return steps;
}

// The steps of an edit that removes every menu, followed by the rewrite of
// the selling-price file without any price (when it holds one).
std::vector<Step> WithoutAnyPrice(std::vector<Step> steps, const std::filesystem::path& dataFolder,
                                  const Catalogue& c) {
  // Every menu counts as gone, so every price goes; the step is added only when the file holds a
  // price.
  Step prices;
  if (edit_detail::DropSellingPrices(
          dataFolder, c, [](std::string_view) { return true; }, &prices)) {
    steps.push_back(std::move(prices));
  }
  return steps;
}

// Nothing counts as changed, so each kept row is copied from the file when the file still matches
// the table, and rebuilt from its row otherwise.
Status RecipeRewrite(const std::filesystem::path& dataFolder, const Catalogue& c,
                     const std::function<bool(long long)>& keep, Step* step) {
  std::vector<RecordBytes> records;
  std::vector<long long> from;
  Status s = edit_detail::RewriteRecords(
      dataFolder, c, kRecipeFile, keep, [](long long) { return false; },
      [&](long long r) { return edit_detail::RecipeRowRecord(RecipeLineAt(c, r)); }, &records,
      &from);
  *step = RewriteStep(kRecipeFile, std::move(records), std::move(from));
  return s;
}

// A row is valid only when it lies in 1..count and is not empty.
bool IngredientRowValid(const Catalogue& c, long long row) {
  return row >= 1 && row <= c.IngredientCount && !IngredientAt(c, row).empty();
}
bool RecipeRowValid(const Catalogue& c, long long row) {
  return row >= 1 && row <= c.RecipeLineCount && !RecipeLineAt(c, row).empty();
}
bool MenuRowValid(const Catalogue& c, long long row) {
  return row >= 1 && row <= c.MenuLineCount && !MenuLineAt(c, row).empty();
}

// The first ingredient row of that name: exactly, or else ignoring case; 0
// when none.
long long FindIngredient(const Catalogue& c, std::string_view name) {
  // An exact match returns at once; the first match ignoring case is kept as the fallback. With
  // rows 2 "tarte" and 5 "Tarte", "Tarte" gives 5 and "TARTE" gives 2.
  name = TrimSpaces(name);
  long long folded = 0;
  for (long long i = 1; i <= c.IngredientCount; ++i) {
    std::string_view n = TrimSpaces(IngredientAt(c, i).name);
    if (IngredientAt(c, i).empty()) continue;
    // Empty rows were skipped just above, so an empty name never matches one.
    if (n == name) return i;
    if (folded == 0 && EqualIgnoringCase(n, name)) folded = i;
  }
  return folded;
}

// Renames the ingredient known by key (row > 0: that catalogue row too).
EditOutcome RenameIngredientKey(const std::filesystem::path& dataFolder, const Catalogue& c,
                                long long row, std::string_view key, std::string_view newName) {
  std::string stored;
  // No `known` rule is passed, so a control character in a new ingredient name is always refused.
  Status named = CheckedName(newName, kIngredientNameWidth, "ingredient name", &stored);
  if (!named.ok()) return Refused(std::move(named), kIngredientFile);
  // The records get NameToStore's form, while `stored` serves only for the clash checks.
  newName = NameToStore(newName);
  ItemMatcher same = edit_detail::IngredientMatcher(c);
  for (long long i = 1; i <= c.IngredientCount; ++i) {
    std::string_view n = TrimSpaces(IngredientAt(c, i).name);
    // Exact rows of the key are exempt, so a change of case alone ("Flour" to "FLOUR") passes. Any
    // other ingredient equal to the new name ignoring case refuses the edit.
    if (n != key && EqualIgnoringCase(n, stored)) {
      return Refused(Status::NameInUse("ingredient name in use: " + stored), kIngredientFile);
    }
  }
  // The recipe lines of this ingredient follow the rename, matched by the ingredient matcher
  // rather than exactly.
  Step lines = UpdateStep(kRecipeFile);
  for (long long j = 1; j <= c.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(c, j);
    if (r.empty()) continue;
    std::string_view n = TrimSpaces(r.ingredientName);
    const bool ours = same.Same(n, key);
    // A line naming some other ingredient that equals the new name ignoring case also refuses,
    // even when that ingredient has no row of its own.
    if (!ours && EqualIgnoringCase(n, stored)) {
      return Refused(Status::NameInUse("ingredient name in use: " + stored), kIngredientFile);
    }
    if (!ours) continue;
    RecipeLineRow changed = r;
    changed.ingredientName = std::string(newName);
    AddUpdate(lines, j, edit_detail::RecipeRowRecord(changed), edit_detail::RecipeRowRecord(r));
  }
  std::vector<Step> steps;
  // Row 0 comes from a rename by name with no ingredient row; then only the recipe lines change.
  if (row > 0) {
    Step ing = UpdateStep(kIngredientFile);
    IngredientRow changed = IngredientAt(c, row);
    changed.name = std::string(newName);
    AddUpdate(ing, row, edit_detail::IngredientRowRecord(changed),
              edit_detail::IngredientRowRecord(IngredientAt(c, row)));
    steps.push_back(std::move(ing));
  }
  // The ingredient update, when there is one, is written before the lines.
  steps.push_back(std::move(lines));
  return RunSteps(dataFolder, c, steps);
}

}  // namespace

// Appends one ingredient after checking its name and price; nothing else changes.
EditOutcome CreateIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             std::string_view name, std::string_view price) {
  std::string stored;
  Status named = CheckedName(name, kIngredientNameWidth, "ingredient name", &stored);
  if (!named.ok()) return Refused(std::move(named), kIngredientFile);
  // This duplicate test compares exactly on the trimmed text, so "flour" can be added next to
  // "Flour".
  for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
    if (TrimSpaces(IngredientAt(catalogue, i).name) == stored) {
      return Refused(Status::NameInUse("ingredient already there: " + stored), kIngredientFile);
    }
  }
  std::string priceText(price);
  // A price that fits is kept as typed. Only a longer one goes through FittedNumber, which also
  // demands a strict number.
  if (price.size() > kIngredientPriceWidth) {
    Status s = FittedNumber(price, kIngredientPriceWidth, "the price", &priceText);
    if (!s.ok()) return Refused(std::move(s), kIngredientFile);
  }
  // GramPrice must accept the final text, whether it was kept or fitted.
  if (!GramPrice(priceText)) {
    return Refused(Status::InvalidArgument("the price is not a number: " + priceText),
                   kIngredientFile);
  }
  Step step;
  step.kind = kIngredientFile;
  step.type = Step::Type::kAppend;
  // The count before the append is what RunSteps needs to undo it.
  step.oldCount = catalogue.IngredientCount;
  step.records.push_back(MakeIngredientRecord(NameToStore(name), priceText));
  return RunSteps(dataFolder, catalogue, Sequence(std::move(step)));
}

// Drafts one recipe line from an ingredient name and a quantity, with its quantity and cost texts
// fitted to their fields; nothing is written.
Status DraftRecipeLine(const Catalogue& catalogue, std::string_view ingredientName,
                       std::string_view quantity, RecipeLineDraft* draft) {
  // Any quantity whose leading number reads as 0 is refused here.
  const double q = LeadingNumberValue(quantity);
  if (q == 0) return Status::InvalidArgument("a quantity of 0");
  const std::string_view name = TrimSpaces(ingredientName);
  long long found = 0;
  // The ingredient must match exactly on its trimmed name; the first non-empty such row wins.
  for (long long i = 1; i <= catalogue.IngredientCount && found == 0; ++i) {
    if (!IngredientAt(catalogue, i).empty() && TrimSpaces(IngredientAt(catalogue, i).name) == name)
      found = i;
  }
  if (found == 0) return Status::NotFound("no ingredient named " + std::string(name));
  const std::string& gramPrice = IngredientAt(catalogue, found).gramPrice;
  std::optional<double> g = StrictNumberValue(gramPrice);
  if (!g) return Status::Corrupt("gram price is not a number: " + gramPrice);
  // The product of quantity and gram price is checked for overflow before any text is made from
  // it.
  if (!std::isfinite(q * *g)) return Status::NumberDoesNotFit("the line cost is too large");
  // The stored quantity is the value re-printed, while the cost is worked from the text as typed;
  // either one failing to fit refuses the draft.
  std::optional<std::string> quantityText = FitNumberText(PlainText(q), kRecipeQuantityWidth);
  std::optional<std::string> cost = LineCost(quantity, gramPrice);
  if (cost) cost = FitNumberText(*cost, kRecipeLineCostWidth);
  if (!quantityText || !cost) return Status::NumberDoesNotFit("the quantity or cost does not fit");
  draft->ingredientName = std::string(name);
  draft->quantity = std::move(*quantityText);
  draft->lineCost = std::move(*cost);
  return Status::Ok();
}

// Appends lines to a recipe, new or existing, and raises the cost of each of its menu lines by the
// sum of the new line costs.
EditOutcome AddRecipeLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                           std::string_view recipeName, const std::vector<NewRecipeLine>& lines) {
  std::string recipe;
  // An existing recipe name is accepted even with a control character, so lines can still be added
  // to a recipe stored that way.
  Status named = CheckedName(recipeName, kRecipeNameWidth, "recipe name", &recipe,
                             [&](std::string_view stored) {
                               for (long long r = 1; r <= catalogue.RecipeLineCount; ++r) {
                                 if (TrimSpaces(RecipeLineAt(catalogue, r).recipeName) == stored) {
                                   return true;
                                 }
                               }
                               return false;
                             });
  if (!named.ok()) return Refused(std::move(named), kRecipeFile);
  recipeName = NameToStore(recipeName);
  // A name with no lines is refused before any ingredient is looked at.
  if (lines.empty()) return Refused(Status::InvalidArgument("no line to add"), kRecipeFile);
  Step append;
  append.kind = kRecipeFile;
  append.type = Step::Type::kAppend;
  append.oldCount = catalogue.RecipeLineCount;
  double s = 0;
  for (const NewRecipeLine& line : lines) {
    RecipeLineDraft d;
    Status st = DraftRecipeLine(catalogue, line.ingredientName, line.quantity, &d);
    // A Corrupt draft means a bad gram price in the ingredient file, so that file is blamed; every
    // other failure blames the recipe file.
    if (!st.ok())
      return Refused(std::move(st),
                     st.kind() == Status::Kind::kCorrupt ? kIngredientFile : kRecipeFile);
    append.records.push_back(
        MakeRecipeLineRecord(recipeName, d.ingredientName, d.quantity, d.lineCost));
    // The sum uses the fitted cost texts as stored, e.g. lines of 1.20 and 0.80 give s = 2.0.
    s += LeadingNumberValue(d.lineCost);
  }
  std::unordered_map<long long, std::string> costs;
  // Only kept menu rows whose trimmed recipe name equals the new name exactly are raised; a menu
  // cost of 5.00 goes to AdjustedRecipeCost("5.00", 2.0).
  for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
    const MenuLineRow& row = MenuLineAt(catalogue, m);
    if (!MenuLineKept(row) || TrimSpaces(row.recipeName) != recipe) continue;
    std::optional<std::string> raised = AdjustedRecipeCost(row.recipeCost, s);
    if (!raised) return Refused(CostFailure(row.recipeCost, "a menu cost"), kMenuFile);
    costs[m] = std::move(*raised);
  }
  Step menus;
  // The same rule serves the rewrite and the price check, so rows the rewrite drops are also
  // counted as gone from their menu.
  auto keep = [&](long long m) { return MenuLineKept(MenuLineAt(catalogue, m)); };
  MenuRewrite(dataFolder, catalogue, keep, costs, &menus);
  // The order is append the lines, rewrite the menus, then drop the prices of any menu that lost
  // every row.
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(append), std::move(menus)), dataFolder,
                                        catalogue, keep));
}

// Drafts a menu line for a recipe: its cost as the sum of its line costs, its parts and its
// portion cost; nothing is written.
Status DraftMenuLine(const Catalogue& catalogue, std::string_view recipeName,
                     MenuLineDraft* draft) {
  const std::string_view name = TrimSpaces(recipeName);
  std::vector<std::string_view> costs;
  bool found = false;
  // Every non-empty line whose trimmed recipe name equals the trimmed name counts; none at all is
  // NotFound.
  for (long long r = 1; r <= catalogue.RecipeLineCount; ++r) {
    const RecipeLineRow& row = RecipeLineAt(catalogue, r);
    if (row.empty() || TrimSpaces(row.recipeName) != name) continue;
    found = true;
    costs.push_back(row.lineCost);
  }
  if (!found) return Status::NotFound("no recipe named " + std::string(name));
  const double sum = RecipeCostSum(costs);
  if (!std::isfinite(sum)) return Status::NumberDoesNotFit("the recipe cost is too large");
  MenuLineDraft d;
  d.recipeName = std::string(name);
  d.recipeCost = PlainText(sum);
  // Parts default to "1" and are replaced by those of the first non-empty menu row whose recipe
  // field equals the trimmed name.
  d.parts = "1";
  for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
    const MenuLineRow& row = MenuLineAt(catalogue, m);
    if (!row.empty() && row.recipeName == name) {
      d.parts = std::string(TrimSpaces(row.parts));
      d.inAMenu = true;
      break;
    }
  }
  // A recipe in no menu passes empty parts to PortionCost. Nullopt is reported as a Corrupt menu
  // line with 0 parts.
  std::optional<double> portion = PortionCost(d.recipeCost, d.inAMenu ? d.parts : "");
  if (!portion) return Status::Corrupt("a menu line of " + d.recipeName + " has 0 parts");
  d.portionCost = *portion;
  *draft = std::move(d);
  return Status::Ok();
}

// Appends one menu line per recipe name under one menu name, each costed and parted as
// DraftMenuLine gives it.
EditOutcome AddMenuLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view menuName, const std::vector<std::string>& recipeNames) {
  std::string menu;
  // An existing menu name is accepted even with a control character, so that menu can gain lines.
  Status named =
      CheckedName(menuName, kMenuNameWidth, "menu name", &menu, [&](std::string_view stored) {
        for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
          if (TrimSpaces(MenuLineAt(catalogue, m).menuName) == stored) {
            return true;
          }
        }
        return false;
      });
  if (!named.ok()) return Refused(std::move(named), kMenuFile);
  menuName = NameToStore(menuName);
  if (recipeNames.empty()) return Refused(Status::InvalidArgument("no line to add"), kMenuFile);
  Step append;
  append.kind = kMenuFile;
  append.type = Step::Type::kAppend;
  append.oldCount = catalogue.MenuLineCount;
  for (const std::string& recipe : recipeNames) {
    MenuLineDraft d;
    Status st = DraftMenuLine(catalogue, recipe, &d);
    if (!st.ok()) return Refused(std::move(st), kMenuFile);
    // The draft's cost is plain text of the sum and may be too wide for the menu field, so it is
    // fitted here.
    std::optional<std::string> cost = FitNumberText(d.recipeCost, kMenuRecipeCostWidth);
    if (!cost) return Refused(Status::NumberDoesNotFit("the recipe cost does not fit"), kMenuFile);
    append.records.push_back(MakeMenuLineRecord(menuName, d.recipeName, *cost, d.parts));
  }
  // Menus only gain rows, so no price can go and the append is the only step.
  return RunSteps(dataFolder, catalogue, Sequence(std::move(append)));
}

// Renames the ingredient of a given row, keyed by that row's own trimmed name.
EditOutcome RenameIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             long long row, std::string_view newName) {
  if (!IngredientRowValid(catalogue, row)) {
    return Refused(Status::InvalidArgument("no ingredient row " + std::to_string(row)),
                   kIngredientFile);
  }
  return RenameIngredientKey(dataFolder, catalogue, row,
                             TrimSpaces(IngredientAt(catalogue, row).name), newName);
}

// Renames by name: the row comes from FindIngredient, exact first, then ignoring case.
EditOutcome RenameIngredientByName(const std::filesystem::path& dataFolder,
                                   const Catalogue& catalogue, std::string_view oldName,
                                   std::string_view newName) {
  // When a row is found, the key is that row's spelling rather than the typed one; with no row the
  // typed name is the key and only recipe lines change.
  const long long row = FindIngredient(catalogue, oldName);
  const std::string key(row > 0 ? TrimSpaces(IngredientAt(catalogue, row).name)
                                : TrimSpaces(oldName));
  return RenameIngredientKey(dataFolder, catalogue, row, key, newName);
}

// Reprices one ingredient and carries each changed line cost on to the menu lines of its recipe.
EditOutcome ChangeIngredientPrice(const std::filesystem::path& dataFolder,
                                  const Catalogue& catalogue, long long row,
                                  std::string_view newPrice) {
  if (!IngredientRowValid(catalogue, row)) {
    return Refused(Status::InvalidArgument("no ingredient row " + std::to_string(row)),
                   kIngredientFile);
  }
  std::string priceText;
  // Unlike creation, a new price always goes through FittedNumber, even when it already fits.
  Status st = FittedNumber(newPrice, kIngredientPriceWidth, "the price", &priceText);
  if (!st.ok()) return Refused(std::move(st), kIngredientFile);
  // The value is read back from the fitted text, so the line costs follow the price that will be
  // stored.
  const double price = *StrictNumberValue(priceText);
  const IngredientRow& ingredient = IngredientAt(catalogue, row);
  const std::string_view key = TrimSpaces(ingredient.name);

  Step ing = UpdateStep(kIngredientFile);
  // Only the price field changes in the ingredient record.
  IngredientRow repriced = ingredient;
  repriced.price = priceText;
  AddUpdate(ing, row, edit_detail::IngredientRowRecord(repriced),
            edit_detail::IngredientRowRecord(ingredient));

  ItemMatcher same = edit_detail::IngredientMatcher(catalogue);
  Step lines = UpdateStep(kRecipeFile);
  std::vector<std::string> recipes;  // recipe of each line whose cost changed
  std::vector<double> differences;
  for (long long j = 1; j <= catalogue.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(catalogue, j);
    // The lines are matched by the ingredient matcher, as a rename matches them.
    if (r.empty() || !same.Same(r.ingredientName, key)) continue;
    // A quantity that cannot be repriced refuses the edit, Corrupt when it is not a number.
    std::optional<std::string> cost = RepricedLineCost(r.quantity, price);
    if (!cost) return Refused(CostFailure(r.quantity, "a quantity"), kRecipeFile);
    // The difference is the new cost less the old one's leading number; 2.50 repriced to 3.00
    // gives 0.5.
    const double d = *StrictNumberValue(*cost) - LeadingNumberValue(r.lineCost);
    RecipeLineRow changed = r;
    changed.lineCost = *cost;
    AddUpdate(lines, j, edit_detail::RecipeRowRecord(changed), edit_detail::RecipeRowRecord(r));
    // Each matched line is updated even when its cost is unchanged, but only a nonzero difference
    // reaches the menus.
    if (d != 0) {
      recipes.emplace_back(TrimSpaces(r.recipeName));
      differences.push_back(d);
    }
  }
  // The menu rows of each changed recipe are found with the recipe matcher, and each gets its
  // recipes' differences applied in line order.
  ItemMatcher sameRecipe = edit_detail::RecipeMatcher(catalogue);
  auto menuRows = MenuRowsOfRecipes(
      catalogue, recipes,
      [&](std::string_view a, std::string_view b) { return sameRecipe.Same(a, b); });
  std::unordered_map<long long, std::string> costs;
  st = ApplyToMenuCosts(catalogue, menuRows, differences, AdjustedRecipeCost, &costs);
  if (!st.ok()) return Refused(std::move(st), kMenuFile);
  // Written as ingredient, then lines, then menu costs.
  return RunSteps(dataFolder, catalogue,
                  Sequence(std::move(ing), std::move(lines), MenuCostUpdates(catalogue, costs)));
}

// Sets one recipe line's quantity and cost and moves its recipe's menu costs by the difference.
EditOutcome ChangeLineQuantity(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                               long long row, std::string_view newQuantity) {
  if (!RecipeRowValid(catalogue, row)) {
    return Refused(Status::InvalidArgument("no recipe line row " + std::to_string(row)),
                   kRecipeFile);
  }
  std::string quantity;
  Status st = FittedNumber(newQuantity, kRecipeQuantityWidth, "the quantity", &quantity);
  if (!st.ok()) return Refused(std::move(st), kRecipeFile);
  const RecipeLineRow& line = RecipeLineAt(catalogue, row);
  std::string gramPrice;
  // FindIngredient falls back to a match ignoring case, unlike DraftRecipeLine's exact lookup.
  const long long found = FindIngredient(catalogue, line.ingredientName);
  if (found > 0) {
    gramPrice = IngredientAt(catalogue, found).gramPrice;
  } else {
    // No such ingredient: the line keeps its cost per gram.
    std::optional<double> oldQuantity = StrictNumberValue(line.quantity);
    if (!oldQuantity || *oldQuantity == 0) {
      return Refused(Status::NotFound("no ingredient named " + line.ingredientName),
                     kIngredientFile);
    }
    // The gram price comes from the line itself: a cost of 3.00 for 200 gives 0.015. A quantity
    // that is not a number, or 0, has already been refused as NotFound.
    gramPrice = PlainText(LeadingNumberValue(line.lineCost) / *oldQuantity);
  }
  // A failure blames the ingredient file when the gram price came from it, and the recipe file
  // otherwise.
  std::optional<std::string> cost = RequantifiedLineCost(quantity, gramPrice);
  if (!cost)
    return Refused(CostFailure(gramPrice, "a gram price"),
                   found > 0 ? kIngredientFile : kRecipeFile);
  const double d = *StrictNumberValue(*cost) - LeadingNumberValue(line.lineCost);

  Step lines = UpdateStep(kRecipeFile);
  RecipeLineRow changed = line;
  changed.quantity = quantity;
  changed.lineCost = *cost;
  AddUpdate(lines, row, edit_detail::RecipeRowRecord(changed), edit_detail::RecipeRowRecord(line));

  std::unordered_map<long long, std::string> costs;
  // With no difference, no menu row is looked at and the menu step holds no update.
  if (d != 0) {
    ItemMatcher sameRecipe = edit_detail::RecipeMatcher(catalogue);
    const std::vector<std::string> recipes{std::string(TrimSpaces(line.recipeName))};
    auto menuRows = MenuRowsOfRecipes(
        catalogue, recipes,
        [&](std::string_view a, std::string_view b) { return sameRecipe.Same(a, b); });
    st = ApplyToMenuCosts(catalogue, menuRows, {d}, AdjustedRecipeCost, &costs);
    if (!st.ok()) return Refused(std::move(st), kMenuFile);
  }
  // The line update is written before the menu updates.
  return RunSteps(dataFolder, catalogue,
                  Sequence(std::move(lines), MenuCostUpdates(catalogue, costs)));
}

namespace {

// Rows of a table by trimmed name, ignoring case, each list in table order.
using RowsByName =
    std::unordered_map<std::string_view, std::vector<long long>, FoldHash, FoldEqual>;

// An ItemMatcher whose item names are looked up in a set built once, for
// edits that match many names.
ItemMatcher SetMatcher(const std::unordered_set<std::string_view>& names) {
  // The lambda keeps a reference, so the set must outlive the matcher; in ChangeIngredientPrices
  // both live in the same scope.
  return ItemMatcher([&names](std::string_view name) { return names.count(name) > 0; });
}

// The same failure, its message prefixed with the entry it concerns.
Status ForEntry(const std::string& entry, const Status& s) {
  // Keeps the kind of the failure and prefixes the entry to its message.
  const std::string msg = entry + s.message();
  switch (s.kind()) {
    case Status::Kind::kNotFound:
      return Status::NotFound(msg);
    case Status::Kind::kIoError:
      return Status::IoError(msg);
    case Status::Kind::kCorrupt:
      return Status::Corrupt(msg);
    case Status::Kind::kNameInUse:
      return Status::NameInUse(msg);
    case Status::Kind::kNumberDoesNotFit:
      return Status::NumberDoesNotFit(msg);
    // Any other kind, kInvalidArgument included, comes back as InvalidArgument.
    default:
      return Status::InvalidArgument(msg);
  }
}

}  // namespace

// Applies a list of price changes in turn as if made one after another, then writes them as one
// edit. The first entry that fails refuses them all, before anything is written.
EditOutcome ChangeIngredientPrices(const std::filesystem::path& dataFolder,
                                   const Catalogue& catalogue,
                                   const std::vector<PriceChange>& changes) {
  // An empty list gives a default outcome and writes nothing.
  if (changes.empty()) return EditOutcome{};
  // The name sets and the row indexes are built once, so each change needs no walk of a whole
  // table. All hold views into the catalogue.
  std::unordered_set<std::string_view> ingredientNames;
  for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
    ingredientNames.insert(TrimSpaces(IngredientAt(catalogue, i).name));
  }
  std::unordered_set<std::string_view> recipeNames;
  RowsByName linesByIngredient;
  for (long long j = 1; j <= catalogue.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(catalogue, j);
    recipeNames.insert(TrimSpaces(r.recipeName));
    // Lines are indexed by trimmed ingredient name ignoring case; the matcher then decides each
    // candidate.
    if (!r.empty()) linesByIngredient[TrimSpaces(r.ingredientName)].push_back(j);
  }
  RowsByName menusByRecipe;
  for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
    const MenuLineRow& r = MenuLineAt(catalogue, m);
    if (!r.empty()) menusByRecipe[TrimSpaces(r.recipeName)].push_back(m);
  }
  ItemMatcher same = SetMatcher(ingredientNames);
  ItemMatcher sameRecipe = SetMatcher(recipeNames);

  // The texts as the files hold them after each change in turn, by row
  // (nullopt: unchanged).
  using Texts = std::vector<std::optional<std::string>>;
  // One slot per row, 0 unused. The text a row holds after the changes so far lets a later change
  // build on an earlier one.
  Texts prices(static_cast<std::size_t>(catalogue.IngredientCount) + 1);
  Texts lineCosts(static_cast<std::size_t>(catalogue.RecipeLineCount) + 1);
  Texts menuCosts(static_cast<std::size_t>(catalogue.MenuLineCount) + 1);
  std::vector<std::string_view> recipes;  // recipe of each line whose cost changed
  std::vector<double> differences;
  std::vector<std::pair<long long, std::size_t>> hits;  // menu row, index into recipes
  // A row changed twice keeps its last price, and its lines and menus see both changes in turn.
  for (std::size_t k = 0; k < changes.size(); ++k) {
    const PriceChange& change = changes[k];
    auto entry = [&] {
      return "price list entry " + std::to_string(k + 1) + " (ingredient row " +
             std::to_string(change.row) + "): ";
    };
    if (!IngredientRowValid(catalogue, change.row)) {
      return Refused(Status::InvalidArgument(entry() + "no such row"), kIngredientFile);
    }
    std::string priceText;
    Status st = FittedNumber(change.price, kIngredientPriceWidth, "the price", &priceText);
    if (!st.ok()) return Refused(ForEntry(entry(), st), kIngredientFile);
    const double price = *StrictNumberValue(priceText);
    // Stored before the line costs are worked, but the whole batch is discarded if anything later
    // fails.
    prices[static_cast<std::size_t>(change.row)] = std::move(priceText);
    const std::string_view key = TrimSpaces(IngredientAt(catalogue, change.row).name);

    recipes.clear();
    differences.clear();
    // recipes and differences are cleared per change, so they hold only this entry's effects.
    if (auto it = linesByIngredient.find(key); it != linesByIngredient.end()) {
      for (long long j : it->second) {
        const RecipeLineRow& r = RecipeLineAt(catalogue, j);
        if (!same.Same(r.ingredientName, key)) continue;
        std::optional<std::string> cost = RepricedLineCost(r.quantity, price);
        if (!cost)
          return Refused(ForEntry(entry(), CostFailure(r.quantity, "a quantity")), kRecipeFile);
        std::optional<std::string>& now = lineCosts[static_cast<std::size_t>(j)];
        // The difference is taken from the cost after earlier entries. A line going 2.0 to 3.0 and
        // then to 2.5 gives +1 and then -0.5.
        const double d = *StrictNumberValue(*cost) - LeadingNumberValue(now ? *now : r.lineCost);
        now = std::move(cost);
        if (d != 0) {
          recipes.push_back(TrimSpaces(r.recipeName));
          differences.push_back(d);
        }
      }
    }
    // Each menu line of those recipes, raised by the differences of its
    // recipe's lines in line order.
    hits.clear();
    // Menu rows are found through the folded index and kept when the recipe matcher agrees.
    for (std::size_t n = 0; n < recipes.size(); ++n) {
      auto it = menusByRecipe.find(recipes[n]);
      if (it == menusByRecipe.end()) continue;
      for (long long m : it->second) {
        if (sameRecipe.Same(MenuLineAt(catalogue, m).recipeName, recipes[n]))
          hits.emplace_back(m, n);
      }
    }
    // Sorting by menu row and then by line index applies each row's differences in line order, as
    // ApplyToMenuCosts does.
    std::sort(hits.begin(), hits.end());
    for (const auto& [m, n] : hits) {
      std::optional<std::string>& now = menuCosts[static_cast<std::size_t>(m)];
      const std::string& cost = now ? *now : MenuLineAt(catalogue, m).recipeCost;
      // A blank menu cost stays blank and unchanged.
      if (Blank(cost)) continue;
      std::optional<std::string> next = AdjustedRecipeCost(cost, differences[n]);
      if (!next) {
        return Refused(ForEntry(entry(), CostFailure(cost, "the recipe cost of a menu line")),
                       kMenuFile);
      }
      now = std::move(next);
    }
  }

  // The records: each changed one is its record as the table holds it with
  // the one field changed.
  auto changed = [](Step& step, long long row, const RecordBytes& before, std::size_t offset,
                    std::size_t width, const std::string& text) {
    // The record is the one built from the table row with only the one field overwritten at its
    // offset and width.
    RecordBytes now = before;
    SetFieldText(now, offset, width, text);
    AddUpdate(step, row, now, before);
  };
  // The updates are made in ascending rows, per file, from the texts the loop settled on.
  Step ing = UpdateStep(kIngredientFile);
  for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
    if (!prices[static_cast<std::size_t>(i)]) continue;
    changed(ing, i, edit_detail::IngredientRowRecord(IngredientAt(catalogue, i)),
            kIngredientPriceOffset, kIngredientPriceWidth, *prices[static_cast<std::size_t>(i)]);
  }
  Step lines = UpdateStep(kRecipeFile);
  for (long long j = 1; j <= catalogue.RecipeLineCount; ++j) {
    if (!lineCosts[static_cast<std::size_t>(j)]) continue;
    changed(lines, j, edit_detail::RecipeRowRecord(RecipeLineAt(catalogue, j)),
            kRecipeLineCostOffset, kRecipeLineCostWidth, *lineCosts[static_cast<std::size_t>(j)]);
  }
  Step menus = UpdateStep(kMenuFile);
  for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
    if (!menuCosts[static_cast<std::size_t>(m)]) continue;
    changed(menus, m, edit_detail::MenuRowRecord(MenuLineAt(catalogue, m)), kMenuRecipeCostOffset,
            kMenuRecipeCostWidth, *menuCosts[static_cast<std::size_t>(m)]);
  }
  // Written as ingredients, then lines, then menus.
  return RunSteps(dataFolder, catalogue,
                  Sequence(std::move(ing), std::move(lines), std::move(menus)));
}

// Appends several ingredients as one edit; any refused entry stops all of them before any write.
EditOutcome CreateIngredients(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                              const std::vector<NewIngredient>& ingredients) {
  if (ingredients.empty()) return EditOutcome{};
  // The set starts with the existing trimmed names and takes each new one, so a name repeated
  // within the list is refused too, compared exactly.
  std::unordered_set<std::string> names;
  for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
    names.emplace(TrimSpaces(IngredientAt(catalogue, i).name));
  }
  Step step;
  step.kind = kIngredientFile;
  step.type = Step::Type::kAppend;
  step.oldCount = catalogue.IngredientCount;
  for (const NewIngredient& added : ingredients) {
    std::string stored;
    Status named = CheckedName(added.name, kIngredientNameWidth, "ingredient name", &stored);
    if (!named.ok()) return Refused(std::move(named), kIngredientFile);
    // insert fails on a name already there.
    if (!names.insert(stored).second) {
      return Refused(Status::NameInUse("ingredient already there: " + stored), kIngredientFile);
    }
    std::string priceText(added.price);
    // As in CreateIngredient, a price that fits is kept as typed and only GramPrice judges it.
    if (added.price.size() > kIngredientPriceWidth) {
      Status s = FittedNumber(added.price, kIngredientPriceWidth, "the price", &priceText);
      if (!s.ok()) return Refused(std::move(s), kIngredientFile);
    }
    if (!GramPrice(priceText)) {
      return Refused(Status::InvalidArgument("the price is not a number: " + priceText),
                     kIngredientFile);
    }
    step.records.push_back(MakeIngredientRecord(NameToStore(added.name), priceText));
  }
  return RunSteps(dataFolder, catalogue, Sequence(std::move(step)));
}

// Renames a recipe in both its menu lines and its recipe lines; nothing is written when no row
// names it.
EditOutcome RenameRecipe(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view oldName, std::string_view newName) {
  std::string stored;
  Status named = CheckedName(newName, kRecipeNameWidth, "recipe name", &stored);
  // A bad new name blames the menu file.
  if (!named.ok()) return Refused(std::move(named), kMenuFile);
  newName = NameToStore(newName);
  const std::string_view key = TrimSpaces(oldName);
  ItemMatcher same = edit_detail::RecipeMatcher(catalogue);
  // A row counts as a clash when it names some other recipe that equals the new name ignoring
  // case; a change of case alone of the same recipe passes.
  auto inUse = [&](std::string_view name) {
    return !same.Same(name, key) && EqualIgnoringCase(TrimSpaces(name), stored);
  };
  // Menu rows are checked and updated before recipe lines, and either file can refuse the edit.
  Step menus = UpdateStep(kMenuFile);
  for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
    const MenuLineRow& r = MenuLineAt(catalogue, m);
    if (r.empty()) continue;
    if (inUse(r.recipeName)) {
      return Refused(Status::NameInUse("recipe name in use: " + stored), kMenuFile);
    }
    if (!same.Same(r.recipeName, key)) continue;
    MenuLineRow changed = r;
    changed.recipeName = std::string(newName);
    AddUpdate(menus, m, edit_detail::MenuRowRecord(changed), edit_detail::MenuRowRecord(r));
  }
  Step lines = UpdateStep(kRecipeFile);
  for (long long j = 1; j <= catalogue.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(catalogue, j);
    if (r.empty()) continue;
    if (inUse(r.recipeName)) {
      return Refused(Status::NameInUse("recipe name in use: " + stored), kRecipeFile);
    }
    if (!same.Same(r.recipeName, key)) continue;
    RecipeLineRow changed = r;
    changed.recipeName = std::string(newName);
    AddUpdate(lines, j, edit_detail::RecipeRowRecord(changed), edit_detail::RecipeRowRecord(r));
  }
  // With no matching row in either file the recipe is unknown.
  if (menus.updates.empty() && lines.updates.empty()) {
    return Refused(Status::NotFound("no recipe named " + std::string(key)), kMenuFile);
  }
  return RunSteps(dataFolder, catalogue, Sequence(std::move(menus), std::move(lines)));
}

// Sets the parts of every menu line of a recipe.
EditOutcome ChangeRecipeParts(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                              std::string_view recipeName, std::string_view newParts) {
  std::optional<double> v = StrictNumberValue(newParts);
  if (!v) return Refused(Status::InvalidArgument("parts are not a number"), kMenuFile);
  // The value is formatted with no decimal; the result "0" is cleared so the field holds no digit.
  std::string parts = FixedFormat(*v, 0, 1);  // "##": no digit for 0
  // A zero therefore stores as an empty field.
  if (parts == "0") parts.clear();
  if (parts.size() > kMenuPartsWidth) {
    return Refused(Status::NumberDoesNotFit("parts do not fit: " + parts), kMenuFile);
  }
  const std::string_view key = TrimSpaces(recipeName);
  ItemMatcher same = edit_detail::RecipeMatcher(catalogue);
  // Every menu row the recipe matcher ties to the name gets the same parts; none at all is
  // NotFound.
  Step menus = UpdateStep(kMenuFile);
  for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
    const MenuLineRow& r = MenuLineAt(catalogue, m);
    if (r.empty() || !same.Same(r.recipeName, key)) continue;
    MenuLineRow changed = r;
    changed.parts = parts;
    AddUpdate(menus, m, edit_detail::MenuRowRecord(changed), edit_detail::MenuRowRecord(r));
  }
  if (menus.updates.empty()) {
    return Refused(Status::NotFound("no menu line of " + std::string(key)), kMenuFile);
  }
  return RunSteps(dataFolder, catalogue, Sequence(std::move(menus)));
}

// Deletes an ingredient row and every recipe line using it, lowers the menu costs of the recipes
// concerned by those lines' costs, and drops prices of menus left empty.
EditOutcome DeleteIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             std::string_view name) {
  const std::string_view key = TrimSpaces(name);
  if (key.empty())
    return Refused(Status::InvalidArgument("empty ingredient name"), kIngredientFile);
  // Only the first row with that exact trimmed name is removed. With no such row, 0 removes no
  // ingredient, but the lines are still removed.
  long long removedIngredient = 0;
  for (long long i = 1; i <= catalogue.IngredientCount && removedIngredient == 0; ++i) {
    if (TrimSpaces(IngredientAt(catalogue, i).name) == key) removedIngredient = i;
  }
  // One flag per recipe row, 0 unused, marking the lines that go.
  std::vector<char> removedLines(static_cast<std::size_t>(catalogue.RecipeLineCount) + 1, 0);
  std::vector<std::string> recipes;
  std::vector<double> amounts;
  for (long long j = 1; j <= catalogue.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(catalogue, j);
    if (TrimSpaces(r.ingredientName) != key) continue;
    removedLines[static_cast<std::size_t>(j)] = 1;
    recipes.emplace_back(TrimSpaces(r.recipeName));
    amounts.push_back(LeadingNumberValue(r.lineCost));
  }
  // Here recipes are matched exactly on trimmed text, not through a matcher.
  auto menuRows = MenuRowsOfRecipes(catalogue, recipes, [](std::string_view a, std::string_view b) {
    return TrimSpaces(a) == TrimSpaces(b);
  });
  std::unordered_map<long long, std::string> costs;
  // Each menu cost drops by the costs of the removed lines of its recipe, in line order.
  Status st = ApplyToMenuCosts(catalogue, menuRows, amounts, ReducedRecipeCost, &costs);
  if (!st.ok()) return Refused(std::move(st), kMenuFile);

  std::vector<RecordBytes> records;
  std::vector<long long> from;
  // Rows with a blank name are also left out of the rewritten ingredient file.
  edit_detail::RewriteRecords(
      dataFolder, catalogue, kIngredientFile,
      [&](long long i) {
        return i != removedIngredient && !Blank(IngredientAt(catalogue, i).name);
      },
      [](long long) { return false; },
      [&](long long i) { return edit_detail::IngredientRowRecord(IngredientAt(catalogue, i)); },
      &records, &from);
  Step ingredients = RewriteStep(kIngredientFile, std::move(records), std::move(from));
  Step lines;
  // Recipe rows with a blank recipe name are dropped along with the removed lines.
  RecipeRewrite(
      dataFolder, catalogue,
      [&](long long j) {
        return !removedLines[static_cast<std::size_t>(j)] &&
               !Blank(RecipeLineAt(catalogue, j).recipeName);
      },
      &lines);
  Step menus;
  auto keep = [&](long long m) { return MenuLineKept(MenuLineAt(catalogue, m)); };
  // The menu rewrite carries the lowered costs and drops rows that fail MenuLineKept.
  MenuRewrite(dataFolder, catalogue, keep, costs, &menus);
  // Written as ingredients, lines, menus, then prices.
  return RunSteps(
      dataFolder, catalogue,
      WithPricesOfGoneMenus(Sequence(std::move(ingredients), std::move(lines), std::move(menus)),
                            dataFolder, catalogue, keep));
}

// Deletes a recipe: its menu lines and recipe lines go, and so do prices of menus left with no
// line.
EditOutcome DeleteRecipe(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view recipeName) {
  const std::string_view key = TrimSpaces(recipeName);
  Step menus;
  // Menu rows go when their recipe equals the name exactly or their menu name is blank. A blank
  // cost alone does not drop a row here.
  auto keep = [&](long long m) {
    const MenuLineRow& row = MenuLineAt(catalogue, m);
    return !Blank(row.menuName) && TrimSpaces(row.recipeName) != key;
  };
  // No cost changes, so every kept row is copied or rebuilt as it is.
  MenuRewrite(dataFolder, catalogue, keep, {}, &menus);
  Step lines;
  RecipeRewrite(
      dataFolder, catalogue,
      [&](long long j) {
        const std::string_view n = TrimSpaces(RecipeLineAt(catalogue, j).recipeName);
        return !n.empty() && n != key;
      },
      &lines);
  // Nothing refuses a name that no row holds; both files are still rewritten without their blank
  // rows.
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(menus), std::move(lines)), dataFolder,
                                        catalogue, keep));
}

// Deletes every line of one menu and its selling price.
EditOutcome DeleteMenu(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                       std::string_view menuName) {
  const std::string_view key = TrimSpaces(menuName);
  Step menus;
  // Rows of that exact trimmed menu name, and rows with a blank menu name, fail keep.
  auto keep = [&](long long m) {
    const std::string_view n = TrimSpaces(MenuLineAt(catalogue, m).menuName);
    return !n.empty() && n != key;
  };
  MenuRewrite(dataFolder, catalogue, keep, {}, &menus);
  // Every row of the deleted menu fails keep, so WithPricesOfGoneMenus drops its price.
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(menus)), dataFolder, catalogue, keep));
}

// Removes a recipe line together with every other line of the same recipe naming the same
// ingredient, and lowers the recipe's menu costs by their total.
EditOutcome RemoveRecipeLine(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             long long row) {
  if (!RecipeRowValid(catalogue, row)) {
    return Refused(Status::InvalidArgument("no recipe line row " + std::to_string(row)),
                   kRecipeFile);
  }
  const RecipeLineRow& line = RecipeLineAt(catalogue, row);
  const std::string recipe(TrimSpaces(line.recipeName));
  const std::string_view ingredient = TrimSpaces(line.ingredientName);
  // The recipe is matched through the matcher, while the ingredient is compared ignoring case.
  ItemMatcher same = edit_detail::RecipeMatcher(catalogue);
  std::vector<char> removed(static_cast<std::size_t>(catalogue.RecipeLineCount) + 1, 0);
  double amount = 0;
  // Recipe "Tarte" with two "Sugar" lines at 0.40 and 0.60 loses both, and amount becomes 1.00.
  for (long long j = 1; j <= catalogue.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(catalogue, j);
    if (r.empty() || !EqualIgnoringCase(TrimSpaces(r.ingredientName), ingredient) ||
        !same.Same(r.recipeName, recipe)) {
      continue;
    }
    removed[static_cast<std::size_t>(j)] = 1;
    // RoundedCost's value is used when it gives one, otherwise the leading number of the stored
    // text.
    amount += RoundedCost(r.lineCost).value_or(LeadingNumberValue(r.lineCost));
  }
  // The total is applied as one difference to each menu row of the recipe.
  auto menuRows = MenuRowsOfRecipes(
      catalogue, {recipe}, [&](std::string_view a, std::string_view b) { return same.Same(a, b); });
  std::unordered_map<long long, std::string> costs;
  Status st = ApplyToMenuCosts(catalogue, menuRows, {amount}, ReducedRecipeCost, &costs);
  if (!st.ok()) return Refused(std::move(st), kMenuFile);
  Step lines;
  RecipeRewrite(
      dataFolder, catalogue,
      [&](long long j) {
        return !removed[static_cast<std::size_t>(j)] &&
               !Blank(RecipeLineAt(catalogue, j).recipeName);
      },
      &lines);
  Step menus;
  auto keep = [&](long long m) { return MenuLineKept(MenuLineAt(catalogue, m)); };
  // The menu rewrite carries the lowered costs and drops rows failing MenuLineKept.
  MenuRewrite(dataFolder, catalogue, keep, costs, &menus);
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(lines), std::move(menus)), dataFolder,
                                        catalogue, keep));
}

// Removes a menu line and every other row with the same menu and recipe names, and the menu's
// price when no row of it remains.
EditOutcome RemoveMenuLine(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                           long long row) {
  if (!MenuRowValid(catalogue, row)) {
    return Refused(Status::InvalidArgument("no menu line row " + std::to_string(row)), kMenuFile);
  }
  // Copied, since keep reads it while the rewrite walks the table.
  const MenuLineRow line = MenuLineAt(catalogue, row);
  Step menus;
  // Names compare exactly after trimming; rows failing MenuLineKept go too.
  auto keep = [&](long long m) {
    const MenuLineRow& r = MenuLineAt(catalogue, m);
    const bool removed = TrimSpaces(r.menuName) == TrimSpaces(line.menuName) &&
                         TrimSpaces(r.recipeName) == TrimSpaces(line.recipeName);
    return !removed && MenuLineKept(r);
  };
  MenuRewrite(dataFolder, catalogue, keep, {}, &menus);
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(menus)), dataFolder, catalogue, keep));
}

// Removes the menu and recipe files, then drops every selling price; the ingredient file is left
// alone.
EditOutcome DeleteAllRecipes(const std::filesystem::path& dataFolder, const Catalogue& catalogue) {
  Step menus;
  menus.kind = kMenuFile;
  menus.type = Step::Type::kRemove;
  // A copy of the remove step, retargeted to the recipe file, so the menu file goes first.
  Step lines = menus;
  lines.kind = kRecipeFile;
  return RunSteps(
      dataFolder, catalogue,
      WithoutAnyPrice(Sequence(std::move(menus), std::move(lines)), dataFolder, catalogue));
}

// Removes the menu file and then writes an empty-file step for it, followed by dropping every
// selling price.
EditOutcome DeleteAllMenus(const std::filesystem::path& dataFolder, const Catalogue& catalogue) {
  Step remove;
  remove.kind = kMenuFile;
  remove.type = Step::Type::kRemove;
  // The same file, with the type changed to kEmptyFile.
  Step empty = remove;
  empty.type = Step::Type::kEmptyFile;
  return RunSteps(
      dataFolder, catalogue,
      WithoutAnyPrice(Sequence(std::move(remove), std::move(empty)), dataFolder, catalogue));
}

}  // namespace rgm
