// "Importer des Prix (CSV)..." (mnImporterPrixCsv): the cook picks a
// supplier's price list (the platform's open dialog), and the window
// ImportPrixRGM shows, before anything is written, what it would change: one
// line per record of the file with the ingredient it names, its old price, its
// new price and the change in %, the names that match no ingredient and the
// prices that are not numbers with the reason. The columns of the names and
// of the prices are those the header names; when the header does not make
// them sure, the cook picks them in ComboNom and ComboPrix (the preview
// follows the choice).
//
// The cook ticks or unticks lines: ticked matched lines change prices,
// ticked unknown names become new ingredients (unticked by default).
// "Appliquer" (CommandAppliquer) runs every ticked price change as one edit
// (ChangeIngredientPrices) and then the new ingredients as another
// (CreateIngredients); the window then shows the catalogue again, the
// Ingrédients rubric open. "Annuler" (CommandAnnuler) closes the window and
// writes nothing. A file that cannot be read, or is not a price list, is
// refused with a French message and nothing is written.
//
// ImportPrixRGM is application-modal while it is open, so the catalogue it
// was built on cannot change under it; it runs no event loop of its own.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <vector>

#include "csv/csv_reader.h"
#include "csv/price_list.h"
#include "windows/editing/rubric_views.h"
#include "windows/form/workflow_context.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace rgm {

class PriceListImport : public QObject {
  Q_OBJECT
 public:
  PriceListImport(WorkflowContext& context, RubricViews views, QObject* parent = nullptr);
  ~PriceListImport() override;

  // The menu item: the open dialog, the reading, the preview window.
  void Import();

  // The preview window while it is open; null otherwise.
  QDialog* PreviewWindow() const { return window_.data(); }

  // The columns of the preview list (ListePrix).
  enum Column { kLine, kFileName, kIngredient, kOldPrice, kNewPrice, kChange, kState, kColumns };

 private:
  void OpenPreview(const QString& path);
  void BuildWindow(const QString& path);
  void FillPreview();
  void ChooseColumns();
  void Apply();
  // The one place where the window shows the catalogue again after an edit
  // of the import; false when the edit did not go through.
  bool AfterEdit(const EditOutcome& outcome);

  WorkflowContext& context_;
  RubricViews views_;
  QString lastFolder_;
  csv::CsvTable table_;
  csv::ColumnChoice columns_;
  std::vector<csv::PreviewLine> lines_;
  QPointer<QDialog> window_;
  QTreeWidget* list_ = nullptr;
  QComboBox* nameCombo_ = nullptr;
  QComboBox* priceCombo_ = nullptr;
  QLabel* summary_ = nullptr;
};

}  // namespace rgm
