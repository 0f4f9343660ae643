// Creating ingredients in the panel Frame5: a name (Text4, at most 50
// characters) and a purchase price per kilogram or per litre (Text5, at most
// 10 characters, numbers only). A name already in the catalogue hides the
// price and the confirm button. Confirming appends one ingredient record,
// reloads the ingredients, shows the Ingrédients rubric and opens the panel
// again for the next ingredient.
#pragma once

#include <QObject>

#include "windows/form/workflow_context.h"

namespace rgm {

class IngredientCreation : public QObject {
  Q_OBJECT
 public:
  // Connects Command7 and Command8 (while Command7 reads "Créer un
  // Ingrédient"), Text4, Text5, Command13 and Command14 of the form.
  IngredientCreation(WorkflowContext& ctx, QObject* parent = nullptr);

  // Opens the panel: the shared opening steps, then Frame5 with Command13
  // and Command14 shown and the lists, pickers and composition panel hidden;
  // MyFrame3 reads "Création d'Ingrédient", Label19 "Création d'Ingrédients".
  void Open();

  // On every change of Text4: the first name of Combo1 that, trimmed, equals
  // the typed text exactly (case and trailing spaces count) hides Text5 and
  // Command14 and shows "Ingrédient en Double..."; otherwise both are shown.
  // The typed text is compared as its field would store it.
  void CheckDuplicate();

  // Command14 or Enter in Text5: an empty name shows "Impossible de Créer un
  // Ingrédient sans Nom..." and nothing is written. Otherwise the ingredient
  // is appended (name and price as typed); on success the fields are emptied,
  // the ingredients reloaded, the Ingrédients rubric shown and the panel
  // opened again. A name that is stored like an ingredient already there
  // (the same name followed by spaces) shows "Ingrédient en Double...". A
  // write that fails shows the write-failure message naming the ingredient
  // file. Refused or failed, the file, the catalogue and the panel with what
  // was typed stay as they were.
  void Confirm();

  // Command13, in every kind: empties the fields, closes Frame5 and Frame8,
  // hides Command13 and Command14, shows ListView1 and the Ingrédients
  // rubric. Nothing is written.
  void Cancel();

 private:
  void ShowDuplicate();

  WorkflowContext& context_;
};

}  // namespace rgm
