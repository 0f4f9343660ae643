// Feeds arbitrary bytes to the loaders (as the three record files, in memory)
// and to the number rules, checking that nothing crashes or reads out of
// bounds and that the number rules keep their promises on every input.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/costs.h"
#include "catalogue/cp1252.h"
#include "catalogue/numbers.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckNumbers(std::string_view text) {
  double leading = rgm::LeadingNumberValue(text);
  Require(std::isfinite(leading));
  std::optional<double> strict = rgm::StrictNumberValue(text);
  if (strict) {
    Require(std::isfinite(*strict));
    Require(*strict == leading);  // a whole number reads the same both ways
  }
  std::string plain = rgm::PlainText(leading);
  std::optional<double> back = rgm::StrictNumberValue(plain);
  Require(back.has_value());
  if (std::fabs(leading) < 1e300) {
    Require(std::fabs(*back - leading) <= std::fabs(leading) * 1e-14);
  }
  std::string money = rgm::MoneyFormat(leading);
  std::optional<double> moneyValue = rgm::StrictNumberValue(money);
  Require(moneyValue.has_value());
  // Rounded to the cent from its 15 significant digits: within half a cent
  // plus half a unit of the 15th digit (at most 5e-15 of the value), give or
  // take the double's own precision at that magnitude.
  if (std::fabs(leading) < 1e12) {
    Require(std::fabs(*moneyValue - leading) <= 0.005 + std::fabs(leading) * 6e-15 + 1e-9);
  }
  Require(rgm::StrictNumberValue(rgm::GramPriceFormat(leading)).has_value());
  Require(rgm::Cp1252ToUtf8(rgm::Utf8ToCp1252(rgm::Cp1252ToUtf8(text))) == rgm::Cp1252ToUtf8(text));
}

// Records past the end of a file all read as zero bytes and go through the
// same steps: a count that takes more than a few of them (up to the 100,000
// the loaders accept) makes a run hundreds of times slower and reaches
// nothing new. Such inputs are not run and stay out of the corpus; a count
// farther out still runs (the loaders refuse it at once).
constexpr long long kRecordsPastTheEnd = 8;

bool FarPastTheEnd(std::string_view file, rgm::RecordKind kind) {
  rgm::RecordBytes first{};
  std::memcpy(first.data(), file.data(), std::min(file.size(), first.size()));
  const auto records =
      static_cast<long long>((file.size() + rgm::kRecordSize - 1) / rgm::kRecordSize);
  const long long beyond = rgm::CountFromRecord(first, kind) + 1 - records;
  return beyond > kRecordsPastTheEnd && beyond <= rgm::kMaxRecordsBeyondEnd;
}

}  // namespace

// A record file from the fuzzer's bytes: mostly a count record in the current
// format followed by the bytes as data records, sometimes the bytes alone.
std::string RecordFile(std::uint8_t shape, std::size_t countWidth, std::string_view bytes) {
  if (shape % 8 == 0) return std::string(bytes);
  std::string file(rgm::kRecordSize, ' ');
  std::string count = std::to_string(shape % 32);
  if (shape % 8 == 1) count = "1e" + std::to_string(shape / 8 % 5);
  if (shape % 8 == 2) count = std::string(20, '9');
  file.replace(0, count.size(), count);
  file.replace(countWidth, 2, rgm::kMarker);
  file += bytes;
  return file;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckNumbers(input.substr(0, 64));
  if (size < 5) return 0;
  // The first bytes shape the three files, the rest is cut in three.
  std::string_view rest = input.substr(5);
  std::size_t a = data[3] * rest.size() / 255;
  std::size_t b = data[4] * rest.size() / 255;
  if (a > b) std::swap(a, b);
  const std::string ingredients = RecordFile(data[0], 50, rest.substr(0, a));
  const std::string recipes = RecordFile(data[1], 60, rest.substr(a, b - a));
  const std::string menus = RecordFile(data[2], 60, rest.substr(b));
  if (FarPastTheEnd(ingredients, rgm::RecordKind::kIngredient) ||
      FarPastTheEnd(recipes, rgm::RecordKind::kRecipeLine) ||
      FarPastTheEnd(menus, rgm::RecordKind::kMenuLine)) {
    return -1;
  }
  rgm::Catalogue catalogue;
  std::array<rgm::LoadOutcome, 3> outcomes =
      rgm::LoadAllFromBytes(ingredients, recipes, menus, catalogue);
  Require(catalogue.IngredientTable.size() >=
          static_cast<std::size_t>(catalogue.IngredientCount) + 1);
  Require(catalogue.RecipeLineTable.size() >=
          static_cast<std::size_t>(catalogue.RecipeLineCount) + 1);
  Require(catalogue.MenuLineTable.size() >= static_cast<std::size_t>(catalogue.MenuLineCount) + 1);
  for (const rgm::LoadOutcome& o : outcomes) Require(o.ok || !o.status.ok());
  return 0;
}
