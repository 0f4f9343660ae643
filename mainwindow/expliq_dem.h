// ExpliqDem, the welcome window shown on the first start after an
// installation: it says that the catalogue holds demonstration data and that
// an interactive help exists, and carries a small movable help panel. Its one
// button "Commencer" reveals the main window and closes it.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "mainwindow/my_frame.h"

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
  // Builds the window; `mainWindow` is hidden while it is shown and shown
  // when it closes. The window deletes itself when it closes.
  explicit ExpliqDem(QWidget* mainWindow);

  // Shows the window centred on the screen (the load hides the main window).
  void Load();

  MyFrame* MyFrame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image5 = nullptr;
  QPushButton* Command4 = nullptr;
  QFrame* Picture3 = nullptr;
  QLabel* Label23 = nullptr;
  QLabel* Label25 = nullptr;
  QLabel* Image9 = nullptr;
  QPushButton* MyButton12 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Command4Click();
  QPointer<QWidget> mainWindow_;
  // Drag of the help panel: press point in the pressed control, in pixels.
  int dragX_ = 0;
  int dragY_ = 0;
  bool dragging_ = false;
};

}  // namespace rgm
