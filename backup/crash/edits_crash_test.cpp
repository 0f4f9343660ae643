// Every edit of catalogue/edits.h is ended at each of its file operations and
// failed there with ENOSPC and EIO: a restart finds the catalogue as it was
// before the edit or as it is after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>

#include "backup/backup_ops.h"
#include "backup/crash/crash_driver.h"
#include "backup/tests/backup_test_util.h"
#include "catalogue/catalogue.h"
#include "catalogue/edits.h"

namespace rgm::crash {
namespace {

using namespace rgm::testing;

using Edit = std::function<EditOutcome(const fs::path& data, const Catalogue& catalogue)>;

struct EditCase {
  const char* name;
  Edit edit;
};

// The sample catalogue, a second recipe in the menu and a second menu, so
// that every cascade reaches the three files; the first menu has a selling
// price.
void SetupCatalogue(const fs::path& root) {
  fs::path data = DataFolder(root);
  Sample sample;
  sample.menus.push_back(MenuLine("D\xEEner", "G\xE2teau", "0.30", " 2"));
  sample.menus.push_back(MenuLine("Midi", "Tarte", "1.49", " 1"));
  WriteSample(data, sample);
  WriteBytes(data / kSellingPricesFileName,
             SellingPriceFile({SellingPrice("D\xEEner", "24.5", "10")}));
  fs::create_directories(BackupsFolder(data));
  WriteBytes(BackupsFolder(data) / "earlier.qz5", SampleBackup());
}

const std::string kDiner = "D\xC3\xAEner";

const EditCase kEdits[] = {
    {"CreateIngredient", [](auto& d, auto& c) { return CreateIngredient(d, c, "Sel", "0.50"); }},
    {"AddRecipeLines",
     [](auto& d, auto& c) {
       return AddRecipeLines(d, c, "Tarte", {{"Farine", "100"}});
     }},
    {"AddMenuLines", [](auto& d, auto& c) { return AddMenuLines(d, c, "Souper", {"Tarte"}); }},
    {"RenameIngredient", [](auto& d, auto& c) { return RenameIngredient(d, c, 1, "Farine T55"); }},
    {"RenameIngredientByName",
     [](auto& d, auto& c) { return RenameIngredientByName(d, c, "Farine", "Farine bio"); }},
    {"ChangeIngredientPrice",
     [](auto& d, auto& c) { return ChangeIngredientPrice(d, c, 1, "1.50"); }},
    {"ChangeIngredientPrices",
     [](auto& d, auto& c) {
       return ChangeIngredientPrices(d, c, {{1, "1.50"}, {2, "14"}});
     }},
    {"CreateIngredients",
     [](auto& d, auto& c) {
       return CreateIngredients(d, c, {{"Sel", "0.50"}, {"Miel", "12"}});
     }},
    {"ChangeLineQuantity", [](auto& d, auto& c) { return ChangeLineQuantity(d, c, 1, "300"); }},
    {"RenameRecipe", [](auto& d, auto& c) { return RenameRecipe(d, c, "Tarte", "Tarte fine"); }},
    {"ChangeRecipeParts", [](auto& d, auto& c) { return ChangeRecipeParts(d, c, "Tarte", "6"); }},
    {"DeleteIngredient", [](auto& d, auto& c) { return DeleteIngredient(d, c, "Farine"); }},
    {"DeleteRecipe", [](auto& d, auto& c) { return DeleteRecipe(d, c, "Tarte"); }},
    {"DeleteMenu", [](auto& d, auto& c) { return DeleteMenu(d, c, kDiner); }},
    {"RemoveRecipeLine", [](auto& d, auto& c) { return RemoveRecipeLine(d, c, 1); }},
    {"RemoveMenuLine", [](auto& d, auto& c) { return RemoveMenuLine(d, c, 1); }},
    {"DeleteAllRecipes", [](auto& d, auto& c) { return DeleteAllRecipes(d, c); }},
    {"DeleteAllMenus", [](auto& d, auto& c) { return DeleteAllMenus(d, c); }},
    {"SetSellingPrice", [](auto& d, auto& c) { return SetSellingPrice(d, c, kDiner, "26", "20"); }},
    {"SetSellingPriceOfANewMenu",
     [](auto& d, auto& c) { return SetSellingPrice(d, c, "Midi", "14.90", "10"); }},
    {"ClearSellingPrice", [](auto& d, auto& c) { return SetSellingPrice(d, c, kDiner, "", "10"); }},
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditCrashTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditCrashTest, RestartFindsTheCatalogueBeforeOrAfter) {
  const EditCase& c = GetParam();
  // The catalogue in memory, as the window keeps it: loaded before the edit,
  // and loaded again only after an edit that went through.
  auto shown = std::make_shared<Catalogue>();
  auto filesChanged = std::make_shared<bool>(false);
  Sequence sequence{c.name, SetupCatalogue, [&c, shown, filesChanged](const fs::path& root) {
                      *shown = Catalogue();
                      LoadAll(DataFolder(root), *shown);
                      const EditOutcome outcome = c.edit(DataFolder(root), *shown);
                      *filesChanged = outcome.filesChanged;
                      return outcome.ok();
                    }};
  sequence.afterAsLoaded = true;
  // The double fault: the edit fails on a full disk and cannot put its files
  // back; then the disk is freed and the cook adds an ingredient.
  sequence.followUp = [shown, filesChanged](const fs::path& root, bool sequenceOk) {
    if (sequenceOk || *filesChanged) {
      *shown = Catalogue();
      LoadAll(DataFolder(root), *shown);
    }
    return CreateIngredient(DataFolder(root), *shown, "Poivre", "9.00").ok();
  };
  Counts counts = RunCrashAndErrorPoints(sequence);
  std::printf("%s\n", CountsLine(c.name, counts).c_str());
  EXPECT_GT(counts.operations, 0);
  for (const std::string& f : counts.failures) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Edits, EditCrashTest, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rgm::crash
