#include "toolkit/qt/qt_timer.h"

#include <QMetaObject>
#include <utility>

namespace kirametoro {

QtTimer::QtTimer(std::function<void()> on_tick) : on_tick_(std::move(on_tick)) {
  // Coarse timers (Qt's default) may fire up to 5 % early; a clock display needs the period.
  // A period missed while the thread was busy gives one timeout, not one per period.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { PostTick(); });
}

void QtTimer::Start(int interval_ms) {
  ++generation_;
  tick_posted_ = false;
  timer_.start(interval_ms);
  clock_.start();
  next_due_ms_ = interval_ms;
}

void QtTimer::Stop() {
  ++generation_;
  tick_posted_ = false;
  timer_.stop();
}

void QtTimer::PostTick() {
  if (tick_posted_) return;
  tick_posted_ = true;
  // Posted to the QTimer itself, so a tick still queued when the timer goes is discarded.
  QMetaObject::invokeMethod(
      &timer_,
      [this, generation = generation_] {
        if (generation != generation_) return;
        tick_posted_ = false;
        // A tick held back by a busy thread restarts the period (QTimer would keep its phase
        // and fire again at once), so a stall never brings two ticks in quick succession.
        qint64 now = clock_.elapsed();
        int interval = timer_.interval();
        if (now > next_due_ms_ + interval / 4) {
          timer_.start(interval);
          next_due_ms_ = now + interval;
        } else {
          next_due_ms_ += interval;
        }
        on_tick_();
      },
      Qt::QueuedConnection);
}

}  // namespace kirametoro
