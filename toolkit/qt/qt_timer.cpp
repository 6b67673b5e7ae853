#include "toolkit/qt/qt_timer.h"

#include <algorithm>
#include <utility>

namespace kirametoro {

QtTimer::QtTimer(std::function<void()> on_tick) : on_tick_(std::move(on_tick)) {
  // Coarse timers (Qt's default) may fire up to 5 % early; a clock display needs the period.
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void QtTimer::Start(int interval_ms) {
  interval_ms_ = interval_ms;
  clock_.start();
  next_due_ms_ = interval_ms;
  timer_.start(interval_ms);
}

void QtTimer::Stop() { timer_.stop(); }

void QtTimer::Tick() {
  // A tick held back by a busy thread (over a quarter period late; less is the system's own
  // jitter) restarts the period, so a stall never brings two ticks in quick succession;
  // otherwise the next one keeps the phase.
  qint64 now = clock_.elapsed();
  if (now > next_due_ms_ + interval_ms_ / 4) {
    next_due_ms_ = now + interval_ms_;
  } else {
    next_due_ms_ += interval_ms_;
  }
  timer_.start(static_cast<int>(std::max<qint64>(0, next_due_ms_ - now)));
  on_tick_();
}

}  // namespace kirametoro
