// The eight-character remaining-time text of the countdown strip.
#pragma once

#include <cstdint>
#include <string>

#include "time/date_time.h"

namespace kirametoro {

// The remaining time, target minus now, in whole milliseconds (to the nearest one).
std::int64_t RemainingMilliseconds(DateTimeValue target, DateTimeValue now);

// "HH:NN:SS" below 24 hours; from 24 hours on the hour count in two characters, then ":NN:SS";
// beyond 99:59:59 (only after the clock was set back) it reads 99:59:59. Whole seconds, the rest
// dropped. Hours, minutes and seconds all come from the one count, so the text can never
// disagree with itself at a whole hour.
std::string CountdownText(std::int64_t remaining_ms);

}  // namespace kirametoro
