/*
 * Builds and runs the edits that touch ingredients: each function checks its input, describes the
 * change as Steps on the ingredient, recipe-line and menu-line files, and hands them together to
 * RunSteps. A rename also rewrites the ingredient name in the recipe lines that match it. A price
 * change recomputes the cost of matching recipe lines and carries each nonzero difference into the
 * recipe cost of the menu lines of those recipes. A delete rewrites all three files without the
 * ingredient and its lines, lowering menu costs by the removed line costs. Every check that fails
 * returns through Refused, naming the file concerned, before RunSteps is reached.
 */
#include "catalogue/ingredient_edits.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "catalogue/costs.h"
#include "catalogue/edit_common.h"
#include "catalogue/names.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"

namespace rgm {

// The steps, matchers and record helpers that every item's edits share
// (catalogue/edit_common.h).
using namespace edit_detail;

namespace {

// Rows count from 1; a row inside 1..IngredientCount that is empty is refused as well, so blank
// rows can be neither renamed nor repriced.
bool IngredientRowValid(const Catalogue& c, long long row) {
  return row >= 1 && row <= c.IngredientCount && !IngredientAt(c, row).empty();
}

// Renames the ingredient known by key (row > 0: that catalogue row too).
EditOutcome RenameIngredientKey(const std::filesystem::path& dataFolder, const Catalogue& c,
                                long long row, std::string_view key, std::string_view newName) {
  // stored receives the checked form used for comparisons, while NameToStore below gives the form
  // written into records.
  std::string stored;
  Status named = CheckedName(newName, kIngredientNameWidth, "ingredient name", &stored);
  if (!named.ok()) return Refused(std::move(named), kIngredientFile);
  newName = NameToStore(newName);
  ItemMatcher same = edit_detail::IngredientMatcher(c);
  // Another ingredient whose trimmed name equals the new one, ignoring case, blocks the rename.
  // The ingredient's own row is skipped through n != key, so it can be renamed to a different case
  // of its own name.
  for (long long i = 1; i <= c.IngredientCount; ++i) {
    std::string_view n = TrimSpaces(IngredientAt(c, i).name);
    if (n != key && EqualIgnoringCase(n, stored)) {
      return Refused(Status::NameInUse("ingredient name in use: " + stored), kIngredientFile);
    }
  }
  // The recipe lines are checked too: a line whose ingredient is not this one but whose name
  // matches the new name ignoring case also refuses the rename, even when no ingredient row
  // carries that name.
  Step lines = UpdateStep(kRecipeFile);
  for (long long j = 1; j <= c.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(c, j);
    if (r.empty()) continue;
    std::string_view n = TrimSpaces(r.ingredientName);
    const bool ours = same.Same(n, key);
    if (!ours && EqualIgnoringCase(n, stored)) {
      return Refused(Status::NameInUse("ingredient name in use: " + stored), kIngredientFile);
    }
    if (!ours) continue;
    RecipeLineRow changed = r;
    changed.ingredientName = std::string(newName);
    // Each matching line gets an update built from the changed record and the stored record.
    AddUpdate(lines, j, edit_detail::RecipeRowRecord(changed), edit_detail::RecipeRowRecord(r));
  }
  std::vector<Step> steps;
  // row is 0 or less when the caller found no ingredient row. Then only the recipe lines are
  // renamed; otherwise the ingredient row's update is placed first, ahead of the lines step.
  if (row > 0) {
    Step ing = UpdateStep(kIngredientFile);
    IngredientRow changed = IngredientAt(c, row);
    changed.name = std::string(newName);
    AddUpdate(ing, row, edit_detail::IngredientRowRecord(changed),
              edit_detail::IngredientRowRecord(IngredientAt(c, row)));
    steps.push_back(std::move(ing));
  }
  // The lines step is pushed even when no line matched.
  steps.push_back(std::move(lines));
  return RunSteps(dataFolder, c, steps);
}

// Rows of a table by trimmed name, ignoring case, each list in table order.
using RowsByName =
    std::unordered_map<std::string_view, std::vector<long long>, FoldHash, FoldEqual>;

// An ItemMatcher whose item names are looked up in a set built once, for
// edits that match many names.
ItemMatcher SetMatcher(const std::unordered_set<std::string_view>& names) {
  // The lambda holds the set by reference, so the set must outlive the returned matcher. The
  // lookup is an exact count on the set's own hash and equality.
  return ItemMatcher([&names](std::string_view name) { return names.count(name) > 0; });
}

// The same failure, its message prefixed with the entry it concerns.
Status ForEntry(const std::string& entry, const Status& s) {
  // The prefix goes in front of the message and the kind is kept. For example, with entry "price
  // list entry 2 (ingredient row 5): ", a kNotFound failure stays kNotFound with that text before
  // it. Kinds not listed become InvalidArgument.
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
    default:
      return Status::InvalidArgument(msg);
  }
}

}  // namespace

EditOutcome CreateIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             std::string_view name, std::string_view price) {
  std::string stored;
  Status named = CheckedName(name, kIngredientNameWidth, "ingredient name", &stored);
  if (!named.ok()) return Refused(std::move(named), kIngredientFile);
  for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
    // The duplicate test compares trimmed names exactly, not ignoring case.
    if (TrimSpaces(IngredientAt(catalogue, i).name) == stored) {
      return Refused(Status::NameInUse("ingredient already there: " + stored), kIngredientFile);
    }
  }
  std::string priceText(price);
  // FittedNumber runs only when the text is wider than the price field; a shorter text is kept as
  // typed and only has to pass GramPrice.
  if (price.size() > kIngredientPriceWidth) {
    Status s = FittedNumber(price, kIngredientPriceWidth, "the price", &priceText);
    if (!s.ok()) return Refused(std::move(s), kIngredientFile);
  }
  if (!GramPrice(priceText)) {
    return Refused(Status::InvalidArgument("the price is not a number: " + priceText),
                   kIngredientFile);
  }
  Step step;
  step.kind = kIngredientFile;
  step.type = Step::Type::kAppend;
  // An append records the count before it, with the new record after the existing rows.
  step.oldCount = catalogue.IngredientCount;
  step.records.push_back(MakeIngredientRecord(NameToStore(name), priceText));
  return RunSteps(dataFolder, catalogue, Sequence(std::move(step)));
}

EditOutcome RenameIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             long long row, std::string_view newName) {
  if (!IngredientRowValid(catalogue, row)) {
    return Refused(Status::InvalidArgument("no ingredient row " + std::to_string(row)),
                   kIngredientFile);
  }
  // The key is the row's own trimmed name, so recipe lines are matched against the name as the
  // table holds it.
  return RenameIngredientKey(dataFolder, catalogue, row,
                             TrimSpaces(IngredientAt(catalogue, row).name), newName);
}

EditOutcome RenameIngredientByName(const std::filesystem::path& dataFolder,
                                   const Catalogue& catalogue, std::string_view oldName,
                                   std::string_view newName) {
  const long long row = FindIngredient(catalogue, oldName);
  // When a row is found, the key is the table's spelling; otherwise it is the trimmed oldName. In
  // that case RenameIngredientKey still renames the recipe lines that use it, with no ingredient
  // row to update.
  const std::string key(row > 0 ? TrimSpaces(IngredientAt(catalogue, row).name)
                                : TrimSpaces(oldName));
  return RenameIngredientKey(dataFolder, catalogue, row, key, newName);
}

EditOutcome ChangeIngredientPrice(const std::filesystem::path& dataFolder,
                                  const Catalogue& catalogue, long long row,
                                  std::string_view newPrice) {
  if (!IngredientRowValid(catalogue, row)) {
    return Refused(Status::InvalidArgument("no ingredient row " + std::to_string(row)),
                   kIngredientFile);
  }
  std::string priceText;
  // Unlike creation, every new price goes through FittedNumber, whatever its length.
  Status st = FittedNumber(newPrice, kIngredientPriceWidth, "the price", &priceText);
  if (!st.ok()) return Refused(std::move(st), kIngredientFile);
  // The value is dereferenced without a check once FittedNumber has succeeded.
  const double price = *StrictNumberValue(priceText);
  const IngredientRow& ingredient = IngredientAt(catalogue, row);
  const std::string_view key = TrimSpaces(ingredient.name);

  Step ing = UpdateStep(kIngredientFile);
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
    if (r.empty() || !same.Same(r.ingredientName, key)) continue;
    // Each matching line's cost is recomputed from its quantity and the new price; a quantity that
    // cannot be costed refuses the whole edit, naming the recipe file.
    std::optional<std::string> cost = RepricedLineCost(r.quantity, price);
    if (!cost) return Refused(CostFailure(r.quantity, "a quantity"), kRecipeFile);
    const double d = LineCostChange(*cost, r.lineCost);
    RecipeLineRow changed = r;
    changed.lineCost = *cost;
    AddUpdate(lines, j, edit_detail::RecipeRowRecord(changed), edit_detail::RecipeRowRecord(r));
    // Every matching line is rewritten, but only lines whose cost actually moved pass their recipe
    // name and difference on to the menus. The two vectors stay paired by index.
    if (d != 0) {
      recipes.emplace_back(TrimSpaces(r.recipeName));
      differences.push_back(d);
    }
  }
  ItemMatcher sameRecipe = edit_detail::RecipeMatcher(catalogue);
  auto menuRows = MenuRowsOfRecipes(
      catalogue, recipes,
      [&](std::string_view a, std::string_view b) { return sameRecipe.Same(a, b); });
  std::unordered_map<long long, std::string> costs;
  // ApplyToMenuCosts fills costs with the new recipe cost text of each menu row affected, keyed by
  // row; a cost it cannot adjust refuses the edit, naming the menu file.
  st = ApplyToMenuCosts(catalogue, menuRows, differences, AdjustedRecipeCost, &costs);
  if (!st.ok()) return Refused(std::move(st), kMenuFile);
  return RunSteps(dataFolder, catalogue,
                  Sequence(std::move(ing), std::move(lines), MenuCostUpdates(catalogue, costs)));
}

EditOutcome ChangeIngredientPrices(const std::filesystem::path& dataFolder,
                                   const Catalogue& catalogue,
                                   const std::vector<PriceChange>& changes) {
  // An empty list returns a default outcome without running any step.
  if (changes.empty()) return EditOutcome{};
  // The sets and maps are built once for the whole list. linesByIngredient and menusByRecipe skip
  // empty rows, while recipeNames takes every recipe line.
  std::unordered_set<std::string_view> ingredientNames;
  for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
    ingredientNames.insert(TrimSpaces(IngredientAt(catalogue, i).name));
  }
  std::unordered_set<std::string_view> recipeNames;
  RowsByName linesByIngredient;
  for (long long j = 1; j <= catalogue.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(catalogue, j);
    recipeNames.insert(TrimSpaces(r.recipeName));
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
  // Each vector is sized count + 1 so that a row number indexes it directly; slot 0 is never used.
  Texts prices(static_cast<std::size_t>(catalogue.IngredientCount) + 1);
  Texts lineCosts(static_cast<std::size_t>(catalogue.RecipeLineCount) + 1);
  Texts menuCosts(static_cast<std::size_t>(catalogue.MenuLineCount) + 1);
  std::vector<std::string_view> recipes;  // recipe of each line whose cost changed
  std::vector<double> differences;
  std::vector<std::pair<long long, std::size_t>> hits;  // menu row, index into recipes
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
    // A later entry for the same row replaces the price an earlier entry set.
    prices[static_cast<std::size_t>(change.row)] = std::move(priceText);
    const std::string_view key = TrimSpaces(IngredientAt(catalogue, change.row).name);

    recipes.clear();
    differences.clear();
    // The map finds candidate lines by name ignoring case; the matcher then keeps only those it
    // calls the same ingredient.
    if (auto it = linesByIngredient.find(key); it != linesByIngredient.end()) {
      for (long long j : it->second) {
        const RecipeLineRow& r = RecipeLineAt(catalogue, j);
        if (!same.Same(r.ingredientName, key)) continue;
        std::optional<std::string> cost = RepricedLineCost(r.quantity, price);
        if (!cost)
          return Refused(ForEntry(entry(), CostFailure(r.quantity, "a quantity")), kRecipeFile);
        std::optional<std::string>& now = lineCosts[static_cast<std::size_t>(j)];
        // The difference is taken against the cost left by earlier entries, not the stored one. If
        // entry 1 and entry 2 both reprice one ingredient, entry 2's difference starts from entry
        // 1's cost, so each difference is applied to the menus only once.
        const double d = LineCostChange(*cost, now ? *now : r.lineCost);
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
    for (std::size_t n = 0; n < recipes.size(); ++n) {
      auto it = menusByRecipe.find(recipes[n]);
      if (it == menusByRecipe.end()) continue;
      for (long long m : it->second) {
        if (sameRecipe.Same(MenuLineAt(catalogue, m).recipeName, recipes[n]))
          hits.emplace_back(m, n);
      }
    }
    // Sorting the (menu row, recipe index) pairs groups each menu row's hits and orders them by
    // index. That index follows the table order of the lines, so differences are applied in line
    // order.
    std::sort(hits.begin(), hits.end());
    for (const auto& [m, n] : hits) {
      std::optional<std::string>& now = menuCosts[static_cast<std::size_t>(m)];
      const std::string& cost = now ? *now : MenuLineAt(catalogue, m).recipeCost;
      // A menu line with a blank recipe cost is left blank.
      if (Blank(cost)) continue;
      // Each adjustment builds on the cost left by the previous one, whether from this entry or an
      // earlier one.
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
    RecordBytes now = before;
    SetFieldText(now, offset, width, text);
    AddUpdate(step, row, now, before);
  };
  // Updates are emitted in row order, and only for rows that some entry changed. The three steps
  // run ingredients, then lines, then menus.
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
  return RunSteps(dataFolder, catalogue,
                  Sequence(std::move(ing), std::move(lines), std::move(menus)));
}

EditOutcome CreateIngredients(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                              const std::vector<NewIngredient>& ingredients) {
  if (ingredients.empty()) return EditOutcome{};
  // The set starts with the existing trimmed names and grows with each accepted entry. The insert
  // therefore refuses a name already in the table as well as one repeated within this list,
  // comparing exactly.
  std::unordered_set<std::string> names;
  for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
    names.emplace(TrimSpaces(IngredientAt(catalogue, i).name));
  }
  Step step;
  step.kind = kIngredientFile;
  step.type = Step::Type::kAppend;
  step.oldCount = catalogue.IngredientCount;
  // Every entry goes into the single append step; one bad entry refuses the whole list before
  // anything is written.
  for (const NewIngredient& added : ingredients) {
    std::string stored;
    Status named = CheckedName(added.name, kIngredientNameWidth, "ingredient name", &stored);
    if (!named.ok()) return Refused(std::move(named), kIngredientFile);
    if (!names.insert(stored).second) {
      return Refused(Status::NameInUse("ingredient already there: " + stored), kIngredientFile);
    }
    std::string priceText(added.price);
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

EditOutcome DeleteIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             std::string_view name) {
  // The name is trimmed, and an empty result is refused.
  const std::string_view key = TrimSpaces(name);
  if (key.empty())
    return Refused(Status::InvalidArgument("empty ingredient name"), kIngredientFile);
  long long removedIngredient = 0;
  // The loop stops at the first exact match. If no row matches, removedIngredient stays 0, and the
  // recipe lines using that name are still removed.
  for (long long i = 1; i <= catalogue.IngredientCount && removedIngredient == 0; ++i) {
    if (TrimSpaces(IngredientAt(catalogue, i).name) == key) removedIngredient = i;
  }
  std::vector<char> removedLines(static_cast<std::size_t>(catalogue.RecipeLineCount) + 1, 0);
  std::vector<std::string> recipes;
  std::vector<double> amounts;
  for (long long j = 1; j <= catalogue.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(catalogue, j);
    // Lines are matched by exact trimmed name here, not through an ItemMatcher.
    if (TrimSpaces(r.ingredientName) != key) continue;
    removedLines[static_cast<std::size_t>(j)] = 1;
    recipes.emplace_back(TrimSpaces(r.recipeName));
    // Each removed line's cost value is paired by index with its recipe name, so the menus of that
    // recipe can be lowered by it.
    amounts.push_back(LineCostValue(r.lineCost));
  }
  auto menuRows = MenuRowsOfRecipes(catalogue, recipes, [](std::string_view a, std::string_view b) {
    return TrimSpaces(a) == TrimSpaces(b);
  });
  std::unordered_map<long long, std::string> costs;
  // ReducedRecipeCost lowers each affected menu line's recipe cost; a cost it cannot reduce
  // refuses the delete.
  Status st = ApplyToMenuCosts(catalogue, menuRows, amounts, ReducedRecipeCost, &costs);
  if (!st.ok()) return Refused(std::move(st), kMenuFile);

  std::vector<RecordBytes> records;
  std::vector<long long> from;
  edit_detail::RewriteRecords(
      dataFolder, catalogue, kIngredientFile,
      [&](long long i) {
        // Besides the deleted row, rows with a blank name are dropped from the rewritten
        // ingredient file.
        return i != removedIngredient && !Blank(IngredientAt(catalogue, i).name);
      },
      [](long long) { return false; },
      [&](long long i) { return edit_detail::IngredientRowRecord(IngredientAt(catalogue, i)); },
      &records, &from);
  Step ingredients = RewriteStep(kIngredientFile, std::move(records), std::move(from));
  Step lines;
  RecipeRewrite(
      dataFolder, catalogue,
      [&](long long j) {
        // A recipe line is kept only when it was not removed above and its recipe name is not
        // blank.
        return !removedLines[static_cast<std::size_t>(j)] &&
               !Blank(RecipeLineAt(catalogue, j).recipeName);
      },
      &lines);
  Step menus;
  auto keep = [&](long long m) { return MenuLineKept(MenuLineAt(catalogue, m)); };
  // MenuLineKept decides which menu lines stay, and costs supplies the lowered recipe costs for
  // the rows it holds.
  MenuRewrite(dataFolder, catalogue, keep, costs, &menus);
  // The same keep predicate is passed to WithPricesOfGoneMenus along with the three rewrite steps.
  return RunSteps(
      dataFolder, catalogue,
      WithPricesOfGoneMenus(Sequence(std::move(ingredients), std::move(lines), std::move(menus)),
                            dataFolder, catalogue, keep));
}

}  // namespace rgm
