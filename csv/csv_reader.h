// The reader of the spreadsheets that cooks receive: CSV files as LibreOffice
// Calc, Excel or a supplier's program write them.
//
//   - Text: UTF-8 with or without a byte-order mark, or Windows-1252. A file
//     that starts with the UTF-8 mark, or whose bytes are valid UTF-8, is
//     read as UTF-8; any other file as Windows-1252. The fields come out in
//     UTF-8.
//   - Fields: RFC 4180. A field that starts with a double quote runs to the
//     next lone double quote, and may hold the separator, line breaks and
//     doubled double quotes ("" for one "). A double quote inside a field that
//     does not start with one is taken as it is. Records end with CRLF, LF or
//     CR alone.
//   - The separator is found from the first records: ";", "," or tab, the one
//     that splits them into the same number (at least two) of fields most
//     often; ";" first, then tab, then "," when two do as well.
//   - Records with no text in any field (empty lines, lines of separators
//     only) are skipped.
//   - Refused: a file holding a NUL byte (not text), a quoted field that is
//     never closed, and a file that is not a table: no record has two fields,
//     or fewer than half of the first 30 records have text in two fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace rgm::csv {

enum class TextEncoding { kUtf8, kUtf8WithBom, kWindows1252 };

// One record of the file: its fields, and the number (1-based) of the line of
// the file on which it starts.
struct CsvRecord {
  std::vector<std::string> fields;
  long long line = 0;
};

struct CsvTable {
  char separator = ';';
  TextEncoding encoding = TextEncoding::kUtf8;
  std::vector<CsvRecord> records;  // the records that hold some text
};

// Why a file was refused (Status::kCorrupt with a message for the developer);
// the window words it in French.
enum class CsvFault { kNone, kNotText, kUnclosedQuote, kNotATable, kUnreadable, kTooLarge };

struct CsvReadOutcome {
  Status status;
  CsvFault fault = CsvFault::kNone;
  long long faultLine = 0;  // kUnclosedQuote: the line where the field starts
  CsvTable table;
  bool ok() const { return status.ok(); }
};

// The text of the file in UTF-8, without its byte-order mark, and the
// encoding it was found in.
std::string DecodeCsvText(std::string_view bytes, TextEncoding* encoding);

// Reads a whole file held in memory.
CsvReadOutcome ReadCsv(std::string_view bytes);

// The largest price list read: a spreadsheet of a few thousand lines holds
// well under a megabyte.
inline constexpr std::uint64_t kMaxCsvFileBytes = 64ull << 20;

// Reads the file at `path` (through the file operations of base/), then as
// ReadCsv. kUnreadable (kIoError) when it cannot be read, kTooLarge
// (kInvalidArgument) beyond kMaxCsvFileBytes.
CsvReadOutcome ReadCsvFile(const std::filesystem::path& path);

// ---- Prices written by people ------------------------------------------------

// A price cell read as a number. The cell may carry spaces around it, a
// thousands separator (spaces, non-breaking spaces, or "." / "," when the other
// one is the decimal mark), a decimal comma or point, and a currency or unit
// around the figure ("12,50 €", "€ 12.50", "12,50 EUR", "3,20 €/kg", "4 € HT").
// "1 234,50" gives "1234.50", "12,50 €" gives "12.50", "1.234,5" gives
// "1234.5", "0,5" gives "0.5".
struct PriceReading {
  // The figure in the program's number text: digits, at most one ".", no sign
  // and no thousands separator; empty when the cell is refused.
  std::string text;
  enum class Fault { kNone, kEmpty, kNotANumber, kNegative } fault = Fault::kNone;
};
PriceReading ReadPrice(std::string_view cell);

// ---- Which columns hold the names and the prices ------------------------------

struct ColumnChoice {
  // The columns (0-based) of the names and of the prices; nullopt when none
  // could be found.
  std::optional<std::size_t> nameColumn;
  std::optional<std::size_t> priceColumn;
  // The index in CsvTable::records of the header record, when one was found;
  // the data records are those after it (all of them without a header).
  std::optional<std::size_t> headerRecord;
  // True when the header names exactly one name column and one price column:
  // the import goes on without asking. Otherwise the cook picks the columns.
  bool sure = false;
};

// Looks for a header among the first records: a record with a cell naming the
// names ("Désignation", "Nom", "Article", "Ingrédient", "Libellé", "Produit")
// and a cell naming a price ("Prix", "Prix au kg", "Prix HT", "Tarif", "PU"),
// compared without case, accents and surrounding spaces. Several price columns
// ("Prix HT", "Prix TTC") take the first and are not sure. Without a header
// the columns are guessed from the records (names: the first column that is
// mostly text; prices: the first other column that mostly reads as a price),
// never sure.
ColumnChoice FindColumns(const CsvTable& table);

// The number of columns of the widest record.
std::size_t ColumnCount(const CsvTable& table);

}  // namespace rgm::csv
