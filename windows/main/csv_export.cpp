/*
 * Builds the whole CSV content in memory from the catalogue first and only then asks where to save
 * it, so a rubric that cannot be read stops with the load error before any dialog. The chosen
 * folder is remembered in lastFolder_ for the rest of the run, and each outcome, failure or
 * success with its line count, ends in a message.
 */
#include "windows/main/csv_export.h"

#include <QDir>
#include <QFileInfo>

#include "csv/catalogue_export.h"
#include "csv/csv_writer.h"
#include "windows/form/catalogue_loads.h"
#include "platform/platform.h"

namespace rgm {

namespace {

const QString kSaveTitle = QStringLiteral("Destination de votre Export (CSV)...");
const QString kSaveFilter = QStringLiteral("Fichiers CSV (Tableur)|*.csv||*.csv*");

}  // namespace

CsvExport::CsvExport(WorkflowContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void CsvExport::Export() {
  const Rubric rubric = context_.state.CurrentRubric.value_or(Rubric::kIngredients);
  csv::ExportOutcome built;
  switch (rubric) {
    case Rubric::kIngredients:
      built = csv::ExportIngredients(context_.catalogue);
      break;
    case Rubric::kRecipes:
      built = csv::ExportRecipes(context_.catalogue);
      break;
    case Rubric::kMenus:
      built = csv::ExportMenus(context_.catalogue);
      break;
  }
  if (!built.ok()) {
    // The message names the rubric whose record file failed, not the one asked for: a failure in
    // the ingredient file reports Ingrédients whatever was exported, and any kind other than
    // ingredient or recipe line reports Menus.
    const Rubric failed = built.file == RecordKind::kIngredient   ? Rubric::kIngredients
                          : built.file == RecordKind::kRecipeLine ? Rubric::kRecipes
                                                                  : Rubric::kMenus;
    context_.platform.messages->Show({QString::fromUtf8(kLoadErrorTitle), LoadErrorText(failed),
                                      MessageIcon::kWarning, MessageButtons::kOk, false});
    return;
  }
  if (lastFolder_.isEmpty()) lastFolder_ = context_.platform.system->DesktopFolder();
  QString chosen = context_.platform.dialogs->GetSaveFileName(
      {kSaveTitle, lastFolder_, QString::fromStdString(csv::ExportFileName(rubric)),
       ParseFilter(kSaveFilter)});
  if (chosen.isEmpty()) return;
  // Case-insensitive, so "liste.CSV" stays as it is while "liste" becomes "liste.csv".
  if (!chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
    chosen += QStringLiteral(".csv");
  }
  // The folder is remembered before writing, so a failed write still sets where the next dialog
  // opens.
  lastFolder_ = QFileInfo(chosen).absolutePath();
  const Status written = csv::WriteCsvFile(ToPath(chosen), built.bytes);
  if (!written.ok()) {
    context_.platform.messages->Show(
        {QStringLiteral("Exportation Impossible..."),
         JoinLines({QStringLiteral("Le Fichier ne peut pas être Enregistré :"),
                    QDir::toNativeSeparators(chosen),
                    QStringLiteral("Vérifiez le Dossier choisi et la Place disponible.")}),
         MessageIcon::kWarning, MessageButtons::kOk, false});
    return;
  }
  context_.platform.messages->Show(
      {QStringLiteral("Exportation Terminée..."),
       JoinLines({QStringLiteral("%1 Ligne(s) Enregistrée(s) dans :").arg(built.records),
                  QDir::toNativeSeparators(chosen)}),
       MessageIcon::kInformation, MessageButtons::kOk, false});
}

}  // namespace rgm
