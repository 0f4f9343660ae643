/*
 * Builds the rows, columns and cost caption of the ingredient, recipe and menu lists from the
 * catalogue tables. Each builder walks its table from row 1 to the stored count, skips rows that
 * do not belong, formats money with ListMoneyText, and stops at the first value that cannot be
 * formatted, leaving `failed` set and the totals untouched. The recipe and menu builders also
 * collect the raw cost strings, which are summed once all lines are read. Each column set is a
 * static vector built on first use and copied into every result.
 */
#include "windows/main/list_content.h"

#include <optional>
#include <string>

#include "catalogue/costs.h"
#include "catalogue/numbers.h"

namespace rgm {
namespace {

// Width 0 hides both the key column and the thousandth-price column, so only the name and the
// price show.
const std::vector<ListColumn>& IngredientColumns() {
  static const std::vector<ListColumn> columns = {
      {"N°Ingrédient", 0, false},
      {"Désignation des Ingrédients", 7000, false},
      {"Prix au Kg ou au Litre", 3000, true},
      {"Prix Millième", 0, false},
  };
  return columns;
}

const std::vector<ListColumn>& RecipeColumns() {
  static const std::vector<ListColumn> columns = {
      {"N°Ingrédient", 0, false},
      {"Désignation des Ingrédients Constituant cette Recette", 7000, false},
      {"Quantité Ingrédient gr/ml", 3000, true},
      {"Coût Ingrédient", 0, false},
  };
  return columns;
}

// The main menu list has a fifth parts column that the composition list (MenuCompositionColumns)
// leaves out.
const std::vector<ListColumn>& MenuColumns() {
  static const std::vector<ListColumn> columns = {
      {"N°Menu", 0, false},
      {"Désignation Menu", 0, false},
      {"Nom des Recettes Présentes dans ce Menu", 7000, true},
      {"Coût Global", 1500, true},
      {"Nb Parts", 1500, true},
  };
  return columns;
}

const std::vector<ListColumn>& MenuCompositionColumns() {
  static const std::vector<ListColumn> columns = {
      {"N°Menu", 0, false},
      {"Désignation Menu", 0, false},
      {"Désignation des Recettes Constituant ce Menu", 7000, true},
      {"Coût des Recettes", 3000, true},
  };
  return columns;
}

}  // namespace

ListContent IngredientListContent(const Catalogue& catalogue) {
  ListContent content;
  content.mainColumns = IngredientColumns();
  const long long count = catalogue.IngredientCount;
  // This is an upper bound: rows with an empty name are skipped, so fewer rows may be pushed.
  content.mainRows.reserve(static_cast<std::size_t>(count));
  // The tables are read from index 1 up to and including the count, and the index i becomes the
  // hidden key, e.g. "12" for the twelfth record.
  for (long long i = 1; i <= count; ++i) {
    const IngredientRow& row = catalogue.IngredientTable[static_cast<std::size_t>(i)];
    if (row.name.empty()) continue;
    std::optional<std::string> price = ListMoneyText(row.price);
    // The gram price is formatted only once the price has succeeded, so one empty optional covers
    // a failure of either value.
    std::optional<std::string> gramPrice = price ? ListMoneyText(row.gramPrice) : std::nullopt;
    if (!gramPrice) {
      content.failed = true;
      return content;
    }
    content.mainRows.push_back(
        {std::to_string(i), row.name, std::move(*price), std::move(*gramPrice)});
  }
  return content;
}

ListContent RecipeLinesContent(const Catalogue& catalogue, std::string_view chosenName) {
  ListContent content;
  content.mainColumns = RecipeColumns();
  // Recipes use the same four columns in both lists, so the composition list mirrors the main one.
  content.compositionColumns = RecipeColumns();
  const std::string_view chosen = TrimSpaces(chosenName);
  const long long count = catalogue.RecipeLineCount;
  std::vector<std::string_view> lineCosts;
  for (long long i = 1; i <= count; ++i) {
    const RecipeLineRow& row = catalogue.RecipeLineTable[static_cast<std::size_t>(i)];
    // The empty test is made on the raw name and the match on trimmed names, so a stored "  Tarte
    // " matches the chosen "Tarte".
    if (row.recipeName.empty() || TrimSpaces(row.recipeName) != chosen) continue;
    if (TrimSpaces(row.ingredientName).empty()) continue;
    std::optional<std::string> cost = ListMoneyText(row.lineCost);
    if (!cost) {
      content.failed = true;
      return content;
    }
    // These are views into the catalogue's own strings, read only before this function returns.
    lineCosts.push_back(row.lineCost);
    // The row is copied into the composition list and then moved into the main list, so both hold
    // the same cells.
    ListRow listRow = {std::to_string(i), row.ingredientName, row.quantity, std::move(*cost)};
    content.compositionRows.push_back(listRow);
    content.mainRows.push_back(std::move(listRow));
  }
  const std::optional<double> total = ListRecipeCost(lineCosts);
  if (!total) {
    content.failed = true;
    return content;
  }
  content.totalExistant = *total;
  content.costCaption = "Coût Réel de la Recette " + CostMoneyText(*total);
  return content;
}

ListContent MenuLinesContent(const Catalogue& catalogue, std::string_view chosenName) {
  ListContent content;
  content.mainColumns = MenuColumns();
  content.compositionColumns = MenuCompositionColumns();
  const std::string_view chosen = TrimSpaces(chosenName);
  const long long count = catalogue.MenuLineCount;
  std::vector<std::string_view> recipeCosts;
  std::vector<MenuCostLine> costLines;
  for (long long i = 1; i <= count; ++i) {
    const MenuLineRow& row = catalogue.MenuLineTable[static_cast<std::size_t>(i)];
    if (row.menuName.empty() || TrimSpaces(row.menuName) != chosen) continue;
    std::optional<std::string> cost = ListMoneyText(row.recipeCost);
    if (!cost) {
      content.failed = true;
      return content;
    }
    // Only the displayed cell turns a two-space parts field into "1"; costLines gets the stored
    // field unchanged for ListMenuCost.
    const std::string parts = row.parts == "  " ? std::string("1") : row.parts;
    recipeCosts.push_back(row.recipeCost);
    costLines.push_back({row.recipeCost, row.parts});
    // The key is copied into the composition row before it is moved into the main row.
    std::string key = std::to_string(i);
    content.compositionRows.push_back({key, row.menuName, row.recipeName, *cost});
    content.mainRows.push_back(
        {std::move(key), row.menuName, row.recipeName, std::move(*cost), parts});
  }
  // Both sums must succeed: totalExistant takes the plain recipe-cost sum and the caption takes
  // the per-person menu cost.
  const std::optional<double> total = ListRecipeCost(recipeCosts);
  const std::optional<double> menuCost = ListMenuCost(costLines);
  if (!total || !menuCost) {
    content.failed = true;
    return content;
  }
  content.totalExistant = *total;
  content.costCaption = "Coût Réel du Menu " + CostMoneyText(*menuCost);
  return content;
}

}  // namespace rgm
