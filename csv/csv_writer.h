// The CSV files the program writes, as French spreadsheets (LibreOffice Calc,
// Excel) open them without asking: UTF-8 with a byte-order mark, ";" between
// fields, CRLF after every record, a decimal comma in the figures.
//
// A field holding ";", a double quote, a carriage return or a line feed is
// quoted (RFC 4180: between double quotes, each double quote doubled). A text
// cell that starts with "=", "+", "-", "@", a tab or a carriage return gets a
// leading apostrophe, so that a name typed by the user can never be run as a
// formula by the spreadsheet; figures (written by NumberCell) are never
// changed that way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace rgm::csv {

// One cell: a text as the user typed it (guarded against formulas), or a
// figure already in its CSV form (DecimalComma).
struct CsvCell {
  std::string text;
  bool figure = false;
};

inline CsvCell TextCell(std::string text) { return {std::move(text), false}; }
inline CsvCell NumberCell(std::string figure) { return {std::move(figure), true}; }

// A number text of the program ("05.20", "1234.5", "00.01250", "-3") with a
// decimal comma and without the padding zeros of the money format: "5,20",
// "1234,5", "0,01250", "-3". A text that is not a plain decimal figure is
// returned unchanged.
std::string DecimalComma(std::string_view numberText);

// The field as written in the file: the apostrophe rule for a text cell, then
// the quoting.
std::string CsvField(const CsvCell& cell);

// Builds the bytes of a CSV file: the byte-order mark, then the records.
class CsvWriter {
 public:
  CsvWriter();
  void AddRecord(const std::vector<CsvCell>& cells);
  // The same, one field at a time: Field for each cell, then EndRecord.
  void Field(std::string_view text, bool figure = false);
  void EndRecord();
  const std::string& bytes() const { return bytes_; }
  // The bytes, taken out of the writer (which is then empty).
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
  bool firstField_ = true;
};

// Writes the bytes to `target` through a temporary file beside it, synced and
// renamed over it (base/atomic_file.h): a failed write leaves an earlier file
// of that name as it was.
Status WriteCsvFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace rgm::csv
