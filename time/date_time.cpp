/*
 * Converts between calendar readings and a DateTimeValue, a double that counts days, with the time
 * of day as its fraction and day 0 on 30 December 1899. Building a value checks each part and
 * throws on an impossible one, while reading one back never throws: it rounds to whole
 * milliseconds, clamps to the years 1 to 9999 and then works in integers. The span and shift
 * functions work on the raw double, without that rounding or clamping.
 */
#include "time/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kirametoro {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;
constexpr double kMsPerDayDouble = 86400000.0;
// Day numbers of 1 January 1 and 31 December 9999, the calendar range of DateFromParts.
constexpr std::int64_t kFirstDay = -693593;
constexpr std::int64_t kLastDay = 2958465;
// Day 0 lies this many days before 1970-01-01, the epoch of std::chrono::sys_days.
constexpr std::int64_t kDaysBeforeSysEpoch = 25569;

// 1900 is no leap year, but 2000 is.
bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must be 1 to 12, as it indexes the table; DateFromParts checks it before calling.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The value in whole milliseconds, clamped to the calendar range so the rest is integer work.
std::int64_t ClampedMilliseconds(DateTimeValue value) {
  const double t = RoundedMilliseconds(value);
  // NaN must be caught before the clamp, which would let it through to an undefined cast. It reads
  // as day 0, midnight.
  if (std::isnan(t)) return 0;
  constexpr double kLow = static_cast<double>(kFirstDay * kMsPerDay);
  constexpr double kHigh = static_cast<double>((kLastDay + 1) * kMsPerDay - 1);
  return static_cast<std::int64_t>(std::clamp(t, kLow, kHigh));
}

// Drops the fraction of an already scaled span. The cast alone is undefined past int64.
std::int64_t WholeCount(double p) {
  if (std::isnan(p)) return 0;
  constexpr double kTwoPow63 = 9223372036854775808.0;
  // The largest int64 has no exact double, so the test is against 2^63 itself. There is no lower
  // test because callers pass absolute values.
  if (p >= kTwoPow63) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(p);
}

}  // namespace

DateTimeValue DateFromParts(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
  // The order matters: the month is known to be valid before DaysInMonth is evaluated.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    throw std::invalid_argument("DateFromParts: no such date " + std::to_string(year) + "-" +
                                std::to_string(month) + "-" + std::to_string(day));
  }
  const std::int64_t y = year - 1;
  std::int64_t days_before_month = 0;
  for (int m = 1; m < month; ++m) days_before_month += DaysInMonth(year, m);
  // Whole years before this one, plus their leap days, plus the days of this year. For 1 January
  // 1900: 693135 + 474 - 18 + 4 + 0 + 1 - 693594 = 2. For 1 January 1 it gives -693593, which is
  // kFirstDay.
  const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + days_before_month + day - 693594;
  return static_cast<double>(days);
}

DateTimeValue TimeFromParts(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                            std::uint16_t millisecond) {
  if (hour > 23 || minute > 59 || second > 59 || millisecond > 999) {
    throw std::invalid_argument("TimeFromParts: no such time " + std::to_string(hour) + ":" +
                                std::to_string(minute) + ":" + std::to_string(second) + "." +
                                std::to_string(millisecond));
  }
  // The count is exact; the one division is the only rounding.
  const std::int64_t ms = hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond;
  return static_cast<double>(ms) / kMsPerDayDouble;
}

// The time is added forward even before day 0: 06:00 on day -1 is -1 + 0.25 = -0.75.
// ToClockReading relies on the same rule.
DateTimeValue FromClockReading(const ClockReading& reading) {
  const double date = DateFromParts(reading.date.year, reading.date.month, reading.date.day);
  const double time = TimeFromParts(reading.time.hour, reading.time.minute, reading.time.second,
                                    reading.time.millisecond);
  const double sum = date + time;
  return sum;
}

ClockReading ToClockReading(DateTimeValue value) {
  const std::int64_t ms = ClampedMilliseconds(value);
  std::int64_t day = ms / kMsPerDay;
  std::int64_t ms_of_day = ms % kMsPerDay;
  // Division truncates towards zero, so negative values need a step down to the day before. -0.75
  // is -64800000 ms, giving day 0 and a negative remainder; the correction makes it day -1 and
  // 21600000 ms, which is 06:00.
  if (ms_of_day < 0) {
    ms_of_day += kMsPerDay;
    --day;
  }
  const std::chrono::year_month_day ymd{
      std::chrono::sys_days{std::chrono::days{day - kDaysBeforeSysEpoch}}};
  ClockReading reading;
  reading.date.year = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
  reading.date.month = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));
  reading.date.day = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
  reading.time.hour = static_cast<std::uint16_t>(ms_of_day / 3600000);
  reading.time.minute = static_cast<std::uint16_t>(ms_of_day / 60000 % 60);
  reading.time.second = static_cast<std::uint16_t>(ms_of_day / 1000 % 60);
  reading.time.millisecond = static_cast<std::uint16_t>(ms_of_day % 1000);
  return reading;
}

// Shares the millisecond rounding, so a value less than half a millisecond before midnight already
// gives the next date.
DateParts SplitDate(DateTimeValue value) { return ToClockReading(value).date; }

double RoundedMilliseconds(DateTimeValue value) {
  const double t = value * kMsPerDayDouble;
  // Explicit ties-to-even, so the result never depends on the floating-point environment.
  const double below = std::floor(t);
  const double fraction = t - below;  // exact for any finite double
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1.0;
  // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  if (fraction == 0.5) return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
  return t;  // NaN or infinity
}

// The order of the arguments does not matter, and a part hour is dropped: 90 minutes count as 1.
std::int64_t WholeHoursBetween(DateTimeValue a, DateTimeValue b) {
  const double d = std::fabs(a - b);
  const double p = d * 24.0;
  return WholeCount(p);
}

std::int64_t WholeSecondsBetween(DateTimeValue a, DateTimeValue b) {
  const double d = std::fabs(a - b);
  const double p = d * 86400.0;
  return WholeCount(p);
}

// Negative days move back. The result may leave the calendar range; only ToClockReading clamps it.
DateTimeValue AddDays(DateTimeValue value, std::int32_t days) {
  const double sum = value + static_cast<double>(days);
  return sum;
}

// Shifts on the scale of hours and then returns to days: 0.25 plus 30 hours is 6 + 30 = 36 hours,
// or 1.5. Negative hours move back.
DateTimeValue AddHours(DateTimeValue value, std::int64_t hours) {
  const double in_hours = value * 24.0;
  const double moved = in_hours + static_cast<double>(hours);
  const double in_days = moved / 24.0;
  return in_days;
}

}  // namespace kirametoro
