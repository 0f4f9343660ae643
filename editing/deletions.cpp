/*
 * Builds the yes/no question shown before each kind of deletion. For removing the last ingredient
 * of a recipe or the last recipe of a menu, it also builds an OK-only warning that the recipe or
 * menu goes too. The texts sit in two constant tables keyed by Deletion, and each lookup walks its
 * table. Lines turns the up to four lines into a QStringList, putting the item's name in brackets
 * where the kNameLine marker stands. Command6Deletion maps a creation kind's caption to its
 * Deletion.
 */
#include "editing/deletions.h"

#include <QStringList>

namespace rgm {
namespace {

// A question's lines; kNameLine stands for the "(name)" line.
struct QuestionText {
  Deletion deletion;
  const char* title;
  // Unused trailing entries are null and Lines stops at the first null, so a text has one to four
  // lines.
  const char* lines[4];
};

// Recognised by its address in Lines, not by its text: only entries that point at this array are
// replaced by the name.
constexpr char kNameLine[] = "\x01";

// Questions without a name line, such as the resets of all recipes or all menus, ask without
// naming an item.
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

// Same layout as QuestionText; no warning uses kNameLine.
struct WarningText {
  Deletion deletion;
  const char* title;
  const char* lines[4];
};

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

QStringList Lines(const char* const (&lines)[4], const QString& name) {
  QStringList out;
  for (const char* line : lines) {
    if (line == nullptr) break;
    // For the name "Tarte", this line reads "(Tarte)".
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
  // A deletion with no entry in kQuestions yields a default MessageRequest.
  return {};
}

std::optional<MessageRequest> LastLineWarning(Deletion deletion) {
  for (const WarningText& w : kLastLineWarnings) {
    if (w.deletion != deletion) continue;
    // The warnings hold no name line, so an empty name is passed.
    return MessageRequest{QString::fromUtf8(w.title), JoinLines(Lines(w.lines, QString())),
                          MessageIcon::kWarning, MessageButtons::kOk, true};
  }
  // Only kIngredientLine and kRecipeFromMenu have a warning; every other deletion gives nullopt.
  return std::nullopt;
}

std::optional<Deletion> Command6Deletion(const QString& creationKind) {
  // Matching is exact, so any other text, including one that differs only by case or spacing,
  // gives nullopt.
  if (creationKind == QStringLiteral("Créer un Ingrédient")) return Deletion::kIngredient;
  if (creationKind == QStringLiteral("Créer une Recette")) return Deletion::kRecipe;
  if (creationKind == QStringLiteral("Créer un Menu")) return Deletion::kMenu;
  return std::nullopt;
}

}  // namespace rgm
