// Waiting a number of seconds while the event loop keeps running.
#pragma once

#include <QtGlobal>

namespace rgm {

// The moment (ms since the epoch) at which a wait of `seconds` started at
// `nowMs` ends: the start is taken on the nearest whole second, so a wait of 1
// lasts between half a second and one and a half seconds.
qint64 WaitDeadlineMs(qint64 nowMs, int seconds);

// Waits `seconds` (see WaitDeadlineMs) while the event loop keeps running:
// clicks and timer ticks are handled during the wait.
void WaitSeconds(int seconds);

}  // namespace rgm
