// Small services of the main window: dragging the window, which has no title
// bar, by its background, its panels and its large pictures; the blinking
// pointers beside the input fields while a creation panel is open; the click
// sound when a command button receives the focus; and the main menu that
// MyButton7 pops up.
#pragma once

#include <QObject>

#include "windows/form/workflow_context.h"

namespace rgm {

class WindowBehaviour : public QObject {
  Q_OBJECT
 public:
  // Watches the drag handles and connects Timer8 and Timer9.
  explicit WindowBehaviour(WorkflowContext& context, QObject* parent = nullptr);

  // Starts Timer9, which stays on (done by the start-up).
  void Start();

  // Timer9: while a creation panel is open (MyFrame11 with Combo1 or Combo2,
  // the quantity panel Frame8 or the ingredient panel Frame5) Timer8 runs;
  // otherwise Timer8 stops and Image7, Image13, Image19, Image20 are hidden.
  void CheckCreationPanels();
  // Timer8: shows or hides the six pointers together, in turn.
  void BlinkPointers();
  // MyButton7: pops the main menu up 800 twips left of the button's left and
  // 200 twips below its top, both taken within its frame, in the window.
  void ShowMainMenu();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WorkflowContext& context_;
  Principale3Form& form_;
  FormState& state_;
  bool pointersShown_ = false;
};

}  // namespace rgm
