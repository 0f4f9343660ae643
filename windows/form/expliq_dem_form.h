// The form of the welcome window ExpliqDem: every control, built in one place
// and named as the program names it (objectName included). Places in twips.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "windows/form/my_frame.h"
#include "windows/form/widget_kit.h"

namespace rgm {

struct ExpliqDemForm {
  // Builds every control on `window` (11295 x 6375 twips), in its design
  // state: the texts of the design, the help panel Picture3 hidden.
  void Build(QWidget* window);

  QWidget* window = nullptr;
  MyFrame* MyFrame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;  // the title
  QLabel* Label6 = nullptr;  // the note on reinstallation
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image5 = nullptr;         // shows or hides the help panel
  QPushButton* Command4 = nullptr;  // "Commencer"
  QFrame* Picture3 = nullptr;       // movable help panel
  QLabel* Label23 = nullptr;        // its help text
  QLabel* Label25 = nullptr;
  QLabel* Image9 = nullptr;
  QPushButton* MyButton12 = nullptr;

 private:
  void BuildPictures();
  void BuildHelpPanel();
};

}  // namespace rgm
