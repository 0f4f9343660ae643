// The form of the main window Principale3: every control of the window, built
// in one place. Each member is named as the control it holds and carries the
// same objectName, so the workflows read like the window's description and
// tests find the controls with findChild. Places and sizes are given in twips
// and turned into pixels by one helper (15 twips to a pixel).
//
// Children of the work area MyFrame3 are placed relative to it; the welcome
// panel MyFrame5, the cost banner MyFrame8 and the help surfaces Picture2,
// Picture3 and Picture11 are placed relative to the window.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QTreeWidget>

#include "windows/form/form_state.h"
#include "windows/form/my_frame.h"
#include "windows/form/widget_kit.h"

namespace rgm {

constexpr int kWindowWidthTwips = 13155;
constexpr int kWindowHeightTwips = 7560;
constexpr int kWelcomePanelLeftTwips = 2510;

struct Principale3Form {
  // Builds every control on `window`, in its design state: the captions and
  // tooltips of the design, the welcome panel shown, the lists empty, the
  // help surfaces, the edit field, the creation panels and the selection
  // lists hidden, every timer stopped.
  void Build(QWidget* window);

  // Gives the print icons Image23 and Image26 back the pictures they have at
  // rest (under the pointer they take those of Image24 and Image27).
  void RestPrintIcons();

  QWidget* window = nullptr;

  // Panels of the left column, the work area and the welcome panel.
  MyFrame* MyFrame1 = nullptr;  // "Rubriques"
  MyFrame* MyFrame2 = nullptr;  // "Opérations"
  MyFrame* MyFrame3 = nullptr;  // "Calcul exact de vos Recettes et Menus"
  MyFrame* MyFrame4 = nullptr;  // "Autres Options"
  MyFrame* MyFrame5 = nullptr;  // welcome panel
  MyFrame* MyFrame7 = nullptr;  // name banner, over Label21
  MyFrame* MyFrame8 = nullptr;  // cost banner, over Label8 (child of the window)
  MyFrame* MyFrame9 = nullptr;  // header frames of the list
  MyFrame* MyFrame10 = nullptr;
  MyFrame* MyFrame11 = nullptr;  // composition header
  MyFrame* MyFrame12 = nullptr;  // frame of the list title Label19
  MyFrame* MyFrame13 = nullptr;  // frame of the selection list

  // Rubric buttons, operation buttons, quit, and the buttons of the creation
  // and composition panels.
  QPushButton* Command1 = nullptr;   // "Ingrédients"
  QPushButton* Command2 = nullptr;   // "Recettes"
  QPushButton* Command3 = nullptr;   // "Menus"
  QPushButton* Command4 = nullptr;   // "Fermer et Sortir"
  QPushButton* Command5 = nullptr;   // "Modifier"
  QPushButton* Command6 = nullptr;   // "Supprimer"
  QPushButton* Command7 = nullptr;   // "Créer"; its caption is the creation kind
  QPushButton* Command8 = nullptr;   // "Ajouter"
  QPushButton* Command9 = nullptr;   // confirms a new recipe or menu name
  QPushButton* Command10 = nullptr;  // confirms a composition
  QPushButton* Command11 = nullptr;  // discards a composition
  QPushButton* Command12 = nullptr;  // hidden "Confirmer": the ready state
  QPushButton* Command13 = nullptr;  // "Annuler et Sortir"
  QPushButton* Command14 = nullptr;  // "Confirmer et Sortir"

  QPushButton* MyButton4 = nullptr;  // "Envoyer un Message plus disponible"
  QPushButton* MyButton5 = nullptr;  // "Infos sur le Site"
  QPushButton* MyButton7 = nullptr;  // "Menu"
  QPushButton* MyButton8 = nullptr;  // column buttons over the list headers
  QPushButton* MyButton9 = nullptr;
  QPushButton* MyButton11 = nullptr;
  QPushButton* MyButton10 = nullptr;  // "Aide Intéractive"
  QPushButton* MyButton12 = nullptr;  // "X" of the help panel
  QPushButton* MyButton13 = nullptr;  // "Annuler le Dernier Ajout"

  QComboBox* Combo1 = nullptr;  // ingredients
  QComboBox* Combo2 = nullptr;  // recipes
  QComboBox* Combo3 = nullptr;  // menus
  QComboBox* Combo4 = nullptr;  // VAT rate of the menu shown

  QTreeWidget* ListView1 = nullptr;  // the rubric's rows, report style
  QTreeWidget* ListView2 = nullptr;  // the composition list, inside Frame3

  QLineEdit* Text1 = nullptr;  // recipe or menu name, 60 characters
  QLineEdit* Text2 = nullptr;  // the edit field over a cell
  QLineEdit* Text4 = nullptr;  // new ingredient name, 50 characters
  QLineEdit* Text5 = nullptr;  // new ingredient price, 10 characters
  QLineEdit* Text6 = nullptr;  // quantity of a recipe line
  QLineEdit* Text7 = nullptr;  // selling price of the menu shown, tax included
  QLineEdit* Text8 = nullptr;  // the target food-cost ratio, in percent

  QLabel* Label2 = nullptr;   // hidden sort toggle, "0" or "1"
  QLabel* Label3 = nullptr;   // hidden display title
  QLabel* Label4 = nullptr;   // running cost of a composition
  QLabel* Label5 = nullptr;   // composition panel heading
  QLabel* Label6 = nullptr;   // rubric label
  QLabel* Label8 = nullptr;   // cost caption, inside MyFrame3
  QLabel* Label10 = nullptr;  // "Création d'Ingrédients"
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;  // the chosen ingredient of a recipe line
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label19 = nullptr;  // list title
  QLabel* Label20 = nullptr;  // text of the help bubble
  QLabel* Label21 = nullptr;  // name banner
  QLabel* Label23 = nullptr;  // help text of the help panel
  QLabel* Label25 = nullptr;  // "Déplacez-moi..."
  QLabel* Label26 = nullptr;  // blinking recipe notice
  QLabel* Label27 = nullptr;  // column info text
  QLabel* Label28 = nullptr;  // "Info Colonne:"
  QLabel* Label29 = nullptr;  // "Prix de Vente TTC :"
  QLabel* Label30 = nullptr;  // the figures of the selling price of the menu shown
  QLabel* Label31 = nullptr;  // "Coût Matière Visé :" before Text8

  // Pictures. Image4 pops up the backups menu, Image23 is the print icon; the
  // six pointers Image7, Image13, Image19, Image20, Image21, Image22 blink
  // beside the input fields. Image24, Image26 and Image27 are hidden: under
  // the pointer Image23 takes the picture of Image24 and Image26 that of
  // Image27.
  QLabel* Image1 = nullptr;
  QLabel* Image3 = nullptr;
  QLabel* Image4 = nullptr;
  QLabel* Image5 = nullptr;
  QLabel* Image6 = nullptr;
  QLabel* Image7 = nullptr;
  QLabel* Image8 = nullptr;
  QLabel* Image9 = nullptr;
  QLabel* Image10 = nullptr;
  QLabel* Image11 = nullptr;
  QLabel* Image12 = nullptr;
  QLabel* Image13 = nullptr;
  QLabel* Image14 = nullptr;
  QLabel* Image15 = nullptr;
  QLabel* Image18 = nullptr;
  QLabel* Image19 = nullptr;
  QLabel* Image20 = nullptr;
  QLabel* Image21 = nullptr;
  QLabel* Image22 = nullptr;
  QLabel* Image23 = nullptr;
  QLabel* Image24 = nullptr;
  QLabel* Image26 = nullptr;
  QLabel* Image27 = nullptr;

  QGroupBox* Frame3 = nullptr;  // composition panel (recipes and menus)
  QGroupBox* Frame5 = nullptr;  // ingredient creation panel
  QGroupBox* Frame8 = nullptr;  // quantity panel

  QFrame* Picture2 = nullptr;   // help bubble
  QFrame* Picture3 = nullptr;   // movable help panel
  QFrame* Picture11 = nullptr;  // column info panel

  QTimer* Timer4 = nullptr;   // 10 ms: keeps the edit field over its row
  QTimer* Timer7 = nullptr;   // 1 s: blinks the recipe notice
  QTimer* Timer8 = nullptr;   // 500 ms: blinks the input pointers
  QTimer* Timer9 = nullptr;   // 500 ms: switches Timer8 on and off
  QTimer* Timer11 = nullptr;  // 1 s, one shot: reloads the catalogue

  // The main menu and its entries.
  QMenu* mnMenuPrincip = nullptr;
  QMenu* mnimprimer = nullptr;  // "Imprimante"
  QAction* ImpTousLesIngredients = nullptr;
  QAction* impLaRecette = nullptr;
  QAction* ImpCeMenu = nullptr;
  QMenu* mnVerAct = nullptr;  // "Version Actuelle"
  QAction* mnMAJ = nullptr;
  QAction* mninf = nullptr;
  QAction* mnenoymessag = nullptr;
  QMenu* mnVideos = nullptr;
  QMenu* mnVideosIngredients = nullptr;
  QMenu* mnVideosRecettes = nullptr;
  QMenu* mnVideosMenus = nullptr;
  QMenu* mnVideosDonnees = nullptr;
  QAction* mnCreatIngre = nullptr;
  QAction* mnModifIng = nullptr;
  QAction* mnSuprIngr = nullptr;
  QAction* mnCreatRect = nullptr;
  QAction* mnModifRect = nullptr;
  QAction* mnSupRect = nullptr;
  QAction* mnCreatMenu = nullptr;
  QAction* mnModifMenu = nullptr;
  QAction* mnSuprMenu = nullptr;
  QAction* mnEXortDonn = nullptr;
  QAction* mnCorruptionDonn = nullptr;
  QAction* mnaide = nullptr;
  QAction* mnQ = nullptr;  // "Quiter"

  // "Sauvegarde des Données", popped up by Image4 and last submenu of the
  // main menu.
  QMenu* mnint = nullptr;
  QMenu* mnSauveInterne = nullptr;
  QAction* mnFaireSauveInternAvModif = nullptr;
  QAction* mnius = nullptr;
  QMenu* mnSauveExterne = nullptr;
  QAction* mnfus = nullptr;
  QAction* mnImporterCleUsb = nullptr;
  QAction* mnToutSupr = nullptr;
  // Beside the backup items: a supplier's price list, and the rubric shown
  // as a spreadsheet.
  QAction* mnImporterPrixCsv = nullptr;
  QAction* mnExporterCsv = nullptr;

  // Context menus of the recipe and menu rubrics.
  QMenu* mnRecettes = nullptr;
  QAction* mnSupreCetIngredientDansCetteRecette = nullptr;
  QAction* mnSuprimCetteRecette = nullptr;  // not visible
  QAction* mnstlr = nullptr;
  QMenu* mnMenus = nullptr;
  QAction* mnSuppCetRecetDansCeMenu = nullptr;
  QAction* supmenu = nullptr;
  QAction* mnstlm = nullptr;

 private:
  // One builder per panel, called by Build in this order (the order in which
  // the controls are stacked).
  void BuildRubricsPanel();
  void BuildOperationsPanel();
  void BuildOptionsPanel();
  void BuildWorkArea();
  void BuildListArea();
  void BuildSellingPricePanel();
  void BuildCompositionPanel();
  void BuildIngredientPanel();
  void BuildQuantityPanel();
  void BuildWelcomePanel();
  void BuildHelpBubble();
  void BuildColumnInfoPanel();
  void BuildHelpPanel();
  void ApplyDesignState();
  void BuildTimers();
  void BuildMainMenu();
  void BuildBackupMenu();
  void BuildContextMenus();
};

}  // namespace rgm
