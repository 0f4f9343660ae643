// Byte layout of the four record files of the catalogue. Every reader and
// writer of a record file takes its offsets and widths from here.
//
// A record file is a plain sequence of records of exactly kRecordSize bytes,
// with no header, separator or padding. Record n (counted from 1) occupies
// bytes (n - 1) * kRecordSize to n * kRecordSize - 1. Every field is text in
// the Windows-1252 code page, one byte per character, left-aligned and padded
// with spaces; a longer value is cut to the field width; no terminator.
//
// Record 1 is the count record: the number N of data records as decimal
// digits in the count field (width 50 in the ingredient file, 60 in the
// others), then the marker "v2", then spaces up to the end of the record.
// Records 2 to N + 1 are the data records; bytes after record N + 1 carry no
// meaning.
#pragma once

#include <array>
#include <cstddef>

namespace rgm {

inline constexpr std::size_t kRecordSize = 210;

// The four record files, and the bytes of one record. The first three are
// the catalogue proper; the selling prices are kept apart so that a program
// that knows only those three goes on reading them as before.
enum class RecordKind { kIngredient, kRecipeLine, kMenuLine, kSellingPrice };
using RecordBytes = std::array<char, kRecordSize>;

inline constexpr char kDataFolderName[] = "RecettesQZ";
inline constexpr char kIngredientsFileName[] = "Ingredients.qz1";
inline constexpr char kRecipesFileName[] = "Recettes.qz2";
inline constexpr char kMenusFileName[] = "Menus.qz3";
// The selling prices of the menus. A missing file means that no menu has a
// selling price; it is never an error.
inline constexpr char kSellingPricesFileName[] = "PrixVente.qz4";

// The name of the record file of `kind`, in the data folder.
constexpr const char* RecordFileName(RecordKind kind) {
  switch (kind) {
    case RecordKind::kIngredient:
      return kIngredientsFileName;
    case RecordKind::kRecipeLine:
      return kRecipesFileName;
    case RecordKind::kMenuLine:
      return kMenusFileName;
    case RecordKind::kSellingPrice:
      return kSellingPricesFileName;
  }
  return kIngredientsFileName;
}

// Count record (record 1).
inline constexpr std::size_t kCountOffset = 0;
inline constexpr std::size_t kIngredientCountWidth = 50;
inline constexpr std::size_t kRecipeLineCountWidth = 60;
inline constexpr std::size_t kMenuLineCountWidth = 60;
inline constexpr std::size_t kSellingPriceCountWidth = 60;
inline constexpr char kMarker[] = "v2";
inline constexpr std::size_t kMarkerWidth = 2;
// The marker follows the count field: it lies at offset 50 in the ingredient
// file and at offset 60 in the recipe and menu files.
inline constexpr std::size_t kIngredientMarkerOffset = kIngredientCountWidth;
inline constexpr std::size_t kRecipeLineMarkerOffset = kRecipeLineCountWidth;
inline constexpr std::size_t kMenuLineMarkerOffset = kMenuLineCountWidth;
inline constexpr std::size_t kSellingPriceMarkerOffset = kSellingPriceCountWidth;

// IngredientRecord: data records of the ingredient file.
inline constexpr std::size_t kIngredientNameOffset = 0;
inline constexpr std::size_t kIngredientNameWidth = 50;
inline constexpr std::size_t kIngredientPriceOffset = 50;
inline constexpr std::size_t kIngredientPriceWidth = 10;
inline constexpr std::size_t kIngredientReserved1Offset = 60;
inline constexpr std::size_t kIngredientReserved1Width = 40;
inline constexpr std::size_t kIngredientReserved2Offset = 100;
inline constexpr std::size_t kIngredientReserved2Width = 110;

// RecipeLineRecord: data records of the recipe file, one per ingredient line.
inline constexpr std::size_t kRecipeNameOffset = 0;
inline constexpr std::size_t kRecipeNameWidth = 60;
inline constexpr std::size_t kRecipeIngredientNameOffset = 60;
inline constexpr std::size_t kRecipeIngredientNameWidth = 50;
inline constexpr std::size_t kRecipeQuantityOffset = 110;
inline constexpr std::size_t kRecipeQuantityWidth = 10;
inline constexpr std::size_t kRecipeLineCostOffset = 120;
inline constexpr std::size_t kRecipeLineCostWidth = 10;
inline constexpr std::size_t kRecipeReserved1Offset = 130;
inline constexpr std::size_t kRecipeReserved1Width = 40;
inline constexpr std::size_t kRecipeReserved2Offset = 170;
inline constexpr std::size_t kRecipeReserved2Width = 40;

// MenuLineRecord: data records of the menu file, one per recipe of a menu.
inline constexpr std::size_t kMenuNameOffset = 0;
inline constexpr std::size_t kMenuNameWidth = 60;
inline constexpr std::size_t kMenuRecipeNameOffset = 60;
inline constexpr std::size_t kMenuRecipeNameWidth = 60;
inline constexpr std::size_t kMenuRecipeCostOffset = 120;
inline constexpr std::size_t kMenuRecipeCostWidth = 8;
inline constexpr std::size_t kMenuPartsOffset = 128;
inline constexpr std::size_t kMenuPartsWidth = 2;
inline constexpr std::size_t kMenuReserved1Offset = 130;
inline constexpr std::size_t kMenuReserved1Width = 40;
inline constexpr std::size_t kMenuReserved2Offset = 170;
inline constexpr std::size_t kMenuReserved2Width = 40;

// SellingPriceRecord: data records of the selling-price file, one per menu.
// The price is the price of one portion, tax included, as a number text
// ("12.50"); the VAT rate is a percentage as a number text ("5.5", "10",
// "20").
inline constexpr std::size_t kSellingMenuNameOffset = 0;
inline constexpr std::size_t kSellingMenuNameWidth = 60;
inline constexpr std::size_t kSellingPriceOffset = 60;
inline constexpr std::size_t kSellingPriceWidth = 10;
inline constexpr std::size_t kSellingVatRateOffset = 70;
inline constexpr std::size_t kSellingVatRateWidth = 5;
inline constexpr std::size_t kSellingReserved1Offset = 75;
inline constexpr std::size_t kSellingReserved1Width = 40;
inline constexpr std::size_t kSellingReserved2Offset = 115;
inline constexpr std::size_t kSellingReserved2Width = 95;

static_assert(kIngredientReserved2Offset + kIngredientReserved2Width == kRecordSize);
static_assert(kRecipeReserved2Offset + kRecipeReserved2Width == kRecordSize);
static_assert(kMenuReserved2Offset + kMenuReserved2Width == kRecordSize);
static_assert(kMenuPartsOffset + kMenuPartsWidth == kMenuReserved1Offset);
static_assert(kSellingMenuNameWidth == kMenuNameWidth);
static_assert(kSellingMenuNameOffset + kSellingMenuNameWidth == kSellingPriceOffset);
static_assert(kSellingPriceOffset + kSellingPriceWidth == kSellingVatRateOffset);
static_assert(kSellingVatRateOffset + kSellingVatRateWidth == kSellingReserved1Offset);
static_assert(kSellingReserved1Offset + kSellingReserved1Width == kSellingReserved2Offset);
static_assert(kSellingReserved2Offset + kSellingReserved2Width == kRecordSize);

}  // namespace rgm
