// The texts and layouts of the main window's interactive help, kept as data:
// one table per surface. The help panel Picture3 (text Label23) takes its
// text by control and by the creation mode or rubric; the column info panel
// Picture11 (title Label28, text Label27) by source and list title; the
// left-hand buttons take their layout under the pointer and their resting
// layout from one table. The workflow that applies them is help.h.
//
// Texts keep the program's line breaks ("\r\n"), which push a text down in
// the panel. A "%1" in a text stands for a name read from the window at the
// time of the move (the recipe box, the menu box or the edit field).
#pragma once

#include <QString>
#include <optional>
#include <span>

#include "catalogue/catalogue.h"

namespace rgm {

// The creation mode of the rubric shown: the caption of Command7, "Créer un
// Ingrédient", "Créer une Recette" or "Créer un Menu"; kNone for any other.
enum class HelpMode { kNone, kIngredient, kRecipe, kMenu };
HelpMode HelpModeOf(const QString& command7Caption);

// When a row of the help text table applies.
enum class HelpWhen {
  kAlways,
  kModeIngredient,
  kModeRecipe,
  kModeMenu,
  kRubricIngredients,
  kRubricRecipes,
  kRubricMenus,
};

// What stands for "%1" in a text: the trimmed text of the recipe box Combo2,
// of the menu box Combo3, or the edit field's text Text2.
enum class HelpSlot { kNone, kRecipeBox, kMenuBox, kEditField };

struct HelpTextRow {
  const char* control;  // objectName of the control under the pointer
  HelpWhen when;
  const char* text;  // UTF-8
  HelpSlot slot = HelpSlot::kNone;
};

// Every row of the help panel's texts, by control then condition. For one
// control the first row whose condition holds gives the text; a control whose
// rows all fail leaves the text as it was.
std::span<const HelpTextRow> HelpTextTable();

// What the texts depend on, read from the window at the time of the move.
struct HelpSituation {
  HelpMode mode = HelpMode::kNone;
  std::optional<Rubric> rubric;
  QString recipeBox;  // Combo2's text
  QString menuBox;    // Combo3's text
  QString editField;  // Text2's text
};

// The help text of `control` in `situation`, or nothing when the table has
// no row for it that applies (the text then stays as it was).
std::optional<QString> HelpTextFor(const QString& control, const HelpSituation& situation);

// The composition header MyFrame11: empty, then in the menus rubric while the
// recipe box is shown the prompt to choose a recipe; else in the recipes
// rubric while the ingredient box is shown the prompt to choose an
// ingredient; else in the recipes or menus rubric the creation title.
QString CompositionHeaderHelp(std::optional<Rubric> rubric, bool recipeBoxShown,
                              bool ingredientBoxShown);

// The name banner. `sentence` is the sentence alone (the tooltip); the help
// text is "\r\n\r\n" + sentence. Over Label21 only modes recipe and menu
// have one; over MyFrame7 every mode, and while the edit field holds a text
// the edited column names the selected line (menus rubric column 3: the
// recipe; recipes rubric column 2: the ingredient).
std::optional<QString> NameBannerSentence(bool overFrame, HelpMode mode,
                                          std::optional<Rubric> rubric, bool editFieldFilled,
                                          int editedColumn);

// The column info panel, by source (MyButton8, MyButton9, MyButton11,
// MyFrame8), the list title (Label19's caption; nullptr: any) and whether a
// composition is under way (Frame3 shown; -1: either).
struct ColumnInfoRow {
  const char* source;
  const char* listTitle;
  int composing;
  const char* title;  // Label28; nullptr: the caption of the source button
  const char* text;   // Label27
  bool alsoHelpText;  // the help panel gets the same text
};
std::span<const ColumnInfoRow> ColumnInfoTable();

// The first row for the source in that situation, or nullptr.
const ColumnInfoRow* ColumnInfoFor(const QString& source, const QString& listTitle, bool composing);

// Places in twips within the button's panel. Left and width of -1 keep the
// button's own; a caption of nullptr keeps its caption; a font size of 0
// keeps the size of the window's font.
struct ButtonLayout {
  int top;
  int height;
  int left = -1;
  int width = -1;
  double fontPoints = 0;
  const char* caption = nullptr;
  bool bold = false;
};

struct HoverLayoutRow {
  const char* button;
  ButtonLayout resting;
  ButtonLayout underPointer;
};

// The left-hand buttons: their resting layout and their layout while the
// pointer is on them.
std::span<const HoverLayoutRow> HoverLayoutTable();
const HoverLayoutRow* HoverLayoutFor(const QString& button);

// The tooltip text of a rubric button that counts its selection list:
// "Base de Données des (" + count + ") Ingrédients" (Recettes, Menus).
QString RubricCountTip(Rubric rubric, int count);

}  // namespace rgm
