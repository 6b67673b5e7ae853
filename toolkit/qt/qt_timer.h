// A repeating timer of the Qt event loop.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "toolkit/platform.h"

namespace kirametoro {

// Ticks may re-enter, as the system's timers do: a handler that runs a nested loop (a modal
// form) sees its own timer tick again. A QTimer alone holds its timeouts back until its handler
// returns, so each timeout only posts the tick, at most one at a time.
class QtTimer : public PlatformTimer {
 public:
  explicit QtTimer(std::function<void()> on_tick);
  void Start(int interval_ms) override;
  void Stop() override;

 private:
  void PostTick();

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 next_due_ms_ = 0;  // when the next tick is due on clock_
  std::function<void()> on_tick_;
  bool tick_posted_ = false;
  std::uint64_t generation_ = 0;  // a tick posted before Start or Stop is dropped
};

}  // namespace kirametoro
