// The three rubrics of the catalogue as CSV files (csv/csv_writer.h), with
// every figure taken from catalogue/costs.h as the lists show it, written
// with a decimal comma.
//
//   Ingrédients: one record per ingredient with a name, in table order: the
//     name, the price per kilogram or litre (money format), the price per
//     gram (the gram price as the table keeps it, 5 decimals).
//   Recettes: one record per line, recipes in the order of the recipe picker
//     (French order), lines in table order: the recipe, the ingredient, the
//     quantity as stored, the line cost, the recipe cost.
//   Menus: one record per line, menus in the order of the menu picker, lines
//     in table order: the menu, the recipe, the recipe cost, the parts, the
//     cost of one part, the cost of a portion of the menu (its cost per
//     person).
//
// A stored figure that is not a number stops the export (kCorrupt, the file
// named in `file`): the lists refuse such a figure the same way.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "catalogue/catalogue.h"
#include "catalogue/costs.h"
#include "catalogue/record_file.h"
#include "csv/csv_writer.h"

namespace rgm::csv {

struct ExportOutcome {
  Status status;
  RecordKind file = RecordKind::kIngredient;  // with a failure: the file whose figure failed
  std::string bytes;                          // the whole CSV file
  long long records = 0;                      // data records, header not counted
  bool ok() const { return status.ok(); }
};

ExportOutcome ExportIngredients(const Catalogue& catalogue);
ExportOutcome ExportRecipes(const Catalogue& catalogue);
ExportOutcome ExportMenus(const Catalogue& catalogue);

// One line of a menu with the figures of its menu, for the columns of the
// menus export.
struct MenuExportLine {
  const MenuLineRow* row = nullptr;
  std::string recipeCost;  // money format
  std::string parts;       // "1" for a field of two spaces
  double partCost = 0;
  double menuCost = 0;  // per person
  // The menu's selling price as stored (blank when it has none), its VAT
  // rate, and the figures of catalogue/costs.h for that price.
  std::string sellingPrice;
  std::string vatRate;
  SellingFigures selling;
};

// A column of the menus export: its header and its cell. New columns (a
// selling price, a margin) are added to MenuExportColumns.
struct MenuExportColumn {
  std::string header;
  std::function<CsvCell(const MenuExportLine&)> cell;
};
const std::vector<MenuExportColumn>& MenuExportColumns();

// The default file name of each export ("Ingrédients.csv", "Recettes.csv",
// "Menus.csv").
std::string ExportFileName(Rubric rubric);

}  // namespace rgm::csv
