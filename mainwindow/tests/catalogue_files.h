// Writes small record files for the window tests: a count record followed by
// one data record per entry, built field by field.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace rgm::testing {

// Fields are given as text, the price included, and are written into fixed-width fields by
// SetFieldText.
struct IngredientEntry {
  std::string name;
  std::string price;
};

// One recipe line: the recipe it belongs to, one ingredient, its quantity and the cost of the
// line.
struct RecipeLineEntry {
  std::string recipeName;
  std::string ingredientName;
  std::string quantity;
  std::string lineCost;
};

// One menu line: the menu it belongs to, one recipe, that recipe's cost and its parts.
struct MenuLineEntry {
  std::string menuName;
  std::string recipeName;
  std::string recipeCost;
  std::string parts;
};

// The file is replaced: parent folders are created, the file is truncated, a count record of
// `kind` holding records.size() is written, then each record in order. An empty list gives a file
// holding only the count record.
inline void WriteRecords(const std::filesystem::path& file, RecordKind kind,
                         const std::vector<RecordBytes>& records) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const RecordBytes count = MakeCountRecord(kind, static_cast<long long>(records.size()));
  out.write(count.data(), count.size());
  for (const RecordBytes& record : records) out.write(record.data(), record.size());
}

inline void WriteIngredients(const std::filesystem::path& dataFolder,
                             const std::vector<IngredientEntry>& entries) {
  std::vector<RecordBytes> records;
  for (const IngredientEntry& e : entries) {
    // Each entry starts from BlankRecord, so every byte outside the two fields set below keeps its
    // blank value.
    RecordBytes r = BlankRecord();
    SetFieldText(r, kIngredientNameOffset, kIngredientNameWidth, e.name);
    SetFieldText(r, kIngredientPriceOffset, kIngredientPriceWidth, e.price);
    records.push_back(r);
  }
  WriteRecords(dataFolder / kIngredientsFileName, RecordKind::kIngredient, records);
}

// Same layout as WriteIngredients, with four fields per entry, written to kRecipesFileName as
// kRecipeLine records.
inline void WriteRecipes(const std::filesystem::path& dataFolder,
                         const std::vector<RecipeLineEntry>& entries) {
  std::vector<RecordBytes> records;
  for (const RecipeLineEntry& e : entries) {
    RecordBytes r = BlankRecord();
    SetFieldText(r, kRecipeNameOffset, kRecipeNameWidth, e.recipeName);
    SetFieldText(r, kRecipeIngredientNameOffset, kRecipeIngredientNameWidth, e.ingredientName);
    SetFieldText(r, kRecipeQuantityOffset, kRecipeQuantityWidth, e.quantity);
    SetFieldText(r, kRecipeLineCostOffset, kRecipeLineCostWidth, e.lineCost);
    records.push_back(r);
  }
  WriteRecords(dataFolder / kRecipesFileName, RecordKind::kRecipeLine, records);
}

// Same layout again, with four menu fields per entry, written to kMenusFileName as kMenuLine
// records.
inline void WriteMenus(const std::filesystem::path& dataFolder,
                       const std::vector<MenuLineEntry>& entries) {
  std::vector<RecordBytes> records;
  for (const MenuLineEntry& e : entries) {
    RecordBytes r = BlankRecord();
    SetFieldText(r, kMenuNameOffset, kMenuNameWidth, e.menuName);
    SetFieldText(r, kMenuRecipeNameOffset, kMenuRecipeNameWidth, e.recipeName);
    SetFieldText(r, kMenuRecipeCostOffset, kMenuRecipeCostWidth, e.recipeCost);
    SetFieldText(r, kMenuPartsOffset, kMenuPartsWidth, e.parts);
    records.push_back(r);
  }
  WriteRecords(dataFolder / kMenusFileName, RecordKind::kMenuLine, records);
}

}  // namespace rgm::testing
