#include "toolkit/qt/qt_timer.h"

#include <algorithm>
#include <ctime>

namespace kirametoro {

QtTimerHost::QtTimerHost() {
  // Coarse timers (Qt's default) may fire up to 5 % early; a clock display needs the period.
  driver_.setTimerType(Qt::PreciseTimer);
  driver_.setSingleShot(true);
  QObject::connect(&driver_, &QTimer::timeout, [this] { queue_.RunDue(); });
  clock_.start();
}

int QtTimerHost::WallClockMillisecond() {
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  return static_cast<int>(wall.tv_nsec / 1'000'000);
}

void QtTimerHost::WakeAt(std::optional<std::int64_t> due_ms) {
  if (!due_ms) {
    driver_.stop();
    return;
  }
  driver_.start(static_cast<int>(std::max<std::int64_t>(0, *due_ms - clock_.elapsed())));
}

}  // namespace kirametoro
