// The rows, columns and cost caption of the three lists of the main window,
// computed from the catalogue without any widget. The list builders
// (list_views.h) put them into ListView1 and ListView2; the benchmark and the
// tests use them directly.
//
// Every list has a first, hidden key column holding the catalogue row number
// (1-based, decimal digits) of the record a list row shows, so that the record
// behind a row is found whatever order the rows are sorted in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace rgm {

// A column of a list: header text, width in twips (0 hides the column), and
// whether its header and cells are centred (otherwise left-aligned).
struct ListColumn {
  std::string header;
  int widthTwips = 0;
  bool centred = false;
};

using ListRow = std::vector<std::string>;

struct ListContent {
  std::vector<ListColumn> mainColumns;         // ListView1
  std::vector<ListColumn> compositionColumns;  // ListView2; empty: ListView2 is left alone
  std::vector<ListRow> mainRows;
  std::vector<ListRow> compositionRows;
  // True when a stored value could not be used (a cost or price that is
  // neither blank, shown as 00.00, nor a number; a menu line with 0 parts). The rows then hold what
  // was built before the failure and the totals and caption below are not computed.
  bool failed = false;
  // Recipes: the sum of the rounded line costs. Menus: the sum of the rounded
  // recipe costs, parts not taken into account. 0 for ingredients.
  double totalExistant = 0;
  // "Coût Réel de la Recette 03.85" or "Coût Réel du Menu 05.50"; empty for
  // ingredients.
  std::string costCaption;
};

// Every ingredient row whose name is not empty, in table order:
// key, name as stored, price and gram price in money format.
ListContent IngredientListContent(const Catalogue& catalogue);

// The lines of the recipe named chosenName (compared without surrounding
// spaces) whose ingredient name is not blank, in table order: key, ingredient
// name as stored, quantity as stored, line cost in money format. The same rows
// go to the composition list. The caption shows the sum of the line costs,
// each rounded to the cent first.
ListContent RecipeLinesContent(const Catalogue& catalogue, std::string_view chosenName);

// The lines of the menu named chosenName (compared without surrounding spaces),
// in table order: key, menu name, recipe name, recipe cost in money format and
// parts ("1" for a field of two spaces); the composition list takes the first
// four. The caption shows the cost per person: the sum over the lines of the
// rounded recipe cost divided by the parts, rounded only at the end.
ListContent MenuLinesContent(const Catalogue& catalogue, std::string_view chosenName);

}  // namespace rgm
