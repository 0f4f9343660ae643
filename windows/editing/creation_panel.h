// What the three creation workflows (ingredients, recipes, menus) share: the
// creation kind read from the caption of Command7, the opening steps common
// to every panel, the message boxes they show, and the pieces of the
// composition panel Frame3 that recipes and menus lay out alike.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "catalogue/edit_outcome.h"
#include "windows/form/after_edit.h"
#include "windows/form/catalogue_loads.h"
#include "windows/form/cost_banner.h"
#include "windows/form/workflow_context.h"
#include "platform/platform.h"

class QLabel;
class QTreeWidget;

namespace rgm {

// The creation kinds, as the caption of Command7 carries them.
inline const QString kCreateIngredient = QStringLiteral("Créer un Ingrédient");
inline const QString kCreateRecipe = QStringLiteral("Créer une Recette");
inline const QString kCreateMenu = QStringLiteral("Créer un Menu");

// The prompts that Text1 shows while no name has been typed.
inline const QString kRecipeNamePrompt =
    QStringLiteral("Saisir le Nom de la Nouvelle Recette à Enregistrer");
inline const QString kMenuNamePrompt =
    QStringLiteral("Saisir le Nom du Nouveau Menu à Enregistrer");

// Gives Text1 `text`; the name logic of the kind runs even when Text1
// already held that text.
void SetNameText(Principale3Form& form, const QString& text);

// True when Command7 reads `kind`.
bool IsKind(const Principale3Form& form, const QString& kind);

// The opening steps shared by the three panels: the composition totals to 0;
// what may lie over the lists hidden (welcome panel, print icon, help bubble,
// banners, column buttons, edit field with Timer4 stopped, cost caption,
// Command9); Text4, Text5, Text6 and Label13 emptied; Créer, Ajouter and
// Supprimer disabled.
void PrepareCreation(WorkflowContext& ctx);

// The opening steps of the recipe and menu composition panels:
// PrepareCreation, and Command5 disabled too. Its context menus act on the
// recipe or menu displayed before the panel opened (and on the display title
// Label3, which picking a recipe for a menu overwrites), so they stay out of
// reach until a rubric is chosen and a row clicked again.
void PrepareComposition(WorkflowContext& ctx);

// Hides what may be open over the lists (step 2 of PrepareCreation alone).
void HideOverlays(Principale3Form& form);

// Empties Text4, Text5, Text6 and Label13.
void ClearCreationFields(Principale3Form& form);

// An information or exclamation box with an OK button, system-modal.
void ShowNotice(WorkflowContext& ctx, const QString& title, const QString& text, MessageIcon icon);

// Says why an edit of the catalogue (or the draft of a composition line) was
// refused or failed, naming the record file concerned, with the one table of
// failure texts of the after-edit step (EditFailureMessage). A name in use
// is the caller's duplicate message, not handled here.
void ShowEditFailure(WorkflowContext& ctx, const Status& status, RecordKind file,
                     bool partlyWritten = false);
inline void ShowEditFailure(WorkflowContext& ctx, const EditOutcome& outcome) {
  if (outcome.partlyWritten || outcome.journal) {
    AfterEdit(ctx, outcome);
    return;
  }
  ShowEditFailure(ctx, outcome.status, outcome.file, false);
}

// The width rule of the composition list: column `column` (0-based) 3000
// twips while the list holds fewer than 10 rows, 2720 from 10 rows on.
void ApplyWidthRule(QTreeWidget* list, int column);

// Lays MyButton8 over header `first` and MyButton9 over header `second`
// (0-based) of ListView2 and shows them with the headers' texts.
void ShowCompositionColumnButtons(Principale3Form& form, int first, int second);
void HideColumnButtons(Principale3Form& form);

// Replaces the columns of `list` (header, width in twips, centred).
struct CompositionColumn {
  const char* header;
  int widthTwips;
  bool centred;
};
void SetCompositionColumns(QTreeWidget* list, std::initializer_list<CompositionColumn> columns);

// Appends a row of cells; the columns in `red` are drawn in red.
void AppendCompositionRow(QTreeWidget* list, const QStringList& cells,
                          std::initializer_list<int> red = {});

// The steps that recipe and menu compositions take alike on Frame3.

// Add mode (ModeAjout "oui"), with the overlays hidden and the fields
// emptied, before the panel opens.
void EnterAddMode(WorkflowContext& ctx);

// Drops the lines added so far with their cost: TotalAjouts, TotalExistant
// and NbLignesExistantes to 0; Command10, Command11 and MyButton13 hidden.
void DropCompositionLines(WorkflowContext& ctx);

// While Text1 shows a name prompt: hides Frame8, Frame5, Command13,
// Command14, Command9 and Combo1 and returns true; false otherwise.
bool HideForNamePrompt(Principale3Form& form);

// A name of fewer than 3 characters: hides Command9, `picker` (the combo the
// lines are picked from), Image8, Label4 and MyFrame8, empties ListView2 and
// drops the lines added so far.
void HideForShortName(WorkflowContext& ctx, QWidget* picker);

// A new name: stops the blinking notice (Timer7, Label26), hides ListView2,
// its column buttons, `picker`, Label4 and MyFrame8, and offers Command9.
void OfferNewName(Principale3Form& form, QWidget* picker);

// Gives Command10 and Command11 their captions and shows them with the
// running cost (Label4, MyFrame8).
void ShowCompositionActions(Principale3Form& form, const QString& confirm, const QString& empty);

// Deletes the last row of ListView2. Once only the NbLignesExistantes stored
// rows remain, Command10, Command11 and MyButton13 are hidden; otherwise
// MyButton13 stays shown.
void DeleteLastCompositionRow(WorkflowContext& ctx);

// The name in Text1 as it is written: without its leading spaces (a name
// stored with a leading space would be skipped by the reader). The name logic
// of recipes and menus works on this text: a name of spaces only is empty.
QString NameToWrite(const Principale3Form& form);

// After a confirmed composition was refused: the message of a name that holds
// a forbidden character (catalogue/names.h), otherwise ShowEditFailure.
void ShowCompositionFailure(WorkflowContext& ctx, const QString& name, const EditOutcome& outcome);

// Command11: the fields emptied, TotalAjouts 0 with `zeroCaption` as the
// running cost, Command10 and Command11 hidden, ListView2 emptied, then
// `rubric` clicked to show the rubric again.
void EmptyComposition(WorkflowContext& ctx, const QString& zeroCaption, QPushButton* rubric);

// The text that a name becomes once stored in a field of `width` characters
// and read back, without the padding (characters that the record files
// cannot hold read back as "?"; spaces typed at its end are kept).
QString AsStored(const QString& name, std::size_t width);

}  // namespace rgm
