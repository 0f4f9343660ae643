#include "csv/csv_writer.h"

#include "base/atomic_file.h"

namespace rgm::csv {

std::string DecimalComma(std::string_view numberText) {
  std::string_view s = numberText;
  std::string sign;
  if (!s.empty() && s.front() == '-') {
    sign = "-";
    s.remove_prefix(1);
  }
  const std::size_t point = s.find('.');
  std::string_view whole = s.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  auto allDigits = [](std::string_view t) {
    return t.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (whole.empty() || !allDigits(whole) || !allDigits(fraction) ||
      (point != std::string_view::npos && fraction.empty())) {
    return std::string(numberText);
  }
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  std::string out = sign + std::string(whole);
  if (point != std::string_view::npos) out += "," + std::string(fraction);
  if (out == "-0" || (sign == "-" && out.find_first_not_of("-0,") == std::string::npos)) {
    out.erase(0, 1);
  }
  return out;
}

std::string CsvField(const CsvCell& cell) {
  std::string text = cell.text;
  if (!cell.figure && !text.empty()) {
    const char c = text.front();
    if (c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r') {
      text.insert(text.begin(), '\'');
    }
  }
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

CsvWriter::CsvWriter() : bytes_("\xEF\xBB\xBF") {}

void CsvWriter::AddRecord(const std::vector<CsvCell>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) bytes_ += ';';
    bytes_ += CsvField(cells[i]);
  }
  bytes_ += "\r\n";
}

Status WriteCsvFile(const std::filesystem::path& target, std::string_view bytes) {
  return WriteFileAtomically(target, bytes);
}

}  // namespace rgm::csv
