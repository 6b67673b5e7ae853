#include "toolkit/qt/qt_timer.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace kirametoro {

QtTimers::QtTimers() {
  // Coarse timers (Qt's default) may fire up to 5 % early; a clock display needs the period.
  driver_.setTimerType(Qt::PreciseTimer);
  driver_.setSingleShot(true);
  QObject::connect(&driver_, &QTimer::timeout, [this] { TickDue(); });
  clock_.start();
}

QtTimers::~QtTimers() {
  for (QtTimer* timer : timers_) timer->timers_ = nullptr;
}

std::unique_ptr<PlatformTimer> QtTimers::Create(std::function<void()> on_tick) {
  auto timer = std::make_unique<QtTimer>(*this, std::move(on_tick));
  timers_.push_back(timer.get());
  return timer;
}

void QtTimers::Start(QtTimer& timer, int interval_ms) {
  timer.running_ = true;
  timer.interval_ms_ = std::max(interval_ms, 0);
  timer.start_ = ++starts_;
  timer.due_ms_ = OnClockPhase(timer.interval_ms_, clock_.elapsed() + timer.interval_ms_);
  Arm();
}

void QtTimers::Stop(QtTimer& timer) {
  timer.running_ = false;
  Arm();
}

void QtTimers::Remove(QtTimer& timer) {
  std::erase(timers_, &timer);
  Arm();
}

qint64 OnWallClockPhase(int period_ms, qint64 earliest, qint64 whole_second) {
  // A period that does not divide a second (the alarm's 750 ms flash) has no phase on the clock
  // worth keeping, and its first tick must come one period after the start, not up to two.
  if (period_ms <= 0 || 1000 % period_ms != 0) return earliest;
  qint64 offset = (whole_second - earliest) % period_ms;
  if (offset < 0) offset += period_ms;
  return earliest + offset;
}

qint64 QtTimers::OnClockPhase(int period_ms, qint64 earliest) const {
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  // When the wall clock last showed a whole second, on the driver's clock. Read to the
  // millisecond it may come up to a millisecond early; ticks keep two after it.
  constexpr qint64 kAfterTheSecondMs = 2;
  const qint64 whole_second =
      clock_.elapsed() - static_cast<qint64>(wall.tv_nsec / 1'000'000) + kAfterTheSecondMs;
  return OnWallClockPhase(period_ms, earliest, whole_second);
}

QtTimer* QtTimers::NextDue(qint64 now, std::uint64_t pass) const {
  QtTimer* next = nullptr;
  for (QtTimer* timer : timers_) {
    if (!timer->running_ || timer->due_ms_ > now || timer->ticked_in_pass_ == pass) continue;
    if (next == nullptr || timer->due_ms_ < next->due_ms_ ||
        (timer->due_ms_ == next->due_ms_ && timer->start_ < next->start_)) {
      next = timer;
    }
  }
  return next;
}

void QtTimers::TickDue() {
  armed_for_ms_ = -1;  // the single shot is spent
  const std::uint64_t pass = ++passes_;
  // Handlers may start, stop or delete any timer, so the next one is looked up afresh each time.
  while (QtTimer* timer = NextDue(clock_.elapsed(), pass)) {
    timer->ticked_in_pass_ = pass;
    const qint64 now = clock_.elapsed();
    const int interval = timer->interval_ms_;
    if (now > timer->due_ms_ + interval / 4) {
      // Held back by a busy thread (over a quarter period late; less is the system's own
      // jitter): the period starts afresh, so a stall never brings two ticks in quick succession.
      timer->due_ms_ = OnClockPhase(interval, now + interval);
    } else {
      timer->due_ms_ += interval;
    }
    Arm();  // before the tick: a nested loop in its handler sees the next ticks
    std::function<void()> tick = timer->on_tick_;  // the handler may delete its timer
    tick();
  }
  Arm();
}

void QtTimers::Arm() {
  qint64 next = -1;
  for (const QtTimer* timer : timers_) {
    if (timer->running_ && (next < 0 || timer->due_ms_ < next)) next = timer->due_ms_;
  }
  if (next < 0) {
    driver_.stop();
    armed_for_ms_ = -1;
    return;
  }
  if (next == armed_for_ms_ && driver_.isActive()) return;
  armed_for_ms_ = next;
  driver_.start(static_cast<int>(std::max<qint64>(0, next - clock_.elapsed())));
}

QtTimer::QtTimer(QtTimers& timers, std::function<void()> on_tick)
    : timers_(&timers), on_tick_(std::move(on_tick)) {}

QtTimer::~QtTimer() {
  if (timers_ != nullptr) timers_->Remove(*this);
}

void QtTimer::Start(int interval_ms) {
  if (timers_ != nullptr) timers_->Start(*this, interval_ms);
}

void QtTimer::Stop() {
  if (timers_ != nullptr) timers_->Stop(*this);
}

}  // namespace kirametoro
