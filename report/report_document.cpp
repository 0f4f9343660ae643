/*
 * Builds the report document model that renderers draw. BuildReport wraps the document in a
 * Builder and appends the banner, a break and the logo. It then hands the Builder to one body
 * function per kind, which writes the headings and one row per source row. It finally adds the end
 * marker when asked. Heading runs take the tab stops last set on the Builder. Rows carry their
 * kind's right-aligned stops and names cut by FitReportName, which binary-searches character
 * boundaries with the caller's width measure. Free helpers give styles, page widths, scaled tabs,
 * banner widths and the menu's selling lines.
 */
#include "report/report_document.h"

#include <algorithm>

#include "catalogue/costs.h"
#include "catalogue/numbers.h"

namespace rgm {
namespace {

constexpr char kBreak[] = "\r\n";
// 11906 - 2 × 600 = 10706 twips: the portrait width that every tab position is given against.
constexpr int kPortraitWidth = kReportPaperShortTwips - 2 * kReportSideMarginTwips;
// The last figure of a row ends this far inside the right margin.
constexpr int kRightStop = kPortraitWidth - 60;

// Appends parts to the document it points to. width_ is a reference, so the measure passed in must
// outlive the Builder, as BuildReport's argument does.
class Builder {
 public:
  Builder(ReportDocument* document, const ReportTextWidth& width)
      : document_(document), width_(width) {}
  void Picture(const ReportPicture& picture) { document_->parts.emplace_back(picture); }
  void Run(ReportStyle style, std::string text) {
    // Heading runs use whatever stops SetTabStops set last and keep the default centring.
    document_->parts.emplace_back(ReportRun{style, tabStops_, std::move(text)});
  }
  void SetTabStops(std::vector<ReportTab> stops) { tabStops_ = std::move(stops); }

  // One row of the list: the name cut to its column, then the figures, each
  // after a tab.
  void Row(const std::vector<ReportTab>& tabs, std::string_view name,
           const std::vector<std::string>& figures) {
    // The list pads names with spaces to their field: the column does that.
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // Every row opens with a break, so each row is its own paragraph.
    std::string text = std::string(kBreak);
    if (width_ && !figures.empty()) {
      // The first figure is right-aligned on the first stop, so it starts at the stop minus its
      // width. The name gets what is left less the gap. For example, a stop at 10646 and a figure
      // 3000 wide leave 7476 twips.
      const int room = tabs.front().positionTwips - width_(figures.front()) - kReportColumnGapTwips;
      text += FitReportName(name, room, width_);
    } else {
      text += name;
    }
    for (const std::string& figure : figures) text += "\t" + figure;
    // Rows use the kind's stops, not the current heading stops, and are left-aligned.
    document_->parts.emplace_back(ReportRun{ReportStyle::kBody, tabs, std::move(text), false});
  }

 private:
  ReportDocument* document_;
  const ReportTextWidth& width_;
  std::vector<ReportTab> tabStops_;
};

void IngredientsBody(const ReportSource& source, Builder& b) {
  // These stops are left-aligned, since ReportTab defaults rightAligned to false, and apply to the
  // heading runs that follow.
  b.SetTabStops({10, 7000});
  b.Run(ReportStyle::kHeadingBlue,
        std::string(kBreak) + "Liste et Coût de Tous les Ingrédients ou Articles");
  b.Run(ReportStyle::kBody, std::string(kBreak) + " ");
  const std::vector<ReportTab> tabs = ReportRowTabs(ReportKind::kIngredients);
  for (const auto& row : source.rows) {
    b.Row(tabs, row[0], {" Coût Kilo/Litre (" + std::string(TrimSpaces(row[1])) + ")"});
  }
}

void RecipeBody(const ReportSource& source, Builder& b) {
  b.Run(ReportStyle::kHeadingRed, std::string(kBreak) + " ");
  b.SetTabStops({0, 5000, 7000});
  b.Run(ReportStyle::kHeadingRed, std::string(kBreak) + source.costCaption);
  b.Run(ReportStyle::kHeadingBlue,
        std::string(kBreak) + "Nom et Détails des Ingrédients Présents dans cette Recette");
  b.Run(ReportStyle::kBody, std::string(kBreak) + " ");
  const std::vector<ReportTab> tabs = ReportRowTabs(ReportKind::kRecipe);
  for (const auto& row : source.rows) {
    b.Row(tabs, row[0],
          {" Quantité Ingrédient (" + std::string(TrimSpaces(row[1])) + "gr/ml)",
           " Coût Ingrédient (" + ReportMoneyText(row[2]) + ")"});
  }
}

bool MenuBody(const ReportSource& source, Builder& b) {
  b.Run(ReportStyle::kHeadingRed, std::string(kBreak) + " ");
  b.SetTabStops({0, 1000, 5000, 7000});
  b.Run(ReportStyle::kHeadingRed, std::string(kBreak) + source.costCaption);
  for (const std::string& line : source.sellingLines) {
    b.Run(ReportStyle::kHeadingRed, std::string(kBreak) + line);
  }
  b.Run(ReportStyle::kHeadingBlue,
        std::string(kBreak) + "Nom et Détails des Recettes Présentes dans ce Menu");
  b.Run(ReportStyle::kBody, std::string(kBreak) + " ");
  const std::vector<ReportTab> tabs = ReportRowTabs(ReportKind::kMenu);
  for (const auto& row : source.rows) {
    // When a recipe cost or parts text cannot be divided, the body stops here. Rows already
    // written stay, and false marks the build incomplete.
    std::optional<std::string> partCost = ReportPartCost(row[2], row[3]);
    if (!partCost) return false;
    // The recipe name is row[1]; the menu name in row[0] is not written.
    b.Row(tabs, row[1],
          {" Coût Recette (" + std::string(TrimSpaces(row[2])) + ")",
           " Parts Possible (" + ReportPartsText(row[3]) + ")",
           " Coût d'une Part (" + *partCost + ")"});
  }
  return true;
}

// The length in bytes of the UTF-8 character that starts at `at`.
std::size_t CharacterBytes(std::string_view utf8, std::size_t at) {
  // Continuation bytes have the form 10xxxxxx, so a lead byte and the continuations after it make
  // one character: "è" (C3 A8) gives 2.
  std::size_t end = at + 1;
  while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

}  // namespace

// Half-points: 20 is 10 pt for the body and 32 is 16 pt for both headings.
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
  // kBody leaves the switch and gets the body blue.
  return {0, 0, 255};
}

int ReportPrintableWidthTwips(bool landscape) {
  return (landscape ? kReportPaperLongTwips : kReportPaperShortTwips) - 2 * kReportSideMarginTwips;
}

int ScaledTabTwips(int positionTwips, int printableWidthTwips) {
  // Rounded in proportion in 64-bit arithmetic. For example, 7000 on the landscape 15638 gives
  // (109466000 + 5353) / 10706 = 10225.
  return static_cast<int>(
      (static_cast<long long>(positionTwips) * printableWidthTwips + kPortraitWidth / 2) /
      kPortraitWidth);
}

std::vector<ReportTab> ReportRowTabs(ReportKind kind) {
  switch (kind) {
    case ReportKind::kIngredients:
      return {{kRightStop, true}};
    case ReportKind::kRecipe:
      return {{7500, true}, {kRightStop, true}};
    case ReportKind::kMenu:
      break;
  }
  return {{5700, true}, {8150, true}, {kRightStop, true}};
}

std::string FitReportName(std::string_view name, int roomTwips, const ReportTextWidth& width) {
  // An empty name, or one that already fits, is returned whole, without "…".
  if (name.empty() || width(name) <= roomTwips) return std::string(name);
  static constexpr char kEllipsis[] = "…";
  // The longest prefix that fits, found over the character boundaries.
  std::vector<std::size_t> ends;
  ends.reserve(name.size());
  // ends[i] is where character i starts, which is also the byte length of the first i characters;
  // ends[0] is 0.
  for (std::size_t at = 0; at < name.size(); at += CharacterBytes(name, at)) ends.push_back(at);
  std::size_t low = 0;
  // The whole name did not fit, so the search runs from no characters up to all but the last.
  std::size_t high = ends.size() - 1;  // ends[i]: the byte length of a prefix of i characters
  auto candidate = [&](std::size_t characters) {
    std::string_view prefix = name.substr(0, ends[characters]);
    while (!prefix.empty() && prefix.back() == ' ') prefix.remove_suffix(1);
    return std::string(prefix) + kEllipsis;
  };
  while (low < high) {
    // Rounding mid up keeps low moving when high = low + 1. The search relies on a longer prefix
    // never being narrower.
    const std::size_t mid = (low + high + 1) / 2;
    if (width(candidate(mid)) <= roomTwips) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  // When nothing fits, low stays 0 and the result is "…" alone, even if that is wider than the
  // room.
  return candidate(low);
}

int BannerWidthTwips(int textWidthTwips) {
  // A text wider than 10000 gets exactly 10000 with no margin: 9600 gives 10100, but 10001 gives
  // 10000.
  if (textWidthTwips > kBannerMaxWidthTwips) return kBannerMaxWidthTwips;
  // A negative width counts as 0, so it gives a banner of 500.
  return std::max(textWidthTwips, 0) + kBannerMarginTwips;
}

std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::vector<std::string> SellingPriceReportLines(double portionCost, std::string_view price,
                                                 std::string_view vatRate) {
  const SellingFigures f = MenuSellingFigures(portionCost, price, vatRate);
  std::optional<std::string> shown = MoneyText(price);
  // No lines when the price before tax could not be worked out or the price is not money text.
  if (f.priceBeforeTax == kNoFigure || !shown) return {};
  const std::string rate = PlainText(VatRateValue(vatRate));
  return {"Prix de Vente TTC " + *shown + " (TVA " + rate + " %)    Prix HT " + f.priceBeforeTax,
          "Coût Matière " + f.foodCostRatio + " %    " + std::string(kPortionMarginCaption) + " " + f.margin};
}

ReportBuild BuildReport(const ReportSource& source, const ReportPictures& pictures, bool endMarker,
                        const ReportTextWidth& bodyWidth) {
  ReportBuild build;
  // The pictures, the heading runs and one run per row.
  build.document.parts.reserve(12 + source.sellingLines.size() + source.rows.size());
  Builder b(&build.document, bodyWidth);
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
      // Only the menu body can stop early; the other kinds keep bodyComplete true.
      build.bodyComplete = MenuBody(source, b);
      break;
  }
  // The marker comes after the body even when a menu body stopped early.
  if (endMarker) {
    b.Run(ReportStyle::kBody, std::string(kBreak) + " ");
    b.Picture(pictures.marker);
  }
  return build;
}

}  // namespace rgm
