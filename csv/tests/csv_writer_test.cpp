/*
 * Checks that the CSV writer produces what a French spreadsheet expects: a UTF-8 byte order mark,
 * ';' between fields, CRLF after each record, quotes only where needed, and decimal commas. It
 * also checks that a text starting like a formula gets a leading apostrophe, that DecimalComma
 * trims only padding zeros, that ReadCsv reads back exactly what CsvWriter wrote, and that
 * WriteCsvFile keeps the earlier file when a write fails.
 */
#include "csv/csv_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "catalogue/tests/test_util.h"
#include "csv/csv_reader.h"

namespace rgm::csv {
namespace {

TEST(CsvWriterTest, WritesWhatFrenchSpreadsheetsOpen) {
  CsvWriter w;
  w.AddRecord({TextCell("Ingrédient"), TextCell("Prix")});
  w.AddRecord({TextCell("Sel; fin"), NumberCell(DecimalComma("00.90"))});
  w.AddRecord({TextCell("Farine \"T55\"\nbio"), NumberCell(DecimalComma("1234.5"))});
  w.AddRecord({TextCell(""), NumberCell(DecimalComma("-05.20"))});
  // A field holding ';', '"' or a line break is quoted, with inner quotes doubled. "00.90" becomes
  // "0,90" and "-05.20" becomes "-5,20", keeping the fraction's zeros, and an empty text gives an
  // empty field.
  EXPECT_EQ(w.bytes(),
            "\xEF\xBB\xBF"
            "Ingrédient;Prix\r\n"
            "\"Sel; fin\";0,90\r\n"
            "\"Farine \"\"T55\"\"\nbio\";1234,5\r\n"
            ";-5,20\r\n");
}

TEST(CsvWriterTest, ANameNeverRunsAsAFormula) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
      {"+33 sauce", "'+33 sauce"},
      {"-Sel", "'-Sel"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tcmd", "'\tcmd"},
      {"\rcmd", "\"'\rcmd\""},
      {"Tarte = bonne", "Tarte = bonne"},
      {"'déjà", "'déjà"},
  };
  // A leading =, +, -, @, tab or CR gets an apostrophe. The CR case and the HYPERLINK case are
  // also quoted, the HYPERLINK one because of its quotes and ';'. An '=' inside the text, or a
  // text already starting with an apostrophe, is left as it is.
  for (const auto& c : cases) EXPECT_EQ(CsvField(TextCell(c.text)), c.field) << c.text;
  // Figures keep their sign.
  EXPECT_EQ(CsvField(NumberCell("-3,5")), "-3,5");
}

TEST(CsvWriterTest, DecimalCommaDropsThePaddingZerosOnly) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"05.20", "5,20"}, {"00.01250", "0,01250"}, {"1234.5", "1234,5"},   {"12", "12"},
               {"007", "7"},      {"-00.00", "0,00"},      {"1.5E+15", "1.5E+15"}, {"abc", "abc"},
               {"", ""}};
  // Only leading zeros of the whole part go, down to one, and "-00.00" also loses its sign. An
  // exponent form or a non-number passes through unchanged, without a comma.
  for (const auto& c : cases) EXPECT_EQ(DecimalComma(c.in), c.out) << c.in;
}

TEST(CsvWriterTest, WhatTheWriterWritesTheReaderReadsBack) {
  CsvWriter w;
  const std::vector<std::string> names = {"Crème; \"épaisse\"", "a\r\nb", "Œufs", "x"};
  for (const std::string& n : names) w.AddRecord({TextCell(n), NumberCell("1,5")});
  const CsvReadOutcome out = ReadCsv(w.bytes());
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out.table.encoding, TextEncoding::kUtf8WithBom);
  ASSERT_EQ(out.table.records.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(out.table.records[i].fields, (std::vector<std::string>{names[i], "1,5"}));
  }
}

TEST(CsvWriterTest, AFailedWriteLeavesTheEarlierFile) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  testing::TempFolder tmp;
  const std::filesystem::path target = tmp.path() / "Ingrédients.csv";
  ASSERT_TRUE(WriteCsvFile(target, "old").ok());
  // The temporary file beside the target is a link to a full disk.
  std::filesystem::create_symlink("/dev/full", target.string() + ".tmp");
  // Writing 65536 bytes through the link fails, yet the target must still read "old", so the
  // target may only be replaced once the write has succeeded.
  EXPECT_FALSE(WriteCsvFile(target, std::string(1 << 16, 'x')).ok());
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

}  // namespace
}  // namespace rgm::csv
