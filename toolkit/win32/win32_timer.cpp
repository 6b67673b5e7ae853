#include "toolkit/win32/win32_timer.h"

#include <algorithm>

namespace kirametoro {

std::int64_t Win32TimerHost::MonotonicMs() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<std::int64_t>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<std::int64_t>(now.QuadPart) * 1000 / frequency;
}

int Win32TimerHost::WallClockMillisecond() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return now.wMilliseconds;
}

void Win32TimerHost::WakeAt(std::optional<std::int64_t> due_ms) {
  if (!due_ms) {
    // Also takes a WM_TIMER of the wake-up out of the queue.
    KillTimer(window_, kWakeUpId);
    return;
  }
  // Setting the same id again replaces the timer. The system never queues more than one
  // WM_TIMER per timer, however late the thread is.
  const std::int64_t delay = std::max<std::int64_t>(*due_ms - MonotonicMs(), 1);
  SetTimer(window_, kWakeUpId, static_cast<UINT>(delay), nullptr);
}

}  // namespace kirametoro
