// The interactive help of the main window: while the pointer moves, the
// controls write their help text (help_texts.h) into the movable help panel
// Picture3 (Label23), shown or not; the operation buttons show it in the
// bubble Picture2 beside them; the column buttons and the cost banner explain
// their column in Picture11; the left-hand buttons grow under the pointer and
// all shrink back when the pointer passes over a panel; the print icons get
// back their resting pictures when it passes over Frame3, MyFrame3 or
// MyFrame10.
//
// The help panel is shown and hidden by the menu item mnaide, its "X"
// (MyButton12), the help icons Image5, Image10 and Image11, MyButton10 and a
// right-button press on the controls of kRightPressToggles. The two empty
// files "stai.qz6" and "okai.qz6" in the program data folder (the parent of
// the data folder) hold the user's
// choice between runs: while "stai.qz6" exists a right-button press, or the
// pointer over Image11, does not show the panel; MyButton10 flips one file
// into the other. Nothing here changes the catalogue.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <utility>

#include "windows/form/program_files.h"
#include "windows/form/workflow_context.h"

class QMouseEvent;
class QPushButton;

namespace rgm {

struct HoverLayoutRow;

class Help : public QObject {
  Q_OBJECT
 public:
  // Watches the controls of the form (pointer moves, presses and releases)
  // and connects mnaide and MyButton12, MyButton10. Created after the
  // window's drag handles, so that it sees a press before the drag does.
  explicit Help(WorkflowContext& context, QObject* parent = nullptr);

  // mnaide: shows the panel and disables the menu item.
  void ShowFromMenu();
  // MyButton12: hides the panel and enables the menu item.
  void CloseFromButton();
  // Image10 and Image11: toggles the panel; the menu item ends enabled when
  // the panel ends hidden.
  void ToggleLikeImage10();
  // Image5: toggles the panel; the menu item ends enabled when the panel ends
  // shown.
  void ToggleLikeImage5();
  // MyButton10: flips the switch files, then toggles like Image5.
  void MyButton10Click();

  // When "stai.qz6" exists: deletes it and creates an empty "okai.qz6".
  // Otherwise when "okai.qz6" exists: deletes it and creates an empty
  // "stai.qz6". When neither exists nothing changes. A file that cannot be
  // deleted leaves the choice as it was.
  void FlipSwitchFiles();
  // True unless "stai.qz6" lies in the program data folder.
  bool RightPressToggles() const;

  // Every left-hand button of the layout table takes its resting layout.
  void RestLeftButtons();
  // The button takes its layout under the pointer.
  void EnlargeButton(QPushButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ToggleByRightPress();
  void ShowHelpText(const QString& control);
  void PointerOverPanel(QWidget* panel);
  void PointerOverButton(QPushButton* button, QMouseEvent* mouse);
  void ShowBubble(QPushButton* button, QMouseEvent* mouse);
  void ShowColumnInfo(QWidget* source, QMouseEvent* mouse);
  void PointerOverNameBanner(QWidget* banner);
  bool DragHelpPanel(QWidget* handle, QEvent* event);
  bool KeepsMoveFromPanel(QWidget* widget, QMouseEvent* mouse) const;

  WorkflowContext& context_;
  Principale3Form& form_;
  FormState& state_;
  QWidget* dragHandle_ = nullptr;
  QList<std::pair<QPushButton*, const HoverLayoutRow*>> leftButtons_;
};

// The controls on which a right-button press toggles the help panel.
inline constexpr const char* kRightPressToggles[] = {
    "Command1",   "Command2",   "Command3",  "Command4",  "Command9",  "Command10", "Command11",
    "Command13",  "Command14",  "MyButton4", "MyButton5", "MyButton7", "MyButton8", "MyButton9",
    "MyButton10", "MyButton11", "Image5",    "Image6",    "Image11",   "Image14",   "Image15",
    "MyFrame1",   "MyFrame2",   "MyFrame4",  "MyFrame5",  "MyFrame7",  "MyFrame8"};

}  // namespace rgm
