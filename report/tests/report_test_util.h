// Small fixtures of the report tests: PNG-like picture bytes and a readable
// dump of a report document.
#pragma once

#include <string>
#include <vector>

#include "report/report_document.h"

namespace rgm::testing {

// The first 24 bytes of a PNG file of the given pixel size (signature and
// the start of the IHDR chunk): enough for the RTF writer.
inline std::string PngHead(unsigned width, unsigned height) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (unsigned v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
  }
  return s;
}

inline ReportPictures SmallPictures() {
  return {{PngHead(60, 33), 900, 500}, {PngHead(48, 48), 720, 720}, {PngHead(705, 7), 10575, 105}};
}

// One line per part: "picture WxH" (twips) or "<style> [tabs] text" with the
// breaks shown as "|" and the tabs as "~"; a right stop is written "r<pos>"
// and a left-aligned run's style is followed by " left".
inline std::vector<std::string> Dump(const ReportDocument& document) {
  std::vector<std::string> lines;
  for (const ReportPart& part : document.parts) {
    if (const auto* p = std::get_if<ReportPicture>(&part)) {
      lines.push_back("picture " + std::to_string(p->widthTwips) + "x" +
                      std::to_string(p->heightTwips));
      continue;
    }
    const auto& run = std::get<ReportRun>(part);
    std::string line = run.style == ReportStyle::kHeadingRed    ? "red"
                       : run.style == ReportStyle::kHeadingBlue ? "blue"
                                                                : "body";
    if (!run.centred) line += " left";
    line += " [";
    for (std::size_t i = 0; i < run.tabStops.size(); ++i) {
      line += (i ? "," : "") + std::string(run.tabStops[i].rightAligned ? "r" : "") +
              std::to_string(run.tabStops[i].positionTwips);
    }
    line += "] ";
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      if (run.text.compare(i, 2, "\r\n") == 0) {
        line += '|';
        ++i;
      } else {
        line += run.text[i] == '\t' ? '~' : run.text[i];
      }
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace rgm::testing
