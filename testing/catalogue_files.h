// Builds records field by field and writes small record files for the window
// tests: a count record followed by one data record per entry; reads files
// back byte for byte.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace rgm::testing {

// One ingredient as a record holds it: name and price, both as text.
struct IngredientEntry {
  std::string name;
  std::string price;
};

// One line of a recipe: the recipe it belongs to, the ingredient, its quantity and its cost, all
// as text.
struct RecipeLineEntry {
  std::string recipeName;
  std::string ingredientName;
  std::string quantity;
  std::string lineCost;
};

// One line of a menu: the menu, a recipe, the recipe's cost and the number of parts.
struct MenuLineEntry {
  std::string menuName;
  std::string recipeName;
  std::string recipeCost;
  std::string parts;
};

// A short name over the catalogue's record builder, for building record lists by hand.
inline RecordBytes Ingredient(const std::string& name, const std::string& price) {
  return MakeIngredientRecord(name, price);
}

inline RecordBytes RecipeLine(const std::string& recipe, const std::string& ingredient,
                              const std::string& quantity, const std::string& cost) {
  return MakeRecipeLineRecord(recipe, ingredient, quantity, cost);
}

inline RecordBytes MenuLine(const std::string& menu, const std::string& recipe,
                            const std::string& cost, const std::string& parts) {
  return MakeMenuLineRecord(menu, recipe, cost, parts);
}

// Recreates the file from scratch. Its folder is made if needed and the old content truncated. The
// count record, holding the number of records, comes first, then each record in list order; an
// empty list gives a file of the count record alone.
inline void WriteRecords(const std::filesystem::path& file, RecordKind kind,
                         const std::vector<RecordBytes>& records) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const RecordBytes count = MakeCountRecord(kind, static_cast<long long>(records.size()));
  out.write(count.data(), count.size());
  for (const RecordBytes& record : records) out.write(record.data(), record.size());
}

// The records of the three files.
struct Records {
  // WriteCatalogue writes each list to its own file.
  std::vector<RecordBytes> ingredients, recipeLines, menuLines;
};

// Writes the three record files of `records` in the data folder.
inline void WriteCatalogue(const std::filesystem::path& dataFolder, const Records& records) {
  // Each file's count record carries the record kind that matches the file.
  WriteRecords(dataFolder / kIngredientsFileName, RecordKind::kIngredient, records.ingredients);
  WriteRecords(dataFolder / kRecipesFileName, RecordKind::kRecipeLine, records.recipeLines);
  WriteRecords(dataFolder / kMenusFileName, RecordKind::kMenuLine, records.menuLines);
}

// The bytes of a record file holding `records`.
inline QByteArray RecordFileBytes(RecordKind kind, const std::vector<RecordBytes>& records) {
  QByteArray out;
  // Uses the same layout as WriteRecords, so a test can compare a written file against these bytes
  // one by one.
  const RecordBytes head = MakeCountRecord(kind, static_cast<long long>(records.size()));
  out.append(head.data(), head.size());
  for (const RecordBytes& r : records) out.append(r.data(), r.size());
  return out;
}

// The bytes of a file, "<missing>" when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return f.readAll();
}

// Creates the folder first; returns false when the file cannot be opened or not every byte is
// written.
inline bool WriteAll(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

// Turns the entries into records in order, so the file keeps the order of the list.
inline void WriteIngredients(const std::filesystem::path& dataFolder,
                             const std::vector<IngredientEntry>& entries) {
  std::vector<RecordBytes> records;
  for (const IngredientEntry& e : entries) records.push_back(Ingredient(e.name, e.price));
  WriteRecords(dataFolder / kIngredientsFileName, RecordKind::kIngredient, records);
}

inline void WriteRecipes(const std::filesystem::path& dataFolder,
                         const std::vector<RecipeLineEntry>& entries) {
  // Same as WriteIngredients, with four text fields per recipe line.
  std::vector<RecordBytes> records;
  for (const RecipeLineEntry& e : entries) {
    records.push_back(RecipeLine(e.recipeName, e.ingredientName, e.quantity, e.lineCost));
  }
  WriteRecords(dataFolder / kRecipesFileName, RecordKind::kRecipeLine, records);
}

inline void WriteMenus(const std::filesystem::path& dataFolder,
                       const std::vector<MenuLineEntry>& entries) {
  // Same as WriteIngredients, with four text fields per menu line.
  std::vector<RecordBytes> records;
  for (const MenuLineEntry& e : entries) {
    records.push_back(MenuLine(e.menuName, e.recipeName, e.recipeCost, e.parts));
  }
  WriteRecords(dataFolder / kMenusFileName, RecordKind::kMenuLine, records);
}

}  // namespace rgm::testing
