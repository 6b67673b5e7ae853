#include "main_window/countdown_text.h"

#include <algorithm>
#include <cmath>

#include "time/text_patterns.h"

namespace kirametoro {

std::int64_t RemainingMilliseconds(DateTimeValue target, DateTimeValue now) {
  DateTimeValue remaining = target - now;
  return std::llround(std::nearbyint(remaining * 86'400'000.0));
}

std::string CountdownText(std::int64_t remaining_ms) {
  // The local clock set back by days can take the remaining time past what two hour digits hold.
  constexpr std::int64_t kLongestShown = (99 * 3600 + 59 * 60 + 59) * std::int64_t{1000};
  std::int64_t seconds = std::min(remaining_ms, kLongestShown) / 1000;
  std::int64_t hours = seconds / 3600;
  std::int64_t minutes = seconds / 60 % 60;
  seconds %= 60;
  if (hours < 24) return NumberText("%.2D:%.2D:%.2D", {hours, minutes, seconds});
  return JoinText(NumberText("%2D:", {hours}), NumberText("%.2D:%.2D", {minutes, seconds}));
}

}  // namespace kirametoro
