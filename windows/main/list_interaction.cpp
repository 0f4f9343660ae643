/*
 * Handles mouse work on ListView1 and keeps its edit field in step, through state kept in
 * FormState (numcol, LigneEditee, col1 to col5). An event filter on both list viewports turns a
 * left press on the main list into Press, which records the clicked column, and the release into
 * Click. Click sets the help text and the MyFrame3 caption, then places Text2 over the clicked
 * cell and remembers the edited row. Timer4 then calls TrackEditField to keep Text2 over that row
 * while the list scrolls. Sorting by header or column button goes through Sort, which finds the
 * edited row again after the items move.
 */
#include "windows/main/list_interaction.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "windows/main/list_sorting.h"
#include "windows/main/rubrics.h"
#include "platform/platform.h"

namespace rgm {
namespace {

// Timer4 runs only when the list has at least this many rows; with fewer rows no tracking is done
// and the column buttons hide Text2 instead.
constexpr int kRowsWithScrollBar = 14;

// The help text of a click on a row, by creation kind and clicked column;
// empty when the help text stays as it was.
QString ClickHelpText(const QString& kind, int column) {
  const QString crlf = QStringLiteral("\r\n");
  if (kind == QStringLiteral("Créer un Ingrédient")) {
    if (column == 2) {
      return QStringLiteral(
          "Dans la Rubrique Ingrédient, vous pouvez Modifier si vous le Désirez la Désignation "
          "et le Prix de l'Ingrédient Sélectionné, et cela aura pour Effet de Modifier le Nom et "
          "le Prix de cet Ingrédient dans Toutes les Recettes l'Utilisant...");
    }
    if (column == 3) {
      return crlf + QStringLiteral(
                        "Dans la Rubrique Ingrédient, vous pouvez Changer le Prix d'Achat de cet "
                        "Ingrédient, en Saisissant son Prix au (Kg ou au Litre)...");
    }
  } else if (kind == QStringLiteral("Créer une Recette")) {
    if (column == 2) {
      return QStringLiteral(
          "Dans la Rubrique Recette, vous pouvez Modifier si vous le Désirez la Désignation de "
          "l'Ingrédient Sélectionné, et cela aura pour Effet de Modifier le Nom et le Prix de "
          "cet Ingrédient dans Toutes les Recettes l'Utilisant...");
    }
    if (column == 3) {
      return crlf + QStringLiteral(
                        "Dans la Rubrique Recette, vous pouvez Changer la Quantité de cet "
                        "Ingrédient Utilisé dans cette Recette, en (Grammes ou Mililitres)...");
    }
  } else if (kind == QStringLiteral("Créer un Menu")) {
    if (column == 3) {
      return QStringLiteral(
          "Dans la Rubrique Menu, vous pouvez Modifier si vous le Désirez la Désignation de la "
          "Recette Sélectionnée, et cela aura pour Effet de Modifier le Nom de cette Recette "
          "dans Tous les Menus l'Utilisant...");
    }
    if (column == 4) {
      return crlf + QStringLiteral(
                        "Dans la Rubrique Menu, vous ne pouvez pas Changer le Montant des "
                        "Recettes...");
    }
  }
  return QString();
}

}  // namespace

// Example with lefts {0, 0, 7000, 10000} and x = 8000: x is below the last edge, k = 1 and k = 2
// fail, and k = 3 gives 7000 <= 8000 < 10000, so the result is 3. With x = 12000 the result is 4.
int ColumnAt(const int* leftsTwips, int columnCount, int xTwips) {
  // With no columns there is no interval, so the result is "no column".
  if (columnCount <= 0) return 0;
  // Anything at or right of the last left edge belongs to the last column, whatever its width.
  if (xTwips >= leftsTwips[columnCount - 1]) return columnCount;
  for (int k = 1; k < columnCount; ++k) {
    if (leftsTwips[k - 1] <= xTwips && xTwips < leftsTwips[k]) return k;
  }
  return 0;
}

// The order of tests matters. Column 4 is excluded first, and menus column 3 gets 60 before the
// general column-3 rule gives 10. With no rubric, column 2 gives -1 because an empty optional
// equals no Rubric.
int EditFieldMaxLength(std::optional<Rubric> rubric, int column) {
  if (column == 4) return -1;
  if (column == 2 && (rubric == Rubric::kIngredients || rubric == Rubric::kRecipes)) return 50;
  if (rubric == Rubric::kMenus && column == 3) return 60;
  if (rubric == Rubric::kMenus && column == 5) return 2;
  if (column == 3) return 10;
  return -1;
}

// Only ListView1's viewport is remembered, since the filter compares pointers to tell the two
// lists apart. ListView2 is filtered only so that moving over it hides Picture11.
ListInteraction::ListInteraction(WorkflowContext& context, QObject* parent)
    : QObject(parent), context_(context), form_(context.form), state_(context.state) {
  QTreeWidget* list = form_.ListView1;
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->header()->setSectionsClickable(true);
  mainViewport_ = list->viewport();
  list->viewport()->installEventFilter(this);
  list->viewport()->setMouseTracking(true);
  form_.ListView2->viewport()->installEventFilter(this);
  form_.ListView2->viewport()->setMouseTracking(true);
  connect(list->header(), &QHeaderView::sectionClicked, this,
          [this](int section) { HeaderClicked(section + 1); });
  for (QPushButton* button : {form_.MyButton8, form_.MyButton9, form_.MyButton11}) {
    connect(button, &QPushButton::clicked, this, [this, button] { ColumnButtonClicked(button); });
  }
  connect(form_.Timer4, &QTimer::timeout, this, &ListInteraction::TrackEditField);
}

// Always returns false, so the list still gets every event and does its own row selection.
bool ListInteraction::eventFilter(QObject* watched, QEvent* event) {
  // Compared, never followed: the lists may be half destroyed when the
  // window goes.
  const bool mainList = watched == mainViewport_;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mainList && mouse->button() == Qt::LeftButton) Press(mouse->position().toPoint().x());
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The list has selected the row on the press.
      if (mainList && mouse->button() == Qt::LeftButton) Click();
      break;
    }
    case QEvent::MouseMove:
      form_.Picture11->hide();
      if (mainList) {
        form_.Picture2->hide();
        form_.Label23->setText(
            QStringLiteral("En Cliquant sur les Lignes de cette Liste, vous pouvez Intervenir "
                           "sur ce qu'elles contiennent..."));
      }
      break;
    default:
      break;
  }
  return false;
}

void ListInteraction::Press(int x) {
  const QHeaderView* header = form_.ListView1->header();
  // At most five left edges are read; unused slots stay 0. col5 is written only with five columns,
  // so otherwise it keeps its earlier value.
  const int columnCount = std::min(form_.ListView1->columnCount(), 5);
  int lefts[5] = {0, 0, 0, 0, 0};
  for (int c = 0; c < columnCount; ++c) lefts[c] = PixelsToTwips(header->sectionPosition(c));
  state_.col1 = lefts[0];
  state_.col2 = lefts[1];
  state_.col3 = lefts[2];
  state_.col4 = lefts[3];
  if (columnCount == 5) state_.col5 = lefts[4];
  const int column = ColumnAt(lefts, columnCount, PixelsToTwips(x));
  // A press that matches no interval keeps the previous numcol.
  if (column != 0) state_.numcol = column;
}

// Text2 is placed in its parent's coordinates, so ListView1's origin is mapped through global
// coordinates in case the two widgets have different parents.
QPoint ListInteraction::ListPos() const {
  QWidget* parent = form_.Text2->parentWidget();
  if (parent == nullptr) return form_.ListView1->pos();
  return parent->mapFromGlobal(form_.ListView1->mapToGlobal(QPoint(0, 0)));
}

// A negative LigneEditee means no row is being edited; an index past the end yields no item from
// topLevelItem.
QTreeWidgetItem* ListInteraction::EditedRow() const {
  if (state_.LigneEditee < 0) return nullptr;
  return form_.ListView1->topLevelItem(state_.LigneEditee);
}

void ListInteraction::Click() {
  QTreeWidget* list = form_.ListView1;
  // Clicking an empty list changes nothing, not even the help text.
  if (list->topLevelItemCount() == 0) return;
  const std::optional<Rubric> rubric = state_.CurrentRubric;

  // The help text uses numcol before column 4 is turned into 3 below, so the column-4 texts can
  // still be reached.
  const QString help = ClickHelpText(form_.Command7->text(), state_.numcol);
  if (!help.isEmpty()) form_.Label23->setText(help);

  QTreeWidgetItem* row = list->currentItem();
  // The current item may have been deselected by this click, and is then treated as no row.
  if (row != nullptr && !row->isSelected()) row = nullptr;
  // Menus show the recipe-name cell, recipes the ingredient-name cell, and ingredients clear the
  // caption. With no rubric the caption stays.
  if (rubric == Rubric::kMenus) {
    form_.MyFrame3->setCaption(
        QStringLiteral("(%1)").arg(row ? row->text(2).trimmed() : QString()));
  } else if (rubric == Rubric::kRecipes) {
    form_.MyFrame3->setCaption(
        QStringLiteral("(%1)").arg(row ? row->text(1).trimmed() : QString()));
  } else if (rubric == Rubric::kIngredients) {
    form_.MyFrame3->setCaption(QString());
  }

  // The field is hidden first and shown again only when a selected row and a valid column are
  // found below.
  form_.Text2->hide();
  form_.Command5->setEnabled(true);
  form_.Command6->setEnabled(true);
  // In the ingredients rubric Command8 is left as it was.
  if (rubric != Rubric::kIngredients) form_.Command8->setEnabled(true);
  if (list->topLevelItemCount() >= kRowsWithScrollBar) {
    form_.Timer4->start();
  } else {
    form_.Timer4->stop();
  }

  // A result of -1 (column 4, or an unlisted case) keeps whatever maximum length the field had
  // from an earlier click.
  const int maxLength = EditFieldMaxLength(rubric, state_.numcol);
  if (maxLength > 0) form_.Text2->setMaxLength(maxLength);
  // A click on column 4 edits column 3.
  if (state_.numcol == 4) state_.numcol = 3;

  const int section = state_.numcol - 1;
  if (row != nullptr && section >= 0 && section < list->columnCount()) {
    // The row index is what TrackEditField and Sort use to find the row again.
    state_.LigneEditee = list->indexOfTopLevelItem(row);
    const QHeaderView* header = list->header();
    const QPoint listPos = ListPos();
    const int headerLeft = header->mapTo(list, QPoint(header->sectionPosition(section), 0)).x();
    const int rowTop = list->viewport()->mapTo(list, list->visualItemRect(row).topLeft()).y();
    // The field sits 50 twips right of and below the cell's top-left corner, with the column's
    // width and its own height.
    form_.Text2->setGeometry(listPos.x() + headerLeft + TwipsToPixels(50),
                             listPos.y() + rowTop + TwipsToPixels(50), header->sectionSize(section),
                             form_.Text2->height());
    // The field keeps its maximum length, but never cuts the text it shows.
    const QString text = row->text(section).trimmed();
    if (text.size() > form_.Text2->maxLength()) form_.Text2->setMaxLength(text.size());
    form_.Text2->setText(text);
    form_.Text2->show();
    form_.Text2->raise();
  }

  // Both banner controls are set to 16 points before the banner is drawn.
  QFont font = form_.Label21->font();
  font.setPointSize(16);
  form_.Label21->setFont(font);
  QFont frameFont = form_.MyFrame7->font();
  frameFont.setPointSize(16);
  form_.MyFrame7->setFont(frameFont);
  // Only the name column of each rubric updates the banner. If no row was selected, Text2 still
  // holds its earlier text and that text is shown.
  const bool nameColumn =
      ((rubric == Rubric::kIngredients || rubric == Rubric::kRecipes) && state_.numcol == 2) ||
      (rubric == Rubric::kMenus && state_.numcol == 3);
  if (nameColumn) ShowNameBanner(form_, form_.Text2->text());
}

// The same placement as Click, but 55 twips below the row top.
void ListInteraction::TrackEditField() {
  QTreeWidget* list = form_.ListView1;
  QTreeWidgetItem* row = EditedRow();
  const int section = state_.numcol - 1;
  if (row == nullptr || section < 0 || section >= list->columnCount()) return;
  const QHeaderView* header = list->header();
  const QPoint listPos = ListPos();
  const int headerLeft = header->mapTo(list, QPoint(header->sectionPosition(section), 0)).x();
  const int rowTop = list->viewport()->mapTo(list, list->visualItemRect(row).topLeft()).y();
  const int top = rowTop + TwipsToPixels(55);
  form_.Text2->setGeometry(listPos.x() + headerLeft + TwipsToPixels(50), listPos.y() + top,
                           header->sectionSize(section), form_.Text2->height());
  // The field is hidden while its top is within 150 twips of the list's top (the header band) or
  // within 300 twips of its bottom. It is shown again once the row scrolls back between them.
  if (top <= TwipsToPixels(150) || top >= list->height() - TwipsToPixels(300)) {
    form_.Text2->hide();
    return;
  }
  form_.Text2->show();
}

// The item pointer survives the reordering, so its new index replaces LigneEditee and the edit
// field keeps following the same record.
void ListInteraction::Sort(int column) {
  QTreeWidgetItem* edited = EditedRow();
  SortStep(form_.Label2, form_.ListView1, column);
  if (edited != nullptr) state_.LigneEditee = form_.ListView1->indexOfTopLevelItem(edited);
}

void ListInteraction::HeaderClicked(int column) { Sort(column); }

// MyButton8 sorts the name column and MyButton9 the next one, each shifted by one in menus.
// MyButton11 sorts the parts column and is the only button that still works while ListView2 is
// shown.
void ListInteraction::ColumnButtonClicked(QPushButton* button) {
  const bool menus = state_.CurrentRubric == Rubric::kMenus;
  int column = 0;
  bool stopsForComposition = true;
  if (button == form_.MyButton8) {
    column = menus ? 3 : 2;
  } else if (button == form_.MyButton9) {
    column = menus ? 4 : 3;
  } else if (button == form_.MyButton11) {
    column = 5;
    stopsForComposition = false;
  } else {
    return;
  }
  if (stopsForComposition && form_.ListView2->isVisibleTo(form_.window)) return;
  // With fewer rows Timer4 is not running to move the field after the sort, so the field is hidden
  // instead.
  if (form_.ListView1->topLevelItemCount() < kRowsWithScrollBar) form_.Text2->hide();
  Sort(column);
}

}  // namespace rgm
