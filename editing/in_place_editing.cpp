/*
 * Decides which cell of the list the edit field may change, and prepares the text a commit works
 * with. EditKindAt maps a rubric and a 1-based column to an edit kind. IsNumericCell marks the
 * three kinds whose typing goes through the numeric filter. CommitText puts a numeric entry into
 * money format. A blank entry is refused with IncompleteEntryMessage.
 */
#include "editing/in_place_editing.h"

#include <string>

#include "catalogue/numbers.h"

namespace rgm {

// Column 1 of every rubric, and Menus column 4, give kNone, as does any column not matched below.
EditKind EditKindAt(Rubric rubric, int numcol) {
  switch (rubric) {
    case Rubric::kIngredients:
      if (numcol == 2) return EditKind::kIngredientName;
      if (numcol == 3) return EditKind::kIngredientPrice;
      break;
    case Rubric::kRecipes:
      if (numcol == 2) return EditKind::kRecipeIngredientName;
      if (numcol == 3) return EditKind::kRecipeQuantity;
      break;
    case Rubric::kMenus:
      if (numcol == 3) return EditKind::kMenuRecipeName;
      if (numcol == 5) return EditKind::kMenuParts;
      break;
  }
  return EditKind::kNone;
}

bool IsNumericCell(EditKind kind) {
  return kind == EditKind::kIngredientPrice || kind == EditKind::kRecipeQuantity ||
         kind == EditKind::kMenuParts;
}

QString CommitText(const QString& typed) {
  const std::string text = typed.toStdString();
  // StrictNumberValue decides whether the text reads as a number; text it rejects is returned
  // exactly as typed, spaces included.
  const std::optional<double> value = StrictNumberValue(text);
  if (!value) return typed;
  return QString::fromStdString(MoneyFormat(*value));
}

bool IsIncompleteEntry(const QString& text) { return text.trimmed().isEmpty(); }

MessageRequest IncompleteEntryMessage() {
  return {QStringLiteral("Saisie Incomplète..."),
          JoinLines({QStringLiteral("Une Zone de Saisie ne doit jamais être Vide...!"),
                     QStringLiteral("Elle comporte des Chiffres ou des Caractères...!")}),
          MessageIcon::kWarning, MessageButtons::kOk, false};
}

QString PriceEntryTip() {
  return QStringLiteral("Saisir le Prix (au Kg) ou (au Litre), puis Taper sur la Touche (ENTER)");
}

}  // namespace rgm
