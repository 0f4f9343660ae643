// What an edit of the catalogue (catalogue/edits.h) returns: its status, the
// record file a failure concerns, and on success the change it wrote. The
// windows read it without the record-file API; the record kinds and their
// file names (RecordFileName) come with it.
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
