// The list builders of the main window: they fill ListView1 (the rubric's
// rows) and ListView2 (the composition list) from the catalogue as the last
// load left it, and show the cost of the recipe or menu under the list.
//
// Each builder removes every column and row of the lists it fills, adds its
// columns (the first one hidden, holding the catalogue row number), then all
// its rows in one pass with the list hidden, and keeps the list's sort (see
// list_sorting.h). On a stored value that cannot be used, it shows the
// "Erreur Irrécupérable..." message naming its file and stops: ListView1 stays
// hidden, the rows built so far stay, and the cost caption keeps its text.
#pragma once

#include "catalogue/catalogue.h"
#include "windows/form/workflow_context.h"
#include "windows/main/list_content.h"

class QTreeWidget;

namespace rgm {

// Fills ListView1 with every ingredient and gives the operation buttons the
// captions of the ingredient rubric.
void ShowIngredientList(WorkflowContext& context);

// Fills ListView1 and ListView2 with the lines of the recipe selected in
// Combo2 (none when nothing is selected), shows "Coût Réel de la Recette ..."
// in Label8 and MyFrame8 when there are lines, sets TotalExistant to the
// recipe cost and NbLignesExistantes to the row count of ListView2.
void ShowRecipeLines(WorkflowContext& context);

// Fills ListView1 and ListView2 with the lines of the menu selected in Combo3,
// gives the operation buttons the captions of the menu rubric, shows "Coût
// Réel du Menu ..." (the cost per person) when there are lines, and sets
// TotalExistant to the sum of the recipe costs.
void ShowMenuLines(WorkflowContext& context);

// Replaces the columns and rows of `list` by those given, in one pass with
// updates off; keeps the list's sort when sorting is on.
void FillList(QTreeWidget* list, const std::vector<ListColumn>& columns,
              const std::vector<ListRow>& rows);

}  // namespace rgm
