// The name fields of the editing workflows: the ingredient name Text4, the
// recipe or menu name Text1 and the edit field Text2 over a name cell.
//
// A name may not hold a character below U+0020 or U+007F (the name rule of
// catalogue/names.h). Such a character is refused however it comes: typed,
// pasted (keys, context menu, middle button), dropped or given by an input
// method. The field keeps the text it held and the user is told why
// (ForbiddenNameCharacterMessage), once the event that brought the text is
// over. Text that the program itself puts into the field (a stored name, a
// prompt) is never refused: a name stored before the rule shows as it is,
// and the confirm steps refuse it if it is typed into a new name.
#pragma once

#include <QString>
#include <functional>

#include "platform/platform.h"

class QLineEdit;

namespace rgm {

// Refuses, in `field`, any edit of the user that would leave a forbidden
// character in it, and then calls `refused` (from the event loop, after the
// edit was taken back). The guard lives as long as the field.
void InstallNameEntry(QLineEdit& field, std::function<void()> refused);

// "Caractère Interdit...": a name cannot hold a tabulation, a line break or
// another control character. `atConfirm` when a name is refused at the moment
// of saving (nothing was saved), otherwise as the field refuses an entry
// (nothing was entered).
MessageRequest ForbiddenNameCharacterMessage(bool atConfirm = false);

}  // namespace rgm
