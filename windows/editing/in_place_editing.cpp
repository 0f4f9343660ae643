/*
 * Edits one cell of ListView1 in place through the field Text2 and writes the change to the
 * catalogue. The free functions map a rubric and a column to an edit kind, put typed text in its
 * commit form and build the messages. The constructor sets up key and name filters on Text2 and
 * event filters on Command5 and on the list viewport. On Enter, Commit checks the text, hides the
 * field, reads the entry number from the row and calls EditIngredient, EditRecipeLine or
 * EditMenuLine, which run one catalogue edit, pass its outcome to AfterEdit and show the rubric,
 * recipe or menu again. The shared state fields LigneEditee and numcol name the edited row and
 * column.
 */
#include "windows/editing/in_place_editing.h"

#include <QCursor>
#include <QFocusEvent>
#include <QTreeWidget>
#include <string>

#include "catalogue/costs.h"
#include "catalogue/edits.h"
#include "catalogue/names.h"
#include "windows/form/after_edit.h"
#include "windows/editing/name_entry.h"
#include "windows/editing/numeric_entry.h"
#include "windows/form/catalogue_loads.h"

namespace rgm {

// Any other pair gives kNone: column 1 is never editable, and in the menu rubric column 4 gives
// kNone while column 5 gives kMenuParts.
EditKind EditKindAt(Rubric rubric, int numcol) {
  switch (rubric) {
    case Rubric::kIngredients:
      if (numcol == 2) return EditKind::kIngredientName;
      if (numcol == 3) return EditKind::kIngredientPrice;
      break;
    case Rubric::kRecipes:
      if (numcol == 2) return EditKind::kRecipeIngredientName;
      if (numcol == 3) return EditKind::kRecipeQuantity;
      break;
    case Rubric::kMenus:
      if (numcol == 3) return EditKind::kMenuRecipeName;
      if (numcol == 5) return EditKind::kMenuParts;
      break;
  }
  return EditKind::kNone;
}

bool IsNumericCell(EditKind kind) {
  return kind == EditKind::kIngredientPrice || kind == EditKind::kRecipeQuantity ||
         kind == EditKind::kMenuParts;
}

QString CommitText(const QString& typed) {
  return QString::fromStdString(EnteredMoneyText(typed.toStdString()));
}

bool IsIncompleteEntry(const QString& text) { return text.trimmed().isEmpty(); }

MessageRequest IncompleteEntryMessage() {
  return {QStringLiteral("Saisie Incomplète..."),
          JoinLines({QStringLiteral("Une Zone de Saisie ne doit jamais être Vide...!"),
                     QStringLiteral("Elle comporte des Chiffres ou des Caractères...!")}),
          MessageIcon::kWarning, MessageButtons::kOk, false};
}

QString PriceEntryTip() {
  return QStringLiteral("Saisir le Prix (au Kg) ou (au Litre), puis Taper sur la Touche (ENTER)");
}

namespace {

// Compared exactly with the text of Label3 to decide whether the opened price field gets the price
// tooltip.
const QString kIngredientPrompt = QStringLiteral("Choisissez votre Ingrédient");

// Selects the first item of `combo` equal to `name` (without surrounding
// spaces, ignoring case); false when none is.
bool SelectItem(QComboBox* combo, const QString& name) {
  const QString wanted = name.trimmed();
  for (int i = 0; i < combo->count(); ++i) {
    // Both sides are trimmed and compared ignoring case, so " tarte " selects "Tarte". The loop
    // stops at the first match, so of two equal items the lower index wins.
    if (combo->itemText(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
      combo->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

}  // namespace

InPlaceEditing::InPlaceEditing(WorkflowContext& context, RubricViews views, QObject* parent)
    : QObject(parent),
      context_(context),
      form_(context.form),
      state_(context.state),
      views_(std::move(views)) {
  // Enter commits; in a number cell every other character goes through the
  // numeric filter, which is then the only way text enters the field.
  InstallKeyHandler(
      *form_.Text2,
      [this](int keyAscii) {
        // Enter commits and is cancelled in every cell kind. CurrentKind is read at each
        // keystroke, so the filter follows numcol or the rubric if they change while the field is
        // open.
        if (keyAscii == kKeyEnter) {
          Commit();
          return Keystroke::kCancel;
        }
        if (!IsNumericCell(CurrentKind())) return Keystroke::kLet;
        SaisieText(*form_.Text2, keyAscii);
        return Keystroke::kCancel;
      },
      [this] { return IsNumericCell(CurrentKind()); });
  InstallNameEntry(*form_.Text2,
                   [this] { context_.platform.messages->Show(ForbiddenNameCharacterMessage()); });
  // Focus and press events of Command5 and releases on the list viewport reach eventFilter, which
  // decides whether Command5 acts on focus or on click.
  form_.Command5->installEventFilter(this);
  form_.ListView1->viewport()->installEventFilter(this);
  // The flag is read, then set back to true, so a suppressed click suppresses only itself.
  // Example: a press on an unfocused Command5 gives FocusIn with MouseFocusReason, which acts and
  // sets focusInByPress_; the press then sets actOnClick_ to false, and the click does nothing.
  // The action runs once.
  connect(form_.Command5, &QPushButton::clicked, this, [this] {
    const bool acts = actOnClick_;
    actOnClick_ = true;
    if (acts) Command5Activated();
  });
}

EditKind InPlaceEditing::CurrentKind() const {
  // With no rubric every keystroke passes unfiltered, and a commit hides the field without
  // writing.
  if (!state_.CurrentRubric) return EditKind::kNone;
  return EditKindAt(*state_.CurrentRubric, state_.numcol);
}

bool InPlaceEditing::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == form_.Command5) {
    if (type == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Focus given back when a popup menu or the window closes is no action.
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
      // Only a focus given by the mouse makes the following press cancel its click. Focus given by
      // the keyboard acts and leaves later clicks active.
      focusInByPress_ = reason == Qt::MouseFocusReason;
      Command5Activated();
    } else if (type == QEvent::MouseButtonPress) {
      // The press that gave the focus has acted already; a press on the
      // focused button acts on its click.
      actOnClick_ = !focusInByPress_;
      focusInByPress_ = false;
    }
    return false;
  }
  if (watched == form_.ListView1->viewport() && type == QEvent::MouseButtonRelease) {
    // The click opens the field after this event; the typing goes to it.
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The focus moves only if the click has shown the field by the time the queued call
          // runs.
          if (form_.Text2->isVisible()) form_.Text2->setFocus(Qt::MouseFocusReason);
        },
        Qt::QueuedConnection);
  }
  return false;
}

void InPlaceEditing::SetFieldText(const QString& text) {
  QLineEdit* field = form_.Text2;
  // setText cuts text longer than maxLength, so the limit grows first. Example: "12.5" typed in a
  // 4-character field becomes "12.50", and the limit rises to 5.
  if (text.size() > field->maxLength()) field->setMaxLength(static_cast<int>(text.size()));
  field->setText(text);
}

void InPlaceEditing::Commit() {
  const QString text = CommitText(form_.Text2->text());
  // The formatted text stays in the field, so a refused commit leaves the field open showing what
  // would have been written.
  SetFieldText(text);
  // Only name cells are checked for forbidden characters. Number cells receive their text only
  // through the numeric filter.
  if (!IsNumericCell(CurrentKind()) &&
      CheckName(text.toStdString()) == NameFault::kForbiddenCharacter) {
    context_.platform.messages->Show(ForbiddenNameCharacterMessage(true));
    return;
  }
  if (IsIncompleteEntry(text)) {
    context_.platform.messages->Show(IncompleteEntryMessage());
    return;
  }
  // The row is taken before LigneEditee is reset. A negative LigneEditee means no row, and nothing
  // is written.
  QTreeWidgetItem* row =
      state_.LigneEditee >= 0 ? form_.ListView1->topLevelItem(state_.LigneEditee) : nullptr;
  const EditKind kind = CurrentKind();
  // The timer is stopped and the field hidden even when nothing is then written: no row, kNone, or
  // a first column that does not read as a whole number.
  form_.Timer4->stop();
  form_.Text2->hide();
  state_.LigneEditee = -1;
  if (row == nullptr || kind == EditKind::kNone) return;
  bool numberOk = false;
  const long long entry = row->text(0).trimmed().toLongLong(&numberOk);
  if (!numberOk) return;
  switch (kind) {
    case EditKind::kIngredientName:
    case EditKind::kIngredientPrice:
      EditIngredient(kind, entry, text);
      break;
    case EditKind::kRecipeIngredientName:
    case EditKind::kRecipeQuantity:
      EditRecipeLine(kind, entry, text);
      break;
    case EditKind::kMenuRecipeName:
    case EditKind::kMenuParts:
      EditMenuLine(kind, entry, text);
      break;
    case EditKind::kNone:
      break;
  }
}

// Entry numbers run from 1 to IngredientCount; a number outside that range writes nothing, though
// the field is already closed.
void InPlaceEditing::EditIngredient(EditKind kind, long long entry, const QString& text) {
  const Catalogue& catalogue = context_.catalogue;
  if (entry < 1 || entry > catalogue.IngredientCount) return;
  const std::string value = text.toStdString();
  const EditOutcome outcome =
      kind == EditKind::kIngredientName
          ? RenameIngredient(context_.dataFolder, catalogue, entry, value)
          : ChangeIngredientPrice(context_.dataFolder, catalogue, entry, value);
  // When AfterEdit returns false the rubric is not reopened.
  if (!AfterEdit(context_, outcome, EditedItem::kIngredient)) return;
  if (views_.open) views_.open(Rubric::kIngredients);
}

void InPlaceEditing::EditRecipeLine(EditKind kind, long long entry, const QString& text) {
  const Catalogue& catalogue = context_.catalogue;
  if (entry < 1 || entry > catalogue.RecipeLineCount) return;
  // The displayed recipe is read before the edit, so ShowRecipeAgain can select it again after the
  // reload.
  const QString recipe = form_.Combo2->currentText().trimmed();
  const std::string value = text.toStdString();
  const EditOutcome outcome =
      kind == EditKind::kRecipeIngredientName
          ? RenameIngredientByName(
                context_.dataFolder, catalogue,
                catalogue.RecipeLineTable[static_cast<std::size_t>(entry)].ingredientName, value)
          : ChangeLineQuantity(context_.dataFolder, catalogue, entry, value);
  if (!AfterEdit(context_, outcome, EditedItem::kIngredient)) return;
  ShowRecipeAgain(recipe);
}

void InPlaceEditing::EditMenuLine(EditKind kind, long long entry, const QString& text) {
  const Catalogue& catalogue = context_.catalogue;
  if (entry < 1 || entry > catalogue.MenuLineCount) return;
  const QString menu = form_.Combo3->currentText().trimmed();
  // Both edits are keyed by the recipe name of the line, so they reach every menu line of that
  // recipe, in every menu.
  const std::string& recipe = catalogue.MenuLineTable[static_cast<std::size_t>(entry)].recipeName;
  const std::string value = text.toStdString();
  const EditOutcome outcome =
      kind == EditKind::kMenuRecipeName
          ? RenameRecipe(context_.dataFolder, catalogue, recipe, value)
          : ChangeRecipeParts(context_.dataFolder, catalogue, recipe, value);
  if (!AfterEdit(context_, outcome, EditedItem::kRecipe)) return;
  ShowMenuAgain(menu);
}

void InPlaceEditing::ShowRecipeAgain(const QString& recipe) {
  // When the recipe is no longer found in Combo2, the whole recipe rubric opens instead.
  if (SelectItem(form_.Combo2, recipe)) {
    if (views_.chooseRecipe) views_.chooseRecipe();
  } else if (views_.open) {
    views_.open(Rubric::kRecipes);
  }
}

void InPlaceEditing::ShowMenuAgain(const QString& menu) {
  if (SelectItem(form_.Combo3, menu)) {
    if (views_.chooseMenu) views_.chooseMenu();
  } else if (views_.open) {
    views_.open(Rubric::kMenus);
  }
}

void InPlaceEditing::Command5Activated() {
  if (!state_.CurrentRubric) return;
  switch (*state_.CurrentRubric) {
    case Rubric::kIngredients:
      // The caption must match exactly; with any other caption the ingredient rubric does nothing.
      if (form_.Command5->text() == QStringLiteral("Modifier cet Ingrédient")) OpenPriceCell();
      break;
    // A pop-up menu given no place opens at the pointer.
    case Rubric::kRecipes:
      form_.mnRecettes->popup(QCursor::pos());
      break;
    case Rubric::kMenus:
      form_.mnMenus->popup(QCursor::pos());
      break;
  }
}

void InPlaceEditing::OpenPriceCell() {
  context_.platform.sound->PlayClick();
  // The panels are hidden and TotalAjouts reset before the selection is checked, so this happens
  // even when no row is selected.
  state_.TotalAjouts = 0;
  for (QWidget* w : {static_cast<QWidget*>(form_.Label8), static_cast<QWidget*>(form_.MyFrame8),
                     static_cast<QWidget*>(form_.MyFrame5), static_cast<QWidget*>(form_.Frame5),
                     static_cast<QWidget*>(form_.Frame3), static_cast<QWidget*>(form_.Frame8)}) {
    w->hide();
  }
  QTreeWidgetItem* row = form_.ListView1->currentItem();
  if (row == nullptr || !row->isSelected()) return;
  // Column 3 makes CurrentKind kIngredientPrice, so the field that clickList opens takes numbers
  // only.
  state_.numcol = 3;
  if (views_.clickList) views_.clickList();
  if (form_.Label3->text() == kIngredientPrompt) form_.Text2->setToolTip(PriceEntryTip());
  if (form_.Text2->isVisible()) form_.Text2->setFocus(Qt::OtherFocusReason);
}

}  // namespace rgm
