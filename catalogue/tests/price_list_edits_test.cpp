// A price list applied in one edit (ChangeIngredientPrices) against the same
// prices typed one by one (ChangeIngredientPrice, the catalogue reloaded after
// each), and the ingredients of a price list added in one edit.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/edit_journal.h"
#include "catalogue/ingredient_edits.h"
#include "catalogue/numbers.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"
#include "catalogue/tests/test_util.h"

namespace rgm {
namespace {

using testing::FileBytes;
using testing::TempFolder;
using testing::WriteBytes;

struct Files {
  std::string ing, rec, menu;
  bool operator==(const Files&) const = default;
};

// A catalogue written as record files into a data folder of its own.
struct Store {
  std::vector<RecordBytes> ing, rec, menu;

  void WriteTo(const std::filesystem::path& folder) const {
    auto file = [](RecordKind kind, const std::vector<RecordBytes>& records) {
      const RecordBytes count = MakeCountRecord(kind, static_cast<long long>(records.size()));
      std::string out(count.data(), count.size());
      for (const RecordBytes& r : records) out.append(r.data(), r.size());
      return out;
    };
    WriteBytes(folder / kIngredientsFileName, file(RecordKind::kIngredient, ing));
    WriteBytes(folder / kRecipesFileName, file(RecordKind::kRecipeLine, rec));
    WriteBytes(folder / kMenusFileName, file(RecordKind::kMenuLine, menu));
  }
};

Files Read(const std::filesystem::path& folder) {
  return {FileBytes(folder / kIngredientsFileName), FileBytes(folder / kRecipesFileName),
          FileBytes(folder / kMenusFileName)};
}

Catalogue Loaded(const std::filesystem::path& folder) {
  Catalogue c;
  for (const LoadOutcome& o : LoadAll(folder, c)) EXPECT_TRUE(o.ok) << o.status.message();
  return c;
}

// Ingredients Farine 2, Beurre 10, Sel 0.5, Crème 4 (row 4); recipes Tarte
// (Farine, Beurre, a "farine" line in another case), Pain (Farine, Sel),
// Sauce (Crème); menus using them, one line with blank parts, one with a
// blank cost.
Store SmallStore() {
  Store s;
  s.ing = {MakeIngredientRecord("Farine", "2"), MakeIngredientRecord("Beurre", "10"),
           MakeIngredientRecord("Sel", "0.5"), MakeIngredientRecord("Crème", "4")};
  s.rec = {MakeRecipeLineRecord("Tarte", "Farine", "500", "01.00"),
           MakeRecipeLineRecord("Tarte", "Beurre", "200", "02.00"),
           MakeRecipeLineRecord("Pain", "Farine", "1000", "02.00"),
           MakeRecipeLineRecord("Pain", "Sel", "10", "00.01"),
           MakeRecipeLineRecord("tarte", "farine", "100", "00.20"),
           MakeRecipeLineRecord("Sauce", "Crème", "250", "01.00")};
  s.menu = {MakeMenuLineRecord("Midi", "Tarte", "3.2", "4"),
            MakeMenuLineRecord("Midi", "Pain", "2.01", ""),
            MakeMenuLineRecord("Soir", "Tarte", "3.2", "2"),
            MakeMenuLineRecord("Soir", "Sauce", "", "1"),
            MakeMenuLineRecord("Gala", "Sauce", "1", "3")};
  return s;
}

// A generated catalogue with names that differ by case, ingredients used by
// many recipes, and recipes in several menus.
Store GeneratedStore(std::mt19937& rng, int ingredients, int lines, int menuLines) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto name = [&](const char* stem, int k) {
    std::string n = std::string(stem) + std::to_string(k);
    if (pick(5) == 0) n[0] = static_cast<char>(n[0] - 'A' + 'a');  // another case
    return n;
  };
  Store s;
  for (int i = 0; i < ingredients; ++i) {
    s.ing.push_back(
        MakeIngredientRecord("Ing" + std::to_string(i), PlainText((1 + pick(4000)) / 100.0)));
  }
  for (int j = 0; j < lines; ++j) {
    const double cost = (1 + pick(900)) / 100.0;
    s.rec.push_back(MakeRecipeLineRecord(name("Rec", pick(lines / 4 + 1)),
                                         name("Ing", pick(ingredients)),
                                         std::to_string(1 + pick(800)), MoneyFormat(cost)));
  }
  for (int m = 0; m < menuLines; ++m) {
    s.menu.push_back(MakeMenuLineRecord(
        "Menu" + std::to_string(pick(menuLines / 3 + 1)), name("Rec", pick(lines / 4 + 1)),
        MoneyFormat((1 + pick(3000)) / 100.0), pick(4) == 0 ? "" : std::to_string(1 + pick(12))));
  }
  return s;
}

// Applies the changes one by one in `a`, as one list in `b`, and compares.
void ExpectListEqualsOneByOne(const Store& store, const std::vector<PriceChange>& changes) {
  TempFolder a(kDataFolderName), b(kDataFolderName);
  store.WriteTo(a.path());
  store.WriteTo(b.path());
  for (const PriceChange& c : changes) {
    const EditOutcome one = ChangeIngredientPrice(a.path(), Loaded(a.path()), c.row, c.price);
    ASSERT_TRUE(one.ok()) << one.status.message();
  }
  const EditOutcome all = ChangeIngredientPrices(b.path(), Loaded(b.path()), changes);
  ASSERT_TRUE(all.ok()) << all.status.message();
  const Files oneByOne = Read(a.path()), list = Read(b.path());
  EXPECT_EQ(list.ing, oneByOne.ing);
  EXPECT_EQ(list.rec, oneByOne.rec);
  EXPECT_EQ(list.menu, oneByOne.menu);
  EXPECT_FALSE(std::filesystem::exists(EditJournalPath(b.path())));
}

TEST(PriceListEditTest, AListWritesTheFilesOfTheSamePricesTypedOneByOne) {
  // The same ingredient twice (the later price wins, both cascades counted),
  // a price that changes nothing, and a price that cuts a line cost.
  ExpectListEqualsOneByOne(SmallStore(),
                           {{1, "3.333"}, {4, "4"}, {2, "12.50"}, {1, "2.2"}, {3, "1.23456789"}});
}

TEST(PriceListEditTest, GeneratedCataloguesGiveTheSameBytesAsOneByOne) {
  std::mt19937 rng(20261213);
  for (int round = 0; round < 4; ++round) {
    const Store store = GeneratedStore(rng, 25, 160, 60);
    std::vector<PriceChange> changes;
    for (int k = 0; k < 30; ++k) {
      changes.push_back({1 + static_cast<long long>(rng() % 25),
                         PlainText((1 + static_cast<int>(rng() % 9000)) / 100.0)});
    }
    SCOPED_TRACE(round);
    ExpectListEqualsOneByOne(store, changes);
  }
}

TEST(PriceListEditTest, ARefusedEntryWritesNothing) {
  Store store = SmallStore();
  store.rec.push_back(MakeRecipeLineRecord("Pain", "Sel", "beaucoup", "1"));
  const struct {
    std::vector<PriceChange> changes;
    Status::Kind kind;
  } cases[] = {
      {{{1, "3"}, {9, "1"}}, Status::Kind::kInvalidArgument},      // no such row
      {{{1, "3"}, {2, "douze"}}, Status::Kind::kInvalidArgument},  // not a number
      {{{1, "3"}, {3, "1"}}, Status::Kind::kCorrupt},              // a quantity that is not one
  };
  for (const auto& c : cases) {
    TempFolder folder(kDataFolderName);
    store.WriteTo(folder.path());
    const Files before = Read(folder.path());
    const EditOutcome out = ChangeIngredientPrices(folder.path(), Loaded(folder.path()), c.changes);
    EXPECT_EQ(out.status.kind(), c.kind) << out.status.message();
    EXPECT_TRUE(Read(folder.path()) == before);
  }
}

TEST(PriceListEditTest, AFailedWriteLeavesEveryFileAsBefore) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempFolder folder(kDataFolderName);
  SmallStore().WriteTo(folder.path());
  const Catalogue loaded = Loaded(folder.path());
  const Files before = Read(folder.path());
  std::filesystem::remove(folder.path() / kMenusFileName);
  std::filesystem::create_symlink("/dev/full", folder.path() / kMenusFileName);
  const EditOutcome out = ChangeIngredientPrices(folder.path(), loaded, {{1, "4"}, {2, "11"}});
  EXPECT_EQ(out.status.kind(), Status::Kind::kIoError);
  EXPECT_EQ(out.file, RecordKind::kMenuLine);
  EXPECT_FALSE(out.partlyWritten);
  EXPECT_EQ(FileBytes(folder.path() / kIngredientsFileName), before.ing);
  EXPECT_EQ(FileBytes(folder.path() / kRecipesFileName), before.rec);
}

// A list that changes many records: its journal takes them from one read of
// each file, and puts them all back when the last file cannot be written.
TEST(PriceListEditTest, AFailedWriteOfALongListPutsEveryRecordBack) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::mt19937 rng(7);
  const Store store = GeneratedStore(rng, 25, 160, 60);
  TempFolder folder(kDataFolderName);
  store.WriteTo(folder.path());
  const Catalogue loaded = Loaded(folder.path());
  const Files before = Read(folder.path());
  std::vector<PriceChange> changes;
  for (long long row = 1; row <= 25; ++row) changes.push_back({row, "99.5"});
  std::filesystem::remove(folder.path() / kMenusFileName);
  std::filesystem::create_symlink("/dev/full", folder.path() / kMenusFileName);
  const EditOutcome out = ChangeIngredientPrices(folder.path(), loaded, changes);
  EXPECT_EQ(out.status.kind(), Status::Kind::kIoError);
  EXPECT_FALSE(out.partlyWritten);
  EXPECT_EQ(FileBytes(folder.path() / kIngredientsFileName), before.ing);
  EXPECT_EQ(FileBytes(folder.path() / kRecipesFileName), before.rec);
  EXPECT_FALSE(std::filesystem::exists(EditJournalPath(folder.path())));
}

TEST(PriceListEditTest, NewIngredientsAreAppendedAsIfCreatedOneByOne) {
  const Store store = SmallStore();
  TempFolder a(kDataFolderName), b(kDataFolderName);
  store.WriteTo(a.path());
  store.WriteTo(b.path());
  const std::vector<NewIngredient> added = {{"Miel", "12.5"}, {"  Poivre", "30"}};
  for (const NewIngredient& n : added) {
    ASSERT_TRUE(CreateIngredient(a.path(), Loaded(a.path()), n.name, n.price).ok());
  }
  ASSERT_TRUE(CreateIngredients(b.path(), Loaded(b.path()), added).ok());
  EXPECT_TRUE(Read(a.path()) == Read(b.path()));

  // A name already there, or given twice, refuses the whole list.
  const Files before = Read(b.path());
  for (const std::vector<NewIngredient>& refused :
       {std::vector<NewIngredient>{{"Thym", "3"}, {"Miel", "1"}},
        std::vector<NewIngredient>{{"Thym", "3"}, {"Thym ", "4"}},
        std::vector<NewIngredient>{{"Thym", "3"}, {"Ail\n", "4"}}}) {
    EXPECT_FALSE(CreateIngredients(b.path(), Loaded(b.path()), refused).ok());
    EXPECT_TRUE(Read(b.path()) == before);
  }
}

}  // namespace
}  // namespace rgm
