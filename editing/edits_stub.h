// Temporary: the three creating edits, until catalogue/edits.h lands.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "catalogue/catalogue.h"

namespace rgm {

struct NewRecipeLine {
  std::string ingredientName;
  std::string quantity;
  std::string lineCost;
};

struct NewMenuLine {
  std::string recipeName;
  std::string recipeCost;
  std::string parts;
};

Status CreateIngredient(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                        std::string_view name, std::string_view price);
Status AddRecipeLines(const std::filesystem::path& dataFolder, Catalogue& catalogue,
                      std::string_view recipeName, const std::vector<NewRecipeLine>& lines);
Status AddMenuLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                    std::string_view menuName, const std::vector<NewMenuLine>& lines);

// The text as its field of `width` characters stores it and gives it back.
std::string StoredName(std::string_view text, std::size_t width);

}  // namespace rgm
