// A repeating timer of the Qt event loop.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "toolkit/platform.h"

namespace kirametoro {

// Ticks may re-enter, as the system's timers do: a handler that runs a nested loop (a modal
// form) sees its own timer tick again. A repeating QTimer holds its timeouts back until its
// handler returns, so this one is a chain of single shots, each armed before its tick runs.
class QtTimer : public PlatformTimer {
 public:
  explicit QtTimer(std::function<void()> on_tick);
  void Start(int interval_ms) override;
  void Stop() override;

 private:
  void Tick();

  QTimer timer_;
  QElapsedTimer clock_;
  int interval_ms_ = 0;
  qint64 next_due_ms_ = 0;  // when the next tick is due on clock_
  std::function<void()> on_tick_;
};

}  // namespace kirametoro
