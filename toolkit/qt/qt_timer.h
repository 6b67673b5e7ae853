// The toolkit's timer queue on the Qt event loop: one precise single-shot Qt timer is its
// wake-up. Qt holds a timer's timeouts back until its handler returns, so the wake-up is a chain
// of single shots, asked for before each tick runs: a handler that runs a nested loop (a modal
// form) sees the timers tick again.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "toolkit/timer_queue.h"

namespace kirametoro {

class QtTimerHost : public TimerHost {
 public:
  QtTimerHost();
  QtTimerHost(const QtTimerHost&) = delete;
  QtTimerHost& operator=(const QtTimerHost&) = delete;

  TimerQueue& Queue() { return queue_; }

  std::int64_t MonotonicMs() override { return clock_.elapsed(); }
  int WallClockMillisecond() override;
  void WakeAt(std::optional<std::int64_t> due_ms) override;

 private:
  QTimer driver_;
  QElapsedTimer clock_;
  TimerQueue queue_{*this};
};

}  // namespace kirametoro
