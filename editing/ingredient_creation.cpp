/*
 * Runs the panel that creates ingredients. Command7 or Command8 opens it while the form is in
 * ingredient-creation kind; Text4 takes the name and Text5 the price. Command14, or Enter in
 * Text5, confirms. Each change to Text4 checks the name against Combo1 and hides the price and
 * confirm controls on a match. A confirmed creation is written through CreateIngredient; the
 * Ingrédients rubric is then reloaded by clicking Command1, and the panel reopens for the next
 * ingredient. Command13 cancels and returns to the list.
 */
#include "editing/ingredient_creation.h"

#include "catalogue/edits.h"
#include "catalogue/names.h"
#include "catalogue/record_format.h"
#include "editing/creation_common.h"
#include "editing/name_entry.h"
#include "editing/numeric_entry.h"
#include "mainform/twips.h"

namespace rgm {

IngredientCreation::IngredientCreation(WorkflowContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
  Principale3Form& f = ctx_.form;
  connect(f.Command7, &QPushButton::clicked, this, [this] {
    if (IsKind(ctx_.form, kCreateIngredient)) Open();
  });
  connect(f.Command8, &QPushButton::clicked, this, [this] {
    if (!IsKind(ctx_.form, kCreateIngredient)) return;
    // Command8 marks add mode by setting ModeAjout to "oui" before opening; Command7 opens with
    // ModeAjout as it stands.
    ctx_.state.ModeAjout = QStringLiteral("oui");
    Open();
  });
  connect(f.Text4, &QLineEdit::textChanged, this, &IngredientCreation::CheckDuplicate);
  InstallNameEntry(*f.Text4,
                   [this] { ctx_.platform.messages->Show(ForbiddenNameCharacterMessage()); });
  connect(f.Command13, &QPushButton::clicked, this, &IngredientCreation::Cancel);
  connect(f.Command14, &QPushButton::clicked, this, [this] {
    if (IsKind(ctx_.form, kCreateIngredient)) Confirm();
  });
  InstallNumericEntry(*f.Text5, [this] {
    if (IsKind(ctx_.form, kCreateIngredient)) Confirm();
  });
}

void IngredientCreation::Open() {
  Principale3Form& f = ctx_.form;
  PrepareCreation(ctx_);
  f.Frame5->show();
  f.Command13->show();
  f.Command14->show();
  // Hides the list, the three combos and the other panels, so only the creation frame and its
  // buttons show.
  for (QWidget* w : {static_cast<QWidget*>(f.ListView1), static_cast<QWidget*>(f.Combo1),
                     static_cast<QWidget*>(f.Combo2), static_cast<QWidget*>(f.Combo3),
                     static_cast<QWidget*>(f.Image8), static_cast<QWidget*>(f.Frame3),
                     static_cast<QWidget*>(f.Label4)}) {
    w->hide();
  }
  f.MyFrame3->setCaption(QStringLiteral("Création d'Ingrédient"));
  // Label19 takes Label10's text, and adjustSize runs before the twips arithmetic so that
  // WidthTwips reads the width of that text.
  f.Label19->setText(f.Label10->text());
  f.Label19->adjustSize();
  // Centres MyFrame12 under MyFrame3, shifted 200 twips left. For example, MyFrame3 4000 wide and
  // Label19 1000 wide give 4000/2 - 200 - 500 = 1300, and the next line makes MyFrame12 1200 wide.
  MoveTwips(f.MyFrame12, WidthTwips(f.MyFrame3) / 2 - 200 - WidthTwips(f.Label19) / 2,
            TopTwips(f.MyFrame12));
  ResizeTwips(f.MyFrame12, WidthTwips(f.Label19) + 200, HeightTwips(f.MyFrame12));
  f.Label10->hide();
  f.Label11->show();
  f.Label12->show();
  f.Text4->setFocus();
}

void IngredientCreation::CheckDuplicate() {
  Principale3Form& f = ctx_.form;
  // The typed name as its field would store it: without its leading spaces.
  const QString typed =
      AsStored(Q(std::string(NameToStore(U(f.Text4->text())))), kIngredientNameWidth);
  // Each Combo1 item is trimmed before comparing. The first match hides Text5 and Command14 and
  // shows the duplicate notice.
  for (int i = 0; i < f.Combo1->count(); ++i) {
    if (f.Combo1->itemText(i).trimmed() == typed) {
      f.Text5->hide();
      f.Command14->hide();
      ShowDuplicate();
      return;
    }
  }
  f.Text5->show();
  // Command14 comes back only while the creation frame is showing, so a change to Text4 outside
  // the panel does not reveal it.
  if (!f.Frame5->isHidden()) f.Command14->show();
}

void IngredientCreation::ShowDuplicate() {
  ShowNotice(ctx_, QStringLiteral("Ingrédient en Double..."),
             QStringLiteral("Cet Ingrédient est Déjà Présent dans votre Base de Données..."),
             MessageIcon::kInformation);
}

void IngredientCreation::Confirm() {
  Principale3Form& f = ctx_.form;
  const QString name = f.Text4->text();
  const QString price = f.Text5->text();
  // A forbidden character and an empty name are both refused before anything is hidden or written.
  const NameFault fault = CheckName(U(name));
  if (fault == NameFault::kForbiddenCharacter) {
    ctx_.platform.messages->Show(ForbiddenNameCharacterMessage(true));
    return;
  }
  if (fault == NameFault::kEmpty) {
    ShowNotice(ctx_, QStringLiteral("Impossible de Créer un Ingrédient sans Nom..."),
               QStringLiteral("Vous n'avez rien saisi dans la Zone du Nom de l'Ingrédient...!"),
               MessageIcon::kWarning);
    return;
  }
  const std::filesystem::path folder = ctx_.dataFolder;
  // The panel is hidden while the ingredient is written and shown again on failure, so the user
  // can correct the entry.
  f.Frame5->hide();
  f.Command13->hide();
  f.Command14->hide();
  const EditOutcome written = CreateIngredient(folder, ctx_.catalogue, U(name), U(price));
  if (!written.ok()) {
    f.Frame5->show();
    f.Command13->show();
    f.Command14->show();
    if (written.status.kind() == Status::Kind::kNameInUse) {
      // Spaces typed after a stored name: stored alike, the same ingredient.
      ShowDuplicate();
    } else {
      ShowEditFailure(ctx_, written);
    }
    return;
  }
  // After a successful write, the fields are cleared, Command1 reloads the rubric and refills
  // Combo1, and Open prepares the panel again for another ingredient.
  AfterEdit(ctx_, written);
  ClearCreationFields(f);
  // The Ingrédients rubric reloads the ingredients and refills Combo1.
  f.Command1->click();
  Open();
}

// Writes nothing: clears the fields, hides the panels, shows ListView1 again and reloads the
// rubric through Command1.
void IngredientCreation::Cancel() {
  Principale3Form& f = ctx_.form;
  ClearCreationFields(f);
  f.Frame5->hide();
  f.Frame8->hide();
  f.ListView1->show();
  f.Command13->hide();
  f.Command14->hide();
  f.Command1->click();
}

}  // namespace rgm
