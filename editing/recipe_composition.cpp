/*
 * Runs the panel that composes a recipe from stored ingredients, either a new recipe or
 * ingredients added to a stored one. Slots act only in recipe-creation kind, since the menu and
 * ingredient workflows share Command7, Command8, Text1 and the panel buttons. Text1's name decides
 * between listing a stored recipe, whose lines count as existing and whose cost sits in
 * TotalExistant, and offering a new one. Each added line raises TotalAjouts, and the caption shows
 * both totals together. Confirm writes only the added rows through AddRecipeLines, reloads the
 * recipes rubric through Command2, reselects the recipe and reopens an empty panel.
 */
#include "editing/recipe_composition.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QTreeWidget>

#include "catalogue/costs.h"
#include "catalogue/edits.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"
#include "editing/creation_common.h"
#include "editing/name_entry.h"
#include "editing/numeric_entry.h"
#include "mainform/catalogue_loads.h"

namespace rgm {
namespace {

// Columns of ListView2; column 0 holds the row number.
constexpr int kIngredientColumn = 1;
constexpr int kQuantityColumn = 2;
constexpr int kCostColumn = 3;

QString RunningCostCaption(double amount) {
  return QStringLiteral("Coût Réel de la Recette ") + Q(CostMoneyText(amount));
}

}  // namespace

RecipeComposition::RecipeComposition(WorkflowContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
  Principale3Form& f = ctx_.form;
  // Wraps a step so it runs only while IsKind reports recipe creation.
  auto whenRecipe = [this](void (RecipeComposition::*step)()) {
    return [this, step] {
      if (IsKind(ctx_.form, kCreateRecipe)) (this->*step)();
    };
  };
  connect(f.Command7, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::Open));
  connect(f.Command8, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::OpenAddMode));
  connect(f.Text1, &QLineEdit::textChanged, this, whenRecipe(&RecipeComposition::NameChanged));
  // Choosing an ingredient checks for duplicates only while the composition frame Frame3 is
  // showing.
  connect(f.Combo1, &QComboBox::activated, this, [this] {
    if (IsKind(ctx_.form, kCreateRecipe) && !ctx_.form.Frame3->isHidden()) CheckDuplicate();
  });
  connect(f.Command14, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::AddLine));
  connect(f.MyButton13, &QPushButton::clicked, this,
          whenRecipe(&RecipeComposition::RemoveLastLine));
  connect(f.Command10, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::Confirm));
  connect(f.Command11, &QPushButton::clicked, this, whenRecipe(&RecipeComposition::Empty));
  // Connected without the recipe guard, so Blink also runs when the menu panel starts Timer7.
  connect(f.Timer7, &QTimer::timeout, this, &RecipeComposition::Blink);
  // Enter in the quantity field Text6 adds the line.
  InstallNumericEntry(*f.Text6, [this] {
    if (IsKind(ctx_.form, kCreateRecipe)) AddLine();
  });
  f.Command9->installEventFilter(this);
  f.Command8->installEventFilter(this);
  f.Text1->installEventFilter(this);
  // Text1 serves recipes and menus alike.
  InstallNameEntry(*f.Text1,
                   [this] { ctx_.platform.messages->Show(ForbiddenNameCharacterMessage()); });
  // A right-click on Text1 toggles the help panel in eventFilter instead of opening a context
  // menu.
  f.Text1->setContextMenuPolicy(Qt::PreventContextMenu);
}

bool RecipeComposition::eventFilter(QObject* watched, QEvent* event) {
  Principale3Form& f = ctx_.form;
  if (watched == f.Command9 && event->type() == QEvent::FocusIn) {
    if (IsKind(f, kCreateRecipe)) ConfirmName();
  } else if (watched == f.Command8 && event->type() == QEvent::FocusIn) {
    // Focus on Command8 resets TotalAjouts and hides the running-cost labels, in any creation
    // kind, so that additions start from zero.
    ctx_.state.TotalAjouts = 0;
    f.Label8->hide();
    f.MyFrame8->hide();
  } else if (watched == f.Text1 && event->type() == QEvent::MouseButtonDblClick) {
    // Clearing Text1 fires textChanged, so the name logic runs again. Returning true keeps the
    // double-click from reaching Text1.
    f.Text1->clear();
    return true;
  } else if (watched == f.Text1 && event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // The right-button press still goes on to Text1 after the toggle.
    ToggleHelpPanel();
  }
  return QObject::eventFilter(watched, event);
}

void RecipeComposition::ToggleHelpPanel() {
  // While stai.qz6 exists in the settings folder, the help panel never toggles.
  const QString off = SettingsFolderOf(ctx_) + QStringLiteral("/stai.qz6");
  if (QFileInfo::exists(off)) return;
  // Flips Picture3's visibility and raises it above its siblings when it becomes visible.
  ctx_.form.Picture3->setVisible(ctx_.form.Picture3->isHidden());
  if (!ctx_.form.Picture3->isHidden()) ctx_.form.Picture3->raise();
}

void RecipeComposition::Open() { OpenPanel(ctx_.state.ModeAjout == QLatin1String("oui")); }

void RecipeComposition::OpenAddMode() {
  EnterAddMode(ctx_);
  OpenPanel(true);
}

void RecipeComposition::OpenPanel(bool addMode) {
  Principale3Form& f = ctx_.form;
  FormState& s = ctx_.state;
  PrepareComposition(ctx_);
  // Without ingredients no recipe can be composed; the notice shows and the panel stays as
  // PrepareComposition left it.
  if (ctx_.catalogue.IngredientCount == 0) {
    ShowNotice(
        ctx_, QStringLiteral("Aucun Ingrédients..."),
        QStringLiteral("Pour Créer une Recette vous devez d'abord Créer des Ingrédients...!"),
        MessageIcon::kInformation);
    return;
  }
  // In add mode, the rows already listed are the stored recipe's lines: RemoveLastLine never
  // removes them and Confirm never writes them again.
  s.NbLignesExistantes = addMode ? f.ListView2->topLevelItemCount() : 0;
  ApplyWidthRule(f.ListView2, kQuantityColumn);
  for (QWidget* w : {static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.MyFrame8),
                     static_cast<QWidget*>(f.ListView2), static_cast<QWidget*>(f.ListView1),
                     static_cast<QWidget*>(f.Combo1), static_cast<QWidget*>(f.Combo2),
                     static_cast<QWidget*>(f.Combo3), static_cast<QWidget*>(f.Image8),
                     static_cast<QWidget*>(f.Frame5), static_cast<QWidget*>(f.Frame8),
                     static_cast<QWidget*>(f.Command13), static_cast<QWidget*>(f.Command14)}) {
    w->hide();
  }
  f.Command9->setText(QStringLiteral("Confirmer le Nom de la Nouvelle Recette"));
  if (addMode) {
    f.Label5->setText(QStringLiteral("Ajouter un Ingrédient dans cette Recette"));
    f.Command7->setEnabled(false);
    const QString name = f.Label3->text();
    SetNameText(f, name);
    f.MyFrame3->setCaption(QStringLiteral("Ajouter un Ingrédient dans (") + name +
                           QStringLiteral(")"));
    f.Combo1->show();
    // Image8 stays hidden here, unlike the menu panel's add mode.
    f.Image8->hide();
  } else {
    f.Label5->setText(QStringLiteral("Création d'une Recette"));
    SetNameText(f, kRecipeNamePrompt);
    f.Text1->setEnabled(true);
    f.MyFrame3->setCaption(QStringLiteral("Création de Recette"));
    f.Command10->hide();
    f.Command11->hide();
  }
  f.Command10->setText(QStringLiteral("Confirmer la Création de cette Recette"));
  f.Command11->setText(QStringLiteral("Vider la Liste de cette Recette"));
  f.Frame3->show();
}

void RecipeComposition::NameChanged() {
  Principale3Form& f = ctx_.form;
  if (HideForNamePrompt(f)) return;
  const QString text = NameToWrite(f);
  // A name shorter than 3 characters hides the ingredient choice and goes no further.
  if (text.size() < 3) {
    HideForShortName(ctx_, f.Combo1);
    return;
  }
  f.Command9->setVisible(ctx_.state.ModeAjout.isEmpty());
  for (QWidget* w : {static_cast<QWidget*>(f.Frame8), static_cast<QWidget*>(f.Frame5),
                     static_cast<QWidget*>(f.Command13), static_cast<QWidget*>(f.Command14)}) {
    w->hide();
  }
  bool stored = false;
  // The name counts as stored when it equals one of Combo2's trimmed items.
  for (int i = 0; i < f.Combo2->count() && !stored; ++i) {
    stored = f.Combo2->itemText(i).trimmed() == text;
  }
  // Drafted lines are dropped before either branch, so a change of name never keeps lines.
  DropCompositionLines(ctx_);
  if (stored) {
    f.Label26->setText(
        QStringLiteral("Cette Recette Existe, mais vous pouvez Ajouter des Ingrédients"));
    f.Timer7->start();
    f.Command9->hide();
    f.Combo1->show();
    ListStoredRecipe();
    // All rows just listed count as existing, so adding ingredients never rewrites them.
    ctx_.state.NbLignesExistantes = f.ListView2->topLevelItemCount();
    ApplyWidthRule(f.ListView2, kQuantityColumn);
    ShowCompositionColumnButtons(f, kIngredientColumn, kQuantityColumn);
    return;
  }
  // A new name clears ListView2; a stored name keeps the rows ListStoredRecipe just listed.
  f.ListView2->clear();
  OfferNewName(f, f.Combo1);
}

// Lists every recipe line whose trimmed recipe name equals the trimmed Text1, with its 1-based
// index in RecipeLineTable, its ingredient, quantity and cost. The listed costs go into
// TotalExistant.
void RecipeComposition::ListStoredRecipe() {
  Principale3Form& f = ctx_.form;
  const Catalogue& c = ctx_.catalogue;
  SetCompositionColumns(f.ListView2,
                        {{"N°Recette", 0, false},
                         {"Désignation des Ingrédients Constituant cette Recette", 7000, false},
                         {"Quantité Ingrédient gr/ml", 3000, true},
                         {"Coût Ingrédient", 0, false}});
  const std::string name(TrimSpaces(U(f.Text1->text())));
  std::vector<std::string> costs;
  for (long long i = 1; i <= c.RecipeLineCount; ++i) {
    const RecipeLineRow& row = c.RecipeLineTable[static_cast<std::size_t>(i)];
    if (TrimSpaces(row.recipeName) != name) continue;
    // A cost that ListMoneyText cannot read is shown, and counted, as zero in money format.
    const std::string cost = ListMoneyText(row.lineCost).value_or(CostMoneyText(0));
    AppendCompositionRow(f.ListView2,
                         {QString::number(i), Q(row.ingredientName), Q(row.quantity), Q(cost)});
    costs.push_back(cost);
  }
  std::vector<std::string_view> views(costs.begin(), costs.end());
  ctx_.state.TotalExistant = ListRecipeCost(views).value_or(0);
  // The list is shown and the frames hidden only when the recipe has lines; ShowCostCaption is
  // told whether there are any.
  const bool rows = !costs.empty();
  if (rows) {
    f.ListView2->show();
    f.Frame8->hide();
    f.Frame5->hide();
  }
  ShowCostCaption(
      f, QStringLiteral("Coût de la Recette ") + Q(CostMoneyText(ctx_.state.TotalExistant)), rows);
}

void RecipeComposition::ConfirmName() {
  Principale3Form& f = ctx_.form;
  f.Text1->setEnabled(false);
  f.Command9->hide();
  f.Combo1->show();
  f.ListView2->show();
  // Columns are set only when there are fewer than 4, so a stored recipe's list keeps its headers.
  if (f.ListView2->columnCount() < 4) {
    SetCompositionColumns(f.ListView2,
                          {{"N°Recette", 0, false},
                           {"Désignation des Ingrédients Constituant cette Recette", 7000, false},
                           {"Quantité Ingrédient gr/ml", 3000, true},
                           {"Coût Ingrédient", 0, false}});
  }
  ShowCompositionColumnButtons(f, kIngredientColumn, kQuantityColumn);
  f.Frame8->hide();
}

void RecipeComposition::CheckDuplicate() {
  Principale3Form& f = ctx_.form;
  // Label13 holds the chosen ingredient. A row already naming it hides Text6 and Command14;
  // otherwise Text6 is shown and focused for the quantity.
  const QString chosen = f.Label13->text();
  for (int i = 0; i < f.ListView2->topLevelItemCount(); ++i) {
    if (f.ListView2->topLevelItem(i)->text(kIngredientColumn).trimmed() == chosen) {
      f.Text6->hide();
      f.Command14->hide();
      ShowNotice(ctx_, QStringLiteral("Ingrédient en Double..."),
                 QStringLiteral("Cette Ingrédient est Déjà Présent dans Cette Recette..."),
                 MessageIcon::kInformation);
      return;
    }
  }
  f.Text6->show();
  f.Text6->setFocus();
}

void RecipeComposition::AddLine() {
  Principale3Form& f = ctx_.form;
  FormState& s = ctx_.state;
  const double quantity = QuantityValue(U(f.Text6->text()));
  // A quantity of 0 is refused before the chosen ingredient is even looked at.
  if (quantity == 0) {
    ShowNotice(ctx_, QStringLiteral("Manque de Données..."),
               QStringLiteral("Vous devez Saisir une Quantité pour cet Ingrédient...!"),
               MessageIcon::kWarning);
    return;
  }
  const QString chosen = f.Label13->text();
  // An empty Label13 means no ingredient has been chosen.
  if (chosen.isEmpty()) {
    ShowNotice(ctx_, QStringLiteral("Manque de Données..."),
               QStringLiteral("Vous devez Choisir un Ingrédient pour cette Recette...!"),
               MessageIcon::kWarning);
    return;
  }
  RecipeLineDraft line;
  const Status drafted = DraftRecipeLine(ctx_.catalogue, U(chosen), U(f.Text6->text()), &line);
  if (!drafted.ok()) {
    // Damaged data is reported against the ingredients file; any other draft failure is reported
    // against the recipe file.
    ShowEditFailure(ctx_, drafted,
                    drafted.kind() == Status::Kind::kCorrupt ? RecordKind::kIngredient
                                                             : RecordKind::kRecipeLine);
    return;
  }
  for (QWidget* w : {static_cast<QWidget*>(f.Frame5), static_cast<QWidget*>(f.Frame8),
                     static_cast<QWidget*>(f.Command13), static_cast<QWidget*>(f.Command14)}) {
    w->hide();
  }
  f.ListView2->show();
  const int row = f.ListView2->topLevelItemCount() + 1;
  AppendCompositionRow(
      f.ListView2,
      {QString::number(row), Q(line.ingredientName), Q(line.quantity), Q(line.lineCost)},
      {kIngredientColumn, kQuantityColumn});
  f.MyButton13->setVisible(f.ListView2->topLevelItemCount() > s.NbLignesExistantes);
  // The line cost is added to TotalAjouts, and the caption shows it plus TotalExistant. A stored
  // 10.00 with lines of 2.50 and 1.25 added shows 13.75.
  s.TotalAjouts += LineCostValue(line.lineCost);
  ShowRunningCost(f, RunningCostCaption(s.TotalAjouts + s.TotalExistant));
  ShowCompositionActions(f, QStringLiteral("Confirmer la Création de cette Recette"),
                         QStringLiteral("Vider la Liste de cette Recette"));
  ApplyWidthRule(f.ListView2, kQuantityColumn);
  ClearCreationFields(f);
  // Text6 is shown again after the fields are cleared, so the next quantity can be typed.
  f.Text6->show();
}

void RecipeComposition::RemoveLastLine() {
  Principale3Form& f = ctx_.form;
  FormState& s = ctx_.state;
  const int rows = f.ListView2->topLevelItemCount();
  // Stored lines are never removed: with as many rows as existing lines, nothing happens.
  if (rows <= s.NbLignesExistantes) return;
  QTreeWidgetItem* last = f.ListView2->topLevelItem(rows - 1);
  // The last row's cost is read before the row is deleted; the caption and TotalAjouts both drop
  // by it.
  const double cost = LineCostValue(U(last->text(kCostColumn)));
  ShowRunningCost(f, RunningCostCaption(s.TotalAjouts + s.TotalExistant - cost));
  s.TotalAjouts -= cost;
  DeleteLastCompositionRow(ctx_);
}

void RecipeComposition::Confirm() {
  Principale3Form& f = ctx_.form;
  FormState& s = ctx_.state;
  ctx_.platform.sound->PlayClick();
  std::vector<NewRecipeLine> lines;
  // Only rows from NbLignesExistantes onward are new and written; with none, nothing is written
  // and nothing reloads.
  for (int i = s.NbLignesExistantes; i < f.ListView2->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = f.ListView2->topLevelItem(i);
    lines.push_back({U(row->text(kIngredientColumn)), U(row->text(kQuantityColumn))});
  }
  if (lines.empty()) return;
  const QString name = NameToWrite(f);
  const std::filesystem::path folder = ctx_.dataFolder;
  const EditOutcome written = AddRecipeLines(folder, ctx_.catalogue, U(name), lines);
  if (!written.ok()) {
    ShowCompositionFailure(ctx_, name, written);
    return;
  }
  AfterEdit(ctx_, written);
  ClearCreationFields(f);
  // Command2 reloads the recipes rubric and refills Combo2.
  f.Command2->click();
  // The recipe is looked for by its name as the kRecipeNameWidth field stores it, trimmed, so a
  // name cut to the field width still matches. Unlike the menu search, the comparison is
  // case-sensitive.
  const QString stored = AsStored(name, kRecipeNameWidth).trimmed();
  for (int i = 0; i < f.Combo2->count(); ++i) {
    if (f.Combo2->itemText(i).trimmed() == stored) {
      f.Combo2->setCurrentIndex(i);
      emit f.Combo2->activated(i);
      break;
    }
  }
  // ModeAjout is cleared, so later Open calls and NameChanged treat the panel as outside add mode.
  s.ModeAjout.clear();
  OpenPanel(false);
}

void RecipeComposition::Empty() {
  EmptyComposition(ctx_, RunningCostCaption(0), ctx_.form.Command2);
}

void RecipeComposition::Blink() {
  // In add mode, Blink hides Label26 and stops Timer7; otherwise each tick flips Label26's
  // visibility.
  if (ctx_.state.ModeAjout == QLatin1String("oui")) {
    ctx_.form.Label26->hide();
    ctx_.form.Timer7->stop();
    return;
  }
  ctx_.form.Label26->setVisible(ctx_.form.Label26->isHidden());
}

}  // namespace rgm
