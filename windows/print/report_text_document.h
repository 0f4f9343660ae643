// The report document as a QTextDocument, for the printer and for the print
// window's document control: the same pictures, runs, styles, paragraph
// alignments and tab stops as the saved RTF. Sizes in twips become pixels at
// 96 dpi (15 twips to a pixel), the unit of a QTextDocument's layout; the
// text width is the printable width of the page, so the printer scales the
// layout to its own printable width.
#pragma once

#include <QFont>
#include <QTextDocument>

#include "report/report_document.h"

namespace rgm {

// The font of a style: "Times New Roman" at the style's size, which
// fontconfig resolves to a font of the same metrics (Liberation Serif);
// "Liberation Serif" is asked for by name where no such rule exists. Laid out
// with the font's design metrics (no hinting), as a word processor does.
QFont ReportFont(ReportStyle style);

// The width of `utf8` written in the body style, in twips.
int BodyTextWidthTwips(std::string_view utf8);

// Fills `target` (cleared first) with `document` laid out on the printable
// width of an A4 page in the orientation given; the tab stops are scaled to
// that width and a picture wider than it is scaled down to it. Pictures are
// added as image resources named "rgm-picture:N".
void FillTextDocument(const ReportDocument& document, QTextDocument* target,
                      bool landscape = false);

}  // namespace rgm
