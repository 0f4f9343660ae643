#include "report/rtf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "catalogue/cp1252.h"

namespace rgm {
namespace {

constexpr char kHex[] = "0123456789abcdef";
// 128 hex digits to a line carry 64 PNG bytes.
constexpr std::size_t kHexLine = 128;

std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
  // A PNG too short to hold the field reads as 0.
  if (bytes.size() < at + 4) return 0;
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Decodes one UTF-8 character at `*at`; returns -1 for a malformed byte,
// which it steps over.
long DecodeUtf8(std::string_view s, std::size_t* at) {
  const auto b0 = static_cast<unsigned char>(s[*at]);
  // The lead byte's top bits give the length: 0xxxxxxx one byte, 110xxxxx two, 1110xxxx three,
  // 11110xxx four; anything else is malformed.
  int length = b0 < 0x80           ? 1
               : (b0 >> 5) == 0x6  ? 2
               : (b0 >> 4) == 0xE  ? 3
               : (b0 >> 3) == 0x1E ? 4
                                   : 0;
  if (length == 0 || *at + length > s.size()) {
    ++*at;
    return -1;
  }
  long cp = length == 1 ? b0 : b0 & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[*at + i]);
    // Only the lead byte is skipped, so the bytes after it are decoded again, each as a lead byte
    // of its own.
    if ((b & 0xC0) != 0x80) {
      ++*at;
      return -1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr long kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++*at;
    return -1;
  }
  *at += length;
  return cp;
}

void AppendNumber(long long value, std::string* out) {
  char digits[24];
  // 24 characters hold any long long: at most 19 digits and a sign.
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out->append(digits, end.ptr);
}

void AppendUnicode(long unit, std::string* out) {
  *out += "\\u";
  AppendNumber(unit > 32767 ? unit - 65536 : unit, out);
  *out += '?';
}

void AppendHexByte(unsigned char b, std::string* out) {
  *out += "\\'";
  *out += kHex[b >> 4];
  *out += kHex[b & 0xF];
}

void AppendCharacter(std::string_view utf8, long cp, std::string* out) {
  if (cp == '\\' || cp == '{' || cp == '}') {
    *out += '\\';
    *out += static_cast<char>(cp);
  } else if (cp == '\t') {
    *out += "\\tab ";
  } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
    // Control characters are left out.
  } else if (cp < 0x80) {
    *out += static_cast<char>(cp);
  } else if (cp <= 0xFF) {
    // U+00A0 to U+00FF have the same byte value in Windows-1252, and U+0080 to U+009F were left
    // out above.
    AppendHexByte(static_cast<unsigned char>(cp), out);
  } else if (const std::string b = Utf8ToCp1252(utf8); b != "?") {
    AppendHexByte(static_cast<unsigned char>(b[0]), out);
  } else if (cp > 0xFFFF) {
    AppendUnicode(0xD800 + ((cp - 0x10000) >> 10), out);
    AppendUnicode(0xDC00 + ((cp - 0x10000) & 0x3FF), out);
  } else {
    AppendUnicode(cp, out);
  }
}

// Printable ASCII that RTF takes as it is.
constexpr std::array<bool, 256> kPlainRtfBytes = [] {
  std::array<bool, 256> plain{};
  // The backslash and braces are left out because AppendCharacter escapes them.
  for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '\\' && c != '{' && c != '}';
  return plain;
}();

void AppendRtfText(std::string_view utf8, std::string* out) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    // A stretch of plain ASCII goes out in one piece.
    std::size_t plain = at;
    while (plain < utf8.size() && kPlainRtfBytes[static_cast<unsigned char>(utf8[plain])]) ++plain;
    out->append(utf8.substr(at, plain - at));
    at = plain;
    if (at == utf8.size()) break;
    const std::size_t start = at;
    const long cp = DecodeUtf8(utf8, &at);
    // A malformed byte goes out as '?', and the loop resumes with the next byte.
    if (cp < 0) {
      *out += '?';
    } else {
      AppendCharacter(utf8.substr(start, at - start), cp, out);
    }
  }
}

void AppendPicture(const ReportPicture& picture, std::string* out) {
  // The PNG header: width and height at bytes 16 and 20.
  *out += "{\\pict\\pngblip\\picw";
  // Width at offset 16 and height at 20: the 8-byte signature, then the IHDR chunk's 4-byte length
  // and 4-byte type.
  AppendNumber(ReadBigEndian32(picture.png, 16), out);
  *out += "\\pich";
  AppendNumber(ReadBigEndian32(picture.png, 20), out);
  *out += "\\picwgoal";
  AppendNumber(picture.widthTwips, out);
  *out += "\\pichgoal";
  AppendNumber(picture.heightTwips, out);
  *out += '\n';
  // One line of hex digits at a time.
  const std::string_view png = picture.png;
  char line[kHexLine + 1];
  // Steps 64 bytes at a time; the last line is shorter when the size is not a multiple of 64.
  for (std::size_t at = 0; at < png.size(); at += kHexLine / 2) {
    const std::size_t end = std::min(png.size(), at + kHexLine / 2);
    char* p = line;
    for (std::size_t i = at; i < end; ++i) {
      const auto b = static_cast<unsigned char>(png[i]);
      *p++ = kHex[b >> 4];
      *p++ = kHex[b & 0xF];
    }
    *p++ = '\n';
    out->append(line, p);
  }
  *out += "}";
}

void AppendStyle(ReportStyle style, std::string* out) {
  // The indices follow the colour table WriteRtf writes: entry 0 is the empty default, then
  // heading red, heading blue and body.
  const int colourIndex = style == ReportStyle::kHeadingRed    ? 1
                          : style == ReportStyle::kHeadingBlue ? 2
                                                               : 3;
  *out += "\\plain\\f0\\fs";
  AppendNumber(ReportStyleHalfPoints(style), out);
  *out += "\\cf";
  AppendNumber(colourIndex, out);
  *out += ' ';
}

void AppendRun(const ReportRun& run, int printableWidth, std::string* out) {
  std::string_view rest = run.text;
  bool styled = false;
  while (!rest.empty()) {
    // With no break left, brk is npos and the segment below takes the whole rest.
    const std::size_t brk = rest.find("\r\n");
    if (brk == 0) {
      *out += run.centred ? "\\par\n\\pard\\qc" : "\\par\n\\pard\\ql";
      for (const ReportTab& stop : run.tabStops) {
        if (stop.rightAligned) *out += "\\tqr";
        *out += "\\tx";
        AppendNumber(ScaledTabTwips(stop.positionTwips, printableWidth), out);
      }
      *out += " ";
      // Cleared so that the next paragraph's first text is preceded by the style words again.
      styled = false;
      rest.remove_prefix(2);
      continue;
    }
    const std::string_view segment = rest.substr(0, brk);
    if (!styled) AppendStyle(run.style, out);
    styled = true;
    AppendRtfText(segment, out);
    rest.remove_prefix(segment.size());
  }
}

}  // namespace

std::string RtfText(std::string_view utf8) {
  std::string out;
  AppendRtfText(utf8, &out);
  return out;
}

std::string WriteRtf(const ReportDocument& document, bool landscape) {
  std::string out =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
      "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\n"
      "{\\colortbl;";
  for (ReportStyle style :
       {ReportStyle::kHeadingRed, ReportStyle::kHeadingBlue, ReportStyle::kBody}) {
    const ReportRgb c = ReportStyleColour(style);
    out += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
           std::to_string(c.blue) + ";";
  }
  // Landscape swaps the A4 sides and adds \landscape.
  const int width = landscape ? kReportPaperLongTwips : kReportPaperShortTwips;
  const int height = landscape ? kReportPaperShortTwips : kReportPaperLongTwips;
  out += "}\n\\paperw" + std::to_string(width) + "\\paperh" + std::to_string(height) +
         (landscape ? "\\landscape" : "") + "\\margl" + std::to_string(kReportSideMarginTwips) +
         "\\margr" + std::to_string(kReportSideMarginTwips) + "\\margt" +
         std::to_string(kReportTopMarginTwips) + "\\margb" + std::to_string(kReportTopMarginTwips) +
         "\n\\pard\\qc ";
  // Room for the whole document at once: text mostly goes out as it is, a
  // picture as two hex digits a byte, and each part opens with a few words.
  std::size_t room = out.size() + 256;
  for (const ReportPart& part : document.parts) {
    if (const auto* picture = std::get_if<ReportPicture>(&part)) {
      // Two hex digits a byte, a newline per 64 bytes, and 96 bytes for the control words and
      // braces.
      room += picture->png.size() * 2 + picture->png.size() / (kHexLine / 2) + 96;
    } else {
      const ReportRun& run = std::get<ReportRun>(part);
      room += run.text.size() + 64 + 12 * run.tabStops.size();
    }
  }
  out.reserve(room);
  // Tab stops are scaled to this width: 10706 twips in portrait and 15638 in landscape, by the
  // tests.
  const int printable = ReportPrintableWidthTwips(landscape);
  for (const ReportPart& part : document.parts) {
    if (const auto* picture = std::get_if<ReportPicture>(&part)) {
      AppendPicture(*picture, &out);
    } else {
      AppendRun(std::get<ReportRun>(part), printable, &out);
    }
  }
  // Closes the outer {\rtf1 group.
  out += "\n}\n";
  return out;
}

}  // namespace rgm
