#include "catalogue/catalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <numeric>
#include <system_error>
#include <unordered_set>

#include "catalogue/costs.h"
#include "catalogue/cp1252.h"
#include "catalogue/numbers.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace rgm {
namespace {

// Folded form of the characters U+00C0 to U+00FF ("" keeps the character).
constexpr const char* kLatin1Fold[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   //
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  //
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   //
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

const char* FoldOther(char32_t cp) {
  switch (cp) {
    case 0x0152:
    case 0x0153:
      return "oe";
    case 0x0160:
    case 0x0161:
      return "s";
    case 0x017D:
    case 0x017E:
      return "z";
    case 0x0178:
      return "y";
    default:
      return nullptr;
  }
}

// Appends the primary sort key of s to *key: lower case, accents folded to
// the base letter.
void AppendSortKey(std::string_view s, std::string* keyOut) {
  std::string& key = *keyOut;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80) ++j;
    if (j > i) {
      const std::size_t start = key.size();
      key.resize(start + (j - i));
      char* d = key.data() + start;
      for (; i < j; ++i) {
        const char c = s[i];
        *d++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      }
      continue;
    }
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (i + len > s.size()) len = s.size() - i;
    char32_t cp = 0;
    if (len == 2) cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
    if (len == 3) {
      cp = ((b & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3F);
    }
    const char* folded = nullptr;
    if (cp >= 0xC0 && cp <= 0xFF) {
      folded = kLatin1Fold[cp - 0xC0];
      if (*folded == '\0') folded = nullptr;
    } else if (cp != 0) {
      folded = FoldOther(cp);
    }
    if (folded != nullptr) {
      key += folded;
    } else {
      key.append(s.data() + i, len);
    }
    i += len;
  }
}

std::string SortKey(std::string_view s) {
  std::string key;
  key.reserve(s.size());
  AppendSortKey(s, &key);
  return key;
}

void SetText(std::string_view record, std::size_t offset, std::size_t width, std::string* out) {
  Cp1252ToUtf8(record.substr(offset, width), out);
}

// Re-creates a table with rows 1 to count, all empty. The strings keep their
// memory, so reloading a file of about the same size allocates little.
template <typename Row>
void ResetTable(std::vector<Row>& table, long long count) {
  table.resize(static_cast<std::size_t>(count) + 1);
  for (Row& row : table) row.Clear();
}

// The records of a record file held in memory: record n (n >= 1) is a view
// of the bytes; a record beyond the end, and the missing bytes of a partial
// last record, read as zero bytes. The bytes must outlive the view.
class RecordView {
 public:
  explicit RecordView(std::string_view bytes)
      : bytes_(bytes),
        records_(static_cast<long long>((bytes.size() + kRecordSize - 1) / kRecordSize)) {
    const std::size_t whole = bytes.size() / kRecordSize * kRecordSize;
    if (whole < bytes.size()) {
      std::memcpy(partial_.data(), bytes.data() + whole, bytes.size() - whole);
    }
  }
  long long records() const { return records_; }
  std::string_view Record(long long n) const {
    static const char kZeros[kRecordSize] = {};
    if (n < 1 || n > records_) return std::string_view(kZeros, kRecordSize);
    const std::size_t start = static_cast<std::size_t>(n - 1) * kRecordSize;
    if (start + kRecordSize > bytes_.size()) return std::string_view(partial_.data(), kRecordSize);
    return bytes_.substr(start, kRecordSize);
  }

 private:
  std::string_view bytes_;
  long long records_;
  std::array<char, kRecordSize> partial_{};
};

// Common start of the three loaders: reads the count. Returns false with *out
// filled when the load stops here. source names the bytes in the status.
bool Begin(const RecordView& image, RecordKind kind, std::string_view source, LoadOutcome* out,
           long long* count) {
  RecordBytes first;
  std::memcpy(first.data(), image.Record(1).data(), kRecordSize);
  *count = CountFromRecord(first, kind);
  out->listCleared = true;
  if (*count + 1 - image.records() > kMaxRecordsBeyondEnd) {
    out->ok = false;
    out->status = Status::Corrupt("count far beyond the end of " + std::string(source));
    return false;
  }
  return true;
}

// Turns the name fields of the records taken (raw Windows-1252 bytes, in
// record order) into the items of the selection list. Equal bytes are equal
// texts, so after a full load the repeats are dropped before conversion.
void Finish(const std::vector<std::string_view>& names, LoadOutcome* out) {
  if (out->ok) {
    std::size_t runs = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i == 0 || names[i] != names[i - 1]) ++runs;
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(runs);
    std::string_view previous;
    bool first = true;
    for (std::string_view name : names) {
      // The lines of one recipe or menu mostly follow each other in the file.
      if (!first && !name.empty() && name == previous) continue;
      first = false;
      previous = name;
      if (name.empty() || seen.insert(name).second) out->items.push_back(Cp1252ToUtf8(name));
    }
  } else {
    for (std::string_view name : names) out->items.push_back(Cp1252ToUtf8(name));
  }
  SortSelectionList(out->items, false);
}

// The walk shared by the three loaders: takes the bytes of the file, sets the
// count, re-creates the table when the count is above 0, and fills the row of
// each data record that `taken` accepts with `fill`, collecting its name field
// (at offset 0) for the selection list. `fill` returns false, with out->status
// set, to stop the load there.
template <typename Row, typename Taken, typename Fill>
void FillTable(std::string_view bytes, std::string_view source, RecordKind kind,
               std::size_t nameWidth, long long& count, std::vector<Row>& table, LoadOutcome* out,
               Taken taken, Fill fill) {
  const RecordView image(bytes);
  long long n = 0;
  if (!Begin(image, kind, source, out, &n)) {
    Finish({}, out);
    return;
  }
  count = n;
  if (n > 0) ResetTable(table, n);
  std::vector<std::string_view> names;
  names.reserve(static_cast<std::size_t>(n));
  for (long long r = 2; r <= n + 1; ++r) {
    std::string_view rec = image.Record(r);
    if (!taken(rec)) continue;
    names.push_back(rec.substr(0, nameWidth));
    if (!fill(rec, r, table[static_cast<std::size_t>(r - 1)])) {
      out->ok = false;
      break;
    }
  }
  Finish(names, out);
}

// A load that ran short of memory: the table and the list are emptied (their
// memory given back) and the outcome says that memory was short.
template <typename Row>
void ShortOfMemory(std::string_view source, long long& count, std::vector<Row>& table,
                   LoadOutcome* out) {
  std::vector<Row>().swap(table);
  std::vector<std::string>().swap(out->items);
  count = 0;
  out->ok = false;
  out->outOfMemory = true;
  out->listCleared = true;
  out->status = Status::IoError("not enough memory to load " + std::string(source));
  try {
    table.resize(1);
  } catch (const std::bad_alloc&) {
  }
}

// FillTable, with an allocation failure turned into a failed load.
template <typename Row, typename Taken, typename Fill>
void LoadTable(std::string_view bytes, std::string_view source, RecordKind kind,
               std::size_t nameWidth, long long& count, std::vector<Row>& table, LoadOutcome* out,
               Taken taken, Fill fill) {
  try {
    FillTable(bytes, source, kind, nameWidth, count, table, out, taken, fill);
    return;
  } catch (const std::bad_alloc&) {
  }
  ShortOfMemory(source, count, table, out);
}

}  // namespace

bool SelectionListLess(std::string_view a, std::string_view b) {
  std::string ka = SortKey(a);
  std::string kb = SortKey(b);
  if (ka != kb) return ka < kb;
  return a < b;
}

std::string SelectionSortKey(std::string_view text) { return SortKey(text); }

void SortSelectionList(std::vector<std::string>& items, bool removeDuplicates) {
  if (removeDuplicates) {
    // Once sorted, exactly equal items are neighbours, so removing the
    // repeats first gives the same list and sorts fewer items.
    std::unordered_set<std::string_view> seen;
    seen.reserve(items.size());
    std::vector<bool> keep(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      keep[i] = items[i].empty() || seen.insert(items[i]).second;
    }
    seen.clear();
    std::vector<std::string> unique;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (keep[i]) unique.push_back(std::move(items[i]));
    }
    items = std::move(unique);
  }
  // The keys are built once, side by side in one string; the sort moves small
  // entries that hold where their key lies and where their item lies.
  struct Entry {
    std::size_t keyStart;
    std::size_t keyLength;
    std::size_t item;
  };
  std::size_t total = 0;
  for (const std::string& item : items) total += item.size();
  std::string keys;
  keys.reserve(total + total / 4);
  std::vector<Entry> entries(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::size_t start = keys.size();
    AppendSortKey(items[i], &keys);
    entries[i] = {start, keys.size() - start, i};
  }
  const std::string_view allKeys = keys;
  std::sort(entries.begin(), entries.end(), [&](const Entry& x, const Entry& y) {
    int c =
        allKeys.substr(x.keyStart, x.keyLength).compare(allKeys.substr(y.keyStart, y.keyLength));
    if (c != 0) return c < 0;
    return items[x.item] < items[y.item];
  });
  std::vector<std::string> sorted;
  sorted.reserve(items.size());
  for (const Entry& e : entries) sorted.push_back(std::move(items[e.item]));
  items = std::move(sorted);
}

namespace {

// Which data records the loaders take, and how a record taken fills its row.
bool IngredientTaken(std::string_view rec) { return rec[kIngredientNameOffset] != '\0'; }
bool RecipeLineTaken(std::string_view rec) { return rec[kRecipeNameOffset] != ' '; }
bool MenuLineTaken(std::string_view rec) { return rec[kMenuNameOffset] != ' '; }

// False when the price is not a number (the gram price is then "").
bool FillIngredient(std::string_view rec, IngredientRow& row) {
  SetText(rec, kIngredientNameOffset, kIngredientNameWidth, &row.name);
  SetText(rec, kIngredientPriceOffset, kIngredientPriceWidth, &row.price);
  std::optional<std::string> gram = GramPrice(row.price);
  if (!gram) {
    row.gramPrice.clear();
    return false;
  }
  row.gramPrice = std::move(*gram);
  return true;
}

void FillRecipeLine(std::string_view rec, RecipeLineRow& row) {
  SetText(rec, kRecipeNameOffset, kRecipeNameWidth, &row.recipeName);
  SetText(rec, kRecipeIngredientNameOffset, kRecipeIngredientNameWidth, &row.ingredientName);
  SetText(rec, kRecipeQuantityOffset, kRecipeQuantityWidth, &row.quantity);
  SetText(rec, kRecipeLineCostOffset, kRecipeLineCostWidth, &row.lineCost);
}

void FillMenuLine(std::string_view rec, MenuLineRow& row) {
  Cp1252ToUtf8(TrimSpaces(rec.substr(kMenuNameOffset, kMenuNameWidth)), &row.menuName);
  Cp1252ToUtf8(TrimSpaces(rec.substr(kMenuRecipeNameOffset, kMenuRecipeNameWidth)),
               &row.recipeName);
  SetText(rec, kMenuRecipeCostOffset, kMenuRecipeCostWidth, &row.recipeCost);
  SetText(rec, kMenuPartsOffset, kMenuPartsWidth, &row.parts);
  if (row.parts == "  ") row.parts = "1";
}

bool SellingPriceTaken(std::string_view rec) {
  return !TrimSpaces(rec.substr(kSellingMenuNameOffset, kSellingMenuNameWidth)).empty() &&
         rec[kSellingMenuNameOffset] != '\0';
}

void FillSellingPrice(std::string_view rec, SellingPriceRow& row) {
  Cp1252ToUtf8(TrimSpaces(rec.substr(kSellingMenuNameOffset, kSellingMenuNameWidth)),
               &row.menuName);
  SetText(rec, kSellingPriceOffset, kSellingPriceWidth, &row.price);
  Cp1252ToUtf8(TrimSpaces(rec.substr(kSellingVatRateOffset, kSellingVatRateWidth)), &row.vatRate);
}

void DecodeRow(std::string_view rec, SellingPriceRow& row) {
  if (SellingPriceTaken(rec)) {
    FillSellingPrice(rec, row);
  } else {
    row.Clear();
  }
}

void DecodeRow(std::string_view rec, IngredientRow& row) {
  if (IngredientTaken(rec)) {
    FillIngredient(rec, row);
  } else {
    row.Clear();
  }
}
void DecodeRow(std::string_view rec, RecipeLineRow& row) {
  if (RecipeLineTaken(rec)) {
    FillRecipeLine(rec, row);
  } else {
    row.Clear();
  }
}
void DecodeRow(std::string_view rec, MenuLineRow& row) {
  if (MenuLineTaken(rec)) {
    FillMenuLine(rec, row);
  } else {
    row.Clear();
  }
}

const std::string& NameOf(const IngredientRow& row) { return row.name; }
const std::string& NameOf(const RecipeLineRow& row) { return row.recipeName; }
const std::string& NameOf(const MenuLineRow& row) { return row.menuName; }
const std::string& NameOf(const SellingPriceRow& row) { return row.menuName; }

// One write applied to one table; true when the names of its rows may have
// changed.
template <typename Row>
bool ApplyWrite(const FileWrite& write, long long& count, std::vector<Row>& table) {
  auto view = [](const RecordBytes& r) { return std::string_view(r.data(), r.size()); };
  bool names = false;
  if (write.type == FileWrite::Type::kWhole) {
    const long long n = std::max(0LL, write.count);
    const long long oldCount = std::min<long long>(count, static_cast<long long>(table.size()) - 1);
    const bool known = write.kept.size() == static_cast<std::size_t>(n);
    bool names = !known;
    // Which rows stay, and where from; a row that leaves may take a name
    // out of the list.
    std::vector<char> stays(static_cast<std::size_t>(std::max(0LL, oldCount)) + 1, 0);
    for (long long k = 1; known && k <= n; ++k) {
      const long long from = write.kept[static_cast<std::size_t>(k - 1)];
      const long long source = from < 0 ? -from : from;
      if (source < k || source > oldCount) {
        names = true;  // not a row of this table: nothing known of its name
        continue;
      }
      stays[static_cast<std::size_t>(source)] = 1;
    }
    std::unordered_set<std::string> gone;
    for (long long i = 1; !names && i <= oldCount; ++i) {
      const Row& row = table[static_cast<std::size_t>(i)];
      if (!stays[static_cast<std::size_t>(i)] && !row.empty()) gone.insert(NameOf(row));
    }
    // The rows kept move down in place: a kept row never comes from a row
    // before its new place.
    std::vector<std::pair<long long, std::string>> builtNames;
    for (long long k = 1; known && k <= n; ++k) {
      const long long from = write.kept[static_cast<std::size_t>(k - 1)];
      const long long source = from < 0 ? -from : from;
      if (source < k || source > oldCount) continue;
      if (source != k) {
        table[static_cast<std::size_t>(k)] = std::move(table[static_cast<std::size_t>(source)]);
      }
      if (from < 0) builtNames.emplace_back(k, NameOf(table[static_cast<std::size_t>(k)]));
    }
    table.resize(static_cast<std::size_t>(n) + 1);
    for (const auto& [row, record] : write.records) {
      if (row >= 1 && row <= n) DecodeRow(view(record), table[static_cast<std::size_t>(row)]);
    }
    count = n;
    for (const auto& [k, name] : builtNames) {
      if (NameOf(table[static_cast<std::size_t>(k)]) != name) names = true;
    }
    if (!names && !gone.empty()) {
      for (long long k = 1; k <= n && !gone.empty(); ++k) {
        const Row& row = table[static_cast<std::size_t>(k)];
        if (!row.empty()) gone.erase(NameOf(row));
      }
      names = !gone.empty();
    }
    return names;
  }
  const long long before = count;
  if (write.count >= 0) count = write.count;
  if (table.size() < static_cast<std::size_t>(count) + 1) {
    table.resize(static_cast<std::size_t>(count) + 1);
  }
  for (const auto& [row, record] : write.records) {
    if (row < 1) continue;
    if (table.size() <= static_cast<std::size_t>(row)) table.resize(static_cast<std::size_t>(row) + 1);
    Row& target = table[static_cast<std::size_t>(row)];
    if (row > before) {
      names = true;
      DecodeRow(view(record), target);
      continue;
    }
    const std::string oldName = NameOf(target);
    DecodeRow(view(record), target);
    if (NameOf(target) != oldName) names = true;
  }
  return names;
}

template <typename Row>
std::vector<std::string> ItemsOf(const std::vector<Row>& table, long long count,
                                 std::size_t nameWidth, bool pad) {
  std::vector<std::string> items;
  std::unordered_set<std::string_view> seen;
  const long long n = std::min<long long>(count, static_cast<long long>(table.size()) - 1);
  for (long long i = 1; i <= n; ++i) {
    const Row& row = table[static_cast<std::size_t>(i)];
    if (row.empty()) continue;
    const std::string& name = NameOf(row);
    if (!seen.insert(name).second) continue;
    items.push_back(name);
    if (pad) {
      // The menu name is kept trimmed; its item is the whole field.
      std::size_t chars = 0;
      for (char c : name) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      if (chars < nameWidth) items.back().append(nameWidth - chars, ' ');
    }
  }
  SortSelectionList(items, false);
  return items;
}

LoadOutcome IngredientsFromBytes(std::string_view bytes, std::string_view source,
                                 Catalogue& catalogue) {
  LoadOutcome out;
  out.rubric = Rubric::kIngredients;
  LoadTable(
      bytes, source, RecordKind::kIngredient, kIngredientNameWidth, catalogue.IngredientCount,
      catalogue.IngredientTable, &out,
      IngredientTaken, [&out](std::string_view rec, long long r, IngredientRow& row) {
        if (!FillIngredient(rec, row)) {
          out.status = Status::Corrupt("price of record " + std::to_string(r) + " is not a number");
          return false;
        }
        return true;
      });
  return out;
}

LoadOutcome RecipesFromBytes(std::string_view bytes, std::string_view source,
                             Catalogue& catalogue) {
  LoadOutcome out;
  out.rubric = Rubric::kRecipes;
  LoadTable(
      bytes, source, RecordKind::kRecipeLine, kRecipeNameWidth, catalogue.RecipeLineCount,
      catalogue.RecipeLineTable, &out,
      RecipeLineTaken, [](std::string_view rec, long long, RecipeLineRow& row) {
        FillRecipeLine(rec, row);
        return true;
      });
  return out;
}

LoadOutcome MenusFromBytes(std::string_view bytes, std::string_view source, Catalogue& catalogue) {
  LoadOutcome out;
  out.rubric = Rubric::kMenus;
  LoadTable(
      bytes, source, RecordKind::kMenuLine, kMenuNameWidth, catalogue.MenuLineCount,
      catalogue.MenuLineTable, &out,
      MenuLineTaken, [](std::string_view rec, long long, MenuLineRow& row) {
        FillMenuLine(rec, row);
        return true;
      });
  return out;
}

LoadOutcome SellingPricesFromBytes(std::string_view bytes, std::string_view source,
                                   Catalogue& catalogue) {
  LoadOutcome out;
  out.rubric = Rubric::kMenus;
  catalogue.SellingPriceCount = 0;
  ResetTable(catalogue.SellingPriceTable, 0);
  if (bytes.empty()) {
    out.listCleared = true;
    return out;
  }
  LoadTable(
      bytes, source, RecordKind::kSellingPrice, kSellingMenuNameWidth, catalogue.SellingPriceCount,
      catalogue.SellingPriceTable, &out,
      SellingPriceTaken, [](std::string_view rec, long long, SellingPriceRow& row) {
        FillSellingPrice(rec, row);
        return true;
      });
  if (!out.ok) {
    catalogue.SellingPriceCount = 0;
    ResetTable(catalogue.SellingPriceTable, 0);
  }
  return out;
}

// Reads the record file `name` of dataFolder whole and hands its bytes to
// `load`; a file that cannot be read stops the load before the list is
// reached, and memory too short to hold the file is a load short of memory
// (the table `count` and `table` of the rubric emptied).
template <typename Row, typename Load>
LoadOutcome LoadFile(const std::filesystem::path& dataFolder, const char* name, Rubric rubric,
                     long long& count, std::vector<Row>& table, Load load) {
  const std::filesystem::path file = dataFolder / name;
  LoadOutcome out;
  out.rubric = rubric;
  std::string bytes;
  Status s;
  try {
    s = ReadFileBytes(file, &bytes);
  } catch (const std::bad_alloc&) {
    ShortOfMemory(PathText(file), count, table, &out);
    return out;
  }
  if (!s.ok()) {
    out.ok = false;
    out.status = s;
    return out;
  }
  return load(bytes, PathText(file));
}

}  // namespace

LoadOutcome LoadIngredientsFromBytes(std::string_view bytes, Catalogue& catalogue) {
  return IngredientsFromBytes(bytes, kIngredientsFileName, catalogue);
}

LoadOutcome LoadRecipesFromBytes(std::string_view bytes, Catalogue& catalogue) {
  return RecipesFromBytes(bytes, kRecipesFileName, catalogue);
}

LoadOutcome LoadMenusFromBytes(std::string_view bytes, Catalogue& catalogue) {
  return MenusFromBytes(bytes, kMenusFileName, catalogue);
}

std::array<LoadOutcome, 3> LoadAllFromBytes(std::string_view ingredients, std::string_view recipes,
                                            std::string_view menus, Catalogue& catalogue) {
  return {LoadIngredientsFromBytes(ingredients, catalogue),
          LoadRecipesFromBytes(recipes, catalogue), LoadMenusFromBytes(menus, catalogue)};
}

LoadOutcome LoadIngredients(const std::filesystem::path& dataFolder, Catalogue& catalogue) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dataFolder, ec)) {
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) {
      LoadOutcome out;
      out.rubric = Rubric::kIngredients;
      out.ok = false;
      out.status = Status::IoError("cannot create " + PathText(dataFolder) + ": " + ec.message());
      return out;
    }
  }
  return LoadFile(dataFolder, kIngredientsFileName, Rubric::kIngredients, catalogue.IngredientCount,
                  catalogue.IngredientTable,
                  [&](std::string_view bytes, const std::string& source) {
                    return IngredientsFromBytes(bytes, source, catalogue);
                  });
}

LoadOutcome LoadRecipes(const std::filesystem::path& dataFolder, Catalogue& catalogue) {
  return LoadFile(dataFolder, kRecipesFileName, Rubric::kRecipes, catalogue.RecipeLineCount,
                  catalogue.RecipeLineTable,
                  [&](std::string_view bytes, const std::string& source) {
                    return RecipesFromBytes(bytes, source, catalogue);
                  });
}

LoadOutcome LoadMenus(const std::filesystem::path& dataFolder, Catalogue& catalogue) {
  return LoadFile(dataFolder, kMenusFileName, Rubric::kMenus, catalogue.MenuLineCount,
                  catalogue.MenuLineTable, [&](std::string_view bytes, const std::string& source) {
                    return MenusFromBytes(bytes, source, catalogue);
                  });
}

LoadOutcome LoadSellingPricesFromBytes(std::string_view bytes, Catalogue& catalogue) {
  return SellingPricesFromBytes(bytes, kSellingPricesFileName, catalogue);
}

LoadOutcome LoadSellingPrices(const std::filesystem::path& dataFolder, Catalogue& catalogue) {
  std::error_code ec;
  if (!std::filesystem::exists(dataFolder / kSellingPricesFileName, ec)) {
    return SellingPricesFromBytes(std::string_view(), kSellingPricesFileName, catalogue);
  }
  LoadOutcome out =
      LoadFile(dataFolder, kSellingPricesFileName, Rubric::kMenus, catalogue.SellingPriceCount,
               catalogue.SellingPriceTable, [&](std::string_view bytes, const std::string& source) {
                 return SellingPricesFromBytes(bytes, source, catalogue);
               });
  if (!out.ok) {
    catalogue.SellingPriceCount = 0;
    ResetTable(catalogue.SellingPriceTable, 0);
  }
  return out;
}

long long SellingPriceRowOf(const Catalogue& catalogue, std::string_view menuName) {
  menuName = TrimSpaces(menuName);
  for (long long i = 1; i <= catalogue.SellingPriceCount; ++i) {
    const SellingPriceRow& row = catalogue.SellingPriceTable[static_cast<std::size_t>(i)];
    if (!row.empty() && row.menuName == menuName) return i;
  }
  return 0;
}

std::array<LoadOutcome, 3> LoadAll(const std::filesystem::path& dataFolder, Catalogue& catalogue,
                                   LoadOutcome* sellingPrices) {
  std::array<LoadOutcome, 3> outcomes = {LoadIngredients(dataFolder, catalogue),
                                         LoadRecipes(dataFolder, catalogue),
                                         LoadMenus(dataFolder, catalogue)};
  LoadOutcome prices = LoadSellingPrices(dataFolder, catalogue);
  if (sellingPrices != nullptr) *sellingPrices = std::move(prices);
  return outcomes;
}

std::array<bool, 3> ApplyChange(Catalogue& catalogue, const CatalogueChange& change) {
  std::array<bool, 3> names{};
  for (const FileWrite& write : change.writes) {
    bool changed = false;
    switch (write.kind) {
      case RecordKind::kIngredient:
        changed = ApplyWrite(write, catalogue.IngredientCount, catalogue.IngredientTable);
        break;
      case RecordKind::kRecipeLine:
        changed = ApplyWrite(write, catalogue.RecipeLineCount, catalogue.RecipeLineTable);
        break;
      case RecordKind::kMenuLine:
        changed = ApplyWrite(write, catalogue.MenuLineCount, catalogue.MenuLineTable);
        break;
      case RecordKind::kSellingPrice:
        // No selection list shows the selling prices.
        ApplyWrite(write, catalogue.SellingPriceCount, catalogue.SellingPriceTable);
        break;
    }
    if (changed) names[static_cast<std::size_t>(write.kind)] = true;
  }
  return names;
}

std::vector<std::string> SelectionItems(const Catalogue& catalogue, Rubric rubric) {
  switch (rubric) {
    case Rubric::kIngredients:
      return ItemsOf(catalogue.IngredientTable, catalogue.IngredientCount, kIngredientNameWidth,
                     false);
    case Rubric::kRecipes:
      return ItemsOf(catalogue.RecipeLineTable, catalogue.RecipeLineCount, kRecipeNameWidth, false);
    case Rubric::kMenus:
      break;
  }
  return ItemsOf(catalogue.MenuLineTable, catalogue.MenuLineCount, kMenuNameWidth, true);
}

}  // namespace rgm
