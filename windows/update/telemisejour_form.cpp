/*
 * Builds the update window's controls as children of the given widget and returns pointers to them
 * in a TeleMiseJourForm, without connecting any signal. Each control is created through Make with
 * its object name and then placed with PlaceTwips in twips. The window is fixed at 7215 by 3375
 * twips, so every control placed from y=3480 down (Command2 to Text1) lies outside the visible
 * area. Command1 and Command3 overlap, as do Label1 and Label10, so the workflow shows only one of
 * each pair at a time.
 */
#include "windows/update/telemisejour_form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "windows/form/widget_kit.h"
#include "platform/platform.h"

namespace rgm {
namespace {

// Copies the label's font only to change its size. The transparent background lets the Image3
// gradient show through behind the navy text.
QLabel* NavyLabel(QWidget* window, const char* name, int pointSize) {
  QLabel* label = Make<QLabel>(window, name);
  QFont font = label->font();
  font.setPointSize(pointSize);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
  return label;
}

QLabel* PlainLabel(QWidget* window, const char* name, const QString& caption) {
  QLabel* label = Make<QLabel>(window, name);
  label->setText(caption);
  return label;
}

QPushButton* Button(QWidget* window, const char* name, const QString& caption) {
  QPushButton* button = Make<QPushButton>(window, name);
  button->setText(caption);
  return button;
}

}  // namespace

// Sibling widgets stack in creation order, so Image3, made first, lies beneath the labels and
// buttons drawn over it.
TeleMiseJourForm BuildTeleMiseJourForm(QWidget* window, int tickMs) {
  TeleMiseJourForm form;
  window->setObjectName(QStringLiteral("TeleMiseJourRGM"));
  window->setWindowTitle(QStringLiteral("Mise à Jour deRagouminette..."));
  window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window->setFixedSize(TwipsToPixels(kTeleMiseJourWidthTwips),
                       TwipsToPixels(kTeleMiseJourHeightTwips));

  form.Image3 = Make<QLabel>(window, "Image3");
  PlaceTwips(form.Image3, 0, 0, 7215, 3375);
  form.Image3->setStyleSheet(QStringLiteral(
      "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7ff, stop:1 #c9d6f2);"));

  form.Label3 = NavyLabel(window, "Label3", 12);
  form.Label3->setWordWrap(true);
  PlaceTwips(form.Label3, 120, 120, 7005, 1395);

  form.Label1 = NavyLabel(window, "Label1", 12);
  PlaceTwips(form.Label1, 3480, 1560, 3615, 330);
  form.Label1->hide();

  form.Label10 = NavyLabel(window, "Label10", 48);
  // The countdown starts at 5. Each Timer1 tick in the workflow lowers this number by one, and
  // Exit runs when it reaches 0.
  form.Label10->setText(QStringLiteral("5"));
  PlaceTwips(form.Label10, 3300, 1560, 615, 1095);
  form.Label10->hide();

  form.ProgressBar1 = Make<QProgressBar>(window, "ProgressBar1");
  form.ProgressBar1->setTextVisible(false);
  PlaceTwips(form.ProgressBar1, 120, 1920, 6975, 375);

  form.Command1 = Button(window, "Command1", QStringLiteral("Télécharger la Mise à Jour"));
  PlaceTwips(form.Command1, 2280, 2520, 2535, 735);
  form.Command3 = Button(window, "Command3", QStringLiteral("Sortir"));
  PlaceTwips(form.Command3, 2760, 2520, 1575, 735);
  form.Command3->setToolTip(QStringLiteral(
      "<b>Mise à Jour:</b><br>Cliquez pour Sortir, n'oubliez pas de Vérifier la Mise à Jour "
      "(dans le Menu) de la Page Principale du programme..."));

  // The timer is parented to the window, so it is deleted with it. It is not started here; only
  // its interval is set.
  form.Timer1 = new QTimer(window);
  form.Timer1->setObjectName(QStringLiteral("Timer1"));
  form.Timer1->setInterval(tickMs);

  form.Command2 = Button(window, "Command2", QStringLiteral("Annuler le transfert"));
  PlaceTwips(form.Command2, 1200, 3480, 2535, 855);
  form.Command4 = Button(window, "Command4", QStringLiteral("Voir si Mise à Jour"));
  PlaceTwips(form.Command4, 2520, 3840, 2175, 375);
  form.Label4 = PlainLabel(window, "Label4", QString());
  PlaceTwips(form.Label4, 600, 3960, 1815, 255);
  form.Label5 = PlainLabel(window, "Label5", QString());
  PlaceTwips(form.Label5, 5640, 3960, 1455, 255);
  form.Label7 = PlainLabel(window, "Label7", QStringLiteral("Actuel"));
  PlaceTwips(form.Label7, 960, 4200, 1095, 255);
  form.Label8 = PlainLabel(window, "Label8", QStringLiteral("Dernier"));
  PlaceTwips(form.Label8, 5640, 4200, 1095, 255);
  form.Label6 = PlainLabel(window, "Label6", QString());
  PlaceTwips(form.Label6, 3360, 4320, 3015, 255);
  form.Label2 = PlainLabel(window, "Label2", QString());
  PlaceTwips(form.Label2, 120, 4680, 6975, 255);
  form.Text2 = Make<QPlainTextEdit>(window, "Text2");
  PlaceTwips(form.Text2, 120, 5160, 6975, 1455);
  form.Text1 = Make<QPlainTextEdit>(window, "Text1");
  form.Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  PlaceTwips(form.Text1, 720, 6720, 6375, 3015);
  return form;
}

}  // namespace rgm
