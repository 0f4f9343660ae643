// The main menu's help videos, the maker's site and the message to the
// author. Each of the eleven video items opens its film from the folder "Vds"
// of the program data folder (beside the program unless the system owns it)
// with the default player; a missing film leads to the
// offer to download the installer of the help videos from the maker's server
// (platform/maker_server.h), after which the program ends so that the user
// can install them. A system install has no installer to run: there a
// missing film opens the maker's page of the help videos in the browser
// instead. "Infos sur le Site" (mninf, and MyButton5) opens the
// maker's site page once the platform says an Internet connection exists.
// The two entries for a message to the author (mnenoymessag, MyButton4) are
// left unconnected: they do nothing.
#pragma once

#include <QObject>
#include <QString>

#include "windows/form/workflow_context.h"

namespace rgm {

// One video item of mnVideos and the file it opens in "Vds".
struct HelpVideo {
  const char* item;  // objectName of the menu item
  const char* file;  // UTF-8
};

inline constexpr HelpVideo kHelpVideos[] = {
    {"mnCreatIngre", "Création Ingrédient.avi"},
    {"mnModifIng", "Modifier un Ingrédient.avi"},
    {"mnSuprIngr", "Changer le Nom ou Supprimer un Ingrédient.avi"},
    {"mnCreatRect", "Création de Recette.avi"},
    {"mnModifRect", "Modifier une Recette.avi"},
    {"mnSupRect", "Changer le Nom ou Supprimer une Recette.avi"},
    {"mnCreatMenu", "Création de Menu.avi"},
    {"mnModifMenu", "Modifier un Menu.avi"},
    {"mnSuprMenu", "Supprimer un Menu.avi"},
    {"mnEXortDonn", "Importer ou Exporter une Sauvegarde.avi"},
    {"mnCorruptionDonn", "Problème de Corruption de Données.avi"},
};

// The installer of the help videos, the page of the help videos
// ("/Ragouminette/videos.htm") and the site page on the maker's server.
QString VideoInstallerAddress();
QString VideoPageAddress();
QString SitePageAddress();

class SiteLinks : public QObject {
  Q_OBJECT
 public:
  // Connects the video items, mninf and MyButton5 of the context's form.
  explicit SiteLinks(WorkflowContext& context, QObject* parent = nullptr);

  // A video item: when "Vds/<file>" exists in the program data folder, opens it
  // and says so ("Demande d'Aide Vidéo..."). Otherwise, on a system install,
  // opens the page of the help videos once the platform says an Internet
  // connection exists (without one, says so as "Infos sur le Site" does);
  // elsewhere asks whether to download the help videos. On Yes opens the
  // installer's address, says what to do with the download, and ends the
  // program at once (its exit steps are not run); on No nothing more happens.
  void OpenVideo(const QString& fileName);

  // mninf: without an Internet connection says so ("Impossibilité de se
  // Connecter..."); with one opens the site page.
  void ShowSiteInfo();

  // MyButton5: shows the welcome panel, captions the work area "Vous avez
  // Demandé à Visiter le Site de l'Auteur...", hides Combo2 and Combo3, then
  // does what mninf does.
  void MyButton5Click();

 private:
  // Opens `address` with an Internet connection; says there is none
  // otherwise.
  void OpenWhenConnected(const QString& address);

  WorkflowContext& context_;
  Principale3Form& form_;
};

}  // namespace rgm
