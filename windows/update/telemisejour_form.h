// The form of the update window TeleMiseJourRGM: its controls with the
// program's names as object names, placed in twips. Built in one place; the
// workflow (telemisejour_rgm.h) reads and changes the controls through this
// struct.
#pragma once

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace rgm {

struct TeleMiseJourForm {
  QLabel* Image3 = nullptr;   // background
  QLabel* Label3 = nullptr;   // status text
  QLabel* Label1 = nullptr;   // progress text
  QLabel* Label10 = nullptr;  // countdown digit
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* Command1 = nullptr;  // "Télécharger la Mise à Jour"
  QPushButton* Command3 = nullptr;  // "Sortir"
  QTimer* Timer1 = nullptr;         // countdown, one tick a second
  // The diagnostics area, below the visible part of the window.
  QPushButton* Command2 = nullptr;  // "Annuler le transfert"
  QPushButton* Command4 = nullptr;  // "Voir si Mise à Jour"
  QLabel* Label4 = nullptr;         // installed FileVersion
  QLabel* Label5 = nullptr;         // downloaded FileVersion
  QLabel* Label7 = nullptr;         // "Actuel"
  QLabel* Label8 = nullptr;         // "Dernier"
  QLabel* Label6 = nullptr;         // verdict
  QLabel* Label2 = nullptr;         // path of the saved download
  QPlainTextEdit* Text2 = nullptr;  // path under examination
  QPlainTextEdit* Text1 = nullptr;  // record dump
};

// The window's size in twips.
inline constexpr int kTeleMiseJourWidthTwips = 7215;
inline constexpr int kTeleMiseJourHeightTwips = 3375;

// Builds the controls into `window` (caption "Mise à Jour deRagouminette...",
// a fixed tool window without close, minimise or maximise button, kept out
// of the task bar) in their initial state: Label3 empty, Label1 and Label10
// hidden, Label10 showing "5", Timer1 stopped with an interval of
// `tickMs` milliseconds.
TeleMiseJourForm BuildTeleMiseJourForm(QWidget* window, int tickMs);

}  // namespace rgm
