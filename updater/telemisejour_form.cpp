#include "updater/telemisejour_form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/platform.h"

namespace rgm {
namespace {

void Place(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                       TwipsToPixels(height));
}

template <typename Control>
Control* Make(QWidget* window, const char* name) {
  auto* control = new Control(window);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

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

TeleMiseJourForm BuildTeleMiseJourForm(QWidget* window, int tickMs) {
  TeleMiseJourForm f;
  window->setObjectName(QStringLiteral("TeleMiseJourRGM"));
  window->setWindowTitle(QStringLiteral("Mise à Jour deRagouminette..."));
  window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window->setFixedSize(TwipsToPixels(kTeleMiseJourWidthTwips),
                       TwipsToPixels(kTeleMiseJourHeightTwips));

  f.Image3 = Make<QLabel>(window, "Image3");
  Place(f.Image3, 0, 0, 7215, 3375);
  f.Image3->setStyleSheet(QStringLiteral(
      "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7ff, stop:1 #c9d6f2);"));

  f.Label3 = NavyLabel(window, "Label3", 12);
  f.Label3->setWordWrap(true);
  Place(f.Label3, 120, 120, 7005, 1395);

  f.Label1 = NavyLabel(window, "Label1", 12);
  Place(f.Label1, 3480, 1560, 3615, 330);
  f.Label1->hide();

  f.Label10 = NavyLabel(window, "Label10", 48);
  f.Label10->setText(QStringLiteral("5"));
  Place(f.Label10, 3300, 1560, 615, 1095);
  f.Label10->hide();

  f.ProgressBar1 = Make<QProgressBar>(window, "ProgressBar1");
  f.ProgressBar1->setTextVisible(false);
  Place(f.ProgressBar1, 120, 1920, 6975, 375);

  f.Command1 = Button(window, "Command1", QStringLiteral("Télécharger la Mise à Jour"));
  Place(f.Command1, 2280, 2520, 2535, 735);
  f.Command3 = Button(window, "Command3", QStringLiteral("Sortir"));
  Place(f.Command3, 2760, 2520, 1575, 735);
  f.Command3->setToolTip(QStringLiteral(
      "<b>Mise à Jour:</b><br>Cliquez pour Sortir, n'oubliez pas de Vérifier la Mise à Jour "
      "(dans le Menu) de la Page Principale du programme..."));

  f.Timer1 = new QTimer(window);
  f.Timer1->setObjectName(QStringLiteral("Timer1"));
  f.Timer1->setInterval(tickMs);

  f.Command2 = Button(window, "Command2", QStringLiteral("Annuler le transfert"));
  Place(f.Command2, 1200, 3480, 2535, 855);
  f.Command4 = Button(window, "Command4", QStringLiteral("Voir si Mise à Jour"));
  Place(f.Command4, 2520, 3840, 2175, 375);
  f.Label4 = PlainLabel(window, "Label4", QString());
  Place(f.Label4, 600, 3960, 1815, 255);
  f.Label5 = PlainLabel(window, "Label5", QString());
  Place(f.Label5, 5640, 3960, 1455, 255);
  f.Label7 = PlainLabel(window, "Label7", QStringLiteral("Actuel"));
  Place(f.Label7, 960, 4200, 1095, 255);
  f.Label8 = PlainLabel(window, "Label8", QStringLiteral("Dernier"));
  Place(f.Label8, 5640, 4200, 1095, 255);
  f.Label6 = PlainLabel(window, "Label6", QString());
  Place(f.Label6, 3360, 4320, 3015, 255);
  f.Label2 = PlainLabel(window, "Label2", QString());
  Place(f.Label2, 120, 4680, 6975, 255);
  f.Text2 = Make<QPlainTextEdit>(window, "Text2");
  Place(f.Text2, 120, 5160, 6975, 1455);
  f.Text1 = Make<QPlainTextEdit>(window, "Text1");
  f.Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Place(f.Text1, 720, 6720, 6375, 3015);
  return f;
}

}  // namespace rgm
