/*
 * Builds the print window's controls, placed in twips. The visible panel MyFrame18 holds the
 * banner preview, the five printer-setting check boxes, three build buttons stacked in one place
 * (ImprimRGM shows only one of them), and the print, save and quit buttons. Below the panel,
 * outside the window's area, sit the title box and the document control, and Timer1 is created
 * stopped. The helpers Button and Check make, name and place each control; Button also sets its
 * tip.
 */
#include "windows/print/imprim_rgm_form.h"

#include "windows/form/principale3_form.h"
#include "windows/form/widget_kit.h"

namespace rgm {
namespace {

// Makes a named child button and gives it its caption, its twips place and a tip with a title.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
                    int h, const QString& tipTitle, const QString& tip) {
  auto* b = Make<QPushButton>(parent, name);
  b->setText(caption);
  PlaceTwips(b, l, t, w, h);
  SetTip(b, tipTitle, tip);
  return b;
}

// Every check box is at left 240 and 4900 × 315 twips; only its top differs, in steps of 420.
QCheckBox* Check(QWidget* parent, const char* name, const QString& label, int top, bool ticked) {
  auto* c = Make<QCheckBox>(parent, name);
  c->setText(label);
  c->setChecked(ticked);
  PlaceTwips(c, 240, top, 4900, 315);
  return c;
}

}  // namespace

void ImprimRGMForm::Build(QWidget* w) {
  window = w;
  w->setObjectName(QStringLiteral("ImprimRGM"));
  w->setWindowTitle(QStringLiteral("Ragouminette - Impression"));
  // The window is 11 870 × 3 975 twips, a little larger than the panel.
  ResizeTwips(w, kImprimPanelWidthTwips + 95, kImprimPanelHeightTwips + 360);

  MyFrame18 = new MyFrame(w);
  MyFrame18->setObjectName(QStringLiteral("MyFrame18"));
  PlaceTwips(MyFrame18, 0, 0, kImprimPanelWidthTwips, kImprimPanelHeightTwips);

  Picture2 = Make<QFrame>(MyFrame18, "Picture2");
  // The inset is 120 twips on each side, so Picture2 is 11 775 − 240 = 11 535 twips wide.
  PlaceTwips(Picture2, 120, 120, kImprimPanelWidthTwips - 240, 645);
  MyFrame2 = Make<QLabel>(Picture2, "MyFrame2");
  MyFrame2->setAlignment(Qt::AlignCenter);
  // The 500 × 500 size holds only until HeadingPictures resizes the preview to the banner's size.
  PlaceTwips(MyFrame2, 0, 60, 500, 500);

  MyFrame1 = new MyFrame(MyFrame18);
  MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
  MyFrame1->setCaption(QStringLiteral("Paramètres Imprimante:"));
  PlaceTwips(MyFrame1, 240, 900, 5400, 2520);
  // The ticked defaults are portrait, colour and the end-of-page marker; ImprimRGM keeps
  // Check1/Check2 and Check3/Check4 opposite.
  Check1 = Check(MyFrame1, "Check1", QStringLiteral("Imprimer en Mode Portrait"), 360, true);
  Check2 = Check(MyFrame1, "Check2", QStringLiteral("Imprimer en Mode Paysage"), 780, false);
  Check3 = Check(MyFrame1, "Check3", QStringLiteral("Imprimer en Couleur"), 1200, true);
  Check4 = Check(MyFrame1, "Check4", QStringLiteral("Imprimer en Noir et Blanc"), 1620, false);
  Check5 =
      Check(MyFrame1, "Check5", QStringLiteral("Imprimer le Marqueur de Fin de Page"), 2040, true);

  const QString confirm =
      QStringLiteral(", puis Confirmez en Cliquant sur la Commande de Droite...");
  // The three build buttons share one place and have no caption; ImprimRGM sets the caption of the
  // one it shows.
  MyButton2 =
      Button(MyFrame18, "MyButton2", QString(), 5900, 1080, 2800, 615,
             QStringLiteral("Imprimer les Ingrédients:"),
             QStringLiteral("Cliquez ICI pour Imprimer ou Enregistrer les Ingrédients") + confirm);
  MyButton3 =
      Button(MyFrame18, "MyButton3", QString(), 5900, 1080, 2800, 615,
             QStringLiteral("Imprimer une Recette:"),
             QStringLiteral("Cliquez ICI pour Imprimer ou Enregistrer la Recette") + confirm);
  MyButton4 = Button(MyFrame18, "MyButton4", QString(), 5900, 1080, 2800, 615,
                     QStringLiteral("Imprimer un Menu:"),
                     QStringLiteral("Cliquez ICI pour Imprimer ou Enregistrer le Menu") + confirm);
  for (QPushButton* b : {MyButton2, MyButton3, MyButton4}) b->hide();
  // MyButton5 sits right of the build buttons: they end at 5900 + 2800 = 8700 twips, and it starts
  // at 8820.
  MyButton5 = Button(MyFrame18, "MyButton5", QStringLiteral("OK pour Imprimer"), 8820, 1080, 2700,
                     615, QStringLiteral("Impression:"),
                     QStringLiteral("Cliquez ICI pour Confirmer l'Impresion..."));
  MyButton5->setEnabled(false);
  // Command10, Command11 and MyButton1 are stacked at tops 1860, 2250 and 2640, 390 twips apart.
  Command10 =
      Button(MyFrame18, "Command10", QStringLiteral("Enregistrer en Fichier (rtf) sur mon Bureau"),
             5900, 1860, 5620, 360, QStringLiteral("Enregistrer une Copie:"),
             QStringLiteral("Cliquez ICI pour Faire une Copie Ouvrable avec Word,WordPad "
                            "etc..."));
  Command10->hide();
  Command11 = Button(MyFrame18, "Command11", QStringLiteral("Enregistrer en PDF sur mon Bureau"),
                     5900, 2250, 5620, 360, QStringLiteral("Enregistrer en PDF:"),
                     QStringLiteral("Cliquez ICI pour Faire une Copie en PDF, à Envoyer ou à "
                                    "Imprimer plus tard..."));
  Command11->hide();
  MyButton1 = Button(MyFrame18, "MyButton1", QStringLiteral("Quitter"), 5900, 2640, 5620, 615,
                     QStringLiteral("Sortir:"),
                     QStringLiteral("Cliquez pour Quitter le Module d'Impression, et revenir à la "
                                    "Page Précédente..."));

  Text1 = Make<QLineEdit>(w, "Text1");
  // Its top is 3615 + 600 = 4215 twips, below the window's height of 3975, so the box is never
  // seen.
  PlaceTwips(Text1, 0, kImprimPanelHeightTwips + 600, 6000, 285);
  RTF = Make<QTextEdit>(w, "RTF");
  RTF->setReadOnly(true);
  // Its top is 4615 twips, also beyond the window's fixed height.
  PlaceTwips(RTF, 0, kImprimPanelHeightTwips + 1000, 11000, 3000);

  // The timer is parented to the window so it goes with it, and it stays stopped until Open starts
  // it.
  Timer1 = new QTimer(w);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(10);
  Timer1->setSingleShot(true);
}

}  // namespace rgm
