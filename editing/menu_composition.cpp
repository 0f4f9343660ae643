/*
 * Runs the panel that composes a menu from stored recipes, either a new menu or recipes added to
 * one already stored. Each slot is wrapped by whenMenu, so it acts only while the form is in
 * menu-creation kind. Text1's name decides between a stored menu and a new one. A stored menu's
 * lines are listed first and counted in NbLignesExistantes, and recipes added after them extend
 * TotalAjouts, the cost of one portion of the whole list. Confirm writes only the rows past
 * NbLignesExistantes, reloads the menus rubric through Command3, reselects the menu shown before
 * and reopens an empty panel.
 */
#include "editing/menu_composition.h"

#include <QEvent>
#include <QTreeWidget>

#include "catalogue/costs.h"
#include "catalogue/edits.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"
#include "editing/creation_common.h"

namespace rgm {
namespace {

// Columns of ListView2; column 0 holds the row number.
constexpr int kMenuColumn = 1;
constexpr int kRecipeColumn = 2;
constexpr int kCostColumn = 3;

QString RunningCostCaption(double amount) {
  return QStringLiteral("Coût Réel du Menu ") + Q(CostMoneyText(amount));
}

// The number and menu-name columns are given width 0; the recipe and cost columns get 7000 and
// 3000.
void SetMenuColumns(QTreeWidget* list, const char* recipeHeader) {
  SetCompositionColumns(list, {{"N°Menu", 0, false},
                               {"Désignation Menu", 0, false},
                               {recipeHeader, 7000, true},
                               {"Coût des Recettes", 3000, true}});
}

constexpr char kNewMenuRecipeHeader[] = "Désignation des Recettes Constituant ce Menu";

}  // namespace

MenuComposition::MenuComposition(WorkflowContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
  Principale3Form& f = ctx_.form;
  // Wraps a step so it runs only in menu-creation kind, because the recipe and ingredient
  // workflows connect the same buttons and Text1.
  auto whenMenu = [this](void (MenuComposition::*step)()) {
    return [this, step] {
      if (IsKind(ctx_.form, kCreateMenu)) (this->*step)();
    };
  };
  connect(f.Command7, &QPushButton::clicked, this, whenMenu(&MenuComposition::Open));
  connect(f.Command8, &QPushButton::clicked, this, whenMenu(&MenuComposition::OpenAddMode));
  connect(f.Text1, &QLineEdit::textChanged, this, whenMenu(&MenuComposition::NameChanged));
  connect(f.MyButton13, &QPushButton::clicked, this, whenMenu(&MenuComposition::RemoveLastRecipe));
  connect(f.Command10, &QPushButton::clicked, this, whenMenu(&MenuComposition::Confirm));
  connect(f.Command11, &QPushButton::clicked, this, whenMenu(&MenuComposition::Empty));
  // Focus reaching Command9 confirms the menu name; eventFilter handles it.
  f.Command9->installEventFilter(this);
}

bool MenuComposition::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ctx_.form.Command9 && event->type() == QEvent::FocusIn &&
      IsKind(ctx_.form, kCreateMenu)) {
    ConfirmName();
  }
  // Every event is passed on, so the focus change itself still takes place.
  return QObject::eventFilter(watched, event);
}

// ModeAjout "oui" opens the panel in add mode; anything else opens it for a new menu.
void MenuComposition::Open() { OpenPanel(ctx_.state.ModeAjout == QLatin1String("oui")); }

void MenuComposition::OpenAddMode() {
  EnterAddMode(ctx_);
  OpenPanel(true);
}

void MenuComposition::OpenPanel(bool addMode) {
  Principale3Form& f = ctx_.form;
  FormState& s = ctx_.state;
  PrepareComposition(ctx_);
  f.ListView2->hide();
  // With no recipe lines there is nothing to compose; the notice shows and the panel stays as
  // PrepareComposition left it, with ListView2 hidden.
  if (ctx_.catalogue.RecipeLineCount == 0) {
    ShowNotice(ctx_, QStringLiteral("Aucune Recette..."),
               QStringLiteral("Pour Créer un Menu vous devez d'abord Créer des Recettes...!"),
               MessageIcon::kInformation);
    return;
  }
  // In add mode, the rows already listed belong to the stored menu and are never removed or
  // written again; a new menu starts with none. With 3 stored lines, RemoveLastRecipe stops at 3
  // rows and Confirm writes from row index 3.
  s.NbLignesExistantes = addMode ? f.ListView2->topLevelItemCount() : 0;
  ApplyWidthRule(f.ListView2, kCostColumn);
  HideColumnButtons(f);
  for (QWidget* w : {static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.MyFrame8),
                     static_cast<QWidget*>(f.ListView1), static_cast<QWidget*>(f.Combo1),
                     static_cast<QWidget*>(f.Combo2), static_cast<QWidget*>(f.Combo3),
                     static_cast<QWidget*>(f.Image8), static_cast<QWidget*>(f.Frame5),
                     static_cast<QWidget*>(f.Frame8), static_cast<QWidget*>(f.Command13),
                     static_cast<QWidget*>(f.Command14)}) {
    w->hide();
  }
  f.Command9->setText(QStringLiteral("Confirmer le Nom du Nouveau Menu"));
  if (addMode) {
    f.Label5->setText(QStringLiteral("Ajouter une Recette dans ce Menu"));
    f.Command7->setEnabled(false);
    f.ListView2->show();
    ShowCompositionColumnButtons(f, kRecipeColumn, kCostColumn);
    const QString name = f.Label3->text();
    SetNameText(f, name);
    f.MyFrame3->setCaption(QStringLiteral("Ajouter une Recette dans (") + name +
                           QStringLiteral(")"));
    f.Combo2->show();
    f.Image8->show();
  } else {
    f.ListView2->clear();
    f.Label5->setText(QStringLiteral("Création d'un Menu"));
    SetNameText(f, kMenuNamePrompt);
    f.Text1->setEnabled(true);
    f.MyFrame3->setCaption(QStringLiteral("Création de Menu"));
    f.Frame5->hide();
    f.Frame8->hide();
  }
  f.Command10->setText(QStringLiteral("Confirmer la Création de ce Menu"));
  f.Command11->setText(QStringLiteral("Vider la Liste de ce Menu"));
  f.Frame3->show();
  f.Command10->hide();
  f.Command11->hide();
}

void MenuComposition::NameChanged() {
  Principale3Form& f = ctx_.form;
  if (HideForNamePrompt(f)) return;
  const QString text = NameToWrite(f);
  // A name shorter than 3 characters, such as "Ab", hides the recipe choice and goes no further.
  if (text.size() < 3) {
    HideForShortName(ctx_, f.Combo2);
    return;
  }
  // Command9 (confirm the name) shows only outside add mode, that is while ModeAjout is empty.
  f.Command9->setVisible(ctx_.state.ModeAjout.isEmpty());
  f.Combo2->show();
  f.Image8->show();
  f.Command13->hide();
  f.Command14->hide();
  // The list and any drafted lines are dropped on every change of name, so rows never outlive the
  // name they were picked for.
  f.ListView2->clear();
  DropCompositionLines(ctx_);
  bool stored = false;
  for (int i = 0; i < f.Combo3->count() && !stored; ++i) {
    stored = f.Combo3->itemText(i).trimmed() == text;
  }
  if (stored) {
    f.Label26->setText(QStringLiteral("Ce Menu Existe, mais vous pouvez Ajouter des Recettes"));
    // Timer7 drives RecipeComposition::Blink, which flips Label26's visibility while ModeAjout is
    // not "oui".
    f.Timer7->start();
    ListStoredMenu();
    // All rows just listed count as existing, so adding to a stored menu never rewrites its lines.
    ctx_.state.NbLignesExistantes = f.ListView2->topLevelItemCount();
    ApplyWidthRule(f.ListView2, kCostColumn);
    ShowCompositionColumnButtons(f, kRecipeColumn, kCostColumn);
    f.MyFrame8->hide();
    f.Command9->hide();
    f.ListView2->show();
    if (f.ListView2->topLevelItemCount() > 0) {
      // The amount shown is the cost of one portion of the whole menu, as it
      // stays once recipes are added.
      ctx_.state.TotalAjouts = PortionTotal();
      f.Label4->show();
      f.MyFrame8->show();
      ShowRunningCost(
          f, QStringLiteral("Coût Réel de ce Menu ") + Q(CostMoneyText(ctx_.state.TotalAjouts)));
    } else {
      f.Label4->hide();
    }
    return;
  }
  OfferNewName(f, f.Combo2);
}

// Sets the buttons to the stored-menu actions and lists every menu line whose trimmed menu name
// equals the trimmed Text1. Column 0 holds the line's 1-based index in MenuLineTable. The listed
// costs go into TotalExistant.
void MenuComposition::ListStoredMenu() {
  Principale3Form& f = ctx_.form;
  const Catalogue& c = ctx_.catalogue;
  f.Command7->setText(kCreateMenu);
  f.Command8->setText(QStringLiteral("Ajouter une Recette"));
  f.Command5->setText(QStringLiteral("Supprimer cette Recette"));
  f.Command6->setText(QStringLiteral("Supprimer ce Menu"));
  SetMenuColumns(f.ListView2, "Nom des Recettes Présentes dans ce Menu");
  const std::string name(TrimSpaces(U(f.Text1->text())));
  std::vector<std::string> costs;
  for (long long i = 1; i <= c.MenuLineCount; ++i) {
    const MenuLineRow& row = c.MenuLineTable[static_cast<std::size_t>(i)];
    if (TrimSpaces(row.menuName) != name) continue;
    // A cost that ListMoneyText cannot read is shown, and counted, as zero in money format.
    const std::string cost = ListMoneyText(row.recipeCost).value_or(CostMoneyText(0));
    AppendCompositionRow(f.ListView2,
                         {QString::number(i), Q(row.menuName), Q(row.recipeName), Q(cost)});
    costs.push_back(cost);
  }
  const std::vector<std::string_view> views(costs.begin(), costs.end());
  // TotalExistant falls to 0 when ListRecipeCost gives no value for the listed costs.
  ctx_.state.TotalExistant = ListRecipeCost(views).value_or(0);
  ShowCostCaption(f, QStringLiteral("Coût du Menu ") + Q(CostMoneyText(ctx_.state.TotalExistant)),
                  f.ListView2->topLevelItemCount() > 0);
}

void MenuComposition::ConfirmName() {
  Principale3Form& f = ctx_.form;
  f.Text1->setEnabled(false);
  f.Command9->hide();
  f.Combo2->show();
  // Columns are set only when there are fewer than 4, so a list already laid out keeps its
  // headers.
  if (f.ListView2->columnCount() < 4) SetMenuColumns(f.ListView2, kNewMenuRecipeHeader);
  f.ListView2->show();
  ShowCompositionColumnButtons(f, kRecipeColumn, kCostColumn);
}

// Parts come from the first non-empty menu line whose recipe name equals recipe as stored, and are
// trimmed; the result is empty when no line names it.
std::string MenuComposition::PartsOf(const std::string& recipe) const {
  const Catalogue& c = ctx_.catalogue;
  for (long long i = 1; i <= c.MenuLineCount; ++i) {
    const MenuLineRow& row = c.MenuLineTable[static_cast<std::size_t>(i)];
    if (!row.empty() && row.recipeName == recipe) return std::string(TrimSpaces(row.parts));
  }
  return {};
}

double MenuComposition::RowPortionCost(int row) const {
  const QTreeWidgetItem* item = ctx_.form.ListView2->topLevelItem(row);
  const std::string recipe = U(item->text(kRecipeColumn).trimmed());
  // A recipe counted in 0 parts costs nothing per portion rather than
  // dividing by zero.
  return PortionCost(U(item->text(kCostColumn)), PartsOf(recipe)).value_or(0);
}

// Sums the portion cost of every row, stored and added alike.
double MenuComposition::PortionTotal() const {
  double total = 0;
  for (int i = 0; i < ctx_.form.ListView2->topLevelItemCount(); ++i) total += RowPortionCost(i);
  return total;
}

// Drafts a menu line for the recipe in Combo2 and appends it as a new row, numbered after the
// last, with the menu-name column left blank.
void MenuComposition::AddRecipe() {
  Principale3Form& f = ctx_.form;
  FormState& s = ctx_.state;
  if (f.ListView2->columnCount() < 4) SetMenuColumns(f.ListView2, kNewMenuRecipeHeader);
  MenuLineDraft line;
  const Status drafted = DraftMenuLine(ctx_.catalogue, U(f.Combo2->currentText()), &line);
  if (!drafted.ok()) {
    // Damaged data is reported against the menu file; any other draft failure is reported against
    // the recipe file.
    ShowEditFailure(
        ctx_, drafted,
        drafted.kind() == Status::Kind::kCorrupt ? RecordKind::kMenuLine : RecordKind::kRecipeLine);
    return;
  }
  // The total is recomputed from the rows already there, then the new line's portion cost is
  // added. Rows costing 2.00 and 1.50 per portion, plus a 3.00 portion, give 6.50.
  const double before = PortionTotal();
  const int row = f.ListView2->topLevelItemCount() + 1;
  AppendCompositionRow(f.ListView2,
                       {QString::number(row), QString(), Q(line.recipeName), Q(line.recipeCost)},
                       {kRecipeColumn, kCostColumn});
  s.TotalAjouts = before + line.portionCost;
  // MyButton13 (remove the last recipe) shows only while there are rows beyond NbLignesExistantes.
  f.MyButton13->setVisible(f.ListView2->topLevelItemCount() > s.NbLignesExistantes);
  ShowRunningCost(f, RunningCostCaption(s.TotalAjouts));
  ApplyWidthRule(f.ListView2, kCostColumn);
  ShowCompositionColumnButtons(f, kRecipeColumn, kCostColumn);
  ShowCompositionActions(f, QStringLiteral("Confirmer la Création de ce Menu"),
                         QStringLiteral("Vider la Liste de ce Menu"));
}

void MenuComposition::RemoveLastRecipe() {
  Principale3Form& f = ctx_.form;
  FormState& s = ctx_.state;
  const int rows = f.ListView2->topLevelItemCount();
  // Stored rows are never removed: with 3 stored lines and 3 rows, nothing happens.
  if (rows <= s.NbLignesExistantes) return;
  // The portion cost is read before the row is deleted; the caption and the total both drop by it.
  const double portion = RowPortionCost(rows - 1);
  ShowRunningCost(f, RunningCostCaption(s.TotalAjouts - portion));
  s.TotalAjouts -= portion;
  DeleteLastCompositionRow(ctx_);
}

void MenuComposition::Confirm() {
  Principale3Form& f = ctx_.form;
  FormState& s = ctx_.state;
  ctx_.platform.sound->PlayClick();
  // The menu shown in Combo3 is captured before the reload, so it can be selected again
  // afterwards.
  const QString shownMenu = f.Combo3->currentText().trimmed();
  std::vector<std::string> lines;
  // Only rows from NbLignesExistantes onward are new and written. With 2 stored lines and 5 rows,
  // rows 2 to 4 (0-based) are written.
  for (int i = s.NbLignesExistantes; i < f.ListView2->topLevelItemCount(); ++i) {
    lines.push_back(U(f.ListView2->topLevelItem(i)->text(kRecipeColumn)));
  }
  // With no new rows, nothing is written and nothing reloads.
  if (lines.empty()) return;
  const QString name = NameToWrite(f);
  const std::filesystem::path folder = ctx_.dataFolder;
  const EditOutcome written = AddMenuLines(folder, ctx_.catalogue, U(name), lines);
  if (!written.ok()) {
    ShowCompositionFailure(ctx_, name, written);
    return;
  }
  AfterEdit(ctx_, written);
  ClearCreationFields(f);
  // Command3 reloads the menus rubric and refills Combo3. The earlier menu is then found
  // case-insensitively and activated, as if the user had chosen it.
  f.Command3->click();
  for (int i = 0; i < f.Combo3->count(); ++i) {
    if (f.Combo3->itemText(i).trimmed().compare(shownMenu, Qt::CaseInsensitive) == 0) {
      f.Combo3->setCurrentIndex(i);
      emit f.Combo3->activated(i);
      break;
    }
  }
  OpenPanel(false);
}

// Resets the running caption to a zero cost; Command3 is passed to EmptyComposition.
void MenuComposition::Empty() { EmptyComposition(ctx_, RunningCostCaption(0), ctx_.form.Command3); }

}  // namespace rgm
