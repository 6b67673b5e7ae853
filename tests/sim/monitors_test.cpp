// Several monitors, monitors that change while the program shows, and close requests while the
// alarm shows.
#include <vector>

#include "tests/sim/program_fixture.h"

namespace kirametoro {
namespace {

// The main window starts 223 x 71 inside a 3, 26, 3, 3 frame and is 222 wide after a stop; the
// strip is 185 x 41 without a frame; the alarm 672 x 190 inside the frame.
constexpr int kStartWidth = 229, kStartHeight = 100, kIdleWidth = 228;
constexpr int kStripWidth = 185, kStripHeight = 41;
constexpr int kAlarmWidth = 678, kAlarmHeight = 219;

const std::vector<TMonitor> kPrimaryOnTheRight = {{{0, 0, 1920, 1080}, false},
                                                  {{1920, 0, 1920, 1080}, true}};
const std::vector<TMonitor> kPrimaryOnTheLeft = {{{0, 0, 1920, 1080}, true},
                                                 {{1920, 0, 1920, 1080}, false}};
// A small primary beside a larger monitor that starts left of it and above it.
const std::vector<TMonitor> kSmallPrimary = {{{-1920, -300, 1920, 1080}, false},
                                             {{0, 0, 800, 600}, true}};

class MonitorsTest : public ProgramTest {
 protected:
  void LaunchOn(const std::vector<TMonitor>& monitors) {
    Relaunch(At(2024, 1, 1, 12, 0, 0), [&](SimulatedPlatform& s) { s.SetMonitors(monitors); });
  }
  void RaiseAlarm() {
    StartCountdown(Mode::Duration, 0, 0);
    sim->FastForwardBy(kFirstCheckMs);
    ASSERT_TRUE(form2().Visible());
  }
};

TEST_F(MonitorsTest, WindowsAreCentredOnThePrimaryMonitorWhereverItIs) {
  struct Case {
    const char* name;
    std::vector<TMonitor> monitors;
    TRect primary;
  };
  const Case cases[] = {
      {"primary on the right", kPrimaryOnTheRight, {1920, 0, 1920, 1080}},
      {"primary on the left", kPrimaryOnTheLeft, {0, 0, 1920, 1080}},
      {"800 x 600 primary", kSmallPrimary, {0, 0, 800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOn(c.monitors);
    const TRect& p = c.primary;
    EXPECT_EQ(form1().Left(), p.left + (p.width - kStartWidth) / 2);
    EXPECT_EQ(form1().Top(), p.top + (p.height - kStartHeight) / 2);
    RaiseAlarm();
    EXPECT_EQ(form2().Left(), p.left + (p.width - kAlarmWidth) / 2);
    EXPECT_EQ(form2().Top(), p.top + (p.height - kAlarmHeight) / 2);
  }
}

// A stop moves the wider window left to the right edge of the monitor the strip is on, and
// corrects nothing else.
TEST_F(MonitorsTest, AStopKeepsTheRightEdgeOnTheStripsMonitor) {
  struct Case {
    const char* name;
    std::vector<TMonitor> monitors;
    int left, top;  // where the strip was dragged
    int expected_left;
  };
  const Case cases[] = {
      {"right edge of the left, primary monitor", kPrimaryOnTheLeft, 1920 - kStripWidth, 500,
       1920 - kIdleWidth},
      {"right edge of the left, other monitor", kPrimaryOnTheRight, 1920 - kStripWidth, 500,
       1920 - kIdleWidth},
      {"right edge of the right monitor", kPrimaryOnTheRight, 3840 - kStripWidth, 1000,
       3840 - kIdleWidth},
      {"middle of the right monitor", kPrimaryOnTheRight, 2500, 300, 2500},
      {"mostly on the right monitor", kPrimaryOnTheLeft, 1900, 300, 1900},
      {"right edge of a monitor left of the primary", kSmallPrimary, -kStripWidth, 10, -kIdleWidth},
      {"right edge of the 800 x 600 primary", kSmallPrimary, 800 - kStripWidth, 580,
       800 - kIdleWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOn(c.monitors);
    StartCountdown(Mode::Duration, 0, 5);
    sim->MoveWindowByUser(form1(), c.left, c.top);
    sim->Click(*form1().SpeedButton9);
    EXPECT_EQ(form1().Left(), c.expected_left);
    EXPECT_EQ(form1().Top(), c.top);
  }
}

TEST_F(MonitorsTest, WindowsThatNoLongerFitMoveOntoARemainingMonitor) {
  const std::vector<TMonitor> full_hd = {{{0, 0, 1920, 1080}, true}};
  const std::vector<TMonitor> lowered = {{{0, 0, 1024, 768}, true}};
  struct Case {
    const char* name;
    std::vector<TMonitor> before, after;
    int left, top;  // where the strip was dragged
    int expected_left, expected_top;
  };
  const Case cases[] = {
      {"resolution lowered, strip at the bottom right", full_hd, lowered, 1735, 985,
       1024 - kStripWidth, 768 - kStripHeight},
      {"resolution lowered, strip still fits", full_hd, lowered, 300, 200, 300, 200},
      {"the monitor the strip was on removed", kPrimaryOnTheLeft, full_hd, 3000, 500,
       1920 - kStripWidth, 500},
      {"the other monitor removed",
       kPrimaryOnTheRight,
       {{{1920, 0, 1920, 1080}, true}},
       2500,
       600,
       2500,
       600},
      {"strip across two monitors stays", kPrimaryOnTheLeft, kPrimaryOnTheLeft, 1850, 20, 1850, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOn(c.before);
    StartCountdown(Mode::Duration, 0, 5);
    sim->MoveWindowByUser(form1(), c.left, c.top);
    sim->SetMonitors(c.after);
    EXPECT_EQ(form1().Left(), c.expected_left);
    EXPECT_EQ(form1().Top(), c.expected_top);
    // The stop then corrects only the right edge, as on any monitor.
    sim->Click(*form1().SpeedButton9);
    TRect monitor =
        MonitorOf(c.after, {c.expected_left, c.expected_top, kStripWidth, kStripHeight});
    int right_edge = monitor.left + monitor.width;
    EXPECT_EQ(form1().Left(), std::min(c.expected_left, right_edge - kIdleWidth));
    EXPECT_EQ(form1().Top(), c.expected_top);
  }
}

TEST_F(MonitorsTest, AShrinkWhileTheAlarmShowsKeepsEveryWindowOnTheScreen) {
  LaunchOn({{{0, 0, 1920, 1080}, true}});
  StartCountdown(Mode::Duration, 0, 0);
  sim->MoveWindowByUser(form1(), 1735, 985);
  sim->FastForwardBy(kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  sim->MoveWindowByUser(form2(), 1200, 800);
  sim->SetMonitors({{{0, 0, 1024, 768}, true}});
  EXPECT_EQ(form2().BoundsRect(),
            (TRect{1024 - kAlarmWidth, 768 - kAlarmHeight, kAlarmWidth, kAlarmHeight}));
  EXPECT_EQ(form1().BoundsRect(),
            (TRect{1024 - kStripWidth, 768 - kStripHeight, kStripWidth, kStripHeight}));
  sim->Click(*form2().SpeedButton1);
  EXPECT_FALSE(form2().Visible());
  EXPECT_EQ(form1().Left(), 1024 - kIdleWidth);
  EXPECT_EQ(form1().Top(), 768 - kStripHeight);  // the bottom edge is not corrected
  // The hidden alarm window was kept on the screen too: the next alarm opens there.
  sim->SetMonitors({{{0, 0, 800, 600}, true}});
  EXPECT_EQ(form2().Left(), 800 - kAlarmWidth);
  EXPECT_EQ(form2().Top(), 600 - kAlarmHeight);
}

// While the alarm shows, a close sent to the main window (the taskbar's "Close", the window
// manager's close) ends the program without the alarm window's close handler; the alarm's own
// ways of closing still end the alarm alone.
TEST_F(MonitorsTest, ACloseOfTheMainWindowDuringTheAlarmEndsTheProgram) {
  struct Case {
    const char* name;
    void (*close)(SimulatedPlatform&, TForm1&, TForm2&);
    bool program_ends;
    int alarm_closes;  // runs of the alarm window's close handler
  };
  const Case cases[] = {
      {"close request to the main window",
       [](SimulatedPlatform& s, TForm1& f1, TForm2&) { s.RequestClose(f1); }, true, 0},
      {"close key on the main window, which has not the keyboard",
       [](SimulatedPlatform& s, TForm1& f1, TForm2&) { s.PressCloseKey(f1); }, false, 0},
      {"close request to the alarm window",
       [](SimulatedPlatform& s, TForm1&, TForm2& f2) { s.RequestClose(f2); }, false, 1},
      {"the alarm's close button",
       [](SimulatedPlatform& s, TForm1&, TForm2& f2) { s.PressCloseButton(f2); }, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOn({{{0, 0, 1024, 768}, true}});
    int closes = 0;
    sim->Call([this, &closes] {
      auto original = form2().OnClose;
      form2().OnClose = [original, &closes](TObject* sender, TCloseAction& action) {
        ++closes;
        original(sender, action);
      };
    });
    RaiseAlarm();
    c.close(*sim, form1(), form2());
    EXPECT_EQ(sim->ProgramFinished(), c.program_ends);
    EXPECT_EQ(closes, c.alarm_closes);
    if (c.program_ends) continue;  // the windows are gone
    EXPECT_EQ(form2().Visible(), c.alarm_closes == 0);
    EXPECT_EQ(form1().Button1->Tag(), c.alarm_closes == 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace kirametoro
