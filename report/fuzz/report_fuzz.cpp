// Builds and writes reports from arbitrary list texts, and makes file names
// from arbitrary titles. Checks that the RTF is 7-bit text with balanced
// groups and that a file name never leaves its folder nor hides itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "report/report_document.h"
#include "report/report_file.h"
#include "report/rtf_writer.h"

// The harness carries no coverage instrumentation: its checks would feed the
// fuzzer features of their own, and tracing them over every byte of the RTF
// would slow each run down.
extern "C" __attribute__((no_sanitize("coverage"))) int LLVMFuzzerTestOneInput(
    const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string name = rgm::ReportFileName(input);
  if (name.size() > rgm::kReportFileNameMaxBytes || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos || name.find('\0') != std::string::npos ||
      name[0] == '.' || !std::string_view(name).ends_with(".rtf")) {
    std::abort();
  }

  rgm::ReportSource source;
  source.kind =
      size == 0 ? rgm::ReportKind::kIngredients : static_cast<rgm::ReportKind>(data[0] % 3);
  std::size_t field = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= input.size(); ++i) {
    if (i < input.size() && input[i] != '\n') continue;
    const std::string_view text = input.substr(start, i - start);
    start = i + 1;
    if (field == 0) {
      source.title = text;
    } else if (field == 1) {
      source.costCaption = text;
    } else {
      if ((field - 2) % 4 == 0) source.rows.emplace_back();
      source.rows.back()[(field - 2) % 4] = text;
    }
    ++field;
  }
  // The same pictures for every input: made once.
  static const rgm::ReportPictures pictures{
      {std::string(30, '\x89'), 600, 500}, {"", 720, 720}, {"x", 1, 1}};
  const rgm::ReportBuild build =
      rgm::BuildReport(source, pictures, size % 2 == 0,
                       [](std::string_view t) { return static_cast<int>(t.size()) * 90; });
  const std::string rtf = rgm::WriteRtf(build.document, size % 3 == 0);
  long depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const auto c = static_cast<unsigned char>(rtf[i]);
    if (c >= 0x80) std::abort();
    if (c == '\\') {
      ++i;  // an escaped brace or backslash, or the start of a control word
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth < 0) {
      std::abort();
    }
  }
  if (depth != 0) std::abort();
  return 0;
}
