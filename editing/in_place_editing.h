// Editing ListView1 in place: the edit field Text2, laid over one cell by a
// click (list interaction) or by Command5 "Modifier cet Ingrédient", takes a
// new value and Enter commits it. Six cells can be edited:
//
//   Ingrédients, column 2: the ingredient name (free typing)
//   Ingrédients, column 3: the price per kilogram or litre (numbers only)
//   Recettes, column 2:    the ingredient name of the recipe line (free)
//   Recettes, column 3:    the quantity of the recipe line (numbers only)
//   Menus, column 3:       the recipe name of the menu line (free)
//   Menus, column 5:       the number of parts of that recipe (numbers only)
//
// The commit writes the change and its cascade through one edit of the
// catalogue, then reloads the catalogue and shows the rubric again.
#pragma once

#include <QString>

#include "catalogue/catalogue.h"
#include "platform/platform.h"

namespace rgm {

enum class EditKind {
  kNone,
  kIngredientName,
  kIngredientPrice,
  kRecipeIngredientName,
  kRecipeQuantity,
  kMenuRecipeName,
  kMenuParts,
};

// The cell that Text2 edits in `rubric` at column `numcol` (1-based); kNone
// for a column that is not editable.
EditKind EditKindAt(Rubric rubric, int numcol);

// True for the price, quantity and parts cells, whose typing goes through the
// numeric filter; false for the name cells and kNone.
bool IsNumericCell(EditKind kind);

// The text that a commit works with: the typed text in money format ("2024"
// gives "2024.00", "12.5" gives "12.50") when it reads as a number as a
// whole, spaces around it allowed; otherwise the typed text unchanged.
QString CommitText(const QString& typed);

// True when the commit refuses the text: it is empty or holds only spaces
// (a blank name or value would leave a record that reads as deleted).
bool IsIncompleteEntry(const QString& text);

// "Saisie Incomplète...": the message of an empty entry, exclamation icon,
// OK.
MessageRequest IncompleteEntryMessage();

// The tooltip of Text2 opened by Command5 while the display title reads
// "Choisissez votre Ingrédient".
QString PriceEntryTip();

}  // namespace rgm
