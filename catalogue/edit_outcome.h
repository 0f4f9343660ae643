// What every edit of the catalogue promises, and what it returns. The edits
// are split by item: catalogue/ingredient_edits.h, recipe_edits.h,
// menu_edits.h and selling_price_edits.h (catalogue/edits.h includes them
// all). They are the creations, additions of lines, renames, changes of
// price, quantity and parts, the selling prices of the menus, and the
// deletions, each with its cascade through the record files. An edit
// through which a menu ceases to exist (its last line removed, the menu or
// all menus deleted) removes its selling price in the same edit, the
// selling-price file written last.
//
// Each operation takes the data folder and the Catalogue of the last load
// (the tables mirror the files: row i is record i + 1) and writes by the
// record rules: Append for new records (data, then the count), UpdateInPlace
// for changed records, Rewrite for a file that loses records (the kept rows
// in table order, then the count; the file is not shortened), and the removal
// of a whole file. A rewritten file keeps the bytes of every unchanged record
// it keeps, copied from the file while it still matches the table (same
// count, same skipped records; otherwise every record is built from its row);
// a changed record is built from its table row with the fields that the
// operation names (a menu row carries its parts as loaded: "1" for a blank
// field). The Catalogue is not changed: after a successful edit the caller
// applies the outcome's change to it (ApplyChange), which gives what LoadAll
// would read.
//
// Before writing anything an operation computes every record it will write;
// a refusal (bad input, a name in use, a number that cannot fit, a stored
// text that must be a number and is not) writes nothing. Every edit that
// writes keeps the one order of writes of catalogue/edit_journal.h (journal
// synced, records written, each file synced, journal removed, folder
// synced) and is reported saved only once that order is complete: a power
// cut at any point leaves the catalogue as it was before the edit or as it
// is after it, and "after" once the edit has returned success. An edit
// journal left by an earlier edit is applied before anything is written;
// when it cannot be, nothing is written and the outcome says so (`journal`).
// When a write fails, the journal puts back every file, so that the loaders
// read the catalogue as it was before; the outcome names the file that
// failed. Only when putting back fails too is `partlyWritten` set: the
// journal stays and puts the files back before anything else is written.
//
// Every name typed for storing (creation, composition, rename) goes through
// the name rule of catalogue/names.h: a name holding a character below U+0020
// or U+007F, and a name of spaces only, is refused (kInvalidArgument); the
// name is written without its leading spaces, and is compared with the names
// already there as it will be stored (NameAsStored).
//
// Names are compared trimmed of spaces at both ends. Where an operation says
// "ignoring case", names that differ only by case name the same item, unless
// both are the exact names of items: when the recipes "Tarte" and "tarte"
// both exist, an edit of one never touches the other, so no edit merges two
// items.
//
// The French situation that each failure stands for (the window holds the
// texts):
//   kNameInUse        the new name is already that of another item: the
//                     program's duplicate message ("... en Double...").
//   kNumberDoesNotFit a number cannot be written within its field without
//                     changing its value's magnitude: nothing is written, the
//                     value is too large (or too small) to be stored.
//   kInvalidArgument  the input itself is refused: an empty name, a price,
//                     quantity or parts that is not a number, a row that is
//                     not in the table.
//   kNotFound         what the edit names does not exist any more (the
//                     ingredient of a new line; the ingredient of a line
//                     whose quantity changes when no cost per gram can be
//                     found).
//   kCorrupt          a stored text that the cascade must read as a number is
//                     not one: the damaged-data message of the file `file`.
//   kIoError          a file could not be read or written: a message naming
//                     the file `file` (nothing changed unless partlyWritten).
//
// An edit returns an EditOutcome: its status, the record file a failure
// concerns, and on success the change it wrote. The windows read it without
// the record-file API; the record kinds and their file names (RecordFileName)
// come with it.
#pragma once

#include "base/status.h"
#include "catalogue/catalogue.h"
#include "catalogue/record_format.h"

namespace rgm {

struct EditOutcome {
  Status status;
  // The file that the failure concerns (meaningful only when !ok()).
  RecordKind file = RecordKind::kIngredient;
  // True when a failed edit could not put back the files it had written:
  // its journal stays, and puts them back before anything else is written
  // (the next edit, the exit, an import, the next start).
  bool partlyWritten = false;
  // The failure concerns the edit journal (EditJournalPath) of an earlier
  // edit: it could not be applied (nothing of this edit was written), or it
  // was and the catalogue in memory is not what it put back (filesChanged).
  bool journal = false;
  // With partlyWritten: no journal is left and the files hold the edit
  // whole (its journal was removed, the removal could not be synced and the
  // files could not be put back). The window shows the files as they are;
  // otherwise, after a failure, it keeps the catalogue it holds, which is
  // what the journal will put back.
  bool filesChanged = false;
  // On success: what the edit wrote. ApplyChange(catalogue, change) makes
  // the catalogue of the edit what a load of the files now gives, without
  // reading them.
  CatalogueChange change;
  bool ok() const { return status.ok(); }
};

}  // namespace rgm
