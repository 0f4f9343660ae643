/*
 * Drives the recipe composition panel Frame3. Each user step is connected to a member that checks,
 * at the moment the signal fires, that the form's kind is kCreateRecipe; Timer7 and the Text1
 * mouse handling in eventFilter run in every kind. The path is: Open or OpenAddMode reaches
 * OpenPanel; NameChanged sorts a stored name from a new one; ConfirmName fixes a new name;
 * CheckDuplicate runs after a pick; AddLine and RemoveLastLine grow and shrink the list; Confirm
 * writes the list. These steps share three values in context_.state: NbLignesExistantes (rows
 * already stored, never written again or removed), TotalExistant and TotalAjouts, which together
 * give the running cost.
 */
#include "windows/editing/recipe_composition.h"

#include <QMouseEvent>
#include <QTreeWidget>

#include "catalogue/costs.h"
#include "catalogue/edits.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"
#include "windows/editing/creation_panel.h"
#include "windows/editing/name_entry.h"
#include "windows/editing/numeric_entry.h"
#include "windows/form/catalogue_loads.h"
#include "windows/form/program_files.h"

namespace rgm {
namespace {

// Column indexes in ListView2. Column 0 holds the row number, and RemoveLastLine reads a line's
// cost back from kCostColumn.
constexpr int kIngredientColumn = 1;
constexpr int kQuantityColumn = 2;
constexpr int kCostColumn = 3;

// Caption of the running cost, with the amount formatted by CostMoneyText.
QString RunningCostCaption(double amount) {
  return QStringLiteral("Coût Réel de la Recette ") + ToQString(CostMoneyText(amount));
}

}  // namespace

RecipeComposition::RecipeComposition(WorkflowContext& ctx, QObject* parent)
    : QObject(parent), context_(ctx) {
  Principale3Form& form = context_.form;
  // Wraps a member step so that the kind is tested each time the signal fires, not once at connect
  // time; in any other kind the signal does nothing here.
  auto whenRecipe = [this](void (RecipeComposition::*step)()) {
    return [this, step] {
      if (IsKind(context_.form, kCreateRecipe)) (this->*step)();
    };
  };
  connect(form.Command7, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::Open));
  connect(form.Command8, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::OpenAddMode));
  connect(form.Text1, &QLineEdit::textChanged, this, whenRecipe(&RecipeComposition::NameChanged));
  // A pick in Combo1 is checked for duplicates only while Frame3 is shown, so the panel must be
  // open.
  connect(form.Combo1, &QComboBox::activated, this, [this] {
    if (IsKind(context_.form, kCreateRecipe) && !context_.form.Frame3->isHidden()) CheckDuplicate();
  });
  connect(form.Command14, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::AddLine));
  connect(form.MyButton13, &QPushButton::clicked, this,
          whenRecipe(&RecipeComposition::RemoveLastLine));
  connect(form.Command10, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::Confirm));
  connect(form.Command11, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::Empty));
  // Not wrapped by whenRecipe: Blink runs whatever the kind, because the blinking notice serves
  // the composition panel of both kinds.
  connect(form.Timer7, &QTimer::timeout, this, &RecipeComposition::Blink);
  InstallNumericEntry(*form.Text6, [this] {
    if (IsKind(context_.form, kCreateRecipe)) AddLine();
  });
  // These three watched objects are the only cases eventFilter handles; any other object just
  // passes through to the default handling.
  form.Command9->installEventFilter(this);
  form.Command8->installEventFilter(this);
  form.Text1->installEventFilter(this);
  // Text1 serves recipes and menus alike.
  InstallNameEntry(*form.Text1,
                   [this] { context_.platform.messages->Show(ForbiddenNameCharacterMessage()); });
  // Without this, a right press on Text1 would also open the line edit's own context menu on top
  // of the help-panel toggle.
  form.Text1->setContextMenuPolicy(Qt::PreventContextMenu);
}

// The Command9 focus confirms the name only for recipes. The Command8 focus resets TotalAjouts and
// hides Label8 and MyFrame8 in every kind. The Text1 double click and right press also apply in
// every kind.
bool RecipeComposition::eventFilter(QObject* watched, QEvent* event) {
  Principale3Form& form = context_.form;
  if (watched == form.Command9 && event->type() == QEvent::FocusIn) {
    if (IsKind(form, kCreateRecipe)) ConfirmName();
  } else if (watched == form.Command8 && event->type() == QEvent::FocusIn) {
    context_.state.TotalAjouts = 0;
    form.Label8->hide();
    form.MyFrame8->hide();
  } else if (watched == form.Text1 && event->type() == QEvent::MouseButtonDblClick) {
    form.Text1->clear();
    // Consuming the double click keeps Text1 from acting on it as well after it has been cleared.
    return true;
  } else if (watched == form.Text1 && event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // Not consumed: the right press then continues to the default handling, which shows no menu
    // because of the policy set in the constructor.
    ToggleHelpPanel();
  }
  // Every event not consumed above reaches its target unchanged.
  return QObject::eventFilter(watched, event);
}

// Does nothing when HelpSwitchedOff says so. Otherwise it flips Picture3's visibility and, once it
// is shown, raises it above its sibling widgets so the help is not covered.
void RecipeComposition::ToggleHelpPanel() {
  if (HelpSwitchedOff(context_)) return;
  context_.form.Picture3->setVisible(context_.form.Picture3->isHidden());
  if (!context_.form.Picture3->isHidden()) context_.form.Picture3->raise();
}

// Add mode only when ModeAjout is exactly "oui"; any other value, including empty, opens for a new
// recipe.
void RecipeComposition::Open() { OpenPanel(context_.state.ModeAjout == QLatin1String("oui")); }

// Sets add mode through EnterAddMode first, then opens in add mode whatever ModeAjout held before.
void RecipeComposition::OpenAddMode() {
  EnterAddMode(context_);
  OpenPanel(true);
}

// PrepareComposition runs before the ingredient check. With no ingredient, the method returns
// after the notice, before anything is hidden or Frame3 is shown.
void RecipeComposition::OpenPanel(bool addMode) {
  Principale3Form& form = context_.form;
  FormState& state = context_.state;
  PrepareComposition(context_);
  if (context_.catalogue.IngredientCount == 0) {
    ShowNotice(
        context_, QStringLiteral("Aucun Ingrédients..."),
        QStringLiteral("Pour Créer une Recette vous devez d'abord Créer des Ingrédients...!"),
        MessageIcon::kInformation);
    return;
  }
  // Rows already in ListView2 count as stored in add mode. Example: 3 listed rows give
  // NbLignesExistantes 3, so Confirm writes from index 3 and RemoveLastLine stops at 3 rows; a new
  // recipe starts from 0.
  state.NbLignesExistantes = addMode ? form.ListView2->topLevelItemCount() : 0;
  ApplyWidthRule(form.ListView2, kQuantityColumn);
  // Hides the widgets of the later steps. Each one is shown again by the step that needs it:
  // Combo1 on a confirmed name, Text6 after a pick, the lines once one is added.
  for (QWidget* w :
       {static_cast<QWidget*>(form.Label4), static_cast<QWidget*>(form.MyFrame8),
        static_cast<QWidget*>(form.ListView2), static_cast<QWidget*>(form.ListView1),
        static_cast<QWidget*>(form.Combo1), static_cast<QWidget*>(form.Combo2),
        static_cast<QWidget*>(form.Combo3), static_cast<QWidget*>(form.Image8),
        static_cast<QWidget*>(form.Frame5), static_cast<QWidget*>(form.Frame8),
        static_cast<QWidget*>(form.Command13), static_cast<QWidget*>(form.Command14)}) {
    w->hide();
  }
  form.Command9->setText(QStringLiteral("Confirmer le Nom de la Nouvelle Recette"));
  // In add mode the recipe is the one shown in Label3, Command7 is disabled and Combo1 is offered
  // at once. For a new recipe, Text1 shows the prompt, and Command10 and Command11 stay hidden
  // until AddLine shows the actions.
  if (addMode) {
    form.Label5->setText(QStringLiteral("Ajouter un Ingrédient dans cette Recette"));
    form.Command7->setEnabled(false);
    const QString name = form.Label3->text();
    SetNameText(form, name);
    form.MyFrame3->setCaption(QStringLiteral("Ajouter un Ingrédient dans (") + name +
                              QStringLiteral(")"));
    form.Combo1->show();
    form.Image8->hide();
  } else {
    form.Label5->setText(QStringLiteral("Création d'une Recette"));
    SetNameText(form, kRecipeNamePrompt);
    form.Text1->setEnabled(true);
    form.MyFrame3->setCaption(QStringLiteral("Création de Recette"));
    form.Command10->hide();
    form.Command11->hide();
  }
  form.Command10->setText(QStringLiteral("Confirmer la Création de cette Recette"));
  form.Command11->setText(QStringLiteral("Vider la Liste de cette Recette"));
  form.Frame3->show();
}

// Runs on every change of Text1, including the clearing done by a double click.
void RecipeComposition::NameChanged() {
  Principale3Form& form = context_.form;
  if (HideForNamePrompt(form)) return;
  const QString text = NameToWrite(form);
  if (text.size() < 3) {
    HideForShortName(context_, form.Combo1);
    return;
  }
  // Command9 is offered only outside add mode, when ModeAjout is empty.
  form.Command9->setVisible(context_.state.ModeAjout.isEmpty());
  for (QWidget* w :
       {static_cast<QWidget*>(form.Frame8), static_cast<QWidget*>(form.Frame5),
        static_cast<QWidget*>(form.Command13), static_cast<QWidget*>(form.Command14)}) {
    w->hide();
  }
  // Exact match against the trimmed items of Combo2; the search stops at the first match.
  bool stored = false;
  for (int i = 0; i < form.Combo2->count() && !stored; ++i) {
    stored = form.Combo2->itemText(i).trimmed() == text;
  }
  // Runs before both branches, so rows added under the previous name never stay listed under the
  // new one.
  DropCompositionLines(context_);
  // The stored lines are counted into NbLignesExistantes right after being listed, so Confirm
  // writes none of them again and RemoveLastLine cannot take them.
  if (stored) {
    form.Label26->setText(
        QStringLiteral("Cette Recette Existe, mais vous pouvez Ajouter des Ingrédients"));
    form.Timer7->start();
    form.Command9->hide();
    form.Combo1->show();
    ListStoredRecipe();
    context_.state.NbLignesExistantes = form.ListView2->topLevelItemCount();
    ApplyWidthRule(form.ListView2, kQuantityColumn);
    ShowCompositionColumnButtons(form, kIngredientColumn, kQuantityColumn);
    return;
  }
  form.ListView2->clear();
  OfferNewName(form, form.Combo1);
}

// Scans RecipeLineTable from index 1 to RecipeLineCount inclusive, matching trimmed recipe names.
// The first column holds the record index i, not the position in the list.
void RecipeComposition::ListStoredRecipe() {
  Principale3Form& form = context_.form;
  const Catalogue& c = context_.catalogue;
  SetCompositionColumns(form.ListView2,
                        {{"N°Recette", 0, false},
                         {"Désignation des Ingrédients Constituant cette Recette", 7000, false},
                         {"Quantité Ingrédient gr/ml", 3000, true},
                         {"Coût Ingrédient", 0, false}});
  const std::string name(TrimSpaces(ToStdString(form.Text1->text())));
  std::vector<std::string> costs;
  for (long long i = 1; i <= c.RecipeLineCount; ++i) {
    const RecipeLineRow& row = c.RecipeLineTable[static_cast<std::size_t>(i)];
    if (TrimSpaces(row.recipeName) != name) continue;
    // A cost that ListMoneyText cannot format is listed as the money text of 0, so every listed
    // row has a cost text.
    const std::string cost = ListMoneyText(row.lineCost).value_or(CostMoneyText(0));
    AppendCompositionRow(form.ListView2, {QString::number(i), ToQString(row.ingredientName),
                                          ToQString(row.quantity), ToQString(cost)});
    costs.push_back(cost);
  }
  // TotalExistant is computed by ListRecipeCost from the listed cost texts. It is 0 when no value
  // comes back, for example when no line matched.
  std::vector<std::string_view> views(costs.begin(), costs.end());
  context_.state.TotalExistant = ListRecipeCost(views).value_or(0);
  // The list is shown, and Frame8 and Frame5 hidden, only when at least one line matched;
  // ShowCostCaption receives the same flag.
  const bool rows = !costs.empty();
  if (rows) {
    form.ListView2->show();
    form.Frame8->hide();
    form.Frame5->hide();
  }
  ShowCostCaption(form,
                  QStringLiteral("Coût de la Recette ") +
                      ToQString(CostMoneyText(context_.state.TotalExistant)),
                  rows);
}

// Disabling Text1 fixes the name: no further textChanged can come from the user and drop the lines
// about to be added.
void RecipeComposition::ConfirmName() {
  Principale3Form& form = context_.form;
  form.Text1->setEnabled(false);
  form.Command9->hide();
  form.Combo1->show();
  form.ListView2->show();
  // Columns are set only when fewer than 4 exist, so columns already set by ListStoredRecipe are
  // kept as they are.
  if (form.ListView2->columnCount() < 4) {
    SetCompositionColumns(form.ListView2,
                          {{"N°Recette", 0, false},
                           {"Désignation des Ingrédients Constituant cette Recette", 7000, false},
                           {"Quantité Ingrédient gr/ml", 3000, true},
                           {"Coût Ingrédient", 0, false}});
  }
  ShowCompositionColumnButtons(form, kIngredientColumn, kQuantityColumn);
  form.Frame8->hide();
}

// Compares Label13 with the trimmed ingredient column of every row, stored and new alike. On a
// match, Text6 and Command14 are hidden, so that ingredient cannot be added.
void RecipeComposition::CheckDuplicate() {
  Principale3Form& form = context_.form;
  const QString chosen = form.Label13->text();
  for (int i = 0; i < form.ListView2->topLevelItemCount(); ++i) {
    if (form.ListView2->topLevelItem(i)->text(kIngredientColumn).trimmed() == chosen) {
      form.Text6->hide();
      form.Command14->hide();
      ShowNotice(context_, QStringLiteral("Ingrédient en Double..."),
                 QStringLiteral("Cette Ingrédient est Déjà Présent dans Cette Recette..."),
                 MessageIcon::kInformation);
      return;
    }
  }
  form.Text6->show();
  form.Text6->setFocus();
}

// Checks run in order: a quantity whose QuantityValue is 0, then an empty Label13, then
// DraftRecipeLine. The first failure shows its message, and the list and totals stay untouched.
void RecipeComposition::AddLine() {
  Principale3Form& form = context_.form;
  FormState& state = context_.state;
  const double quantity = QuantityValue(ToStdString(form.Text6->text()));
  if (quantity == 0) {
    ShowNotice(context_, QStringLiteral("Manque de Données..."),
               QStringLiteral("Vous devez Saisir une Quantité pour cet Ingrédient...!"),
               MessageIcon::kWarning);
    return;
  }
  const QString chosen = form.Label13->text();
  if (chosen.isEmpty()) {
    ShowNotice(context_, QStringLiteral("Manque de Données..."),
               QStringLiteral("Vous devez Choisir un Ingrédient pour cette Recette...!"),
               MessageIcon::kWarning);
    return;
  }
  RecipeLineDraft line;
  const Status drafted = DraftRecipeLine(context_.catalogue, ToStdString(chosen),
                                         ToStdString(form.Text6->text()), &line);
  if (!drafted.ok()) {
    ShowEditFailure(context_, drafted,
                    drafted.kind() == Status::Kind::kCorrupt ? RecordKind::kIngredient
                                                             : RecordKind::kRecipeLine);
    return;
  }
  for (QWidget* w :
       {static_cast<QWidget*>(form.Frame5), static_cast<QWidget*>(form.Frame8),
        static_cast<QWidget*>(form.Command13), static_cast<QWidget*>(form.Command14)}) {
    w->hide();
  }
  form.ListView2->show();
  // New rows are numbered by their position from 1. Stored rows listed by ListStoredRecipe carry
  // their record index instead.
  const int row = form.ListView2->topLevelItemCount() + 1;
  AppendCompositionRow(form.ListView2,
                       {QString::number(row), ToQString(line.ingredientName),
                        ToQString(line.quantity), ToQString(line.lineCost)},
                       {kIngredientColumn, kQuantityColumn});
  // MyButton13 is offered only while there is at least one row beyond the stored ones.
  form.MyButton13->setVisible(form.ListView2->topLevelItemCount() > state.NbLignesExistantes);
  state.TotalAjouts += LineCostValue(line.lineCost);
  // The caption adds both totals. Example: stored lines costing 2.50 and new lines costing 0.40
  // show 2.90.
  ShowRunningCost(form, RunningCostCaption(state.TotalAjouts + state.TotalExistant));
  ShowCompositionActions(form, QStringLiteral("Confirmer la Création de cette Recette"),
                         QStringLiteral("Vider la Liste de cette Recette"));
  ApplyWidthRule(form.ListView2, kQuantityColumn);
  ClearCreationFields(form);
  form.Text6->show();
}

// Never removes a stored row. The cost is read back from the row's own cost text, so the
// subtraction matches what AddLine added for that line.
void RecipeComposition::RemoveLastLine() {
  Principale3Form& form = context_.form;
  FormState& state = context_.state;
  const int rows = form.ListView2->topLevelItemCount();
  if (rows <= state.NbLignesExistantes) return;
  QTreeWidgetItem* last = form.ListView2->topLevelItem(rows - 1);
  const double cost = LineCostValue(ToStdString(last->text(kCostColumn)));
  // The caption uses the total after the subtraction, computed before TotalAjouts is updated, so
  // the caption and the state agree.
  ShowRunningCost(form, RunningCostCaption(state.TotalAjouts + state.TotalExistant - cost));
  state.TotalAjouts -= cost;
  DeleteLastCompositionRow(context_);
}

// The click sound plays even when nothing is to be written. With no row beyond NbLignesExistantes,
// the method returns silently.
void RecipeComposition::Confirm() {
  Principale3Form& form = context_.form;
  FormState& state = context_.state;
  context_.platform.sound->PlayClick();
  std::vector<NewRecipeLine> lines;
  for (int i = state.NbLignesExistantes; i < form.ListView2->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = form.ListView2->topLevelItem(i);
    lines.push_back(
        {ToStdString(row->text(kIngredientColumn)), ToStdString(row->text(kQuantityColumn))});
  }
  if (lines.empty()) return;
  const QString name = NameToWrite(form);
  const std::filesystem::path folder = context_.dataFolder;
  // Only the new rows, as ingredient and quantity texts, go to AddRecipeLines. On failure,
  // ShowCompositionFailure reports it and the panel keeps its rows for another try.
  const EditOutcome written = AddRecipeLines(folder, context_.catalogue, ToStdString(name), lines);
  if (!written.ok()) {
    ShowCompositionFailure(context_, name, written);
    return;
  }
  AfterEdit(context_, written);
  ClearCreationFields(form);
  // Command2 is clicked as the user would click it. The written recipe is then found in Combo2
  // under its stored form (padded to kRecipeNameWidth, then trimmed).
  form.Command2->click();
  const QString stored = AsStored(name, kRecipeNameWidth).trimmed();
  for (int i = 0; i < form.Combo2->count(); ++i) {
    if (form.Combo2->itemText(i).trimmed() == stored) {
      form.Combo2->setCurrentIndex(i);
      // setCurrentIndex does not emit activated, so it is emitted here to run the pick handler and
      // display the recipe.
      emit form.Combo2->activated(i);
      break;
    }
  }
  // Add mode ends here, so the panel reopens for a new recipe.
  state.ModeAjout.clear();
  OpenPanel(false);
}

// Delegates the whole step, with the caption for a cost of 0 and Command2 as the button to use.
void RecipeComposition::Empty() {
  EmptyComposition(context_, RunningCostCaption(0), context_.form.Command2);
}

// In add mode the notice is hidden and the timer stopped for good. Otherwise each timeout flips
// Label26's visibility.
void RecipeComposition::Blink() {
  if (context_.state.ModeAjout == QLatin1String("oui")) {
    context_.form.Label26->hide();
    context_.form.Timer7->stop();
    return;
  }
  context_.form.Label26->setVisible(context_.form.Label26->isHidden());
}

}  // namespace rgm
