// Feeds arbitrary bytes to the price-list reader as a file picked by the cook:
// the reader, the column search and the preview against a small catalogue
// must never crash, and every price they accept is a number text of the
// program (digits with at most one ".").
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/numbers.h"
#include "csv/csv_reader.h"
#include "csv/price_list.h"

namespace {

const rgm::Catalogue& SmallCatalogue() {
  static const rgm::Catalogue catalogue = [] {
    rgm::Catalogue c;
    c.IngredientTable = {{},
                         {"Farine", "2", "00.00200"},
                         {"Cr\xC3\xA8me fra\xC3\xAE"
                          "che",
                          "4", "00.00400"},
                         {"Sel", "", "0"}};
    c.IngredientCount = 3;
    return c;
  }();
  return catalogue;
}

void CheckPrice(std::string_view text) {
  if (text.empty()) return;
  if (text.find_first_not_of("0123456789.") != std::string_view::npos ||
      text.find('.') != text.rfind('.') || !rgm::StrictNumberValue(text)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const rgm::csv::CsvReadOutcome read = rgm::csv::ReadCsv(bytes);
  if (!read.ok()) {
    if (!read.table.records.empty()) std::abort();
    return 0;
  }
  for (const rgm::csv::CsvRecord& record : read.table.records) {
    for (const std::string& field : record.fields) CheckPrice(rgm::csv::ReadPrice(field).text);
  }
  const rgm::csv::ColumnChoice columns = rgm::csv::FindColumns(read.table);
  for (const rgm::csv::PreviewLine& line :
       rgm::csv::BuildPricePreview(SmallCatalogue(), read.table, columns)) {
    CheckPrice(line.newPrice);
    if (line.ingredientRow < 0 || line.ingredientRow > SmallCatalogue().IngredientCount) {
      std::abort();
    }
  }
  return 0;
}
