// The machinery under the edits (catalogue/edit_outcome.h): name matching,
// the writes of one edit with their undo, and the records of a rewritten
// file. Not for windows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/edit_outcome.h"
#include "catalogue/names.h"
#include "catalogue/record_file.h"

namespace rgm::edit_detail {

// Decides whether a name written in a record (candidate) and a name given
// for an item (key) name the same item: the same trimmed text, or the same
// ignoring case unless both are the exact names of items (two recipes "Tarte"
// and "tarte" stay two). isItemName tells, and is asked once per text.
class ItemMatcher {
 public:
  explicit ItemMatcher(std::function<bool(std::string_view)> isItemName)
      : isItemName_(std::move(isItemName)) {}
  bool Same(std::string_view candidate, std::string_view key);

 private:
  bool IsItemName(std::string_view name);
  std::function<bool(std::string_view)> isItemName_;
  std::unordered_map<std::string, bool> known_;
};

ItemMatcher IngredientMatcher(const Catalogue& catalogue);
ItemMatcher RecipeMatcher(const Catalogue& catalogue);

// The trimmed text that a name becomes once stored in a field of width.
std::string StoredName(std::string_view name, std::size_t width);

RecordBytes IngredientRowRecord(const IngredientRow& row);
RecordBytes RecipeRowRecord(const RecipeLineRow& row);
RecordBytes MenuRowRecord(const MenuLineRow& row);
RecordBytes SellingPriceRowRecord(const SellingPriceRow& row);

struct Step;

// The rewrite of the selling-price file without the prices of the menus that
// `gone` names (given a trimmed menu name). False, with no step, when no
// price would go: the file is then not written.
bool DropSellingPrices(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                       const std::function<bool(std::string_view)>& gone, Step* step);

// One write of an edit.
struct Step {
  enum class Type { kAppend, kUpdate, kRewrite, kRemove, kEmptyFile };
  RecordKind kind = RecordKind::kIngredient;
  Type type = Type::kAppend;
  long long oldCount = 0;                // kAppend: the count before
  std::vector<RecordBytes> records;      // kAppend, kRewrite
  std::vector<RecordUpdate> updates;     // kUpdate
  std::vector<RecordUpdate> oldRecords;  // kUpdate: the records as the table holds them
  // kRewrite: for each record, the table row whose file record it copies
  // unchanged, or minus the row it was built from (see FileWrite::kept).
  std::vector<long long> from;
};

// Runs the steps in order; on a failure puts back what was written (see
// edit_outcome.h) and reports the file that failed. On success the outcome's
// change holds what the steps wrote.
EditOutcome RunSteps(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                     const std::vector<Step>& steps);

// The records of a rewrite of one file: the rows 1..count of its table that
// keep(i) accepts, in order; a row for which changed(i) is true is built by
// build(i), every other one is copied from the file's own record when the
// file still matches the table (same count, same skipped rows), or built from
// its row otherwise. *from (when given) gets, for each record, the row it
// copies unchanged from the file, or minus the row of a record built.
Status RewriteRecords(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                      RecordKind kind, const std::function<bool(long long)>& keep,
                      const std::function<bool(long long)>& changed,
                      const std::function<RecordBytes(long long)>& build,
                      std::vector<RecordBytes>* out, std::vector<long long>* from = nullptr);

EditOutcome Refused(Status status, RecordKind file);

}  // namespace rgm::edit_detail
