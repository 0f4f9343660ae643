// The report document as a QTextDocument, for the printer and for the print
// window's document control: the same pictures, runs, styles, centred
// paragraphs and tab stops as the saved RTF. Sizes in twips become pixels at
// 96 dpi (15 twips to a pixel), the unit of a QTextDocument's layout.
#pragma once

#include <QTextDocument>

#include "report/report_document.h"

namespace rgm {

// Fills `target` (cleared first) with `document`. Pictures are added to it as
// image resources named "rgm-picture:N".
void FillTextDocument(const ReportDocument& document, QTextDocument* target);

}  // namespace rgm
