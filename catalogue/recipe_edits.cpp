/*
 * Turns each recipe edit into Steps on the recipe and menu record files (appends, in-place
 * updates, rewrites, removals) and hands them to RunSteps in the order they are written; the
 * catalogue is only read. Every check and every new menu cost is worked out before RunSteps is
 * called, and a failure returns through Refused with the file it is blamed on. New menu costs
 * travel as a map from menu row to cost text, which the menu rewrite or MenuCostUpdates writes in.
 */
#include "catalogue/recipe_edits.h"

#include <unordered_map>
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

// Rows are numbered from 1; an empty record at a row in range is not a line either.
bool RecipeRowValid(const Catalogue& c, long long row) {
  return row >= 1 && row <= c.RecipeLineCount && !RecipeLineAt(c, row).empty();
}

}  // namespace

Status DraftRecipeLine(const Catalogue& catalogue, std::string_view ingredientName,
                       std::string_view quantity, RecipeLineDraft* draft) {
  const double q = QuantityValue(quantity);
  // By the leading-number rule a quantity without digits, such as "kg", also reads 0 and is
  // refused here.
  if (q == 0) return Status::InvalidArgument("a quantity of 0");
  const std::string_view name = TrimSpaces(ingredientName);
  long long found = 0;
  // The loop stops at the first match, so with two ingredients of the same name the lower row
  // wins; names are compared trimmed, case included.
  for (long long i = 1; i <= catalogue.IngredientCount && found == 0; ++i) {
    if (!IngredientAt(catalogue, i).empty() && TrimSpaces(IngredientAt(catalogue, i).name) == name)
      found = i;
  }
  if (found == 0) return Status::NotFound("no ingredient named " + std::string(name));
  const std::string& gramPrice = IngredientAt(catalogue, found).gramPrice;
  // The gram price is checked strictly before use, so a stored non-number is reported as kCorrupt
  // instead of being read as a leading number.
  if (!StrictNumberValue(gramPrice))
    return Status::Corrupt("gram price is not a number: " + gramPrice);
  std::optional<std::string> cost = LineCost(quantity, gramPrice);
  if (!cost) return Status::NumberDoesNotFit("the line cost is too large");
  // The stored quantity is the value rewritten, not the text typed: "250 g" reads 250 and is
  // stored as "250".
  std::optional<std::string> quantityText = FitNumberText(PlainText(q), kRecipeQuantityWidth);
  cost = FitNumberText(*cost, kRecipeLineCostWidth);
  if (!quantityText || !cost) return Status::NumberDoesNotFit("the quantity or cost does not fit");
  // The draft is filled only after every check has passed, so a failing call leaves it as it was.
  draft->ingredientName = std::string(name);
  draft->quantity = std::move(*quantityText);
  draft->lineCost = std::move(*cost);
  return Status::Ok();
}

EditOutcome AddRecipeLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                           std::string_view recipeName, const std::vector<NewRecipeLine>& lines) {
  std::string recipe;
  // The callback answers whether a name is, trimmed and exactly, the recipe name of some recipe
  // line.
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
  // The appended records carry this stored form of the name, while menu lines are matched against
  // recipe, the name CheckedName gave back.
  recipeName = NameToStore(recipeName);
  if (lines.empty()) return Refused(Status::InvalidArgument("no line to add"), kRecipeFile);
  Step append;
  append.kind = kRecipeFile;
  append.type = Step::Type::kAppend;
  append.oldCount = catalogue.RecipeLineCount;
  std::vector<std::string> newCosts;
  for (const NewRecipeLine& line : lines) {
    RecipeLineDraft d;
    Status st = DraftRecipeLine(catalogue, line.ingredientName, line.quantity, &d);
    // One bad line refuses the whole edit; a corrupt gram price is blamed on the ingredient file,
    // where it is stored.
    if (!st.ok())
      return Refused(std::move(st),
                     st.kind() == Status::Kind::kCorrupt ? kIngredientFile : kRecipeFile);
    append.records.push_back(
        MakeRecipeLineRecord(recipeName, d.ingredientName, d.quantity, d.lineCost));
    newCosts.push_back(std::move(d.lineCost));
  }
  // These views point into newCosts, which therefore must not change while they are used.
  const std::vector<std::string_view> added(newCosts.begin(), newCosts.end());
  std::unordered_map<long long, std::string> costs;
  for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
    const MenuLineRow& row = MenuLineAt(catalogue, m);
    // Only menu lines that the rewrite keeps get a raised cost; the same test decides both.
    if (!MenuLineKept(row) || TrimSpaces(row.recipeName) != recipe) continue;
    std::optional<std::string> raised = RaisedRecipeCost(row.recipeCost, added);
    if (!raised) return Refused(CostFailure(row.recipeCost, "a menu cost"), kMenuFile);
    costs[m] = std::move(*raised);
  }
  Step menus;
  // The same keep test goes to the rewrite and to WithPricesOfGoneMenus so that both see the same
  // surviving menu lines.
  auto keep = [&](long long m) { return MenuLineKept(MenuLineAt(catalogue, m)); };
  MenuRewrite(dataFolder, catalogue, keep, costs, &menus);
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(append), std::move(menus)), dataFolder,
                                        catalogue, keep));
}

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
  const long long found = FindIngredient(catalogue, line.ingredientName);
  if (found > 0) {
    gramPrice = IngredientAt(catalogue, found).gramPrice;
  } else {
    // No such ingredient: the line keeps its cost per gram.
    std::optional<std::string> kept = LineGramPrice(line.lineCost, line.quantity);
    if (!kept) {
      return Refused(Status::NotFound("no ingredient named " + line.ingredientName),
                     kIngredientFile);
    }
    gramPrice = std::move(*kept);
  }
  std::optional<std::string> cost = RequantifiedLineCost(quantity, gramPrice);
  // The gram price is blamed on the file it came from: the ingredient file, or the recipe file
  // when it was derived from the line's own cost.
  if (!cost)
    return Refused(CostFailure(gramPrice, "a gram price"),
                   found > 0 ? kIngredientFile : kRecipeFile);
  const double d = LineCostChange(*cost, line.lineCost);

  Step lines = UpdateStep(kRecipeFile);
  RecipeLineRow changed = line;
  changed.quantity = quantity;
  changed.lineCost = *cost;
  AddUpdate(lines, row, edit_detail::RecipeRowRecord(changed), edit_detail::RecipeRowRecord(line));

  std::unordered_map<long long, std::string> costs;
  // A cost that does not change leaves every menu line alone, and the empty map gives
  // MenuCostUpdates nothing to write.
  if (d != 0) {
    ItemMatcher sameRecipe = edit_detail::RecipeMatcher(catalogue);
    // The recipe is matched through RecipeMatcher, not by exact text, so its menu lines are found
    // whatever their case.
    const std::vector<std::string> recipes{std::string(TrimSpaces(line.recipeName))};
    auto menuRows = MenuRowsOfRecipes(
        catalogue, recipes,
        [&](std::string_view a, std::string_view b) { return sameRecipe.Same(a, b); });
    st = ApplyToMenuCosts(catalogue, menuRows, {d}, AdjustedRecipeCost, &costs);
    if (!st.ok()) return Refused(std::move(st), kMenuFile);
  }
  return RunSteps(dataFolder, catalogue,
                  Sequence(std::move(lines), MenuCostUpdates(catalogue, costs)));
}

EditOutcome RenameRecipe(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view oldName, std::string_view newName) {
  std::string stored;
  Status named = CheckedName(newName, kRecipeNameWidth, "recipe name", &stored);
  // A refused new name is blamed on the menu file, the first file this edit writes.
  if (!named.ok()) return Refused(std::move(named), kMenuFile);
  newName = NameToStore(newName);
  const std::string_view key = TrimSpaces(oldName);
  ItemMatcher same = edit_detail::RecipeMatcher(catalogue);
  // A row of the recipe being renamed never counts as in use, so changing only the case of a
  // recipe's name is allowed.
  auto inUse = [&](std::string_view name) {
    return !same.Same(name, key) && EqualIgnoringCase(TrimSpaces(name), stored);
  };
  Step menus = UpdateStep(kMenuFile);
  // Menu rows and recipe rows are all checked before anything is written; the first conflicting
  // row refuses the edit.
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
  // No row of either file bears the old name.
  if (menus.updates.empty() && lines.updates.empty()) {
    return Refused(Status::NotFound("no recipe named " + std::string(key)), kMenuFile);
  }
  return RunSteps(dataFolder, catalogue, Sequence(std::move(menus), std::move(lines)));
}

EditOutcome DeleteRecipe(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view recipeName) {
  const std::string_view key = TrimSpaces(recipeName);
  Step menus;
  // Drops menu rows with a blank menu name and the rows of this recipe, matched trimmed and
  // exactly, case included.
  auto keep = [&](long long m) {
    const MenuLineRow& row = MenuLineAt(catalogue, m);
    return !Blank(row.menuName) && TrimSpaces(row.recipeName) != key;
  };
  MenuRewrite(dataFolder, catalogue, keep, {}, &menus);
  Step lines;
  RecipeRewrite(
      dataFolder, catalogue,
      [&](long long j) {
        // Recipe rows are kept when their trimmed recipe name is neither blank nor the deleted
        // recipe's.
        const std::string_view n = TrimSpaces(RecipeLineAt(catalogue, j).recipeName);
        return !n.empty() && n != key;
      },
      &lines);
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(menus), std::move(lines)), dataFolder,
                                        catalogue, keep));
}

EditOutcome RemoveRecipeLine(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                             long long row) {
  if (!RecipeRowValid(catalogue, row)) {
    return Refused(Status::InvalidArgument("no recipe line row " + std::to_string(row)),
                   kRecipeFile);
  }
  const RecipeLineRow& line = RecipeLineAt(catalogue, row);
  const std::string recipe(TrimSpaces(line.recipeName));
  const std::string_view ingredient = TrimSpaces(line.ingredientName);
  ItemMatcher same = edit_detail::RecipeMatcher(catalogue);
  // One flag per row, indexed by row number; slot 0 is unused because rows start at 1.
  std::vector<char> removed(static_cast<std::size_t>(catalogue.RecipeLineCount) + 1, 0);
  std::vector<std::string_view> removedCosts;
  // Flags every line that matches the chosen row's ingredient (ignoring case) and its recipe, so
  // duplicated lines of one ingredient all go together.
  for (long long j = 1; j <= catalogue.RecipeLineCount; ++j) {
    const RecipeLineRow& r = RecipeLineAt(catalogue, j);
    if (r.empty() || !EqualIgnoringCase(TrimSpaces(r.ingredientName), ingredient) ||
        !same.Same(r.recipeName, recipe)) {
      continue;
    }
    removed[static_cast<std::size_t>(j)] = 1;
    removedCosts.push_back(r.lineCost);
  }
  // For example, removed lines costing "01.20" and "00.80" lower each menu line of the recipe by
  // 2.00.
  const double amount = RemovedLinesCost(removedCosts);
  auto menuRows = MenuRowsOfRecipes(
      catalogue, {recipe}, [&](std::string_view a, std::string_view b) { return same.Same(a, b); });
  std::unordered_map<long long, std::string> costs;
  Status st = ApplyToMenuCosts(catalogue, menuRows, {amount}, ReducedRecipeCost, &costs);
  if (!st.ok()) return Refused(std::move(st), kMenuFile);
  Step lines;
  RecipeRewrite(
      dataFolder, catalogue,
      [&](long long j) {
        // Flagged rows and rows with a blank recipe name are left out of the rewritten file.
        return !removed[static_cast<std::size_t>(j)] &&
               !Blank(RecipeLineAt(catalogue, j).recipeName);
      },
      &lines);
  Step menus;
  auto keep = [&](long long m) { return MenuLineKept(MenuLineAt(catalogue, m)); };
  MenuRewrite(dataFolder, catalogue, keep, costs, &menus);
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(lines), std::move(menus)), dataFolder,
                                        catalogue, keep));
}

EditOutcome DeleteAllRecipes(const std::filesystem::path& dataFolder, const Catalogue& catalogue) {
  Step menus;
  menus.kind = kMenuFile;
  menus.type = Step::Type::kRemove;
  // Both steps are removals; the copy only switches the file, and the menu file comes first.
  Step lines = menus;
  lines.kind = kRecipeFile;
  return RunSteps(
      dataFolder, catalogue,
      WithoutAnyPrice(Sequence(std::move(menus), std::move(lines)), dataFolder, catalogue));
}

}  // namespace rgm
