/*
 * Tests the RTF output. RtfText encodes UTF-8 text for a Windows-1252 document. WriteRtf puts a
 * header, a colour table and an A4 page around the report's pictures and runs, with one paragraph
 * per line break, and scales right tab stops in landscape.
 */
#include "report/rtf_writer.h"

#include <gtest/gtest.h>

#include "report/tests/report_test_util.h"

namespace rgm {
namespace {

TEST(RtfWriter, TextIsWindows1252WithEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Tarte aux pommes", "Tarte aux pommes"},
      {"Crème brûlée", "Cr\\'e8me br\\'fbl\\'e9e"},
      {"Œufs à 5 €", "\\'8cufs \\'e0 5 \\'80"},
      {"{a}\\b", "\\{a\\}\\\\b"},
      {"a\tb", "a\\tab b"},
      {"Ω", "\\u937?"},
      {"中", "\\u20013?"},
      {"\xEF\xBF\xBD", "\\u-3?"},                   // U+FFFD
      {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},  // U+1F600 as a surrogate pair
      {std::string("a\x01\x7F\xC2\x85z"), "az"},    // control characters left out
      {"\xFF\xC3", "??"},                           // malformed UTF-8
      {"\xE0\x80\xAF", "???"},                      // overlong
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(RtfText(in), out) << in;
}

TEST(RtfWriter, DocumentBytes) {
  ReportDocument document;
  document.parts.emplace_back(ReportPicture{testing::PngHead(2, 1), 900, 500});
  document.parts.emplace_back(ReportRun{ReportStyle::kBody, {}, "\r\n "});
  document.parts.emplace_back(ReportRun{ReportStyle::kHeadingRed, {0, 5000}, "\r\nCoût\tx"});
  document.parts.emplace_back(ReportRun{ReportStyle::kHeadingBlue, {10}, "\r\n"});
  // \paperw11906\paperh16838 is A4 in twips. \picw and \pich come from the PNG's pixel size, and
  // the goals from the twips fields. Each "\r\n" opens a paragraph closed by \par; a run with
  // nothing after its break leaves only the \pard line. Body text uses colour 3 at 10 pt, the red
  // heading colour 1 at 16 pt.
  const std::string expected =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\froman\\fcharset0 Times New "
      "Roman;}}\n"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green60\\blue116;\\red0\\green0\\blue255;}\n"
      "\\paperw11906\\paperh16838\\margl600\\margr600\\margt720\\margb720\n"
      "\\pard\\qc {\\pict\\pngblip\\picw2\\pich1\\picwgoal900\\pichgoal500\n"
      "89504e470d0a1a0a0000000d494844520000000200000001\n"
      "}\\par\n"
      "\\pard\\qc \\plain\\f0\\fs20\\cf3  \\par\n"
      "\\pard\\qc\\tx0\\tx5000 \\plain\\f0\\fs32\\cf1 Co\\'fbt\\tab x\\par\n"
      "\\pard\\qc\\tx10 \n"
      "}\n";
  EXPECT_EQ(WriteRtf(document), expected);
}

TEST(RtfWriter, RowsAreLeftAlignedWithTheirStopsScaledToThePage) {
  ReportDocument document;
  document.parts.emplace_back(
      ReportRun{ReportStyle::kBody, {{5700, true}, {10646, true}}, "\r\nSoupe\tx", false});
  const std::string portrait = WriteRtf(document);
  EXPECT_NE(portrait.find("\\paperw11906\\paperh16838\\margl600"), std::string::npos);
  EXPECT_NE(portrait.find("\\pard\\ql\\tqr\\tx5700\\tqr\\tx10646 \\plain"), std::string::npos);
  const std::string landscape = WriteRtf(document, true);
  EXPECT_NE(landscape.find("\\paperw16838\\paperh11906\\landscape\\margl600\\margr600"),
            std::string::npos);
  // Landscape stops scale by the ratio of text widths, (16838 - 1200) / (11906 - 1200): 5700
  // becomes 8326 and 10646 becomes 15550 after rounding.
  EXPECT_NE(landscape.find("\\pard\\ql\\tqr\\tx8326\\tqr\\tx15550 \\plain"), std::string::npos);
}

TEST(RtfWriter, PictureHexIsCutIntoLinesOf128Digits) {
  ReportDocument document;
  std::string png = testing::PngHead(1, 1) + std::string(100, '\xAB');
  document.parts.emplace_back(ReportPicture{png, 15, 15});
  const std::string rtf = WriteRtf(document);
  // 12 is the length of "\pichgoal15" plus its newline.
  const std::size_t start = rtf.find("\\pichgoal15\n") + 12;
  const std::size_t end = rtf.find('}', start);
  const std::string hex = rtf.substr(start, end - start);
  // The 24 header bytes plus 100 more give 124 bytes, so 248 digits, plus a newline after 128
  // digits and one at the end.
  EXPECT_EQ(hex.size(), 124u * 2 + 2);  // 248 digits in two lines
  EXPECT_EQ(hex.find('\n'), 128u);
  EXPECT_EQ(hex.substr(hex.size() - 5), "abab\n");
}

}  // namespace
}  // namespace rgm
