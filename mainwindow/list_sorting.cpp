/*
 * Sorts QTreeWidget lists whose sort key, order and on/off switch live as dynamic properties on
 * the list widget itself, and gives the same text ordering to plain rows of strings. Each setter
 * stores a property and then calls ApplySort. When the list is marked sorted, ApplySort caches
 * every ListRowItem's text and case-folded text for the key column and then lets Qt sort the
 * top-level items. ListRowItem::operator< uses that cache while it still matches the sort column,
 * and folds text on the fly otherwise. The stored key is one-based, so key 1 is column 0 and key 0
 * turns sorting off.
 */
#include "mainwindow/list_sorting.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVariant>
#include <algorithm>
#include <numeric>

namespace rgm {
namespace {

// Property names on the list widget; they hold the one-based key column, the Qt::SortOrder as an
// int, and whether the list is kept sorted.
constexpr char kSortKey[] = "rgmSortKey";
constexpr char kSortOrder[] = "rgmSortOrder";
constexpr char kSorted[] = "rgmSorted";

}  // namespace

// Case-folded text decides first, and the raw text only breaks ties. This gives "ABC" and "abc" a
// fixed order ("ABC" first, since 'A' is code unit 0x41 and 'a' is 0x61) instead of treating them
// as equal.
bool SortTextLess(const QString& foldedA, const QString& a, const QString& foldedB,
                  const QString& b) {
  const int order = foldedA.compare(foldedB);
  if (order != 0) return order < 0;
  return a < b;
}

// The cached folded text is used only when both items are ListRowItems cached for the list's
// current sort column. Any other item, or a cache cleared by setData, is compared by folding the
// live text of that column on each call.
bool ListRowItem::operator<(const QTreeWidgetItem& other) const {
  const QTreeWidget* list = treeWidget();
  const int column = list ? list->sortColumn() : 0;
  if (other.type() == kType && sortColumn == column) {
    const auto& row = static_cast<const ListRowItem&>(other);
    if (row.sortColumn == column) {
      return SortTextLess(sortFolded, sortText, row.sortFolded, row.sortText);
    }
  }
  const QString mine = text(column);
  const QString theirs = other.text(column);
  return SortTextLess(mine.toCaseFolded(), mine, theirs.toCaseFolded(), theirs);
}

void ListRowItem::setData(int column, int role, const QVariant& value) {
  QTreeWidgetItem::setData(column, role, value);
  // Any data change clears the cache: -1 matches no column, so operator< reads live text until the
  // next ApplySort fills the cache again.
  sortColumn = -1;
}

// Returns a permutation of row indexes and leaves rows untouched. A row shorter than section gives
// "" through QStringList::value, so it sorts first when ascending. Each row is folded once up
// front, and stable_sort keeps equal rows in their input order. For example, rows "b","A","a"
// sorted ascending give [1,2,0].
std::vector<int> SortedRowOrder(const std::vector<QStringList>& rows, int section,
                                Qt::SortOrder order) {
  std::vector<QString> folded;
  folded.reserve(rows.size());
  for (const QStringList& row : rows) folded.push_back(row.value(section).toCaseFolded());
  std::vector<int> indexes(rows.size());
  std::iota(indexes.begin(), indexes.end(), 0);
  auto less = [&](int a, int b) {
    return SortTextLess(folded[a], rows[a].value(section), folded[b], rows[b].value(section));
  };
  if (order == Qt::AscendingOrder) {
    std::stable_sort(indexes.begin(), indexes.end(), less);
  } else {
    // Swapping the arguments, rather than reversing the ascending result, keeps equal rows in
    // input order in the descending case too.
    std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) { return less(b, a); });
  }
  return indexes;
}

void SetSort(QTreeWidget* list, int column, Qt::SortOrder order) {
  list->setProperty(kSortKey, column);
  list->setProperty(kSortOrder, static_cast<int>(order));
  ApplySort(list);
}

// Stores key and order without sorting; they take effect on the next ApplySort.
void PresetSort(QTreeWidget* list, int column, Qt::SortOrder order) {
  list->setProperty(kSortKey, column);
  list->setProperty(kSortOrder, static_cast<int>(order));
}

void SetSortKey(QTreeWidget* list, int column) {
  list->setProperty(kSortKey, column);
  ApplySort(list);
}

int SortKey(const QTreeWidget* list) {
  const QVariant key = list->property(kSortKey);
  // With no key set, the default is 1, which is column 0.
  return key.isValid() ? key.toInt() : 1;
}

void SetSortOrder(QTreeWidget* list, Qt::SortOrder order) {
  list->setProperty(kSortOrder, static_cast<int>(order));
  ApplySort(list);
}

Qt::SortOrder SortOrder(const QTreeWidget* list) {
  // An unset property converts to 0, which is Qt::AscendingOrder.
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
  // Key 0 gives column -1 and stops here. With fewer than two rows the cache is not refreshed
  // either.
  if (column < 0 || column >= list->columnCount() || list->topLevelItemCount() < 2) return;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    // Other item types keep no cache and are compared by their live text.
    if (item->type() != ListRowItem::kType) continue;
    auto* row = static_cast<ListRowItem*>(item);
    row->sortText = row->text(column);
    row->sortFolded = row->sortText.toCaseFolded();
    row->sortColumn = column;
  }
  list->sortItems(column, SortOrder(list));
}

// The label's text works as a two-state toggle: "0" sorts ascending and flips to "1", and "1"
// sorts descending and flips back to "0". Only the "1" step marks the list sorted, so on a list
// not yet sorted a "0" step stores the key and order but ApplySort changes nothing. Any other
// label text stores the key alone.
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
