// The toolkit's timers on the Qt event loop.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/platform.h"

namespace kirametoro {

class QtTimer;

// The first moment at or after `earliest` on the wall clock's phase for a period that divides a
// second, given a moment the wall clock showed a whole second (all on one clock, in ms); for
// other periods, `earliest` itself.
qint64 OnWallClockPhase(int period_ms, qint64 earliest, qint64 whole_second);

// One precise Qt timer drives every toolkit timer, and a timer whose period divides a second
// ticks on the wall clock's phase, just after each whole second (the display tick at
// .000 and .500, the alarm check every tenth). So the clock display shows a new second as it
// comes, the check sees a due minute at once, and timers that fall due together tick in one
// wake-up of the thread rather than in two a fraction of a millisecond apart. Such a timer's
// first tick comes one to two periods after its start instead of exactly one.
//
// Ticks may re-enter, as the system's timers do: a handler that runs a nested loop (a modal
// form) sees its own timer and the others tick again. Qt holds a timer's timeouts back until its
// handler returns, so the driving timer is a chain of single shots, armed before each tick runs.
class QtTimers {
 public:
  QtTimers();
  ~QtTimers();
  QtTimers(const QtTimers&) = delete;
  QtTimers& operator=(const QtTimers&) = delete;

  std::unique_ptr<PlatformTimer> Create(std::function<void()> on_tick);

 private:
  friend class QtTimer;

  void Start(QtTimer& timer, int interval_ms);
  void Stop(QtTimer& timer);
  void Remove(QtTimer& timer);
  // The first moment at or after `earliest` on the wall clock's phase for the period.
  qint64 OnClockPhase(int period_ms, qint64 earliest) const;
  // Ticks every timer due at the driver's timeout, each at most once.
  void TickDue();
  QtTimer* NextDue(qint64 now, std::uint64_t pass) const;
  // Arms the driver for the earliest due running timer.
  void Arm();

  QTimer driver_;
  QElapsedTimer clock_;
  std::vector<QtTimer*> timers_;
  // Numbers the starts: of two timers due together, the one started first ticks first.
  std::uint64_t starts_ = 0;
  std::uint64_t passes_ = 0;
  qint64 armed_for_ms_ = -1;
};

class QtTimer : public PlatformTimer {
 public:
  QtTimer(QtTimers& timers, std::function<void()> on_tick);
  ~QtTimer() override;
  QtTimer(const QtTimer&) = delete;
  QtTimer& operator=(const QtTimer&) = delete;

  void Start(int interval_ms) override;
  void Stop() override;

 private:
  friend class QtTimers;

  QtTimers* timers_;  // null once the platform's timers are gone
  std::function<void()> on_tick_;
  bool running_ = false;
  int interval_ms_ = 0;
  qint64 due_ms_ = 0;  // on the driver's clock
  std::uint64_t start_ = 0;
  std::uint64_t ticked_in_pass_ = 0;
};

}  // namespace kirametoro
