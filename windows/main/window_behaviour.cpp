/*
 * Gives the main window, which has no title bar, its small services. One event filter moves the
 * window when the mouse drags any listed frame or picture. The same filter plays a click when a
 * command button gets the focus. Timer9 polls the creation panels and starts or stops Timer8,
 * whose ticks make the pointer pictures blink. MyButton7 pops up the main menu. The drag's start
 * point and its flag live in the shared FormState, so they last from one mouse event to the next.
 */
#include "windows/main/window_behaviour.h"

#include <QMouseEvent>

#include "platform/platform.h"

namespace rgm {

WindowBehaviour::WindowBehaviour(WorkflowContext& context, QObject* parent)
    : QObject(parent), context_(context), form_(context.form), state_(context.state) {
  // Mouse press, move and release events on these handles are all consumed by eventFilter, so
  // these widgets never handle them themselves.
  for (QWidget* handle :
       {static_cast<QWidget*>(form_.window), static_cast<QWidget*>(form_.MyFrame1),
        static_cast<QWidget*>(form_.MyFrame2), static_cast<QWidget*>(form_.MyFrame3),
        static_cast<QWidget*>(form_.MyFrame4), static_cast<QWidget*>(form_.MyFrame5),
        static_cast<QWidget*>(form_.Frame3), static_cast<QWidget*>(form_.Frame5),
        static_cast<QWidget*>(form_.Frame8), static_cast<QWidget*>(form_.Image6),
        static_cast<QWidget*>(form_.Image7), static_cast<QWidget*>(form_.Image14),
        static_cast<QWidget*>(form_.Image15)}) {
    handle->installEventFilter(this);
  }
  // Buttons are watched only for FocusIn; all their events still reach them.
  for (QPushButton* button : {form_.Command1, form_.Command2, form_.Command3, form_.Command4,
                              form_.Command7, form_.Command8, form_.Command9, form_.Command11,
                              form_.Command12, form_.Command13, form_.Command14}) {
    button->installEventFilter(this);
  }
  connect(form_.MyButton7, &QPushButton::clicked, this, &WindowBehaviour::ShowMainMenu);
  connect(form_.Timer9, &QTimer::timeout, this, &WindowBehaviour::CheckCreationPanels);
  connect(form_.Timer8, &QTimer::timeout, this, &WindowBehaviour::BlinkPointers);
}

void WindowBehaviour::Start() { form_.Timer9->start(); }

void WindowBehaviour::CheckCreationPanels() {
  const bool open =
      (form_.MyFrame11->isVisible() && (form_.Combo1->isVisible() || form_.Combo2->isVisible())) ||
      form_.Frame8->isVisible() || form_.Frame5->isVisible();
  if (open) {
    // The isActive check matters because QTimer::start restarts a running timer: doing that on
    // every Timer9 tick would keep resetting Timer8, so the pointers might never blink.
    if (!form_.Timer8->isActive()) form_.Timer8->start();
    return;
  }
  form_.Timer8->stop();
  // This reset makes the next blink start by showing the pointers (false becomes true).
  pointersShown_ = false;
  for (QLabel* pointer : {form_.Image7, form_.Image13, form_.Image19, form_.Image20}) {
    pointer->hide();
  }
}

void WindowBehaviour::BlinkPointers() {
  pointersShown_ = !pointersShown_;
  for (QLabel* pointer :
       {form_.Image7, form_.Image13, form_.Image19, form_.Image20, form_.Image21, form_.Image22}) {
    pointer->setVisible(pointersShown_);
  }
}

void WindowBehaviour::ShowMainMenu() {
  // The offsets are twips from the button's own geometry, turned into pixels and then mapped from
  // window to screen coordinates.
  const QPoint at(TwipsToPixels(LeftTwips(form_.MyButton7) - 800),
                  TwipsToPixels(TopTwips(form_.MyButton7) + 200));
  form_.mnMenuPrincip->popup(form_.window->mapToGlobal(at));
}

bool WindowBehaviour::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (qobject_cast<QPushButton*>(watched) != nullptr) {
    if (type == QEvent::FocusIn) context_.platform.sound->PlayClick();
    return QObject::eventFilter(watched, event);
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease) {
    return QObject::eventFilter(watched, event);
  }
  // The position is relative to the watched widget, which moves with the window. Example: a press
  // at (10,10) and then a move to (15,12) shift the window by (5,2), and the next event is again
  // near (10,10).
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  if (type == QEvent::MouseButtonPress) {
    state_.dragX0 = at.x();
    state_.dragY0 = at.y();
    state_.dragging = true;
  } else if (type == QEvent::MouseMove && state_.dragging) {
    QWidget* window = form_.window;
    window->move(window->x() + at.x() - state_.dragX0, window->y() + at.y() - state_.dragY0);
  } else if (type == QEvent::MouseButtonRelease) {
    state_.dragging = false;
  }
  // Even when the move happens with no drag in progress, these three mouse events are consumed.
  return true;  // the press belongs to this handle, not to the panels behind it
}

}  // namespace rgm
