/*
 * The main window: the constructor builds the form and the helpers that need only the form and
 * state, and Load runs the start-up. Load finds the program and data folders, prepares the user's
 * data folder on a system install, takes the single-instance lock, refuses guest accounts, creates
 * the folders, then builds Convertion2, BackupMenu and WindowBehaviour and wires the exit and
 * ready buttons. Clicking Command12 then runs ReadyState, which needs convertion2_ to exist
 * already. DataFolder depends on programDataFolder_, which only Load sets.
 */
#include "mainwindow/principale3.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "mainwindow/backup_menu.h"
#include "mainwindow/convertion.h"
#include "mainwindow/expliq_dem.h"
#include "mainwindow/list_interaction.h"
#include "mainwindow/rubrics.h"
#include "mainwindow/startup.h"
#include "mainwindow/user_data_folder.h"
#include "mainwindow/window_behaviour.h"
#include "platform/platform.h"
#include "report/print_entries.h"

namespace rgm {

Principale3::Principale3(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  form_.Build(this);
  // Rubrics gets a lambda rather than a path because programDataFolder_ is set only later in Load;
  // the lambda reads it at each call.
  rubrics_ = new Rubrics(
      form_, state_, catalogue_, [this] { return DataFolder(); }, this);
  listInteraction_ = new ListInteraction(form_, state_, this);
  ConnectPrintEntries(form_, this);
}

Principale3::~Principale3() {
  // welcome_ is tested first, so a welcome window that is already destroyed is not deleted again.
  if (welcome_) delete welcome_.data();
}

std::filesystem::path Principale3::DataFolder() const {
  // Built from programDataFolder_; calls made before Load sets it see its initial value.
  return ToPath(programDataFolder_) / kDataFolderName;
}

ExpliqDem* Principale3::WelcomeWindow() const { return welcome_.data(); }

bool Principale3::Load() {
  Platform& os = Services();
  const QString folder = os.system->ProgramFolder();
  const ProgramDataPlace place = os.system->ProgramData();
  // This must run before Acquire: Acquire mkpaths the data folder for its lock file, and
  // PrepareUserDataFolder returns at once when that folder already exists, which would skip the
  // demonstration copy.
  if (place.systemInstall) PrepareUserDataFolder(place.folder, SystemDemonstrationBackup(folder));
  // Acquire fails only when another running process holds the lock on this data folder.
  if (!os.instance->Acquire(QString::fromLatin1(kProgramName),
                            QDir(place.folder).filePath(QString::fromLatin1(kDataFolderName)))) {
    os.messages->Show(
        {QStringLiteral("Programme en double Détecté..."),
         JoinLines({QStringLiteral("Le Programme (Ragouminette) est Déjà Démarré, il ne peut être "
                                   "en Double."),
                    QStringLiteral("Si vous rencontrez un Problème et que vous n'arrivez plus à "
                                   "le Relancer, Alors Redémarrez votre Ordinateur....")}),
         MessageIcon::kWarning, MessageButtons::kOk, false});
    // EndProgram is called and false is returned so the caller also stops the start-up.
    os.end->EndProgram(0);
    return false;
  }

  MoveTwips(form_.MyFrame5, kWelcomePanelLeftTwips, TopTwips(form_.MyFrame5));
  form_.MyFrame5->show();
  MoveTwips(form_.Picture3, 5040, 3840);

  programFolder_ = folder;
  programDataFolder_ = place.folder;

  userName_ = ProgramUserName(os.system->UserName());
  if (IsGuestAccount(userName_)) {
    os.messages->Show(
        {QStringLiteral("Accès Limité pour ce Compte..."),
         QStringLiteral("En tant qu'(Invité), Vous n'avez pas accès à ce Programme..."),
         MessageIcon::kInformation, MessageButtons::kOk, true});
    os.end->EndProgram(0);
    return false;
  }

  // The folders must exist before the helpers built below, which are given DataFolder().
  CreateProgramFolders(programDataFolder_);
  EnsureDecimalPoint();

  convertion2_ = std::make_unique<Convertion2>(form_, DataFolder(), this);
  // BackupMenu keeps a reference to *convertion2_, so it is built after it.
  backupMenu_ = std::make_unique<BackupMenu>(form_, *convertion2_, DataFolder(), this);
  behaviour_ = std::make_unique<WindowBehaviour>(form_, state_, this);
  connect(form_.Command4, &QPushButton::clicked, convertion2_.get(), &Convertion2::StartExit);
  connect(form_.mnQ, &QAction::triggered, convertion2_.get(), &Convertion2::StartExit);
  // Connected before the click below, which relies on this connection to reach ReadyState.
  connect(form_.Command12, &QPushButton::clicked, this, &Principale3::ReadyState);

  // The welcome window is created only on a start where the first-start marker is taken.
  if (TakeFirstStartMarker(programDataFolder_)) {
    welcome_ = new ExpliqDem(this);
    welcome_->Load();
  }

  // The package manager owns the programs of a system install.
  if (!place.systemInstall) RemoveOldUpdater(programFolder_);
  const QString version = VersionCaption(programFolder_);
  // An empty caption leaves the menu title as the form set it.
  if (!version.isEmpty()) form_.mnVerAct->setTitle(version);

  // clicked is emitted synchronously here, so ReadyState has run by the next line.
  form_.Command12->click();

  MoveTwips(form_.MyFrame5, kWelcomePanelLeftTwips, TopTwips(form_.MyFrame5));
  form_.MyFrame5->show();
  // The main window is shown here only when no welcome window is visible.
  if (!welcome_ || !welcome_->isVisible()) ShowCentred();
  return true;
}

void Principale3::ReadyState() {
  form_.MyFrame5->show();
  for (QPushButton* b : {form_.Command1, form_.Command2, form_.Command3, form_.Command4,
                         form_.Command5, form_.Command6, form_.Command7, form_.Command8}) {
    b->show();
  }
  for (QPushButton* b : {form_.Command5, form_.Command6, form_.Command7, form_.Command8}) {
    b->setEnabled(false);
  }
  for (QComboBox* c : {form_.Combo1, form_.Combo2, form_.Combo3}) {
    c->clear();
    c->hide();
    // A drop-down list about 400 pixels high.
    c->setMaxVisibleItems(qMax(1, 400 / (c->fontMetrics().height() + 4)));
  }
  form_.Image4->show();
  form_.Picture3->raise();
  convertion2_->LoadConvertion();
  MoveTwips(form_.MyFrame5, kWelcomePanelLeftTwips, TopTwips(form_.MyFrame5));
  form_.MyFrame5->show();
}

// Every close request from the window system is refused; Command4 and mnQ are connected to
// Convertion2::StartExit instead.
void Principale3::closeEvent(QCloseEvent* event) { event->ignore(); }

void Principale3::ShowCentred() {
  // Without a primary screen the window is shown where it already is. Subtracting rect().center()
  // turns the screen's centre into the top-left corner to move to.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
}

}  // namespace rgm
