// "Exporter en CSV..." (mnExporterCsv): the rubric shown (Ingrédients when
// none is) written as a spreadsheet file (csv/catalogue_export.h) where the
// user chooses in the platform's save dialog: "Ingrédients.csv",
// "Recettes.csv" or "Menus.csv" proposed in the desktop folder at first, then
// in the folder of the last export of the run. ".csv" is appended to a name
// chosen without it. The file is written whole through a temporary file
// (base/atomic_file.h): a failed export leaves an earlier file of that name
// as it was. The figures are those of the catalogue in memory, as the lists
// show them.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "catalogue/catalogue.h"
#include "windows/form/workflow_context.h"

namespace rgm {

class CsvExport : public QObject {
  Q_OBJECT
 public:
  explicit CsvExport(WorkflowContext& context, QObject* parent = nullptr);

  void Export();

 private:
  WorkflowContext& context_;
  QString lastFolder_;
};

}  // namespace rgm
