/*
 * Turns the bytes of a price list into a table of records, then finds which columns hold names and
 * prices, and reads price cells. ReadCsvFile caps the size, and ReadCsv refuses NUL bytes and
 * decodes the text to UTF-8 through DecodeCsvText. ReadCsv then picks the separator among ';', tab
 * and ',' by scoring a 30-record sample, splits the whole text with the winner and refuses a table
 * that is not mostly split into fields. FindColumns looks for name and price header words in the
 * first records, and otherwise judges each column by its content with ReadPrice. ReadPrice strips
 * unit words and returns digits with a dot decimal mark.
 */
#include "csv/csv_reader.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>

#include "base/file_ops.h"
#include "catalogue/catalogue.h"
#include "catalogue/cp1252.h"

namespace rgm::csv {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Accepts only well-formed UTF-8. Lead bytes C0, C1 and F5 to FF fail at once, overlong three- and
// four-byte forms fail, as do code points above 0x10FFFF and surrogates. For example, C3 A9 gives
// 0xE9 and passes.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    unsigned int cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      // A sequence cut off by the end of the text fails.
      if (i + k >= s.size()) return false;
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

// Splits text into records with separator sep. Stops after `limit` records
// with text (0: no limit). False on a quoted field never closed.
bool SplitRecords(std::string_view text, char sep, std::size_t limit, std::vector<CsvRecord>* out,
                  long long* faultLine) {
  std::size_t i = 0;
  // Counts physical lines, including those inside quoted fields, so each record's line is the line
  // it starts on.
  long long line = 1;
  const std::size_t n = text.size();
  while (i < n) {
    CsvRecord record;
    record.line = line;
    std::string field;
    bool endOfRecord = false;
    while (!endOfRecord) {
      field.clear();
      // A quote opens a quoted field only as the field's first character. A quote found later in
      // an unquoted field is kept as text.
      if (i < n && text[i] == '"') {
        const long long startLine = line;
        ++i;
        bool closed = false;
        while (i < n) {
          const char c = text[i];
          if (c == '"') {
            // Inside a quoted field, "" stands for one quote character.
            if (i + 1 < n && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (c == '\r' || c == '\n') {
            // CRLF inside quotes is kept as two characters but counts as one line.
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
              field += "\r\n";
              i += 2;
            } else {
              field += c;
              ++i;
            }
            ++line;
            continue;
          }
          field += c;
          ++i;
        }
        if (!closed) {
          *faultLine = startLine;
          return false;
        }
        // Text after the closing quote up to the separator belongs to the
        // field (Excel keeps it the same way).
        while (i < n && text[i] != sep && text[i] != '\r' && text[i] != '\n') field += text[i++];
      } else {
        while (i < n && text[i] != sep && text[i] != '\r' && text[i] != '\n') field += text[i++];
      }
      record.fields.push_back(field);
      // A text ending in a separator, as in "a;", loops once more and gives a last empty field:
      // ["a", ""].
      if (i >= n) {
        endOfRecord = true;
      } else if (text[i] == sep) {
        ++i;
      } else {
        // CRLF, a lone CR and a lone LF each end a record.
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        ++i;
        ++line;
        endOfRecord = true;
      }
    }
    // A record whose fields hold only spaces and tabs is dropped, though its lines still count.
    // limit counts kept records only.
    const bool hasText = std::any_of(record.fields.begin(), record.fields.end(), [](const auto& f) {
      return f.find_first_not_of(" \t") != std::string::npos;
    });
    if (hasText) {
      out->push_back(std::move(record));
      if (limit != 0 && out->size() >= limit) return true;
    }
  }
  return true;
}

// How well sep splits the first records: the number of records that have the
// most frequent field count, when that count is at least 2.
std::size_t SeparatorScore(std::string_view text, char sep) {
  std::vector<CsvRecord> records;
  long long faultLine = 0;
  // The result is ignored: records split before an unclosed quote still count toward the score.
  SplitRecords(text, sep, 30, &records, &faultLine);
  std::map<std::size_t, std::size_t> counts;
  for (const CsvRecord& r : records) ++counts[r.fields.size()];
  std::size_t best = 0;
  // Field counts of 1 never score, so a separator absent from the text scores 0. For example, 28
  // records of 3 fields and 2 of 1 field give 28.
  for (const auto& [fields, times] : counts) {
    if (fields >= 2) best = std::max(best, times);
  }
  return best;
}

// An all-blank cell folds to an empty key.
std::string Folded(std::string_view cell) {
  std::string key = SelectionSortKey(cell);
  const auto first = key.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = key.find_last_not_of(" \t");
  return key.substr(first, last - first + 1);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The folded header cell starts with the word, or its plural, as a whole
// word ("prix au kg", "articles", "pu ht"; not "nombre" for "nom").
bool StartsWithWord(std::string_view f, std::string_view word) {
  // For example, "prix au kg" matches "prix" because a space follows, and "articles" matches
  // "article" after the 's' is dropped. "nombre" fails "nom" because 'b' follows.
  if (!StartsWith(f, word)) return false;
  std::string_view rest = f.substr(word.size());
  if (!rest.empty() && rest.front() == 's') rest.remove_prefix(1);
  return rest.empty() || !((rest.front() >= 'a' && rest.front() <= 'z') ||
                           (rest.front() >= '0' && rest.front() <= '9'));
}

bool IsHeaderOf(std::string_view cell, std::initializer_list<std::string_view> words) {
  const std::string f = Folded(cell);
  for (std::string_view word : words) {
    if (StartsWithWord(f, word)) return true;
  }
  return false;
}

bool IsNameHeader(std::string_view cell) {
  return IsHeaderOf(
      cell, {"designation", "nom", "article", "ingredient", "libelle", "produit", "denomination"});
}

bool IsPriceHeader(std::string_view cell) {
  // FindColumns tests this before IsNameHeader, so a cell that matches both counts as a price
  // header.
  return IsHeaderOf(cell, {"prix", "tarif", "pu", "p.u"});
}

// Removes ASCII spaces, tabs, no-break spaces (U+00A0) and narrow no-break
// spaces (U+202F) at both ends.
std::string_view TrimBlanks(std::string_view s) {
  for (;;) {
    if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
      s.remove_prefix(1);
    } else if (StartsWith(s, "\xC2\xA0")) {
      s.remove_prefix(2);
    } else if (StartsWith(s, "\xE2\x80\xAF")) {
      s.remove_prefix(3);
    } else {
      break;
    }
  }
  for (;;) {
    if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
      s.remove_suffix(1);
    } else if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0") {
      s.remove_suffix(2);
    } else if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE2\x80\xAF") {
      s.remove_suffix(3);
    } else {
      break;
    }
  }
  return s;
}

// Folds only ASCII capitals in s, so suffix must be written in lowercase.
bool EndsWithFolded(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t k = 0; k < suffix.size(); ++k) {
    char a = s[s.size() - suffix.size() + k];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != suffix[k]) return false;
  }
  return true;
}

// Drops the currency and unit words around a figure.
std::string_view StripUnits(std::string_view s) {
  static constexpr std::array<std::string_view, 9> kSuffixes = {
      "/kg", "/l", "le kg", "le litre", "ht", "ttc", "\xE2\x82\xAC", "eur", "euros"};
  // Repeats until a pass removes nothing, so stacked words go one by one. For example, "12,50 €
  // HT" loses "ht", then "€", and becomes "12,50". The size check keeps a suffix that is the whole
  // text, such as a lone "HT".
  bool changed = true;
  while (changed) {
    changed = false;
    s = TrimBlanks(s);
    for (std::string_view suffix : kSuffixes) {
      if (EndsWithFolded(s, suffix) && s.size() > suffix.size()) {
        s.remove_suffix(suffix.size());
        changed = true;
      }
    }
    if (StartsWith(s, "\xE2\x82\xAC")) {
      s.remove_prefix(3);
      changed = true;
    }
  }
  return TrimBlanks(s);
}

}  // namespace

std::string DecodeCsvText(std::string_view bytes, TextEncoding* encoding) {
  // The BOM is removed before decoding and noted in encoding.
  if (StartsWith(bytes, kBom)) {
    bytes.remove_prefix(kBom.size());
    *encoding = TextEncoding::kUtf8WithBom;
    // A file that says UTF-8 but is not keeps its bytes readable as
    // Windows-1252 rather than losing characters.
    if (ValidUtf8(bytes)) return std::string(bytes);
    return Cp1252ToUtf8(bytes);
  }
  // Pure ASCII passes here and is recorded as kUtf8.
  if (ValidUtf8(bytes)) {
    *encoding = TextEncoding::kUtf8;
    return std::string(bytes);
  }
  *encoding = TextEncoding::kWindows1252;
  return Cp1252ToUtf8(bytes);
}

CsvReadOutcome ReadCsv(std::string_view bytes) {
  CsvReadOutcome outcome;
  // Checked on the raw bytes before decoding. Text stored as UTF-16, for instance, holds NULs and
  // is refused here.
  if (bytes.find('\0') != std::string_view::npos) {
    outcome.fault = CsvFault::kNotText;
    outcome.status = Status::Corrupt("the file holds a NUL byte: not text");
    return outcome;
  }
  const std::string text = DecodeCsvText(bytes, &outcome.table.encoding);
  char best = ';';
  std::size_t bestScore = 0;
  for (char sep : {';', '\t', ','}) {
    const std::size_t score = SeparatorScore(text, sep);
    // Only a strictly higher score replaces the current choice, so ties keep the earlier of ';',
    // tab, ','. When all three score 0, ';' stays and the table is refused below.
    if (score > bestScore) {
      best = sep;
      bestScore = score;
    }
  }
  outcome.table.separator = best;
  // The second split has no limit. An unclosed quote clears every record, so a caller never sees a
  // partial table.
  if (!SplitRecords(text, best, 0, &outcome.table.records, &outcome.faultLine)) {
    outcome.fault = CsvFault::kUnclosedQuote;
    outcome.status = Status::Corrupt("a quoted field is never closed, from line " +
                                     std::to_string(outcome.faultLine));
    outcome.table.records.clear();
    return outcome;
  }
  // A table: at least half of the first records have text in two fields.
  const std::size_t sample = std::min<std::size_t>(outcome.table.records.size(), 30);
  std::size_t split = 0;
  for (std::size_t r = 0; r < sample; ++r) {
    const auto& fields = outcome.table.records[r].fields;
    const auto withText = std::count_if(fields.begin(), fields.end(), [](const std::string& f) {
      return f.find_first_not_of(" \t") != std::string::npos;
    });
    if (withText >= 2) ++split;
  }
  // For example, among 30 sampled records, 14 split ones give 28 < 30 and the table is refused,
  // while 15 are enough.
  if (bestScore == 0 || split * 2 < sample) {
    outcome.fault = CsvFault::kNotATable;
    outcome.status = Status::Corrupt("no record has two fields");
    outcome.table.records.clear();
    return outcome;
  }
  return outcome;
}

CsvReadOutcome ReadCsvFile(const std::filesystem::path& path) {
  std::string bytes;
  // Reading one byte beyond the cap tells a file exactly at the cap from a larger one, without
  // reading all of a large file.
  Status st = ReadFilePrefix(path, kMaxCsvFileBytes + 1, &bytes);
  if (!st.ok()) {
    CsvReadOutcome out;
    out.fault = CsvFault::kUnreadable;
    out.status = std::move(st);
    return out;
  }
  if (bytes.size() > kMaxCsvFileBytes) {
    CsvReadOutcome out;
    out.fault = CsvFault::kTooLarge;
    out.status = Status::InvalidArgument("the file is larger than a price list can be");
    return out;
  }
  return ReadCsv(bytes);
}

// Gives the figure as digits with at most one '.', or a fault. For example, "1 234,50 €" gives
// "1234.50", "1.234,5" gives "1234.5", "1,234,567" gives "1234567", "1,5" gives "1.5", ".5" gives
// "0.5" and "5." gives "5".
PriceReading ReadPrice(std::string_view cell) {
  PriceReading out;
  std::string_view s = StripUnits(cell);
  if (s.empty()) {
    out.fault = PriceReading::Fault::kEmpty;
    return out;
  }
  bool negative = false;
  if (s.front() == '-' || s.front() == '+') {
    negative = s.front() == '-';
    s = TrimBlanks(s.substr(1));
  }
  // Digits, marks, and spaces between groups of digits (kept as ' ').
  std::string figure;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
      figure += c;
      ++i;
    } else if (c == ' ' || c == '\'') {
      figure += ' ';
      ++i;
    } else if (StartsWith(s.substr(i), "\xC2\xA0")) {
      figure += ' ';
      i += 2;
    } else if (StartsWith(s.substr(i), "\xE2\x80\xAF")) {
      figure += ' ';
      i += 3;
    } else {
      out.fault = PriceReading::Fault::kNotANumber;
      return out;
    }
  }
  const std::size_t lastDot = figure.rfind('.');
  const std::size_t lastComma = figure.rfind(',');
  std::size_t decimalAt = std::string::npos;
  // With both marks present, the later one is the decimal mark. A single mark of one kind is
  // decimal, so "12.3456" reads as 12.3456, and a mark repeated groups thousands.
  if (lastDot != std::string::npos && lastComma != std::string::npos) {
    decimalAt = std::max(lastDot, lastComma);
  } else if (lastComma != std::string::npos) {
    // A comma is the decimal mark, unless several of them group thousands.
    if (figure.find(',') == lastComma) decimalAt = lastComma;
  } else if (lastDot != std::string::npos) {
    if (figure.find('.') == lastDot) decimalAt = lastDot;
  }
  std::string digits;
  std::size_t digitCount = 0;
  for (std::size_t i = 0; i < figure.size(); ++i) {
    const char c = figure[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      ++digitCount;
      continue;
    }
    if (i == decimalAt) {
      digits += '.';
      continue;
    }
    // A grouping mark (a space, or the mark that is not the decimal one)
    // stands after a digit, before the decimal mark, followed by three digits.
    std::size_t next = figure.find_first_not_of("0123456789", i + 1);
    if (next == std::string::npos) next = figure.size();
    const bool before = decimalAt == std::string::npos || i < decimalAt;
    // A grouping mark fails when it comes before any digit, after the decimal mark, or is not
    // followed by exactly three digits. For example, "12 34" and "1.23.4" are not numbers.
    if (digits.empty() || !before || next - (i + 1) != 3) {
      out.fault = PriceReading::Fault::kNotANumber;
      return out;
    }
  }
  // Marks with no digit, such as a lone ",", are not a number.
  if (digitCount == 0) {
    out.fault = PriceReading::Fault::kNotANumber;
    return out;
  }
  if (digits.front() == '.') digits.insert(digits.begin(), '0');
  if (digits.back() == '.') digits.pop_back();
  // A sign before zero, such as "-0,00", passes. Only a non-zero negative is refused, and the
  // returned text never carries a sign.
  if (negative && digits.find_first_not_of("0.") != std::string::npos) {
    out.fault = PriceReading::Fault::kNegative;
    return out;
  }
  out.text = digits;
  return out;
}

std::size_t ColumnCount(const CsvTable& table) {
  std::size_t n = 0;
  // Records may differ in width, so the widest one sets the count.
  for (const CsvRecord& r : table.records) n = std::max(n, r.fields.size());
  return n;
}

ColumnChoice FindColumns(const CsvTable& table) {
  ColumnChoice choice;
  // Only the first 10 records are searched for a header. The first record holding both a name
  // header and a price header wins, and the first column of each kind is taken. sure holds only
  // with exactly one of each.
  const std::size_t headerSearch = std::min<std::size_t>(table.records.size(), 10);
  for (std::size_t r = 0; r < headerSearch; ++r) {
    const auto& fields = table.records[r].fields;
    std::vector<std::size_t> names, prices;
    for (std::size_t c = 0; c < fields.size(); ++c) {
      if (IsPriceHeader(fields[c])) {
        prices.push_back(c);
      } else if (IsNameHeader(fields[c])) {
        names.push_back(c);
      }
    }
    if (!names.empty() && !prices.empty()) {
      choice.headerRecord = r;
      choice.nameColumn = names.front();
      choice.priceColumn = prices.front();
      choice.sure = names.size() == 1 && prices.size() == 1;
      return choice;
    }
  }
  // No header: the first column that is mostly text holds the names, the
  // first other column that mostly reads as a price holds the prices.
  const std::size_t columns = ColumnCount(table);
  const std::size_t sample = std::min<std::size_t>(table.records.size(), 50);
  std::vector<std::size_t> text(columns), price(columns);
  // Only the first 50 records are counted, and blank cells are skipped. A cell that reads cleanly
  // as a price counts as a price, and any other cell counts as text, including negative figures.
  for (std::size_t r = 0; r < sample; ++r) {
    const auto& fields = table.records[r].fields;
    for (std::size_t c = 0; c < fields.size(); ++c) {
      if (TrimBlanks(fields[c]).empty()) continue;
      if (ReadPrice(fields[c]).fault == PriceReading::Fault::kNone) {
        ++price[c];
      } else {
        ++text[c];
      }
    }
  }
  for (std::size_t c = 0; c < columns && !choice.nameColumn; ++c) {
    // A column needs more than half of the sampled records. For example, with 50 records sampled
    // it needs 26.
    if (text[c] * 2 > sample) choice.nameColumn = c;
  }
  for (std::size_t c = 0; c < columns && !choice.priceColumn; ++c) {
    // The first column other than the name column that passes the same test holds the prices.
    // Either column may stay unset.
    if (c != choice.nameColumn && price[c] * 2 > sample) choice.priceColumn = c;
  }
  return choice;
}

}  // namespace rgm::csv
