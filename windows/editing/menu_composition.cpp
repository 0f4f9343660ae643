/*
 * Drives the menu-composition panel of the editing window. Each control connected in the
 * constructor runs its step only while the form is in the kCreateMenu kind, and Command9 gaining
 * the focus confirms the typed name. Open and OpenAddMode prepare the panel; NameChanged then
 * either lists a stored menu's lines through ListStoredMenu or offers the name as new; AddRecipe
 * and RemoveLastRecipe keep the rows and the running portion cost; Confirm writes only the rows
 * past NbLignesExistantes. The steps share context_.state: NbLignesExistantes marks where rows
 * added in this session begin, TotalAjouts holds the running portion total and TotalExistant the
 * listed menu's cost.
 */
#include "windows/editing/menu_composition.h"

#include <QEvent>
#include <QTreeWidget>

#include "catalogue/costs.h"
#include "catalogue/edits.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"
#include "windows/editing/creation_panel.h"

namespace rgm {
namespace {

// Column indices of ListView2 rows as SetMenuColumns lays them out: column 0 holds the row number,
// then the menu name, the recipe name and the recipe cost.
constexpr int kMenuColumn = 1;
constexpr int kRecipeColumn = 2;
constexpr int kCostColumn = 3;

// Caption of the running cost under the list, shared by AddRecipe, RemoveLastRecipe and Empty
// (which passes 0).
QString RunningCostCaption(double amount) {
  return QStringLiteral("Coût Réel du Menu ") + ToQString(CostMoneyText(amount));
}

// Only the recipe column's header varies: a stored menu's listing and a new composition each pass
// their own.
void SetMenuColumns(QTreeWidget* list, const char* recipeHeader) {
  SetCompositionColumns(list, {{"N°Menu", 0, false},
                               {"Désignation Menu", 0, false},
                               {recipeHeader, 7000, true},
                               {"Coût des Recettes", 3000, true}});
}

// Header used when ConfirmName or AddRecipe find the list without its four columns.
constexpr char kNewMenuRecipeHeader[] = "Désignation des Recettes Constituant ce Menu";

}  // namespace

MenuComposition::MenuComposition(WorkflowContext& ctx, QObject* parent)
    : QObject(parent), context_(ctx) {
  Principale3Form& form = context_.form;
  // Wraps a member step in a slot that tests the kind at click time, not at connect time, so a
  // click or text change does nothing unless the form is then in the kCreateMenu kind.
  auto whenMenu = [this](void (MenuComposition::*step)()) {
    return [this, step] {
      if (IsKind(context_.form, kCreateMenu)) (this->*step)();
    };
  };
  connect(form.Command7, &QPushButton::clicked, this, whenMenu(&MenuComposition::Open));
  connect(form.Command8, &QPushButton::clicked, this, whenMenu(&MenuComposition::OpenAddMode));
  connect(form.Text1, &QLineEdit::textChanged, this, whenMenu(&MenuComposition::NameChanged));
  connect(form.MyButton13, &QPushButton::clicked, this,
          whenMenu(&MenuComposition::RemoveLastRecipe));
  connect(form.Command10, &QPushButton::clicked, this, whenMenu(&MenuComposition::Confirm));
  connect(form.Command11, &QPushButton::clicked, this, whenMenu(&MenuComposition::Empty));
  // Command9 gets no clicked connection: focus reaching it confirms the name through eventFilter.
  form.Command9->installEventFilter(this);
}

// The base result is returned in every case, so the focus event is never consumed and Command9
// still takes the focus.
bool MenuComposition::eventFilter(QObject* watched, QEvent* event) {
  if (watched == context_.form.Command9 && event->type() == QEvent::FocusIn &&
      IsKind(context_.form, kCreateMenu)) {
    ConfirmName();
  }
  return QObject::eventFilter(watched, event);
}

// Add mode follows state.ModeAjout being "oui"; any other value opens a fresh composition.
void MenuComposition::Open() { OpenPanel(context_.state.ModeAjout == QLatin1String("oui")); }

// EnterAddMode runs first; OpenPanel(true) then counts the rows already in ListView2 as existing
// lines.
void MenuComposition::OpenAddMode() {
  EnterAddMode(context_);
  OpenPanel(true);
}

void MenuComposition::OpenPanel(bool addMode) {
  Principale3Form& form = context_.form;
  FormState& state = context_.state;
  // PrepareComposition and hiding ListView2 happen before the empty-catalogue check, so the list
  // is hidden even when the notice stops the panel from opening.
  PrepareComposition(context_);
  form.ListView2->hide();
  if (context_.catalogue.RecipeLineCount == 0) {
    ShowNotice(context_, QStringLiteral("Aucune Recette..."),
               QStringLiteral("Pour Créer un Menu vous devez d'abord Créer des Recettes...!"),
               MessageIcon::kInformation);
    return;
  }
  // Rows already listed in add mode count as stored lines: with 3 rows shown, new rows start at
  // index 3, Confirm writes from there and RemoveLastRecipe never goes below it. A new menu starts
  // at 0, so every row is new.
  state.NbLignesExistantes = addMode ? form.ListView2->topLevelItemCount() : 0;
  ApplyWidthRule(form.ListView2, kCostColumn);
  HideColumnButtons(form);
  for (QWidget* w : {static_cast<QWidget*>(form.Label4), static_cast<QWidget*>(form.MyFrame8),
                     static_cast<QWidget*>(form.ListView1), static_cast<QWidget*>(form.Combo1),
                     static_cast<QWidget*>(form.Combo2), static_cast<QWidget*>(form.Combo3),
                     static_cast<QWidget*>(form.Image8), static_cast<QWidget*>(form.Frame5),
                     static_cast<QWidget*>(form.Frame8), static_cast<QWidget*>(form.Command13),
                     static_cast<QWidget*>(form.Command14)}) {
    w->hide();
  }
  form.Command9->setText(QStringLiteral("Confirmer le Nom du Nouveau Menu"));
  if (addMode) {
    form.Label5->setText(QStringLiteral("Ajouter une Recette dans ce Menu"));
    form.Command7->setEnabled(false);
    form.ListView2->show();
    ShowCompositionColumnButtons(form, kRecipeColumn, kCostColumn);
    // The name is taken from Label3's text and copied into the name field.
    const QString name = form.Label3->text();
    SetNameText(form, name);
    form.MyFrame3->setCaption(QStringLiteral("Ajouter une Recette dans (") + name +
                              QStringLiteral(")"));
    form.Combo2->show();
    form.Image8->show();
  } else {
    // A fresh composition starts from an empty list.
    form.ListView2->clear();
    form.Label5->setText(QStringLiteral("Création d'un Menu"));
    SetNameText(form, kMenuNamePrompt);
    form.Text1->setEnabled(true);
    form.MyFrame3->setCaption(QStringLiteral("Création de Menu"));
    form.Frame5->hide();
    form.Frame8->hide();
  }
  form.Command10->setText(QStringLiteral("Confirmer la Création de ce Menu"));
  form.Command11->setText(QStringLiteral("Vider la Liste de ce Menu"));
  form.Frame3->show();
  // Command10 and Command11 stay hidden until a recipe is added; AddRecipe shows them through
  // ShowCompositionActions.
  form.Command10->hide();
  form.Command11->hide();
}

void MenuComposition::NameChanged() {
  Principale3Form& form = context_.form;
  // Nothing more is done while HideForNamePrompt reports the field as holding the prompt.
  if (HideForNamePrompt(form)) return;
  const QString text = NameToWrite(form);
  // Names under 3 characters hide the recipe choice instead of being looked up.
  if (text.size() < 3) {
    HideForShortName(context_, form.Combo2);
    return;
  }
  // Command9 is offered only while ModeAjout is empty.
  form.Command9->setVisible(context_.state.ModeAjout.isEmpty());
  form.Combo2->show();
  form.Image8->show();
  form.Command13->hide();
  form.Command14->hide();
  // Each change of an accepted name drops the listed rows and the composition lines, so rows
  // composed under one name never carry over to another.
  form.ListView2->clear();
  DropCompositionLines(context_);
  bool stored = false;
  // The name is stored when a Combo3 entry, trimmed, equals it exactly (case counts); the loop
  // stops at the first match.
  for (int i = 0; i < form.Combo3->count() && !stored; ++i) {
    stored = form.Combo3->itemText(i).trimmed() == text;
  }
  if (stored) {
    form.Label26->setText(QStringLiteral("Ce Menu Existe, mais vous pouvez Ajouter des Recettes"));
    form.Timer7->start();
    ListStoredMenu();
    // The stored menu's rows count as existing, so only recipes added after them are written by
    // Confirm.
    context_.state.NbLignesExistantes = form.ListView2->topLevelItemCount();
    ApplyWidthRule(form.ListView2, kCostColumn);
    ShowCompositionColumnButtons(form, kRecipeColumn, kCostColumn);
    form.MyFrame8->hide();
    form.Command9->hide();
    form.ListView2->show();
    if (form.ListView2->topLevelItemCount() > 0) {
      // The amount shown is the cost of one portion of the whole menu, as it
      // stays once recipes are added.
      context_.state.TotalAjouts = PortionTotal();
      form.Label4->show();
      form.MyFrame8->show();
      ShowRunningCost(form, QStringLiteral("Coût Réel de ce Menu ") +
                                ToQString(CostMoneyText(context_.state.TotalAjouts)));
    } else {
      form.Label4->hide();
    }
    return;
  }
  // No Combo3 entry matched, so the name is offered as a new menu.
  OfferNewName(form, form.Combo2);
}

void MenuComposition::ListStoredMenu() {
  Principale3Form& form = context_.form;
  const Catalogue& c = context_.catalogue;
  form.Command7->setText(kCreateMenu);
  form.Command8->setText(QStringLiteral("Ajouter une Recette"));
  form.Command5->setText(QStringLiteral("Supprimer cette Recette"));
  form.Command6->setText(QStringLiteral("Supprimer ce Menu"));
  SetMenuColumns(form.ListView2, "Nom des Recettes Présentes dans ce Menu");
  // The name is trimmed once here and compared with each line's trimmed menu name.
  const std::string name(TrimSpaces(ToStdString(form.Text1->text())));
  std::vector<std::string> costs;
  // MenuLineTable is read from index 1 through MenuLineCount; the first column shows the table
  // index i, not the row's position in the list.
  for (long long i = 1; i <= c.MenuLineCount; ++i) {
    const MenuLineRow& row = c.MenuLineTable[static_cast<std::size_t>(i)];
    if (TrimSpaces(row.menuName) != name) continue;
    // An unreadable cost is shown and summed as a zero amount.
    const std::string cost = ListMoneyText(row.recipeCost).value_or(CostMoneyText(0));
    AppendCompositionRow(form.ListView2, {QString::number(i), ToQString(row.menuName),
                                          ToQString(row.recipeName), ToQString(cost)});
    costs.push_back(cost);
  }
  const std::vector<std::string_view> views(costs.begin(), costs.end());
  // TotalExistant becomes the sum of the listed costs, or 0 when ListRecipeCost yields no value.
  context_.state.TotalExistant = ListRecipeCost(views).value_or(0);
  // The caption is shown only when at least one line was listed.
  ShowCostCaption(
      form,
      QStringLiteral("Coût du Menu ") + ToQString(CostMoneyText(context_.state.TotalExistant)),
      form.ListView2->topLevelItemCount() > 0);
}

void MenuComposition::ConfirmName() {
  Principale3Form& form = context_.form;
  // Disabling Text1 fixes the name for the rest of the composition.
  form.Text1->setEnabled(false);
  form.Command9->hide();
  form.Combo2->show();
  // Columns are set only when fewer than 4 exist, so a stored menu's headers are kept.
  if (form.ListView2->columnCount() < 4) SetMenuColumns(form.ListView2, kNewMenuRecipeHeader);
  form.ListView2->show();
  ShowCompositionColumnButtons(form, kRecipeColumn, kCostColumn);
}

// Compares recipe names exactly, untrimmed, and skips empty rows; only the parts text is trimmed.
std::string MenuComposition::PartsOf(const std::string& recipe) const {
  const Catalogue& c = context_.catalogue;
  for (long long i = 1; i <= c.MenuLineCount; ++i) {
    const MenuLineRow& row = c.MenuLineTable[static_cast<std::size_t>(i)];
    if (!row.empty() && row.recipeName == recipe) return std::string(TrimSpaces(row.parts));
  }
  return {};
}

// Looks the row's recipe up by its trimmed name, then hands the row's cost text and that recipe's
// parts text to PortionCost.
double MenuComposition::RowPortionCost(int row) const {
  const QTreeWidgetItem* item = context_.form.ListView2->topLevelItem(row);
  const std::string recipe = ToStdString(item->text(kRecipeColumn).trimmed());
  // A recipe counted in 0 parts costs nothing per portion rather than
  // dividing by zero.
  return PortionCost(ToStdString(item->text(kCostColumn)), PartsOf(recipe)).value_or(0);
}

// Sums the portion costs of every row, existing ones included, recomputed from the list each call.
double MenuComposition::PortionTotal() const {
  double total = 0;
  for (int i = 0; i < context_.form.ListView2->topLevelItemCount(); ++i) total += RowPortionCost(i);
  return total;
}

void MenuComposition::AddRecipe() {
  Principale3Form& form = context_.form;
  FormState& state = context_.state;
  if (form.ListView2->columnCount() < 4) SetMenuColumns(form.ListView2, kNewMenuRecipeHeader);
  MenuLineDraft line;
  // The recipe picked in Combo2 is drafted against the catalogue; nothing is appended when
  // drafting fails.
  const Status drafted =
      DraftMenuLine(context_.catalogue, ToStdString(form.Combo2->currentText()), &line);
  if (!drafted.ok()) {
    // A kCorrupt failure is reported against the menu-line records; any other failure against the
    // recipe-line records.
    ShowEditFailure(
        context_, drafted,
        drafted.kind() == Status::Kind::kCorrupt ? RecordKind::kMenuLine : RecordKind::kRecipeLine);
    return;
  }
  // The total is taken before the row is appended, and the draft's portionCost is added instead,
  // so the new row is counted exactly once.
  const double before = PortionTotal();
  // Row numbers are 1-based: with 2 rows listed the new one shows 3.
  const int row = form.ListView2->topLevelItemCount() + 1;
  AppendCompositionRow(
      form.ListView2,
      {QString::number(row), QString(), ToQString(line.recipeName), ToQString(line.recipeCost)},
      {kRecipeColumn, kCostColumn});
  state.TotalAjouts = before + line.portionCost;
  // MyButton13 shows only when new rows exist: with 3 existing rows it appears once a fourth is
  // added.
  form.MyButton13->setVisible(form.ListView2->topLevelItemCount() > state.NbLignesExistantes);
  ShowRunningCost(form, RunningCostCaption(state.TotalAjouts));
  ApplyWidthRule(form.ListView2, kCostColumn);
  ShowCompositionColumnButtons(form, kRecipeColumn, kCostColumn);
  ShowCompositionActions(form, QStringLiteral("Confirmer la Création de ce Menu"),
                         QStringLiteral("Vider la Liste de ce Menu"));
}

void MenuComposition::RemoveLastRecipe() {
  Principale3Form& form = context_.form;
  FormState& state = context_.state;
  const int rows = form.ListView2->topLevelItemCount();
  // Existing rows are never removed here; with no new row the click does nothing.
  if (rows <= state.NbLignesExistantes) return;
  // The last row's portion is read before the row is deleted, since RowPortionCost reads the row
  // itself.
  const double portion = RowPortionCost(rows - 1);
  ShowRunningCost(form, RunningCostCaption(state.TotalAjouts - portion));
  state.TotalAjouts -= portion;
  DeleteLastCompositionRow(context_);
}

void MenuComposition::Confirm() {
  Principale3Form& form = context_.form;
  FormState& state = context_.state;
  context_.platform.sound->PlayClick();
  // The menu shown in Combo3 is kept before the write, so it can be selected again after Command3
  // refreshes the view.
  const QString shownMenu = form.Combo3->currentText().trimmed();
  std::vector<std::string> lines;
  // Only rows at or past NbLignesExistantes are written; their recipe names form the new lines.
  for (int i = state.NbLignesExistantes; i < form.ListView2->topLevelItemCount(); ++i) {
    lines.push_back(ToStdString(form.ListView2->topLevelItem(i)->text(kRecipeColumn)));
  }
  // No new row: nothing is written, though the click sound has played.
  if (lines.empty()) return;
  const QString name = NameToWrite(form);
  const std::filesystem::path folder = context_.dataFolder;
  const EditOutcome written = AddMenuLines(folder, context_.catalogue, ToStdString(name), lines);
  // On a failed write the composition is left as it was and nothing else below runs.
  if (!written.ok()) {
    ShowCompositionFailure(context_, name, written);
    return;
  }
  AfterEdit(context_, written);
  ClearCreationFields(form);
  form.Command3->click();
  for (int i = 0; i < form.Combo3->count(); ++i) {
    // The kept menu is found again case-insensitively; emitting activated runs its handlers, which
    // setCurrentIndex alone does not trigger.
    if (form.Combo3->itemText(i).trimmed().compare(shownMenu, Qt::CaseInsensitive) == 0) {
      form.Combo3->setCurrentIndex(i);
      emit form.Combo3->activated(i);
      break;
    }
  }
  // The panel reopens for a new menu, with NbLignesExistantes back to 0.
  OpenPanel(false);
}

void MenuComposition::Empty() {
  // The running cost caption is reset to zero and Command3 is passed on to EmptyComposition.
  EmptyComposition(context_, RunningCostCaption(0), context_.form.Command3);
}

}  // namespace rgm
