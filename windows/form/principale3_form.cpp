/*
 * Builds the whole main window Principale3 in twips. Build sets the window's name, font, fixed
 * size and cream background, then calls the panel builders. Their order matters: later builders
 * place controls inside frames made earlier (MyFrame3, mnMenuPrincip), and ApplyDesignState hides
 * and restacks controls from all of them. Siblings created later stack above earlier ones, so the
 * build order also decides which overlaid panel covers which until the raise and lower calls.
 * RestPrintIcons runs after the build, on pointer moves, to put the print icons back to their rest
 * pictures.
 */
#include "windows/form/principale3_form.h"

#include <QFont>
#include <QPalette>

#include "windows/form/form_widgets.h"
#include "platform/platform.h"

namespace rgm {

using namespace form;

namespace {

// The print icons: Image23 (shown) and Image26 (hidden) at rest, and the
// pictures they take under the pointer, held by Image24 and Image27.
const QString kPrintGlyph = QStringLiteral("▤");
// Side of all four print pictures, in twips. RestPrintIcons redraws at the same size, so a reset
// icon keeps its 480 x 480 box.
constexpr int kPrintIconSize = 480;
// Colour of the glyph held by Image24 and Image27, the look an icon takes under the pointer.
const QColor kPrintIconUnderPointer{200, 110, 30};

}  // namespace

void Principale3Form::Build(QWidget* w) {
  // Stored first because every Build method after this one reads `window` as a parent.
  window = w;
  w->setObjectName(QStringLiteral("Principale3"));
  w->setWindowTitle(QStringLiteral(" "));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(7.5);
  w->setFont(font);
  // A fixed size keeps the window from being resized, so the twip positions below stay valid.
  w->setFixedSize(TwipsToPixels(kWindowWidthTwips), TwipsToPixels(kWindowHeightTwips));
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(250, 240, 222));
  w->setPalette(pal);
  // Without auto-fill the window would not paint its palette's Window colour. Children inherit the
  // palette, so the MyFrames fill with the same cream.
  w->setAutoFillBackground(true);
  // BuildWorkArea creates MyFrame3, which BuildListArea through BuildQuantityPanel use as their
  // parent, so those builders must follow it.
  BuildRubricsPanel();
  BuildOperationsPanel();
  BuildOptionsPanel();
  BuildWorkArea();
  BuildListArea();
  BuildSellingPricePanel();
  BuildCompositionPanel();
  BuildIngredientPanel();
  BuildQuantityPanel();
  // The hidden ready-state button, outside the visible area.
  Command12 = Button(w, "Command12", QStringLiteral("Confirmer"), 15000, 9000, 1215, 375);
  Command12->hide();

  // Cost banner over Label8, child of the window.
  MyFrame8 = Frame(w, "MyFrame8", QString(), MyFrame::CaptionStyle::kCentered);
  // Label8 sits at left 4000 inside MyFrame3, whose left is 2520, so at 6520 in window
  // coordinates. The banner starts 50 twips left of it, and both end at 9520 with the same top
  // 6420 and height 375. As a window child built after MyFrame3, the banner stacks above the
  // label.
  PlaceTwips(MyFrame8, 6470, 6420, 3050, 375);

  // The welcome, help and info panels come after the work area so they stack above it.
  // ApplyDesignState needs all of them, and BuildBackupMenu needs mnMenuPrincip from
  // BuildMainMenu.
  BuildWelcomePanel();
  BuildHelpBubble();
  BuildColumnInfoPanel();
  BuildHelpPanel();
  ApplyDesignState();
  BuildTimers();
  BuildMainMenu();
  BuildBackupMenu();
  BuildContextMenus();
}

void Principale3Form::BuildRubricsPanel() {
  QWidget* w = window;
  // Left column.
  MyFrame1 = Frame(w, "MyFrame1", QStringLiteral("Rubriques"));
  // The three left panels tile one column. MyFrame1 ends at 1575 and MyFrame2 starts at 1560 and
  // ends at 3495. MyFrame4 then starts at 3480. Each overlaps the previous one by 15 twips so the
  // outlines meet. MyFrame3, at left 2520, overlaps the 2535-wide column the same way.
  PlaceTwips(MyFrame1, 0, 0, 2535, 1575);
  // The buttons step down by 360 twips from 480, which leaves the frame's heading band clear.
  Command1 = Button(MyFrame1, "Command1", QStringLiteral("Ingrédients"), 240, 480, 2055, 255);
  Command2 = Button(MyFrame1, "Command2", QStringLiteral("Recettes"), 240, 840, 2055, 255);
  Command3 = Button(MyFrame1, "Command3", QStringLiteral("Menus"), 240, 1200, 2055, 255);
  SetTip(Command1, QStringLiteral("Choix Rubrique:"),
         QStringLiteral("Voir la Liste des Ingrédients..."));
  SetTip(Command2, QStringLiteral("Choix Rubrique:"),
         QStringLiteral("Voir la Liste des Recettes..."));
  SetTip(Command3, QStringLiteral("Choix Rubrique:"), QStringLiteral("Voir la Liste des Menus..."));
  // The corner icons are 300 twips wide; 2160 + 300 = 2460 leaves 75 twips of the frame on the
  // right.
  Image12 = Picture(MyFrame1, "Image12", QStringLiteral("R"), kBrown, 2160, 60, 300);
  Image11 = Picture(MyFrame1, "Image11", QStringLiteral("?"), kNavy, 60, 60, 300);
  SetTip(Image11, QString(),
         QStringLiteral("Cliquer pour Afficher ou Masquer l'Aide Intéractive..."));
}

void Principale3Form::BuildOperationsPanel() {
  QWidget* w = window;
  MyFrame2 = Frame(w, "MyFrame2", QStringLiteral("Opérations"));
  PlaceTwips(MyFrame2, 0, 1560, 2535, 1935);
  Command7 = Button(MyFrame2, "Command7", QStringLiteral("Créer"), 240, 480, 2055, 255);
  Command8 = Button(MyFrame2, "Command8", QStringLiteral("Ajouter"), 240, 840, 2055, 255);
  Command5 = Button(MyFrame2, "Command5", QStringLiteral("Modifier"), 240, 1200, 2055, 255);
  Command6 = Button(MyFrame2, "Command6", QStringLiteral("Supprimer"), 240, 1560, 2055, 255);
  Image6 = Picture(MyFrame2, "Image6", QStringLiteral("€"), kGreen, 2160, 60, 300);
}

void Principale3Form::BuildOptionsPanel() {
  QWidget* w = window;
  MyFrame4 = Frame(w, "MyFrame4", QStringLiteral("Autres Options"));
  PlaceTwips(MyFrame4, 0, 3480, 2535, 3735);
  MyButton10 =
      Button(MyFrame4, "MyButton10", QStringLiteral("Aide Intéractive"), 240, 600, 2055, 375);
  MyButton4 = Button(MyFrame4, "MyButton4", QStringLiteral("Envoyer un Message plus disponible"),
                     240, 1200, 2055, 375);
  {
    // A smaller font for the longest caption in this 2055-twip-wide column.
    QFont small = MyButton4->font();
    small.setPointSizeF(5.5);
    MyButton4->setFont(small);
  }
  MyButton5 =
      Button(MyFrame4, "MyButton5", QStringLiteral("Infos sur le Site"), 240, 1800, 2055, 375);
  MyButton7 = Button(MyFrame4, "MyButton7", QStringLiteral("Menu"), 480, 2400, 1575, 375);
  Command4 = Button(MyFrame4, "Command4", QStringLiteral("Fermer et Sortir"), 240, 3000, 2055, 495);
  // MyButton7 and Command4 get 12-point text. Command4 is also taller, 495 twips against 375.
  for (QPushButton* large : {MyButton7, Command4}) {
    QFont font = large->font();
    font.setPointSizeF(12);
    large->setFont(font);
  }
  SetTip(MyButton10, QStringLiteral("Afficher l'Aide:"),
         QStringLiteral("Cliquer pour Afficher ou Masquer l'Aide Intéractive..."));
  SetTip(MyButton4, QStringLiteral("Message à l'auteur:"),
         QStringLiteral("Envoyer un Message ou une Suggestion à l'auteur..."));
  SetTip(MyButton5, QStringLiteral("Visite du Site:"),
         QStringLiteral("Aller sur le Site de l'auteur..."));
  SetTip(MyButton7, QStringLiteral("Affichage Menu:"),
         QStringLiteral("Cliquer pour Afficher le Menu Principal..."));
  SetTip(Command4, QStringLiteral("Quitter:"),
         QStringLiteral("Fermer cette Fenêtre et Quitter le Programme..."));
  // Placed at 2100, just right of MyButton7, which runs from 480 to 2055. ApplyDesignState hides
  // it.
  Image4 = Picture(MyFrame4, "Image4", QStringLiteral("≡"), kBrown, 2100, 2400, 375);
  Image4->setToolTip(QStringLiteral("Cliquer pour Afficher le Menu..."));
  Image10 = Picture(MyFrame4, "Image10", QStringLiteral("?"), kNavy, 2160, 60, 300);
  SetTip(Image10, QString(),
         QStringLiteral("Cliquer pour Afficher ou Masquer l'Aide Intéractive..."));
  Image15 = Picture(MyFrame4, "Image15", QStringLiteral("♨"), kBrown, 60, 60, 300);
}

void Principale3Form::BuildWorkArea() {
  QWidget* w = window;
  // Work area.
  MyFrame3 = Frame(w, "MyFrame3", QStringLiteral("Calcul exact de vos Recettes et Menus"));
  PlaceTwips(MyFrame3, 2520, 0, 10575, 7215);
  MyFrame12 = Frame(MyFrame3, "MyFrame12", QString());
  // MyFrame12 frames Label19, which sits 100 twips in from the left and ends at 2875, 100 short of
  // the frame's 2975 width.
  PlaceTwips(MyFrame12, 3800, 360, 2975, 420);
  Label19 = Label(MyFrame12, "Label19", QString(), 100, 60, 2775, 300);
  Label19->setWordWrap(false);
  Label19->setAlignment(Qt::AlignCenter);
  Label6 = Label(MyFrame3, "Label6", QString(), 240, 420, 2000, 300);
  // 10080 + 300 = 10380 keeps the help icon inside the 10575-wide work frame.
  Image5 = Picture(MyFrame3, "Image5", QStringLiteral("?"), kNavy, 10080, 60, 300);
  SetTip(Image5, QString(),
         QStringLiteral("Cliquer pour Afficher ou Masquer l'Aide Intéractive..."));

  MyFrame13 = Frame(MyFrame3, "MyFrame13", QString());
  PlaceTwips(MyFrame13, 1700, 840, 7175, 555);
  MyFrame13->hide();
  // The three selection lists share one rectangle and all start hidden. MyFrame13, spanning 1700
  // to 8875, surrounds them. Image7, ending at 1755, sits just left of their edge at 1800, and
  // Image8 follows their right edge 8775 at 8880.
  Combo1 = Chooser(MyFrame3, "Combo1", 1800, 960, 6975);
  Combo2 = Chooser(MyFrame3, "Combo2", 1800, 960, 6975);
  Combo3 = Chooser(MyFrame3, "Combo3", 1800, 960, 6975);
  Image8 = Picture(MyFrame3, "Image8", QStringLiteral("▼"), kBrown, 8880, 960, 315);
  Image8->hide();
  Image7 = Picture(MyFrame3, "Image7", QStringLiteral("►"), kRed, 1440, 960, 315);

  // Header frames: MyFrame10 is the band behind the rubric label and the list
  // title, MyFrame9 the frame around the list; both lie behind the controls.
  MyFrame9 = Frame(MyFrame3, "MyFrame9", QString());
  PlaceTwips(MyFrame9, 150, 2190, 10275, 4155);
  MyFrame9->hide();
  MyFrame10 = Frame(MyFrame3, "MyFrame10", QString());
  PlaceTwips(MyFrame10, 120, 300, 10335, 540);
  MyFrame10->hide();
  // Label21 and MyFrame7 share a row. MyFrame7, built later, stacks above the label and overhangs
  // it by 50 twips each side: 550 to 9650 against 600 to 9600.
  Label21 = Label(MyFrame3, "Label21", QString(), 600, 1620, 9000, 420);
  Label21->setWordWrap(false);
  Label21->hide();
  MyFrame7 = Frame(MyFrame3, "MyFrame7", QString(), MyFrame::CaptionStyle::kCentered);
  PlaceTwips(MyFrame7, 550, 1620, 9100, 420);
  MyFrame7->hide();
}

void Principale3Form::BuildListArea() {
  // ListView1 sits exactly 90 twips inside MyFrame9 on every side. On the left 240 - 150 = 90; at
  // the bottom 2190 + 4155 = 6345 against 2280 + 3975 = 6255.
  ListView1 = ReportList(MyFrame3, "ListView1", 240, 2280, 10095, 3975);
  // Three blank 1500-wide buttons side by side, at 240, 1740 and 3240, over the top edge of the
  // list. They are built after ListView1, so they stack above it.
  MyButton8 = Button(MyFrame3, "MyButton8", QString(), 240, 2300, 1500, 255);
  MyButton9 = Button(MyFrame3, "MyButton9", QString(), 1740, 2300, 1500, 255);
  MyButton11 = Button(MyFrame3, "MyButton11", QString(), 3240, 2300, 1500, 255);
  // No length limit; the text is bold, red and centred on white.
  Text2 = Edit(MyFrame3, "Text2", 0, 240, 2600, 3000, 285);
  {
    QFont bold = Text2->font();
    bold.setBold(true);
    Text2->setFont(bold);
    Text2->setAlignment(Qt::AlignCenter);
    QPalette p = Text2->palette();
    p.setColor(QPalette::Text, Qt::red);
    p.setColor(QPalette::Base, Qt::white);
    Text2->setPalette(p);
    Text2->setToolTip(QStringLiteral("Pour Confirmer votre Saisie Taper sur la Touche (ENTER)..."));
  }
  // Label8 shares the bottom row: the selling price label at 240, Text7 at 1800, Combo4 from 2760
  // to 3900, then Label8 from 4000 and the print icons at 9840.
  Label8 = Label(MyFrame3, "Label8", QString(), 4000, 6420, 3000, 375);
  Label8->setWordWrap(false);
  // All four print pictures occupy the same 480-twip square, ending at 10320 inside MyFrame3.
  // Image23 is the visible one at rest; the others hold alternative looks.
  Image23 = Picture(MyFrame3, "Image23", kPrintGlyph, kNavy, 9840, 6360, kPrintIconSize);
  Image23->setToolTip(QStringLiteral(
      "Cliquez pour Imprimer ou Enregistrer une Copie sur votre Bureau en Format(rtf) ouvrable "
      "avec Word, WordPad..."));
  Image24 =
      Picture(MyFrame3, "Image24", kPrintGlyph, kPrintIconUnderPointer, 9840, 6360, kPrintIconSize);
  Image26 = Picture(MyFrame3, "Image26", kPrintGlyph, kBrown, 9840, 6360, kPrintIconSize);
  Image27 =
      Picture(MyFrame3, "Image27", kPrintGlyph, kPrintIconUnderPointer, 9840, 6360, kPrintIconSize);
  // The holders stay hidden; only their pixmaps are used.
  for (QLabel* holder : {Image24, Image26, Image27}) holder->hide();
  // Hidden holders, both hidden by ApplyDesignState. Label2 starts at "0" and Label3 starts empty.
  Label2 = Label(MyFrame3, "Label2", QStringLiteral("0"), 0, 0, 300, 255);
  Label3 = Label(MyFrame3, "Label3", QString(), 0, 0, 300, 255);
}

void Principale3Form::BuildSellingPricePanel() {
  // Under the cost of the menu shown: its selling price, VAT rate and figures.
  Label29 = Label(MyFrame3, "Label29", QStringLiteral("Prix de Vente TTC :"), 240, 6450, 1560, 285);
  Label29->setWordWrap(false);
  // Limited to 10 characters; Text8 below is limited to 5.
  Text7 = Edit(MyFrame3, "Text7", 10, 1800, 6420, 900, 315);
  Text7->setAlignment(Qt::AlignRight);
  Text7->setToolTip(QStringLiteral(
      "Prix de Vente d'une Portion TTC...Pour Confirmer votre Saisie Taper sur la Touche "
      "(ENTER)..."));
  // Made directly rather than through Chooser so it can take its items. The loop below hides it
  // with the rest of its row.
  Combo4 = Make<QComboBox>(MyFrame3, "Combo4");
  PlaceTwips(Combo4, 2760, 6420, 1140, 315);
  // A non-editable QComboBox makes the first item added current, so "5.5 %" is selected until it
  // is changed.
  for (const char* rate : {"5.5 %", "10 %", "20 %"}) Combo4->addItem(QString::fromLatin1(rate));
  Combo4->setToolTip(QStringLiteral("Taux de TVA du Menu..."));
  Label30 = Label(MyFrame3, "Label30", QString(), 240, 6840, 7000, 300);
  Label30->setWordWrap(false);
  Label31 = Label(MyFrame3, "Label31", QStringLiteral("Coût Matière Visé (%) :"), 7320, 6855,
                  1680, 285);
  Label31->setWordWrap(false);
  Text8 = Edit(MyFrame3, "Text8", 5, 9000, 6825, 600, 300);
  Text8->setAlignment(Qt::AlignRight);
  Text8->setToolTip(QStringLiteral(
      "Le Coût Matière Visé donne le Prix Conseillé d'un Menu sans Prix de Vente...Pour "
      "Confirmer votre Saisie Taper sur la Touche (ENTER)..."));
  for (QWidget* w : {static_cast<QWidget*>(Label29), static_cast<QWidget*>(Text7),
                     static_cast<QWidget*>(Combo4), static_cast<QWidget*>(Label30),
                     static_cast<QWidget*>(Label31), static_cast<QWidget*>(Text8)}) {
    w->hide();
  }
}

void Principale3Form::RestPrintIcons() {
  // Every pointer move over the panels lands here: redraw only an icon that
  // shows its picture under the pointer.
  if (Image23->pixmap().cacheKey() == Image24->pixmap().cacheKey()) {
    // Same glyph, colour and size as in BuildListArea, so the rest look matches the first build.
    Image23->setPixmap(Glyph(kPrintGlyph, kNavy, kPrintIconSize));
  }
  if (Image26->pixmap().cacheKey() == Image27->pixmap().cacheKey()) {
    Image26->setPixmap(Glyph(kPrintGlyph, kBrown, kPrintIconSize));
  }
}

void Principale3Form::BuildCompositionPanel() {
  // Composition panel (recipes and menus).
  Frame3 = Make<QGroupBox>(MyFrame3, "Frame3");
  // Frame3 spans 1440 to 7095, inside MyFrame3's 7215 height. It is built after ListView1, so it
  // covers the list area when shown.
  PlaceTwips(Frame3, 120, 1440, 10335, 5655);
  Label5 = Label(Frame3, "Label5", QStringLiteral("Création d'une Recette"), 240, 240, 9855, 315);
  Label5->setAlignment(Qt::AlignCenter);
  MyFrame11 = Frame(Frame3, "MyFrame11", QString());
  PlaceTwips(MyFrame11, 240, 600, 9855, 375);
  Image13 = Picture(Frame3, "Image13", QStringLiteral("►"), kRed, 240, 1080, 315);
  // The recipe name is limited to 60 characters.
  Text1 = Edit(Frame3, "Text1", 60, 600, 1080, 5400, 315);
  Text1->setToolTip(
      QStringLiteral("Saisir 2 Caractères au Minimum...Double-Cliquez pour Effacer..."));
  Command9 = Button(Frame3, "Command9", QStringLiteral("Confirmer le Nom de la Nouvelle Recette"),
                    6120, 1080, 3975, 315);
  Label26 = Label(Frame3, "Label26",
                  QStringLiteral("Cette Recette Existe, mais vous pouvez Ajouter des Ingrédients"),
                  600, 1440, 9495, 255);
  Label26->hide();
  ListView2 = ReportList(Frame3, "ListView2", 240, 1800, 9855, 2895);
  Label4 = Label(Frame3, "Label4", QString(), 240, 4800, 4500, 315);
  Label4->setWordWrap(false);
  MyButton13 = Button(Frame3, "MyButton13", QStringLiteral("Annuler le Dernier Ajout"), 4920, 4800,
                      2415, 315);
  MyButton13->hide();
  Command10 = Button(Frame3, "Command10", QStringLiteral("Confirmer la Création de cette Recette"),
                     240, 5220, 4815, 315);
  Command11 = Button(Frame3, "Command11", QStringLiteral("Vider la Liste de cette Recette"), 5280,
                     5220, 4815, 315);
  SetTip(Command9, QStringLiteral("Confirmer ce Nouveau Nom:"),
         QStringLiteral("Cliquez ici pour Confirmer et Enregistrer ce Nouveau Nom..."));
  SetTip(Command10, QStringLiteral("La Création:"),
         QStringLiteral("Cliquez ici pour Confirmer cette Création..."));
  SetTip(Command11, QStringLiteral("Annulation de Création:"),
         QStringLiteral("Cliquez ici pour Annuler cette Création..."));
  Frame3->hide();
}

void Principale3Form::BuildIngredientPanel() {
  // Ingredient creation panel.
  Frame5 = Make<QGroupBox>(MyFrame3, "Frame5");
  // Frame5 and Frame8 share the same rectangle, and both start hidden. Frame8, built later, stacks
  // above Frame5.
  PlaceTwips(Frame5, 1200, 1440, 8175, 3255);
  Label10 = Label(Frame5, "Label10", QStringLiteral("Création d'Ingrédients"), 240, 240, 7695, 315);
  Label11 = Label(Frame5, "Label11",
                  QStringLiteral("Saisir le Nom de l'Ingrédient à Créer...(ex: beurre doux en "
                                 "plaquette de 250gr)"),
                  240, 600, 7695, 495);
  Image19 = Picture(Frame5, "Image19", QStringLiteral("►"), kRed, 240, 1140, 315);
  // 50 characters for the ingredient name, 10 for its price.
  Text4 = Edit(Frame5, "Text4", 50, 600, 1140, 7335, 315);
  Label12 = Label(Frame5, "Label12",
                  QStringLiteral("Saisir le Prix d'Achat de cet Ingrédient au Kilogramme ou au "
                                 "Litre...(ex: 12.50 le kg) ou (12.50 le Litre)"),
                  240, 1560, 7695, 495);
  Image20 = Picture(Frame5, "Image20", QStringLiteral("►"), kRed, 240, 2100, 315);
  Text5 = Edit(Frame5, "Text5", 10, 600, 2100, 2415, 315);
  Frame5->hide();
}

void Principale3Form::BuildQuantityPanel() {
  // Quantity panel of a recipe line.
  Frame8 = Make<QGroupBox>(MyFrame3, "Frame8");
  PlaceTwips(Frame8, 1200, 1440, 8175, 3255);
  Label16 = Label(Frame8, "Label16", QStringLiteral("Création de Recettes"), 240, 240, 7695, 315);
  Label16->setAlignment(Qt::AlignCenter);
  Label14 = Label(Frame8, "Label14", QStringLiteral("Ici votre choix d'Ingrédient..."), 240, 600,
                  7695, 255);
  Label13 = Label(Frame8, "Label13", QString(), 240, 900, 7695, 315);
  Label15 = Label(Frame8, "Label15",
                  QStringLiteral("Saisir la Quantité de cet Ingrédient en (Grammes) ou en "
                                 "(Mililitres)...(ex: 200 Grammes) ou (200 Mililitres)"),
                  240, 1320, 7695, 495);
  Image21 = Picture(Frame8, "Image21", QStringLiteral("►"), kRed, 240, 1920, 315);
  // The quantity field has no length limit.
  Text6 = Edit(Frame8, "Text6", 0, 600, 1920, 2415, 315);
  Frame8->hide();
  // Parented to MyFrame3 rather than Frame8, so hiding Frame8 does not hide it. ApplyDesignState
  // hides it.
  Image22 = Picture(MyFrame3, "Image22", QStringLiteral("►"), kRed, 1440, 1320, 315);

  // Frame5 and Frame8 end at 1440 + 3255 = 4695, and these buttons start below them at 4800. Built
  // after Frame3, they stack above it.
  Command13 =
      Button(MyFrame3, "Command13", QStringLiteral("Annuler et Sortir"), 1800, 4800, 3615, 375);
  Command14 =
      Button(MyFrame3, "Command14", QStringLiteral("Confirmer et Sortir"), 5640, 4800, 3615, 375);
  SetTip(Command13, QStringLiteral("Annuler cette Création:"),
         QStringLiteral("Cliquez ici pour Annuler..."));
  SetTip(Command14, QStringLiteral("Confirmer Votre Création:"),
         QStringLiteral("Cliquez ici pour Enregistrer votre Création..."));
  Command13->hide();
  Command14->hide();
}

void Principale3Form::BuildWelcomePanel() {
  QWidget* w = window;
  // Welcome panel over the work area.
  MyFrame5 = Frame(w, "MyFrame5", QString());
  // Its bottom, 360 + 6855 = 7215, matches MyFrame3's.
  PlaceTwips(MyFrame5, kWelcomePanelLeftTwips, 360, 10585, 6855);
  // Image1 is a text label in a large brown serif, not a drawn picture.
  Image1 = Label(MyFrame5, "Image1", QStringLiteral("Ragouminette"), 600, 1200, 9385, 1200);
  Image1->setAlignment(Qt::AlignCenter);
  {
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPointSize(28);
    title.setBold(true);
    Image1->setFont(title);
    QPalette p = Image1->palette();
    p.setColor(QPalette::WindowText, kBrown);
    Image1->setPalette(p);
  }
  // 4693 + 600 = 5293 centres the 1200-twip icon in the 10585-wide panel.
  Image14 = Picture(MyFrame5, "Image14", QStringLiteral("♨"), kBrown, 4693, 2700, 1200);
  // The tagline is kept only in a local, so it is reachable through its objectName.
  auto* tagline = Label(MyFrame5, "LabelAccueil",
                        QStringLiteral("Le Prix de Revient Exact de vos Recettes et de vos Menus"),
                        600, 4200, 9385, 600);
  tagline->setAlignment(Qt::AlignCenter);
}

void Principale3Form::BuildHelpBubble() {
  QWidget* w = window;
  // Help surfaces.
  Picture2 = Make<QFrame>(w, "Picture2");
  Picture2->setFrameStyle(QFrame::Box);
  // Auto-fill makes the box opaque over whatever it covers.
  Picture2->setAutoFillBackground(true);
  PlaceTwips(Picture2, 2640, 1800, 5535, 1935);
  Image3 = Picture(Picture2, "Image3", QStringLiteral("i"), kNavy, 120, 120, 480);
  // The icon runs from 120 to 600, so the text starts at 720 with the same 120-twip gap.
  Label20 = Label(Picture2, "Label20", QString(), 720, 120, 4695, 1695);
  {
    QFont f = Label20->font();
    f.setBold(true);
    f.setPointSize(8);
    Label20->setFont(f);
  }
  Picture2->hide();
}

void Principale3Form::BuildColumnInfoPanel() {
  QWidget* w = window;
  Picture11 = Make<QFrame>(w, "Picture11");
  Picture11->setFrameStyle(QFrame::Box);
  Picture11->setAutoFillBackground(true);
  PlaceTwips(Picture11, 5040, 2880, 4935, 975);
  Label28 = Label(Picture11, "Label28", QStringLiteral("Info Colonne:"), 120, 60, 3975, 255);
  {
    QFont f = Label28->font();
    f.setBold(true);
    Label28->setFont(f);
  }
  Label27 = Label(Picture11, "Label27", QString(), 120, 300, 4695, 615);
  // 4515 + 300 = 4815 keeps the icon inside the 4935-wide box.
  Image18 = Picture(Picture11, "Image18", QStringLiteral("?"), kNavy, 4515, 60, 300);
  Image18->setToolTip(QStringLiteral("Afficher ou Masquer l'Aide Intéractive..."));
  Picture11->hide();
}

void Principale3Form::BuildHelpPanel() {
  QWidget* w = window;
  Picture3 = Make<QFrame>(w, "Picture3");
  Picture3->setFrameStyle(QFrame::NoFrame);
  Picture3->setAutoFillBackground(true);
  {
    QPalette p = Picture3->palette();
    p.setColor(QPalette::Window, QColor(255, 250, 205));
    Picture3->setPalette(p);
  }
  // Label23 (120 + 5295) and the close button (5115 + 300) both end at 5415, 120 twips inside the
  // panel's 5535 width.
  PlaceTwips(Picture3, 5040, 3840, 5535, 2415);
  Label23 = Label(Picture3, "Label23",
                  QStringLiteral("Vous pouvez me Déplacer en restant (Cliqué-Gauche), de cette "
                                 "façon vous pourrez avoir de l'information à votre convenance, au "
                                 "fur et à mesure de vos Créations..."),
                  120, 360, 5295, 1935);
  // Centred along the top: the line breaks a help text begins with push it
  // down. DejaVu runs wider than the design's serif, hence 12 points for 14.
  Label23->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  {
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSize(12);
    Label23->setFont(f);
    QPalette p = Label23->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label23->setPalette(p);
  }
  Label25 = Label(Picture3, "Label25", QStringLiteral("Déplacez-moi..."), 480, 60, 2400, 255);
  Label25->setToolTip(QStringLiteral("Restez Cliqué-Gauche, et Déplacez-moi..."));
  Image9 = Picture(Picture3, "Image9", QStringLiteral("✥"), kNavy, 120, 30, 300);
  Image9->setToolTip(QStringLiteral("Restez Cliqué-Gauche, et Déplacez-moi..."));
  MyButton12 = Button(Picture3, "MyButton12", QStringLiteral("X"), 5115, 30, 300, 300);
  SetTip(MyButton12, QStringLiteral("Fermer l'Info:"),
         QStringLiteral("Cliquez pour Quitter l'Info..."));
  Picture3->hide();
}

void Principale3Form::ApplyDesignState() {
  // Design state.
  MyFrame9->lower();
  MyFrame10->lower();
  // The red pointer arrows start hidden.
  for (QLabel* pointer : {Image7, Image13, Image19, Image20, Image21, Image22}) pointer->hide();
  for (QWidget* hidden :
       {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text2),
        static_cast<QWidget*>(Label8), static_cast<QWidget*>(MyFrame8),
        static_cast<QWidget*>(MyButton8), static_cast<QWidget*>(MyButton9),
        static_cast<QWidget*>(MyButton11), static_cast<QWidget*>(ListView1),
        static_cast<QWidget*>(Image4), static_cast<QWidget*>(Image23)}) {
    hidden->hide();
  }
  // Each raise puts a widget above its siblings, so the final order from the top is Picture3,
  // Picture11, Picture2, MyFrame5, MyFrame8. The help panel covers the welcome panel, which covers
  // the cost banner. Raising applies while hidden, so this order holds once they are shown.
  MyFrame8->raise();
  MyFrame5->raise();
  Picture2->raise();
  Picture11->raise();
  Picture3->raise();
}

void Principale3Form::BuildTimers() {
  QWidget* w = window;
  // Timers.
  Timer4 = Timer(w, "Timer4", 10);
  Timer7 = Timer(w, "Timer7", 1000);
  Timer8 = Timer(w, "Timer8", 500);
  Timer9 = Timer(w, "Timer9", 500);
  Timer11 = Timer(w, "Timer11", 1000, true);
}

void Principale3Form::BuildMainMenu() {
  QWidget* w = window;
  // Menus.
  mnMenuPrincip = TopMenu(w, "mnMenuPrincip", QStringLiteral("Menu Principal"));
  mnimprimer = SubMenu(mnMenuPrincip, "mnimprimer", QStringLiteral("Imprimante"));
  ImpTousLesIngredients = Item(mnimprimer, "ImpTousLesIngredients",
                               QStringLiteral("Imprimer ou Enregistrer Tous les Ingrédients"));
  impLaRecette = Item(mnimprimer, "impLaRecette",
                      QStringLiteral("Imprimer ou Enregistrer la Recette Affichée"));
  ImpCeMenu =
      Item(mnimprimer, "ImpCeMenu", QStringLiteral("Imprimer ou Enregistrer le Menu Affiché"));
  // All three print entries start disabled.
  for (QAction* a : {ImpTousLesIngredients, impLaRecette, ImpCeMenu}) a->setEnabled(false);
  mnVerAct = SubMenu(mnMenuPrincip, "mnVerAct", QStringLiteral("Version Actuelle"));
  mnMAJ = Item(mnVerAct, "mnMAJ",
               QStringLiteral("Désormais ce Logiciel est Gratuit et sans Mise à Jour..."));
  mninf = Item(mnMenuPrincip, "mninf", QStringLiteral("Infos sur le Site"));
  mnenoymessag = Item(mnMenuPrincip, "mnenoymessag",
                      QStringLiteral("Envoyer un Message à l'Auteur (plus disponible)..."));
  mnVideos = SubMenu(mnMenuPrincip, "mnVideos", QStringLiteral("Vidéos"));
  mnVideosIngredients =
      SubMenu(mnVideos, "mnVideosIngredients", QStringLiteral("Vidéos Ingrédients"));
  mnCreatIngre =
      Item(mnVideosIngredients, "mnCreatIngre", QStringLiteral("Création d'un Ingrédient"));
  mnModifIng =
      Item(mnVideosIngredients, "mnModifIng", QStringLiteral("Modification d'un Ingrédient"));
  mnSuprIngr = Item(mnVideosIngredients, "mnSuprIngr", QStringLiteral("Supprimer un Ingrédient"));
  mnVideosRecettes = SubMenu(mnVideos, "mnVideosRecettes", QStringLiteral("Vidéos Recettes"));
  mnCreatRect = Item(mnVideosRecettes, "mnCreatRect", QStringLiteral("Création d'une Recette"));
  mnModifRect = Item(mnVideosRecettes, "mnModifRect", QStringLiteral("Modification d'une Recette"));
  mnSupRect = Item(mnVideosRecettes, "mnSupRect", QStringLiteral("Supprimer une Recette"));
  mnVideosMenus = SubMenu(mnVideos, "mnVideosMenus", QStringLiteral("Vidéos Menus"));
  mnCreatMenu = Item(mnVideosMenus, "mnCreatMenu", QStringLiteral("Création d'un Menu"));
  mnModifMenu = Item(mnVideosMenus, "mnModifMenu", QStringLiteral("Modification d'un Menu"));
  mnSuprMenu = Item(mnVideosMenus, "mnSuprMenu", QStringLiteral("Supprimer un Menu"));
  mnVideosDonnees = SubMenu(mnVideos, "mnVideosDonnees",
                            QStringLiteral("Importer ou Exporter Toutes mes Données"));
  mnEXortDonn = Item(mnVideosDonnees, "mnEXortDonn",
                     QStringLiteral("Importer ou Exporter une Sauvegarde Déjà Réalisée"));
  // Hangs directly in mnVideos, after its four submenus.
  mnCorruptionDonn =
      Item(mnVideos, "mnCorruptionDonn",
           QStringLiteral("Eviter ou Réparer les Corruptions de Données Eventuelles"));
  mnaide = Item(mnMenuPrincip, "mnaide", QStringLiteral("Afficher l'Aide Intéractive ?"));
  // mnQ is the last entry only until BuildBackupMenu appends mnint after it.
  mnQ = Item(mnMenuPrincip, "mnQ", QStringLiteral("Quiter"));
}

void Principale3Form::BuildBackupMenu() {
  // Appended to mnMenuPrincip, so BuildMainMenu must run first, and this submenu appears below
  // mnQ.
  mnint = SubMenu(mnMenuPrincip, "mnint", QStringLiteral("Sauvegarde des Données"));
  mnSauveInterne =
      SubMenu(mnint, "mnSauveInterne", QStringLiteral("Sauvergarde Interne de Ragouminette"));
  mnFaireSauveInternAvModif =
      Item(mnSauveInterne, "mnFaireSauveInternAvModif",
           QStringLiteral("Faire une Sauvegarde Interne avant Modification"));
  mnius = Item(mnSauveInterne, "mnius",
               QStringLiteral("Importer une Sauvegarde Interne de Ragouminette"));
  mnSauveExterne =
      SubMenu(mnint, "mnSauveExterne", QStringLiteral("Sauvegarde Externe d'une Clé USB"));
  mnfus = Item(mnSauveExterne, "mnfus",
               QStringLiteral("Faire et Exporter une Sauvegarde sur une Clé USB"));
  mnImporterCleUsb = Item(mnSauveExterne, "mnImporterCleUsb",
                          QStringLiteral("Importer une Sauvegarde Externe d'une Clé USB"));
  mnToutSupr = Item(mnint, "mnToutSupr",
                    QStringLiteral("Supprimer Toutes les Sauvegardes Internes de Ragouminette"));
  // Separates the backup entries from the CSV import and export.
  mnint->addSeparator();
  mnImporterPrixCsv =
      Item(mnint, "mnImporterPrixCsv", QStringLiteral("Importer des Prix (CSV)..."));
  mnExporterCsv = Item(mnint, "mnExporterCsv", QStringLiteral("Exporter en CSV..."));
}

void Principale3Form::BuildContextMenus() {
  QWidget* w = window;
  // These context menus stand apart from the main menu and are owned by the window.
  mnRecettes = TopMenu(w, "mnRecettes", QStringLiteral("Recettes"));
  mnSupreCetIngredientDansCetteRecette =
      Item(mnRecettes, "mnSupreCetIngredientDansCetteRecette",
           QStringLiteral("Supprimer cet Ingrédient (dans cette Recette)"));
  mnSuprimCetteRecette =
      Item(mnRecettes, "mnSuprimCetteRecette", QStringLiteral("Supprimer cette Recette"));
  // Created and named but invisible, so the menu shows only the other two entries.
  mnSuprimCetteRecette->setVisible(false);
  mnstlr = Item(mnRecettes, "mnstlr", QStringLiteral("Supprimer Toutes les Recettes"));
  mnMenus = TopMenu(w, "mnMenus", QStringLiteral("Menus"));
  mnSuppCetRecetDansCeMenu = Item(mnMenus, "mnSuppCetRecetDansCeMenu",
                                  QStringLiteral("Supprimer cette Recette (dans ce Menu)"));
  supmenu = Item(mnMenus, "supmenu", QStringLiteral("Supprimer ce Menu"));
  mnstlm = Item(mnMenus, "mnstlm", QStringLiteral("Supprimer Tous les Menus"));
}

}  // namespace rgm
