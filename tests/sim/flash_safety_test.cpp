// Flashing stays safe: what the screen shows of the alarm window changes at most twice in any
// one second, in its two colours only, also just after a stall and at a later alarm.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/sim/program_fixture.h"

namespace kirametoro {
namespace {

class FlashSafetyTest : public ProgramTest {
 protected:
  // Records every colour change of the shown alarm window.
  void WatchFlashes() {
    changes_.clear();
    WatchAlarmWindow([this](bool shown, bool was_shown) {
      TColor colour = form2().Color();
      if (shown && was_shown && colour != colour_) changes_.push_back({sim->ElapsedMs(), colour});
      colour_ = colour;
    });
  }

  // The most changes in any one-second window, with the first window that has them.
  std::pair<std::size_t, std::string> Busiest() const {
    std::size_t most = 0;
    std::string where;
    for (std::size_t i = 0; i < changes_.size(); ++i) {
      std::size_t j = i;
      while (j < changes_.size() && changes_[j].at < changes_[i].at + 1000) ++j;
      if (j - i > most) {
        most = j - i;
        where.clear();
        for (std::size_t k = i; k < j; ++k) {
          where +=
              std::to_string(changes_[k].at) + (changes_[k].colour == clRed ? " red " : " yellow ");
        }
      }
    }
    return {most, where};
  }
  bool OnlyTheTwoColours() const {
    return std::all_of(changes_.begin(), changes_.end(),
                       [](const Change& c) { return c.colour == clRed || c.colour == clYellow; });
  }
  // A duration 00:00 countdown: the alarm comes on the first check, one to two periods after
  // the start.
  void AlarmNow() {
    StartCountdown(Mode::Duration, 0, 0);
    sim->FastForwardBy(200);
    ASSERT_TRUE(form2().Visible());
  }

  struct Change {
    std::int64_t at;
    TColor colour;
  };
  std::vector<Change> changes_;
  TColor colour_ = clYellow;
};

TEST_F(FlashSafetyTest, AMinuteOfAlarmFlashesSlowlyInTwoColours) {
  struct Case {
    const char* name;
    std::int64_t max_lateness;
  };
  for (const Case& c : {Case{"ticks on time", 0}, Case{"ticks late by up to 90 ms", 90}}) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2024, 1, 1, 12, 0, 0));
    std::mt19937 random(9);
    if (c.max_lateness > 0) {
      sim->SetTickLateness([&random, c] {
        return std::uniform_int_distribution<std::int64_t>(0, c.max_lateness)(random);
      });
    }
    WatchFlashes();
    AlarmNow();
    sim->FastForwardBy(60'000);
    auto [most, where] = Busiest();
    EXPECT_LE(most, 2u) << where;
    EXPECT_GE(changes_.size(), 75u);  // it does flash: one change per 750 ms
    EXPECT_TRUE(OnlyTheTwoColours());
  }
}

// An alarm raised on the first check after the machine slept starts its flashing afresh.
TEST_F(FlashSafetyTest, AFirstAlarmJustAfterASuspendFlashesSlowly) {
  struct Case {
    const char* name;
    Mode mode;
    int hour, minute;
  };
  const Case cases[] = {{"clock mode, the set minute slept through", Mode::Clock, 12, 30},
                        {"duration, its end slept through", Mode::Duration, 0, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2024, 1, 1, 12, 0, 0));
    WatchFlashes();
    StartCountdown(c.mode, c.hour, c.minute);
    sim->AdvanceClock(3'600'000);
    sim->RunPending();
    sim->FastForwardBy(200);  // a duration alarm needs the refresh's zeros first
    ASSERT_TRUE(form2().Visible());
    sim->FastForwardBy(60'000);
    auto [most, where] = Busiest();
    EXPECT_LE(most, 2u) << where;
    EXPECT_TRUE(OnlyTheTwoColours());
  }
}

// A stall while the alarm shows delivers the missed flash tick when it ends; the next tick
// comes a whole period later, not at the old schedule right after it.
TEST_F(FlashSafetyTest, NoCatchUpFlashJustAfterAStall) {
  std::string bursts;
  for (std::int64_t stall = 100; stall <= 3000; stall += 10) {
    Relaunch(At(2024, 1, 1, 12, 0, 0));
    WatchFlashes();
    AlarmNow();                // shows at 102; flash ticks at 852, 1602, ..., 5352, 6102, ...
    sim->FastForwardBy(5000);  // 5100
    sim->AdvanceClock(stall);
    sim->RunPending();
    sim->FastForwardBy(5000);
    auto [most, where] = Busiest();
    if (most > 2) bursts += "stall " + std::to_string(stall) + " ms: " + where + "\n";
  }
  EXPECT_EQ(bursts, "");
}

// The flash timer runs on from the first alarm and a later alarm does not restart it, so the
// window may open just before a tick; its colour still changes at most twice a second.
TEST_F(FlashSafetyTest, ALaterAlarmFlashesSlowlyWhereverItMeetsTheSchedule) {
  std::string bursts;
  for (std::int64_t wait = 0; wait < 750; wait += 10) {
    Relaunch(At(2024, 1, 1, 12, 0, 0));
    AlarmNow();  // shows at 102; flash ticks at 852, 1602, 2352, 3102, ...
    sim->Click(*form2().SpeedButton1);
    sim->FastForwardBy(2000 + wait);
    WatchFlashes();
    AlarmNow();  // shows on the first tenth after 2300 + wait
    sim->FastForwardBy(5000);
    auto [most, where] = Busiest();
    if (most > 2) bursts += "started at " + std::to_string(2200 + wait) + ": " + where + "\n";
  }
  EXPECT_EQ(bursts, "");
}

}  // namespace
}  // namespace kirametoro
