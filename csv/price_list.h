// A supplier's price list read against the catalogue: what an import of it
// would change, shown to the cook before anything is written.
//
// Each data record of the CSV table (after the header, when there is one)
// gives one preview line, in file order:
//   - kMatched: the name is that of an ingredient, compared as the program
//     compares names (without surrounding spaces, ignoring case; the exact
//     name first, then the first one equal ignoring case). Ticked, with the
//     old price, the new price and the change in %.
//   - kAccentMatch: the name matches an ingredient only once accents and
//     ligatures are folded ("Creme" for "Crème"): shown as such, unticked.
//   - kUnmatched: no ingredient bears the name. Unticked; it may be added as
//     a new ingredient.
//   - kNotANumber: the price cell is empty, not a number or negative; the
//     reason says which. Never ticked.
//   - kNoName: the name cell is empty. Never ticked.
//   - kBadName: no ingredient bears the name, and the name rule
//     (catalogue/names.h) refuses it as a new one (a line break, a tab):
//     it cannot be added. Never ticked.
// A second line for an ingredient already met higher in the file is shown
// unticked (kDuplicate), so that one price per ingredient is applied.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/ingredient_edits.h"
#include "csv/csv_reader.h"

namespace rgm::csv {

struct PreviewLine {
  enum class Kind {
    kMatched,
    kAccentMatch,
    kDuplicate,
    kUnmatched,
    kNotANumber,
    kNoName,
    kBadName
  };
  Kind kind = Kind::kUnmatched;
  long long fileLine = 0;       // the line of the file where the record starts
  std::string name;             // the name cell, trimmed
  std::string priceCell;        // the price cell as written in the file
  std::string newPrice;         // the price read (ReadPrice), empty when refused
  long long ingredientRow = 0;  // the ingredient matched (kMatched, kAccentMatch, kDuplicate)
  std::string ingredientName;   // its name, trimmed
  std::string oldPrice;         // its price in money format, as the list shows it
  std::optional<double> changePercent;  // (new - old) / old x 100; nullopt for an old price of 0
  std::string reason;                   // kNotANumber: "vide", "pas un nombre" or "négatif"
  bool ticked = false;
};

std::vector<PreviewLine> BuildPricePreview(const Catalogue& catalogue, const CsvTable& table,
                                           const ColumnChoice& columns);

// The price changes of the ticked lines that name an ingredient, in file order.
std::vector<PriceChange> TickedPriceChanges(const std::vector<PreviewLine>& lines);

// The new ingredients of the ticked unmatched lines, in file order; a name
// already given by an earlier line (as it will be stored) is left out.
std::vector<NewIngredient> TickedNewIngredients(const std::vector<PreviewLine>& lines);

}  // namespace rgm::csv
