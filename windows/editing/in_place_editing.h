// Editing ListView1 in place: the edit field Text2, laid over one cell by a
// click (list interaction) or by Command5 "Modifier cet Ingrédient", takes a
// new value and Enter commits it. Six cells can be edited:
//
//   Ingrédients, column 2: the ingredient name (free typing)
//   Ingrédients, column 3: the price per kilogram or litre (numbers only)
//   Recettes, column 2:    the ingredient name of the recipe line (free)
//   Recettes, column 3:    the quantity of the recipe line (numbers only)
//   Menus, column 3:       the recipe name of the menu line (free)
//   Menus, column 5:       the number of parts of that recipe (numbers only)
//
// The commit writes the change and its cascade through one edit of the
// catalogue, then reloads the catalogue and shows the rubric again.
#pragma once

#include <QObject>
#include <QString>

#include "catalogue/catalogue.h"
#include "windows/editing/rubric_views.h"
#include "windows/form/workflow_context.h"
#include "platform/platform.h"

namespace rgm {

enum class EditKind {
  kNone,
  kIngredientName,
  kIngredientPrice,
  kRecipeIngredientName,
  kRecipeQuantity,
  kMenuRecipeName,
  kMenuParts,
};

// The cell that Text2 edits in `rubric` at column `numcol` (1-based); kNone
// for a column that is not editable.
EditKind EditKindAt(Rubric rubric, int numcol);

// True for the price, quantity and parts cells, whose typing goes through the
// numeric filter; false for the name cells and kNone.
bool IsNumericCell(EditKind kind);

// The text that a commit works with: the typed text in money format ("2024"
// gives "2024.00", "12.5" gives "12.50") when it reads as a number as a
// whole, spaces around it allowed; otherwise the typed text unchanged.
QString CommitText(const QString& typed);

// True when the commit refuses the text: it is empty or holds only spaces
// (a blank name or value would leave a record that reads as deleted).
bool IsIncompleteEntry(const QString& text);

// "Saisie Incomplète...": the message of an empty entry, exclamation icon,
// OK.
MessageRequest IncompleteEntryMessage();

// The tooltip of Text2 opened by Command5 while the display title reads
// "Choisissez votre Ingrédient".
QString PriceEntryTip();

class InPlaceEditing : public QObject {
  Q_OBJECT
 public:
  // Watches the keys typed into Text2 and the focus of Command5, and connects
  // the clicks of Command5.
  InPlaceEditing(WorkflowContext& context, RubricViews views, QObject* parent = nullptr);

  // Enter typed into Text2. The text becomes CommitText of what was typed.
  // An incomplete entry shows IncompleteEntryMessage and leaves the field
  // open. Otherwise the field is hidden, LigneEditee forgotten, and the cell
  // named by the rubric and numcol is changed by one edit of the catalogue
  // on the entry whose number the row's first (hidden) column holds:
  //  - ingredient name: the ingredient and every recipe line naming it;
  //  - price: the ingredient, the cost of each of its recipe lines at full
  //    precision, and each menu line of those recipes raised by the change of
  //    the line's cost;
  //  - ingredient name in a recipe: the catalogue ingredient of that name and
  //    every recipe line naming it, in every recipe;
  //  - quantity in a recipe: the line and its cost, and every menu line of
  //    the recipe raised by the change of that cost;
  //  - recipe name in a menu: every menu line and recipe line of that recipe;
  //  - parts in a menu: every menu line of that recipe ("##", 0 blank).
  // A rename to a name another item already bears is refused with a message
  // and writes nothing; a write that fails shows a message naming the file.
  // The catalogue is then reloaded and the rubric shown again with the same
  // recipe or menu displayed.
  void Commit();

  // Command5 receiving the focus (or clicked while it has it): in the
  // ingredient rubric, with the caption "Modifier cet Ingrédient", opens
  // Text2 over the price of the selected ingredient; in the recipe and menu
  // rubrics pops up mnRecettes or mnMenus at the pointer, however the focus
  // came (mouse or keyboard).
  void Command5Activated();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EditKind CurrentKind() const;
  void OpenPriceCell();
  // Shows `text` in Text2 whatever its maximum length.
  void SetFieldText(const QString& text);
  void EditIngredient(EditKind kind, long long entry, const QString& text);
  void EditRecipeLine(EditKind kind, long long entry, const QString& text);
  void EditMenuLine(EditKind kind, long long entry, const QString& text);
  void ShowRecipeAgain(const QString& recipe);
  void ShowMenuAgain(const QString& menu);

  WorkflowContext& context_;
  Principale3Form& form_;
  FormState& state_;
  RubricViews views_;
  // Command5 acts when it receives the focus; a click acts only when the
  // button had the focus before its press.
  bool focusInByPress_ = false;
  bool actOnClick_ = true;
};

}  // namespace rgm
