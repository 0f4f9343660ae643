/*
 * Runs the reader on files given byte for byte. It checks the separator and encoding found, the
 * fields of each kept record and the line each record starts on. It also checks the refusals with
 * their fault, the reading of price cells, and the header and column search of FindColumns. Each
 * test walks a table of cases and streams the case's description into failure messages, so a
 * failing case names itself.
 */
#include "csv/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rgm::csv {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Line numbers are dropped so the cases compare fields only.
Rows Fields(const CsvTable& t) {
  Rows rows;
  for (const CsvRecord& r : t.records) rows.push_back(r.fields);
  return rows;
}

// Files as cooks receive them, byte for byte.
struct FileCase {
  const char* what;
  std::string bytes;
  char separator;
  TextEncoding encoding;
  Rows rows;
};

TEST(CsvReaderTest, ReadsRealWorldFiles) {
  // In the Windows-1252 case the bytes are not valid UTF-8, so the file is read as Windows-1252
  // and its fields are expected back in UTF-8. In the empty-lines case, lines of separators only
  // are dropped, while a kept record keeps its empty trailing fields. In the last case, the space
  // after the quote is kept, since fields are not trimmed.
  const FileCase cases[] = {
      {"LibreOffice Calc export (UTF-8, LF, quoted only when needed)",
       "Désignation;Prix au kg\nCrème fraîche;4,20\n\"Sel; fin\";0,90\n",
       ';',
       TextEncoding::kUtf8,
       {{"Désignation", "Prix au kg"}, {"Crème fraîche", "4,20"}, {"Sel; fin", "0,90"}}},
      {"Excel with a byte-order mark and CRLF",
       "\xEF\xBB\xBF"
       "Article;Tarif\r\nBeurre;8,50\r\n",
       ';',
       TextEncoding::kUtf8WithBom,
       {{"Article", "Tarif"}, {"Beurre", "8,50"}}},
      {"Windows-1252",
       "Nom;Prix\r\nP\xE2t\xE9 en cro\xFB"
       "te;12,5\r\n\x8C"
       "ufs;3\r\n",
       ';',
       TextEncoding::kWindows1252,
       {{"Nom", "Prix"}, {"Pâté en croûte", "12,5"}, {"Œufs", "3"}}},
      {"quoted fields with the separator, quotes and line breaks",
       "Nom;Prix\r\n\"Farine \"\"T55\"\"\r\nbio; 1 kg\";\"1,20\"\r\n",
       ';',
       TextEncoding::kUtf8,
       {{"Nom", "Prix"}, {"Farine \"T55\"\r\nbio; 1 kg", "1,20"}}},
      {"empty lines and trailing separators are skipped",
       "Nom;Prix;;\n\n;;;\nSucre;1,10;;\r\n\r\n",
       ';',
       TextEncoding::kUtf8,
       {{"Nom", "Prix", "", ""}, {"Sucre", "1,10", "", ""}}},
      {"comma separator with decimal points",
       "name,price\n\"Lait, entier\",0.95\nMiel,12.5\n",
       ',',
       TextEncoding::kUtf8,
       {{"name", "price"}, {"Lait, entier", "0.95"}, {"Miel", "12.5"}}},
      {"tab separator with decimal commas",
       "Prix\tDésignation\n3,50\tOignons\n",
       '\t',
       TextEncoding::kUtf8,
       {{"Prix", "Désignation"}, {"3,50", "Oignons"}}},
      {"a last record without line end, CR alone between records",
       "Nom;Prix\rAil;9",
       ';',
       TextEncoding::kUtf8,
       {{"Nom", "Prix"}, {"Ail", "9"}}},
      {"a quote inside an unquoted field is kept",
       "Nom;Prix\nPouce 2\" ;1\n",
       ';',
       TextEncoding::kUtf8,
       {{"Nom", "Prix"}, {"Pouce 2\" ", "1"}}},
  };
  for (const FileCase& c : cases) {
    const CsvReadOutcome out = ReadCsv(c.bytes);
    ASSERT_TRUE(out.ok()) << c.what << ": " << out.status.message();
    EXPECT_EQ(out.table.separator, c.separator) << c.what;
    EXPECT_EQ(out.table.encoding, c.encoding) << c.what;
    EXPECT_EQ(Fields(out.table), c.rows) << c.what;
  }
}

TEST(CsvReaderTest, RecordsKnowTheLineTheyStartOn) {
  const CsvReadOutcome out = ReadCsv("Nom;Prix\n\n\"a\nb\";1\nc;2\n");
  ASSERT_TRUE(out.ok());
  ASSERT_EQ(out.table.records.size(), 3u);
  EXPECT_EQ(out.table.records[1].line, 3);
  EXPECT_EQ(out.table.records[2].line, 5);
}

TEST(CsvReaderTest, RefusesWhatIsNotACsvFile) {
  const struct {
    const char* what;
    std::string bytes;
    CsvFault fault;
  } cases[] = {
      {"binary (a backup file)", std::string("12\0\0v2", 6) + std::string(200, '\0'),
       CsvFault::kNotText},
      {"a quote never closed", "Nom;Prix\n\"Farine;1\nSel;2\n", CsvFault::kUnclosedQuote},
      {"a text of one column", "Bonjour\nceci est une lettre\n", CsvFault::kNotATable},
      {"a letter with a comma", "Bonjour,\nvoici nos prix\n", CsvFault::kNotATable},
      {"empty", "", CsvFault::kNotATable},
  };
  for (const auto& c : cases) {
    const CsvReadOutcome out = ReadCsv(c.bytes);
    EXPECT_FALSE(out.ok()) << c.what;
    EXPECT_EQ(out.fault, c.fault) << c.what;
    // A refused file must carry no records; the fuzz harness checks the same.
    EXPECT_TRUE(out.table.records.empty()) << c.what;
  }
  EXPECT_EQ(ReadCsv("Nom;Prix\n\"Farine;1\nSel;2\n").faultLine, 2);
}

// "12 50" is refused because the space groups only two digits, and " € " is kEmpty because only
// the currency is left. "1.234.567" reads the repeated points as thousands separators, and ",5"
// gains a leading zero.
TEST(CsvReaderTest, ReadsPricesAsPeopleWriteThem) {
  using F = PriceReading::Fault;
  const struct {
    const char* cell;
    const char* text;
    F fault;
  } cases[] = {
      {"12,50", "12.50", F::kNone},
      {"12.50", "12.50", F::kNone},
      {"1 234,50", "1234.50", F::kNone},
      {"1\xC2\xA0"
       "234,50",
       "1234.50", F::kNone},  // no-break space
      {"1\xE2\x80\xAF"
       "234,50 \xE2\x82\xAC",
       "1234.50", F::kNone},  // narrow one, and €
      {"12,50 \xE2\x82\xAC", "12.50", F::kNone},
      {"\xE2\x82\xAC 12.50", "12.50", F::kNone},
      {"3,20 \xE2\x82\xAC/kg", "3.20", F::kNone},
      {"4 EUR HT", "4", F::kNone},
      {"1.234,5", "1234.5", F::kNone},
      {"1,234.5", "1234.5", F::kNone},
      {"1.234.567", "1234567", F::kNone},
      {",5", "0.5", F::kNone},
      {"  7  ", "7", F::kNone},
      {"", "", F::kEmpty},
      {" \xE2\x82\xAC ", "", F::kEmpty},
      {"sur demande", "", F::kNotANumber},
      {"12 50", "", F::kNotANumber},  // a space that does not group thousands
      {"1,2,3", "", F::kNotANumber},
      {"12,5x", "", F::kNotANumber},
      {"-3,00", "", F::kNegative},
      {"1e3", "", F::kNotANumber},
  };
  for (const auto& c : cases) {
    const PriceReading r = ReadPrice(c.cell);
    EXPECT_EQ(r.text, c.text) << c.cell;
    EXPECT_EQ(r.fault, c.fault) << c.cell;
  }
}

// In "whole words only", "Nombre" and "Prixe" are passed over while "Nom du produit" and "PU HT"
// are taken. In "no header, price first", column 1 is the first column that is mostly text, and
// column 0, the first other column, reads as prices.
TEST(CsvReaderTest, FindsTheNameAndPriceColumnsFromTheHeader) {
  const struct {
    const char* what;
    const char* bytes;
    std::optional<std::size_t> name, price, header;
    bool sure;
  } cases[] = {
      {"name then price", "Désignation;Prix au kg\na;1\n", 0, 1, 0, true},
      {"another order, with other columns", "Réf;Prix HT;Unité;Ingrédient\n1;2;kg;a\n", 3, 1, 0,
       true},
      {"two prices: the first, unsure", "Article;Prix HT;Prix TTC\na;1;1,2\n", 0, 1, 0, false},
      {"a title above the header", "Tarifs semaine 12;\nNOM;TARIF\na;1\n", 0, 1, 1, true},
      {"whole words only", "Nombre;Nom du produit;Prixe;PU HT\n2;a;x;1\n", 1, 3, 0, true},
      {"no header: guessed, unsure", "Beurre;8,50\nSel;0,90\nLait;1\n", 0, 1, std::nullopt, false},
      {"no header, price first", "3;Beurre;x\n4;Sel;y\n", 1, 0, std::nullopt, false},
  };
  for (const auto& c : cases) {
    const CsvReadOutcome out = ReadCsv(c.bytes);
    ASSERT_TRUE(out.ok()) << c.what;
    const ColumnChoice choice = FindColumns(out.table);
    EXPECT_EQ(choice.nameColumn, c.name) << c.what;
    EXPECT_EQ(choice.priceColumn, c.price) << c.what;
    EXPECT_EQ(choice.headerRecord, c.header) << c.what;
    EXPECT_EQ(choice.sure, c.sure) << c.what;
  }
}

}  // namespace
}  // namespace rgm::csv
