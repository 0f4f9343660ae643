/*
 * Turns what the catalogue's loaders return into what the main window shows. ShowLoadOutcome
 * refills a rubric's combo, sets its button caption and the print icon, or shows a load error, or
 * shows an out-of-memory message and ends the program. The Load*IntoForm helpers run a loader
 * against context.dataFolder and context.catalogue. LoadAllIntoForm chains ingredients, recipes
 * and menus, stopping as soon as ShowLoadOutcome returns false; menus bring their selling prices
 * after them.
 */
#include "windows/form/catalogue_loads.h"

#include <QStringList>
#include <QStringListModel>

#include "catalogue/record_format.h"

namespace rgm {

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

// For example, Recettes with 3 items gives "Recettes (3)".
QString RubricCaption(Rubric rubric, std::size_t itemCount) {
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

QString OutOfMemoryText() {
  return JoinLines(
      {QStringLiteral("La Mémoire de cet Ordinateur ne suffit pas pour Charger votre Base de "
                      "Données...!"),
       QStringLiteral("Ragouminette va se Fermer sans rien Modifier : vos Fichiers et vos "
                      "Sauvegardes restent tels qu'ils sont."),
       QStringLiteral("Fermez d'autres Logiciels, puis Relancez Ragouminette...")});
}

bool ShowLoadOutcome(WorkflowContext& context, const LoadOutcome& outcome) {
  if (outcome.outOfMemory) {
    context.platform.messages->Show({QString::fromUtf8(kOutOfMemoryTitle), OutOfMemoryText(),
                                     MessageIcon::kError, MessageButtons::kOk, true});
    context.platform.end->EndProgram(1);
    return false;
  }
  Principale3Form& form = context.form;
  // Both arrays are indexed by the rubric's numeric value, so each rubric value must sit at the
  // position of its own combo and button.
  QComboBox* const lists[] = {form.Combo1, form.Combo2, form.Combo3};
  QPushButton* const buttons[] = {form.Command1, form.Command2, form.Command3};
  QComboBox* combo = lists[static_cast<int>(outcome.rubric)];
  if (outcome.listCleared) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(outcome.items.size()));
    for (const std::string& item : outcome.items) items.append(QString::fromStdString(item));
    // The items go into the list's model in one step, not one by one.
    auto* model = qobject_cast<QStringListModel*>(combo->model());
    if (model == nullptr) {
      model = new QStringListModel(combo);
      combo->setModel(model);
    }
    model->setStringList(items);
    // A refilled list has no selection until one is made.
    combo->setCurrentIndex(-1);
  }
  // A failed load still returns true, so callers go on to the next load; the caption and the print
  // icon keep their previous state.
  if (!outcome.ok) {
    MessageRequest request;
    request.title = QString::fromUtf8(kLoadErrorTitle);
    request.text = LoadErrorText(outcome.rubric);
    request.icon = MessageIcon::kWarning;
    request.buttons = MessageButtons::kOk;
    context.platform.messages->Show(request);
    return true;
  }
  buttons[static_cast<int>(outcome.rubric)]->setText(
      RubricCaption(outcome.rubric, outcome.items.size()));
  // Each complete load sets the icon, so the last one run decides it; in LoadAllIntoForm, that is
  // the menu list.
  form.Image23->setVisible(!outcome.items.empty());
  return true;
}

void LoadIngredientsIntoForm(WorkflowContext& context) {
  ShowLoadOutcome(context, LoadIngredients(context.dataFolder, context.catalogue));
}

void LoadRecipesIntoForm(WorkflowContext& context) {
  ShowLoadOutcome(context, LoadRecipes(context.dataFolder, context.catalogue));
}

QString SellingPriceLoadErrorText() {
  return JoinLines({QStringLiteral("Gros Problèmes dans les (Prix de Vente)"),
                    QStringLiteral("Le Fichier %1 semble être Corompu...!")
                        .arg(QString::fromUtf8(kSellingPricesFileName)),
                    QStringLiteral("Les Menus sont Affichés sans leur Prix de Vente...")});
}

// Selling prices have no list of their own: only the catalogue is filled. Running out of memory
// ends the program as the other loads do, while a damaged file only shows its message.
void LoadSellingPricesIntoForm(WorkflowContext& context) {
  const LoadOutcome outcome = LoadSellingPrices(context.dataFolder, context.catalogue);
  if (outcome.outOfMemory) {
    context.platform.messages->Show({QString::fromUtf8(kOutOfMemoryTitle), OutOfMemoryText(),
                                     MessageIcon::kError, MessageButtons::kOk, true});
    context.platform.end->EndProgram(1);
    return;
  }
  if (!outcome.ok) {
    context.platform.messages->Show({QString::fromUtf8(kLoadErrorTitle),
                                     SellingPriceLoadErrorText(), MessageIcon::kWarning,
                                     MessageButtons::kOk, true});
  }
}

void LoadMenusIntoForm(WorkflowContext& context) {
  // Selling prices are read whenever the menu load did not run out of memory, even when the menu
  // file itself failed.
  if (ShowLoadOutcome(context, LoadMenus(context.dataFolder, context.catalogue)))
    LoadSellingPricesIntoForm(context);
}

void LoadAllIntoForm(WorkflowContext& context) {
  // A false return means the program is ending, so no further file is read.
  if (!ShowLoadOutcome(context, LoadIngredients(context.dataFolder, context.catalogue))) return;
  if (!ShowLoadOutcome(context, LoadRecipes(context.dataFolder, context.catalogue))) return;
  LoadMenusIntoForm(context);
}

}  // namespace rgm
