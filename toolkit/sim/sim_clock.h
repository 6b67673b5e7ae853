// Virtual time for the simulated desktop: a monotonic clock that moves only when told, the local
// wall clock that follows it (and can be shifted on its own, as a daylight-saving change or the
// user does), and the timer queue's wake-up on it, made late as a loaded machine makes it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "time/date_time.h"
#include "toolkit/timer_queue.h"

namespace kirametoro {

class VirtualClock : private TimerHost {
 public:
  explicit VirtualClock(ClockReading start);

  TimerQueue& Timers() { return timers_; }
  std::int64_t NowMs() const { return now_ms_; }
  ClockReading LocalTime() const;
  // Moves the local wall clock alone (timers keep their schedule).
  void ShiftLocal(std::int64_t ms) { local_shift_ms_ += ms; }
  // Time passes with nothing running (a busy thread, a slow repaint).
  void Pass(std::int64_t ms) { now_ms_ += ms; }
  // Moves time on to `ms`, never back.
  void MoveTo(std::int64_t ms) { now_ms_ = std::max(now_ms_, ms); }
  // Each wake-up for the timers, the pending one included, comes this many milliseconds late.
  void SetLateness(std::function<std::int64_t()> lateness);
  // When the timers wake next, made late; none while no timer runs.
  std::optional<std::int64_t> WakeTime() const { return wake_at_; }
  // Runs the due ticks as one wake-up if it is due; returns whether it was.
  bool WakeIfDue();

 private:
  // ---- TimerHost ----
  std::int64_t MonotonicMs() override { return now_ms_; }
  int WallClockMillisecond() override { return LocalTime().time.millisecond; }
  void WakeAt(std::optional<std::int64_t> due_ms) override;

  std::int64_t start_local_ms_;
  std::int64_t now_ms_ = 0;
  std::int64_t local_shift_ms_ = 0;
  std::function<std::int64_t()> lateness_;
  std::optional<std::int64_t> wake_asked_;  // by the timer queue
  std::optional<std::int64_t> wake_at_;     // that, made late
  TimerQueue timers_{*this};
};

}  // namespace kirametoro
