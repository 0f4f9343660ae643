/*
 * Deletes ingredients, recipes, menus and their lines after asking the user. Deletions ties
 * Command6 and the form's context-menu actions to its slots. Each slot takes its target from the
 * selected ListView1 row, Combo2, Combo3 or Label3, and asks through Ask, which may first warn
 * that the last line is going. It then runs the catalogue edit through AfterEdit and, once that
 * succeeds, reopens a rubric through the optional views_ callbacks. The question and warning texts
 * come from two constant tables looked up by Deletion value.
 */
#include "windows/editing/deletions.h"

#include <QStringList>
#include <QTreeWidget>

#include "catalogue/edits.h"
#include "windows/form/after_edit.h"
#include "windows/form/catalogue_loads.h"

namespace rgm {
namespace {

// A question's lines; kNameLine stands for the "(name)" line.
struct QuestionText {
  Deletion deletion;
  const char* title;
  // Aggregate initialisation leaves unused lines null; Lines stops at the first null.
  const char* lines[4];
};

// Compared by address in Lines, not by content, so the tables must use this very object.
constexpr char kNameLine[] = "\x01";

// Each Deletion appears once here. A value left out makes DeletionQuestion return an empty
// request.
constexpr QuestionText kQuestions[] = {
    {Deletion::kIngredient,
     "Demande de Destruction d'un Ingrédient seulement...",
     {"Attention, Voulez-vous vraiment Détruire cet Ingrédient...?", kNameLine,
      "Cela aura pour Effet d'Intérragir et Donc de Modifier aussi (Tous les Menus), ainsi que "
      "(Toutes les Recettes) qui Dépendent de cet (Ingrédient).",
      "Réfléchissez bien avant de Dire oui...!"}},
    {Deletion::kIngredientLine,
     "Demande de Suppression d'un Ingrédient d'une Recette Seulement...",
     {"Attention, Voulez-vous vraiment Supprimer (que cet Ingrédient) et (que dans cette "
      "Recette)...?   "}},
    {Deletion::kRecipe,
     "Demande de Destruction d'une Recette...",
     {"Attention, Voulez-vous vraiment Détruire cette Recette...?", kNameLine,
      "Cela aura pour Effet de Modifier aussi (Tous les Menus) qui Dépendent de cette "
      "Recette...!",
      "Réfléchissez bien avant de Dire oui..."}},
    {Deletion::kAllRecipes,
     "Demande de Destruction Totale de Toutes les Recettes...",
     {"Attention, Voulez-vous vraiment Détruire Toutes les Recettes, donc faire une Remise à "
      "Zéro TOTALE des Recettes...?",
      "Cela aura pour Effet de Détruire aussi Tous les Menus...!",
      "Réfléchissez bien avant de Dire oui..."}},
    {Deletion::kRecipeFromMenu,
     "Demande de Destruction d'une Recette d'un Menu...",
     {"Attention, Voulez-vous vraiment Détruire (que cette Recette) et dans ce Menu Seulement...?",
      "Réfléchissez bien avant de Dire oui..."}},
    {Deletion::kMenu,
     "Demande de Destruction d'un Menu...",
     {"Attention, Voulez-vous vraiment Détruire ce Menu...?", kNameLine,
      "Réfléchissez bien avant de Dire oui...!"}},
    {Deletion::kAllMenus,
     "Demande de Destruction Totale des Menus...",
     {"Attention, Voulez-vous vraiment Détruire Tous les Menus, donc faire une Remise à Zéro "
      "TOTALE des Menus...?"}},
};

struct WarningText {
  Deletion deletion;
  const char* title;
  const char* lines[4];
};

// Only the two line removals carry a warning; Ask shows it only when a single row is left.
constexpr WarningText kLastLineWarnings[] = {
    {Deletion::kIngredientLine,
     "Enlevé le Dernier Ingrédient de la Recette...",
     {"Vous allez Supprimer le Dernier Ingrédient de cette Recette...",
      "Ce qui entraînera aussi la Destruction de cette même Recette...",
      "Si vous voulez garder le Nom de cette Recette, Annulez votre Ordre",
      "Puis Ajoutez un Nouvel Ingrédient à cette Recette avant de Détruire celui visé..."}},
    {Deletion::kRecipeFromMenu,
     "Enlevé la Dernière Recette du Menu...",
     {"Vous allez Supprimer la Dernière Recette de ce Menu...",
      "Ce qui entraînera aussi la Destruction de ce même Menu...",
      "Si vous voulez garder le Nom de ce Menu, Annulez votre Ordre",
      "Puis Ajoutez une Nouvelle Recette à ce Menu avant de Détruire celle visée"}},
};

// The catalogue row that a list row shows (its hidden first column); 0 for
// none.
long long Entry(const QTreeWidgetItem* row) { return row->text(0).trimmed().toLongLong(); }

// Example: kMenu with the name "Pot-au-feu" gives three lines: the question, "(Pot-au-feu)", then
// the last line.
QStringList Lines(const char* const (&lines)[4], const QString& name) {
  QStringList out;
  for (const char* line : lines) {
    if (line == nullptr) break;
    if (line == kNameLine) {
      out << QStringLiteral("(") + name + QStringLiteral(")");
    } else {
      out << QString::fromUtf8(line);
    }
  }
  return out;
}

}  // namespace

MessageRequest DeletionQuestion(Deletion deletion, const QString& name) {
  for (const QuestionText& q : kQuestions) {
    if (q.deletion != deletion) continue;
    return {QString::fromUtf8(q.title), JoinLines(Lines(q.lines, name)), MessageIcon::kWarning,
            MessageButtons::kYesNo, true};
  }
  // No matching entry gives a default-constructed request.
  return {};
}

std::optional<MessageRequest> LastLineWarning(Deletion deletion) {
  for (const WarningText& w : kLastLineWarnings) {
    if (w.deletion != deletion) continue;
    // Warnings hold no kNameLine, so the empty name is never used.
    return MessageRequest{QString::fromUtf8(w.title), JoinLines(Lines(w.lines, QString())),
                          MessageIcon::kWarning, MessageButtons::kOk, true};
  }
  return std::nullopt;
}

std::optional<Deletion> Command6Deletion(const QString& creationKind) {
  // Any other caption, empty included, gives nothing, and Command6 then deletes nothing.
  if (creationKind == QStringLiteral("Créer un Ingrédient")) return Deletion::kIngredient;
  if (creationKind == QStringLiteral("Créer une Recette")) return Deletion::kRecipe;
  if (creationKind == QStringLiteral("Créer un Menu")) return Deletion::kMenu;
  return std::nullopt;
}

Deletions::Deletions(WorkflowContext& context, RubricViews views, QObject* parent)
    : QObject(parent), context_(context), form_(context.form), views_(std::move(views)) {
  // Connected once here; each action calls its slot directly, and Command6Clicked reuses the same
  // slots.
  connect(form_.Command6, &QPushButton::clicked, this, &Deletions::Command6Clicked);
  connect(form_.mnSupreCetIngredientDansCetteRecette, &QAction::triggered, this,
          &Deletions::RemoveIngredientLine);
  connect(form_.mnSuprimCetteRecette, &QAction::triggered, this, &Deletions::DeleteRecipe);
  connect(form_.mnstlr, &QAction::triggered, this, &Deletions::DeleteAllRecipes);
  connect(form_.mnSuppCetRecetDansCeMenu, &QAction::triggered, this,
          &Deletions::RemoveRecipeFromMenu);
  connect(form_.supmenu, &QAction::triggered, this, &Deletions::DeleteMenu);
  connect(form_.mnstlm, &QAction::triggered, this, &Deletions::DeleteAllMenus);
}

void Deletions::Command6Clicked() {
  for (QWidget* w : {static_cast<QWidget*>(form_.Picture2), static_cast<QWidget*>(form_.MyFrame13),
                     static_cast<QWidget*>(form_.MyFrame5), static_cast<QWidget*>(form_.Label8),
                     static_cast<QWidget*>(form_.MyFrame8)}) {
    w->hide();
  }
  // The click sound and the TotalAjouts reset happen before the caption is checked, so they occur
  // even when no deletion follows.
  context_.platform.sound->PlayClick();
  context_.state.TotalAjouts = 0;
  const std::optional<Deletion> deletion = Command6Deletion(form_.Command7->text());
  if (!deletion) return;
  switch (*deletion) {
    case Deletion::kIngredient:
      DeleteIngredient();
      break;
    case Deletion::kRecipe:
      DeleteRecipe();
      break;
    case Deletion::kMenu:
      DeleteMenu();
      break;
    // Covers the Deletion values that Command6Deletion never returns.
    default:
      break;
  }
}

QTreeWidgetItem* Deletions::SelectedRow() const {
  QTreeWidgetItem* row = form_.ListView1->currentItem();
  // Being current is not enough: a current item that was deselected counts as no selection.
  return row != nullptr && row->isSelected() ? row : nullptr;
}

bool Deletions::Ask(Deletion deletion, const QString& name, bool* warned) {
  MessageBoxes& messages = *context_.platform.messages;
  const std::optional<MessageRequest> warning = LastLineWarning(deletion);
  // The warning needs both a table entry and exactly one row in ListView1. It is shown with OK
  // only, and the question is still asked after it.
  const bool lastLine = warning && form_.ListView1->topLevelItemCount() == 1;
  if (lastLine) messages.Show(*warning);
  if (warned != nullptr) *warned = lastLine;
  // Only Yes proceeds; No, or any other answer, returns false.
  return messages.Show(DeletionQuestion(deletion, name)) == MessageAnswer::kYes;
}

void Deletions::DeleteIngredient() {
  QTreeWidgetItem* row = SelectedRow();
  if (row == nullptr) return;
  // The question names the ingredient deleted, whatever cell was clicked
  // last.
  const QString name = row->text(1).trimmed();
  if (!Ask(Deletion::kIngredient, name)) return;
  // The catalogue key is the trimmed name of column 1, the same text the question showed.
  const std::string key = name.toStdString();
  if (!AfterEdit(context_, rgm::DeleteIngredient(context_.dataFolder, context_.catalogue, key)))
    return;
  if (views_.open) views_.open(Rubric::kIngredients);
}

void Deletions::DeleteRecipe() {
  if (form_.ListView1->topLevelItemCount() == 0) return;
  // The question names the Combo2 text, but the recipe deleted is the one whose name Label3 shows.
  if (!Ask(Deletion::kRecipe, form_.Combo2->currentText().trimmed())) return;
  const std::string key = form_.Label3->text().trimmed().toStdString();
  if (!AfterEdit(context_, rgm::DeleteRecipe(context_.dataFolder, context_.catalogue, key)))
    return;
  if (views_.open) views_.open(Rubric::kRecipes);
  // The column buttons are shown again over the reopened recipes rubric.
  form_.MyButton8->show();
  form_.MyButton9->show();
}

void Deletions::DeleteMenu() {
  // Unlike the recipe, no empty-list check is made before asking.
  if (!Ask(Deletion::kMenu, form_.Combo3->currentText().trimmed())) return;
  const std::string key = form_.Label3->text().trimmed().toStdString();
  if (!AfterEdit(context_, rgm::DeleteMenu(context_.dataFolder, context_.catalogue, key)))
    return;
  if (views_.open) views_.open(Rubric::kMenus);
}

void Deletions::RemoveIngredientLine() {
  if (form_.ListView1->topLevelItemCount() == 0) return;
  QTreeWidgetItem* row = SelectedRow();
  if (row == nullptr) return;
  bool lastLine = false;
  if (!Ask(Deletion::kIngredientLine, QString(), &lastLine)) return;
  // Read before the edit and the reopening, so the same recipe can be chosen again afterwards.
  const QString shown = form_.Combo2->currentText();
  // Entry gives the catalogue row from the hidden first column, or 0 when that column holds no
  // number.
  if (!AfterEdit(context_, RemoveRecipeLine(context_.dataFolder, context_.catalogue, Entry(row))))
    return;
  if (views_.open) views_.open(Rubric::kRecipes);
  form_.MyButton8->show();
  form_.MyButton9->show();
  // After the last line is removed, the warning says the recipe goes too, so nothing is
  // reselected. A text no longer in Combo2 (index -1) is skipped as well.
  if (!lastLine && !shown.isEmpty()) {
    const int index = form_.Combo2->findText(shown);
    if (index >= 0) {
      form_.Combo2->setCurrentIndex(index);
      if (views_.chooseRecipe) views_.chooseRecipe();
    }
  }
}

void Deletions::RemoveRecipeFromMenu() {
  if (form_.ListView1->topLevelItemCount() == 0) return;
  QTreeWidgetItem* row = SelectedRow();
  if (row == nullptr) return;
  bool lastLine = false;
  if (!Ask(Deletion::kRecipeFromMenu, QString(), &lastLine)) return;
  const QString shown = form_.Combo3->currentText();
  if (!AfterEdit(context_, RemoveMenuLine(context_.dataFolder, context_.catalogue, Entry(row))))
    return;
  if (views_.open) views_.open(Rubric::kMenus);
  // Same reselection rule as for recipe lines, through Combo3 and chooseMenu.
  if (!lastLine && !shown.isEmpty()) {
    const int index = form_.Combo3->findText(shown);
    if (index >= 0) {
      form_.Combo3->setCurrentIndex(index);
      if (views_.chooseMenu) views_.chooseMenu();
    }
  }
}

void Deletions::DeleteAllRecipes() {
  if (!Ask(Deletion::kAllRecipes, QString())) return;
  if (!AfterEdit(context_, rgm::DeleteAllRecipes(context_.dataFolder, context_.catalogue)))
    return;
  // Once every recipe is gone, the ingredients rubric opens instead of the recipes rubric.
  if (views_.open) views_.open(Rubric::kIngredients);
}

void Deletions::DeleteAllMenus() {
  if (!Ask(Deletion::kAllMenus, QString())) return;
  if (!AfterEdit(context_, rgm::DeleteAllMenus(context_.dataFolder, context_.catalogue)))
    return;
  if (views_.open) views_.open(Rubric::kMenus);
}

}  // namespace rgm
