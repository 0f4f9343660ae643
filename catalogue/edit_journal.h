// The journal that makes one change of the catalogue all or nothing across
// the three record files, whatever ends the process in the middle of it.
//
// Before an edit writes anything, the three record files are copied whole,
// byte for byte, into the journal "Modification en cours.qzj" of the data
// folder (written through its temporary file and renamed into place: from
// then on the edit may write). Once every file of the edit is written the
// journal is removed: the edit is kept. A journal found later (at the next
// start, or after an edit that failed and could not put its files back)
// puts the record files back as they were before the edit, each through its
// temporary file, and is then removed; a crash during that is repaired the
// same way at the next start.
//
// Journal layout: the line "RGMJ1\n", then for each record file in the order
// ingredients, recipe lines, menu lines, a flag, the size of what follows in
// 20 decimal digits, '\n', and that many bytes:
//   '0'  the file did not exist (a roll-back removes it again); nothing follows;
//   '1'  the whole file as it was;
//   '2'  the edit does not write the file (a roll-back leaves it); nothing follows;
//   '3'  the edit only appends to the file or overwrites some of its records:
//        its count (20 digits), then for each record it overwrites the
//        record number (20 digits) and the 210 bytes it held (a roll-back
//        writes them back, then the count).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "base/status.h"

namespace rgm {

// dataFolder / "Modification en cours.qzj".
std::filesystem::path EditJournalPath(const std::filesystem::path& dataFolder);

// True when the data folder holds a journal (an edit not finished).
bool EditJournalExists(const std::filesystem::path& dataFolder);

// What the journal keeps of each record file (ingredients, recipe lines,
// menu lines): the whole file (a file the edit rewrites, empties or
// removes), its count and the records the edit overwrites (a file it appends
// to or updates in place), or nothing (a file it does not write).
struct EditJournalPlan {
  enum class Keep { kWhole, kCountAndRecords, kNothing };
  std::array<Keep, 3> keep = {Keep::kWhole, Keep::kWhole, Keep::kWhole};
  std::array<std::vector<long long>, 3> records;  // record numbers (>= 2)
};

// Writes the journal of the record files as they stand, as `plan` says. Refused while a
// journal is there (an earlier edit whose files could not be put back: its
// journal must not be replaced by the half-changed files).
Status BeginEditJournal(const std::filesystem::path& dataFolder,
                        const EditJournalPlan& plan = EditJournalPlan());

// Removes the journal: the edit is kept.
Status EndEditJournal(const std::filesystem::path& dataFolder);

// Puts the record files back as the journal holds them (a file that already
// holds its bytes is not written), then removes it.
// Without a journal nothing is done (*rolledBack false). A journal that does
// not read as one (never written by this program whole) is removed and
// reported Corrupt, the record files left as they are.
Status RollBackEditJournal(const std::filesystem::path& dataFolder, bool* rolledBack = nullptr);

// The outcome of an edit run through the journal.
struct JournaledEdit {
  Status status;     // the edit's own failure, or the journal's
  bool ran = false;  // the edit was run (the journal was written)
  // A failed edit whose files could not be put back: the journal stays and
  // the next start (or the exit, or an import) puts them back. The record
  // files must not be used until then.
  bool pending = false;
};

// Runs `edit` (which writes the record files and returns its status) between
// BeginEditJournal and EndEditJournal. When the edit fails, or the journal
// cannot be removed, the record files are put back from the journal, so the
// catalogue is the one before the edit.
JournaledEdit RunJournaledEdit(const std::filesystem::path& dataFolder,
                               const std::function<Status()>& edit);

}  // namespace rgm
