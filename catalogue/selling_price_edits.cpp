/*
 * Sets or clears a menu's selling price by checking the request against the loaded catalogue and
 * turning it into one edit step that edit_detail::RunSteps writes. The menu name must match a
 * non-empty menu line after trimming, and the VAT rate must be one of kVatRates; a blank rate
 * takes kDefaultVatRate. StoredSellingPrice must also accept the price. Any refusal returns
 * through Refused before a file is touched. A blank stored price becomes a drop step, a menu that
 * already has a row becomes an in-place update, and any other menu becomes an append guarded by
 * the file's count.
 */
#include "catalogue/selling_price_edits.h"

#include <filesystem>
#include <string>

#include "base/paths.h"
#include "catalogue/costs.h"
#include "catalogue/edit_steps.h"
#include "catalogue/numbers.h"

namespace rgm {

using edit_detail::Refused;
using edit_detail::Step;

namespace {

constexpr RecordKind kPrice = RecordKind::kSellingPrice;

bool MenuExists(const Catalogue& c, std::string_view name) {
  // Menu rows are read from 1 to MenuLineCount, so index 0 of the table is never looked at.
  for (long long m = 1; m <= c.MenuLineCount; ++m) {
    const MenuLineRow& row = c.MenuLineTable[static_cast<std::size_t>(m)];
    if (!row.empty() && TrimSpaces(row.menuName) == name) return true;
  }
  return false;
}

bool RateOffered(std::string_view rate) {
  for (std::string_view offered : kVatRates) {
    if (rate == offered) return true;
  }
  return false;
}

}  // namespace

EditOutcome SetSellingPrice(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                            std::string_view menuName, std::string_view price,
                            std::string_view vatRate) {
  const std::string_view name = TrimSpaces(menuName);
  if (name.empty() || !MenuExists(catalogue, name)) {
    return Refused(Status::NotFound("no menu " + std::string(name)), RecordKind::kMenuLine);
  }
  std::string rate(TrimSpaces(vatRate));
  if (rate.empty()) rate = kDefaultVatRate;
  if (!RateOffered(rate)) {
    return Refused(Status::InvalidArgument("VAT rate not offered: " + rate), kPrice);
  }
  std::optional<std::string> stored = StoredSellingPrice(price);
  if (!stored) {
    return Refused(Status::InvalidArgument("not a selling price: " + std::string(price)), kPrice);
  }
  // Only a positive result is treated as an existing record below; any other value takes the
  // append path.
  const long long row = SellingPriceRowOf(catalogue, name);
  if (stored->empty()) {
    Step drop;
    if (!edit_detail::DropSellingPrices(
            dataFolder, catalogue, [name](std::string_view n) { return n == name; }, &drop)) {
      // When DropSellingPrices returns false, a default outcome is returned and no step is run.
      return EditOutcome{};
    }
    return edit_detail::RunSteps(dataFolder, catalogue, {std::move(drop)});
  }
  const SellingPriceRow wanted{std::string(name), *stored, rate};
  Step step;
  step.kind = kPrice;
  if (row > 0) {
    const SellingPriceRow& current = catalogue.SellingPriceTable[static_cast<std::size_t>(row)];
    const RecordBytes before = edit_detail::SellingPriceRowRecord(current);
    const RecordBytes now = edit_detail::SellingPriceRowRecord(wanted);
    // The encoded records are compared, not the typed text, so a price written differently but
    // stored the same writes nothing.
    if (now == before) return EditOutcome{};
    step.type = Step::Type::kUpdate;
    // The file position is row + 1 because the count record comes first in the file: table row 1
    // is record 2.
    step.updates.push_back({row + 1, now});
    step.oldRecords.push_back({row + 1, before});
  } else {
    // Appended after the records the catalogue knows of: a file that holds
    // another count (it could not be loaded) is not written over.
    const std::filesystem::path file = dataFolder / RecordFileName(kPrice);
    std::error_code ec;
    long long count = 0;
    // symlink_status counts a link as present even when its target is missing, so such a link goes
    // through the count check rather than being treated as no file.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)) &&
        (!ReadCount(file, kPrice, &count).ok() || count != catalogue.SellingPriceCount)) {
      return Refused(Status::Corrupt("the selling prices were not loaded from " + PathText(file)),
                     kPrice);
    }
    step.type = Step::Type::kAppend;
    // When the file exists, this is the count that the check above has just matched against the
    // file.
    step.oldCount = catalogue.SellingPriceCount;
    step.records.push_back(edit_detail::SellingPriceRowRecord(wanted));
  }
  return edit_detail::RunSteps(dataFolder, catalogue, {std::move(step)});
}

}  // namespace rgm
