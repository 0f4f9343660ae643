#include "mainwindow/list_sorting.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVariant>

namespace rgm {
namespace {

constexpr char kSortKey[] = "rgmSortKey";
constexpr char kSortOrder[] = "rgmSortOrder";
constexpr char kSorted[] = "rgmSorted";

}  // namespace

void SetSortKey(QTreeWidget* list, int column) {
  list->setProperty(kSortKey, column);
  ApplySort(list);
}

int SortKey(const QTreeWidget* list) {
  const QVariant key = list->property(kSortKey);
  return key.isValid() ? key.toInt() : 1;
}

void SetSortOrder(QTreeWidget* list, Qt::SortOrder order) {
  list->setProperty(kSortOrder, static_cast<int>(order));
  ApplySort(list);
}

Qt::SortOrder SortOrder(const QTreeWidget* list) {
  return static_cast<Qt::SortOrder>(list->property(kSortOrder).toInt());
}

void SetSorted(QTreeWidget* list, bool sorted) {
  list->setProperty(kSorted, sorted);
  ApplySort(list);
}

bool IsSorted(const QTreeWidget* list) {
  return list->property(kSorted).toBool();
}

void ApplySort(QTreeWidget* list) {
  if (!IsSorted(list)) return;
  const int column = SortKey(list) - 1;
  if (column < 0 || column >= list->columnCount() || list->topLevelItemCount() < 2) return;
  list->sortItems(column, SortOrder(list));
}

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
