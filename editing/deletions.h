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

#include <QString>
#include <optional>

#include "platform/platform.h"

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
// parentheses on a line of its own for kIngredient (the text of Text2),
// kRecipe (the trimmed text of Combo2) and kMenu (the trimmed text of
// Combo3); the other questions name nothing and ignore it.
MessageRequest DeletionQuestion(Deletion deletion, const QString& name);

// The warning shown before the question when the line removed by
// kIngredientLine or kRecipeFromMenu is the last one of the list: warning
// icon, OK only, system-modal. nullopt for the other deletions.
std::optional<MessageRequest> LastLineWarning(Deletion deletion);

// The deletion that Command6 runs for the creation kind read from the caption
// of Command7: "Créer un Ingrédient", "Créer une Recette", "Créer un Menu";
// nullopt (nothing) for any other caption.
std::optional<Deletion> Command6Deletion(const QString& creationKind);

}  // namespace rgm
