#include "catalogue/edit_steps.h"

#include <tuple>

#include "base/atomic_file.h"
#include "catalogue/edit_journal.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"

namespace rgm::edit_detail {
namespace {

const std::vector<RecordBytes>& Nothing() {
  static const std::vector<RecordBytes> none;
  return none;
}

// Whether `file` begins with the count record and the records of a rewrite:
// the rewrite took place although it reported a failure (one that came after
// the new file was renamed in, such as the sync of the folder).
bool HoldsRewrite(const std::filesystem::path& file, RecordKind kind,
                  const std::vector<RecordBytes>& records) {
  std::string bytes;
  if (!ReadFileBytes(file, &bytes).ok()) return false;
  const RecordBytes count = MakeCountRecord(kind, static_cast<long long>(records.size()));
  std::string expected(count.data(), count.size());
  for (const RecordBytes& r : records) expected.append(r.data(), r.size());
  return bytes.size() >= expected.size() && bytes.compare(0, expected.size(), expected) == 0;
}

// *touched: whether a failed step may have changed its file. A failed
// rewrite leaves the file whole (it is written beside and renamed in), old
// or new: new when the failure came after the rename. A failed append may
// have written its new count all the same (a flush that failed is tried
// again when the file closes): its old count is then put back.
Status RunStep(const std::filesystem::path& dataFolder, const Step& step, bool* touched) {
  const std::filesystem::path file = dataFolder / RecordFileName(step.kind);
  *touched = false;
  switch (step.type) {
    case Step::Type::kAppend: {
      Status s = Append(file, step.kind, step.oldCount, step.records);
      long long count = -1;
      if (!s.ok() && ReadCount(file, step.kind, &count).ok()) {
        *touched = count != step.oldCount;
      }
      return s;
    }
    case Step::Type::kUpdate: {
      std::size_t written = 0;
      Status s = UpdateInPlace(file, step.updates, &written);
      *touched = written > 0;
      return s;
    }
    case Step::Type::kRewrite: {
      Status s = Rewrite(file, step.kind, step.records);
      if (!s.ok()) *touched = HoldsRewrite(file, step.kind, step.records);
      return s;
    }
    case Step::Type::kRemove: {
      // Emptied rather than removed: a missing record file would be rebuilt
      // from the automatic backup by the next start.
      Status s = WriteFileAtomically(file, std::string_view());
      if (!s.ok()) {
        std::error_code ec;
        *touched = std::filesystem::file_size(file, ec) == 0 && !ec;
      }
      return s;
    }
    case Step::Type::kEmptyFile: {
      Status s = Rewrite(file, step.kind, Nothing());
      if (!s.ok()) *touched = HoldsRewrite(file, step.kind, Nothing());
      return s;
    }
  }
  return Status::Ok();
}

long long CountOf(const Catalogue& c, RecordKind kind) {
  switch (kind) {
    case RecordKind::kIngredient:
      return c.IngredientCount;
    case RecordKind::kRecipeLine:
      return c.RecipeLineCount;
    case RecordKind::kMenuLine:
      return c.MenuLineCount;
    case RecordKind::kSellingPrice:
      return c.SellingPriceCount;
  }
  return 0;
}

bool RowEmpty(const Catalogue& c, RecordKind kind, long long i) {
  const auto k = static_cast<std::size_t>(i);
  switch (kind) {
    case RecordKind::kIngredient:
      return c.IngredientTable[k].empty();
    case RecordKind::kRecipeLine:
      return c.RecipeLineTable[k].empty();
    case RecordKind::kMenuLine:
      return c.MenuLineTable[k].empty();
    case RecordKind::kSellingPrice:
      return c.SellingPriceTable[k].empty();
  }
  return true;
}

// Whether a loader skips the record: a NUL first byte for an ingredient, a
// space for a line, a blank menu name (spaces, or a NUL first byte) for a
// selling price.
bool Skipped(RecordKind kind, const RecordBytes& record) {
  switch (kind) {
    case RecordKind::kIngredient:
      return record[0] == '\0';
    case RecordKind::kRecipeLine:
    case RecordKind::kMenuLine:
      return record[0] == ' ';
    case RecordKind::kSellingPrice:
      return record[0] == '\0' ||
             TrimSpaces(std::string_view(record.data(), kSellingMenuNameWidth)).empty();
  }
  return false;
}

// The file's records still match the table: a skipped record for every
// empty row and only there.
bool ImageMatches(const Catalogue& c, RecordKind kind, const std::vector<RecordBytes>& image) {
  for (std::size_t k = 0; k < image.size(); ++k) {
    const bool skipped = Skipped(kind, image[k]);
    if (skipped != RowEmpty(c, kind, static_cast<long long>(k) + 1)) return false;
  }
  return true;
}

}  // namespace

bool ItemMatcher::Same(std::string_view candidate, std::string_view key) {
  candidate = TrimSpaces(candidate);
  key = TrimSpaces(key);
  if (candidate == key) return true;
  if (!EqualIgnoringCase(candidate, key)) return false;
  return !(IsItemName(candidate) && IsItemName(key));
}

bool ItemMatcher::IsItemName(std::string_view name) {
  auto it = known_.find(std::string(name));
  if (it == known_.end()) it = known_.emplace(std::string(name), isItemName_(name)).first;
  return it->second;
}

ItemMatcher IngredientMatcher(const Catalogue& catalogue) {
  return ItemMatcher([&catalogue](std::string_view name) {
    for (long long i = 1; i <= catalogue.IngredientCount; ++i) {
      if (TrimSpaces(catalogue.IngredientTable[static_cast<std::size_t>(i)].name) == name) {
        return true;
      }
    }
    return false;
  });
}

ItemMatcher RecipeMatcher(const Catalogue& catalogue) {
  return ItemMatcher([&catalogue](std::string_view name) {
    for (long long i = 1; i <= catalogue.RecipeLineCount; ++i) {
      if (TrimSpaces(catalogue.RecipeLineTable[static_cast<std::size_t>(i)].recipeName) == name) {
        return true;
      }
    }
    return false;
  });
}

std::string StoredName(std::string_view name, std::size_t width) {
  RecordBytes r = BlankRecord();
  SetFieldText(r, 0, width, name);
  return std::string(TrimSpaces(FieldText(r, 0, width)));
}

RecordBytes IngredientRowRecord(const IngredientRow& row) {
  return MakeIngredientRecord(row.name, row.price);
}

RecordBytes RecipeRowRecord(const RecipeLineRow& row) {
  return MakeRecipeLineRecord(row.recipeName, row.ingredientName, row.quantity, row.lineCost);
}

RecordBytes MenuRowRecord(const MenuLineRow& row) {
  return MakeMenuLineRecord(row.menuName, row.recipeName, row.recipeCost, row.parts);
}

RecordBytes SellingPriceRowRecord(const SellingPriceRow& row) {
  return MakeSellingPriceRecord(row.menuName, row.price, row.vatRate);
}

bool DropSellingPrices(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                       const std::function<bool(std::string_view)>& gone, Step* step) {
  auto dropped = [&](long long i) {
    const SellingPriceRow& row = catalogue.SellingPriceTable[static_cast<std::size_t>(i)];
    return !row.empty() && gone(TrimSpaces(row.menuName));
  };
  bool any = false;
  for (long long i = 1; i <= catalogue.SellingPriceCount && !any; ++i) any = dropped(i);
  if (!any) return false;
  std::vector<RecordBytes> records;
  RewriteRecords(
      dataFolder, catalogue, RecordKind::kSellingPrice,
      [&](long long i) {
        return !catalogue.SellingPriceTable[static_cast<std::size_t>(i)].empty() && !dropped(i);
      },
      [](long long) { return false; },
      [&](long long i) {
        return SellingPriceRowRecord(catalogue.SellingPriceTable[static_cast<std::size_t>(i)]);
      },
      &records);
  *step = Step{};
  step->kind = RecordKind::kSellingPrice;
  step->type = Step::Type::kRewrite;
  step->records = std::move(records);
  return true;
}

EditOutcome Refused(Status status, RecordKind file) {
  EditOutcome out;
  out.status = std::move(status);
  out.file = file;
  return out;
}

namespace {

// What the steps wrote, for the catalogue in memory.
CatalogueChange ChangeOf(const std::vector<Step>& steps) {
  CatalogueChange change;
  change.writes.reserve(steps.size());
  for (const Step& step : steps) {
    FileWrite w;
    w.kind = step.kind;
    switch (step.type) {
      case Step::Type::kAppend:
        w.count = step.oldCount + static_cast<long long>(step.records.size());
        w.records.reserve(step.records.size());
        for (std::size_t k = 0; k < step.records.size(); ++k) {
          w.records.emplace_back(step.oldCount + 1 + static_cast<long long>(k), step.records[k]);
        }
        break;
      case Step::Type::kUpdate:
        w.records.reserve(step.updates.size());
        for (const RecordUpdate& u : step.updates) w.records.emplace_back(u.n - 1, u.record);
        break;
      case Step::Type::kRewrite: {
        w.type = FileWrite::Type::kWhole;
        w.count = static_cast<long long>(step.records.size());
        const bool copies = step.from.size() == step.records.size();
        if (copies) w.kept = step.from;
        for (std::size_t k = 0; k < step.records.size(); ++k) {
          if (!copies || step.from[k] <= 0) {
            w.records.emplace_back(static_cast<long long>(k) + 1, step.records[k]);
          }
        }
        break;
      }
      case Step::Type::kRemove:
      case Step::Type::kEmptyFile:
        w.type = FileWrite::Type::kWhole;
        w.count = 0;
        break;
    }
    change.writes.push_back(std::move(w));
  }
  return change;
}

EditOutcome RunStepsJournaled(const std::filesystem::path& dataFolder,
                              const std::vector<Step>& steps) {
  EditJournalPlan plan;
  plan.keep.fill(EditJournalPlan::Keep::kNothing);
  for (const Step& step : steps) {
    const auto k = static_cast<std::size_t>(step.kind);
    const bool whole = step.type == Step::Type::kRewrite || step.type == Step::Type::kRemove ||
                       step.type == Step::Type::kEmptyFile;
    if (whole) {
      plan.keep[k] = EditJournalPlan::Keep::kWhole;
    } else if (plan.keep[k] != EditJournalPlan::Keep::kWhole) {
      plan.keep[k] = EditJournalPlan::Keep::kCountAndRecords;
      for (const RecordUpdate& u : step.updates) plan.records[k].push_back(u.n);
    }
  }
  std::string journal;
  Status begun = BeginEditJournal(dataFolder, plan, &journal);
  if (!begun.ok()) return Refused(std::move(begun), steps[0].kind);
  for (const Step& step : steps) {
    bool touched = false;
    Status s = RunStep(dataFolder, step, &touched);
    if (s.ok()) continue;
    EditOutcome out = Refused(std::move(s), step.kind);
    out.partlyWritten = !RollBackEditJournal(dataFolder).ok();
    return out;
  }
  Status ended = EndEditJournal(dataFolder);
  if (ended.ok()) {
    EditOutcome out;
    out.change = ChangeOf(steps);
    return out;
  }
  EditOutcome out = Refused(std::move(ended), steps.back().kind);
  if (EditJournalExists(dataFolder)) {
    out.partlyWritten = !RollBackEditJournal(dataFolder).ok();
    return out;
  }
  // Removed but not synced, the journal could come back after a power cut
  // and undo the edit: the edit is undone now from its bytes. When even that
  // fails, the files hold the edit whole and no journal is left to undo it:
  // the window must show the files as they are.
  if (!PutBackFromJournalBytes(dataFolder, journal).ok()) {
    out.partlyWritten = true;
    out.filesChanged = true;
  }
  return out;
}

// Whether the catalogue in memory holds the rows that the files hold.
bool SameAsFiles(const std::filesystem::path& dataFolder, const Catalogue& catalogue) {
  Catalogue files;
  for (const LoadOutcome& load : LoadAll(dataFolder, files)) {
    if (!load.ok) return false;
  }
  auto same = [](const auto& a, long long na, const auto& b, long long nb, auto fields) {
    if (na != nb) return false;
    for (long long i = 1; i <= na; ++i) {
      if (fields(a[static_cast<std::size_t>(i)]) != fields(b[static_cast<std::size_t>(i)]))
        return false;
    }
    return true;
  };
  return same(catalogue.IngredientTable, catalogue.IngredientCount, files.IngredientTable,
              files.IngredientCount,
              [](const IngredientRow& r) { return std::tie(r.name, r.price); }) &&
         same(catalogue.RecipeLineTable, catalogue.RecipeLineCount, files.RecipeLineTable,
              files.RecipeLineCount,
              [](const RecipeLineRow& r) {
                return std::tie(r.recipeName, r.ingredientName, r.quantity, r.lineCost);
              }) &&
         same(catalogue.MenuLineTable, catalogue.MenuLineCount, files.MenuLineTable,
              files.MenuLineCount,
              [](const MenuLineRow& r) {
                return std::tie(r.menuName, r.recipeName, r.recipeCost, r.parts);
              }) &&
         same(catalogue.SellingPriceTable, catalogue.SellingPriceCount, files.SellingPriceTable,
              files.SellingPriceCount,
              [](const SellingPriceRow& r) { return std::tie(r.menuName, r.price, r.vatRate); });
}

}  // namespace

EditOutcome RunSteps(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                     const std::vector<Step>& steps) {
  if (steps.empty()) return EditOutcome{};
  // Nothing is written while an earlier edit is unfinished: its journal puts
  // the files back first. The edit then goes on only if the catalogue in
  // memory is the one put back (otherwise it was built from other files:
  // the window must show the files again first).
  if (EditJournalExists(dataFolder)) {
    Status pending = RollBackEditJournal(dataFolder);
    if (!pending.ok() || !SameAsFiles(dataFolder, catalogue)) {
      EditOutcome out = Refused(
          pending.ok() ? Status::IoError("an interrupted edit was put back") : std::move(pending),
          steps[0].kind);
      out.journal = true;
      out.filesChanged = pending.ok();
      return out;
    }
  }
  return RunStepsJournaled(dataFolder, steps);
}

Status RewriteRecords(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                      RecordKind kind, const std::function<bool(long long)>& keep,
                      const std::function<bool(long long)>& changed,
                      const std::function<RecordBytes(long long)>& build,
                      std::vector<RecordBytes>* out, std::vector<long long>* from) {
  const long long count = CountOf(catalogue, kind);
  const std::filesystem::path file = dataFolder / RecordFileName(kind);
  out->clear();
  if (from != nullptr) from->clear();
  long long fileCount = -1;
  if (!ReadCount(file, kind, &fileCount).ok()) fileCount = -1;
  if (fileCount == count && count > 0 && ReadRecords(file, 2, count, out).ok() &&
      ImageMatches(catalogue, kind, *out)) {
    std::size_t w = 0;
    for (long long i = 1; i <= count; ++i) {
      if (!keep(i)) continue;
      const auto r = static_cast<std::size_t>(i - 1);
      const bool built = changed(i);
      if (built) {
        (*out)[w] = build(i);
      } else if (w != r) {
        (*out)[w] = (*out)[r];
      }
      if (from != nullptr) from->push_back(built ? -i : i);
      ++w;
    }
    out->resize(w);
    return Status::Ok();
  }
  out->clear();
  for (long long i = 1; i <= count; ++i) {
    if (!keep(i)) continue;
    out->push_back(build(i));
    if (from != nullptr) from->push_back(-i);
  }
  return Status::Ok();
}

}  // namespace rgm::edit_detail
