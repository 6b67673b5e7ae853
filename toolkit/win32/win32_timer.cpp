#include "toolkit/win32/win32_timer.h"

#include <algorithm>
#include <utility>

#include "toolkit/win32/win32_platform.h"

namespace kirametoro {

namespace {

std::int64_t MonotonicMs() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<std::int64_t>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<std::int64_t>(now.QuadPart) * 1000 / frequency;
}

}  // namespace

Win32Timer::Win32Timer(Win32Platform& platform, std::function<void()> on_tick)
    : platform_(platform), on_tick_(std::move(on_tick)), id_(platform.AddTimer(*this)) {}

Win32Timer::~Win32Timer() {
  Stop();
  platform_.RemoveTimer(id_);
}

void Win32Timer::Start(int interval_ms) {
  interval_ms_ = std::max(interval_ms, 1);
  next_due_ms_ = MonotonicMs() + interval_ms_;
  running_ = true;
  Arm(interval_ms_);
}

void Win32Timer::Stop() {
  if (!running_) return;
  running_ = false;
  // Also takes a WM_TIMER of this timer out of the queue.
  KillTimer(platform_.ApplicationWindow(), id_);
}

void Win32Timer::Arm(std::int64_t delay_ms) {
  // Setting the same id again replaces the timer: it falls due once after the delay. The system
  // itself never queues more than one WM_TIMER per timer, however late the thread is.
  SetTimer(platform_.ApplicationWindow(), id_,
           static_cast<UINT>(std::max<std::int64_t>(delay_ms, 1)), nullptr);
}

void Win32Timer::Tick() {
  if (!running_) return;
  // A tick held back by a busy thread (over a quarter period late; less is the system's own
  // granularity) restarts the period, so a stall never brings two ticks in quick succession;
  // otherwise the next one keeps the phase.
  std::int64_t now = MonotonicMs();
  if (now > next_due_ms_ + interval_ms_ / 4) {
    next_due_ms_ = now + interval_ms_;
  } else {
    next_due_ms_ += interval_ms_;
  }
  Arm(next_due_ms_ - now);
  on_tick_();
}

}  // namespace kirametoro
