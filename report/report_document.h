// The report document: what a report holds, built from the rows that the
// main list shows, independent of how it is saved or printed. A document is
// a sequence of pictures and text runs. Every paragraph of a report is
// centred; a run carries its style and the tab stops of the paragraphs it
// opens. The RTF writer (rtf_writer.h) and the printer both render this one
// model, so that what prints is what is saved.
//
// Headings are centred paragraphs. The rows of the list are left-aligned
// paragraphs laid out in columns by tab stops: the name first, then each
// figure right-aligned on its own stop, the last one at the right margin. The
// stops are given for the printable width of an A4 portrait page and scaled
// by each renderer to the printable width it lays out (ScaledTabTwips), so
// that every row keeps to one line and its figures line up, in portrait and
// in landscape. A name too wide for its column is cut and ends with "…".
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rgm {

enum class ReportKind { kIngredients, kRecipe, kMenu };

// The three text styles of a report, all in Times New Roman.
enum class ReportStyle {
  kHeadingRed,   // 16 pt, 255, 0, 0
  kHeadingBlue,  // 16 pt, 0, 60, 116
  kBody,         // 10 pt, 0, 0, 255
};

struct ReportRgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

inline constexpr char kReportFontName[] = "Times New Roman";
int ReportStyleHalfPoints(ReportStyle style);  // 32, 32 or 20
ReportRgb ReportStyleColour(ReportStyle style);

// A picture placed in the flow of the current paragraph: PNG bytes and the
// size it is shown at, in twips (1/1440 inch).
struct ReportPicture {
  std::string png;
  int widthTwips = 0;
  int heightTwips = 0;
};

// A tab stop, in twips from the left margin of an A4 portrait page
// (ScaledTabTwips gives its place on another page); a right stop aligns the
// right edge of the text that follows the tab on it.
struct ReportTab {
  ReportTab(int position, bool right = false) : positionTwips(position), rightAligned(right) {}
  int positionTwips = 0;
  bool rightAligned = false;
  bool operator==(const ReportTab&) const = default;
};

// A run of UTF-8 text. "\r\n" is a paragraph break (each run of a report
// starts with one, so each run opens a new paragraph) and "\t" a tab. The tab
// stops and the alignment apply to the paragraphs the run opens.
struct ReportRun {
  ReportStyle style = ReportStyle::kBody;
  std::vector<ReportTab> tabStops;
  std::string text;
  bool centred = true;  // false: left-aligned (the rows of the list)
};

using ReportPart = std::variant<ReportPicture, ReportRun>;

struct ReportDocument {
  std::vector<ReportPart> parts;
};

// ---- Page -----------------------------------------------------------------------

// The page of a report: A4, 600-twip side margins and 720-twip top and bottom
// margins, in portrait or in landscape.
inline constexpr int kReportPaperShortTwips = 11906;
inline constexpr int kReportPaperLongTwips = 16838;
inline constexpr int kReportSideMarginTwips = 600;
inline constexpr int kReportTopMarginTwips = 720;

// The width between the side margins: 10 706 twips in portrait, 15 638 in
// landscape.
int ReportPrintableWidthTwips(bool landscape);

// The place of a tab stop given for the portrait page on a printable width
// of `printableWidthTwips` (in proportion, rounded to the nearest twip).
int ScaledTabTwips(int positionTwips, int printableWidthTwips);

// ---- Pictures -------------------------------------------------------------------

inline constexpr int kBannerHeightTwips = 500;
inline constexpr int kBannerMaxWidthTwips = 10000;
inline constexpr int kBannerMarginTwips = 500;
inline constexpr int kLogoSizeTwips = 720;
inline constexpr int kMarkerWidthTwips = 10575;
inline constexpr int kMarkerHeightTwips = 105;

// The width of the title banner for a title text `textWidthTwips` wide: the
// text width plus 500 twips when the text is at most 10 000 twips wide,
// 10 000 twips (the text clipped) for a wider text.
int BannerWidthTwips(int textWidthTwips);

// The three pictures of a report, drawn by the window layer.
struct ReportPictures {
  ReportPicture banner;  // the title banner, BannerWidthTwips × 500
  ReportPicture logo;    // the program's logo, 720 × 720
  ReportPicture marker;  // the end-of-page marker, 10 575 × 105
};

// ---- Content --------------------------------------------------------------------

inline constexpr char kIngredientsReportTitle[] = "Liste de Tous les Ingrédients";

// What the main list shows when a report is asked for. Each row holds the
// texts of sub-items 1 to 4 of a row of the list, in list order:
// ingredients: name, price (money format); recipe: ingredient name, quantity,
// line cost; menu: menu name, recipe name, recipe cost, parts. `costCaption`
// is the cost caption under the list ("Coût Réel de la Recette 03.85"); the
// ingredients report does not use it.
struct ReportSource {
  ReportKind kind = ReportKind::kIngredients;
  std::string title;
  std::string costCaption;
  std::vector<std::array<std::string, 4>> rows;
  // The menu report: the lines of the menu's selling price written after its
  // cost caption (SellingPriceReportLines); none for a menu without a price.
  std::vector<std::string> sellingLines;
};

// The caption of a portion's margin in a menu's report.
inline constexpr std::string_view kPortionMarginCaption = "Marge par Part";

// The lines of a menu's selling price in its report, the price with tax and
// its VAT rate then the price before tax, and the food-cost ratio then the
// margin of a portion:
//   "Prix de Vente TTC 05.50 (TVA 10 %)    Prix HT 05.00"
//   "Coût Matière " ratio " %    " kPortionMarginCaption " " margin
// None when the price is blank, not a number or not above 0.
std::vector<std::string> SellingPriceReportLines(double portionCost, std::string_view price,
                                                 std::string_view vatRate);

struct ReportBuild {
  ReportDocument document;
  // False when a menu row could not be divided (a cost or parts text that is
  // not a number, or 0 parts): the body stopped before that row. The heading
  // and, when asked for, the end marker are in the document all the same.
  bool bodyComplete = true;
};

// The width, in twips, of a UTF-8 text written in the body style (the font
// really used to print it); the window layer measures it.
using ReportTextWidth = std::function<int(std::string_view utf8)>;

// The right-aligned stops of the rows of each kind (portrait twips): the
// last one lies just inside the right margin.
std::vector<ReportTab> ReportRowTabs(ReportKind kind);

// The gap kept between a cut name and the figure that follows it, in twips.
inline constexpr int kReportColumnGapTwips = 170;

// Builds the report of `source`: the banner (centred), a break and a space,
// the logo, the heading lines of the kind, one line per row, and the end
// marker (a break and a space, then the marker picture) when `endMarker` is
// set. Every figure goes through the cost rules of catalogue/costs.h.
// Rows (left-aligned, with ReportRowTabs):
//   ingredients: name TAB " Coût Kilo/Litre (" price ")"
//   recipe:      name TAB " Quantité Ingrédient (" quantity "gr/ml)"
//                     TAB " Coût Ingrédient (" cost ")"
//   menu:        recipe name TAB " Coût Recette (" cost ")"
//                     TAB " Parts Possible (" parts ")" TAB " Coût d'une Part (" cost ")"
// A name is written without its trailing spaces (the list pads names to
// their field). With `bodyWidth`, a name wider than the room its column leaves before the
// first figure (less kReportColumnGapTwips) is cut on a character boundary
// and ends with "…"; without it names are written whole.
ReportBuild BuildReport(const ReportSource& source, const ReportPictures& pictures, bool endMarker,
                        const ReportTextWidth& bodyWidth = {});

// `name` cut so that it is at most `roomTwips` wide in `width`: unchanged
// when it fits, else its longest prefix (trailing spaces dropped) followed by
// "…" that fits, or "…" alone.
std::string FitReportName(std::string_view name, int roomTwips, const ReportTextWidth& width);

// The number of characters (UTF-8 code points) of a text.
std::size_t CharacterCount(std::string_view utf8);

}  // namespace rgm
