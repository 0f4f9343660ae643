/*
 * Drives a frameless tool window of explanations that hides the main window while it shows and
 * brings it back, centred, when Command4 is clicked. One event filter watches the labels, images
 * and buttons: hovering copies a caption into Label23, Picture3 can be dragged by itself, Label23
 * or Label25, and left clicks on Image5 or Image9 toggle or hide it. The first-start marker left
 * in the program folder is also consumed here.
 */
#include "windows/main/expliq_dem.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "platform/platform.h"

namespace rgm {

namespace {

// Puts the window's centre on the centre of the primary screen's available area, e.g. a 1920x1040
// area centred at (959,519) and an 800x600 window centred at (399,299) give a move to (560,220);
// with no primary screen nothing moves.
void CentreOnScreen(QWidget* window) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    window->move(screen->availableGeometry().center() - window->rect().center());
  }
}

}  // namespace

// True only when the marker file exists; it is removed on the way, so a later start that finds it
// gone gets false.
bool TakeFirstStartMarker(const QString& programFolder) {
  const QString marker = QDir(programFolder).filePath(QString::fromLatin1(kInstallMarkerName));
  if (!QFile::exists(marker)) return false;
  QFile::remove(marker);
  return true;
}

ExpliqDem::ExpliqDem(WorkflowContext& context)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), mainWindow_(context.form.window) {
  // close() in Command4Click also deletes the window, so an ExpliqDem must be created with new and
  // not used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  form_.Build(this);
  const ExpliqDemForm& f = form_;
  for (QWidget* w : {static_cast<QWidget*>(f.Label1), static_cast<QWidget*>(f.Label2),
                     static_cast<QWidget*>(f.Label3), static_cast<QWidget*>(f.Label4),
                     static_cast<QWidget*>(f.Label6), static_cast<QWidget*>(f.Image5),
                     static_cast<QWidget*>(f.Command4), static_cast<QWidget*>(f.Picture3),
                     static_cast<QWidget*>(f.Label23), static_cast<QWidget*>(f.Label25),
                     static_cast<QWidget*>(f.Image9)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }

  connect(f.Command4, &QPushButton::clicked, this, &ExpliqDem::Command4Click);
  // MyButton12 hides Picture3 directly, without going through the event filter.
  connect(f.MyButton12, &QPushButton::clicked, f.Picture3, &QWidget::hide);
}

void ExpliqDem::Load() {
  if (mainWindow_ && mainWindow_->isVisible()) mainWindow_->hide();
  CentreOnScreen(this);
  show();
  raise();
  activateWindow();
}

void ExpliqDem::Command4Click() {
  if (mainWindow_) {
    CentreOnScreen(mainWindow_);
    mainWindow_->show();
  }
  close();
}

bool ExpliqDem::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseMove) {
    // Label1 to Label6 (there is no Label5) show their own text as the caption in Label23.
    if (watched == form_.Label1 || watched == form_.Label2 || watched == form_.Label3 ||
        watched == form_.Label4 || watched == form_.Label6) {
      form_.Label23->setText(static_cast<QLabel*>(watched)->text());
    } else if (watched == form_.Image5) {
      form_.Label23->setText(QStringLiteral(
          "Ceci est l'Image sur laquelle vous devez Cliquer pour Obtenir de l'Aide...\r\n"));
    } else if (watched == form_.Command4) {
      form_.Label23->setText(
          QStringLiteral("Ceci est la Commande vous permettant d'Accéder au Programme...\r\n"));
    }
  }
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                     type == QEvent::MouseButtonRelease;
  // Events other than press, move and release go straight to the base filter.
  if (!mouse) return QWidget::eventFilter(watched, event);
  const bool dragHandle =
      watched == form_.Picture3 || watched == form_.Label23 || watched == form_.Label25;
  if (dragHandle) {
    // Positions are in the watched widget's coordinates; each move shifts Picture3 by the distance
    // from the press point.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
      dragX_ = at.x();
      dragY_ = at.y();
      dragging_ = true;
      return true;
    }
    if (type == QEvent::MouseMove && dragging_) {
      form_.Picture3->move(form_.Picture3->x() + at.x() - dragX_,
                           form_.Picture3->y() + at.y() - dragY_);
      return true;
    }
    if (type == QEvent::MouseButtonRelease) {
      dragging_ = false;
      return true;
    }
  }
  // Only non-handle widgets reach this point, so a release on Picture3, Label23 or Label25 never
  // toggles the panel.
  if (type == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == form_.Image5) {
      form_.Picture3->setVisible(form_.Picture3->isHidden());
      return true;
    }
    if (watched == form_.Image9) {
      form_.Picture3->hide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace rgm
