/*
 * Checks the conversions between calendar parts and day-number doubles in both directions, then
 * the span and shift arithmetic on them. Tables of named rows fix the edges, and walks across the
 * years 1 to 9999 compare results with a separate count or send readings there and back. Values
 * are compared exactly, without a tolerance, so reordering floating-point steps in the tested
 * functions can fail a test here. The varied times of day come from fixed seeds, so a failure
 * repeats on the next run.
 */
#include "time/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace kirametoro {

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of their types, outside the unnamed one.
void PrintTo(const DateParts& d, std::ostream* os) {
  *os << d.year << "-" << d.month << "-" << d.day;
}
void PrintTo(const TimeParts& t, std::ostream* os) {
  *os << t.hour << ":" << t.minute << ":" << t.second << "." << t.millisecond;
}

namespace {

ClockReading Reading(int year, int month, int day, int hour, int minute, int second, int ms) {
  // Lets callers pass int expressions where brace initialisation would reject the narrowing. The
  // cast checks nothing: 65536 would become 0.
  auto u16 = [](int n) { return static_cast<std::uint16_t>(n); };
  return {{u16(year), u16(month), u16(day)}, {u16(hour), u16(minute), u16(second), u16(ms)}};
}

TEST(DateFromPartsTest, CountsDaysFrom30December1899) {
  struct Row {
    const char* name;
    std::uint16_t year, month, day;
    double expected;
  };
  // Day 0 is 30 December, so 1 January 1900 is 2; the 31 + 28 days of January and February then
  // make 1 March 61. A 29 February in 1900 would give 62.
  const Row rows[] = {
      {"day zero", 1899, 12, 30, 0},
      {"the next day is one", 1899, 12, 31, 1},
      {"1 January 1900", 1900, 1, 1, 2},
      {"1900 is no leap year", 1900, 3, 1, 61},
      {"2000 is a leap year", 2000, 3, 1, 36586},
      {"1 January 2024", 2024, 1, 1, 45292},
      {"leap day 2024", 2024, 2, 29, 45351},
      {"first supported day", 1, 1, 1, -693593},
      {"last supported day", 9999, 12, 31, 2958465},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DateFromParts(row.year, row.month, row.day), row.expected);
  }
}

TEST(DateFromPartsTest, RejectsDatesOutsideTheCalendar) {
  struct Row {
    const char* name;
    std::uint16_t year, month, day;
  };
  // Each row breaks one limit. 31 April and the February rows pass a plain 1 to 31 check and fail
  // only against the length of their own month.
  const Row rows[] = {
      {"year 0", 0, 1, 1},
      {"year 10000", 10000, 1, 1},
      {"month 0", 2024, 0, 1},
      {"month 13", 2024, 13, 1},
      {"day 0", 2024, 1, 0},
      {"day 32", 2024, 1, 32},
      {"31 April", 2024, 4, 31},
      {"29 February 2023", 2023, 2, 29},
      {"29 February 1900", 1900, 2, 29},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(DateFromParts(row.year, row.month, row.day), std::invalid_argument);
  }
}

TEST(TimeFromPartsTest, GivesTheShareOfADay) {
  EXPECT_EQ(TimeFromParts(0, 0, 0, 0), 0.0);
  EXPECT_EQ(TimeFromParts(6, 0, 0, 0), 0.25);
  EXPECT_EQ(TimeFromParts(12, 0, 0, 0), 0.5);
  EXPECT_EQ(TimeFromParts(18, 0, 0, 0), 0.75);
  // Unlike the quarters above, 1/24 has no exact double, so this holds only if the result rounds
  // just as one division does.
  EXPECT_EQ(TimeFromParts(1, 0, 0, 0), 1.0 / 24.0);
  // A last millisecond that rounded up to 1.0 would move a clock reading into the next day.
  EXPECT_LT(TimeFromParts(23, 59, 59, 999), 1.0);
}

TEST(TimeFromPartsTest, RejectsPartsOutOfRange) {
  struct Row {
    const char* name;
    std::uint16_t hour, minute, second, ms;
  };
  const Row rows[] = {
      {"hour 24 is not carried into days", 24, 0, 0, 0},
      {"minute 60", 0, 60, 0, 0},
      {"second 60", 0, 0, 60, 0},
      {"millisecond 1000", 0, 0, 0, 1000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(TimeFromParts(row.hour, row.minute, row.second, row.ms), std::invalid_argument);
  }
}

TEST(SplitDateTest, TakesTheValueToTheNearestMillisecondFirst) {
  // The factors below make 0.4 and 0.6 ms. At 0.4 ms before midnight the value rounds up into 2
  // January; at 0.6 ms it rounds to 23:59:59.999 on 1 January.
  const double half_ms = 0.5 / 86400000.0;
  struct Row {
    const char* name;
    double value;
    DateParts expected;
  };
  const Row rows[] = {
      {"evening of 1 January 2024", 45292.75, {2024, 1, 1}},
      {"under half a millisecond before midnight", 45293 - 0.8 * half_ms, {2024, 1, 2}},
      {"over half a millisecond before midnight", 45293 - 1.2 * half_ms, {2024, 1, 1}},
      {"negative values count days down", -0.75, {1899, 12, 29}},
      {"far future clamps to the last day", 1e300, {9999, 12, 31}},
      {"far past clamps to the first day", -1e300, {1, 1, 1}},
      {"NaN reads as day zero", std::nan(""), {1899, 12, 30}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SplitDate(row.value), row.expected);
  }
}

TEST(RoundedMillisecondsTest, TiesGoToTheEvenNeighbour) {
  // 3/2048 of a day is exactly 126562.5 ms.
  EXPECT_EQ(RoundedMilliseconds(3.0 / 2048), 126562.0);
  // Rounding halves away from zero would give -126563 here.
  EXPECT_EQ(RoundedMilliseconds(-3.0 / 2048), -126562.0);
  EXPECT_EQ(RoundedMilliseconds(5.0 / 2048), 210938.0);  // 210937.5
  EXPECT_EQ(ToClockReading(3.0 / 2048).time, (TimeParts{0, 2, 6, 562}));
}

// Walks every day of the calendar with an independent day-by-day count.
TEST(CalendarRoundTripTest, DateFromPartsAndSplitDateAgreeOnEveryDay) {
  const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  double expected = -693593;
  for (int year = 1; year <= 9999; ++year) {
    // The leap rule is written out again so that the expected count owes nothing to the code under
    // test.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    for (int month = 1; month <= 12; ++month) {
      const int length = month_days[month - 1] + (month == 2 && leap ? 1 : 0);
      for (int day = 1; day <= length; ++day, expected += 1) {
        const DateParts parts{static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                              static_cast<std::uint16_t>(day)};
        // FAIL returns from the test, so only the first of the 3652059 days that disagrees is
        // reported.
        if (DateFromParts(parts.year, parts.month, parts.day) != expected ||
            SplitDate(expected) != parts) {
          FAIL() << "first mismatch at " << year << "-" << month << "-" << day << ", day "
                 << expected;
        }
      }
    }
  }
}

TEST(CalendarRoundTripTest, ToClockReadingInvertsFromClockReading) {
  std::uint32_t seed = 1;
  // Near the year 9999 neighbouring doubles lie 2^-31 day apart, about 0.04 ms, so a whole
  // millisecond still survives the round trip.
  for (double day = -693593; day <= 2958465; day += 37) {
    seed = seed * 1664525u + 1013904223u;
    const std::uint32_t ms = seed % 86400000u;
    const DateParts date = SplitDate(day);
    // Midnight and the last millisecond are where a rounding slip would change the date.
    for (std::uint32_t ms_of_day : {0u, ms, 86399999u}) {
      const ClockReading reading =
          Reading(date.year, date.month, date.day, static_cast<int>(ms_of_day / 3600000),
                  static_cast<int>(ms_of_day / 60000 % 60), static_cast<int>(ms_of_day / 1000 % 60),
                  static_cast<int>(ms_of_day % 1000));
      if (ToClockReading(FromClockReading(reading)) != reading) {
        FAIL() << "first mismatch on day " << day << " at ms " << ms_of_day;
      }
    }
  }
}

TEST(SpanTest, WholeHoursDropTheFraction) {
  const double midnight = FromClockReading(Reading(2024, 1, 1, 0, 0, 0, 0));
  const double last_ms = FromClockReading(Reading(2024, 1, 1, 23, 59, 59, 999));
  // Both values are exact in binary, so the difference is exactly 1 day and no hour is lost.
  EXPECT_EQ(WholeHoursBetween(45292.75, 45293.75), 24);
  EXPECT_EQ(WholeHoursBetween(45293.75, 45292.75), 24);
  EXPECT_EQ(WholeHoursBetween(midnight, last_ms), 23);
  EXPECT_EQ(WholeHoursBetween(last_ms, midnight), 23);
}

TEST(SpanTest, CountsOutOfRangeSaturate) {
  EXPECT_EQ(WholeSecondsBetween(0, 1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(WholeHoursBetween(0, std::numeric_limits<double>::infinity()),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(WholeSecondsBetween(0, std::nan("")), 0);
}

// The counts that double arithmetic gives for clock readings between day 2^15 (17 September
// 1989) and day 2^16 (5 June 2079). Readings from 23:00 on 4 June 2079 are left out: there the
// sum crosses 2^16, rounds on a coarser step and counts differ.
TEST(SpanTest, ShortSpansAfterAClockReadingCountOneLessWhereTheDoubleFallsShort) {
  // In this range doubles are 2^-37 day apart. Five minutes is 477218588.44 such steps and one
  // hour 5726623061.33, so both sums round down and the span falls short: 299 s, 0 h and 3599 s.
  // One minute is 95443717.69 steps, rounds up and keeps its 60 s.
  const double five_minutes = TimeFromParts(0, 5, 0, 0);
  const double one_hour = TimeFromParts(1, 0, 0, 0);
  const double one_minute = TimeFromParts(0, 1, 0, 0);
  const double first = DateFromParts(1989, 9, 17);
  const double last = FromClockReading(Reading(2079, 6, 4, 22, 59, 59, 999));
  std::uint32_t seed = 7;
  // An ASSERT inside the lambda leaves only the lambda; the ASSERT_NO_FATAL_FAILURE around each
  // call is what ends the test.
  auto check = [&](double reading) {
    SCOPED_TRACE(testing::Message() << "reading " << reading);
    ASSERT_EQ(WholeSecondsBetween(reading + five_minutes, reading), 299);
    ASSERT_EQ(WholeHoursBetween(reading + one_hour, reading), 0);
    ASSERT_EQ(WholeSecondsBetween(reading + one_hour, reading), 3599);
    ASSERT_EQ(WholeSecondsBetween(reading + one_minute, reading), 60);
  };
  // The last day visited is 32768 + 3 x 10922 = 65534, so the time of day plus one hour stays
  // below 2^16.
  for (double day = first; day < last; day += 3) {
    seed = seed * 1664525u + 1013904223u;
    // Going through ToClockReading and back gives the very double that a clock reading has, not
    // the raw quotient.
    const ClockReading reading = ToClockReading(day + (seed % 86400000u) / 86400000.0);
    ASSERT_NO_FATAL_FAILURE(check(FromClockReading(reading)));
  }
  ASSERT_NO_FATAL_FAILURE(check(first));
  ASSERT_NO_FATAL_FAILURE(check(last));
}

TEST(ShiftTest, AddDaysAndAddHours) {
  EXPECT_EQ(AddDays(45292.75, 1), 45293.75);
  EXPECT_EQ(AddDays(45292.75, -45293), -0.25);
  EXPECT_EQ(AddHours(45292.75, -18), 45292.0);
  EXPECT_EQ(AddHours(45292.75, 48), 45294.75);
}

TEST(ShiftTest, AddHoursScalesToHoursBeforeShifting) {
  // 98 hours are 4 days and 2 hours, so the result stands for 4 July, 01:20:16.254.
  const double reading = FromClockReading(Reading(2024, 7, 8, 3, 20, 16, 254));
  // One step away from reading - 98 / 24.0, which would round differently.
  EXPECT_EQ(AddHours(reading, -98), 0x1.634a1c8a6f89fp+15);
  // If both formulas agreed on this reading, the check above could not tell them apart.
  EXPECT_NE(AddHours(reading, -98), reading - 98 / 24.0);
}

}  // namespace
}  // namespace kirametoro
