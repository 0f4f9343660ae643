/*
 * Imports a supplier's CSV price list into the catalogue. Import asks for a file, OpenPreview
 * reads it, detects the name and price columns and reloads the catalogue, BuildWindow creates a
 * modal dialog, and FillPreview matches each row against the catalogue and lists it with a check
 * box. ChooseColumns rebuilds the preview after the user picks other columns; Apply reads the
 * check boxes back into a copy of lines_ and writes the ticked price changes, then the ticked new
 * ingredients. The list items keep the order of lines_, which Apply relies on to pair them by
 * index.
 */
#include "windows/editing/price_list_import.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "catalogue/costs.h"
#include "catalogue/edits.h"
#include "windows/form/after_edit.h"
#include "windows/form/catalogue_loads.h"
#include "windows/form/form_widgets.h"
#include "windows/form/widget_kit.h"
#include "platform/platform.h"

namespace rgm {

namespace {

using csv::PreviewLine;
using Kind = PreviewLine::Kind;
using form::Button;
using form::Label;
using form::ReportList;

const QString kOpenTitle = QStringLiteral("Liste de Prix de votre Fournisseur...");
const QString kOpenFilter =
    QStringLiteral("Fichiers CSV (Liste de Prix)|*.csv;*.txt||*.csv*|Tous les Fichiers|*");
const QString kRefusedTitle = QStringLiteral("Liste de Prix Illisible...");

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

// "A", "B", ... "Z", "AA": the column names of the spreadsheets.
QString ColumnLetters(std::size_t c) {
  QString letters;
  for (std::size_t n = c + 1; n > 0; n = (n - 1) / 26) {
    letters.prepend(QChar(static_cast<char16_t>(u'A' + (n - 1) % 26)));
  }
  return letters;
}

// Three lines: a fixed title, the reason for the fault, and the statement that nothing changed;
// faults outside the listed ones get a generic reason.
QString RefusalText(const csv::CsvReadOutcome& read) {
  QString why;
  switch (read.fault) {
    case csv::CsvFault::kNotText:
      why = QStringLiteral("Ce Fichier ne contient pas de Texte : ce n'est pas un Fichier CSV.");
      break;
    case csv::CsvFault::kUnclosedQuote:
      why = QStringLiteral("Un Guillemet ouvert à la Ligne %1 n'est jamais refermé.")
                .arg(read.faultLine);
      break;
    case csv::CsvFault::kNotATable:
      why = QStringLiteral(
          "Aucune Ligne ne comporte deux Colonnes séparées par « ; », « , » ou une Tabulation.");
      break;
    case csv::CsvFault::kTooLarge:
      why = QStringLiteral("Ce Fichier est bien trop gros pour une Liste de Prix.");
      break;
    default:
      why = QStringLiteral("Ce Fichier ne peut pas être Lu.");
      break;
  }
  return JoinLines({QStringLiteral("Impossible de Lire cette Liste de Prix...!"), why,
                    QStringLiteral("Rien n'a été Modifié.")});
}

QString StateText(const PreviewLine& l) {
  switch (l.kind) {
    case Kind::kMatched:
      return QStringLiteral("Trouvé");
    case Kind::kAccentMatch:
      return QStringLiteral("Trouvé sans tenir compte des Accents : à Vérifier");
    case Kind::kDuplicate:
      return QStringLiteral("Ingrédient déjà plus haut dans le Fichier");
    case Kind::kUnmatched:
      return QStringLiteral("Inconnu : Cocher pour l'Ajouter aux Ingrédients");
    case Kind::kNotANumber:
      return QStringLiteral("Prix Illisible (%1)").arg(Utf8(l.reason));
    case Kind::kNoName:
      return QStringLiteral("Sans Nom");
    case Kind::kBadName:
      return QStringLiteral(
          "Inconnu, et ce Nom ne peut pas être Enregistré (Retour à la Ligne "
          "ou Tabulation)");
  }
  return {};
}

QString ChangeText(const PreviewLine& l) {
  // No percentage gives an empty cell. One decimal with a comma, and a plus sign only above zero:
  // 12.34 gives "+12,3 %", -5 gives "-5,0 %" and 0 gives "0,0 %".
  if (!l.changePercent) return {};
  QString t = QString::number(*l.changePercent, 'f', 1).replace(u'.', u',');
  if (*l.changePercent > 0) t.prepend(u'+');
  return t + QStringLiteral(" %");
}

}  // namespace

PriceListImport::PriceListImport(WorkflowContext& context, RubricViews views, QObject* parent)
    : QObject(parent), context_(context), views_(std::move(views)) {}

PriceListImport::~PriceListImport() {
  // window_ is tested before deleting, since a closed dialog deletes itself (WA_DeleteOnClose).
  if (window_) delete window_.data();
}

void PriceListImport::Import() {
  // The first import starts in the home folder, later ones in the folder of the last chosen file.
  if (lastFolder_.isEmpty()) lastFolder_ = context_.platform.system->HomeFolder();
  const QString chosen = context_.platform.dialogs->GetOpenFileName(
      {kOpenTitle, lastFolder_, QString(), ParseFilter(kOpenFilter)});
  // A cancelled file dialog leaves everything as it was.
  if (chosen.isEmpty()) return;
  lastFolder_ = QFileInfo(chosen).absolutePath();
  OpenPreview(chosen);
}

void PriceListImport::OpenPreview(const QString& path) {
  const csv::CsvReadOutcome read = csv::ReadCsvFile(ToPath(path));
  // A file that cannot be read only shows the warning; table_, columns_ and the catalogue are not
  // touched.
  if (!read.ok()) {
    context_.platform.messages->Show(
        {kRefusedTitle, RefusalText(read), MessageIcon::kWarning, MessageButtons::kOk, false});
    return;
  }
  // The table and the detected columns are kept so that ChooseColumns can rebuild the preview
  // without reading the file again.
  table_ = read.table;
  columns_ = csv::FindColumns(table_);
  // The preview is built on the catalogue as the files hold it now.
  LoadAllIntoForm(context_);
  BuildWindow(path);
  FillPreview();
  window_->show();
}

void PriceListImport::BuildWindow(const QString& path) {
  // A preview still open from an earlier import is deleted before the new one is built.
  if (window_) delete window_.data();
  auto* w = new QDialog(context_.form.window);
  window_ = w;
  w->setObjectName(QStringLiteral("ImportPrixRGM"));
  w->setWindowTitle(QStringLiteral("Importer des Prix : ") + QFileInfo(path).fileName());
  w->setWindowModality(Qt::ApplicationModal);
  w->setAttribute(Qt::WA_DeleteOnClose);
  ResizeTwips(w, 13200, 7800);

  Label(w, "LabelColonnes", QStringLiteral("Colonne des Noms :"), 120, 120, 1800, 315);
  nameCombo_ = Make<QComboBox>(w, "ComboNom");
  PlaceTwips(nameCombo_, 1950, 90, 4200, 315);
  Label(w, "LabelPrix", QStringLiteral("Colonne des Prix :"), 6400, 120, 1800, 315);
  priceCombo_ = Make<QComboBox>(w, "ComboPrix");
  PlaceTwips(priceCombo_, 8250, 90, 4200, 315);
  // Each column is listed in both combos by letter, followed by its header cell when a header
  // record exists and that cell is not empty.
  const std::size_t columns = csv::ColumnCount(table_);
  const std::vector<std::string>* header =
      columns_.headerRecord ? &table_.records[*columns_.headerRecord].fields : nullptr;
  for (std::size_t c = 0; c < columns; ++c) {
    QString caption = QStringLiteral("Colonne ") + ColumnLetters(c);
    if (header && c < header->size() && !(*header)[c].empty()) {
      caption += QStringLiteral(" : ") + Utf8((*header)[c]);
    }
    nameCombo_->addItem(caption);
    priceCombo_->addItem(caption);
  }
  // A column that was not detected leaves its combo with no selection (-1).
  nameCombo_->setCurrentIndex(columns_.nameColumn ? static_cast<int>(*columns_.nameColumn) : -1);
  priceCombo_->setCurrentIndex(columns_.priceColumn ? static_cast<int>(*columns_.priceColumn) : -1);
  connect(nameCombo_, &QComboBox::activated, this, &PriceListImport::ChooseColumns);
  connect(priceCombo_, &QComboBox::activated, this, &PriceListImport::ChooseColumns);

  summary_ = Label(w, "LabelResume", QString(), 120, 500, 12960, 315);
  list_ = ReportList(w, "ListePrix", 120, 900, 12960, 6000);
  list_->setColumnCount(kColumns);
  list_->setHeaderLabels({QStringLiteral("Ligne"), QStringLiteral("Désignation du Fichier"),
                          QStringLiteral("Ingrédient"), QStringLiteral("Ancien Prix"),
                          QStringLiteral("Nouveau Prix"), QStringLiteral("Variation"),
                          QStringLiteral("État")});
  const int widths[kColumns] = {700, 3000, 2600, 1300, 1300, 1100, 2900};
  // Widths are given in twips and divided by 15: 3000 gives 200 pixels.
  for (int c = 0; c < kColumns; ++c) list_->setColumnWidth(c, widths[c] / 15);

  QPushButton* apply =
      Button(w, "CommandAppliquer", QStringLiteral("Appliquer"), 9000, 7100, 1900, 450);
  QPushButton* cancel =
      Button(w, "CommandAnnuler", QStringLiteral("Annuler"), 11100, 7100, 1900, 450);
  connect(apply, &QPushButton::clicked, this, &PriceListImport::Apply);
  connect(cancel, &QPushButton::clicked, w, &QDialog::close);
}

void PriceListImport::ChooseColumns() {
  // A combo with no selection keeps the column already chosen.
  if (nameCombo_->currentIndex() >= 0) {
    columns_.nameColumn = static_cast<std::size_t>(nameCombo_->currentIndex());
  }
  if (priceCombo_->currentIndex() >= 0) {
    columns_.priceColumn = static_cast<std::size_t>(priceCombo_->currentIndex());
  }
  // Once the user has chosen, the columns count as sure and the summary's warning is dropped.
  columns_.sure = true;
  FillPreview();
}

void PriceListImport::FillPreview() {
  // The preview is rebuilt from the catalogue each time, so ticks return to the values
  // BuildPricePreview gives.
  lines_ = csv::BuildPricePreview(context_.catalogue, table_, columns_);
  list_->clear();
  int matched = 0, unmatched = 0, refused = 0;
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<int>(lines_.size()));
  for (const PreviewLine& l : lines_) {
    auto* item = new QTreeWidgetItem;
    item->setText(kLine, QString::number(l.fileLine));
    item->setText(kFileName, Utf8(l.name));
    item->setText(kIngredient, Utf8(l.ingredientName));
    item->setText(kOldPrice, Utf8(l.oldPrice));
    // A row whose price gave no value shows the raw cell; otherwise the price as money text, or as
    // parsed when that formatting yields nothing.
    item->setText(kNewPrice, l.newPrice.empty() ? Utf8(l.priceCell)
                                                : Utf8(MoneyText(l.newPrice).value_or(l.newPrice)));
    item->setText(kChange, ChangeText(l));
    item->setText(kState, StateText(l));
    // Rows with an unreadable price, no name or a name that cannot be stored get no check box, so
    // Apply can never tick them.
    if (l.kind != Kind::kNotANumber && l.kind != Kind::kNoName && l.kind != Kind::kBadName) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(kLine, l.ticked ? Qt::Checked : Qt::Unchecked);
    } else {
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    // Duplicates and accent matches count in none of the three totals.
    if (l.kind == Kind::kMatched) ++matched;
    if (l.kind == Kind::kUnmatched) ++unmatched;
    if (l.kind == Kind::kNotANumber || l.kind == Kind::kNoName || l.kind == Kind::kBadName) {
      ++refused;
    }
    items.append(item);
  }
  list_->addTopLevelItems(items);
  QString summary = QStringLiteral(
                        "%1 Ingrédient(s) trouvé(s), %2 Nom(s) inconnu(s), %3 Ligne(s) "
                        "sans Prix lisible.")
                        .arg(matched)
                        .arg(unmatched)
                        .arg(refused);
  if (!columns_.sure) {
    summary.prepend(QStringLiteral("Vérifiez les Colonnes des Noms et des Prix ! "));
  }
  summary_->setText(summary);
}

void PriceListImport::Apply() {
  // A copy is ticked, so lines_ keeps the ticks the preview was built with.
  std::vector<PreviewLine> chosen = lines_;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(i));
    chosen[i].ticked =
        (item->flags() & Qt::ItemIsUserCheckable) && item->checkState(kLine) == Qt::Checked;
  }
  const std::vector<PriceChange> changes = csv::TickedPriceChanges(chosen);
  const std::vector<NewIngredient> added = csv::TickedNewIngredients(chosen);
  // With nothing ticked the notice is shown and the dialog stays open.
  if (changes.empty() && added.empty()) {
    context_.platform.messages->Show(
        {QStringLiteral("Aucune Ligne Cochée..."),
         QStringLiteral("Cochez les Prix à Mettre à Jour, puis Cliquez sur (Appliquer)."),
         MessageIcon::kInformation, MessageButtons::kOk, false});
    return;
  }
  // The dialog is closed before any file is written.
  window_->close();
  // Prices are written first; a failure there stops before any ingredient is created and before
  // the summary message.
  if (!changes.empty() &&
      !AfterEdit(ChangeIngredientPrices(context_.dataFolder, context_.catalogue, changes))) {
    return;
  }
  if (!added.empty() &&
      !AfterEdit(CreateIngredients(context_.dataFolder, context_.catalogue, added))) {
    return;
  }
  context_.platform.messages->Show(
      {QStringLiteral("Prix Mis à Jour..."),
       QStringLiteral("%1 Prix Mis à Jour, %2 Ingrédient(s) Ajouté(s).")
           .arg(changes.size())
           .arg(added.size()),
       MessageIcon::kInformation, MessageButtons::kOk, false});
}

// Runs the shared after-edit handling for ingredients, shows the Ingredients rubric when
// views_.open is set, and reports success only when the outcome itself is ok as well.
bool PriceListImport::AfterEdit(const EditOutcome& outcome) {
  if (!rgm::AfterEdit(context_, outcome, EditedItem::kIngredient)) return false;
  if (views_.open) views_.open(Rubric::kIngredients);
  return outcome.ok();
}

}  // namespace rgm
