/*
 * Rounds a wait's start to the nearest whole second, then waits until that deadline in nested
 * event loops so events keep being handled.
 */
#include "platform/wait.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

namespace rgm {

qint64 WaitDeadlineMs(qint64 nowMs, int seconds) {
  const qint64 start = ((nowMs + 500) / 1000) * 1000;
  return start + static_cast<qint64>(seconds) * 1000;
}

void WaitSeconds(int seconds) {
  const qint64 deadline = WaitDeadlineMs(QDateTime::currentMSecsSinceEpoch(), seconds);
  // The clock is checked again after each nested loop, so a loop that ends early only restarts the
  // wait for the time left.
  for (;;) {
    const qint64 left = deadline - QDateTime::currentMSecsSinceEpoch();
    if (left <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(left), &loop, &QEventLoop::quit);
    loop.exec();
  }
}

}  // namespace rgm
