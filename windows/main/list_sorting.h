// The sort of a list view: a sort key (a column), an order, and a switch that
// says whether the list keeps itself sorted. All three are kept on the list
// widget itself. While sorting is on, changing the key or the order re-sorts
// the list at once, and the list builders sort the rows they add. Sorting is
// off until switched on (the main window switches it on for ListView1). Cells
// compare as text in the French order of the selection lists
// (SelectionListLess of the catalogue: without regard to case, accents and
// ligatures folded, then by the exact text), so that a list and its
// selection list show names in one order.
//
// The sort toggle is the caption of the hidden label Label2: "0" means the
// next sort step is ascending, "1" descending. It is shared by the column
// headers and the column buttons and never reset while the program runs.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>
#include <Qt>
#include <string>
#include <vector>

class QLabel;
class QTreeWidget;

namespace rgm {

// A row of the lists that the program fills. While a sort runs it compares
// by the sort text that ApplySort gave it, so that a sort reads every cell
// once; a sort started elsewhere, or one after a cell changed, reads the
// cells themselves.
class ListRowItem : public QTreeWidgetItem {
 public:
  static constexpr int kType = QTreeWidgetItem::UserType + 1;
  explicit ListRowItem(const QStringList& cells) : QTreeWidgetItem(cells, kType) {}
  bool operator<(const QTreeWidgetItem& other) const override;
  // A changed cell drops the sort text.
  void setData(int column, int role, const QVariant& value) override;

  std::string sortKey;   // SelectionSortKey of the sort text
  std::string sortText;  // the sort text, UTF-8
  int sortColumn = -1;   // the column the sort text was read from; -1: none
};

// The order of two cell texts (UTF-8) given with their SelectionSortKey:
// SelectionListLess.
bool SortTextLess(const std::string& keyA, const std::string& a, const std::string& keyB,
                  const std::string& b);
// The same order on two cell texts.
bool CellTextLess(const QString& a, const QString& b);

// The order in which a sorted list shows `rows` (their indexes), sorted on
// the 0-based `section` in `order`, equal rows keeping their order: the same
// order as sorting the list after adding them.
std::vector<int> SortedRowOrder(const std::vector<QStringList>& rows, int section,
                                Qt::SortOrder order);

// Column numbers here are 1-based, as the columns are counted on screen
// (column 1 is the hidden key column).
void SetSortKey(QTreeWidget* list, int column);
int SortKey(const QTreeWidget* list);
void SetSortOrder(QTreeWidget* list, Qt::SortOrder order);
Qt::SortOrder SortOrder(const QTreeWidget* list);
// Sets key and order and sorts once.
void SetSort(QTreeWidget* list, int column, Qt::SortOrder order);
// Sets key and order without sorting the rows already there: for a list about
// to be refilled, whose new rows come in that order.
void PresetSort(QTreeWidget* list, int column, Qt::SortOrder order);
// Switching sorting on sorts the list at once.
void SetSorted(QTreeWidget* list, bool sorted);
bool IsSorted(const QTreeWidget* list);

// Sorts the list by its key and order when sorting is on.
void ApplySort(QTreeWidget* list);

// One sort step on `column`: the key becomes `column`; with the toggle at "0"
// the order becomes ascending and the toggle "1" (the list re-sorts only if
// sorting is already on); with the toggle at "1" the order becomes
// descending, the toggle "0", and sorting is switched on.
void SortStep(QLabel* toggle, QTreeWidget* list, int column);

}  // namespace rgm
