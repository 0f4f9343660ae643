// What the user does with ListView1 directly: a press picks the column under
// the pointer (numcol); a click on a row opens the edit field Text2 over that
// cell, names the row in the caption of MyFrame3 and in the name banner, and
// enables the change, delete and add buttons; Timer4 keeps the edit field
// over its row while the list scrolls; the column headers and the column
// buttons MyButton8, MyButton9 and MyButton11 sort the list with the shared
// toggle Label2 (list_sorting.h). What the edit field does with a typed value
// belongs to the in-place editing workflow.
#pragma once

#include <QObject>

#include "windows/form/workflow_context.h"

class QTreeWidgetItem;

namespace rgm {

// The column (1-based) whose interval holds `xTwips`, given the left edges of
// the columns in twips: column k when lefts[k-1] <= x < lefts[k], the last
// column when x is at or right of its left edge; 0 when none matches.
int ColumnAt(const int* leftsTwips, int columnCount, int xTwips);

// The maximum length of the edit field for the rubric and the clicked column
// (ingredients or recipes, column 2: 50; menus, column 3: 60; menus, column
// 5: 2; any other column 3: 10); -1 leaves it unchanged (column 4).
int EditFieldMaxLength(std::optional<Rubric> rubric, int column);

class ListInteraction : public QObject {
  Q_OBJECT
 public:
  // Connects the list, its header, the column buttons and Timer4 of the
  // context's form, and refuses the list's own label editing.
  explicit ListInteraction(WorkflowContext& context, QObject* parent = nullptr);

  // The steps of the events, callable from tests and other workflows. x is in
  // pixels from the left edge of ListView1's rows area.
  void Press(int x);
  void Click();
  void TrackEditField();           // one Timer4 tick
  void HeaderClicked(int column);  // 1-based
  void ColumnButtonClicked(QPushButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* mainViewport_ = nullptr;  // ListView1's viewport
  // Sorts by SortStep keeping the edited row under the edit field.
  void Sort(int column);
  QTreeWidgetItem* EditedRow() const;
  QPoint ListPos() const;

  WorkflowContext& context_;
  Principale3Form& form_;
  FormState& state_;
};

}  // namespace rgm
