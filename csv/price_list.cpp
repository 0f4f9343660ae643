/*
 * Builds the preview of a supplier's price list against the catalogue. An IngredientIndex of the
 * catalogue's names is searched for each data record, the record's price cell goes through
 * ReadPrice, and each record becomes one classified PreviewLine. TickedPriceChanges and
 * TickedNewIngredients then turn the lines into edits. They read only the kind, the tick, the row
 * and the price of each line, so a line the cook ticked or unticked counts as it stands.
 */
#include "csv/price_list.h"

#include <unordered_map>
#include <unordered_set>

#include "catalogue/costs.h"
#include "catalogue/names.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"

namespace rgm::csv {

namespace {


// Only spaces and tabs are removed; a cell of blanks only becomes empty.
std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

// The first ingredient of each name: exactly, ignoring case, and with
// accents folded.
struct IngredientIndex {
  // try_emplace keeps the first row of each key, so a later ingredient with the same name never
  // replaces an earlier one in any of the three maps.
  std::unordered_map<std::string, long long> exact;
  std::unordered_map<std::string, long long, FoldHash, FoldEqual> ignoringCase;
  std::unordered_map<std::string, long long> folded;

  explicit IngredientIndex(const Catalogue& c) {
    // Rows run from 1 to IngredientCount; row 0 is never read.
    for (long long i = 1; i <= c.IngredientCount; ++i) {
      const IngredientRow& row = c.IngredientTable[static_cast<std::size_t>(i)];
      if (row.empty()) continue;
      const std::string name(TrimSpaces(row.name));
      if (name.empty()) continue;
      exact.try_emplace(name, i);
      ignoringCase.try_emplace(name, i);
      folded.try_emplace(SelectionSortKey(name), i);
    }
  }
};

// Called only for a refused price; kNotANumber falls to the default.
const char* Reason(PriceReading::Fault fault) {
  switch (fault) {
    case PriceReading::Fault::kEmpty:
      return "vide";
    case PriceReading::Fault::kNegative:
      return "négatif";
    default:
      return "pas un nombre";
  }
}

}  // namespace

std::vector<PreviewLine> BuildPricePreview(const Catalogue& catalogue, const CsvTable& table,
                                           const ColumnChoice& columns) {
  std::vector<PreviewLine> lines;
  // Without both columns the preview is empty.
  if (!columns.nameColumn || !columns.priceColumn) return lines;
  const IngredientIndex index(catalogue);
  std::unordered_set<long long> seen;
  const std::size_t first = columns.headerRecord ? *columns.headerRecord + 1 : 0;
  // The min keeps the reserve from wrapping when the header index is past the last record.
  lines.reserve(table.records.size() - std::min(first, table.records.size()));
  for (std::size_t r = first; r < table.records.size(); ++r) {
    const CsvRecord& record = table.records[r];
    // A record shorter than a chosen column gives an empty cell, which makes the line kNoName or
    // an empty price.
    auto cell = [&](std::size_t c) {
      return c < record.fields.size() ? record.fields[c] : std::string();
    };
    PreviewLine line;
    line.fileLine = record.line;
    line.name = Trimmed(cell(*columns.nameColumn));
    line.priceCell = cell(*columns.priceColumn);
    // A line with no name is never looked up, and its newPrice stays empty.
    if (line.name.empty()) {
      line.kind = PreviewLine::Kind::kNoName;
      lines.push_back(std::move(line));
      continue;
    }
    const PriceReading price = ReadPrice(line.priceCell);
    line.newPrice = price.text;
    // The name is looked up in the form NameAsStored gives it for the ingredient name width, the
    // same form the three searches below use.
    const std::string stored = NameAsStored(line.name, kIngredientNameWidth);
    long long found = 0;
    bool byAccents = false;
    // The search tries the exact name, then the name ignoring case, then the folded key; only a
    // match on the folded key counts as an accent match.
    if (auto it = index.exact.find(stored); it != index.exact.end()) {
      found = it->second;
    } else if (auto ic = index.ignoringCase.find(stored); ic != index.ignoringCase.end()) {
      found = ic->second;
    } else if (auto f = index.folded.find(SelectionSortKey(stored)); f != index.folded.end()) {
      found = f->second;
      byAccents = true;
    }
    // A refused price comes before the matching result. Such a line never enters `seen`, so a
    // later line for the same ingredient with a good price is still kMatched.
    if (price.fault != PriceReading::Fault::kNone) {
      line.kind = PreviewLine::Kind::kNotANumber;
      line.reason = Reason(price.fault);
    } else if (found == 0) {
      line.kind = CheckName(line.name) == NameFault::kNone ? PreviewLine::Kind::kUnmatched
                                                           : PreviewLine::Kind::kBadName;
    } else if (!seen.insert(found).second) {
      line.kind = PreviewLine::Kind::kDuplicate;
    } else {
      line.kind = byAccents ? PreviewLine::Kind::kAccentMatch : PreviewLine::Kind::kMatched;
      line.ticked = !byAccents;
    }
    // The ingredient's details are filled for every line that found one, including kNotANumber and
    // kDuplicate lines.
    if (found != 0) {
      const IngredientRow& row = catalogue.IngredientTable[static_cast<std::size_t>(found)];
      line.ingredientRow = found;
      line.ingredientName = std::string(TrimSpaces(row.name));
      // When the stored price does not format as money, its trimmed raw text is shown instead.
      line.oldPrice = ListMoneyText(row.price).value_or(std::string(TrimSpaces(row.price)));
      line.changePercent = PriceChangePercent(row.price, line.newPrice);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<PriceChange> TickedPriceChanges(const std::vector<PreviewLine>& lines) {
  std::vector<PriceChange> changes;
  for (const PreviewLine& l : lines) {
    if (!l.ticked || l.ingredientRow == 0 || l.newPrice.empty()) continue;
    // These kinds are never applied even when ticked; ticked kDuplicate and kAccentMatch lines are
    // applied.
    if (l.kind == PreviewLine::Kind::kNotANumber || l.kind == PreviewLine::Kind::kNoName ||
        l.kind == PreviewLine::Kind::kUnmatched || l.kind == PreviewLine::Kind::kBadName) {
      continue;
    }
    changes.push_back({l.ingredientRow, l.newPrice});
  }
  return changes;
}

std::vector<NewIngredient> TickedNewIngredients(const std::vector<PreviewLine>& lines) {
  std::vector<NewIngredient> added;
  std::unordered_set<std::string> names;
  for (const PreviewLine& l : lines) {
    // A kUnmatched line always has a price, since a refused price makes the line kNotANumber
    // first.
    if (!l.ticked || l.kind != PreviewLine::Kind::kUnmatched) continue;
    // Duplicates are detected on the stored form of the name, so two spellings that store alike
    // add one ingredient.
    if (names.insert(NameAsStored(l.name, kIngredientNameWidth)).second) {
      added.push_back({l.name, l.newPrice});
    }
  }
  return added;
}

}  // namespace rgm::csv
