// The form of the print window ImprimRGM, built in one place. Each member
// carries its control's name as objectName. Places are in twips.
//
// The visible part is the panel MyFrame18 (11 775 × 3 615 twips); the window
// is 95 twips wider and 360 twips higher. The title box Text1 and the
// document control RTF lie below that area and are never seen.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "windows/form/my_frame.h"

namespace rgm {

inline constexpr int kImprimPanelWidthTwips = 11775;
inline constexpr int kImprimPanelHeightTwips = 3615;

struct ImprimRGMForm {
  // Builds the controls on `window` in their opening state: the three build
  // buttons hidden, MyButton5 disabled, Command10 and Command11 hidden, Check1, Check3 and
  // Check5 ticked, Timer1 a stopped 10 ms one-shot timer.
  void Build(QWidget* window);

  QWidget* window = nullptr;
  MyFrame* MyFrame18 = nullptr;      // the visible panel
  QFrame* Picture2 = nullptr;        // holds the banner preview
  QLabel* MyFrame2 = nullptr;        // the banner preview, at the banner's size
  MyFrame* MyFrame1 = nullptr;       // "Paramètres Imprimante:"
  QCheckBox* Check1 = nullptr;       // "Imprimer en Mode Portrait"
  QCheckBox* Check2 = nullptr;       // "Imprimer en Mode Paysage"
  QCheckBox* Check3 = nullptr;       // "Imprimer en Couleur"
  QCheckBox* Check4 = nullptr;       // "Imprimer en Noir et Blanc"
  QCheckBox* Check5 = nullptr;       // "Imprimer le Marqueur de Fin de Page"
  QPushButton* MyButton1 = nullptr;  // "Quitter"
  QPushButton* MyButton2 = nullptr;  // builds the ingredients report
  QPushButton* MyButton3 = nullptr;  // builds the recipe report
  QPushButton* MyButton4 = nullptr;  // builds the menu report
  QPushButton* MyButton5 = nullptr;  // "OK pour Imprimer"
  QPushButton* Command10 = nullptr;  // "Enregistrer en Fichier (rtf) sur mon Bureau"
  QPushButton* Command11 = nullptr;  // "Enregistrer en PDF sur mon Bureau", under Command10
  QLineEdit* Text1 = nullptr;        // the report title
  QTextEdit* RTF = nullptr;          // the document being built
  QTimer* Timer1 = nullptr;          // 10 ms, one shot: the heading pictures
};

}  // namespace rgm
