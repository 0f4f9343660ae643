/*
 * Sorts list widgets through state stored as dynamic properties on the QTreeWidget itself: a
 * 1-based sort column, an order and an on/off flag. Each setter except PresetSort reapplies the
 * sort at once. ApplySort caches, in each ListRowItem, the cell text and its SelectionSortKey for
 * the sort column, so the comparisons in sortItems reuse them. SortStep drives the order from the
 * text of a label that flips between "0" and "1". SortedRowOrder gives the same ordering for plain
 * rows without a widget.
 */
#include "windows/main/list_sorting.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVariant>
#include <algorithm>
#include <numeric>

#include "catalogue/catalogue.h"

namespace rgm {
namespace {

constexpr char kSortKey[] = "rgmSortKey";
constexpr char kSortOrder[] = "rgmSortOrder";
constexpr char kSorted[] = "rgmSorted";

}  // namespace

// The derived key decides first; only rows with equal keys fall back to a byte-wise comparison of
// their full texts.
bool SortTextLess(const std::string& keyA, const std::string& a, const std::string& keyB,
                  const std::string& b) {
  const int order = keyA.compare(keyB);
  if (order != 0) return order < 0;
  return a < b;
}

bool CellTextLess(const QString& a, const QString& b) {
  return SelectionListLess(a.toStdString(), b.toStdString());
}

// The cache is used only when both items are ListRowItems cached for the list's current sort
// column. Otherwise both cell texts are converted and compared live.
bool ListRowItem::operator<(const QTreeWidgetItem& other) const {
  const QTreeWidget* list = treeWidget();
  const int column = list ? list->sortColumn() : 0;
  if (other.type() == kType && sortColumn == column) {
    const auto& row = static_cast<const ListRowItem&>(other);
    if (row.sortColumn == column) {
      return SortTextLess(sortKey, sortText, row.sortKey, row.sortText);
    }
  }
  return CellTextLess(text(column), other.text(column));
}

// Any change of data clears the cache, so an edited cell is not sorted by its old key.
void ListRowItem::setData(int column, int role, const QVariant& value) {
  QTreeWidgetItem::setData(column, role, value);
  sortColumn = -1;
}

// A stable sort keeps equal rows in input order in both directions, since descending swaps the
// arguments rather than reversing the result. A row shorter than the section sorts as an empty
// text.
std::vector<int> SortedRowOrder(const std::vector<QStringList>& rows, int section,
                                Qt::SortOrder order) {
  std::vector<std::string> texts;
  std::vector<std::string> keys;
  texts.reserve(rows.size());
  keys.reserve(rows.size());
  for (const QStringList& row : rows) {
    texts.push_back(row.value(section).toStdString());
    keys.push_back(SelectionSortKey(texts.back()));
  }
  std::vector<int> indexes(rows.size());
  std::iota(indexes.begin(), indexes.end(), 0);
  auto less = [&](int a, int b) { return SortTextLess(keys[a], texts[a], keys[b], texts[b]); };
  if (order == Qt::AscendingOrder) {
    std::stable_sort(indexes.begin(), indexes.end(), less);
  } else {
    std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) { return less(b, a); });
  }
  return indexes;
}

void SetSort(QTreeWidget* list, int column, Qt::SortOrder order) {
  list->setProperty(kSortKey, column);
  list->setProperty(kSortOrder, static_cast<int>(order));
  ApplySort(list);
}

// Stores the column and order without reordering; they take effect at the next ApplySort.
void PresetSort(QTreeWidget* list, int column, Qt::SortOrder order) {
  list->setProperty(kSortKey, column);
  list->setProperty(kSortOrder, static_cast<int>(order));
}

void SetSortKey(QTreeWidget* list, int column) {
  list->setProperty(kSortKey, column);
  ApplySort(list);
}

// A list whose key was never set sorts on column 1.
int SortKey(const QTreeWidget* list) {
  const QVariant key = list->property(kSortKey);
  return key.isValid() ? key.toInt() : 1;
}

void SetSortOrder(QTreeWidget* list, Qt::SortOrder order) {
  list->setProperty(kSortOrder, static_cast<int>(order));
  ApplySort(list);
}

// An unset order reads as 0, which is Qt::AscendingOrder.
Qt::SortOrder SortOrder(const QTreeWidget* list) {
  return static_cast<Qt::SortOrder>(list->property(kSortOrder).toInt());
}

void SetSorted(QTreeWidget* list, bool sorted) {
  list->setProperty(kSorted, sorted);
  ApplySort(list);
}

bool IsSorted(const QTreeWidget* list) { return list->property(kSorted).toBool(); }

void ApplySort(QTreeWidget* list) {
  if (!IsSorted(list)) return;
  const int column = SortKey(list) - 1;
  // Lists with fewer than two rows are left untouched, and their cached keys are not refreshed.
  if (column < 0 || column >= list->columnCount() || list->topLevelItemCount() < 2) return;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (item->type() != ListRowItem::kType) continue;
    auto* row = static_cast<ListRowItem*>(item);
    row->sortText = row->text(column).toStdString();
    row->sortKey = SelectionSortKey(row->sortText);
    row->sortColumn = column;
  }
  list->sortItems(column, SortOrder(list));
}

// A toggle of "0" stores ascending and flips to "1"; "1" stores descending, flips to "0" and sets
// the sorted flag. ApplySort then reorders only a list whose flag is set. Any other toggle text
// changes only the column.
void SortStep(QLabel* toggle, QTreeWidget* list, int column) {
  list->setProperty(kSortKey, column);
  if (toggle->text() == QLatin1String("0")) {
    list->setProperty(kSortOrder, static_cast<int>(Qt::AscendingOrder));
    toggle->setText(QStringLiteral("1"));
  } else if (toggle->text() == QLatin1String("1")) {
    list->setProperty(kSortOrder, static_cast<int>(Qt::DescendingOrder));
    toggle->setText(QStringLiteral("0"));
    list->setProperty(kSorted, true);
  }
  ApplySort(list);
}

}  // namespace rgm
