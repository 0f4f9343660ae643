/*
 * Runs the ingredient creation panel of the form. Command7 opens it, and so does Command8 after
 * setting ModeAjout to "oui", but only while Command7 names ingredient creation. Each change of
 * Text4 runs CheckDuplicate against the names in Combo1. Command14 or Enter in Text5 runs Confirm,
 * which checks the name, appends the ingredient with CreateIngredient, then clicks Command1 to
 * show the rubric and opens the panel again. Open relies on PrepareCreation for the steps shared
 * with the other creation kinds.
 */
#include "windows/editing/ingredient_creation.h"

#include "catalogue/edits.h"
#include "catalogue/names.h"
#include "catalogue/record_format.h"
#include "windows/editing/creation_panel.h"
#include "windows/editing/name_entry.h"
#include "windows/editing/numeric_entry.h"
#include "windows/form/widget_kit.h"

namespace rgm {

IngredientCreation::IngredientCreation(WorkflowContext& ctx, QObject* parent)
    : QObject(parent), context_(ctx) {
  Principale3Form& form = context_.form;
  connect(form.Command7, &QPushButton::clicked, this, [this] {
    if (IsKind(context_.form, kCreateIngredient)) Open();
  });
  connect(form.Command8, &QPushButton::clicked, this, [this] {
    if (!IsKind(context_.form, kCreateIngredient)) return;
    context_.state.ModeAjout = QStringLiteral("oui");
    Open();
  });
  connect(form.Text4, &QLineEdit::textChanged, this, &IngredientCreation::CheckDuplicate);
  InstallNameEntry(*form.Text4,
                   [this] { context_.platform.messages->Show(ForbiddenNameCharacterMessage()); });
  connect(form.Command13, &QPushButton::clicked, this, &IngredientCreation::Cancel);
  connect(form.Command14, &QPushButton::clicked, this, [this] {
    if (IsKind(context_.form, kCreateIngredient)) Confirm();
  });
  InstallNumericEntry(*form.Text5, [this] {
    if (IsKind(context_.form, kCreateIngredient)) Confirm();
  });
}

void IngredientCreation::Open() {
  Principale3Form& form = context_.form;
  PrepareCreation(context_);
  form.Frame5->show();
  form.Command13->show();
  form.Command14->show();
  for (QWidget* w : {static_cast<QWidget*>(form.ListView1), static_cast<QWidget*>(form.Combo1),
                     static_cast<QWidget*>(form.Combo2), static_cast<QWidget*>(form.Combo3),
                     static_cast<QWidget*>(form.Image8), static_cast<QWidget*>(form.Frame3),
                     static_cast<QWidget*>(form.Label4)}) {
    w->hide();
  }
  form.MyFrame3->setCaption(QStringLiteral("Création d'Ingrédient"));
  // Label19 takes the text of Label10 and is sized before it is measured, so the frame below fits
  // the copied text.
  form.Label19->setText(form.Label10->text());
  form.Label19->adjustSize();
  // Example: MyFrame3 6000 twips wide and Label19 1600 wide place MyFrame12 at 6000/2 - 200 - 800
  // = 2000, with a width of 1800.
  MoveTwips(form.MyFrame12, WidthTwips(form.MyFrame3) / 2 - 200 - WidthTwips(form.Label19) / 2,
            TopTwips(form.MyFrame12));
  ResizeTwips(form.MyFrame12, WidthTwips(form.Label19) + 200, HeightTwips(form.MyFrame12));
  form.Label10->hide();
  form.Label11->show();
  form.Label12->show();
  form.Text4->setFocus();
}

void IngredientCreation::CheckDuplicate() {
  Principale3Form& form = context_.form;
  // The typed name as its field would store it: without its leading spaces.
  const QString typed = AsStored(
      ToQString(std::string(NameToStore(ToStdString(form.Text4->text())))), kIngredientNameWidth);
  for (int i = 0; i < form.Combo1->count(); ++i) {
    // The comparison keeps case, so "tomate" is no duplicate of "Tomate".
    if (form.Combo1->itemText(i).trimmed() == typed) {
      form.Text5->hide();
      form.Command14->hide();
      ShowDuplicate();
      return;
    }
  }
  form.Text5->show();
  // Command14 comes back only while Frame5 is shown, so typing with the panel closed does not show
  // the confirm button.
  if (!form.Frame5->isHidden()) form.Command14->show();
}

void IngredientCreation::ShowDuplicate() {
  ShowNotice(context_, QStringLiteral("Ingrédient en Double..."),
             QStringLiteral("Cet Ingrédient est Déjà Présent dans votre Base de Données..."),
             MessageIcon::kInformation);
}

void IngredientCreation::Confirm() {
  Principale3Form& form = context_.form;
  const QString name = form.Text4->text();
  const QString price = form.Text5->text();
  // A forbidden character is checked before emptiness. Both refusals return before anything is
  // hidden or written.
  const NameFault fault = CheckName(ToStdString(name));
  if (fault == NameFault::kForbiddenCharacter) {
    context_.platform.messages->Show(ForbiddenNameCharacterMessage(true));
    return;
  }
  if (fault == NameFault::kEmpty) {
    ShowNotice(context_, QStringLiteral("Impossible de Créer un Ingrédient sans Nom..."),
               QStringLiteral("Vous n'avez rien saisi dans la Zone du Nom de l'Ingrédient...!"),
               MessageIcon::kWarning);
    return;
  }
  const std::filesystem::path folder = context_.dataFolder;
  // The panel buttons are hidden during the write and restored on failure, so what was typed stays
  // editable.
  form.Frame5->hide();
  form.Command13->hide();
  form.Command14->hide();
  const EditOutcome written =
      CreateIngredient(folder, context_.catalogue, ToStdString(name), ToStdString(price));
  if (!written.ok()) {
    form.Frame5->show();
    form.Command13->show();
    form.Command14->show();
    if (written.status.kind() == Status::Kind::kNameInUse) {
      // Spaces typed after a stored name: stored alike, the same ingredient.
      ShowDuplicate();
    } else {
      ShowEditFailure(context_, written);
    }
    return;
  }
  AfterEdit(context_, written);
  // The fields are emptied before Command1 and Open run, so the panel reopens blank for the next
  // ingredient over the reloaded rubric.
  ClearCreationFields(form);
  // The Ingrédients rubric reloads the ingredients and refills Combo1.
  form.Command1->click();
  Open();
}

void IngredientCreation::Cancel() {
  Principale3Form& form = context_.form;
  ClearCreationFields(form);
  form.Frame5->hide();
  form.Frame8->hide();
  form.ListView1->show();
  form.Command13->hide();
  form.Command14->hide();
  // Clicking Command1 shows the Ingrédients rubric again after the panel closes.
  form.Command1->click();
}

}  // namespace rgm
