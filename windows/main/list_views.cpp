/*
 * Builds the main window's lists from the catalogue. Each Show builder hides ListView1, asks the
 * catalogue for a ListContent and hands its columns and rows to FillList. On failure it shows the
 * corrupt-data message and leaves ListView1 hidden; otherwise it shows the cost caption and the
 * list. FillList rebuilds the columns only when the header texts differ and works out the row
 * order from the list's sort state. It then either rewrites the existing ListRowItem rows through
 * ReuseRows or clears the list and adds new items in one call, with updates off the whole time.
 */
#include "windows/main/list_views.h"

#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include "windows/form/cost_banner.h"
#include "windows/form/my_frame.h"
#include "windows/form/selling_price_view.h"
#include "windows/form/widget_kit.h"
#include "windows/main/list_sorting.h"
#include "platform/platform.h"

namespace rgm {
namespace {

// fileLabel goes into the first line through %1, so the message names the data set that failed.
// The only button is Ok.
void ShowCorruptListMessage(Platform& platform, const char* fileLabel) {
  MessageRequest request;
  request.title = QStringLiteral("Erreur Irrécupérable...");
  request.text = JoinLines({
      QStringLiteral("Cette Sauvegarde ou ce Fichier de Données (%1) semble être Corompu...!")
          .arg(QString::fromUtf8(fileLabel)),
      QStringLiteral("Ces Données sont Inutilisables, vous devez Importer une Sauvegarde "
                     "Réalisée par son soins..."),
      QStringLiteral("ou Choisir une Sauvegarde Automatique dans le Menu Principal"),
      QStringLiteral("en Cliquant sur (Sauvegarde des Données)..."),
  });
  request.icon = MessageIcon::kError;
  request.buttons = MessageButtons::kOk;
  platform.messages->Show(request);
}

// Only the Base role of a copy of the list's palette is changed, so the list's other colours stay
// as they were.
void SetWhiteBackground(QTreeWidget* list) {
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, Qt::white);
  list->setPalette(palette);
}

// The selected item of a selection list, or the empty text without selection.
std::string SelectedName(const QComboBox* combo) {
  // currentIndex() is -1 for an empty selection list or one with nothing chosen, so that case
  // gives the empty text.
  if (combo->currentIndex() < 0) return {};
  return combo->itemText(combo->currentIndex()).toStdString();
}

// Shows the cost caption in Label8 with MyFrame8 over it, both visible only
// when ListView1 has rows.
void ShowListCostCaption(Principale3Form& form, const std::string& caption) {
  // The row count is read after FillList, so a recipe or menu without lines hides the caption and
  // its frame.
  ShowCostCaption(form, ToQString(caption), form.ListView1->topLevelItemCount() > 0);
}

// Whether the list has exactly these columns.
bool SameHeaders(const QTreeWidget* list, const QStringList& headers) {
  // A different column count returns before the loop, so text(c) is never asked for past the
  // list's columns.
  if (list->columnCount() != headers.size()) return false;
  const QTreeWidgetItem* header = list->headerItem();
  for (int c = 0; c < headers.size(); ++c) {
    if (header->text(c) != headers[c]) return false;
  }
  return true;
}

// A list of the program's rows with the same columns keeps its rows: each
// takes the texts of the row shown at its place (a price typed, a name
// changed, rows renumbered after a deletion), the rows beyond the new count
// go and missing ones are added. The list ends as a list rebuilt from the
// rows, with no current row and scrolled to the top. False, with nothing
// changed, when the rows cannot be kept.
bool ReuseRows(QTreeWidget* list, const std::vector<QStringList>& cellRows,
               const std::vector<int>& order, const std::vector<int>& centred) {
  const int count = list->topLevelItemCount();
  // An empty list, or no rows to show, leaves the work to the full rebuild in FillList.
  if (count == 0 || order.empty()) return false;
  for (int p = 0; p < count; ++p) {
    // Any row that is not a ListRowItem means the rows cannot be kept, and the list is rebuilt.
    if (list->topLevelItem(p)->type() != ListRowItem::kType) return false;
  }
  const int wanted = static_cast<int>(order.size());
  const int columns = list->columnCount();
  // Rows are taken from the end so the indexes still to visit stay valid. For example, with count
  // 10 and wanted 7, rows 9, 8 and 7 are deleted.
  for (int p = count - 1; p >= wanted; --p) delete list->takeTopLevelItem(p);
  for (int p = 0; p < std::min(count, wanted); ++p) {
    QTreeWidgetItem* item = list->topLevelItem(p);
    const QStringList& cells =
        cellRows[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])];
    for (int c = 0; c < columns; ++c) {
      // A row with fewer cells than the list has columns clears the remaining cells.
      const QString text = c < cells.size() ? cells[c] : QString();
      // Only changed texts are written. Each setText goes through ListRowItem::setData, which
      // drops that row's sort text, so unchanged cells keep theirs.
      if (item->text(c) != text) item->setText(c, text);
    }
  }
  QList<QTreeWidgetItem*> added;
  for (int p = count; p < wanted; ++p) {
    auto* item =
        new ListRowItem(cellRows[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])]);
    // Added rows get the same centred alignment as rows made by FillList. Kept rows already have
    // it.
    for (int c : centred) item->setTextAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    added.append(item);
  }
  if (!added.isEmpty()) list->addTopLevelItems(added);
  // Clearing the selection model drops both the selection and the current index, as in a freshly
  // built list.
  list->selectionModel()->clear();
  list->scrollToTop();
  return true;
}

}  // namespace

void FillList(QTreeWidget* list, const std::vector<ListColumn>& columns,
              const std::vector<ListRow>& rows) {
  list->setUpdatesEnabled(false);
  const int columnCount = static_cast<int>(columns.size());
  QStringList headers;
  for (const ListColumn& column : columns) headers.append(ToQString(column.header));
  // With the same headers the columns and rows stay, so ReuseRows can keep the rows. Otherwise
  // every column and row is removed before the new headers are set.
  if (!SameHeaders(list, headers)) {
    list->clear();
    list->setColumnCount(0);
    list->setColumnCount(columnCount);
    list->setHeaderLabels(headers);
  }
  QHeaderView* header = list->header();
  // A minimum of 0 and no stretching let each column keep exactly the width from its widthTwips,
  // including a width of 0.
  header->setMinimumSectionSize(0);
  header->setStretchLastSection(false);
  std::vector<int> centred;
  for (int c = 0; c < columnCount; ++c) {
    const ListColumn& column = columns[c];
    header->resizeSection(c, TwipsToPixels(column.widthTwips));
    const Qt::Alignment alignment =
        (column.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    list->headerItem()->setTextAlignment(c, alignment);
    if (column.centred) centred.push_back(c);
  }
  std::vector<QStringList> cellRows;
  cellRows.reserve(rows.size());
  for (const ListRow& row : rows) {
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(row.size()));
    for (const std::string& cell : row) cells.append(ToQString(cell));
    cellRows.push_back(std::move(cells));
  }
  // A sorted list shows its rows in sorted order at once: they are added in
  // that order rather than sorted after.
  const int section = SortKey(list) - 1;
  // SortKey is 1-based. A key of 2 sorts on section 1, while a key of 0 or one past the new column
  // count leaves the rows in their given order.
  const bool sorted = IsSorted(list) && section >= 0 && section < columnCount;
  std::vector<int> order;
  if (sorted) {
    order = SortedRowOrder(cellRows, section, SortOrder(list));
    // The rows are placed already in order, so only the header's sort arrow is set here.
    header->setSortIndicator(section, SortOrder(list));
  } else {
    // Unsorted rows keep their order: three rows give the order 0, 1, 2.
    order.resize(cellRows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  }
  // Updates are switched back on before the early return, so the list never stays frozen.
  if (ReuseRows(list, cellRows, order, centred)) {
    list->setUpdatesEnabled(true);
    return;
  }
  list->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(order.size()));
  for (int index : order) {
    auto* item = new ListRowItem(cellRows[static_cast<std::size_t>(index)]);
    for (int c : centred) item->setTextAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    items.append(item);
  }
  // A single addTopLevelItems call inserts all rows at once, in the order computed above.
  list->addTopLevelItems(items);
  list->setUpdatesEnabled(true);
}

void ShowIngredientList(WorkflowContext& context) {
  Principale3Form& form = context.form;
  HideSellingPrice(form);
  // The list is hidden before filling, so it stays out of sight while it changes and after a
  // failure.
  form.ListView1->hide();
  form.Command7->setText(QStringLiteral("Créer un Ingrédient"));
  form.Command8->setText(QStringLiteral("Ajouter un Ingrédient"));
  form.Command5->setText(QStringLiteral("Modifier cet Ingrédient"));
  form.Command6->setText(QStringLiteral("Supprimer cet Ingrédient"));
  SetWhiteBackground(form.ListView1);
  const ListContent content = IngredientListContent(context.catalogue);
  FillList(form.ListView1, content.mainColumns, content.mainRows);
  // After a failure the rows FillList added stay in the hidden lists, and the form state is left
  // untouched.
  if (content.failed) {
    ShowCorruptListMessage(context.platform, "Ingrédients");
    return;
  }
  form.ListView1->show();
}

void ShowRecipeLines(WorkflowContext& context) {
  Principale3Form& form = context.form;
  FormState& state = context.state;
  HideSellingPrice(form);
  form.ListView1->hide();
  SetWhiteBackground(form.ListView1);
  const ListContent content = RecipeLinesContent(context.catalogue, SelectedName(form.Combo2));
  FillList(form.ListView1, content.mainColumns, content.mainRows);
  FillList(form.ListView2, content.compositionColumns, content.compositionRows);
  if (content.failed) {
    ShowCorruptListMessage(context.platform, "Recettes");
    return;
  }
  // TotalExistant, the caption and NbLignesExistantes change only when the content loaded without
  // failure.
  state.TotalExistant = content.totalExistant;
  ShowListCostCaption(form, content.costCaption);
  form.ListView1->show();
  // The count is read after ListView2 is filled. Rubrics::ChooseRecipe compares the next count
  // with it.
  state.NbLignesExistantes = form.ListView2->topLevelItemCount();
}

void ShowMenuLines(WorkflowContext& context) {
  Principale3Form& form = context.form;
  FormState& state = context.state;
  HideSellingPrice(form);
  form.ListView1->hide();
  form.Command7->setText(QStringLiteral("Créer un Menu"));
  form.Command8->setText(QStringLiteral("Ajouter une Recette"));
  form.Command5->setText(QStringLiteral("Supprimer cette Recette"));
  form.Command6->setText(QStringLiteral("Supprimer ce Menu"));
  SetWhiteBackground(form.ListView1);
  const ListContent content = MenuLinesContent(context.catalogue, SelectedName(form.Combo3));
  FillList(form.ListView1, content.mainColumns, content.mainRows);
  FillList(form.ListView2, content.compositionColumns, content.compositionRows);
  if (content.failed) {
    ShowCorruptListMessage(context.platform, "Menus");
    return;
  }
  state.TotalExistant = content.totalExistant;
  ShowListCostCaption(form, content.costCaption);
  // The selling price hidden at the start is shown again, for the menu chosen in Combo3.
  ShowSellingPrice(context, SelectedName(form.Combo3));
  form.ListView1->show();
}

}  // namespace rgm
