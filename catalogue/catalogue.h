// The in-memory catalogue and its loaders.
//
// The Catalogue mirrors the record files of the data folder. Each table
// is indexed like the rows of the program: row i (1 <= i <= count) holds
// record i + 1 of its file, so table[i] is row i and table[0] is an unused
// empty row. A table always holds at least count + 1 entries. A row whose
// record was skipped stays empty (all its texts are ""). Every user of a
// table walks rows 1 to its count and ignores empty rows.
//
// A loader reads its whole file in one read (or takes its bytes, see
// LoadIngredientsFromBytes), fills its table and returns its
// status and the items of the selection list (their number is the count the
// rubric shows). All texts are UTF-8. The texts the window builds from an
// outcome (captions, messages) belong to the window.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/status.h"
#include "catalogue/record_format.h"

namespace rgm {

struct IngredientRow {
  std::string name;       // the 50-character name field as stored, spaces included
  std::string price;      // the 10-character price field as stored
  std::string gramPrice;  // gram-price text ("00.01250"), or "0" for a price not above 0
  bool empty() const { return name.empty() && price.empty() && gramPrice.empty(); }
  void Clear() {
    name.clear();
    price.clear();
    gramPrice.clear();
  }
};

struct RecipeLineRow {
  std::string recipeName;      // 60 characters as stored
  std::string ingredientName;  // 50 characters as stored
  std::string quantity;        // 10 characters as stored
  std::string lineCost;        // 10 characters as stored
  bool empty() const {
    return recipeName.empty() && ingredientName.empty() && quantity.empty() && lineCost.empty();
  }
  void Clear() {
    recipeName.clear();
    ingredientName.clear();
    quantity.clear();
    lineCost.clear();
  }
};

struct MenuLineRow {
  std::string menuName;    // trimmed of spaces at both ends
  std::string recipeName;  // trimmed of spaces at both ends
  std::string recipeCost;  // 8 characters as stored
  std::string parts;       // 2 characters as stored, or "1" for two spaces
  bool empty() const {
    return menuName.empty() && recipeName.empty() && recipeCost.empty() && parts.empty();
  }
  void Clear() {
    menuName.clear();
    recipeName.clear();
    recipeCost.clear();
    parts.clear();
  }
};

// The selling price of one menu.
struct SellingPriceRow {
  std::string menuName;  // trimmed of spaces at both ends
  std::string price;     // 10 characters as stored: the price of a portion, tax included
  std::string vatRate;   // trimmed: the VAT rate in percent ("5.5", "10", "20")
  bool empty() const { return menuName.empty() && price.empty() && vatRate.empty(); }
  void Clear() {
    menuName.clear();
    price.clear();
    vatRate.clear();
  }
};

struct Catalogue {
  long long IngredientCount = 0;
  long long RecipeLineCount = 0;
  long long MenuLineCount = 0;
  long long SellingPriceCount = 0;
  std::vector<IngredientRow> IngredientTable = std::vector<IngredientRow>(1);
  std::vector<RecipeLineRow> RecipeLineTable = std::vector<RecipeLineRow>(1);
  std::vector<MenuLineRow> MenuLineTable = std::vector<MenuLineRow>(1);
  std::vector<SellingPriceRow> SellingPriceTable = std::vector<SellingPriceRow>(1);
};

// The row of SellingPriceTable that holds the selling price of the menu
// menuName (names compared trimmed, exactly): the first such row, or 0 when
// the menu has none.
long long SellingPriceRowOf(const Catalogue& catalogue, std::string_view menuName);

// The three rubrics of the catalogue, one per record file.
enum class Rubric { kIngredients, kRecipes, kMenus };

// One write of an edit to one record file, as the catalogue in memory takes
// it (ApplyChange).
//   kRecords: each record of `records` was written at its row (row i is
//             record i + 1): rows up to the count before were changed in
//             place, rows past it appended; the count is then `count`, or
//             stays when `count` is -1.
//   kWhole:   the file was written whole and holds `count` rows: row k
//             (from 1) is row kept[k - 1] of the table before the write, its
//             record copied unchanged, when kept[k - 1] > 0; when it is
//             below 0, row k is in `records` and was built from row
//             -kept[k - 1]. An empty `kept` means every row is in `records`.
struct FileWrite {
  enum class Type { kRecords, kWhole };
  RecordKind kind = RecordKind::kIngredient;
  Type type = Type::kRecords;
  long long count = -1;
  std::vector<std::pair<long long, RecordBytes>> records;
  std::vector<long long> kept;
};

// What an edit wrote, write by write in the order of the writes.
struct CatalogueChange {
  std::vector<FileWrite> writes;
  bool empty() const { return writes.empty(); }
};

// Makes the catalogue hold, for every file the change wrote, what a load of
// that file gives once the change is on disk (the count and rows 1 to count;
// a record is read as the loaders read it, skipped records giving empty
// rows). Nothing is read from the disk. The result tells, per record kind,
// whether the names of the selection list may have changed: a row appended,
// a file written whole, or a row whose name field changed.
std::array<bool, 3> ApplyChange(Catalogue& catalogue, const CatalogueChange& change);

// The items of the selection list of a rubric as a complete load of its file
// gives them (LoadOutcome::items), built from the catalogue in memory.
std::vector<std::string> SelectionItems(const Catalogue& catalogue, Rubric rubric);

// What a load gives the main window.
struct LoadOutcome {
  Rubric rubric = Rubric::kIngredients;

  // False when the load stopped on a failure: a file that cannot be opened or
  // read, a price above 0 that is not a number as a whole, or a count that
  // reaches more than kMaxRecordsBeyondEnd records past the end of the file
  // (only a damaged count field does that; the count and the table are then
  // left as they were). The table keeps what was read so far.
  bool ok = true;
  Status status;  // the cause, for the developer

  // True when memory ran short while loading (an allocation failed): the
  // table is left empty with a count of 0, and so is the list. The window
  // must not go on with this catalogue.
  bool outOfMemory = false;

  // True when the selection list was cleared: the window replaces its items
  // with `items`. False (a failure before the list was reached) leaves the
  // list as it was.
  bool listCleared = false;
  // The items of the selection list, in display order. After a full load:
  // sorted without regard to case or accents (French order), with each run
  // of equal non-empty items reduced to one. After a failure: the items read
  // so far, sorted, duplicates kept.
  std::vector<std::string> items;
};

// Reads "Ingredients.qz1" of dataFolder (the "RecettesQZ" folder) into
// IngredientCount and IngredientTable, creating dataFolder and the file when
// missing. Records whose name starts with a NUL byte are skipped. When the
// count is 0 the table keeps its earlier rows; otherwise it is re-created
// with count empty rows before the records are read.
LoadOutcome LoadIngredients(const std::filesystem::path& dataFolder, Catalogue& catalogue);

// Reads "Recettes.qz2" into RecipeLineCount and RecipeLineTable (the file is
// created when missing, the folder is not). Records whose recipe name starts
// with a space are skipped; records past the end of the file read as NUL
// bytes and are taken.
LoadOutcome LoadRecipes(const std::filesystem::path& dataFolder, Catalogue& catalogue);

// Reads "Menus.qz3" into MenuLineCount and MenuLineTable, as LoadRecipes.
LoadOutcome LoadMenus(const std::filesystem::path& dataFolder, Catalogue& catalogue);

// Reads "PrixVente.qz4" into SellingPriceCount and SellingPriceTable (the
// table is always re-created: a count of 0 leaves no row). A missing file
// gives no selling prices and is not created. Records whose menu name is
// blank (spaces or NUL bytes) are skipped. The outcome's rubric is kMenus
// (its list is of no use to a window). A failure (the
// file cannot be read, a damaged count) leaves no selling prices.
LoadOutcome LoadSellingPrices(const std::filesystem::path& dataFolder, Catalogue& catalogue);

// LoadIngredients, then LoadRecipes, then LoadMenus, each one run whatever
// the outcome of the one before, then LoadSellingPrices, whose outcome goes
// to *sellingPrices when given.
std::array<LoadOutcome, 3> LoadAll(const std::filesystem::path& dataFolder, Catalogue& catalogue,
                                   LoadOutcome* sellingPrices = nullptr);

// The same loaders on the bytes of a record file already in memory (an
// imported file, a fuzzer's input): the bytes play the part of the whole
// file, read in one read, and everything else is as above (the count, the
// records taken, the table, the outcome). The file layer stays with the
// loaders above, which read the file and hand its bytes to these.
LoadOutcome LoadIngredientsFromBytes(std::string_view bytes, Catalogue& catalogue);
LoadOutcome LoadRecipesFromBytes(std::string_view bytes, Catalogue& catalogue);
LoadOutcome LoadMenusFromBytes(std::string_view bytes, Catalogue& catalogue);
LoadOutcome LoadSellingPricesFromBytes(std::string_view bytes, Catalogue& catalogue);

// LoadIngredientsFromBytes, then LoadRecipesFromBytes, then LoadMenusFromBytes.
std::array<LoadOutcome, 3> LoadAllFromBytes(std::string_view ingredients, std::string_view recipes,
                                            std::string_view menus, Catalogue& catalogue);

// The ordering of the selection lists: without regard to case, accented
// letters compared as their base letter (é as e, œ as oe, ß as ss) first;
// names equal that way are ordered by their exact characters, so that equal
// names always end up next to each other.
bool SelectionListLess(std::string_view a, std::string_view b);

// The first key of that ordering: the text in lower case with accented
// letters and ligatures folded to their base letters ("Œufs" gives "oeufs").
// SelectionListLess(a, b) compares SelectionSortKey of a and b byte by byte,
// then, when they are equal, a and b themselves byte by byte. For callers
// that sort many texts and build each key once.
std::string SelectionSortKey(std::string_view text);

// Sorts items by SelectionListLess, then reduces each run of exactly equal
// non-empty items to one.
void SortSelectionList(std::vector<std::string>& items, bool removeDuplicates);

}  // namespace rgm
