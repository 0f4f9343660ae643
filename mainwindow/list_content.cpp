/*
 * Builds the rows and columns of the main window's lists from the catalogue tables: all
 * ingredients, the lines of one recipe, or the lines of one menu. Each builder walks its table
 * from index 1 to its count and keeps the matching rows, formatting money fields through Money. At
 * the first value that is not a number it sets failed and returns the rows gathered so far. The
 * recipe and menu builders also total the cost column and build the cost caption.
 */
#include "mainwindow/list_content.h"

#include <optional>
#include <string>

#include "catalogue/numbers.h"

namespace rgm {
namespace {

const std::vector<ListColumn>& IngredientColumns() {
  // Each column set is built once, on first use, and shared by every later call.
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

// The money format of a stored text; a blank text counts as 0. False when the
// text is not a number.
bool Money(std::string_view text, std::string* out) {
  if (TrimSpaces(text).empty()) {
    *out = MoneyFormat(0);
    return true;
  }
  const std::optional<double> value = StrictNumberValue(text);
  if (!value) return false;
  *out = MoneyFormat(*value);
  return true;
}

}  // namespace

ListContent IngredientListContent(const Catalogue& catalogue) {
  ListContent content;
  content.mainColumns = IngredientColumns();
  const long long count = catalogue.IngredientCount;
  content.mainRows.reserve(static_cast<std::size_t>(count));
  // The tables are read from index 1 to count, and index 0 is never read. Each row's key is its
  // table index as text, so keys keep their index even when empty rows are skipped.
  for (long long i = 1; i <= count; ++i) {
    const IngredientRow& row = catalogue.IngredientTable[static_cast<std::size_t>(i)];
    if (row.name.empty()) continue;
    std::string price;
    std::string gramPrice;
    if (!Money(row.price, &price) || !Money(row.gramPrice, &gramPrice)) {
      content.failed = true;
      return content;
    }
    content.mainRows.push_back(
        {std::to_string(i), row.name, std::move(price), std::move(gramPrice)});
  }
  return content;
}

ListContent RecipeLinesContent(const Catalogue& catalogue, std::string_view chosenName) {
  ListContent content;
  content.mainColumns = RecipeColumns();
  content.compositionColumns = RecipeColumns();
  // The chosen name and each row's name are both trimmed before comparing, so "Tarte " matches
  // "Tarte".
  const std::string_view chosen = TrimSpaces(chosenName);
  const long long count = catalogue.RecipeLineCount;
  for (long long i = 1; i <= count; ++i) {
    const RecipeLineRow& row = catalogue.RecipeLineTable[static_cast<std::size_t>(i)];
    if (row.recipeName.empty() || TrimSpaces(row.recipeName) != chosen) continue;
    if (TrimSpaces(row.ingredientName).empty()) continue;
    std::string cost;
    if (!Money(row.lineCost, &cost)) {
      content.failed = true;
      return content;
    }
    // The same row goes into both lists: it is copied into the composition rows first, then moved
    // into the main rows.
    ListRow listRow = {std::to_string(i), row.ingredientName, row.quantity, std::move(cost)};
    content.compositionRows.push_back(listRow);
    content.mainRows.push_back(std::move(listRow));
  }
  double total = 0;
  // The total is read back from the formatted cost texts: rows "1.50" and "2.25" give 3.75.
  for (const ListRow& row : content.mainRows) total += LeadingNumberValue(row[3]);
  content.totalExistant = total;
  content.costCaption = "Coût Réel de la Recette " + MoneyFormat(total);
  return content;
}

ListContent MenuLinesContent(const Catalogue& catalogue, std::string_view chosenName) {
  ListContent content;
  content.mainColumns = MenuColumns();
  content.compositionColumns = MenuCompositionColumns();
  const std::string_view chosen = TrimSpaces(chosenName);
  const long long count = catalogue.MenuLineCount;
  for (long long i = 1; i <= count; ++i) {
    const MenuLineRow& row = catalogue.MenuLineTable[static_cast<std::size_t>(i)];
    if (row.menuName.empty() || TrimSpaces(row.menuName) != chosen) continue;
    std::string cost;
    if (!Money(row.recipeCost, &cost)) {
      content.failed = true;
      return content;
    }
    // Parts of exactly two spaces count as 1; any other text is kept as it is.
    const std::string parts = row.parts == "  " ? std::string("1") : row.parts;
    std::string key = std::to_string(i);
    content.compositionRows.push_back({key, row.menuName, row.recipeName, cost});
    content.mainRows.push_back(
        {std::move(key), row.menuName, row.recipeName, std::move(cost), parts});
  }
  double total = 0;
  double menuCost = 0;
  for (const ListRow& row : content.mainRows) {
    const double cost = LeadingNumberValue(row[3]);
    const double parts = LeadingNumberValue(row[4]);
    // A zero parts count would divide by zero, so the builder reports failed instead, with the
    // rows it has kept.
    if (parts == 0) {
      content.failed = true;
      return content;
    }
    total += cost;
    // The menu cost adds up each recipe's cost per part: costs 12 and 6 with parts 4 and 1 give 3
    // + 6 = 9, while totalExistant is 18.
    menuCost += cost / parts;
  }
  content.totalExistant = total;
  content.costCaption = "Coût Réel du Menu " + MoneyFormat(menuCost);
  return content;
}

}  // namespace rgm
