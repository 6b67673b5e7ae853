// Changes of the local clock while a countdown runs: the daylight-saving changes (forward
// 01:59:59 -> 03:00:00, back 02:59:59 -> 02:00:00) and manual changes, in both modes. The target
// is a local moment, so the remaining time moves by exactly the change; what the strip shows and
// when the alarm comes follow from that.
#include <vector>

#include "tests/sim/journey_harness.h"
#include "tests/sim/program_fixture.h"

namespace kirametoro {
namespace {

using journey::LocalMs;

struct ClockChangeCase {
  const char* name;
  ClockReading start;
  Mode mode;
  int hour, minute;
  ClockReading change_at;  // the clock reading at which the clock is changed
  std::int64_t change_ms;
  const char* before;           // the strip at the change
  const char* after;            // the strip after the next half second
  ClockReading alarm;           // the clock reading when the alarm comes
  std::int64_t alarm_after_ms;  // real time from the start to the alarm
};

constexpr std::int64_t kHour = 3'600'000;

using ClockChangeTest = ProgramTest;

TEST_F(ClockChangeTest, TheStripAndTheAlarmFollowTheLocalClock) {
  const ClockChangeCase cases[] = {
      // Daylight saving forward: 02:00:00 reads 03:00:00.
      {"forward, clock mode, a set minute the change skips", At(2024, 3, 31, 1, 50, 0), Mode::Clock,
       2, 30, At(2024, 3, 31, 2, 0, 0), kHour, "00:30:00", "00:00:00", At(2024, 3, 31, 3, 0, 0, 2),
       599'952},
      {"forward, clock mode, a set minute after the change", At(2024, 3, 31, 1, 50, 0), Mode::Clock,
       3, 30, At(2024, 3, 31, 2, 0, 0), kHour, "01:30:00", "00:29:59", At(2024, 3, 31, 3, 30, 0, 2),
       2'399'952},
      {"forward, duration 1:00 ends in the skipped hour", At(2024, 3, 31, 1, 30, 0), Mode::Duration,
       1, 0, At(2024, 3, 31, 2, 0, 0), kHour, "00:30:00", "00:00:00", At(2024, 3, 31, 3, 0, 0, 2),
       1'799'952},
      // Daylight saving back: 03:00:00 reads 02:00:00 again.
      {"back, clock mode, the repeated minute rings although the target is tomorrow's",
       At(2024, 10, 27, 2, 50, 0), Mode::Clock, 2, 30, At(2024, 10, 27, 3, 0, 0), -kHour,
       "23:30:00", "24:29:59", At(2024, 10, 27, 2, 30, 0, 2), 2'399'952},
      {"back, clock mode, a set minute after the change", At(2024, 10, 27, 2, 50, 0), Mode::Clock,
       3, 10, At(2024, 10, 27, 3, 0, 0), -kHour, "00:10:00", "01:09:59",
       At(2024, 10, 27, 3, 10, 0, 2), 4'799'952},
      {"back, duration 1:00 across the change", At(2024, 10, 27, 2, 30, 0), Mode::Duration, 1, 0,
       At(2024, 10, 27, 3, 0, 0), -kHour, "00:30:00", "01:29:59", At(2024, 10, 27, 3, 29, 59, 502),
       7'199'452},
      // The user sets the clock.
      {"manual forward 10 min, clock mode", At(2024, 5, 7, 12, 0, 0), Mode::Clock, 12, 30,
       At(2024, 5, 7, 12, 10, 0), 10 * 60'000, "00:20:00", "00:09:59", At(2024, 5, 7, 12, 30, 0, 2),
       1'199'952},
      {"manual back 5 min, clock mode", At(2024, 5, 7, 12, 0, 0), Mode::Clock, 12, 30,
       At(2024, 5, 7, 12, 10, 0), -5 * 60'000, "00:20:00", "00:24:59", At(2024, 5, 7, 12, 30, 0, 2),
       2'099'952},
      {"manual forward past the end, duration 0:30", At(2024, 5, 7, 12, 0, 0), Mode::Duration, 0,
       30, At(2024, 5, 7, 12, 10, 0), kHour, "00:20:00", "00:00:00", At(2024, 5, 7, 13, 10, 0, 2),
       599'952},
      {"manual back 2 h, duration 0:30", At(2024, 5, 7, 12, 0, 0), Mode::Duration, 0, 30,
       At(2024, 5, 7, 12, 10, 0), -2 * kHour, "00:20:00", "02:19:59",
       At(2024, 5, 7, 12, 29, 59, 502), 8'999'452},
  };
  for (const ClockChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch(c.start);
    std::vector<std::int64_t> alarms;
    std::vector<ClockReading> alarm_readings;
    WatchAlarmWindow([&](bool shown, bool was_shown) {
      if (shown && !was_shown) {
        alarms.push_back(sim->ElapsedMs());
        alarm_readings.push_back(sim->LocalTime());
      }
    });
    // The start comes 50 ms into the second; the checks and the refreshes tick on the wall clock,
    // 2 ms after each tenth and each half second, the refresh first where they meet.
    sim->FastForwardBy(50);
    StartCountdown(c.mode, c.hour, c.minute);
    const std::int64_t started = sim->ElapsedMs();
    auto strip = [this] { return form1().Label5->Caption() + form1().Label6->Caption(); };

    sim->FastForwardBy(LocalMs(c.change_at) - LocalMs(c.start) - started);
    ASSERT_TRUE(alarms.empty());
    EXPECT_EQ(strip(), c.before);
    sim->ShiftLocalClock(c.change_ms);
    sim->FastForwardBy(600);
    EXPECT_EQ(strip(), c.after);
    if (std::string(c.after) != "00:00:00") {
      // One second later the remaining time is less by the change and that second.
      EXPECT_EQ(ShownSeconds(c.before) - ShownSeconds(c.after), c.change_ms / 1000 + 1);
    }

    sim->FastForwardBy(started + c.alarm_after_ms + 1000 - sim->ElapsedMs());
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms[0] - started, c.alarm_after_ms);
    EXPECT_EQ(alarm_readings[0], c.alarm);
  }
}

}  // namespace
}  // namespace kirametoro
