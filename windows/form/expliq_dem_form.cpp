/*
 * Builds the installation explanation window in code. A fixed-size window is filled by a coloured
 * MyFrame1 that holds word-wrapped labels, two glyph pictures and the start button, plus a hidden
 * help panel, Picture3. Build must run first: it sets window and MyFrame1, which BuildPictures and
 * BuildHelpPanel use as parents. Every position and size is given in twips and converted by
 * PlaceTwips or TwipsToPixels.
 */
#include "windows/form/expliq_dem_form.h"

#include <QFont>
#include <QPalette>

#include "platform/platform.h"

namespace rgm {
namespace {

// Makes a word-wrapped label owned by parent, named for lookup by object name. Its font has the
// given family and a fractional point size, and l, t, w and h are in twips.
QLabel* Text(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h,
             const QString& family, double points) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  QFont f(family);
  f.setPointSizeF(points);
  label->setFont(f);
  PlaceTwips(label, l, t, w, h);
  return label;
}

const QString kTimes = QStringLiteral("DejaVu Serif");
const QString kSans = QStringLiteral("DejaVu Sans");

}  // namespace

// The window is fixed at 11295 by 6375 twips, and MyFrame1 covers all of it from the origin.
void ExpliqDemForm::Build(QWidget* w) {
  window = w;
  w->setObjectName(QStringLiteral("ExpliqDem"));
  w->setWindowTitle(QStringLiteral(" "));
  w->setFixedSize(TwipsToPixels(11295), TwipsToPixels(6375));

  MyFrame1 = new MyFrame(window);
  MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
  PlaceTwips(MyFrame1, 0, 0, 11295, 6375);
  {
    // Only the Window role of the palette is changed, which is the background colour the frame is
    // filled with.
    QPalette p = MyFrame1->palette();
    p.setColor(QPalette::Window, QColor(250, 240, 222));
    MyFrame1->setPalette(p);
  }

  Label5 = Text(MyFrame1, "Label5", QStringLiteral("Installation de Ragouminette"), 240, 240, 10815,
                735, kTimes, 20);
  Label5->setAlignment(Qt::AlignCenter);
  Label1 = Text(MyFrame1, "Label1",
                QStringLiteral("Par Défaut (Ragouminette) s'installe avec des Fichiers de "
                               "Démonstration"),
                480, 1080, 10335, 480, kTimes, 13);
  // The "-" labels are bullets set left of Label2, Label3 and Label4, each 60 twips above its own
  // text line.
  Label7 = Text(MyFrame1, "Label7", QStringLiteral("-"), 240, 1620, 240, 480, kSans, 18);
  Label2 = Text(MyFrame1, "Label2",
                QStringLiteral("Ces Fichiers de Démonstration vous permettent de vous "
                               "Familliariser avec le Programme."),
                600, 1680, 10215, 480, kTimes, 11);
  Label8 = Text(MyFrame1, "Label8", QStringLiteral("-"), 240, 2280, 240, 480, kSans, 18);
  Label3 = Text(MyFrame1, "Label3",
                QStringLiteral("Modifiez Ces Fichiers de Démonstration autant que vous le "
                               "pouvez, et quand vous serez prêt, libre à vous de les garder ou "
                               "de les supprimer ou d'en Rajouter."),
                600, 2340, 10215, 720, kTimes, 11);
  Label9 = Text(MyFrame1, "Label9", QStringLiteral("-"), 240, 3180, 240, 480, kSans, 18);
  // The spaces after "Image" leave a gap in the text that Image5 is placed over (2070, 3600),
  // inside this label's area.
  Label4 = Text(MyFrame1, "Label4",
                QStringLiteral("Une Aide Intéractive est à votre Diposition, il vous suffira de "
                               "Cliquer Alternativement sur cette Image        pour l'Activer ou "
                               "Désactiver."),
                600, 3240, 10215, 720, kTimes, 11);
  Label6 = Text(MyFrame1, "Label6",
                QStringLiteral("* Par Défaut (Ragouminette) s'installe avec des Fichiers de "
                               "Démonstration la Première fois seulement, en cas de "
                               "Réinstallation, vos Fichiers de Bases de données ne seront pas "
                               "Remplacés et donc pas Altérés..."),
                240, 5400, 7200, 735, kTimes, 7);

  // The pictures are created after the labels, and Qt stacks later siblings above earlier ones, so
  // Image5 is drawn over Label4's gap.
  BuildPictures();
  // Picture3 is parented to the window and created after MyFrame1, so it lies above the whole
  // frame once shown.
  BuildHelpPanel();
}

void ExpliqDemForm::BuildPictures() {
  Image1 = new QLabel(QStringLiteral("♨"), MyFrame1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  {
    QFont f(kSans);
    f.setPointSize(28);
    Image1->setFont(f);
  }
  PlaceTwips(Image1, 240, 240, 735, 735);

  Image5 = new QLabel(QStringLiteral("?"), MyFrame1);
  Image5->setObjectName(QStringLiteral("Image5"));
  Image5->setAlignment(Qt::AlignCenter);
  // The style sheet gives the "?" picture a dark blue rounded background with white bold text.
  Image5->setStyleSheet(QStringLiteral(
      "QLabel { background: #183078; color: white; font-weight: bold; border-radius: 4px; }"));
  Image5->setToolTip(QStringLiteral("Afficher ou Enlever l'Aide..."));
  PlaceTwips(Image5, 2070, 3600, 300, 300);

  Command4 = new QPushButton(QStringLiteral("Commencer"), MyFrame1);
  Command4->setObjectName(QStringLiteral("Command4"));
  {
    QFont f(kTimes);
    f.setPointSizeF(13);
    Command4->setFont(f);
  }
  SetTip(Command4, QStringLiteral("Quitter:"),
         QStringLiteral("Fermer cette Fenêtre et Aller au  Programme..."));
  PlaceTwips(Command4, 7920, 5400, 3000, 615);
}

void ExpliqDemForm::BuildHelpPanel() {
  Picture3 = new QFrame(window);
  Picture3->setObjectName(QStringLiteral("Picture3"));
  // Auto-fill is needed for the frame to paint the palette colour set just below.
  Picture3->setAutoFillBackground(true);
  {
    QPalette p = Picture3->palette();
    p.setColor(QPalette::Window, QColor(255, 250, 205));
    Picture3->setPalette(p);
  }
  Picture3->setFrameStyle(QFrame::Box);
  PlaceTwips(Picture3, 2880, 1800, 5535, 2415);
  Label23 = Text(Picture3, "Label23",
                 QStringLiteral("Vous pouvez me Déplacer en restant (Cliqué-Gauche), de cette "
                                "façon vous pourrez avoir de l'information à votre convenance, "
                                "au fur et à mesure de vos Créations..."),
                 120, 360, 5295, 1935, kTimes, 12);
  Label23->setAlignment(Qt::AlignCenter);
  Label25 =
      Text(Picture3, "Label25", QStringLiteral("Déplacez-moi..."), 480, 60, 2400, 255, kSans, 8);
  Label25->setToolTip(QStringLiteral("Restez Cliqué-Gauche, et Déplacez-moi..."));
  Image9 = new QLabel(QStringLiteral("✥"), Picture3);
  Image9->setObjectName(QStringLiteral("Image9"));
  Image9->setToolTip(QStringLiteral("Restez Cliqué-Gauche, et Déplacez-moi..."));
  PlaceTwips(Image9, 120, 30, 300, 300);
  MyButton12 = new QPushButton(QStringLiteral("X"), Picture3);
  MyButton12->setObjectName(QStringLiteral("MyButton12"));
  SetTip(MyButton12, QStringLiteral("Fermer l'Info:"),
         QStringLiteral("Cliquez pour Quitter l'Info..."));
  PlaceTwips(MyButton12, 5115, 30, 300, 300);
  // The help panel starts hidden.
  Picture3->hide();
}

}  // namespace rgm
