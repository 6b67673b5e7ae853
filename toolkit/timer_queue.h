// The schedule of every timer of the program, decided once for all platforms. A platform gives
// only its clocks and one wake-up; the queue says when each timer ticks:
//
// - The first tick comes one period after the start. A period that divides a second ticks on
//   the wall clock's phase instead, just after each whole second (the display tick at .000 and
//   .500, the alarm check every tenth), so the clock display shows a new second as it comes and
//   timers due together tick in one wake-up; its first tick comes one to two periods after the
//   start.
// - A tick held back by a busy thread (over a quarter period late; less is the system's own
//   jitter) is one tick, not one per missed period, and its period starts afresh from it, back
//   on the phase: a stall never brings two ticks in quick succession.
// - Of the timers due together, the one started first ticks first; each ticks at most once per
//   wake-up.
// - A timer's next tick is set, and the wake-up for it asked, before its handler runs: the
//   handler may run a nested loop in which the timers tick again, and may start, stop or delete
//   any timer, its own included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kirametoro {

// What a platform gives the queue.
class TimerHost {
 public:
  virtual ~TimerHost() = default;
  // A monotonic clock, in milliseconds.
  virtual std::int64_t MonotonicMs() = 0;
  // The milliseconds the local wall clock shows past its whole second (0 to 999).
  virtual int WallClockMillisecond() = 0;
  // Calls TimerQueue::RunDue from the loop once the monotonic clock reaches `due_ms` (at the next
  // pass when it has), as one wake-up; a later request replaces it, nullopt cancels it.
  virtual void WakeAt(std::optional<std::int64_t> due_ms) = 0;
};

class TimerQueue;

// One timer of the queue; deleting it removes it, even from inside its own tick.
class QueuedTimer {
 public:
  QueuedTimer(TimerQueue& queue, std::function<void()> on_tick);
  ~QueuedTimer();
  QueuedTimer(const QueuedTimer&) = delete;
  QueuedTimer& operator=(const QueuedTimer&) = delete;

  // Starts the period afresh; 0 ticks at every wake-up.
  void Start(int interval_ms);
  void Stop();

 private:
  friend class TimerQueue;

  TimerQueue* queue_;  // null once the queue is gone
  std::function<void()> on_tick_;
  bool running_ = false;
  std::int64_t interval_ms_ = 0;
  std::int64_t due_ms_ = 0;
  std::uint64_t start_ = 0;
  std::uint64_t ticked_in_pass_ = 0;
};

class TimerQueue {
 public:
  explicit TimerQueue(TimerHost& host);
  ~TimerQueue();
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  std::unique_ptr<QueuedTimer> Create(std::function<void()> on_tick);
  // The platform's monotonic clock, in milliseconds.
  std::int64_t MonotonicMs() { return host_.MonotonicMs(); }
  // The wake-up came: ticks every timer that is due, each at most once, and asks for the next.
  void RunDue();

  // The first moment at or after `earliest` on the wall clock's phase for a period that divides
  // a second, given a moment the wall clock showed a whole second; for other periods, `earliest`.
  static std::int64_t OnWallClockPhase(std::int64_t period_ms, std::int64_t earliest,
                                       std::int64_t whole_second);

 private:
  friend class QueuedTimer;

  void Start(QueuedTimer& timer, std::int64_t interval_ms);
  void Remove(QueuedTimer& timer);
  std::int64_t WholeSecond();
  QueuedTimer* Next(std::int64_t now, std::uint64_t pass) const;
  // Asks the host to wake for the earliest due running timer.
  void Arm();

  TimerHost& host_;
  std::vector<QueuedTimer*> timers_;
  std::uint64_t starts_ = 0;
  std::uint64_t passes_ = 0;
  std::optional<std::int64_t> armed_for_;
  bool armed_known_ = true;  // false once a wake-up is spent: the next must be asked for
};

}  // namespace kirametoro
