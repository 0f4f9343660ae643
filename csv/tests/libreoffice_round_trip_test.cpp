// Each exported rubric opened by LibreOffice Calc (headless, French
// settings), saved as a spreadsheet (ODS) and saved again as CSV: the same
// texts and the same values come back, and no name was taken for a formula.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/tests/test_util.h"
#include "csv/catalogue_export.h"
#include "csv/csv_reader.h"

namespace rgm::csv {
namespace {

namespace fs = std::filesystem;

Catalogue TrickyCatalogue() {
  Catalogue c;
  c.IngredientTable = {{},
                       {"Farine", "2", "00.00200"},
                       {"=SOMME(1;2)", "0.5", "00.00050"},
                       {"Crème; \"épaisse\"", "1234.5", "01.23450"},
                       {"-Sel\nfin", "12.5", "00.01250"}};
  c.IngredientCount = 4;
  c.RecipeLineTable = {{},
                       {"Tarte", "Farine", "500", "01.00"},
                       {"@Pain", "=SOMME(1;2)", "1000", "2"},
                       {"Tarte", "Crème; \"épaisse\"", "200.5", "2.50625"}};
  c.RecipeLineCount = 3;
  c.MenuLineTable = {{},
                     {"Midi", "Tarte", "3.50625", "4"},
                     {"Midi", "@Pain", "2.005", "  "},
                     {"+Soir", "@Pain", "2.005", "3"}};
  c.MenuLineCount = 3;
  return c;
}

int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

double Value(const std::string& text) {
  std::string t = text;
  for (char& ch : t) {
    if (ch == ',') ch = '.';
  }
  return std::stod(t);
}

TEST(LibreOfficeRoundTripTest, EveryExportComesBackWithTheSameValues) {
  ASSERT_EQ(Shell("command -v soffice"), 0)
      << "LibreOffice (soffice) is not installed: run scripts/deps.sh";
  testing::TempFolder tmp;
  const fs::path in = tmp.path() / "csv", ods = tmp.path() / "ods", out = tmp.path() / "back";
  fs::create_directories(in);
  const Catalogue c = TrickyCatalogue();
  const struct {
    const char* file;
    ExportOutcome exported;
    std::set<std::size_t> figures;  // the columns of numbers
  } exports[] = {
      {"ingredients", ExportIngredients(c), {1, 2}},
      {"recettes", ExportRecipes(c), {2, 3, 4}},
      {"menus", ExportMenus(c), {2, 3, 4, 5}},
  };
  std::string files;
  for (const auto& e : exports) {
    ASSERT_TRUE(e.exported.ok());
    testing::WriteBytes(in / (std::string(e.file) + ".csv"), e.exported.bytes);
    files += " " + Quoted(in / (std::string(e.file) + ".csv"));
  }
  // Calc reads the files as a French user opens them (";", UTF-8, French
  // numbers), writes them as spreadsheets, then as CSV again.
  const std::string soffice =
      "soffice -env:UserInstallation=file://" + (tmp.path() / "profile").string() + " --headless ";
  ASSERT_EQ(Shell(soffice + "--infilter='CSV:59,34,76,1,,1036' --convert-to ods --outdir " +
                  Quoted(ods) + files),
            0);
  std::string odsFiles;
  for (const auto& e : exports) odsFiles += " " + Quoted(ods / (std::string(e.file) + ".ods"));
  ASSERT_EQ(
      Shell(soffice + "--convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1036' --outdir " +
            Quoted(out) + odsFiles),
      0);

  for (const auto& e : exports) {
    SCOPED_TRACE(e.file);
    const CsvReadOutcome sent = ReadCsv(e.exported.bytes);
    const CsvReadOutcome back = ReadCsv(testing::FileBytes(out / (std::string(e.file) + ".csv")));
    ASSERT_TRUE(sent.ok());
    ASSERT_TRUE(back.ok()) << back.status.message();
    ASSERT_EQ(back.table.records.size(), sent.table.records.size());
    for (std::size_t r = 0; r < sent.table.records.size(); ++r) {
      const auto& a = sent.table.records[r].fields;
      const auto& b = back.table.records[r].fields;
      ASSERT_EQ(b.size(), a.size()) << "record " << r;
      for (std::size_t f = 0; f < a.size(); ++f) {
        if (r > 0 && e.figures.count(f)) {
          EXPECT_NEAR(Value(b[f]), Value(a[f]), 1e-9) << a[f] << " became " << b[f];
        } else {
          // A guarded name stays a text: with its apostrophe, or shown
          // without it, never computed.
          EXPECT_TRUE(b[f] == a[f] ||
                      (a[f].size() > 1 && a[f][0] == '\'' && b[f] == a[f].substr(1)))
              << a[f] << " became " << b[f];
        }
      }
    }
  }
}

}  // namespace
}  // namespace rgm::csv
