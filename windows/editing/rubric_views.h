// What the editing workflows ask of the main window's rubrics once a change is
// written: the rubrics and list views belong to windows/main/, which windows/editing/
// does not know, so Principale3 fills these hooks when it creates the
// workflows. A hook left unset does nothing.
#pragma once

#include <functional>

#include "catalogue/catalogue.h"

namespace rgm {

struct RubricViews {
  // Opens a rubric as its button does, after an edit that the catalogue in
  // memory has taken: builds its list from the catalogue and, for recipes
  // and menus, displays the first one.
  std::function<void(Rubric)> open;
  // The pick handlers of Combo2 and Combo3: display the recipe or menu whose
  // item is selected.
  std::function<void()> chooseRecipe;
  std::function<void()> chooseMenu;
  // The click on ListView1: opens Text2 over the cell of the selected row in
  // the column numcol.
  std::function<void()> clickList;
};

}  // namespace rgm
