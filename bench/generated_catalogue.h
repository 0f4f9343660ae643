// The catalogues that the benchmarks run on, at two sizes, written by the
// program's own record rules.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/costs.h"
#include "catalogue/numbers.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace rgm::bench {

struct CatalogueSize {
  int ingredients;
  int recipeLines;
  int menuLines;
};

// Size 0 and size 1 (10 times the records).
inline constexpr CatalogueSize kCatalogueSizes[] = {{1000, 10000, 2000}, {10000, 100000, 20000}};

// Ends the program with the message of `s` when it is not ok.
inline void CheckOrExit(const Status& s) {
  if (!s.ok()) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    std::exit(1);
  }
}

// Writes the three record files of a catalogue of the given size into
// `dataFolder` (created when missing): recipes of 10 lines, menus of 4
// recipes, names with accents, gram prices, line costs and recipe costs
// computed by the program's own rules. Most recipes are written whole; one
// line in ten was added later and lies among the lines of other recipes, as
// appends leave them. One menu line in five has the parts field blank (1
// part). The same size always gives the same bytes. Ends the program with a
// message when a file cannot be written.
inline void GenerateCatalogue(const std::filesystem::path& dataFolder, const CatalogueSize& size) {
  std::filesystem::create_directories(dataFolder);
  std::mt19937 rng(42);
  std::vector<RecordBytes> records;
  std::vector<std::string> ingredientNames, gramPrices;
  for (int i = 0; i < size.ingredients; ++i) {
    std::string name = "Ingrédient crème n°" + std::to_string(i * 7919 % size.ingredients);
    std::string price = PlainText((rng() % 100000) / 100.0);
    records.push_back(MakeIngredientRecord(name, price));
    ingredientNames.push_back(name);
    gramPrices.push_back(*GramPrice(price));
  }
  CheckOrExit(Rewrite(dataFolder / kIngredientsFileName, RecordKind::kIngredient, records));

  records.clear();
  const int recipes = size.recipeLines / 10;
  std::vector<std::vector<std::string>> recipeLineCosts(static_cast<std::size_t>(recipes));
  for (int i = 0; i < size.recipeLines; ++i) {
    int recipe = i % 10 == 9 ? static_cast<int>(rng() % static_cast<unsigned>(recipes)) : i / 10;
    std::size_t ing = rng() % ingredientNames.size();
    std::string quantity = std::to_string(rng() % 2000 + 1);
    std::string cost = *LineCost(quantity, gramPrices[ing]);
    records.push_back(MakeRecipeLineRecord("Recette gâteau " + std::to_string(recipe),
                                           ingredientNames[ing], quantity, cost));
    recipeLineCosts[static_cast<std::size_t>(recipe)].push_back(cost);
  }
  CheckOrExit(Rewrite(dataFolder / kRecipesFileName, RecordKind::kRecipeLine, records));

  records.clear();
  for (int i = 0; i < size.menuLines; ++i) {
    std::size_t recipe = rng() % recipeLineCosts.size();
    std::vector<std::string_view> costs(recipeLineCosts[recipe].begin(),
                                        recipeLineCosts[recipe].end());
    records.push_back(MakeMenuLineRecord(
        "Menu été " + std::to_string(i / 4), "Recette gâteau " + std::to_string(recipe),
        *FitNumberText(*RecipeCostText(costs), kMenuRecipeCostWidth),
        i % 5 == 0 ? "" : std::to_string(rng() % 12 + 1)));
  }
  CheckOrExit(Rewrite(dataFolder / kMenusFileName, RecordKind::kMenuLine, records));
}

// The ingredient and the recipe that the edit benchmarks change and delete.
inline constexpr char kPricedIngredient[] = "Ingrédient du banc d'essai";
inline constexpr char kSharedRecipe[] = "Recette servie partout";

// The catalogue of GenerateCatalogue at size `sizeIndex`, plus
// kPricedIngredient used by 100 recipe lines (1 000 at size 1), one in each
// of as many recipes, and kSharedRecipe, of 5 lines, used by 50 menu lines
// (500 at size 1).
inline void GenerateEditedCatalogue(const std::filesystem::path& folder, int sizeIndex) {
  GenerateCatalogue(folder, kCatalogueSizes[sizeIndex]);
  const int lines = sizeIndex == 0 ? 100 : 1000;
  const int menus = sizeIndex == 0 ? 50 : 500;
  Catalogue cat;
  LoadAll(folder, cat);
  CheckOrExit(Append(folder / kIngredientsFileName, RecordKind::kIngredient, cat.IngredientCount,
                     {MakeIngredientRecord(kPricedIngredient, "7.5")}));
  std::vector<RecordBytes> records;
  for (int i = 0; i < lines; ++i) {
    records.push_back(MakeRecipeLineRecord("Recette gâteau " + std::to_string(i * 7),
                                           kPricedIngredient, std::to_string(100 + i), "0.75"));
  }
  for (int i = 0; i < 5; ++i) {
    records.push_back(MakeRecipeLineRecord(kSharedRecipe, "Ingrédient crème n°" + std::to_string(i),
                                           "250", "02.50"));
  }
  CheckOrExit(
      Append(folder / kRecipesFileName, RecordKind::kRecipeLine, cat.RecipeLineCount, records));
  records.clear();
  for (int i = 0; i < menus; ++i) {
    records.push_back(MakeMenuLineRecord("Menu du banc " + std::to_string(i), kSharedRecipe, "12.5",
                                         std::to_string(i % 9 + 1)));
  }
  CheckOrExit(Append(folder / kMenusFileName, RecordKind::kMenuLine, cat.MenuLineCount, records));
}

}  // namespace rgm::bench
