/*
 * Builds the three CSV exports (ingredients, recipes, menus) from the catalogue tables, whose rows
 * are read from index 1 up to the table's count. Ingredients are written in table order. Recipe
 * and menu lines are first grouped by trimmed name through GroupRows, and each group is then
 * written in picker order. Every stored figure is checked before its group is written, and the
 * first one that fails returns a Failed outcome: the writer's bytes are dropped and no partial
 * file is produced. The menus export fills one MenuExportLine per row and lets the
 * MenuExportColumns table turn it into cells, so that table alone sets the header and the column
 * order.
 */
#include "csv/catalogue_export.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "catalogue/costs.h"
#include "catalogue/numbers.h"

namespace rgm::csv {

namespace {

CsvCell Figure(std::string_view numberText) { return NumberCell(DecimalComma(numberText)); }

// A figure of the selling price: blank when there is none; the money format's
// leading zeros dropped, as the other figures show.
CsvCell SellingFigure(std::string_view text) {
  // The check for kNoFigure runs on the trimmed text, so padding around it still gives a blank
  // cell.
  text = TrimSpaces(text);
  if (text.empty() || text == kNoFigure) return TextCell("");
  // Drops a zero only when a digit follows it. For example, "007.50" becomes "7.50", "0.50" keeps
  // its zero because '.' follows, and a lone "0" stays because the loop needs at least two
  // characters.
  while (text.size() > 1 && text[0] == '0' && text[1] >= '0' && text[1] <= '9') {
    text.remove_prefix(1);
  }
  return Figure(text);
}

std::vector<CsvCell> Header(std::initializer_list<const char*> names) {
  std::vector<CsvCell> cells;
  for (const char* n : names) cells.push_back(TextCell(n));
  return cells;
}

// Only the status and the file are set, so the outcome carries no bytes and a record count of 0,
// whatever had been written before the failure.
ExportOutcome Failed(RecordKind file, std::string what) {
  ExportOutcome out;
  out.status = Status::Corrupt(std::move(what));
  out.file = file;
  return out;
}

// The rows of each item (by trimmed name, rows in table order) and the item
// names in the order of the pickers. The names are views into the table.
struct Groups {
  std::vector<std::string_view> names;
  std::unordered_map<std::string_view, std::vector<long long>> rows;
};

// Reads rows 1..count. A row is skipped when its trimmed name is blank or when keep rejects it.
// Names are trimmed before grouping, so "Tarte" and " Tarte" share a group. The views point into
// the caller's table, which must outlive the returned Groups.
template <class NameOf, class Keep>
Groups GroupRows(long long count, NameOf nameOf, Keep keep) {
  Groups g;
  for (long long i = 1; i <= count; ++i) {
    const std::string_view name = TrimSpaces(nameOf(i));
    if (name.empty() || !keep(i)) continue;
    // A name's first row puts it in names, and later rows only append to its list. For example,
    // rows 3 "Tarte", 5 "Crêpe", 7 "Tarte" give names [Tarte, Crêpe] and Tarte → {3, 7}.
    auto [it, inserted] = g.rows.try_emplace(name);
    if (inserted) g.names.push_back(name);
    it->second.push_back(i);
  }
  std::vector<std::pair<std::string, std::string_view>> keyed;
  keyed.reserve(g.names.size());
  for (std::string_view n : g.names) keyed.emplace_back(SelectionSortKey(n), n);
  // The pairs sort by SelectionSortKey first. Names with equal keys then sort by their own text,
  // so the order does not depend on table position.
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t k = 0; k < keyed.size(); ++k) g.names[k] = keyed[k].second;
  return g;
}

}  // namespace

std::string ExportFileName(Rubric rubric) {
  switch (rubric) {
    case Rubric::kIngredients:
      return "Ingrédients.csv";
    case Rubric::kRecipes:
      return "Recettes.csv";
    case Rubric::kMenus:
      return "Menus.csv";
  }
  // Reached only for a value outside the three cases of the switch.
  return "Export.csv";
}

ExportOutcome ExportIngredients(const Catalogue& catalogue) {
  CsvWriter writer;
  writer.AddRecord(Header({"Ingrédient", "Prix au Kg ou au Litre", "Prix au Gramme"}));
  ExportOutcome out;
  for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
    const IngredientRow& row = catalogue.IngredientTable[static_cast<std::size_t>(i)];
    if (row.name.empty()) continue;
    // A price that does not read as money stops the whole export, even when earlier ingredients
    // were fine.
    std::optional<std::string> price = ListMoneyText(row.price);
    if (!price) return Failed(RecordKind::kIngredient, "price is not a number: " + row.price);
    // A blank gram price is exported as "0". Any other value must pass StrictNumberValue, and it
    // is trimmed only when written.
    const std::string gram = TrimSpaces(row.gramPrice).empty() ? "0" : row.gramPrice;
    if (!StrictNumberValue(gram)) {
      return Failed(RecordKind::kIngredient, "gram price is not a number: " + row.gramPrice);
    }
    writer.AddRecord({TextCell(std::string(TrimSpaces(row.name))), Figure(*price),
                      Figure(std::string(TrimSpaces(gram)))});
    ++out.records;
  }
  out.bytes = writer.Take();
  return out;
}

ExportOutcome ExportRecipes(const Catalogue& catalogue) {
  const auto& table = catalogue.RecipeLineTable;
  auto at = [&](long long i) -> const RecipeLineRow& { return table[static_cast<std::size_t>(i)]; };
  const Groups groups = GroupRows(
      catalogue.RecipeLineCount, [&](long long i) { return std::string_view(at(i).recipeName); },
      [&](long long i) { return !TrimSpaces(at(i).ingredientName).empty(); });
  CsvWriter writer;
  writer.AddRecord(
      Header({"Recette", "Ingrédient", "Quantité gr/ml", "Coût Ingrédient", "Coût de la Recette"}));
  ExportOutcome out;
  std::vector<std::string_view> costs;
  std::vector<std::string> shown;
  for (std::string_view name : groups.names) {
    const std::vector<long long>& rows = groups.rows.at(name);
    costs.clear();
    shown.clear();
    // The first pass gathers every line's stored cost and its shown text. Each record carries the
    // recipe total, and that total can only be computed once all lines are known.
    for (long long i : rows) {
      std::optional<std::string> cost = ListMoneyText(at(i).lineCost);
      if (!cost) return Failed(RecordKind::kRecipeLine, "line cost is not a number");
      // ListRecipeCost gets the stored text of each cost, not the decimal-comma text shown in the
      // cells.
      costs.push_back(at(i).lineCost);
      shown.push_back(DecimalComma(*cost));
    }
    const std::optional<double> total = ListRecipeCost(costs);
    if (!total) return Failed(RecordKind::kRecipeLine, "recipe cost cannot be computed");
    const std::string totalText = DecimalComma(CostMoneyText(*total));
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const RecipeLineRow& row = at(rows[k]);
      // The recipe name written is the trimmed group name, not the row's stored field.
      writer.Field(name);
      writer.Field(TrimSpaces(row.ingredientName));
      writer.Field(DecimalComma(TrimSpaces(row.quantity)), true);
      writer.Field(shown[k], true);
      writer.Field(totalText, true);
      writer.EndRecord();
      ++out.records;
    }
  }
  out.bytes = writer.Take();
  return out;
}

const std::vector<MenuExportColumn>& MenuExportColumns() {
  // A function-local static, built on the first call and shared afterwards. The order of this
  // vector is the column order of both the header and each record.
  static const std::vector<MenuExportColumn> columns = {
      {"Menu", [](const MenuExportLine& l) { return TextCell(l.row->menuName); }},
      {"Recette", [](const MenuExportLine& l) { return TextCell(l.row->recipeName); }},
      {"Coût de la Recette", [](const MenuExportLine& l) { return Figure(l.recipeCost); }},
      {"Nb Parts", [](const MenuExportLine& l) { return Figure(l.parts); }},
      {"Coût d'une Part",
       [](const MenuExportLine& l) { return Figure(CostMoneyText(l.partCost)); }},
      {"Coût du Menu par Personne",
       [](const MenuExportLine& l) { return Figure(CostMoneyText(l.menuCost)); }},
      {"Prix de Vente TTC", [](const MenuExportLine& l) { return SellingFigure(l.sellingPrice); }},
      {"TVA %", [](const MenuExportLine& l) { return SellingFigure(l.vatRate); }},
      {"Prix HT",
       [](const MenuExportLine& l) { return SellingFigure(l.selling.priceBeforeTax); }},
      {"Coût Matière %",
       [](const MenuExportLine& l) { return SellingFigure(l.selling.foodCostRatio); }},
      {"Marge par Part", [](const MenuExportLine& l) { return SellingFigure(l.selling.margin); }},
  };
  return columns;
}

ExportOutcome ExportMenus(const Catalogue& catalogue) {
  const auto& table = catalogue.MenuLineTable;
  auto at = [&](long long i) -> const MenuLineRow& { return table[static_cast<std::size_t>(i)]; };
  const Groups groups = GroupRows(
      catalogue.MenuLineCount, [&](long long i) { return std::string_view(at(i).menuName); },
      [](long long) { return true; });
  const std::vector<MenuExportColumn>& columns = MenuExportColumns();
  CsvWriter writer;
  std::vector<CsvCell> header;
  for (const MenuExportColumn& c : columns) header.push_back(TextCell(c.header));
  writer.AddRecord(header);
  ExportOutcome out;
  for (std::string_view name : groups.names) {
    const std::vector<long long>& rows = groups.rows.at(name);
    std::vector<MenuCostLine> costLines;
    std::vector<MenuExportLine> lines;
    for (long long i : rows) {
      const MenuLineRow& row = at(i);
      std::optional<std::string> cost = ListMoneyText(row.recipeCost);
      std::optional<double> part = ListPartCost(row.recipeCost, row.parts);
      // The whole export stops if either the line's money text or its part cost cannot be had.
      if (!cost || !part) return Failed(RecordKind::kMenuLine, "menu line cost cannot be computed");
      costLines.push_back({row.recipeCost, row.parts});
      MenuExportLine line;
      // A pointer into the catalogue's table, used by the column lambdas while this call runs.
      line.row = &row;
      line.recipeCost = std::move(*cost);
      // A parts field of exactly two spaces is shown as "1". Any other value is shown trimmed, so
      // " 4" becomes "4".
      line.parts = row.parts == "  " ? std::string("1") : std::string(TrimSpaces(row.parts));
      line.partCost = *part;
      lines.push_back(std::move(line));
    }
    const std::optional<double> menuCost = ListMenuCost(costLines);
    if (!menuCost) return Failed(RecordKind::kMenuLine, "menu cost cannot be computed");
    std::string price;
    std::string rate;
    const long long sold = SellingPriceRowOf(catalogue, name);
    // A selling price row is used only when the lookup gives a positive index.
    if (sold > 0) {
      const SellingPriceRow& row = catalogue.SellingPriceTable[static_cast<std::size_t>(sold)];
      price = std::string(TrimSpaces(row.price));
      // A rate is kept only when a price exists. A blank stored rate falls back to
      // kDefaultVatRate, and any other stored rate is passed on untrimmed.
      if (!price.empty()) rate = row.vatRate.empty() ? std::string(kDefaultVatRate) : row.vatRate;
    }
    // These figures are computed once per menu and copied into every line. All records of a menu
    // therefore repeat the same menu cost, price, rate and selling figures.
    const SellingFigures figures = MenuSellingFigures(*menuCost, price, rate);
    for (MenuExportLine& line : lines) {
      line.menuCost = *menuCost;
      line.sellingPrice = price;
      line.vatRate = rate;
      line.selling = figures;
      std::vector<CsvCell> cells;
      cells.reserve(columns.size());
      for (const MenuExportColumn& c : columns) cells.push_back(c.cell(line));
      writer.AddRecord(cells);
      ++out.records;
    }
  }
  out.bytes = writer.Take();
  return out;
}

}  // namespace rgm::csv
