/*
 * Wires the main menu's help-video items, the site-info item and MyButton5 to handlers that open a
 * local film, a page on the maker's server or the video installer through the platform's shell.
 * Each video item is found by object name and bound to its own file name. OpenVideo then chooses
 * between the local film, the web page and the installer download. Both web paths go through
 * OpenWhenConnected, which checks the connection to the maker's host before opening anything.
 */
#include "windows/main/site_links.h"

#include <QDir>
#include <QFile>

#include "windows/form/program_files.h"
#include "platform/maker_server.h"
#include "platform/platform.h"

namespace rgm {

QString VideoInstallerAddress() {
  return MakerAddress(QStringLiteral("/Logiciels/RagouminetteAideVds_Setup.exe"));
}

QString VideoPageAddress() { return MakerAddress(QStringLiteral("/Ragouminette/videos.htm")); }

QString SitePageAddress() { return MakerAddress(QStringLiteral("/Ragouminette/index.htm")); }

SiteLinks::SiteLinks(WorkflowContext& context, QObject* parent)
    : QObject(parent), context_(context), form_(context.form) {
  for (const HelpVideo& video : kHelpVideos) {
    // An item whose object name is not in the main menu is skipped without any message, so
    // renaming a menu entry leaves its film unconnected.
    auto* item = form_.mnMenuPrincip->findChild<QAction*>(QLatin1String(video.item));
    if (item == nullptr) continue;
    const QString file = QString::fromUtf8(video.file);
    // The file name is captured by value, so each connection keeps its own film after the loop
    // moves on.
    connect(item, &QAction::triggered, this, [this, file] { OpenVideo(file); });
  }
  connect(form_.mninf, &QAction::triggered, this, &SiteLinks::ShowSiteInfo);
  connect(form_.MyButton5, &QPushButton::clicked, this, &SiteLinks::MyButton5Click);
}

void SiteLinks::OpenVideo(const QString& fileName) {
  Platform& os = context_.platform;
  // The film path is the program data folder plus "Vds/" plus the file name.
  const QString video = QDir(ProgramFolderOf(context_)).filePath(QStringLiteral("Vds/") + fileName);
  if (QFile::exists(video)) {
    os.shell->Open(video);
    os.messages->Show({QStringLiteral("Demande d'Aide Vidéo..."),
                       QStringLiteral("Le Fichier d'Aide Vidéo à été Envoyé à votre Lecteur "
                                      "Vidéo par Défaut..."),
                       MessageIcon::kInformation, MessageButtons::kOk, false});
    return;
  }
  // On a system install the download offer is never made; a missing film leads to the web page
  // instead.
  if (context_.systemInstall) {
    OpenWhenConnected(VideoPageAddress());
    return;
  }
  const MessageAnswer answer = os.messages->Show(
      {QStringLiteral("Ce Fichier est Absent de votre Ordi..."),
       JoinLines({QStringLiteral("Le Fichier d'Aide Vidéo à été Déplacé ou Supprimé ou pas "
                                 "encore Disponible sur votre Ordinateur..."),
                  QStringLiteral("Voulez-vous Télécharger l'Aide en Vidéos pour Vérifier s'il "
                                 "ci trouve O/N...")}),
       MessageIcon::kWarning, MessageButtons::kYesNo, false});
  if (answer != MessageAnswer::kYes) return;
  os.shell->Open(VideoInstallerAddress());
  os.messages->Show(
      {QStringLiteral("Installation des Aides Vidéos pour Ragouminette..."),
       JoinLines({QStringLiteral("Je lance le téléchargement du fichier d'Aide Vidéos pour "
                                 "Ragouminette"),
                  QStringLiteral("Surveillez votre dossier des Téléchargements"),
                  QStringLiteral("Ensuite Cliquez sur le Fichier une fois Téléchargé"),
                  QStringLiteral("Son Nom est (RagouminetteAideVds_Setup)"),
                  QStringLiteral("Vous n'avez plus qu'à Cliquer dessus pour Lancer son "
                                 "Installation"),
                  QStringLiteral("Puis quand l'installation sera Terminé, Relancez-moi"),
                  QStringLiteral("Vous Disposerez ainsi de Tous les Renseignements concernant "
                                 "Ragouminette, en attendant je m'arrête...")}),
       MessageIcon::kInformation, MessageButtons::kOk, false});
  // The program stops here with exit code 0, right after the instructions for installing the
  // download are shown.
  os.end->EndProgram(0);
}

void SiteLinks::ShowSiteInfo() { OpenWhenConnected(SitePageAddress()); }

void SiteLinks::OpenWhenConnected(const QString& address) {
  Platform& os = context_.platform;
  // Only the maker's host is checked, not Internet access in general; the warning is shown
  // system-modal.
  if (!os.connection->InternetConnected(MakerHost())) {
    os.messages->Show({QStringLiteral("Impossibilité de se Connecter..."),
                       QStringLiteral("Vous n'êtes pas Connecté à Internet, veuillez essayer "
                                      "ultérieurement."),
                       MessageIcon::kWarning, MessageButtons::kOk, true});
    return;
  }
  os.shell->Open(address);
}

void SiteLinks::MyButton5Click() {
  if (form_.MyFrame5->isHidden()) {
    // The panel is moved to the welcome position, with its top kept, only when it is hidden, so a
    // panel already on screen stays where it is.
    MoveTwips(form_.MyFrame5, kWelcomePanelLeftTwips, TopTwips(form_.MyFrame5));
    form_.MyFrame5->show();
  }
  form_.MyFrame3->setCaption(QStringLiteral("Vous avez Demandé à Visiter le Site de l'Auteur..."));
  form_.Combo2->hide();
  form_.Combo3->hide();
  ShowSiteInfo();
}

}  // namespace rgm
