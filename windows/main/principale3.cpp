/*
 * Runs the main window: the constructor builds the form on the workflow context, then creates
 * every workflow on that context and wires them together. Load performs the start-up in a fixed
 * order and returns false after ending the program when another instance runs or the user is a
 * guest. Clicking Command12 during Load runs ReadyState, which resets the buttons and selection
 * lists and loads Convertion2. The start-up data check and the full reload then wait on timers,
 * which RunStartupCheck and RunStartupSteps can run early. The window refuses close requests.
 */
#include "windows/main/principale3.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "windows/editing/deletions.h"
#include "windows/editing/in_place_editing.h"
#include "windows/editing/ingredient_creation.h"
#include "windows/editing/menu_composition.h"
#include "windows/editing/price_list_import.h"
#include "windows/editing/recipe_composition.h"
#include "windows/editing/selling_price_entry.h"
#include "windows/main/backup_menu.h"
#include "windows/main/convertion.h"
#include "windows/main/csv_export.h"
#include "windows/main/expliq_dem.h"
#include "windows/main/help.h"
#include "windows/main/list_interaction.h"
#include "windows/main/rubrics.h"
#include "windows/main/site_links.h"
#include "windows/main/startup.h"
#include "windows/main/user_data_folder.h"
#include "windows/main/window_behaviour.h"
#include "platform/platform.h"
#include "windows/print/print_entries.h"

namespace rgm {

// The form is built first because the workflows read its widgets when they are created and
// connected.
Principale3::Principale3(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  context_.form.Build(this);
  CreateWorkflows();
  ConnectWorkflows();
}

void Principale3::CreateWorkflows() {
  // Rubrics, ListInteraction, CsvExport, Help and SiteLinks are QObject children of the window and
  // go with it. The other workflows are held by unique_ptr.
  rubrics_ = new Rubrics(context_, this);
  listInteraction_ = new ListInteraction(context_, this);
  convertion2_ = std::make_unique<Convertion2>(context_, this);
  // BackupMenu takes a reference to Convertion2, so Convertion2 must be created before it.
  backupMenu_ = std::make_unique<BackupMenu>(context_, *convertion2_, this);
  behaviour_ = std::make_unique<WindowBehaviour>(context_, this);
  // The editing workflows show the rubrics again through these.
  RubricViews views;
  // The lambdas capture this and read the members only when called, after every workflow exists.
  views.open = [this](Rubric rubric) { rubrics_->ShowAgain(rubric); };
  views.chooseRecipe = [this] { rubrics_->ChooseRecipe(); };
  views.chooseMenu = [this] { rubrics_->ChooseMenu(); };
  views.clickList = [this] { listInteraction_->Click(); };
  inPlaceEditing_ = std::make_unique<InPlaceEditing>(context_, views);
  deletions_ = std::make_unique<Deletions>(context_, views);
  ingredientCreation_ = std::make_unique<IngredientCreation>(context_);
  recipeComposition_ = std::make_unique<RecipeComposition>(context_);
  menuComposition_ = std::make_unique<MenuComposition>(context_);
  priceListImport_ = std::make_unique<PriceListImport>(context_, views);
  csvExport_ = new CsvExport(context_, this);
  sellingPriceEntry_ = std::make_unique<SellingPriceEntry>(context_);
  // After the window's drag handles: the help sees a press first.
  help_ = new Help(context_, this);
  siteLinks_ = new SiteLinks(context_, this);
}

void Principale3::ConnectWorkflows() {
  Principale3Form& form = context_.form;
  // Rubrics::Open calls this gate first, so a rubric opens only once the start-up check of
  // Convertion2 has run or succeeds now.
  rubrics_->SetDataGate([this] { return convertion2_->EnsureStartupCheck(); });
  connect(form.Command4, &QPushButton::clicked, convertion2_.get(), &Convertion2::StartExit);
  connect(form.mnQ, &QAction::triggered, convertion2_.get(), &Convertion2::StartExit);
  connect(form.Command12, &QPushButton::clicked, this, &Principale3::ReadyState);
  ConnectPrintEntries(form, this);
  rubrics_->SetRecipeForMenuHandler([this] { menuComposition_->AddRecipe(); });
  // The price list and the export read the catalogue: the start-up data
  // check comes first, as for a rubric.
  auto dataReady = [this] {
    if (convertion2_->EnsureStartupCheck()) return true;
    ShowBackupMessage(context_.platform, DataNotReadyMessage());
    return false;
  };
  connect(form.mnImporterPrixCsv, &QAction::triggered, this, [this, dataReady] {
    if (dataReady()) priceListImport_->Import();
  });
  connect(form.mnExporterCsv, &QAction::triggered, this, [this, dataReady] {
    if (dataReady()) csvExport_->Export();
  });
}

Principale3::~Principale3() {
  // The workflows go before the form they work on.
  priceListImport_.reset();
  menuComposition_.reset();
  recipeComposition_.reset();
  ingredientCreation_.reset();
  deletions_.reset();
  inPlaceEditing_.reset();
  // welcome_ is a QPointer, null once the welcome window is gone, so only a live window is deleted
  // here.
  if (welcome_) delete welcome_.data();
}

ExpliqDem* Principale3::WelcomeWindow() const { return welcome_.data(); }

bool Principale3::Load() {
  Platform& os = context_.platform;
  const QString folder = os.system->ProgramFolder();
  const ProgramDataPlace place = os.system->ProgramData();
  // Only a system install prepares the user's own data folder, from the demonstration backup in
  // the program folder.
  if (place.systemInstall) PrepareUserDataFolder(place.folder, SystemDemonstrationBackup(folder));
  // The single-instance lock is named after the program and lives in the data folder. When it
  // cannot be acquired, the program ends after the warning.
  if (!os.instance->Acquire(QString::fromLatin1(kProgramName),
                            QDir(place.folder).filePath(QString::fromLatin1(kDataFolderName)))) {
    os.messages->Show(
        {QStringLiteral("Programme en double Détecté..."),
         JoinLines({QStringLiteral("Le Programme (Ragouminette) est Déjà Démarré, il ne peut être "
                                   "en Double."),
                    QStringLiteral("Si vous rencontrez un Problème et que vous n'arrivez plus à "
                                   "le Relancer, Alors Redémarrez votre Ordinateur....")}),
         MessageIcon::kWarning, MessageButtons::kOk, false});
    // EndProgram is followed by return false, so the caller must not go on with a window that
    // refused to start.
    os.end->EndProgram(0);
    return false;
  }

  MoveTwips(context_.form.MyFrame5, kWelcomePanelLeftTwips, TopTwips(context_.form.MyFrame5));
  context_.form.MyFrame5->show();
  MoveTwips(context_.form.Picture3, 5040, 3840);

  programFolder_ = folder;
  programDataFolder_ = place.folder;
  context_.dataFolder = ToPath(programDataFolder_) / kDataFolderName;
  // An empty settings folder falls back to the program data folder.
  context_.settingsFolder = place.settingsFolder.isEmpty() ? place.folder : place.settingsFolder;
  context_.systemInstall = place.systemInstall;

  userName_ = ProgramUserName(os.system->UserName());
  if (IsGuestAccount(userName_)) {
    os.messages->Show(
        {QStringLiteral("Accès Limité pour ce Compte..."),
         QStringLiteral("En tant qu'(Invité), Vous n'avez pas accès à ce Programme..."),
         MessageIcon::kInformation, MessageButtons::kOk, true});
    os.end->EndProgram(0);
    return false;
  }

  // Nothing is ever downloaded into a system install's user folder.
  CreateProgramFolders(programDataFolder_, !place.systemInstall);
  EnsureDecimalPoint();

  behaviour_->Start();

  // The welcome window is only made when the first-start marker could be taken, so it appears once
  // after an installation.
  if (TakeFirstStartMarker(programDataFolder_)) {
    welcome_ = new ExpliqDem(context_);
    welcome_->Load();
  }

  // The package manager owns the programs of a system install.
  if (!place.systemInstall) RemoveOldUpdater(programFolder_);
  const QString version = VersionCaption(programFolder_);
  // The version menu keeps its title when no version caption is found.
  if (!version.isEmpty()) context_.form.mnVerAct->setTitle(version);

  // click() runs ReadyState through the Command12 connection, so the ready state and the loading
  // of Convertion come before the window is shown.
  context_.form.Command12->click();

  MoveTwips(context_.form.MyFrame5, kWelcomePanelLeftTwips, TopTwips(context_.form.MyFrame5));
  context_.form.MyFrame5->show();
  // The main window is shown centred unless the welcome window is open and visible.
  if (!welcome_ || !welcome_->isVisible()) ShowCentred();
  return true;
}

void Principale3::ReadyState() {
  Principale3Form& form = context_.form;
  form.MyFrame5->show();
  for (QPushButton* b : {form.Command1, form.Command2, form.Command3, form.Command4, form.Command5,
                         form.Command6, form.Command7, form.Command8}) {
    b->show();
  }
  // The four operation buttons are shown but disabled until a rubric opens;
  // Rubrics::ShowRubricTitles enables them as each rubric needs.
  for (QPushButton* b : {form.Command5, form.Command6, form.Command7, form.Command8}) {
    b->setEnabled(false);
  }
  for (QComboBox* c : {form.Combo1, form.Combo2, form.Combo3}) {
    c->clear();
    c->hide();
    // A drop-down list about 400 pixels high.
    c->setMaxVisibleItems(qMax(1, 400 / (c->fontMetrics().height() + 4)));
  }
  form.Image4->show();
  form.Picture3->raise();
  convertion2_->LoadConvertion();
  MoveTwips(form.MyFrame5, kWelcomePanelLeftTwips, TopTwips(form.MyFrame5));
  form.MyFrame5->show();
}

void Principale3::RunStartupCheck() {
  // The check runs early only while TimerStartup is still pending, so it never runs a second time.
  if (convertion2_ && convertion2_->TimerStartup->isActive()) convertion2_->EnsureStartupCheck();
}

void Principale3::RunStartupSteps() {
  RunStartupCheck();
  // ReloadAll stops Timer11, so the reload also happens only once.
  if (context_.form.Timer11->isActive()) rubrics_->ReloadAll();
}

void Principale3::closeEvent(QCloseEvent* event) { event->ignore(); }

void Principale3::ShowCentred() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Aligns the centre of the window's rect with the centre of the primary screen's available
    // area; without a screen the window is just shown where it is.
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
}

}  // namespace rgm
