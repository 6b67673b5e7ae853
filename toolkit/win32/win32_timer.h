// The toolkit's timer queue on the Windows message loop: one WM_TIMER of the application window
// is its wake-up, so timers due together tick in one wake-up of the thread.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <cstdint>
#include <optional>

#include "toolkit/timer_queue.h"

namespace kirametoro {

class Win32TimerHost : public TimerHost {
 public:
  static constexpr UINT_PTR kWakeUpId = 1;

  explicit Win32TimerHost(HWND window) : window_(window) {}
  Win32TimerHost(const Win32TimerHost&) = delete;
  Win32TimerHost& operator=(const Win32TimerHost&) = delete;

  TimerQueue& Queue() { return queue_; }
  // WM_TIMER of the wake-up arrived. While the due timers tick, the queue's wishes for the next
  // wake-up are held and only the last is set: the queue asks anew before each tick.
  void WokenUp();
  // The thread is about to wait for messages, or to handle input, which may enter a loop of the
  // system's (a window move), inside a tick too (a tick lets pending messages run): the wish
  // held so far is set.
  void Release() { SetHeld(); }

  std::int64_t MonotonicMs() override;
  int WallClockMillisecond() override;
  void WakeAt(std::optional<std::int64_t> due_ms) override;

 private:
  void SetHeld();
  void Set(std::optional<std::int64_t> due_ms);

  // A WM_TIMER repeats in step: it falls due again one period after it last fell due, however
  // late it was delivered. Where that next time is the queue's next due (or a little after it),
  // the timer is left running: setting it anew is a call to the Wine server each time.
  static constexpr std::int64_t kLateMs = 2;

  HWND window_;
  TimerQueue queue_{*this};
  bool armed_ = false;
  std::int64_t armed_due_ = 0;  // when the timer falls due next, as far as it was set
  std::int64_t period_ = 0;
  int ticking_ = 0;  // WokenUp calls under way (a tick may dispatch the next WM_TIMER)
  bool held_ = false;
  std::optional<std::int64_t> held_due_;
};

}  // namespace kirametoro
