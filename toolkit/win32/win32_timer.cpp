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

void Win32TimerHost::WokenUp() {
  ++ticking_;
  queue_.RunDue();
  --ticking_;
  if (ticking_ == 0) SetHeld();
}

void Win32TimerHost::SetHeld() {
  if (!held_) return;
  held_ = false;
  Set(held_due_);
}

void Win32TimerHost::WakeAt(std::optional<std::int64_t> due_ms) {
  if (ticking_ > 0) {
    held_ = true;
    held_due_ = due_ms;
    return;
  }
  Set(due_ms);
}

void Win32TimerHost::Set(std::optional<std::int64_t> due_ms) {
  if (!due_ms) {
    // Also takes a WM_TIMER of the wake-up out of the queue.
    KillTimer(window_, kWakeUpId);
    armed_ = false;
    return;
  }
  const std::int64_t now = MonotonicMs();
  if (armed_) {
    std::int64_t next = armed_due_;
    while (next <= now) next += period_;
    if (next >= *due_ms && next <= *due_ms + kLateMs) {
      armed_due_ = next;
      return;
    }
  }
  std::int64_t delay = std::max<std::int64_t>(*due_ms - now, 1);
  // Woken by the timer a moment ago: the whole span from the due it woke for sets the period
  // the following dues keep (the display tick's, the alarm check's), at most kLateMs late.
  if (armed_ && now >= armed_due_ && now - armed_due_ <= kLateMs && *due_ms > armed_due_) {
    const std::int64_t span = *due_ms - armed_due_;
    if (span - delay <= kLateMs) delay = span;
  }
  // Setting the same id again replaces the timer. The system never queues more than one
  // WM_TIMER per timer, however late the thread is.
  SetTimer(window_, kWakeUpId, static_cast<UINT>(delay), nullptr);
  armed_ = true;
  armed_due_ = now + delay;
  period_ = delay;
}

}  // namespace kirametoro
