// Date-time values: days since 30 December 1899 as a double, local wall-clock time.
#pragma once

#include <cstdint>

namespace kirametoro {

// Whole part: days since 30 December 1899 (day 0). Fraction: time of day as a share of 24 hours.
using DateTimeValue = double;

struct DateParts {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;

  friend bool operator==(const DateParts&, const DateParts&) = default;
};

struct TimeParts {
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t millisecond = 0;

  friend bool operator==(const TimeParts&, const TimeParts&) = default;
};

// What a local clock reports: the calendar date and the time of day.
struct ClockReading {
  DateParts date;
  TimeParts time;

  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

// Throws std::invalid_argument for a date outside 1-1-1 .. 9999-12-31 or a day outside its month.
DateTimeValue DateFromParts(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// Throws std::invalid_argument for an hour of 24 or more, a minute or second over 59, ms over 999.
DateTimeValue TimeFromParts(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                            std::uint16_t millisecond);
// DateFromParts(date) + TimeFromParts(time), stored as a double: what reading the clock gives.
DateTimeValue FromClockReading(const ClockReading& reading);
// The inverse of FromClockReading, to the nearest millisecond (used by clocks and tests).
// Days are counted down (floor), so -0.75 is 29 December 1899, 06:00. Values beyond the years
// 1 to 9999 give the first or last millisecond of that range; NaN gives day 0, midnight.
ClockReading ToClockReading(DateTimeValue value);

// The date of ToClockReading(value): the value is first taken to the nearest millisecond.
DateParts SplitDate(DateTimeValue value);

// value x 86400000 rounded to the nearest whole number, an exact half to the even neighbour.
// The first step of every split of a value into date and time-of-day parts.
double RoundedMilliseconds(DateTimeValue value);

// |a - b| scaled to hours (seconds) with the fraction dropped and no allowance for the double's
// error, so a span a hair short of a whole count gives one less. Counts past the int64 range
// saturate; NaN gives 0.
std::int64_t WholeHoursBetween(DateTimeValue a, DateTimeValue b);
std::int64_t WholeSecondsBetween(DateTimeValue a, DateTimeValue b);
DateTimeValue AddDays(DateTimeValue value, std::int32_t days);
// (value x 24 + hours) / 24, each step rounded to double.
DateTimeValue AddHours(DateTimeValue value, std::int64_t hours);

}  // namespace kirametoro
