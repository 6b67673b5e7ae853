// The alarm check, the flashing alarm window and its dismissal.
#include <vector>

#include "tests/sim/program_fixture.h"

namespace kirametoro {
namespace {

class AlarmTest : public ProgramTest {
 protected:
  // Counts alarms (the alarm window becoming visible) and remembers when each came.
  void WatchAlarms() {
    alarm_times_.clear();
    WatchAlarmWindow([this](bool shown, bool was_shown) {
      if (shown && !was_shown) alarm_times_.push_back(sim->ElapsedMs());
    });
  }
  int Alarms() const { return static_cast<int>(alarm_times_.size()); }
  bool Idle() const {
    return form1().Button1->Tag() == 0 && form1().Panel1->Visible() &&
           form1().BorderStyle() == TBorderStyle::bsDialog && !form1().Timer1->Enabled();
  }

  std::vector<std::int64_t> alarm_times_;
};

TEST_F(AlarmTest, ClockModeRingsWithin100msOfTheSetMinute) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  WatchAlarms();
  StartCountdown(Mode::Clock, 7, 5);
  const std::int64_t due = sim->ElapsedMs() + 330'000;
  sim->FastForwardBy(due - 1 - sim->ElapsedMs());
  EXPECT_EQ(Alarms(), 0);
  sim->FastForwardBy(101);
  ASSERT_EQ(Alarms(), 1);
  EXPECT_LE(alarm_times_[0] - due, 100);
  EXPECT_TRUE(form2().Visible());
  EXPECT_EQ(form2().Caption(), "設定時刻（07時05分）になりました！");
  EXPECT_FALSE(form1().Timer1->Enabled());
  EXPECT_FALSE(form1().Enabled());
  EXPECT_EQ(sim->Stacking().back(), &form2());
}

TEST_F(AlarmTest, ClockModeAtTheCurrentMinuteRingsAtOnce) {
  Launch(At(2024, 1, 1, 7, 5, 20, 0));
  WatchAlarms();
  StartCountdown(Mode::Clock, 7, 5);
  EXPECT_EQ(form1().Caption(), "23:59:40");
  sim->FastForwardBy(kFirstCheckMs);
  EXPECT_EQ(Alarms(), 1);
  sim->Click(*form2().SpeedButton1);
  EXPECT_TRUE(Idle());
}

TEST_F(AlarmTest, DurationRingsInTheLastSecondOnceTheStripReadsZero) {
  struct Case {
    const char* name;
    int hour, minute;
    const char* message;
  };
  const Case cases[] = {
      {"five minutes", 0, 5, "設定時間（00時間05分）が経過しました！"},
      {"past a day", 30, 15, "設定時間（30時間15分）が経過しました！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2024, 1, 1, 12, 0, 0, 40));
    WatchAlarms();
    StartCountdown(Mode::Duration, c.hour, c.minute);
    const std::int64_t target = sim->ElapsedMs() + (c.hour * 60 + c.minute) * 60'000;
    sim->FastForwardBy(target - 1000 - sim->ElapsedMs());
    EXPECT_EQ(Alarms(), 0);
    sim->FastForwardBy(1000);
    ASSERT_EQ(Alarms(), 1);
    EXPECT_LT(alarm_times_[0], target);
    EXPECT_EQ(form2().Caption(), c.message);
    EXPECT_EQ(form1().Label5->Caption() + form1().Label6->Caption(), "00:00:00");
  }
}

TEST_F(AlarmTest, DurationZeroRingsOnTheFirstCheck) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  WatchAlarms();
  StartCountdown(Mode::Duration, 0, 0);
  EXPECT_EQ(form1().ProgressBar1->Max(), 0);
  EXPECT_EQ(form1().Caption(), "キラメトロ（待機中）");
  EXPECT_EQ(sim->ApplicationTitle(), "キラメトロ（待機中）");
  sim->FastForwardBy(kFirstCheckMs - 1);
  EXPECT_EQ(Alarms(), 0);
  sim->FastForwardBy(1);
  EXPECT_EQ(Alarms(), 1);
  EXPECT_EQ(form2().Caption(), "設定時間（00時間00分）が経過しました！");
}

TEST_F(AlarmTest, NothingRingsWhenStoppedOrFromZerosInClockMode) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  WatchAlarms();
  StartCountdown(Mode::Duration, 0, 1);
  sim->FastForwardBy(30'000);
  sim->Click(*form1().SpeedButton9);
  sim->FastForwardBy(120'000);
  EXPECT_EQ(Alarms(), 0);

  // Zeros on the labels mean nothing to the clock-mode check.
  StartCountdown(Mode::Clock, 13, 0);
  sim->Call([this] {
    form1().Label5->SetCaption("00:00:");
    form1().Label6->SetCaption("00");
    form1().Timer1Timer(form1().Timer1);
  });
  EXPECT_EQ(Alarms(), 0);
}

TEST_F(AlarmTest, FlashesRedFirstThenEvery750ms) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  StartCountdown(Mode::Duration, 0, 0);
  struct Phase {
    std::int64_t at;
    TColor color;
    std::string brackets;
  };
  std::vector<Phase> phases;
  const TForm2& f = form2();
  sim->SetMessageObserver([&] {
    if (phases.empty() || phases.back().color != f.Color()) {
      phases.push_back({sim->ElapsedMs(), f.Color(),
                        f.Label2->Caption() + f.Label3->Caption() + f.Label4->Caption()});
    }
  });
  sim->FastForwardBy(kFirstCheckMs + 4 * 750);
  sim->SetMessageObserver(nullptr);

  // The described yellow until the alarm; then red first, and a change every 750 ms.
  ASSERT_GE(phases.size(), 6u);
  EXPECT_EQ(phases[0].color, clYellow);
  for (std::size_t i = 1; i < phases.size(); ++i) {
    SCOPED_TRACE(i);
    bool red = i % 2 == 1;
    EXPECT_EQ(phases[i].at, kFirstCheckMs + static_cast<std::int64_t>(i - 1) * 750);
    EXPECT_EQ(phases[i].color, red ? clRed : clYellow);
    EXPECT_EQ(phases[i].brackets, red ? "  (◎)  "
                                      : "(("
                                        "(◎)"
                                        "))");
  }
  // The strip goes on refreshing under the alarm.
  std::string marker = form1().Label4->Caption();
  sim->FastForwardBy(500);
  EXPECT_NE(form1().Label4->Caption(), marker);
}

// The bull's-eye label is sized by its text (the left edge kept), not by its declared box;
// its fixed-size neighbours keep theirs.
TEST_F(AlarmTest, TheBullseyeLabelIsAsWideAsItsText) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  EXPECT_EQ(form2().Label3->BoundsRect(), (TRect{231, 24, 66 + 131 + 66, 131}));
  EXPECT_EQ(form2().Label2->BoundsRect(), (TRect{151, 24, 80, 131}));
  EXPECT_EQ(form2().Label4->BoundsRect(), (TRect{442, 24, 80, 131}));
}

TEST_F(AlarmTest, AnyColourButYellowLeadsToYellow) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  sim->Call([this] {
    form2().SetColor(0xFFFF01);
    form2().Timer1Timer(nullptr);
  });
  EXPECT_EQ(form2().Color(), clYellow);
  EXPECT_EQ(form2().Label2->Caption(), "((");
}

TEST_F(AlarmTest, EveryWayOfClosingEndsTheAlarmOnce) {
  struct Case {
    const char* name;
    void (*dismiss)(SimulatedPlatform&, TForm2&);
  };
  const Case cases[] = {
      {"left button", [](SimulatedPlatform& s, TForm2& f) { s.Click(*f.SpeedButton1); }},
      {"right button", [](SimulatedPlatform& s, TForm2& f) { s.Click(*f.SpeedButton2); }},
      {"title bar close", [](SimulatedPlatform& s, TForm2& f) { s.PressCloseButton(f); }},
      {"keyboard close", [](SimulatedPlatform& s, TForm2& f) { s.PressCloseKey(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2024, 1, 1, 12, 0, 0));
    int closes = 0;
    sim->Call([this, &closes] {
      auto original = form2().OnClose;
      form2().OnClose = [original, &closes](TObject* sender, TCloseAction& action) {
        ++closes;
        original(sender, action);
      };
    });
    StartCountdown(Mode::Duration, 0, 0);
    sim->FastForwardBy(kFirstCheckMs);
    ASSERT_TRUE(form2().Visible());
    c.dismiss(*sim, form2());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form2().Visible());
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(form1().Enabled());
    EXPECT_EQ(Cells(), "0000");
    sim->FastForwardBy(5000);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Idle());
  }
}

TEST_F(AlarmTest, TheMainWindowTakesNoInputDuringTheAlarm) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  StartCountdown(Mode::Duration, 0, 0);
  sim->FastForwardBy(kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  int moves = sim->WindowRecord(form1()).system_moves;
  sim->Click(*form1().SpeedButton9);
  sim->Press(*form1().Label5);
  sim->PressCloseKey(form1());
  EXPECT_TRUE(form2().Visible());
  EXPECT_EQ(form1().Button1->Tag(), 1);
  EXPECT_EQ(sim->WindowRecord(form1()).system_moves, moves);
}

// The window system is told that the alarm window belongs to the main window (so it stays
// above it, is minimised with it and has no taskbar entry) and that it is modal while shown.
TEST_F(AlarmTest, TheAlarmWindowBelongsToTheMainWindowAndIsModalWhileShown) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  EXPECT_EQ(sim->WindowRecord(form1()).params.owner, nullptr);
  EXPECT_EQ(sim->WindowRecord(form2()).params.owner, form1().Native());
  StartCountdown(Mode::Duration, 0, 0);
  EXPECT_EQ(sim->WindowRecord(form2()).params.owner, form1().Native());
  EXPECT_FALSE(sim->WindowRecord(form2()).modal);
  sim->FastForwardBy(kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  EXPECT_TRUE(sim->WindowRecord(form2()).modal);
  EXPECT_FALSE(sim->WindowRecord(form1()).modal);
  sim->Click(*form2().SpeedButton1);
  EXPECT_FALSE(sim->WindowRecord(form2()).modal);
}

TEST_F(AlarmTest, ALaterAlarmReopensWhereItWasLeftWithTheTimerRunningOn) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  StartCountdown(Mode::Duration, 0, 0);
  sim->FastForwardBy(kFirstCheckMs);
  EXPECT_EQ(form2().Left(), (1024 - 678) / 2);
  EXPECT_EQ(form2().Top(), (768 - 219) / 2);
  sim->MoveWindowByUser(form2(), 12, 34);
  sim->Click(*form2().SpeedButton1);

  // Hidden, it keeps flashing on the schedule the first alarm started.
  std::vector<std::int64_t> changes;
  TColor last = form2().Color();
  sim->SetMessageObserver([&] {
    if (form2().Color() != last) changes.push_back(sim->ElapsedMs());
    last = form2().Color();
  });
  sim->FastForwardBy(2000);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ((changes.front() - kFirstCheckMs) % 750, 0);

  changes.clear();
  StartCountdown(Mode::Duration, 0, 0);
  const std::int64_t second_alarm = sim->ElapsedMs() + 100;
  sim->FastForwardBy(kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  EXPECT_EQ(form2().Left(), 12);
  EXPECT_EQ(form2().Top(), 34);
  sim->FastForwardBy(1500);
  sim->SetMessageObserver(nullptr);
  // Besides the one direct flash step as the alarm comes, the flashing keeps its schedule.
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front(), second_alarm);
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ((changes[i] - kFirstCheckMs) % 750, 0);
  EXPECT_TRUE(form2().Timer1->Enabled());
}

// A check that falls due while the flash step of a rising alarm lets messages run does not
// raise the alarm a second time.
TEST_F(AlarmTest, OneAlarmPerCountdownEvenWhenTheFlashStepIsSlow) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  WatchAlarms();
  sim->SetRepaintCost(form2(), 150);  // each repaint of the alarm window takes 150 ms
  StartCountdown(Mode::Duration, 0, 0);
  sim->FastForwardBy(kFirstCheckMs);
  ASSERT_EQ(Alarms(), 1);
  sim->Click(*form2().SpeedButton2);
  sim->FastForwardBy(3000);
  EXPECT_EQ(Alarms(), 1);
  EXPECT_FALSE(form2().Visible());
  EXPECT_TRUE(Idle());
}

// A set minute that passes unseen still rings, on the first check after it.
TEST_F(AlarmTest, AMinutePassedUnseenStillRings) {
  struct Case {
    const char* name;
    bool suspend;  // else the local clock jumps over the minute
  };
  for (const Case& c : {Case{"machine asleep", true}, Case{"clock moved on", false}}) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2024, 3, 31, 1, 50, 0));
    WatchAlarms();
    StartCountdown(Mode::Clock, 2, 30);
    sim->FastForwardBy(9 * 60'000 + 58'000);  // 01:59:58
    EXPECT_EQ(Alarms(), 0);
    if (c.suspend) {
      sim->AdvanceClock(3'600'000);  // asleep until 02:59:58
    } else {
      sim->ShiftLocalClock(3'600'000);  // 01:59:59 is followed by 03:00:00
    }
    sim->FastForwardBy(200);
    EXPECT_EQ(Alarms(), 1);
    EXPECT_EQ(form2().Caption(), "設定時刻（02時30分）になりました！");
  }
}

// A click on ■ and the alarm coming at the same moment, in either order: the user ends idle,
// with the panel shown and no countdown armed, having seen at most one alarm.
TEST_F(AlarmTest, AStopClickMeetingTheAlarmEndsIdle) {
  struct Case {
    const char* name;
    bool click_first;  // else the click waits while the alarm's first flash step runs
    int alarms;
  };
  for (const Case& c : {Case{"click before the check", true, 0},
                        Case{"click pending as the alarm rises", false, 1}}) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2024, 1, 1, 12, 0, 0));
    WatchAlarms();
    StartCountdown(Mode::Duration, 0, 0);  // due on the first check
    if (c.click_first) {
      sim->PostClick(*form1().SpeedButton9);
      sim->FastForwardBy(kFirstCheckMs);
    } else {
      sim->Call([this] {
        sim->PostClick(*form1().SpeedButton9);
        form1().Timer1Timer(form1().Timer1);
      });
    }
    EXPECT_EQ(Alarms(), c.alarms);
    if (form2().Visible()) sim->Click(*form2().SpeedButton1);
    EXPECT_FALSE(form2().Visible());
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(form1().Enabled());
    sim->FastForwardBy(60'000);
    EXPECT_EQ(Alarms(), c.alarms);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(sim->ApplicationTitle(), kIdleTitle);
  }
}

TEST_F(AlarmTest, AJourneyRingsOncePerCountdown) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  WatchAlarms();
  StartCountdown(Mode::Duration, 0, 2);
  sim->FastForwardBy(2 * 60'000 + 500);
  EXPECT_EQ(Alarms(), 1);
  sim->FastForwardBy(10'000);
  EXPECT_EQ(Alarms(), 1);
  sim->Click(*form2().SpeedButton1);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Cells(), "0002");

  sim->Click(*form1().Button1);
  EXPECT_EQ(form1().Caption(), "00:02:00");
  sim->FastForwardBy(2 * 60'000 + 500);
  EXPECT_EQ(Alarms(), 2);
  sim->PressCloseButton(form2());
  EXPECT_TRUE(Idle());
  sim->FastForwardBy(5 * 60'000);
  EXPECT_EQ(Alarms(), 2);
}

TEST_F(AlarmTest, ClosingTheProgramDuringTheAlarmEndsItCleanly) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  StartCountdown(Mode::Duration, 0, 0);
  sim->FastForwardBy(kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  sim->Call([this] { form1().Application().Terminate(); });
  EXPECT_TRUE(sim->ProgramFinished());
}

}  // namespace
}  // namespace kirametoro
