// A repeating timer on WM_TIMER of the application window.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <cstdint>
#include <functional>

#include "toolkit/platform.h"

namespace kirametoro {

class Win32Platform;

class Win32Timer : public PlatformTimer {
 public:
  Win32Timer(Win32Platform& platform, std::function<void()> on_tick);
  ~Win32Timer() override;
  Win32Timer(const Win32Timer&) = delete;
  Win32Timer& operator=(const Win32Timer&) = delete;

  void Start(int interval_ms) override;
  void Stop() override;
  // WM_TIMER arrived for this timer.
  void Tick();

 private:
  void Arm(std::int64_t delay_ms);

  Win32Platform& platform_;
  std::function<void()> on_tick_;
  UINT_PTR id_;
  bool running_ = false;
  std::int64_t interval_ms_ = 0;
  std::int64_t next_due_ms_ = 0;  // on the monotonic clock
};

}  // namespace kirametoro
