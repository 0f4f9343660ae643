// The form variables of the main window Principale3, shared by its workflows.
// What the program keeps in a control (the creation kind in the caption of
// Command7, the display title in Label3, the sort toggle in Label2) is read
// from that control and never copied here.
#pragma once

#include <QString>
#include <optional>

#include "catalogue/catalogue.h"

namespace rgm {

// Form variables of Principale3 shared by the workflows.
struct FormState {
  std::optional<Rubric> CurrentRubric;  // the rubric shown; none before the first
  QString ModeAjout;
  int NbLignesExistantes = 0;
  double TotalAjouts = 0;
  double TotalExistant = 0;
  int numcol = 0;                                        // 1-based column served by the edit field
  int col1 = 0, col2 = 0, col3 = 0, col4 = 0, col5 = 0;  // header lefts, twips
  int LigneEditee = -1;  // row of ListView1 under the edit field; -1: none
  // Window dragging: the press point (in the pressed control) and the flag.
  int dragX0 = 0;
  int dragY0 = 0;
  bool dragging = false;
};

}  // namespace rgm
