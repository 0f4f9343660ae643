// ExpliqDem, the welcome window shown on the first start after an
// installation: it says that the catalogue holds demonstration data and that
// an interactive help exists, and carries a small movable help panel. Its one
// button "Commencer" reveals the main window, centred on the screen as on
// every start, and closes it. Its controls are
// built by ExpliqDemForm (windows/form/expliq_dem_form.h).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "windows/form/expliq_dem_form.h"
#include "windows/form/workflow_context.h"

namespace rgm {

// The marker that an installation leaves in the program folder; the first
// start removes it and shows the welcome window.
inline constexpr char kInstallMarkerName[] = "Installation.qz7";

// True when the marker lies in `programFolder`; the marker is then removed, so
// that the welcome window shows once per installation.
bool TakeFirstStartMarker(const QString& programFolder);

class ExpliqDem : public QWidget {
  Q_OBJECT
 public:
  // Builds the window on its own form; the main window of `context` is
  // hidden while it is shown and shown when it closes. The window deletes
  // itself when it closes.
  explicit ExpliqDem(WorkflowContext& context);

  // Shows the window centred on the screen (the load hides the main window).
  void Load();

  ExpliqDemForm& form() { return form_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Command4Click();
  ExpliqDemForm form_;
  QPointer<QWidget> mainWindow_;
  // Drag of the help panel: press point in the pressed control, in pixels.
  int dragX_ = 0;
  int dragY_ = 0;
  bool dragging_ = false;
};

}  // namespace rgm
