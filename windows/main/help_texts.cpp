/*
 * Holds the main window's help as static tables and picks from them by the current situation. Help
 * texts are keyed by control name and by a condition on the creation mode or rubric, column texts
 * by source, list title and composing state, and button layouts by name. Each lookup scans its
 * table in order and returns the first match, so a conditional row must come before its kAlways
 * fallback. A text may carry a %1 that is filled from a combo box or the edit field, and a few
 * free functions build sentences that depend on several states at once.
 */
#include "windows/main/help_texts.h"

#include <array>

namespace rgm {

namespace {

// Pastes a CR LF pair between adjacent literals; leading pairs push a short text down inside the
// panel. It is undefined after the tables, so it stays local to them.
#define CRLF "\r\n"

// The two intro texts differ only by the exclamation mark; MyFrame5 uses the first and MyButton10
// the second.
constexpr char kRubricsIntro[] =
    "Pour commencer, vous devez Choisir une des Rubrique Suivantes..." CRLF "- Les Ingrédients" CRLF
    "- Les Recettes" CRLF "- Les Menus" CRLF "puis Ensuite Choisissez une Opérations...";
constexpr char kRubricsIntroBang[] =
    "Pour commencer, vous devez Choisir une des Rubrique Suivantes...!" CRLF
    "- Les Ingrédients" CRLF "- Les Recettes" CRLF "- Les Menus" CRLF
    "puis Ensuite Choisissez une Opérations...";
// Shared by Image1, Image12 and Image14.
constexpr char kLogo[] = CRLF CRLF "Ceci est le Logo pour Ragouminette...";
// Image5, Image9 and Image10 use this text; Image11, which also shows the panel when hovered, uses
// the variant below.
constexpr char kHelpIcon[] =
    "Vous permet d'Afficher une Aide Intéractive vous apportant ainsi une Information "
    "Supplémentaire sur ce que vous Survolez..." CRLF
    "A Noter que si vous restez Cliqué-Gauche sur cette Aide, vous pouvez la Déplacer...";
constexpr char kHelpIconClick[] =
    "Vous permet d'Afficher une Aide Intéractive vous apportant ainsi une Information "
    "Supplémentaire sur ce que vous Survolez, ou Cliquez..." CRLF
    "A Noter que si vous restez Cliqué-Gauche sur cette Aide, vous pouvez la Déplacer...";
// Each creation text serves Command7 and Label4 in its mode; the ingredient one is also Label8's
// fallback.
constexpr char kCreateIngredient[] =
    CRLF CRLF "Vous permet de Créer un Nouvel Ingrédient dans votre Base de Données...";
constexpr char kCreateRecipe[] =
    CRLF CRLF "Vous permet de Créer une Nouvelle Recette dans votre Base de Données...";
constexpr char kCreateMenu[] =
    CRLF CRLF "Vous permet de Créer un Nouveau Menu dans votre Base de Données...";

using When = HelpWhen;
using Slot = HelpSlot;

// Each row holds a control name, a condition, a text and, for a %1 text, the slot that fills it.
// HelpTextFor takes the first row whose name and condition match. For Label8 in recipe mode the
// recipe row wins; in ingredient mode both mode rows fail and the kAlways row gives the creation
// text. A control with no matching row, such as Command9 in ingredient mode or Command14 in the
// menus rubric, yields nothing, and the panel keeps its text. An empty text, as for Image7 or
// Image19, clears the panel.
constexpr HelpTextRow kHelpTexts[] = {
    // Rubric and navigation controls.
    {"Command1", When::kAlways,
     "Vous permet d'Intervenir sur la Rubrique des Ingrédients, vous permettant ainsi de Créer, "
     "Modifier, Lister ou Imprimer cette Liste d'Ingrédients..."},
    {"Command2", When::kAlways,
     "Vous permet d'Intervenir sur la Rubrique des Recettes, vous permettant ainsi de Créer, "
     "Modifier, Lister ou Imprimer cette Liste des Recettes..."},
    {"Command3", When::kAlways,
     "Vous permet d'Intervenir sur la Rubrique des Menus, vous permettant ainsi de Créer, "
     "Modifier, Lister ou Imprimer cette Liste des Menus..."},
    {"Command4", When::kAlways,
     CRLF "Cette Commande vous permet de Quitter proprement le Logiciel tout simplement..."},
    {"MyButton10", When::kAlways, kRubricsIntroBang},
    {"MyButton4", When::kAlways,
     CRLF "Ceci vous permet d'Envoyer une Suggestion ou une Remarque à l'Auteur de ce "
          "Logiciel..."},
    {"MyButton5", When::kAlways,
     CRLF "Vous permet d'Aller Directement sur le Site de l'Auteur, pour en Savoir plus ou "
          "Découvrir les Nouveautés..."},
    {"MyButton7", When::kAlways,
     CRLF "Vous permet d'Afficher le Menu Principal de Ragouminette, afin d'accéder à d'autres "
          "Fonctions..."},
    {"MyButton12", When::kAlways, CRLF "Cliquer pour Enlever l'Affichage de l'Aide Intéractive..."},
    {"MyFrame1", When::kAlways,
     CRLF "Ceci est la Rubrique Principale, vous permettant le choix du Type de la Rubrique "
          "souhaité..."},
    {"MyFrame2", When::kAlways,
     CRLF "Ceci vous Indique les Types d'Opérations Disponibles en fonction de la Rubrique "
          "Choisie ci-Dessus..."},
    {"MyFrame4", When::kAlways,
     CRLF "Ceci vous Indique d'Autres Fonctions Disponibles dans cette Version..."},
    {"MyFrame5", When::kAlways, kRubricsIntro},
    {"Image1", When::kAlways, kLogo},
    {"Image12", When::kAlways, kLogo},
    {"Image14", When::kAlways, kLogo},
    {"Image5", When::kAlways, kHelpIcon},
    {"Image9", When::kAlways, kHelpIcon},
    {"Image10", When::kAlways, kHelpIcon},
    {"Image11", When::kAlways, kHelpIconClick},
    {"Image7", When::kAlways, ""},
    {"Image13", When::kAlways, ""},
    {"Image20", When::kAlways, ""},
    {"Image21", When::kAlways, ""},
    {"Image22", When::kAlways, ""},
    {"Image19", When::kAlways, ""},  // on a press

    // Texts that depend on the rubric or the mode.
    {"Command7", When::kModeIngredient, kCreateIngredient},
    {"Command7", When::kModeRecipe, kCreateRecipe},
    {"Command7", When::kModeMenu, kCreateMenu},
    {"Label4", When::kModeIngredient, kCreateIngredient},
    {"Label4", When::kModeRecipe, kCreateRecipe},
    {"Label4", When::kModeMenu, kCreateMenu},
    {"Command8", When::kModeIngredient,
     CRLF "Vous permet d'Ajouter un Nouvel Ingrédient à votre Base de Données..."},
    {"Command8", When::kModeRecipe,
     CRLF "Vous permet d'Ajouter un Nouvel Ingrédient à votre Recette (%1) en Cours d'Affichage "
          "ou de Création...",
     Slot::kRecipeBox},
    {"Command8", When::kModeMenu,
     CRLF "Vous permet d'Ajouter une Nouvelle Recette à votre Menu (%1) en Cours d'Affichage ou "
          "de Création...",
     Slot::kMenuBox},
    {"Command5", When::kModeRecipe,
     CRLF "Vous permet de Supprimer l'Ingrédient Sélectionné (%1) de votre (Recette) en Cours "
          "d'Affichage ou de Création...",
     Slot::kEditField},
    {"Command5", When::kModeMenu,
     CRLF "Vous permet de Supprimer la Recette Sélectionnée (%1) de votre (Menu) en Cours "
          "d'Affichage ou de Création...",
     Slot::kEditField},
    {"Command6", When::kModeIngredient,
     CRLF "Vous permet de Supprimer l'Ingrédient Sélectionné (%1) de votre Base de Données..." CRLF
          "Mais cela aura pour Effet de le Supprimer également des Recettes l'Utilisants...",
     Slot::kEditField},
    {"Command6", When::kModeRecipe,
     "Vous permet de Supprimer la Recette (%1) en Cours d'Affichage ou de Création, de votre "
     "Base de Données..." CRLF
     "Mais cela aura pour Effet de la Supprimer également des Menus l'Utilisants...",
     Slot::kRecipeBox},
    {"Command6", When::kModeMenu,
     CRLF "Vous permet de Supprimer le Menu (%1) en Cours d'Affichage ou de Création, de votre "
          "Base de Données...",
     Slot::kMenuBox},
    {"Command9", When::kModeMenu,
     CRLF CRLF "Cliquez ICI pour Confirmer le NOM du Nouveau (Menu) que vous voulez Créer..."},
    {"Command9", When::kModeRecipe,
     CRLF CRLF "Cliquez ICI pour Confirmer le NOM de la Nouvelle (Recette) que vous voulez "
               "Créer..."},
    {"Command10", When::kAlways,
     CRLF "Cette Commande Enregistrera votre Modification ou Création..."},
    {"Command11", When::kAlways, CRLF "Cette Commande Annulera cette Modification ou Création..."},
    {"Command13", When::kAlways,
     CRLF CRLF "Cette Commande vous permet de tout Annuler sans rien Enregistrer, même si vous "
               "aviez commencé à saisir quelques chose..."},
    {"Command14", When::kRubricIngredients,
     CRLF CRLF "Cette Commande Enregistrera et donc Ajoutera dans votre Base de Données le "
               "Nouvel Ingrédient"},
    {"Command14", When::kRubricRecipes,
     CRLF CRLF "Cette Commande Enregistrera et donc Ajoutera dans votre Base de Données la "
               "Nouvelle Recette "},
    {"Label8", When::kModeRecipe,
     CRLF CRLF "Ceci vous Indique le Prix de Revient de la Recette Sélectionnée..."},
    {"Label8", When::kModeMenu,
     CRLF CRLF "Ceci vous Indique le Prix de Revient du Menu Sélectionné..."},
    {"Label8", When::kAlways, kCreateIngredient},
    {"Label13", When::kAlways,
     CRLF CRLF "Ceci est le Nom de l'Ingrédient que vous voulez Ajouter dans cette Recette..."},
    {"Image8", When::kModeRecipe,
     CRLF "Ceci est la Liste des Ingrédients présents dans votre Base de Données, faites votre "
          "Choix d'Ingrédients qui Constituront votre Recette..."},
    {"Image8", When::kModeMenu,
     CRLF "Ceci est la Liste des Recettes présentes dans votre Base de Données, faites votre "
          "Choix de Recettes qui Constituront votre Menu..."},
    {"Label19", When::kRubricIngredients, "Liste des Ingrédients"},
    {"Label19", When::kRubricRecipes, "Liste des Recettes"},
    {"Label19", When::kRubricMenus, "Liste des Menus"},
    {"Label19", When::kAlways, ""},
    {"MyFrame12", When::kRubricIngredients, "Liste des Ingrédients"},
    {"MyFrame12", When::kRubricRecipes, "Liste des Recettes"},
    {"MyFrame12", When::kRubricMenus, "Liste des Menus"},
    {"MyFrame12", When::kAlways, ""},
    {"MyFrame10", When::kRubricIngredients, "Liste des Ingrédients"},
    {"MyFrame10", When::kRubricRecipes, "Liste des Recettes"},
    {"MyFrame10", When::kRubricMenus, "Liste des Menus"},
    {"MyFrame10", When::kAlways, ""},
    {"MyFrame13", When::kRubricRecipes, CRLF "Liste des Recettes de votre Base de Données"},
    {"MyFrame13", When::kRubricMenus, CRLF "Liste des Menus de votre Base de Données"},
    {"MyFrame13", When::kAlways, ""},

    // Entry fields of the creation panels.
    {"Text1", When::kModeRecipe,
     CRLF "Saisissez ICI le Nom de la Nouvelle (Recette) que vous voulez Créer." CRLF
          "(2 caractères au Minimum)..."},
    {"Text1", When::kModeMenu,
     CRLF "Saisissez ICI le Nom du Nouveau (Menu) que vous voulez Créer." CRLF
          "(2 caractères au Minimum)..."},
    {"Text4", When::kAlways,
     CRLF CRLF "Saisissez ICI le Nom du Nouvel Ingrédient que vous voulez Ajouter à votre Base de "
               "Données..."},
    {"Text5", When::kAlways,
     CRLF CRLF "Saisir le Prix d'Achat de cet Ingrédient au Kilogramme ou au Litre...(ex: 12.50 "
               "le kg) ou (12.50 le Litre)..."},
    {"Text6", When::kAlways,
     CRLF CRLF "Saisir ICI la Quantité de l'Ingrédient que vous voulez Ajouter à cette Recette, "
               "(ex: 200 Grammes) ou (200 Mililitre)..." CRLF "ou (1200 pour 1,2kg et 1,2Litre)"},
};

// Shared by the composing rows of MyButton8, of MyButton9 over the ingredient list, and of
// MyButton11.
constexpr char kNoSort[] = CRLF "En Création de Menu vous ne pouvez pas Trier les Colonnes...";
// These titles must equal Label19's text exactly, because ColumnInfoFor compares the strings as
// they are.
constexpr char kIngredientsList[] = "Liste des Ingrédients";
constexpr char kRecipesList[] = "Liste des Recettes";
constexpr char kMenusList[] = "Liste des Menus";

// Each row holds a source; a list title (null for any); a composing flag (1 only while Frame3
// shows, 0 only while it is hidden, -1 either); a title (null keeps the column caption); a text;
// and whether the text also goes to the help panel. With Label19 showing the recipe list and
// Frame3 shown, MyButton9 matches its recipe composing row. MyFrame8 over the ingredient list
// matches no row, so Picture11 shows the default title and the previous Label27 text.
constexpr ColumnInfoRow kColumnInfo[] = {
    {"MyButton8", nullptr, 1, nullptr, kNoSort, true},
    {"MyButton8", nullptr, 0, nullptr,
     "Cliquer pour Trier la Colonne dans l'Odre Croissant/Décroissant..." CRLF
     "Par défaut cette Colonne est toujours Triée dans l'Ordre Croissant...",
     true},
    {"MyButton9", kIngredientsList, 1, nullptr, kNoSort, false},
    {"MyButton9", kIngredientsList, 0, nullptr,
     "Cette colonne vous Indique le Prix de Revient au (Kilo ou au Litre) de Chaque Ingrédient "
     "Constituant vos futures Recettes." CRLF
     "Vous pouvez Trier la Colonne dans l'Odre Croissant/Décroissant...",
     false},
    {"MyButton9", kRecipesList, 1, nullptr,
     "Cette Colonne vous Indique le Nombre de (Grammes ou Mililitres) de l'Ingrédient souhaité "
     "pour la Recette." CRLF "En Création de Menu vous ne pouvez pas Trier les Colonnes...",
     false},
    {"MyButton9", kRecipesList, 0, nullptr,
     "Cette colonne vous Indique le Nombre de (Grammes ou Mililitres) de Chaque Ingrédient "
     "Constituant la Recette." CRLF
     "Vous pouvez Trier la Colonne dans l'Odre Croissant/Décroissant...",
     false},
    {"MyButton9", kMenusList, 1, nullptr,
     "Cette Colonne vous Indique le Prix de Revient Exact des Recettes Correspondantes aux "
     "Lignes." CRLF "En Création de Menu vous ne pouvez pas Trier les Colonnes...",
     false},
    {"MyButton9", kMenusList, 0, nullptr,
     "Cette colonne vous Indique le Prix de Revient de Chaque Recette, sans tenir compte du "
     "Nombre de Parts." CRLF "Vous pouvez Trier la Colonne dans l'Odre Croissant/Décroissant...",
     false},
    {"MyButton11", nullptr, 1, nullptr, kNoSort, false},
    {"MyButton11", nullptr, 0, nullptr,
     "Cette Colonne vous permet de Déterminer le Nombre de Parts (Maximum 99) pour la Recette "
     "Correspondante à la Ligne Cliquée." CRLF "Tous les Menus seront Recalculer "
     "Automatiquement...",
     false},
    {"MyFrame8", kRecipesList, -1, "Prix de Revient d'une Recette:",
     "Ceci est le Prix de Revient Exact de la Recette Actuellement Affichée...En tenant compte "
     "des Quantités (Grammes/Mililitres) pour chaque Ingrédients Constituants cette Recette...",
     false},
    {"MyFrame8", kMenusList, 1, "Prix de Revient d'un Menu:",
     CRLF "Ceci est le Prix de Revient Exact du Menu Actuellement Affiché...", false},
    {"MyFrame8", kMenusList, 0, "Prix de Revient d'un Menu:",
     "Ceci est le Prix de Revient Exact du Menu Actuellement Affiché..." CRLF
     "En tenant compte du Nombre de Parts Réalisables pour chaque Recette...",
     false},
};

// Each row names a button with its resting layout and its layout under the pointer, in twips; -1
// keeps the current left or width, 0 keeps the font size and null keeps the caption. The first six
// rows share values pairwise: Command1 with Command7, Command2 with Command8, Command3 with
// Command5. Only Command4 and MyButton7 change caption and size, and every under-pointer layout is
// bold.
constexpr HoverLayoutRow kHoverLayouts[] = {
    {"Command1", {480, 255}, {430, 360, -1, -1, 0, nullptr, true}},
    {"Command2", {840, 255}, {790, 360, -1, -1, 0, nullptr, true}},
    {"Command3", {1200, 255}, {1150, 360, -1, -1, 0, nullptr, true}},
    {"Command7", {480, 255}, {430, 360, -1, -1, 0, nullptr, true}},
    {"Command8", {840, 255}, {790, 360, -1, -1, 0, nullptr, true}},
    {"Command5", {1200, 255}, {1150, 360, -1, -1, 0, nullptr, true}},
    {"Command6", {1560, 255}, {1510, 360, -1, -1, 0, nullptr, true}},
    {"MyButton10", {600, 375}, {480, 615, -1, -1, 0, nullptr, true}},
    {"MyButton4", {1200, 375}, {1080, 615, -1, -1, 0, nullptr, true}},
    {"MyButton5", {1800, 375}, {1680, 615, -1, -1, 0, nullptr, true}},
    {"Command4",
     {3000, 495, 240, 2055, 12, "Fermer et Sortir", false},
     {2880, 735, 120, 2295, 16, "Quitter", true}},
    {"MyButton7",
     {2400, 375, 480, 1575, 12, "Menu", false},
     {2280, 615, 120, 2295, 14, "Menu Principal", true}},
};

#undef CRLF

// Mode conditions follow the Command7 caption as HelpModeOf reads it, and rubric conditions follow
// the current rubric; kAlways rows match in every situation.
bool Applies(HelpWhen when, const HelpSituation& s) {
  switch (when) {
    case HelpWhen::kAlways:
      return true;
    case HelpWhen::kModeIngredient:
      return s.mode == HelpMode::kIngredient;
    case HelpWhen::kModeRecipe:
      return s.mode == HelpMode::kRecipe;
    case HelpWhen::kModeMenu:
      return s.mode == HelpMode::kMenu;
    case HelpWhen::kRubricIngredients:
      return s.rubric == Rubric::kIngredients;
    case HelpWhen::kRubricRecipes:
      return s.rubric == Rubric::kRecipes;
    case HelpWhen::kRubricMenus:
      return s.rubric == Rubric::kMenus;
  }
  // Reached only by a value outside the listed conditions, which then matches nothing.
  return false;
}

// The box texts are trimmed of surrounding spaces, the edit field goes in as typed, and kNone
// gives an empty string.
QString SlotText(HelpSlot slot, const HelpSituation& s) {
  switch (slot) {
    case HelpSlot::kRecipeBox:
      return s.recipeBox.trimmed();
    case HelpSlot::kMenuBox:
      return s.menuBox.trimmed();
    case HelpSlot::kEditField:
      return s.editField;
    case HelpSlot::kNone:
      break;
  }
  return {};
}

}  // namespace

// Captions must match exactly; any other caption, the empty one included, gives kNone, and then no
// mode row applies, only kAlways and rubric rows.
HelpMode HelpModeOf(const QString& caption) {
  if (caption == QStringLiteral("Créer un Ingrédient")) return HelpMode::kIngredient;
  if (caption == QStringLiteral("Créer une Recette")) return HelpMode::kRecipe;
  if (caption == QStringLiteral("Créer un Menu")) return HelpMode::kMenu;
  return HelpMode::kNone;
}

// A view of the static array, valid for the whole run; the Help constructor reads it to learn
// which controls to watch.
std::span<const HelpTextRow> HelpTextTable() { return kHelpTexts; }

std::optional<QString> HelpTextFor(const QString& control, const HelpSituation& situation) {
  for (const HelpTextRow& row : kHelpTexts) {
    // The first match wins, so the order of rows in the table is their priority.
    if (control != QLatin1String(row.control) || !Applies(row.when, situation)) continue;
    QString text = QString::fromUtf8(row.text);
    if (row.slot != HelpSlot::kNone) {
      // Every %1 is replaced: with Command8 in recipe mode and Combo2 reading " Tarte ", the text
      // names the recipe as (Tarte). An empty box leaves empty parentheses.
      text.replace(QStringLiteral("%1"), SlotText(row.slot, situation));
    }
    return text;
  }
  return std::nullopt;
}

QString CompositionHeaderHelp(std::optional<Rubric> rubric, bool recipeBoxShown,
                              bool ingredientBoxShown) {
  // A shown list box takes priority: in the recipes rubric with the ingredient box shown, the
  // choose-an-ingredient line comes back, and with it hidden the creation line. Any other rubric,
  // or none, gives an empty string, which the caller writes and so clears the panel.
  if (rubric == Rubric::kMenus && recipeBoxShown) {
    return QStringLiteral(
        "\r\nChoisissez une de vos Recettes dans la Liste pour l'Ajouter dans votre Menu");
  }
  if (rubric == Rubric::kRecipes && ingredientBoxShown) {
    return QStringLiteral(
        "\r\nChoisissez un de vos Ingrédients dans la Liste pour l'Ajouter dans votre Recette");
  }
  if (rubric == Rubric::kRecipes) return QStringLiteral("\r\nCréation d'une Recettes");
  if (rubric == Rubric::kMenus) return QStringLiteral("\r\nCréation d'un Menus");
  return QString();
}

std::optional<QString> NameBannerSentence(bool overFrame, HelpMode mode,
                                          std::optional<Rubric> rubric, bool editFieldFilled,
                                          int editedColumn) {
  const QString ingredient = QStringLiteral("Ceci est le Nom de l'Ingrédient Sélectionné...");
  std::optional<QString> sentence;
  // The base sentence follows the mode; the ingredient sentence applies only over the frame, so
  // ingredient mode over the other banner gives nothing.
  if (mode == HelpMode::kRecipe) {
    sentence = QStringLiteral("Ceci est le Nom de la Recette Actuellement Listée...");
  } else if (mode == HelpMode::kMenu) {
    sentence = QStringLiteral("Ceci est le Nom du Menu Actuellement Listé...");
  } else if (mode == HelpMode::kIngredient && overFrame) {
    sentence = ingredient;
  }
  // Over the frame with a filled edit field, the edited column can override it: column 3 in the
  // menus rubric names the selected recipe and column 2 in the recipes rubric the selected
  // ingredient; any other column keeps the mode sentence, possibly none.
  if (!overFrame || !editFieldFilled) return sentence;
  if (rubric == Rubric::kMenus && editedColumn == 3) {
    return QStringLiteral("Ceci est le Nom de la Recette Sélectionnée...");
  }
  if (rubric == Rubric::kRecipes && editedColumn == 2) return ingredient;
  return sentence;
}

// A view of the static column table, valid for the whole run.
std::span<const ColumnInfoRow> ColumnInfoTable() { return kColumnInfo; }

const ColumnInfoRow* ColumnInfoFor(const QString& source, const QString& listTitle,
                                   bool composing) {
  for (const ColumnInfoRow& row : kColumnInfo) {
    if (source != QLatin1String(row.source)) continue;
    // A null list title matches any list; composing -1 matches both states, while 1 and 0 match
    // only their own. The returned pointer refers to the static table.
    if (row.listTitle != nullptr && listTitle != QString::fromUtf8(row.listTitle)) continue;
    if (row.composing != -1 && (row.composing == 1) != composing) continue;
    return &row;
  }
  return nullptr;
}

std::span<const HoverLayoutRow> HoverLayoutTable() { return kHoverLayouts; }

// Linear search of the twelve layout rows; nullptr tells the caller that the control has no hover
// layout.
const HoverLayoutRow* HoverLayoutFor(const QString& button) {
  for (const HoverLayoutRow& row : kHoverLayouts) {
    if (button == QLatin1String(row.button)) return &row;
  }
  return nullptr;
}

QString RubricCountTip(Rubric rubric, int count) {
  // The noun begins with the parenthesis that closes the prefix, so twelve recipes read as the
  // prefix, then 12, then ") Recettes"; any rubric other than ingredients or recipes reads as
  // menus.
  const char* noun = rubric == Rubric::kIngredients ? ") Ingrédients"
                     : rubric == Rubric::kRecipes   ? ") Recettes"
                                                    : ") Menus";
  return QStringLiteral("Base de Données des (") + QString::number(count) + QString::fromUtf8(noun);
}

}  // namespace rgm
