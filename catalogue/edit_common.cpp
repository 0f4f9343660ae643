#include "catalogue/edit_common.h"

#include <algorithm>
#include <utility>

#include "catalogue/names.h"
#include "catalogue/numbers.h"

namespace rgm::edit_detail {

// Shared helpers for the edits: row lookup by table index, checks that turn typed names and
// numbers into stored field text, builders of update and rewrite steps, and the spread of recipe
// cost changes into the menu lines. A cost change can pass through MenuRowsOfRecipes, which finds
// the menu rows of each changed recipe, then ApplyToMenuCosts, which computes their new costs,
// then MenuCostUpdates or MenuRewrite, which turn those costs into a step. WithPricesOfGoneMenus
// and WithoutAnyPrice append the selling-price rewrite that menu removals call for.
const IngredientRow& IngredientAt(const Catalogue& c, long long i) {
  return c.IngredientTable[static_cast<std::size_t>(i)];
}
const RecipeLineRow& RecipeLineAt(const Catalogue& c, long long i) {
  return c.RecipeLineTable[static_cast<std::size_t>(i)];
}
const MenuLineRow& MenuLineAt(const Catalogue& c, long long i) {
  return c.MenuLineTable[static_cast<std::size_t>(i)];
}

bool Blank(std::string_view text) { return TrimSpaces(text).empty(); }

// The stored form is computed first, so that the forbidden-character exemption and the empty check
// both judge the name as it will be stored. *stored is set even when a refusal is returned.
Status CheckedName(std::string_view typed, std::size_t width, const char* what, std::string* stored,
                   const std::function<bool(std::string_view)>& known) {
  *stored = NameAsStored(typed, width);
  const NameFault fault = CheckName(typed);
  // Of the faults CheckName reports, only a forbidden character leads to a refusal here. The
  // refusal is lifted when `known` is given and accepts the stored form; with no `known`, every
  // such name is refused.
  if (fault == NameFault::kForbiddenCharacter && !(known && known(*stored))) {
    return Status::InvalidArgument(std::string(what) + " holds a control character");
  }
  // An empty stored form is refused whatever CheckName reported.
  if (stored->empty()) return Status::InvalidArgument(std::string("empty ") + what);
  return Status::Ok();
}

Status FittedNumber(std::string_view typed, std::size_t width, const char* what, std::string* out) {
  // The strict check comes first, so text that is not a number reports InvalidArgument rather than
  // NumberDoesNotFit. *out is left as it was on either failure.
  if (!StrictNumberValue(typed)) {
    return Status::InvalidArgument(std::string(what) + " is not a number: " + std::string(typed));
  }
  std::optional<std::string> fitted = FitNumberText(typed, width);
  if (!fitted) return Status::NumberDoesNotFit(std::string(what) + " does not fit its field");
  *out = std::move(*fitted);
  return Status::Ok();
}

// Corrupt when the stored text itself is not a number; otherwise the computed result is what did
// not fit.
Status CostFailure(std::string_view stored, const char* what) {
  if (!StrictNumberValue(stored)) {
    return Status::Corrupt(std::string(what) + " is not a number: " + std::string(stored));
  }
  return Status::NumberDoesNotFit(std::string(what) + " does not fit its field");
}

Step UpdateStep(RecordKind kind) {
  Step s;
  s.kind = kind;
  s.type = Step::Type::kUpdate;
  return s;
}

// Record numbers are table rows plus one, so row 1 is written as record 2. Each call adds one
// entry to updates and one to oldRecords, which keeps them parallel.
void AddUpdate(Step& step, long long row, RecordBytes now, RecordBytes before) {
  step.updates.push_back({row + 1, now});
  step.oldRecords.push_back({row + 1, before});
}

Step RewriteStep(RecordKind kind, std::vector<RecordBytes> records, std::vector<long long> from) {
  Step s;
  s.kind = kind;
  s.type = Step::Type::kRewrite;
  s.records = std::move(records);
  s.from = std::move(from);
  return s;
}

bool MenuLineKept(const MenuLineRow& row) {
  return !Blank(row.menuName) && !Blank(row.recipeName) && !Blank(row.recipeCost);
}

std::unordered_map<long long, std::vector<std::size_t>> MenuRowsOfRecipes(
    const Catalogue& c, const std::vector<std::string>& recipes,
    const std::function<bool(std::string_view, std::string_view)>& same) {
  std::unordered_map<std::string_view, std::vector<std::size_t>, FoldHash, FoldEqual> byName;
  // The keys view the strings of `recipes`, which must outlive byName. A recipe listed twice
  // collects both of its indices under one key.
  for (std::size_t k = 0; k < recipes.size(); ++k) byName[recipes[k]].push_back(k);
  std::unordered_map<long long, std::vector<std::size_t>> out;
  if (byName.empty()) return out;
  for (long long m = 1; m <= c.MenuLineCount; ++m) {
    const MenuLineRow& row = MenuLineAt(c, m);
    if (row.empty()) continue;
    // The hashed lookup by trimmed name only narrows the candidates; `same` decides each match
    // against the untrimmed row name.
    auto it = byName.find(TrimSpaces(row.recipeName));
    if (it == byName.end()) continue;
    std::vector<std::size_t> hits;
    for (std::size_t k : it->second) {
      if (same(row.recipeName, recipes[k])) hits.push_back(k);
    }
    if (!hits.empty()) out.emplace(m, std::move(hits));
  }
  return out;
}

Status ApplyToMenuCosts(
    const Catalogue& c, const std::unordered_map<long long, std::vector<std::size_t>>& rows,
    const std::vector<double>& amounts,
    const std::function<std::optional<std::string>(std::string_view, double)>& apply,
    std::unordered_map<long long, std::string>* costs) {
  for (const auto& [m, hits] : rows) {
    std::string cost = MenuLineAt(c, m).recipeCost;
    // A blank cost gets no entry in costs, so it is never changed.
    if (Blank(cost)) continue;
    // Sorting applies the differences in the order of `recipes`, whatever order the map holds them
    // in. For example, hits {2, 0} apply amounts[0] and then amounts[2] to the running cost.
    std::vector<std::size_t> order = hits;
    std::sort(order.begin(), order.end());
    for (std::size_t k : order) {
      std::optional<std::string> next = apply(cost, amounts[k]);
      // The first failure returns at once, and costs may already hold the rows finished before it.
      if (!next) return CostFailure(cost, "the recipe cost of a menu line");
      cost = std::move(*next);
    }
    (*costs)[m] = std::move(cost);
  }
  return Status::Ok();
}

namespace {

std::vector<long long> SortedKeys(const std::unordered_map<long long, std::string>& map) {
  std::vector<long long> keys;
  keys.reserve(map.size());
  for (const auto& [k, v] : map) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

Step MenuCostUpdates(const Catalogue& c, const std::unordered_map<long long, std::string>& costs) {
  Step step = UpdateStep(kMenuFile);
  // Sorted keys put the updates in ascending row order, independent of the map's hashing.
  for (long long m : SortedKeys(costs)) {
    MenuLineRow row = MenuLineAt(c, m);
    // The before record comes from the unchanged catalogue row, and the now record from the copy
    // that carries the new cost.
    const RecordBytes before = edit_detail::MenuRowRecord(row);
    row.recipeCost = costs.at(m);
    AddUpdate(step, m, edit_detail::MenuRowRecord(row), before);
  }
  return step;
}

Status MenuRewrite(const std::filesystem::path& dataFolder, const Catalogue& c,
                   const std::function<bool(long long)>& keep,
                   const std::unordered_map<long long, std::string>& costs, Step* step) {
  std::vector<RecordBytes> records;
  std::vector<long long> from;
  // The second function marks the rows that have an entry in costs, and the third builds each
  // row's record with its new cost when it has one. *step is set even when the status is a
  // failure.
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

std::vector<Step> WithPricesOfGoneMenus(std::vector<Step> steps,
                                        const std::filesystem::path& dataFolder, const Catalogue& c,
                                        const std::function<bool(long long)>& keep) {
  // With no selling prices there is nothing to drop, and keep is never called.
  if (c.SellingPriceCount == 0) return steps;
  std::unordered_map<std::string_view, bool> kept;  // menu name -> some row kept
  for (long long m = 1; m <= c.MenuLineCount; ++m) {
    const MenuLineRow& row = MenuLineAt(c, m);
    const std::string_view name = TrimSpaces(row.menuName);
    if (row.empty() || name.empty()) continue;
    // A name counts as kept once any of its rows is kept, and the || stops calling keep for the
    // later rows of a name already kept. Names are compared trimmed but with their case as
    // written.
    bool& k = kept[name];
    k = k || keep(m);
  }
  Step prices;
  // Only a name seen in the menu table with no kept row is gone; a price whose name is absent from
  // the table is left alone.
  auto gone = [&](std::string_view name) {
    auto it = kept.find(name);
    return it != kept.end() && !it->second;
  };
  // The price step is appended only when DropSellingPrices returns true.
  if (edit_detail::DropSellingPrices(dataFolder, c, gone, &prices)) {
    steps.push_back(std::move(prices));
  }
  return steps;
}

std::vector<Step> WithoutAnyPrice(std::vector<Step> steps, const std::filesystem::path& dataFolder,
                                  const Catalogue& c) {
  Step prices;
  if (edit_detail::DropSellingPrices(
          dataFolder, c, [](std::string_view) { return true; }, &prices)) {
    steps.push_back(std::move(prices));
  }
  return steps;
}

Status RecipeRewrite(const std::filesystem::path& dataFolder, const Catalogue& c,
                     const std::function<bool(long long)>& keep, Step* step) {
  std::vector<RecordBytes> records;
  std::vector<long long> from;
  // No row counts as changed, so each kept row is rebuilt from its table row as it is.
  Status s = edit_detail::RewriteRecords(
      dataFolder, c, kRecipeFile, keep, [](long long) { return false; },
      [&](long long r) { return edit_detail::RecipeRowRecord(RecipeLineAt(c, r)); }, &records,
      &from);
  *step = RewriteStep(kRecipeFile, std::move(records), std::move(from));
  return s;
}

long long FindIngredient(const Catalogue& c, std::string_view name) {
  name = TrimSpaces(name);
  // folded remembers the first case-insensitive match, so an exact match on a later row still wins
  // over it. Empty rows are skipped, and 0 can mean none because rows start at 1.
  long long folded = 0;
  for (long long i = 1; i <= c.IngredientCount; ++i) {
    std::string_view n = TrimSpaces(IngredientAt(c, i).name);
    if (IngredientAt(c, i).empty()) continue;
    if (n == name) return i;
    if (folded == 0 && EqualIgnoringCase(n, name)) folded = i;
  }
  return folded;
}

}  // namespace rgm::edit_detail
