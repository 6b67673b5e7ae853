/*
 * Keeps simulated time as milliseconds since a start reading and works out the wall clock from it
 * on demand. The timer queue's request arrives in WakeAt, which adds the lateness, and WakeIfDue
 * compares the result with the elapsed time alone, so shifting the wall clock moves no wake-up.
 */
#include "toolkit/sim/sim_clock.h"

#include <utility>

namespace kirametoro {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Rounds down where C++ division goes toward zero: -1 ms falls in day -1, which leaves LocalTime
// 86,399,999 ms into that day instead of a negative time.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

VirtualClock::VirtualClock(ClockReading start)
    : start_local_ms_(static_cast<std::int64_t>(
                          DateFromParts(start.date.year, start.date.month, start.date.day)) *
                          kMsPerDay +
                      ((start.time.hour * 60 + start.time.minute) * 60 + start.time.second) *
                          std::int64_t{1000} +
                      start.time.millisecond) {}

ClockReading VirtualClock::LocalTime() const {
  std::int64_t local = start_local_ms_ + now_ms_ + local_shift_ms_;
  std::int64_t days = FloorDiv(local, kMsPerDay);
  std::int64_t ms = local - days * kMsPerDay;
  ClockReading reading;
  reading.date = SplitDate(static_cast<DateTimeValue>(days));
  reading.time.hour = static_cast<std::uint16_t>(ms / 3'600'000);
  reading.time.minute = static_cast<std::uint16_t>(ms / 60'000 % 60);
  reading.time.second = static_cast<std::uint16_t>(ms / 1000 % 60);
  reading.time.millisecond = static_cast<std::uint16_t>(ms % 1000);
  return reading;
}

void VirtualClock::WakeAt(std::optional<std::int64_t> due_ms) {
  wake_asked_ = due_ms;
  wake_at_ = due_ms;
  if (wake_at_ && lateness_) *wake_at_ += lateness_();
}

void VirtualClock::SetLateness(std::function<std::int64_t()> lateness) {
  lateness_ = std::move(lateness);
  WakeAt(wake_asked_);  // the pending wake-up too comes as late as the new setting says
}

bool VirtualClock::WakeIfDue() {
  if (!wake_at_ || *wake_at_ > now_ms_) return false;
  // Both are cleared before the timers run, since clearing them afterwards would erase a wake-up
  // asked for during RunDue.
  wake_at_.reset();
  wake_asked_.reset();
  timers_.RunDue();
  return true;
}

}  // namespace kirametoro
