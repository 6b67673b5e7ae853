/*
 * Turns a timer's enabled flag and interval into starts and stops of one queued timer, created on
 * first need: both setters end in Update, which acts only when the wanted state differs from
 * running_.
 */
#include "toolkit/timer.h"

#include <utility>

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/platform.h"
#include "toolkit/timer_queue.h"

namespace kirametoro {

TTimer::TTimer(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
  if (Assign(enabled_, enabled)) Update();
}

void TTimer::SetInterval(int interval_ms) {
  if (!Assign(interval_, interval_ms)) return;
  if (running_) {  // a new interval restarts the period
    native_->Stop();
    // Update must see a difference here; with running_ still true it would return early and leave
    // the timer stopped.
    running_ = false;
  }
  Update();
}

void TTimer::Update() {
  if (owner_.Native() == nullptr) return;  // started once the form is realised
  bool should_run = enabled_ && interval_ > 0;
  if (should_run == running_) return;
  if (!native_) {
    native_ = owner_.Application().GetPlatform().Timers().Create([this] {
      if (enabled_ && OnTimer) OnTimer(this);
    });
  }
  running_ = should_run;
  if (running_) {
    native_->Start(interval_);
  } else {
    native_->Stop();
  }
}

}  // namespace kirametoro
