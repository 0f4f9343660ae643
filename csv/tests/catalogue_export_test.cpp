/*
 * Checks the three catalogue exports byte for byte against one small catalogue. The expected bytes
 * cover the byte-order mark, the ';' fields and CRLF, and the decimal commas. They also cover the
 * apostrophe before a name starting with '=', the quoting of a name holding ';', and the refusal
 * of a figure that is not a number.
 */
#include "csv/catalogue_export.h"

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"

namespace rgm::csv {
namespace {

// The tables as the loaders fill them (row 0 unused).
Catalogue SmallCatalogue() {
  // The fifth ingredient row is empty, so the export counts three records, not four.
  Catalogue c;
  c.IngredientTable = {{},
                       {"Farine", "2", "00.00200"},
                       {"=Sel", "0.5", "00.00050"},
                       {"Crème; épaisse", "12.5", "00.01250"},
                       {}};  // a skipped record
  c.IngredientCount = 4;
  // Pain's "=Sel" line costs 0.005, written as 0,01; the Pain cost is 2.00 + 0.01 = 2,01.
  c.RecipeLineTable = {{},
                       {"Tarte", "Farine", "500", "01.00"},
                       {"Pain", "Farine", "1000", "2"},
                       {"Tarte", "Crème; épaisse", "200.5", "2.50625"},
                       {"Pain", "=Sel", "10", "00.005"}};
  c.RecipeLineCount = 4;
  // Midi's Pain line has blank parts, which the export writes as 1 part.
  c.MenuLineTable = {{},
                     {"Midi", "Tarte", "3.50625", "4"},
                     {"Midi", "Pain", "2.005", "  "},
                     {"Apéro", "Pain", "2.005", "3"}};
  c.MenuLineCount = 3;
  return c;
}

TEST(CatalogueExportTest, IngredientsWithTheirPrices) {
  const ExportOutcome out = ExportIngredients(SmallCatalogue());
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out.records, 3);
  EXPECT_EQ(out.bytes,
            "\xEF\xBB\xBF"
            "Ingrédient;Prix au Kg ou au Litre;Prix au Gramme\r\n"
            "Farine;2,00;0,00200\r\n"
            "'=Sel;0,50;0,00050\r\n"
            "\"Crème; épaisse\";12,50;0,01250\r\n");
}

// The records come out grouped by recipe in name order, Pain before Tarte, unlike the table's
// order. Within a recipe they keep their table order.
TEST(CatalogueExportTest, RecipesLineByLineInPickerOrder) {
  const ExportOutcome out = ExportRecipes(SmallCatalogue());
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out.records, 4);
  // Line costs rounded as the list shows them; the recipe cost sums the
  // rounded line costs (1.00 + 2.51).
  EXPECT_EQ(out.bytes,
            "\xEF\xBB\xBF"
            "Recette;Ingrédient;Quantité gr/ml;Coût Ingrédient;Coût de la Recette\r\n"
            "Pain;Farine;1000;2,00;2,01\r\n"
            "Pain;'=Sel;10;0,01;2,01\r\n"
            "Tarte;Farine;500;1,00;3,51\r\n"
            "Tarte;\"Crème; épaisse\";200,5;2,51;3,51\r\n");
}

// Menus come out in name order, Apéro before Midi. 11 with 10 % VAT gives 11 / 1.10 = 10.00 before
// tax. 2.8875 / 10.00 is 28.875 %, shown as 28,9, and 10.00 - 2.8875 = 7.1125 is shown as 7,11.
TEST(CatalogueExportTest, MenusWithPartsTheCostPerPersonAndTheSellingPrice) {
  Catalogue c = SmallCatalogue();
  c.SellingPriceTable = {{}, {"Midi", "11", "10"}};
  c.SellingPriceCount = 1;
  const ExportOutcome out = ExportMenus(c);
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out.records, 3);
  // Midi: 3.51 / 4 + 2.01 / 1 = 2.8875 per person; sold 11 with 10 % VAT:
  // 10.00 before tax, 28.9 % of it in food, 7.11 of margin. Apéro has no
  // selling price: blank cells.
  EXPECT_EQ(out.bytes,
            "\xEF\xBB\xBF"
            "Menu;Recette;Coût de la Recette;Nb Parts;Coût d'une Part;Coût du Menu par Personne;"
            "Prix de Vente TTC;TVA %;Prix HT;Coût Matière %;Marge par Part\r\n"
            "Apéro;Pain;2,01;3;0,67;0,67;;;;;\r\n"
            "Midi;Tarte;3,51;4;0,88;2,89;11;10;10,00;28,9;7,11\r\n"
            "Midi;Pain;2,01;1;2,01;2,89;11;10;10,00;28,9;7,11\r\n");
}

TEST(CatalogueExportTest, AFigureThatIsNotANumberStopsTheExport) {
  Catalogue c = SmallCatalogue();
  c.RecipeLineTable[2].lineCost = "deux";
  const ExportOutcome out = ExportRecipes(c);
  EXPECT_EQ(out.status.kind(), Status::Kind::kCorrupt);
  EXPECT_EQ(out.file, RecordKind::kRecipeLine);
  EXPECT_TRUE(out.bytes.empty());
}

}  // namespace
}  // namespace rgm::csv
