// Start-up, the clock display and the main window's place on the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/sim/program_fixture.h"
#include "toolkit/drop_shadow.h"

namespace kirametoro {
namespace {

using StartupTest = ProgramTest;

TEST_F(StartupTest, OpensIdleCentredAndAboveOtherWindows) {
  Launch(At(2024, 1, 1, 9, 5, 30, 250));

  EXPECT_EQ(ClockDisplay(), "09:05:30");
  EXPECT_TRUE(form1().RadioButton1->Checked());
  EXPECT_EQ(form1().SpeedButton1->Tag(), 9);
  EXPECT_EQ(form1().SpeedButton2->Tag(), 5);
  EXPECT_EQ(Cells(), "0905");
  EXPECT_EQ(form1().ClientWidth(), 223);
  EXPECT_EQ(form1().ClientHeight(), 71);
  EXPECT_EQ(form1().Caption(), "キラメトロ（待機中）");
  EXPECT_EQ(sim->ApplicationTitle(), "Timer(待機中)");
  EXPECT_EQ(form1().Panel1->Top(), 0);
  EXPECT_EQ(form1().Panel1->Color(), clAqua);
  EXPECT_EQ(form1().ProgressBar1->BarColor(), clYellow);

  // Outer size 229 x 100 on a 1024 x 768 screen.
  EXPECT_EQ(form1().Width(), 229);
  EXPECT_EQ(form1().Height(), 100);
  EXPECT_EQ(form1().Left(), 397);
  EXPECT_EQ(form1().Top(), 334);

  const auto& window = sim->WindowRecord(form1());
  EXPECT_TRUE(window.visible);
  EXPECT_TRUE(window.topmost);
  EXPECT_EQ(window.params.border_style, TBorderStyle::bsDialog);
  EXPECT_EQ(window.params.form_style, TFormStyle::fsNormal);

  EXPECT_FALSE(form2().Visible());
  EXPECT_FALSE(form1().Timer1->Enabled());
  EXPECT_TRUE(form1().Timer2->Enabled());
}

// A window manager that tells its frame only once the window is framed: the window, centred by
// a guessed frame at its first showing, is centred again by the real one, both windows alike,
// unless the user moved it meanwhile.
TEST_F(StartupTest, CentredAgainByTheFrameTheWindowManagerReports) {
  const TFrameExtents frame{5, 29, 5, 5};
  struct Case {
    const char* name;
    bool moved_first;
  };
  for (const Case& c : {Case{"left alone", false}, Case{"moved before the frame came", true}}) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2024, 1, 1, 9, 5, 30),
             [&](SimulatedPlatform& desktop) { desktop.SetLateWindowManagerFrame(frame); });
    EXPECT_EQ(form1().Left(), (1024 - 229) / 2);  // the guess: 3, 26, 3, 3
    if (c.moved_first) sim->MoveWindowByUser(form1(), 10, 20);
    sim->DeliverWindowManagerFrames();
    EXPECT_EQ(form1().Width(), 5 + 223 + 5);
    EXPECT_EQ(form1().Left(), c.moved_first ? 10 : (1024 - 233) / 2);
    EXPECT_EQ(form1().Top(), c.moved_first ? 20 : (768 - 105) / 2);
  }

  Relaunch(At(2024, 1, 1, 9, 5, 30),
           [&](SimulatedPlatform& desktop) { desktop.SetLateWindowManagerFrame(frame); });
  sim->DeliverWindowManagerFrames();
  StartCountdown(Mode::Duration, 0, 0);
  sim->FastForwardBy(200);
  ASSERT_TRUE(form2().Visible());
  sim->DeliverWindowManagerFrames();
  EXPECT_EQ(form2().Left(), (1024 - 682) / 2);
  EXPECT_EQ(form2().Top(), (768 - 224) / 2);
}

TEST_F(StartupTest, HoursAndMinutesChangeOnTheTickThatSeesSecondZero) {
  Launch(At(2024, 1, 1, 9, 5, 58, 600));  // ticks at 59.502, 00.002, 00.502, ...

  sim->FastForwardBy(1000);  // 59.600
  EXPECT_EQ(ClockDisplay(), "09:05:59");
  sim->FastForwardBy(401);  // 00.001
  EXPECT_EQ(ClockDisplay(), "09:05:59");
  sim->FastForwardBy(100);
  EXPECT_EQ(ClockDisplay(), "09:06:00");
  sim->FastForwardBy(500);
  EXPECT_EQ(ClockDisplay(), "09:06:00");
}

// As in the program: the display tick comes just after each half second of the wall clock, so
// a new second shows as it comes, and the alarm check ticks in the same wake-up of the thread.
TEST_F(StartupTest, TheDisplayTickFollowsEachHalfSecondAndSharesTheChecksWakeUp) {
  Launch(At(2024, 1, 1, 9, 5, 30, 340));
  struct Tick {
    const char* timer;
    int millisecond;
    int wake_up;
  };
  std::vector<Tick> ticks;
  int wake_ups = 0;
  sim->SetMessageObserver([&] { ++wake_ups; });
  sim->Call([&] {
    for (TTimer* timer : {form1().Timer1, form1().Timer2}) {
      timer->OnTimer = [&, timer, original = timer->OnTimer](TObject* sender) {
        ticks.push_back({timer == form1().Timer1 ? "check" : "display",
                         sim->LocalTime().time.millisecond, wake_ups});
        original(sender);
      };
    }
  });
  StartCountdown(Mode::Duration, 1, 0);
  sim->FastForwardBy(3000);
  sim->SetMessageObserver(nullptr);

  int displays = 0;
  for (const Tick& tick : ticks) {
    if (std::string(tick.timer) != "display") continue;
    ++displays;
    EXPECT_TRUE(tick.millisecond == 2 || tick.millisecond == 502) << tick.millisecond;
    bool shared = std::any_of(ticks.begin(), ticks.end(), [&](const Tick& other) {
      return std::string(other.timer) == "check" && other.wake_up == tick.wake_up;
    });
    EXPECT_TRUE(shared) << "display tick at ." << tick.millisecond << " woke alone";
  }
  EXPECT_EQ(displays, 5);  // from 31.002 to 33.002
}

TEST_F(StartupTest, MinuteWaitsWhenNoTickFallsInSecondZero) {
  Launch(At(2024, 1, 1, 9, 5, 59, 0));  // first tick at 59.502

  sim->FastForwardBy(600);
  EXPECT_EQ(ClockDisplay(), "09:05:59");
  // The thread is busy across second 00; the one late tick comes at 01.1.
  sim->AdvanceClock(1500);
  sim->RunPending();
  EXPECT_EQ(ClockDisplay(), "09:05:01");

  // A call with no sender refreshes both parts at any second.
  sim->Call([this] { form1().Timer2Timer(nullptr); });
  EXPECT_EQ(ClockDisplay(), "09:06:01");
}

TEST_F(StartupTest, LeftPressOnTheStripLabelsMovesTheWindow) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  sim->Click(*form1().Button1);  // the labels lie under the setting panel while idle
  ASSERT_FALSE(form1().Panel1->Visible());
  const auto& window = sim->WindowRecord(form1());

  struct Case {
    const char* name;
    int x, y;  // a point of the strip
    TMouseButton button;
    int moves;
  };
  const Case cases[] = {
      {"right on the time", 60, 15, TMouseButton::mbRight, 0},
      {"middle on the seconds", 120, 15, TMouseButton::mbMiddle, 0},
      {"left on the bare bevel", 2, 20, TMouseButton::mbLeft, 0},
      {"left on the progress bar", 70, 34, TMouseButton::mbLeft, 0},
      {"left on the marker", 15, 15, TMouseButton::mbLeft, 1},
      {"left on the time", 60, 15, TMouseButton::mbLeft, 1},
      {"left on the seconds", 120, 15, TMouseButton::mbLeft, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int before = window.system_moves;
    sim->ClickAt(form1(), c.x, c.y, c.button);
    EXPECT_EQ(window.system_moves - before, c.moves);
  }
  EXPECT_EQ(form1().Button1->Tag(), 1);  // none of those presses stopped the countdown
}

// A move lasts only while the button is held: the window must never follow a pointer with no
// button down until the next click.
TEST_F(StartupTest, AMoveOfTheStripEndsWithItsPress) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  sim->Click(*form1().Button1);
  const auto& window = sim->WindowRecord(form1());
  int before = window.system_moves;

  // A tap: the release is over before the program handles the press.
  sim->TapAt(form1(), 60, 15);
  EXPECT_EQ(window.system_moves, before);

  // A held press starts a move; a release that reaches the window ends it.
  sim->Press(*form1().Label5);
  EXPECT_EQ(window.system_moves, before + 1);
  EXPECT_TRUE(window.moving);
  sim->Release(*form1().Label5);
  EXPECT_FALSE(window.moving);
  EXPECT_EQ(form1().Button1->Tag(), 1);  // no click came of it
}

TEST_F(StartupTest, ClosingTheMainWindowEndsTheProgram) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  sim->PressCloseButton(form1());
  EXPECT_TRUE(sim->ProgramFinished());
}

TEST(DropShadowTest, MajorAndMinorAreComparedEachOnItsOwn) {
  struct Case {
    TOsVersion version;
    bool shadow;
  };
  const Case cases[] = {
      {{2, 5, 1}, true},  {{2, 5, 2}, true},  {{2, 6, 1}, true},   {{2, 6, 3}, true},
      {{2, 5, 0}, false}, {{2, 6, 0}, false}, {{2, 10, 0}, false}, {{1, 4, 10}, false},
      {{0, 0, 0}, false}, {{2, 4, 9}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropShadowTestPasses(c.version), c.shadow)
        << c.version.platform_id << "." << c.version.major << "." << c.version.minor;
  }
}

TEST_F(StartupTest, BothWindowsAskForTheShadowWhenTheSystemHasOne) {
  Launch(At(2024, 1, 1, 9, 5, 30), {2, 6, 1});
  EXPECT_EQ(sim->WindowRecord(form1()).params.window_class_style & kCsDropShadow, kCsDropShadow);
  EXPECT_EQ(sim->WindowRecord(form2()).params.window_class_style & kCsDropShadow, kCsDropShadow);
}

TEST_F(StartupTest, NoShadowOnAnOlderSystem) {
  Launch(At(2024, 1, 1, 9, 5, 30), {2, 6, 0});
  EXPECT_EQ(sim->WindowRecord(form1()).params.window_class_style & kCsDropShadow, 0u);
  EXPECT_EQ(sim->WindowRecord(form2()).params.window_class_style & kCsDropShadow, 0u);
}

}  // namespace
}  // namespace kirametoro
