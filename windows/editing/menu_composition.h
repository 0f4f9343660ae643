// Composing menus in the panel Frame3, as recipes are composed: a name typed
// in Text1 (a stored menu's name lists its lines), recipes picked in Combo2,
// each row carrying the recipe's whole cost, the running cost of one portion
// of the menu under the list, the last added recipe taken back by
// MyButton13, and Command10 appending the new menu lines.
#pragma once

#include <QObject>

#include "windows/form/workflow_context.h"

namespace rgm {

class MenuComposition : public QObject {
  Q_OBJECT
 public:
  // Connects the controls of the panel; acts while Command7 reads "Créer un
  // Menu". A recipe picked in Combo2 reaches AddRecipe through the rubric
  // workflow (which refuses a recipe already in the list).
  MenuComposition(WorkflowContext& ctx, QObject* parent = nullptr);

  // Command7: opens the panel for a new menu. With no recipe line in the
  // catalogue, "Aucune Recette..." and the panel stays closed.
  void Open();
  // Command8: add mode (ModeAjout "oui") for the menu the window displays.
  void OpenAddMode();
  // Change of Text1, in the menu kind.
  void NameChanged();
  // Command9 received the focus: the new name is fixed and Combo2 offered.
  void ConfirmName();
  // A recipe picked in Combo2: a row with the recipe's cost (the sum of its
  // line costs); the running cost becomes the sum of the portion costs of
  // every row, a recipe counting the parts of the first menu line that uses
  // it (1 when none does).
  void AddRecipe();
  // MyButton13: removes the last added recipe and its portion cost.
  void RemoveLastRecipe();
  // Command10: appends the new menu lines, shows the Menus rubric with the
  // menu shown before, and opens the panel again. A write that fails shows
  // the write-failure message naming the menu file; the file and the
  // composition stay as they were.
  void Confirm();
  // Command11: drops the composition and shows the Menus rubric.
  void Empty();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenPanel(bool addMode);
  void ListStoredMenu();
  // The parts text of the first menu line that uses `recipe` (empty when
  // none).
  std::string PartsOf(const std::string& recipe) const;
  double RowPortionCost(int row) const;
  double PortionTotal() const;

  WorkflowContext& context_;
};

}  // namespace rgm
