/*
 * Shared helpers for the creation and composition screens of Principale3Form. They hide or show
 * groups of widgets, reset the running totals kept in FormState, and lay the cost banner and the
 * column buttons over their targets. They also set up the composition list's columns and rows and
 * turn a failed edit's Status into a French message through the platform's message service. Most
 * take a WorkflowContext, which gives access to the form, its state, the platform services and the
 * data and settings folders. Sizes are given in twips and turned into pixels with TwipsToPixels.
 */
#include "editing/creation_common.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "base/paths.h"
#include "catalogue/cp1252.h"
#include "catalogue/names.h"
#include "catalogue/record_format.h"
#include "editing/name_entry.h"
#include "mainform/twips.h"

namespace rgm {
namespace {

// Top-left corner of `widget` in the coordinates of `parent`.
QPoint TopLeftIn(const QWidget* widget, const QWidget* parent) {
  // Without a parent, the widget's own position is returned. Otherwise the corner goes through
  // global coordinates, so `widget` may sit in any nested container of `parent`.
  if (parent == nullptr) return widget->pos();
  return parent->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
}

// Lays MyFrame8 over `label`, 50 twips further left and 50 twips wider, with
// the label's text.
void LayCostBanner(Principale3Form& form, QLabel* label) {
  form.MyFrame8->setCaption(label->text());
  // The banner's parent may differ from the label's, so the label's corner is mapped into the
  // banner's parent before the banner is placed.
  const QPoint at = TopLeftIn(label, form.MyFrame8->parentWidget());
  form.MyFrame8->setGeometry(at.x() - TwipsToPixels(50), at.y(), label->width() + TwipsToPixels(50),
                             form.MyFrame8->height());
  // Raised so the banner draws above the label it covers.
  form.MyFrame8->raise();
}

// Puts `button` over header section `section` of `list`, with that section's title. It sits 50
// twips in from the list's left plus the section's position and 20 twips down, and is as wide as
// the section plus `widthExtra` twips.
void LayColumnButton(QPushButton* button, QTreeWidget* list, int section, int widthExtra) {
  const QHeaderView* header = list->header();
  const QPoint at = TopLeftIn(list, button->parentWidget());
  button->setText(list->headerItem()->text(section));
  button->setGeometry(at.x() + TwipsToPixels(50) + header->sectionPosition(section),
                      at.y() + TwipsToPixels(20),
                      header->sectionSize(section) + TwipsToPixels(widthExtra), button->height());
  button->show();
  button->raise();
}

}  // namespace

void SetNameText(Principale3Form& form, const QString& text) {
  // This branch makes textChanged reach its handlers even when `text` equals the current text.
  if (form.Text1->text() == text) {
    emit form.Text1->textChanged(text);
  } else {
    form.Text1->setText(text);
  }
}

// The current kind is read from Command7's caption, so changing that caption changes the answer.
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

// Both running totals are reset before the overlays are hidden and the fields cleared; then
// Command7, Command8 and Command6 are disabled.
void PrepareCreation(WorkflowContext& ctx) {
  ctx.state.TotalAjouts = 0;
  ctx.state.TotalExistant = 0;
  HideOverlays(ctx.form);
  ClearCreationFields(ctx.form);
  ctx.form.Command7->setEnabled(false);
  ctx.form.Command8->setEnabled(false);
  ctx.form.Command6->setEnabled(false);
}

// The same reset as for creation, with Command5 disabled as well.
void PrepareComposition(WorkflowContext& ctx) {
  PrepareCreation(ctx);
  ctx.form.Command5->setEnabled(false);
}

void ShowNotice(WorkflowContext& ctx, const QString& title, const QString& text, MessageIcon icon) {
  // Always a single OK button.
  ctx.platform.messages->Show({title, text, icon, MessageButtons::kOk, true});
}

namespace {

const char* FileName(RecordKind file) {
  switch (file) {
    case RecordKind::kIngredient:
      return kIngredientsFileName;
    case RecordKind::kRecipeLine:
      return kRecipesFileName;
    case RecordKind::kMenuLine:
      return kMenusFileName;
    case RecordKind::kSellingPrice:
      return kSellingPricesFileName;
  }
  // Reached only for a value outside the four enumerators, which falls back to the ingredients
  // file.
  return kIngredientsFileName;
}

const char* FileLabel(RecordKind file) {
  switch (file) {
    case RecordKind::kIngredient:
      return "Ingrédients";
    case RecordKind::kRecipeLine:
      return "Recettes";
    case RecordKind::kMenuLine:
      return "Menus";
    case RecordKind::kSellingPrice:
      return "Prix de Vente";
  }
  // Same fallback as FileName for a value outside the enumerators.
  return "Ingrédients";
}

QString FilePathText(const std::filesystem::path& dataFolder, RecordKind file) {
  return QString::fromStdString(PathText(dataFolder / FileName(file)));
}

// The two lines that open every write-failure message, then `outcome`.
QString WriteFailureLines(const std::filesystem::path& dataFolder, RecordKind file,
                          const QString& outcome) {
  return JoinLines({
      QStringLiteral("Impossible d'Écrire dans le Fichier (%1)...!")
          .arg(FilePathText(dataFolder, file)),
      QStringLiteral("Le Disque est peut-être Plein, ou le Fichier Protégé en Écriture..."),
      outcome,
  });
}

}  // namespace

QString WriteFailureText(const std::filesystem::path& dataFolder, RecordKind file) {
  return WriteFailureLines(
      dataFolder, file,
      QStringLiteral("Rien n'a été Enregistré, votre Base de Données est restée telle qu'elle "
                     "était..."));
}

QString PartlyWrittenText(const std::filesystem::path& dataFolder, RecordKind file) {
  return WriteFailureLines(dataFolder, file,
                           QStringLiteral("Une Partie seulement de cette Modification a pu être "
                                          "Enregistrée, Vérifiez vos Recettes et vos Menus..."));
}

QString NumberTooLargeText() {
  return JoinLines({
      QStringLiteral("Ce Nombre est trop Grand pour être Enregistré...!"),
      QStringLiteral("Rien n'a été Enregistré, votre Base de Données est restée telle qu'elle "
                     "était..."),
  });
}

void ShowEditFailure(WorkflowContext& ctx, const Status& status, RecordKind file,
                     bool partlyWritten) {
  // The message depends on the status kind: nothing for kOk, the too-large text for
  // kNumberDoesNotFit, an error box for kCorrupt, and for kIoError either the partly written or
  // the nothing written text. Every other kind is reported as an element that no longer exists.
  switch (status.kind()) {
    case Status::Kind::kOk:
      return;
    case Status::Kind::kNumberDoesNotFit:
      ShowNotice(ctx, kNumberTooLargeTitle, NumberTooLargeText(), MessageIcon::kWarning);
      return;
    case Status::Kind::kCorrupt:
      // The corrupt-data message names the file by its label, not by its path.
      ShowNotice(
          ctx, QStringLiteral("Erreur Irrécupérable..."),
          JoinLines({
              QStringLiteral("Cette Sauvegarde ou ce Fichier de Données (%1) semble être "
                             "Corompu...!")
                  .arg(QString::fromUtf8(FileLabel(file))),
              QStringLiteral("Ces Données sont Inutilisables, vous devez Importer une Sauvegarde "
                             "Réalisée par son soins..."),
              QStringLiteral("ou Choisir une Sauvegarde Automatique dans le Menu Principal"),
              QStringLiteral("en Cliquant sur (Sauvegarde des Données)..."),
          }),
          MessageIcon::kError);
      return;
    case Status::Kind::kIoError:
      ShowNotice(ctx, kWriteFailureTitle,
                 partlyWritten ? PartlyWrittenText(ctx.dataFolder, file)
                               : WriteFailureText(ctx.dataFolder, file),
                 MessageIcon::kWarning);
      return;
    default:
      ShowNotice(ctx, QStringLiteral("Modification Impossible..."),
                 QStringLiteral("Cet Élément n'existe plus dans votre Base de Données, rien n'a "
                                "été Enregistré..."),
                 MessageIcon::kWarning);
      return;
  }
}

QString AsStored(const QString& name, std::size_t width) {
  // Width counts CP1252 bytes, and each CP1252 character is one byte, so cutting bytes cuts
  // characters: with width 3, "Crème" gives "Crè". Converting back yields the name cut to that
  // width.
  std::string bytes = Utf8ToCp1252(name.toStdString());
  if (bytes.size() > width) bytes.resize(width);
  return QString::fromStdString(Cp1252ToUtf8(bytes));
}

QString ProgramFolderOf(const WorkflowContext& ctx) {
  // The program folder is taken to be the data folder's parent.
  return QString::fromStdString(PathText(ctx.dataFolder.parent_path()));
}

QString SettingsFolderOf(const WorkflowContext& ctx) {
  // An empty settings folder falls back to the program folder.
  return ctx.settingsFolder.isEmpty() ? ProgramFolderOf(ctx) : ctx.settingsFolder;
}

void ShowRunningCost(Principale3Form& form, const QString& caption) {
  form.Label4->setText(caption);
  // adjustSize comes first because the banner takes its width from the label.
  form.Label4->adjustSize();
  LayCostBanner(form, form.Label4);
}

void ShowCostCaption(Principale3Form& form, const QString& caption, bool visible) {
  form.Label8->setText(caption);
  form.Label8->adjustSize();
  form.Label8->setVisible(visible);
  LayCostBanner(form, form.Label8);
  // The label and the banner share one visibility.
  form.MyFrame8->setVisible(visible);
}

void ApplyWidthRule(QTreeWidget* list, int column) {
  if (list->columnCount() <= column) return;
  // A list lacking the column is left alone. Fewer than 10 rows gives 3000 twips, and 10 or more
  // gives 2720: 9 rows → 3000, 10 rows → 2720.
  const int twips = list->topLevelItemCount() < 10 ? 3000 : 2720;
  list->header()->resizeSection(column, TwipsToPixels(twips));
}

void ShowCompositionColumnButtons(Principale3Form& form, int first, int second) {
  QTreeWidget* list = form.ListView2;
  // Only the second column's presence is checked before both buttons are laid; MyButton9 gets 30
  // extra twips of width.
  if (list->columnCount() <= second) return;
  LayColumnButton(form.MyButton8, list, first, 0);
  LayColumnButton(form.MyButton9, list, second, 30);
}

void HideColumnButtons(Principale3Form& form) {
  form.MyButton8->hide();
  form.MyButton9->hide();
  form.MyButton11->hide();
}

void SetCompositionColumns(QTreeWidget* list, std::initializer_list<CompositionColumn> columns) {
  list->clear();
  list->setColumnCount(0);
  list->setColumnCount(static_cast<int>(columns.size()));
  QStringList headers;
  for (const CompositionColumn& c : columns) headers << QString::fromUtf8(c.header);
  list->setHeaderLabels(headers);
  QHeaderView* header = list->header();
  // A minimum of 0 and no stretching let each section keep exactly its given width, even a very
  // narrow one.
  header->setMinimumSectionSize(0);
  header->setStretchLastSection(false);
  int section = 0;
  for (const CompositionColumn& c : columns) {
    header->resizeSection(section, TwipsToPixels(c.widthTwips));
    list->headerItem()->setTextAlignment(
        section, (c.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    ++section;
  }
  // The list's base is painted white whatever the style.
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, Qt::white);
  list->setPalette(palette);
}

void AppendCompositionRow(QTreeWidget* list, const QStringList& cells,
                          std::initializer_list<int> red) {
  auto* item = new QTreeWidgetItem(cells);
  for (int c = 0; c < cells.size(); ++c) {
    // A cell is centred only if SetCompositionColumns centred its header section; the columns
    // listed in `red` get red text.
    if (list->headerItem()->textAlignment(c) & Qt::AlignHCenter) {
      item->setTextAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    }
  }
  for (int c : red) item->setForeground(c, Qt::red);
  // The list takes ownership of the item.
  list->addTopLevelItem(item);
}

void EnterAddMode(WorkflowContext& ctx) {
  // Add mode is flagged by the text "oui" in ModeAjout.
  ctx.state.ModeAjout = QStringLiteral("oui");
  HideOverlays(ctx.form);
  ClearCreationFields(ctx.form);
}

void DropCompositionLines(WorkflowContext& ctx) {
  FormState& s = ctx.state;
  s.TotalAjouts = 0;
  s.TotalExistant = 0;
  // The existing-line count is zeroed with the totals, so DeleteLastCompositionRow afterwards
  // treats every remaining row as added.
  s.NbLignesExistantes = 0;
  ctx.form.Command10->hide();
  ctx.form.Command11->hide();
  ctx.form.MyButton13->hide();
}

bool HideForNamePrompt(Principale3Form& f) {
  const QString text = f.Text1->text();
  // Returns false and hides nothing unless Text1 still shows the recipe or menu name prompt.
  if (text != kRecipeNamePrompt && text != kMenuNamePrompt) return false;
  for (QWidget* w : {static_cast<QWidget*>(f.Frame8), static_cast<QWidget*>(f.Frame5),
                     static_cast<QWidget*>(f.Command13), static_cast<QWidget*>(f.Command14),
                     static_cast<QWidget*>(f.Command9), static_cast<QWidget*>(f.Combo1)}) {
    w->hide();
  }
  return true;
}

// Besides hiding widgets, this empties ListView2 and resets the totals and the existing-line count
// through DropCompositionLines.
void HideForShortName(WorkflowContext& ctx, QWidget* picker) {
  Principale3Form& f = ctx.form;
  for (QWidget* w : {static_cast<QWidget*>(f.Command9), picker, static_cast<QWidget*>(f.Image8),
                     static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.MyFrame8)}) {
    w->hide();
  }
  f.ListView2->clear();
  DropCompositionLines(ctx);
}

void OfferNewName(Principale3Form& f, QWidget* picker) {
  f.Timer7->stop();
  f.Label26->hide();
  f.ListView2->hide();
  HideColumnButtons(f);
  f.Command9->show();
  picker->hide();
  f.Label4->hide();
  f.MyFrame8->hide();
}

void ShowCompositionActions(Principale3Form& f, const QString& confirm, const QString& empty) {
  f.Command10->setText(confirm);
  f.Command11->setText(empty);
  for (QWidget* w : {static_cast<QWidget*>(f.Command10), static_cast<QWidget*>(f.Command11),
                     static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.MyFrame8)}) {
    w->show();
  }
}

void DeleteLastCompositionRow(WorkflowContext& ctx) {
  Principale3Form& f = ctx.form;
  // On an empty list, topLevelItem(-1) is null and the delete does nothing; deleting an item takes
  // it out of the list.
  delete f.ListView2->topLevelItem(f.ListView2->topLevelItemCount() - 1);
  // When the count is back to the lines that existed before, no added line is left, so the
  // confirm, empty and MyButton13 controls hide; otherwise MyButton13 stays shown.
  if (f.ListView2->topLevelItemCount() == ctx.state.NbLignesExistantes) {
    f.Command10->hide();
    f.Command11->hide();
    f.MyButton13->hide();
  } else {
    f.MyButton13->show();
  }
}

QString NameToWrite(const Principale3Form& form) {
  // Returns the name that NameToStore gives for Text1's current text.
  return Q(std::string(NameToStore(U(form.Text1->text()))));
}

void ShowCompositionFailure(WorkflowContext& ctx, const QString& name, const EditOutcome& outcome) {
  // An invalid argument caused by a forbidden character in `name` gets its own message; any other
  // failure goes to ShowEditFailure.
  if (outcome.status.kind() == Status::Kind::kInvalidArgument &&
      CheckName(U(name)) == NameFault::kForbiddenCharacter) {
    ctx.platform.messages->Show(ForbiddenNameCharacterMessage(true));
    return;
  }
  ShowEditFailure(ctx, outcome);
}

void EmptyComposition(WorkflowContext& ctx, const QString& zeroCaption, QPushButton* rubric) {
  Principale3Form& f = ctx.form;
  ClearCreationFields(f);
  ctx.state.TotalAjouts = 0;
  ShowRunningCost(f, zeroCaption);
  f.Command10->hide();
  f.Command11->hide();
  f.ListView2->clear();
  // Clicked last, so the rubric's handler runs on an emptied list and a zero total.
  rubric->click();
}

}  // namespace rgm
