/*
 * Opens the three rubrics of the main window (ingredients, recipes, menus) and answers the choices
 * made in their selection lists. Open checks the data gate, then picks the rubric's texts,
 * selection list and print action by the rubric's value. It hides whatever other activity is
 * showing, sets titles and button captions, and fills ListView1 with the sort preset to column 2
 * ascending. For recipes and menus it then selects the first entry through ChooseRecipe or
 * ChooseMenu. Finally the column buttons are laid over the list's headers. The rubric and choose
 * handlers share FormState: CurrentRubric tells ChooseRecipe whether a recipe is being added to a
 * menu, and NbLignesExistantes holds the last composition row count.
 */
#include "windows/main/rubrics.h"

#include "windows/form/after_edit.h"

#include <QHeaderView>
#include <QStringList>

#include "windows/form/catalogue_loads.h"
#include "windows/main/convertion.h"
#include "windows/main/list_sorting.h"
#include "windows/main/list_views.h"
#include "platform/platform.h"

namespace rgm {
namespace {

// From 14 rows on, the list is taken to need a scroll bar, and the last column loses 280 twips:
// 3000 becomes 2720, and 1500 becomes 1220 for menus.
constexpr int kRowsWithScrollBar = 14;
// The name banner starts at 16 points and shrinks until it is narrower than 10000 twips.
constexpr int kBannerPointSize = 16;
constexpr int kBannerMaxWidthTwips = 10000;

// Top-left corner of `widget` in the coordinates of `parent`.
QPoint TopLeftIn(const QWidget* widget, const QWidget* parent) {
  if (parent == nullptr) return widget->pos();
  // Going through global coordinates works however deeply the widget sits inside parent.
  return parent->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
}

// Lays `button` over header `column` (1-based) of `list`: `leftExtra` twips
// right of the header's left edge, `widthExtra` twips wider than the header,
// 20 twips below the list's top; it shows the header's text.
void LayColumnButton(QPushButton* button, QTreeWidget* list, int column, int leftExtra,
                     int widthExtra) {
  const QHeaderView* header = list->header();
  const int section = column - 1;
  const QPoint listPos = TopLeftIn(list, button->parentWidget());
  button->setText(list->headerItem()->text(section));
  // For column 3 with leftExtra 50, the button's x is the list's x plus 50 twips in pixels plus
  // the position of section 2, so it follows the header as laid out.
  button->setGeometry(listPos.x() + TwipsToPixels(leftExtra) + header->sectionPosition(section),
                      listPos.y() + TwipsToPixels(20),
                      header->sectionSize(section) + TwipsToPixels(widthExtra), button->height());
  button->raise();
}

}  // namespace

void ShowNameBanner(Principale3Form& form, const QString& name) {
  QFont font = form.Label21->font();
  font.setPointSize(kBannerPointSize);
  form.Label21->setFont(font);
  form.Label21->setText(name);
  form.Label21->adjustSize();
  // The font shrinks one point at a time until the label is narrower than 10000 twips, stopping at
  // 1 point.
  while (WidthTwips(form.Label21) >= kBannerMaxWidthTwips && font.pointSize() > 1) {
    font.setPointSize(font.pointSize() - 1);
    form.Label21->setFont(font);
    form.Label21->adjustSize();
  }
  QFont frameFont = form.MyFrame7->font();
  frameFont.setPointSize(font.pointSize());
  form.MyFrame7->setFont(frameFont);
  form.MyFrame7->setCaption(name);
  const QPoint labelPos = TopLeftIn(form.Label21, form.MyFrame7->parentWidget());
  // The frame starts 50 twips left of the label and is 100 twips wider, which leaves a 50-twip
  // margin on each side.
  form.MyFrame7->setGeometry(labelPos.x() - TwipsToPixels(50), form.MyFrame7->y(),
                             form.Label21->width() + TwipsToPixels(100), form.MyFrame7->height());
  form.MyFrame7->show();
}

void SetLastColumnWidth(Principale3Form& form, bool menus) {
  const bool scrolls = form.ListView1->topLevelItemCount() >= kRowsWithScrollBar;
  // The last column is section 4 for menus and section 2 otherwise. A list with fewer columns,
  // such as one emptied by ChooseIngredient, is left alone.
  const int section = menus ? 4 : 2;
  if (form.ListView1->columnCount() <= section) return;
  const int widthTwips = menus ? (scrolls ? 1220 : 1500) : (scrolls ? 2720 : 3000);
  form.ListView1->header()->resizeSection(section, TwipsToPixels(widthTwips));
}

Rubrics::Rubrics(WorkflowContext& context, QObject* parent)
    : QObject(parent), context_(context), form_(context.form), state_(context.state) {
  // ListView1 is sorted from the start, so the list builders place its rows in sorted order.
  SetSorted(form_.ListView1, true);
  connect(form_.Command1, &QPushButton::clicked, this, &Rubrics::OpenIngredients);
  connect(form_.Command2, &QPushButton::clicked, this, &Rubrics::OpenRecipes);
  connect(form_.Command3, &QPushButton::clicked, this, &Rubrics::OpenMenus);
  connect(form_.Combo1, &QComboBox::activated, this, &Rubrics::ChooseIngredient);
  connect(form_.Combo2, &QComboBox::activated, this, &Rubrics::ChooseRecipe);
  connect(form_.Combo3, &QComboBox::activated, this, &Rubrics::ChooseMenu);
  connect(form_.Timer11, &QTimer::timeout, this, &Rubrics::ReloadAll);
}

void Rubrics::OpenIngredients() { Open(Rubric::kIngredients); }
void Rubrics::OpenRecipes() { Open(Rubric::kRecipes); }
void Rubrics::OpenMenus() { Open(Rubric::kMenus); }

void Rubrics::HideEditField() {
  form_.Timer4->stop();
  form_.Text2->hide();
}

void Rubrics::CloseOtherActivities(Rubric rubric) {
  form_.MyButton13->hide();
  form_.Timer8->stop();
  for (QWidget* pointer :
       {form_.Image7, form_.Image13, form_.Image19, form_.Image20, form_.Image21, form_.Image22}) {
    pointer->hide();
  }
  form_.Timer7->stop();
  form_.Label26->hide();
  form_.Label21->hide();
  form_.MyFrame7->hide();
  HideEditField();
  for (QWidget* panel :
       {static_cast<QWidget*>(form_.MyFrame5), static_cast<QWidget*>(form_.Frame5),
        static_cast<QWidget*>(form_.Frame8), static_cast<QWidget*>(form_.Command13),
        static_cast<QWidget*>(form_.Command14), static_cast<QWidget*>(form_.Frame3),
        static_cast<QWidget*>(form_.Label8), static_cast<QWidget*>(form_.MyFrame8)}) {
    panel->hide();
  }
  // Only the menu rubric clears Label4 and lays MyFrame8 over it again, 50 twips to its left and
  // 50 twips wider.
  if (rubric == Rubric::kMenus) {
    form_.Label4->clear();
    const QPoint labelPos = TopLeftIn(form_.Label4, form_.MyFrame8->parentWidget());
    form_.MyFrame8->setGeometry(labelPos.x() - TwipsToPixels(50), labelPos.y(),
                                form_.Label4->width() + TwipsToPixels(50),
                                form_.MyFrame8->height());
  }
}

void Rubrics::FrameSelectionList(QComboBox* combo) {
  const QPoint comboPos = TopLeftIn(combo, form_.MyFrame13->parentWidget());
  // The frame reaches 100 twips left of the selection list and 120 twips above it, and is 200
  // twips wider.
  form_.MyFrame13->setGeometry(comboPos.x() - TwipsToPixels(100), comboPos.y() - TwipsToPixels(120),
                               combo->width() + TwipsToPixels(200), form_.MyFrame13->height());
  form_.MyFrame13->show();
  // stackUnder only makes sense between siblings, so the frame is put under the list only when
  // they share a parent.
  if (form_.MyFrame13->parentWidget() == combo->parentWidget()) form_.MyFrame13->stackUnder(combo);
}

void Rubrics::CentreListTitle() {
  form_.Label19->adjustSize();
  const int labelWidth = WidthTwips(form_.Label19);
  // Centres the title frame in MyFrame3. With MyFrame3 at 8000 twips and a 2000-twip label, the
  // frame goes to 4000 - 200 - 1000 = 2800, is 2200 wide, and holds the label at 100.
  MoveTwips(form_.MyFrame12, WidthTwips(form_.MyFrame3) / 2 - 200 - labelWidth / 2,
            TopTwips(form_.MyFrame12));
  MoveTwips(form_.Label19, 100, TopTwips(form_.Label19));
  ResizeTwips(form_.MyFrame12, labelWidth + 200, HeightTwips(form_.MyFrame12));
}

void Rubrics::PlaceColumnButtons(Rubric rubric) {
  QTreeWidget* list = form_.ListView1;
  if (rubric == Rubric::kMenus) {
    if (list->columnCount() < 5) return;
    LayColumnButton(form_.MyButton8, list, 3, 50, 0);
    LayColumnButton(form_.MyButton9, list, 4, 50, 0);
    LayColumnButton(form_.MyButton11, list, 5, 50, 30);
    return;
  }
  if (list->columnCount() < 3) return;
  const bool ingredients = rubric == Rubric::kIngredients;
  LayColumnButton(form_.MyButton8, list, 2, ingredients ? 30 : 50, ingredients ? 20 : 0);
  LayColumnButton(form_.MyButton9, list, 3, 50, 30);
}

// The texts of a rubric's titles and prompt, its selection list and its print action.
struct Rubrics::RubricControls {
  const char* listTitle;
  const char* label;
  const char* prompt;
  const char* tooltip;
  QComboBox* combo;
  QAction* printItem;
};

// fromFile false rebuilds the list from the catalogue in memory, without loading the stored files
// again.
void Rubrics::ShowAgain(Rubric rubric) { Open(rubric, false); }

void Rubrics::Open(Rubric rubric, bool fromFile) {
  // When the gate refuses, nothing on the form changes apart from the message.
  if (dataGate_ && !dataGate_()) {
    ShowBackupMessage(context_.platform, DataNotReadyMessage());
    return;
  }
  const RubricControls values[] = {
      {"Liste des Ingrédients", "Les Ingrédients", "Choisissez votre Ingrédient",
       "Cliquez et Choisissez votre Ingrédient...", form_.Combo1, form_.ImpTousLesIngredients},
      {"Liste des Recettes", "Les Recettes", "Choisissez votre Recette",
       "Cliquez et Choisissez votre Recette...", form_.Combo2, form_.impLaRecette},
      {"Liste des Menus", "Les Menus", "Choisissez votre Menu",
       "Cliquez et Choisissez votre Menu...", form_.Combo3, form_.ImpCeMenu},
  };
  // The entries are indexed by the rubric's integer value, in the order ingredients, recipes,
  // menus.
  const RubricControls& v = values[static_cast<int>(rubric)];
  CloseOtherActivities(rubric);
  ShowRubricTitles(rubric, v);
  FillRubricList(rubric, v, fromFile);
}

void Rubrics::ShowRubricTitles(Rubric rubric, const RubricControls& v) {
  const bool ingredients = rubric == Rubric::kIngredients;
  if (ingredients) {
    form_.MyFrame13->hide();
  } else {
    FrameSelectionList(v.combo);
  }
  form_.MyFrame9->show();
  form_.MyFrame10->show();

  // CurrentRubric is read later by ChooseRecipe to tell a recipe choice from adding a recipe to a
  // menu.
  state_.CurrentRubric = rubric;
  form_.Label19->setText(QString::fromUtf8(v.listTitle));
  form_.Label19->show();
  form_.MyFrame12->show();
  CentreListTitle();
  form_.Label6->setText(QString::fromUtf8(v.label));
  form_.MyFrame1->setCaption(QString::fromUtf8(v.label));
  // Opening a rubric clears the add mode and its running total.
  state_.ModeAjout.clear();
  state_.TotalAjouts = 0;

  form_.Command7->setEnabled(true);
  form_.Command8->setEnabled(true);
  if (!ingredients) form_.Text1->setEnabled(true);
  form_.ListView1->show();

  v.combo->setToolTip(QString::fromUtf8(v.tooltip));
  form_.Label3->setText(QString::fromUtf8(v.prompt));
  form_.MyFrame3->setCaption(QString::fromUtf8(v.prompt));
  if (ingredients) {
    form_.Command5->hide();
    form_.Command5->setEnabled(false);
    form_.Command6->setEnabled(false);
  } else {
    // Only the recipe captions are set here; ShowIngredientList and ShowMenuLines set the captions
    // for their own rubrics.
    if (rubric == Rubric::kRecipes) {
      form_.Command7->setText(QStringLiteral("Créer une Recette"));
      form_.Command8->setText(QStringLiteral("Ajouter un Ingrédient"));
      form_.Command5->setText(QStringLiteral("Supprimer cet Ingrédient"));
      form_.Command6->setText(QStringLiteral("Supprimer cette Recette"));
    }
    form_.Command5->show();
    form_.Command5->setEnabled(false);
    form_.Command6->setEnabled(true);
  }

  for (QComboBox* combo : {form_.Combo1, form_.Combo2, form_.Combo3}) {
    // Only the rubric's own selection list stays visible, and none at all for ingredients.
    combo->setVisible(!ingredients && combo == v.combo);
  }
  form_.Image8->setVisible(!ingredients);
}

void Rubrics::FillRubricList(Rubric rubric, const RubricControls& v, bool fromFile) {
  const bool ingredients = rubric == Rubric::kIngredients;
  const bool menus = rubric == Rubric::kMenus;
  // The sort goes back to column 2 ascending (the ingredient name, or the
  // hidden menu name); the list built next shows its rows in that order.
  PresetSort(form_.ListView1, 2, Qt::AscendingOrder);
  // fromFile reloads the rubric's data from its file; otherwise the list is shown from the
  // catalogue already loaded.
  if (!fromFile) {
    ShowListFromCatalogue(context_, rubric);
  } else if (rubric == Rubric::kIngredients) {
    LoadIngredientsIntoForm(context_);
  } else if (rubric == Rubric::kRecipes) {
    LoadRecipesIntoForm(context_);
  } else {
    LoadMenusIntoForm(context_);
  }
  switch (rubric) {
    case Rubric::kIngredients:
      ShowIngredientList(context_);
      break;
    case Rubric::kRecipes:
      ShowRecipeLines(context_);
      break;
    case Rubric::kMenus:
      ShowMenuLines(context_);
      break;
  }

  for (QAction* item : {form_.ImpTousLesIngredients, form_.impLaRecette, form_.ImpCeMenu}) {
    if (item == v.printItem) {
      // The rubric's own print action is enabled only when its selection list has entries and is
      // otherwise left as it was. The other two are disabled.
      if (v.combo->count() > 0) item->setEnabled(true);
    } else {
      item->setEnabled(false);
    }
  }

  // setCurrentIndex does not emit activated, so the handler is called directly to show the first
  // entry's lines.
  if (!ingredients && v.combo->count() > 0) {
    v.combo->setCurrentIndex(0);
    if (menus) {
      ChooseMenu();
    } else {
      ChooseRecipe();
    }
  }

  form_.MyButton8->show();
  form_.MyButton9->show();
  form_.MyButton11->setVisible(menus);
  // Widths are set after the list is filled, because the width depends on the row count. The
  // buttons are placed last because they read the section positions.
  SetLastColumnWidth(form_, menus);
  PlaceColumnButtons(rubric);
}

void Rubrics::ChooseRecipe() {
  const QString chosen = form_.Combo2->currentText().trimmed();
  // In the menu rubric Combo2 picks a recipe to add, and a recipe already in column 2 of ListView2
  // is refused with a system-modal message.
  if (state_.CurrentRubric == Rubric::kMenus) {
    for (int i = 0; i < form_.ListView2->topLevelItemCount(); ++i) {
      if (form_.ListView2->topLevelItem(i)->text(2).trimmed() == chosen) {
        MessageRequest request;
        request.title = QStringLiteral("Recette en Double...");
        request.text = QStringLiteral("Cette Recette est Déjà Présente dans Ce Menu...");
        request.icon = MessageIcon::kInformation;
        request.buttons = MessageButtons::kOk;
        request.systemModal = true;
        context_.platform.messages->Show(request);
        return;
      }
    }
  }
  form_.Text2->clear();
  HideEditField();
  form_.Label23->setText(
      QStringLiteral("Ceci est la Liste des Recettes présentes dans votre Base de Données, "
                     "faites votre Choix...\r\n\r\n"));
  form_.Label3->setText(chosen);
  form_.MyFrame3->setCaption(QString());
  // A visible Frame3 means a recipe or menu is being composed. The lines are then not rebuilt.
  const bool composing = !form_.Frame3->isHidden();
  if (!composing) {
    ShowRecipeLines(context_);
    form_.MyButton8->show();
    form_.MyButton9->show();
    form_.MyButton11->hide();
  }
  const QString kind = form_.Command7->text();
  // While a menu is being composed, the choice goes to the menu-composition handler, with no
  // banner or button changes.
  if (composing && kind == QStringLiteral("Créer un Menu")) {
    if (recipeForMenu_) recipeForMenu_();
    return;
  }
  ShowNameBanner(form_, chosen);
  if (form_.ListView1->topLevelItemCount() > 0) SetLastColumnWidth(form_, false);
  if (composing && kind == QStringLiteral("Créer une Recette")) {
    if (recipeComposition_) recipeComposition_();
    return;
  }
  if (form_.ListView1->columnCount() >= 3)
    LayColumnButton(form_.MyButton9, form_.ListView1, 3, 50, 30);
  // MyButton13 appears only when ListView2 has more rows than at the last count (for example 5
  // against 4), and the new count is then stored.
  form_.MyButton13->setVisible(form_.ListView2->topLevelItemCount() > state_.NbLignesExistantes);
  state_.NbLignesExistantes = form_.ListView2->topLevelItemCount();
}

void Rubrics::ChooseMenu() {
  const QString chosen = form_.Combo3->currentText().trimmed();
  form_.Text2->clear();
  HideEditField();
  form_.Label23->setText(
      QStringLiteral("Ceci est la Liste des Menus présents dans votre Base de Données, "
                     "faites votre Choix...\r\n\r\n"));
  form_.Label3->setText(chosen);
  form_.MyFrame3->setCaption(QString());
  ShowMenuLines(context_);
  form_.MyButton8->show();
  form_.MyButton9->show();
  form_.MyButton11->show();
  ShowNameBanner(form_, chosen);
  SetLastColumnWidth(form_, true);
  PlaceColumnButtons(Rubric::kMenus);
  state_.NbLignesExistantes = form_.ListView2->topLevelItemCount();
}

void Rubrics::ChooseIngredient() {
  form_.Text2->clear();
  HideEditField();
  form_.Label23->setText(
      QStringLiteral("Ceci est la Liste des Ingrédients présents dans votre Base de Données, "
                     "faites votre Choix...\r\n\r\n"));
  // Choosing an ingredient empties ListView1 of rows and columns. While a recipe is being
  // composed, Frame8 shows the chosen name instead.
  form_.ListView1->clear();
  form_.ListView1->setColumnCount(0);
  if (form_.Command7->text() == QStringLiteral("Créer une Recette") && !form_.Frame3->isHidden()) {
    form_.Frame8->show();
    form_.ListView1->hide();
    form_.Command13->show();
    form_.Command14->show();
    form_.Label13->setText(form_.Combo1->currentText().trimmed());
  }
  form_.ListView2->hide();
  form_.MyButton8->hide();
  form_.MyButton9->hide();
  form_.MyButton11->hide();
}

void Rubrics::ReloadAll() {
  LoadAllIntoForm(context_);
  // Timer11 is stopped after the reload, so a scheduled reload runs once, whether from its timeout
  // or from RunStartupSteps.
  form_.Timer11->stop();
  context_.platform.sound->PlayClick();
}

}  // namespace rgm
