// What the editing workflows tell the user when an edit of the catalogue
// does not go through: a name already in use, a number that cannot be
// stored, a refused entry, a line whose ingredient no longer exists, damaged
// data, or a file that could not be written.
#pragma once

#include <filesystem>
#include <optional>

#include "catalogue/edits.h"
#include "mainform/workflow_context.h"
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

// Shows the failure message of `outcome`, if any, through the context's
// message boxes; true when the window must show the files again: the edit
// went through, or the files changed all the same (filesChanged). After any
// other failure the window keeps its catalogue: it is what the files hold,
// or what the edit journal left by the failure will put back.
bool ShowEditOutcome(WorkflowContext& context, const EditOutcome& outcome,
                     EditedItem item = EditedItem::kOther);

}  // namespace rgm
