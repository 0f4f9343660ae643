// The journal that makes one change of the catalogue all or nothing across
// the record files, whatever ends the process in the middle of it.
//
// Every edit keeps one order of writes, which a power cut at any point
// cannot break:
//   1. the journal "Modification en cours.qzj" of the data folder holds what
//      the edit will overwrite (see the layout below); it is written through
//      its temporary file, synced, renamed into place and the folder synced;
//   2. the records are written (data records before the count record);
//   3. each touched file is synced (a rewritten file through its own synced
//      temporary file, renamed in, the folder synced);
//   4. the journal is removed and the folder synced (EndEditJournal).
// Only then is the edit reported saved. A journal found later (at the next
// start or edit, at the exit, before an import: after an edit that failed
// and could not put its files back, or a power cut) puts the record files
// back as they were before the edit, each synced, and is then removed the
// same way; a cut during that is repaired the same way later.
//
// Journal layout: the line "RGMJ3\n", then for each record file in the order
// ingredients, recipe lines, menu lines, selling prices, a flag, the size of what follows in
// 20 decimal digits, '\n', and that many bytes; then "\nMIX64X4 " and the
// 16 lower-case hexadecimal digits of a 64-bit hash of everything before it,
// taken 8 bytes at a time in four lanes (a journal written by an earlier
// version ends with "\nFNV1A64 " and the 64-bit FNV-1a hash instead, and is
// read as well). A journal whose hash does not match was cut short or damaged:
// it is never applied nor dropped silently. An edit that does not write the
// selling prices writes the line "RGMJ2\n" and only the first three entries,
// as earlier versions did and still read. (A journal that starts with
// "RGMJ1\n", written by an earlier version, has the three entries and no
// hash line.)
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
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace rgm {

// dataFolder / "Modification en cours.qzj".
std::filesystem::path EditJournalPath(const std::filesystem::path& dataFolder);

// True when the data folder holds a journal (an edit not finished).
bool EditJournalExists(const std::filesystem::path& dataFolder);

// What the journal keeps of each record file (ingredients, recipe lines,
// menu lines, selling prices): the whole file (a file the edit rewrites, empties or
// removes), its count and the records the edit overwrites (a file it appends
// to or updates in place), or nothing (a file it does not write).
struct EditJournalPlan {
  enum class Keep { kWhole, kCountAndRecords, kNothing };
  std::array<Keep, 4> keep = {Keep::kWhole, Keep::kWhole, Keep::kWhole, Keep::kNothing};
  std::array<std::vector<long long>, 4> records;  // record numbers (>= 2)
};

// Writes the journal of the record files as they stand, as `plan` says. Refused while a
// journal is there (an earlier edit whose files could not be put back: its
// journal must not be replaced by the half-changed files).
// *written (when given) receives the journal's bytes.
Status BeginEditJournal(const std::filesystem::path& dataFolder,
                        const EditJournalPlan& plan = EditJournalPlan(),
                        std::string* written = nullptr);

// Removes the journal and syncs the folder: the edit is kept. The record
// files must be synced before.
Status EndEditJournal(const std::filesystem::path& dataFolder);

// Puts the record files back as the journal holds them (a file that already
// holds its bytes is not written), each synced, then removes it (as
// EndEditJournal). Without a journal nothing is done (*rolledBack false). A
// journal that does not read as one (cut short, damaged) is reported Corrupt
// and left in place with the record files as they are: the caller keeps a
// copy of it (SetAsideEditJournal) and says so.
Status RollBackEditJournal(const std::filesystem::path& dataFolder, bool* rolledBack = nullptr);

// Puts the record files back as the journal bytes `journal` (as
// BeginEditJournal wrote them) say, each synced; for an edit whose journal
// was removed but whose removal could not be synced.
Status PutBackFromJournalBytes(const std::filesystem::path& dataFolder, std::string_view journal);

// Whether `journal` reads as a whole journal (its layout, its hash, the
// records of every '3' entry): what a roll-back checks before it writes.
bool IsWholeEditJournal(std::string_view journal);

// Copies the journal byte for byte to `copy` (through its temporary file),
// then removes it as EndEditJournal does. The journal stays when the copy
// cannot be written.
Status SetAsideEditJournal(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& copy);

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
