// Composing recipes in the panel Frame3: a name typed in Text1 (a stored
// recipe's name lists its lines and switches to adding lines), ingredients
// picked in Combo1 with their quantity typed in the quantity panel Frame8,
// the lines gathered in ListView2 with the running cost under it, the last
// added line taken back by MyButton13, and Command10 writing the new lines.
//
// This workflow also serves the composition panel for both kinds: the blinking
// notice Label26 (Timer7), and the double click (empties Text1) and right
// press (shows or hides the help panel Picture3 unless "stai.qz6" lies in the
// program folder) on Text1.
#pragma once

#include <QObject>

#include "windows/form/workflow_context.h"

namespace rgm {

class RecipeComposition : public QObject {
  Q_OBJECT
 public:
  // Connects the controls of the panel; acts while Command7 reads "Créer une
  // Recette" (Timer7 and Text1's mouse handling in every kind).
  RecipeComposition(WorkflowContext& ctx, QObject* parent = nullptr);

  // Command7: opens the panel for a new recipe. With no ingredient in the
  // catalogue, "Aucun Ingrédients..." and the panel stays closed.
  void Open();
  // Command8: add mode (ModeAjout "oui") for the recipe the window displays.
  void OpenAddMode();

  // Change of Text1: prompts offer nothing; from 3 characters a new name
  // offers Command9, a stored recipe's name lists its lines (with the
  // blinking notice) and offers Combo1. Whenever the composition list is
  // emptied or listed again, the lines added so far are dropped with their
  // cost, so that a later confirmation writes exactly the rows shown as new.
  void NameChanged();
  // Command9 received the focus: the new name is fixed (Text1 disabled) and
  // Combo1 offered.
  void ConfirmName();
  // After an ingredient is picked in Combo1 (Label13 set): an ingredient
  // already in the list shows "Ingrédient en Double..." and hides Text6 and
  // Command14; otherwise Text6 is shown.
  void CheckDuplicate();
  // Command14 or Enter in Text6: adds the line (quantity by its
  // leading-number value, cost from the ingredient's gram price) and the
  // running cost; a quantity of 0 or no ingredient shows "Manque de
  // Données...".
  void AddLine();
  // MyButton13: removes the last added line and its cost.
  void RemoveLastLine();
  // Command10: appends the new lines to the recipe file, raises the recipe
  // cost of every menu line of the recipe by their cost and rewrites the
  // menu file, shows the recipe and opens the panel again. A write that
  // fails shows the write-failure message naming the file; the record files
  // and the composition stay as they were.
  void Confirm();
  // Command11: drops the composition and shows the Recettes rubric.
  void Empty();

  // Timer7: blinks Label26; in add mode hides it and stops.
  void Blink();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenPanel(bool addMode);
  void ListStoredRecipe();
  void SetChosenIngredient(const QString& name);
  void ToggleHelpPanel();

  WorkflowContext& context_;
};

}  // namespace rgm
