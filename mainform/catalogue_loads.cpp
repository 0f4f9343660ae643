/*
 * Shows the result of loading one rubric of the catalogue on the main form. Each Load…IntoForm
 * runs the matching loader on the context's data folder and catalogue and passes the outcome to
 * ShowLoadOutcome. That function refills the rubric's combo box, shows a warning when the load
 * failed, and otherwise puts the item count in the rubric's button caption. LoadAllIntoForm loads
 * ingredients, recipes and menus in that order.
 */
#include "mainform/catalogue_loads.h"

#include <QStringList>
#include <QStringListModel>

namespace rgm {

// kMenus, and any value outside the three cases, falls through to "Menus".
QString RubricName(Rubric rubric) {
  switch (rubric) {
    case Rubric::kIngredients:
      return QStringLiteral("Ingrédients");
    case Rubric::kRecipes:
      return QStringLiteral("Recettes");
    case Rubric::kMenus:
      break;
  }
  return QStringLiteral("Menus");
}

QString RubricCaption(Rubric rubric, std::size_t itemCount) {
  // Example: kRecipes with 12 items → "Recettes (12)".
  return QStringLiteral("%1 (%2)").arg(RubricName(rubric)).arg(itemCount);
}

QString LoadErrorText(Rubric rubric) {
  return JoinLines(
      {QStringLiteral("Gros Problèmes dans les (%1)").arg(RubricName(rubric)),
       QStringLiteral("Le Fichier de Données est Corrompu et donc Inutilisable..."),
       QStringLiteral("Vous devez Importer une Sauvegarde Déjà Réalisée par vos soins."),
       QStringLiteral("ou Choisir une Sauvegarde Automatique dans le Menu Principal"),
       QStringLiteral("en Cliquant sur (Sauvegarde des Données)...")});
}

void ShowLoadOutcome(WorkflowContext& context, const LoadOutcome& outcome) {
  Principale3Form& form = context.form;
  QComboBox* const lists[] = {form.Combo1, form.Combo2, form.Combo3};
  QPushButton* const buttons[] = {form.Command1, form.Command2, form.Command3};
  // The rubric's value indexes both three-entry arrays, so it must be 0 to 2, in the order
  // ingredients, recipes, menus.
  QComboBox* combo = lists[static_cast<int>(outcome.rubric)];
  // The list is refilled before the failure check, so a failed load still shows whatever items the
  // outcome carries.
  if (outcome.listCleared) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(outcome.items.size()));
    for (const std::string& item : outcome.items) items.append(QString::fromStdString(item));
    // The items go into the list's model in one step, not one by one.
    auto* model = qobject_cast<QStringListModel*>(combo->model());
    // The combo's existing QStringListModel is reused; otherwise a new one is created with the
    // combo box as its parent.
    if (model == nullptr) {
      model = new QStringListModel(combo);
      combo->setModel(model);
    }
    model->setStringList(items);
    // A refilled list has no selection until one is made.
    combo->setCurrentIndex(-1);
  }
  // On failure the button caption and Image23 keep their previous state.
  if (!outcome.ok) {
    MessageRequest request;
    request.title = QString::fromUtf8(kLoadErrorTitle);
    request.text = LoadErrorText(outcome.rubric);
    request.icon = MessageIcon::kWarning;
    request.buttons = MessageButtons::kOk;
    context.platform.messages->Show(request);
    return;
  }
  buttons[static_cast<int>(outcome.rubric)]->setText(
      RubricCaption(outcome.rubric, outcome.items.size()));
  // Each successful load sets Image23, so after LoadAllIntoForm it shows whether the menus are
  // empty.
  form.Image23->setVisible(!outcome.items.empty());
}

void LoadIngredientsIntoForm(WorkflowContext& context) {
  ShowLoadOutcome(context, LoadIngredients(context.dataFolder, context.catalogue));
}

void LoadRecipesIntoForm(WorkflowContext& context) {
  ShowLoadOutcome(context, LoadRecipes(context.dataFolder, context.catalogue));
}

void LoadMenusIntoForm(WorkflowContext& context) {
  ShowLoadOutcome(context, LoadMenus(context.dataFolder, context.catalogue));
}

void LoadAllIntoForm(WorkflowContext& context) {
  LoadIngredientsIntoForm(context);
  LoadRecipesIntoForm(context);
  LoadMenusIntoForm(context);
}

}  // namespace rgm
