#include "toolkit/timer_queue.h"

#include <algorithm>
#include <utility>

namespace kirametoro {

QueuedTimer::QueuedTimer(TimerQueue& queue, std::function<void()> on_tick)
    : queue_(&queue), on_tick_(std::move(on_tick)) {}

QueuedTimer::~QueuedTimer() {
  if (queue_ != nullptr) queue_->Remove(*this);
}

void QueuedTimer::Start(int interval_ms) {
  if (queue_ != nullptr) queue_->Start(*this, std::max(interval_ms, 0));
}

void QueuedTimer::Stop() {
  running_ = false;
  if (queue_ != nullptr) queue_->Arm();
}

TimerQueue::TimerQueue(TimerHost& host) : host_(host) {}

TimerQueue::~TimerQueue() {
  for (QueuedTimer* timer : timers_) timer->queue_ = nullptr;
}

std::unique_ptr<QueuedTimer> TimerQueue::Create(std::function<void()> on_tick) {
  auto timer = std::make_unique<QueuedTimer>(*this, std::move(on_tick));
  timers_.push_back(timer.get());
  return timer;
}

std::int64_t TimerQueue::OnWallClockPhase(std::int64_t period_ms, std::int64_t earliest,
                                          std::int64_t whole_second) {
  // A period that does not divide a second (the alarm's 750 ms flash) has no phase on the clock
  // worth keeping, and its first tick must come one period after the start, not up to two.
  if (period_ms <= 0 || 1000 % period_ms != 0) return earliest;
  std::int64_t offset = (whole_second - earliest) % period_ms;
  if (offset < 0) offset += period_ms;
  return earliest + offset;
}

std::int64_t TimerQueue::WholeSecond() {
  const int wall_ms = host_.WallClockMillisecond();
  // Read to the millisecond, the whole second may come up to a millisecond early; ticks keep two
  // after it.
  constexpr std::int64_t kAfterTheSecondMs = 2;
  return host_.MonotonicMs() - wall_ms + kAfterTheSecondMs;
}

void TimerQueue::Start(QueuedTimer& timer, std::int64_t interval_ms) {
  timer.running_ = true;
  timer.interval_ms_ = interval_ms;
  timer.start_ = ++starts_;
  const std::int64_t earliest = host_.MonotonicMs() + interval_ms;
  timer.due_ms_ = OnWallClockPhase(interval_ms, earliest, WholeSecond());
  Arm();
}

void TimerQueue::Remove(QueuedTimer& timer) {
  std::erase(timers_, &timer);
  Arm();
}

QueuedTimer* TimerQueue::Next(std::int64_t now, std::uint64_t pass) const {
  QueuedTimer* next = nullptr;
  for (QueuedTimer* timer : timers_) {
    if (!timer->running_ || timer->due_ms_ > now || timer->ticked_in_pass_ == pass) continue;
    if (next == nullptr || timer->due_ms_ < next->due_ms_ ||
        (timer->due_ms_ == next->due_ms_ && timer->start_ < next->start_)) {
      next = timer;
    }
  }
  return next;
}

void TimerQueue::RunDue() {
  armed_known_ = false;  // the wake-up is spent
  const std::uint64_t pass = ++passes_;
  // Handlers may start, stop or delete any timer, so the next one is looked up afresh each time.
  while (QueuedTimer* timer = Next(host_.MonotonicMs(), pass)) {
    timer->ticked_in_pass_ = pass;
    const std::int64_t now = host_.MonotonicMs();
    const std::int64_t period = timer->interval_ms_;
    if (now > timer->due_ms_ + period / 4) {
      // Held back: the period starts afresh from this tick.
      timer->due_ms_ = OnWallClockPhase(period, now + period, WholeSecond());
    } else {
      timer->due_ms_ += period;
    }
    Arm();
    std::function<void()> tick = timer->on_tick_;  // the handler may delete its timer
    tick();
  }
  Arm();
}

void TimerQueue::Arm() {
  std::optional<std::int64_t> next;
  for (const QueuedTimer* timer : timers_) {
    if (timer->running_ && (!next || timer->due_ms_ < *next)) next = timer->due_ms_;
  }
  if (armed_known_ && next == armed_for_) return;
  armed_known_ = true;
  armed_for_ = next;
  host_.WakeAt(next);
}

}  // namespace kirametoro
