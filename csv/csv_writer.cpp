/*
 * Turns cells into the bytes of a CSV file for French spreadsheets. DecimalComma rewrites a
 * program number text with a decimal comma, and AppendField applies the apostrophe guard and then
 * the quoting. CsvField and CsvWriter both go through AppendField, so a lone field and a field
 * inside a file come out alike. CsvWriter builds its bytes after a byte-order mark, with ';'
 * before every field but the first of a record and CRLF after each record. WriteCsvFile passes the
 * finished bytes to the atomic file write.
 */
#include "csv/csv_writer.h"

#include "base/atomic_file.h"

namespace rgm::csv {

// Example: "05.20" gives whole "05" and fraction "20"; the leading zeros are stripped down to one
// digit, giving "5,20". "00.01250" keeps one zero, giving "0,01250". A leading '-' is set aside
// and put back afterwards.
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
    for (char c : t) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  // Refused and returned unchanged: ".5" (empty whole part), "3." (a point with nothing after it),
  // and any text with a character other than a digit or a single point.
  if (whole.empty() || !allDigits(whole) || !allDigits(fraction) ||
      (point != std::string_view::npos && fraction.empty())) {
    return std::string(numberText);
  }
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  std::string out = sign + std::string(whole);
  if (point != std::string_view::npos) out += "," + std::string(fraction);
  // A negative zero loses its sign: "-00.00" becomes "-0,00" here, and is returned as "0,00".
  if (out == "-0" || (sign == "-" && out.find_first_not_of("-0,") == std::string::npos)) {
    out.erase(0, 1);
  }
  return out;
}

namespace {

// Appends the field as CsvField writes it.
void AppendField(std::string_view text, bool figure, std::string* out) {
  // Only text cells are guarded, so a figure such as "-3" is written as it is.
  const bool guarded = !figure && !text.empty() &&
                       (text.front() == '=' || text.front() == '+' || text.front() == '-' ||
                        text.front() == '@' || text.front() == '\t' || text.front() == '\r');
  bool quoted = false;
  for (char c : text) {
    if (c == ';' || c == '"' || c == '\r' || c == '\n') {
      quoted = true;
      break;
    }
  }
  if (quoted) *out += '"';
  // The apostrophe goes inside the opening quote, so it belongs to the field's value.
  if (guarded) *out += '\'';
  if (!quoted) {
    *out += text;
    return;
  }
  for (char c : text) {
    if (c == '"') *out += '"';
    *out += c;
  }
  *out += '"';
}

}  // namespace

std::string CsvField(const CsvCell& cell) {
  std::string out;
  AppendField(cell.text, cell.figure, &out);
  return out;
}

// The writer starts with the UTF-8 byte-order mark, so even a writer with no records gives those
// three bytes.
CsvWriter::CsvWriter() : bytes_("\xEF\xBB\xBF") {}

void CsvWriter::Field(std::string_view text, bool figure) {
  if (!firstField_) bytes_ += ';';
  firstField_ = false;
  AppendField(text, figure, &bytes_);
}

void CsvWriter::EndRecord() {
  bytes_ += "\r\n";
  // Resetting this flag keeps the next record from starting with a separator.
  firstField_ = true;
}

void CsvWriter::AddRecord(const std::vector<CsvCell>& cells) {
  for (const CsvCell& cell : cells) Field(cell.text, cell.figure);
  EndRecord();
}

Status WriteCsvFile(const std::filesystem::path& target, std::string_view bytes) {
  return WriteFileAtomically(target, bytes);
}

}  // namespace rgm::csv
