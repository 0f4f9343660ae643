// Rubric navigation and item selection in the main window: the three rubric
// buttons (Command1 ingredients, Command2 recipes, Command3 menus), the three
// selection lists (Combo1, Combo2, Combo3) and the name banner. The loads
// that refill the selection lists and the rubric captions are in
// windows/form/catalogue_loads.h.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>

#include "catalogue/catalogue.h"
#include "windows/form/workflow_context.h"

namespace rgm {

// The name banner: Label21 takes `name` at 16 points, and its font shrinks a
// point at a time while it is 10000 twips wide or wider; MyFrame7 takes the
// same font and caption, is shown, and lies over Label21 (50 twips further
// left, 100 twips wider).
void ShowNameBanner(Principale3Form& form, const QString& name);

// Width of the last visible column of ListView1 for its row count: column 3
// (ingredients and recipes) 3000 twips below 14 rows and 2720 from 14 rows,
// leaving room for the scroll bar; column 5 (menus) 1500 and 1220.
void SetLastColumnWidth(Principale3Form& form, bool menus);

class Rubrics : public QObject {
  Q_OBJECT
 public:
  // Connects the rubric buttons, the selection lists and the reload timer
  // Timer11 of the context's form, and switches sorting on for ListView1.
  explicit Rubrics(WorkflowContext& context, QObject* parent = nullptr);

  // Opening a rubric: closes what belongs to other activities, sets the
  // rubric's titles, prompts, tooltips and operation buttons, loads its file,
  // builds its list (selecting the first recipe or menu), and lays the column
  // buttons over the list headers.
  void OpenIngredients();
  void OpenRecipes();
  void OpenMenus();

  // The same opening after an edit, which the catalogue in memory has taken
  // already (windows/form/after_edit.h): the list is filled from the catalogue,
  // not from the file.
  void ShowAgain(Rubric rubric);

  // The selection handlers (a click on an item of Combo1, Combo2, Combo3).
  void ChooseIngredient();
  void ChooseRecipe();
  void ChooseMenu();

  // Timer11: reloads the whole catalogue once, stops, plays the click sound.
  void ReloadAll();

  // Hooks for the composition workflows. A recipe chosen in Combo2 while a
  // menu is composed (Command7 reads "Créer un Menu" and Frame3 is shown)
  // goes to the recipe-for-menu handler; a recipe chosen while a recipe is
  // composed lays out the composition through the recipe-composition
  // handler. Principale3 sets them when it creates those workflows; unset
  // handlers do nothing.
  void SetRecipeForMenuHandler(std::function<void()> handler) {
    recipeForMenu_ = std::move(handler);
  }
  void SetRecipeCompositionHandler(std::function<void()> handler) {
    recipeComposition_ = std::move(handler);
  }
  // The start-up data check that opening a rubric runs first when it has not
  // run yet (Convertion2::EnsureStartupCheck); when it answers that the
  // record files may not be used, the rubric says so ("Données non
  // Chargées...") and reads nothing. Unset: no check.
  void SetDataGate(std::function<bool()> gate) { dataGate_ = std::move(gate); }

 private:
  // The texts and controls of one rubric.
  struct RubricControls;
  // Opening a rubric in three steps: CloseOtherActivities, then the titles,
  // prompts and buttons, then the load and the list.
  void Open(Rubric rubric, bool fromFile = true);
  void ShowRubricTitles(Rubric rubric, const RubricControls& controls);
  void FillRubricList(Rubric rubric, const RubricControls& controls, bool fromFile);
  void CloseOtherActivities(Rubric rubric);
  void FrameSelectionList(QComboBox* combo);
  void CentreListTitle();
  void PlaceColumnButtons(Rubric rubric);
  void HideEditField();

  WorkflowContext& context_;
  Principale3Form& form_;
  FormState& state_;
  std::function<void()> recipeForMenu_;
  std::function<void()> recipeComposition_;
  std::function<bool()> dataGate_;
};

}  // namespace rgm
