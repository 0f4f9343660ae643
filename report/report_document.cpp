#include "report/report_document.h"

#include <algorithm>

#include "catalogue/costs.h"
#include "catalogue/numbers.h"

namespace rgm {
namespace {

constexpr char kBreak[] = "\r\n";

std::string Spaces(std::ptrdiff_t count) {
  return std::string(std::max<std::ptrdiff_t>(count, 0), ' ');
}

std::ptrdiff_t Length(std::string_view text) {
  return static_cast<std::ptrdiff_t>(CharacterCount(text));
}

class Builder {
 public:
  explicit Builder(ReportDocument* document) : document_(document) {}
  void Picture(const ReportPicture& picture) { document_->parts.emplace_back(picture); }
  void Run(ReportStyle style, std::string text) {
    document_->parts.emplace_back(ReportRun{style, tabStops_, std::move(text)});
  }
  void SetTabStops(std::vector<int> stops) { tabStops_ = std::move(stops); }

 private:
  ReportDocument* document_;
  std::vector<int> tabStops_;
};

void IngredientsBody(const ReportSource& source, Builder& b) {
  b.SetTabStops({10, 7000});
  b.Run(ReportStyle::kHeadingBlue,
        std::string(kBreak) + "Liste et Coût de Tous les Ingrédients ou Articles");
  b.Run(ReportStyle::kBody, std::string(kBreak) + " ");
  for (const auto& row : source.rows) {
    b.Run(ReportStyle::kBody, std::string(kBreak) + row[0] + Spaces(50 - Length(row[1])) +
                                  "\t Coût Kilo/Litre (" + std::string(TrimSpaces(row[1])) + ")");
  }
}

void RecipeBody(const ReportSource& source, Builder& b) {
  b.Run(ReportStyle::kHeadingRed, std::string(kBreak) + " ");
  b.SetTabStops({0, 5000, 7000});
  b.Run(ReportStyle::kHeadingRed, std::string(kBreak) + source.costCaption);
  b.Run(ReportStyle::kHeadingBlue,
        std::string(kBreak) + "Nom et Détails des Ingrédients Présents dans cette Recette");
  b.Run(ReportStyle::kBody, std::string(kBreak) + " ");
  for (const auto& row : source.rows) {
    b.Run(ReportStyle::kBody, std::string(kBreak) + row[0] + "\t Quantité Ingrédient (" +
                                  std::string(TrimSpaces(row[1])) + "gr/ml)\t Coût Ingrédient (" +
                                  ReportMoneyText(row[2]) + ")");
  }
}

bool MenuBody(const ReportSource& source, Builder& b) {
  b.Run(ReportStyle::kHeadingRed, std::string(kBreak) + " ");
  b.SetTabStops({0, 1000, 5000, 7000});
  b.Run(ReportStyle::kHeadingRed, std::string(kBreak) + source.costCaption);
  b.Run(ReportStyle::kHeadingBlue,
        std::string(kBreak) + "Nom et Détails des Recettes Présentes dans ce Menu");
  b.Run(ReportStyle::kBody, std::string(kBreak) + " ");
  for (const auto& row : source.rows) {
    std::optional<std::string> partCost = ReportPartCost(row[2], row[3]);
    if (!partCost) return false;
    b.Run(ReportStyle::kBody, std::string(kBreak) + row[1] + Spaces(60 - Length(row[1])) +
                                  "\t Coût Recette (" + std::string(TrimSpaces(row[2])) +
                                  ")\t Parts Possible (" + ReportPartsText(row[3]) +
                                  ")\t Coût d'une Part (" + *partCost + ")");
  }
  return true;
}

}  // namespace

int ReportStyleHalfPoints(ReportStyle style) { return style == ReportStyle::kBody ? 20 : 32; }

ReportRgb ReportStyleColour(ReportStyle style) {
  switch (style) {
    case ReportStyle::kHeadingRed:
      return {255, 0, 0};
    case ReportStyle::kHeadingBlue:
      return {0, 60, 116};
    case ReportStyle::kBody:
      break;
  }
  return {0, 0, 255};
}

int BannerWidthTwips(int textWidthTwips) {
  if (textWidthTwips > kBannerMaxWidthTwips) return kBannerMaxWidthTwips;
  return std::max(textWidthTwips, 0) + kBannerMarginTwips;
}

std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

ReportBuild BuildReport(const ReportSource& source, const ReportPictures& pictures,
                        bool endMarker) {
  ReportBuild build;
  Builder b(&build.document);
  b.Picture(pictures.banner);
  b.Run(ReportStyle::kBody, std::string(kBreak) + " ");
  b.Picture(pictures.logo);
  switch (source.kind) {
    case ReportKind::kIngredients:
      IngredientsBody(source, b);
      break;
    case ReportKind::kRecipe:
      RecipeBody(source, b);
      break;
    case ReportKind::kMenu:
      build.bodyComplete = MenuBody(source, b);
      break;
  }
  if (endMarker) {
    b.Run(ReportStyle::kBody, std::string(kBreak) + " ");
    b.Picture(pictures.marker);
  }
  return build;
}

}  // namespace rgm
