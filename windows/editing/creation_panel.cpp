/*
 * Shared steps of the creation and composition panels, acting directly on the widgets of
 * Principale3Form and the counters of the context's FormState. They hide or show fixed groups of
 * widgets, reset TotalAjouts, TotalExistant and NbLignesExistantes, and lay out the header, column
 * buttons and rows of the composition list. They also route refused edits to the message boxes.
 * PrepareComposition builds on PrepareCreation. DeleteLastCompositionRow relies on
 * NbLignesExistantes having been set to the count of stored rows before lines are added.
 */
#include "windows/editing/creation_panel.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "base/paths.h"
#include "catalogue/cp1252.h"
#include "catalogue/names.h"
#include "catalogue/record_format.h"
#include "windows/editing/name_entry.h"
#include "windows/form/widget_kit.h"

namespace rgm {
namespace {

// Top-left corner of `widget` in the coordinates of `parent`.
QPoint TopLeftIn(const QWidget* widget, const QWidget* parent) {
  // Going through global coordinates gives the list's corner in the button's parent even when the
  // two sit in different containers.
  if (parent == nullptr) return widget->pos();
  return parent->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
}

void LayColumnButton(QPushButton* button, QTreeWidget* list, int section, int widthExtra) {
  const QHeaderView* header = list->header();
  const QPoint at = TopLeftIn(list, button->parentWidget());
  button->setText(list->headerItem()->text(section));
  // The button starts 50 twips right of and 20 twips below the list's corner, plus the section's
  // offset. It is widened by widthExtra twips over the section and keeps its height; raise() puts
  // it above the header it covers.
  button->setGeometry(at.x() + TwipsToPixels(50) + header->sectionPosition(section),
                      at.y() + TwipsToPixels(20),
                      header->sectionSize(section) + TwipsToPixels(widthExtra), button->height());
  button->show();
  button->raise();
}

}  // namespace

void SetNameText(Principale3Form& form, const QString& text) {
  // setText emits textChanged only for a different text, so for an identical text the signal is
  // emitted by hand and the connected name logic still runs.
  if (form.Text1->text() == text) {
    emit form.Text1->textChanged(text);
  } else {
    form.Text1->setText(text);
  }
}

bool IsKind(const Principale3Form& form, const QString& kind) {
  return form.Command7->text() == kind;
}

void HideOverlays(Principale3Form& form) {
  for (QWidget* w : {static_cast<QWidget*>(form.MyFrame5), static_cast<QWidget*>(form.Image23),
                     static_cast<QWidget*>(form.Picture2), static_cast<QWidget*>(form.MyFrame13),
                     static_cast<QWidget*>(form.MyFrame7), static_cast<QWidget*>(form.MyFrame9),
                     static_cast<QWidget*>(form.MyFrame10), static_cast<QWidget*>(form.Label21),
                     static_cast<QWidget*>(form.MyButton8), static_cast<QWidget*>(form.MyButton9),
                     static_cast<QWidget*>(form.MyButton11), static_cast<QWidget*>(form.Text2),
                     static_cast<QWidget*>(form.MyFrame8), static_cast<QWidget*>(form.Label8),
                     static_cast<QWidget*>(form.Command9)}) {
    w->hide();
  }
  form.Timer4->stop();
}

void ClearCreationFields(Principale3Form& form) {
  form.Text4->clear();
  form.Text5->clear();
  form.Text6->clear();
  form.Label13->clear();
}

void PrepareCreation(WorkflowContext& ctx) {
  ctx.state.TotalAjouts = 0;
  ctx.state.TotalExistant = 0;
  HideOverlays(ctx.form);
  ClearCreationFields(ctx.form);
  ctx.form.Command7->setEnabled(false);
  ctx.form.Command8->setEnabled(false);
  ctx.form.Command6->setEnabled(false);
}

void PrepareComposition(WorkflowContext& ctx) {
  PrepareCreation(ctx);
  ctx.form.Command5->setEnabled(false);
}

void ShowNotice(WorkflowContext& ctx, const QString& title, const QString& text, MessageIcon icon) {
  ctx.platform.messages->Show({title, text, icon, MessageButtons::kOk, true});
}

void ShowEditFailure(WorkflowContext& ctx, const Status& status, RecordKind file,
                     bool partlyWritten) {
  EditOutcome outcome;
  outcome.status = status;
  outcome.file = file;
  outcome.partlyWritten = partlyWritten;
  // When EditFailureMessage gives nothing, no box is shown.
  if (const std::optional<MessageRequest> message =
          EditFailureMessage(ctx.dataFolder, outcome, EditedItem::kOther)) {
    ctx.platform.messages->Show(*message);
  }
}

QString AsStored(const QString& name, std::size_t width) {
  // The round trip through CP1252 yields what the record file reads back. CP1252 uses one byte per
  // character, so cutting bytes cuts characters: with width 5, "Crème brûlée" gives "Crème".
  std::string bytes = Utf8ToCp1252(name.toStdString());
  if (bytes.size() > width) bytes.resize(width);
  return QString::fromStdString(Cp1252ToUtf8(bytes));
}

void ApplyWidthRule(QTreeWidget* list, int column) {
  // A list without that column is left alone.
  if (list->columnCount() <= column) return;
  const int twips = list->topLevelItemCount() < 10 ? 3000 : 2720;
  list->header()->resizeSection(column, TwipsToPixels(twips));
}

void ShowCompositionColumnButtons(Principale3Form& form, int first, int second) {
  QTreeWidget* list = form.ListView2;
  // Only `second` is checked; when that column is missing, neither button is moved or shown.
  if (list->columnCount() <= second) return;
  LayColumnButton(form.MyButton8, list, first, 0);
  // MyButton9 reaches 30 twips past its section.
  LayColumnButton(form.MyButton9, list, second, 30);
}

void HideColumnButtons(Principale3Form& form) {
  form.MyButton8->hide();
  form.MyButton9->hide();
  form.MyButton11->hide();
}

void SetCompositionColumns(QTreeWidget* list, std::initializer_list<CompositionColumn> columns) {
  list->clear();
  // The list is cleared and set to zero columns first, so no old row or column survives into the
  // new layout.
  list->setColumnCount(0);
  list->setColumnCount(static_cast<int>(columns.size()));
  QStringList headers;
  for (const CompositionColumn& c : columns) headers << QString::fromUtf8(c.header);
  list->setHeaderLabels(headers);
  QHeaderView* header = list->header();
  // With a minimum of 0 and no stretch, each column keeps exactly the twips width given, however
  // narrow.
  header->setMinimumSectionSize(0);
  header->setStretchLastSection(false);
  int section = 0;
  for (const CompositionColumn& c : columns) {
    header->resizeSection(section, TwipsToPixels(c.widthTwips));
    // The alignment is kept on the header item; AppendCompositionRow reads it back to centre the
    // matching cells.
    list->headerItem()->setTextAlignment(
        section, (c.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    ++section;
  }
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, Qt::white);
  list->setPalette(palette);
}

void AppendCompositionRow(QTreeWidget* list, const QStringList& cells,
                          std::initializer_list<int> red) {
  // The item is built without a parent; addTopLevelItem hands it to the list, which then owns it.
  auto* item = new QTreeWidgetItem(cells);
  for (int c = 0; c < cells.size(); ++c) {
    // Only cells under a centred header are centred; the others keep the default alignment.
    if (list->headerItem()->textAlignment(c) & Qt::AlignHCenter) {
      item->setTextAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    }
  }
  for (int c : red) item->setForeground(c, Qt::red);
  list->addTopLevelItem(item);
}

void EnterAddMode(WorkflowContext& ctx) {
  ctx.state.ModeAjout = QStringLiteral("oui");
  HideOverlays(ctx.form);
  ClearCreationFields(ctx.form);
}

void DropCompositionLines(WorkflowContext& ctx) {
  FormState& state = ctx.state;
  state.TotalAjouts = 0;
  state.TotalExistant = 0;
  state.NbLignesExistantes = 0;
  ctx.form.Command10->hide();
  ctx.form.Command11->hide();
  ctx.form.MyButton13->hide();
}

bool HideForNamePrompt(Principale3Form& form) {
  const QString text = form.Text1->text();
  // Only the two exact prompt texts count; any typed name returns false and hides nothing.
  if (text != kRecipeNamePrompt && text != kMenuNamePrompt) return false;
  for (QWidget* w : {static_cast<QWidget*>(form.Frame8), static_cast<QWidget*>(form.Frame5),
                     static_cast<QWidget*>(form.Command13), static_cast<QWidget*>(form.Command14),
                     static_cast<QWidget*>(form.Command9), static_cast<QWidget*>(form.Combo1)}) {
    w->hide();
  }
  return true;
}

void HideForShortName(WorkflowContext& ctx, QWidget* picker) {
  Principale3Form& form = ctx.form;
  for (QWidget* w :
       {static_cast<QWidget*>(form.Command9), picker, static_cast<QWidget*>(form.Image8),
        static_cast<QWidget*>(form.Label4), static_cast<QWidget*>(form.MyFrame8)}) {
    w->hide();
  }
  // The rows shown are removed before the counters that describe them are zeroed.
  form.ListView2->clear();
  DropCompositionLines(ctx);
}

void OfferNewName(Principale3Form& form, QWidget* picker) {
  form.Timer7->stop();
  form.Label26->hide();
  form.ListView2->hide();
  HideColumnButtons(form);
  form.Command9->show();
  picker->hide();
  form.Label4->hide();
  form.MyFrame8->hide();
}

void ShowCompositionActions(Principale3Form& form, const QString& confirm, const QString& empty) {
  form.Command10->setText(confirm);
  form.Command11->setText(empty);
  for (QWidget* w : {static_cast<QWidget*>(form.Command10), static_cast<QWidget*>(form.Command11),
                     static_cast<QWidget*>(form.Label4), static_cast<QWidget*>(form.MyFrame8)}) {
    w->show();
  }
}

void DeleteLastCompositionRow(WorkflowContext& ctx) {
  Principale3Form& form = ctx.form;
  // The deleted item leaves the tree. On an empty list topLevelItem(-1) gives null and the delete
  // does nothing.
  delete form.ListView2->topLevelItem(form.ListView2->topLevelItemCount() - 1);
  // Example: with NbLignesExistantes 3 and 5 rows, one deletion leaves 4, so MyButton13 shows. A
  // second leaves 3, and the actions are hidden.
  if (form.ListView2->topLevelItemCount() == ctx.state.NbLignesExistantes) {
    form.Command10->hide();
    form.Command11->hide();
    form.MyButton13->hide();
  } else {
    form.MyButton13->show();
  }
}

QString NameToWrite(const Principale3Form& form) {
  return ToQString(std::string(NameToStore(ToStdString(form.Text1->text()))));
}

void ShowCompositionFailure(WorkflowContext& ctx, const QString& name, const EditOutcome& outcome) {
  // Only an invalid-argument refusal whose name CheckName flags for a forbidden character gets the
  // name message; every other outcome goes to ShowEditFailure.
  if (outcome.status.kind() == Status::Kind::kInvalidArgument &&
      CheckName(ToStdString(name)) == NameFault::kForbiddenCharacter) {
    ctx.platform.messages->Show(ForbiddenNameCharacterMessage(true));
    return;
  }
  ShowEditFailure(ctx, outcome);
}

void EmptyComposition(WorkflowContext& ctx, const QString& zeroCaption, QPushButton* rubric) {
  Principale3Form& form = ctx.form;
  ClearCreationFields(form);
  ctx.state.TotalAjouts = 0;
  // The running cost shows zeroCaption, matching the TotalAjouts just reset.
  ShowRunningCost(form, zeroCaption);
  form.Command10->hide();
  form.Command11->hide();
  form.ListView2->clear();
  // click() emits clicked, so the rubric's own handler redisplays it.
  rubric->click();
}

}  // namespace rgm
