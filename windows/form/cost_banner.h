// The cost banner of the main window: MyFrame8 laid over the cost caption
// Label8 (the cost of the recipe or menu shown) or over the running cost
// Label4 of a composition, 50 twips further left and 50 twips wider, with the
// same text.
#pragma once

#include <QString>

#include "windows/form/principale3_form.h"

namespace rgm {

// Sets the cost caption Label8 and lays MyFrame8 over it with the same text,
// both shown when `visible`.
void ShowCostCaption(Principale3Form& form, const QString& caption, bool visible);

// Sets the running cost: Label4 and MyFrame8 laid over it carry `caption`.
void ShowRunningCost(Principale3Form& form, const QString& caption);

}  // namespace rgm
