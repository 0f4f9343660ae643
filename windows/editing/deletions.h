// Deleting from the catalogue in the main window: one ingredient, one recipe,
// one menu, one ingredient line of the displayed recipe, one recipe of the
// displayed menu, all recipes or all menus.
//
// Every deletion asks first (warning icon, Yes and No, system-modal); only
// Yes goes on, and No leaves every file as it was. The two deletions that
// remove one line warn first when the list shows only that line (the recipe
// or menu then ceases to exist). After Yes the deletion runs as one edit of
// the catalogue, then the catalogue is reloaded and the rubric shown again.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "windows/editing/rubric_views.h"
#include "windows/form/workflow_context.h"
#include "platform/platform.h"

class QTreeWidgetItem;

namespace rgm {

enum class Deletion {
  kIngredient,      // the selected ingredient (Command6, ingredient rubric)
  kIngredientLine,  // the selected ingredient line of the displayed recipe
  kRecipe,          // the displayed recipe (Command6, recipe rubric)
  kAllRecipes,      // "Supprimer Toutes les Recettes"
  kRecipeFromMenu,  // the selected recipe of the displayed menu
  kMenu,            // the displayed menu (Command6, menu rubric)
  kAllMenus,        // "Supprimer Tous les Menus"
};

// The question asked before `deletion`: its title and lines joined by "\r\n",
// the warning icon, Yes and No, system-modal. `name` is shown between
// parentheses on a line of its own for kIngredient (the name of the selected
// ingredient), kRecipe (the trimmed text of Combo2) and kMenu (the trimmed
// text of Combo3); the other questions name nothing and ignore it.
MessageRequest DeletionQuestion(Deletion deletion, const QString& name);

// The warning shown before the question when the line removed by
// kIngredientLine or kRecipeFromMenu is the last one of the list: warning
// icon, OK only, system-modal. nullopt for the other deletions.
std::optional<MessageRequest> LastLineWarning(Deletion deletion);

// The deletion that Command6 runs for the creation kind read from the caption
// of Command7: "Créer un Ingrédient", "Créer une Recette", "Créer un Menu";
// nullopt (nothing) for any other caption.
std::optional<Deletion> Command6Deletion(const QString& creationKind);

class Deletions : public QObject {
  Q_OBJECT
 public:
  // Connects Command6 and the items of the context menus mnRecettes and
  // mnMenus.
  Deletions(WorkflowContext& context, RubricViews views, QObject* parent = nullptr);

  // Command6: hides Picture2, MyFrame13, MyFrame5, Label8 and MyFrame8, plays
  // the click sound, sets TotalAjouts to 0, then deletes what the creation
  // kind (the caption of Command7) names: the selected ingredient, the
  // displayed recipe or the displayed menu.
  void Command6Clicked();

  // Each deletion asks first; only Yes goes on. Then one edit of the
  // catalogue, a reload and the rubric shown again. A failed write shows a
  // message naming the file.
  //
  // The ingredient of the selected row (its name, column 2) with every
  // recipe line naming it; each menu line of those recipes loses the removed
  // line's cost. Nothing without a selected row.
  void DeleteIngredient();
  // The recipe named by the display title Label3, from the recipes and from
  // every menu. Nothing when the list is empty.
  void DeleteRecipe();
  // The menu named by Label3.
  void DeleteMenu();
  // The selected ingredient line of the displayed recipe; every menu line of
  // the recipe loses the line's cost. The recipe is displayed again unless
  // its last line went. Nothing when the list is empty or no row is selected.
  void RemoveIngredientLine();
  // The selected recipe of the displayed menu, displayed again unless its
  // last line went. Nothing when the list is empty or no row is selected.
  void RemoveRecipeFromMenu();
  // Every recipe and every menu; the ingredients stay.
  void DeleteAllRecipes();
  // Every menu; the menu file is left holding only its count record (0).
  void DeleteAllMenus();

 private:
  // The last-line warning when the list holds one row, then the question.
  // `warned` tells whether the warning was shown.
  bool Ask(Deletion deletion, const QString& name, bool* warned = nullptr);
  QTreeWidgetItem* SelectedRow() const;

  WorkflowContext& context_;
  Principale3Form& form_;
  RubricViews views_;
};

}  // namespace rgm
