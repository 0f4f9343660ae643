// The edit of the selling price of a menu. What every edit promises, and
// what it returns, is in catalogue/edit_outcome.h; the figures drawn from a
// selling price are in catalogue/costs.h.
#pragma once

#include <filesystem>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/edit_outcome.h"

namespace rgm {

// Sets the selling price of a portion of the menu menuName (tax included, as
// typed) with its VAT rate (vatRate: one of kVatRates of catalogue/costs.h;
// blank gives the default rate). A blank price removes the menu's selling
// price. Refused: a menu name that no menu line bears, trimmed and exactly
// (kNotFound); a price that is not a number, is below 0 or cannot be written
// in 10 characters, and a rate not offered (kInvalidArgument); a new record
// for a selling-price file whose count is not the catalogue's (a file that
// could not be loaded: kCorrupt). Written: the
// selling-price file only: the menu's record in place when it has one,
// otherwise one record appended (the file is created when missing); the file
// rewritten without the menu's records for a blank price. A price and rate
// equal to those stored write nothing.
EditOutcome SetSellingPrice(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                            std::string_view menuName, std::string_view price,
                            std::string_view vatRate);

}  // namespace rgm
