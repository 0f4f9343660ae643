// The one step every workflow runs after an edit of the catalogue: the
// catalogue in memory takes what the edit wrote, the selection lists whose
// names changed are refilled from it, and a failure is told in French, from
// one table of texts: a name already in use, a number that cannot be stored,
// a refused entry, a line whose ingredient no longer exists, damaged data,
// or a file that could not be written.
#pragma once

#include <filesystem>
#include <optional>

#include "catalogue/edit_outcome.h"
#include "windows/form/workflow_context.h"
#include "platform/platform.h"

namespace rgm {

// What an edit is about, for the message of a name already in use.
enum class EditedItem { kIngredient, kRecipe, kOther };

// The message for a failed edit; nullopt when the edit went through. A file
// that could not be written is named by its path in `dataFolder`; when the
// edit could not be put back, the message says that the change was saved in
// part and the costs of the recipes and menus may no longer agree.
std::optional<MessageRequest> EditFailureMessage(const std::filesystem::path& dataFolder,
                                                 const EditOutcome& outcome, EditedItem item);

// The title and text of the message for a file that could not be written
// (nothing changed), as EditFailureMessage gives it.
inline const QString kWriteFailureTitle = QStringLiteral("Enregistrement Impossible...");
QString WriteFailureText(const std::filesystem::path& dataFolder, RecordKind file);

// After an edit: on success the catalogue takes the edit's change
// (ApplyChange: nothing is read from the disk), and each selection list
// whose names may have changed is refilled from the catalogue as a load of
// its file would refill it (its items, no selection, the caption of its
// rubric button, the print icon). On a failure the message is shown; when
// the files changed all the same (filesChanged) the catalogue is loaded
// from them again. Returns true when the window must show the item again:
// the edit went through, or the files changed. After any other failure the
// window keeps its catalogue: it is what the files hold, or what the edit
// journal left by the failure will put back.
bool AfterEdit(WorkflowContext& context, const EditOutcome& outcome,
               EditedItem item = EditedItem::kOther);

// Refills the selection list of `rubric` from the catalogue in memory, as a
// complete load of its file does (ShowLoadOutcome).
void ShowListFromCatalogue(WorkflowContext& context, Rubric rubric);

}  // namespace rgm
