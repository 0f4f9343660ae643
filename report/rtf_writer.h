// Writes a report document as an RTF file that word processors open
// (LibreOffice Writer, Word, WordPad).
//
// Layout of the output:
//   {\rtf1\ansi\ansicpg1252\deff0 font table (\f0 Times New Roman) and colour
//   table (1 heading red, 2 heading blue, 3 body), an A4 page with 600-twip
//   side margins (wide enough for the 10 575-twip end marker), in portrait
//   (\paperw11906\paperh16838) or in landscape (\paperw16838\paperh11906
//   \landscape), then \pard\qc and the parts in order.
// - A picture: {\pict\pngblip\picwW\pichH\picwgoalX\pichgoalY <hex>}, W and H
//   the PNG's pixel size read from its header, X and Y its size in twips; the
//   hex digits are lowercase, 128 to a line.
// - A run: each "\r\n" ends the paragraph (\par) and opens a new centred one
//   centred (\qc) or left-aligned (\ql) paragraph with the run's tab stops
//   scaled to the page (\txN, \tqr\txN for a right stop); the text follows in the run's
//   style (\plain\f0\fsN\cfN). Text is UTF-8 in and Windows-1252 out: ASCII as
//   is, with "\", "{" and "}" escaped and a tab written \tab; other
//   Windows-1252 characters as \'xx; any other character as \uN? (N a signed
//   16-bit value, a UTF-16 surrogate pair for characters beyond U+FFFF, "?"
//   the fallback that \uc1 announces). Control characters other than the tab
//   and the "\r\n" pair are left out; a malformed UTF-8 byte is written "?".
#pragma once

#include <string>
#include <string_view>

#include "report/report_document.h"

namespace rgm {

std::string WriteRtf(const ReportDocument& document, bool landscape = false);

// The text of a run as RTF (without its style or breaks): exposed for tests.
std::string RtfText(std::string_view utf8);

}  // namespace rgm
