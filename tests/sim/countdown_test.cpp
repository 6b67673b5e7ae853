// Start, stop and the countdown strip.
#include <cstdio>
#include <random>

#include "main_window/countdown_text.h"
#include "tests/sim/program_fixture.h"
#include "time/text_patterns.h"

namespace kirametoro {
namespace {

using CountdownTest = ProgramTest;

// One start of a countdown and what must show right after it. The hour and minute are a time of
// day in clock mode and a length, up to 99:59, in duration mode.
struct StartCase {
  const char* name;
  ClockReading start;
  Mode mode;
  int hour, minute;
  ClockReading target;  // checked in clock mode
  // Inclusive bounds for the bar's maximum. Clock rows give the same value twice and so pin it;
  // duration rows from ten minutes up leave a second of room, so ten minutes passes with 599 or
  // 600.
  int max_low, max_high;
  const char* first_text;
  const char* hint;
};

// Fills the target of the duration rows, where the test does not read it.
constexpr ClockReading kUnchecked{};

// The remaining time is cut to whole seconds: a start at 06:59:30.100 for 07:05 has 329.9 s left,
// so the text is 00:05:29 and the bar's maximum 329. A set minute equal to the current one means
// tomorrow: from 07:05:20.100 that leaves 86379.9 s, or 23:59:39.
TEST_F(CountdownTest, StartComputesTargetRangeAndFirstText) {
  const StartCase cases[] = {
      {"clock: later today", At(2024, 1, 1, 6, 59, 30, 100), Mode::Clock, 7, 5,
       At(2024, 1, 1, 7, 5, 0), 329, 329, "00:05:29", "時刻モード（07時05分）"},
      {"clock: the current minute is tomorrow's", At(2024, 1, 1, 7, 5, 20, 100), Mode::Clock, 7, 5,
       At(2024, 1, 2, 7, 5, 0), 86379, 86379, "23:59:39", "時刻モード（07時05分）"},
      {"clock: across midnight", At(2024, 1, 1, 23, 50, 0, 100), Mode::Clock, 0, 10,
       At(2024, 1, 2, 0, 10, 0), 1199, 1199, "00:19:59", "時刻モード（00時10分）"},
      {"clock: later tonight", At(2024, 1, 1, 23, 50, 0, 100), Mode::Clock, 23, 55,
       At(2024, 1, 1, 23, 55, 0), 299, 299, "00:04:59", "時刻モード（23時55分）"},
      {"clock: an earlier hour is tomorrow's", At(2024, 1, 1, 7, 0, 0, 100), Mode::Clock, 6, 0,
       At(2024, 1, 2, 6, 0, 0), 82799, 82799, "22:59:59", "時刻モード（06時00分）"},
      {"clock: across the year and a leap day", At(2024, 2, 28, 23, 0, 0, 500), Mode::Clock, 22, 0,
       At(2024, 2, 29, 22, 0, 0), 82799, 82799, "22:59:59", "時刻モード（22時00分）"},
      {"duration: five minutes", At(2024, 1, 1, 12, 0, 0), Mode::Duration, 0, 5, kUnchecked, 299,
       299, "00:05:00", "時間モード（00時間05分）"},
      {"duration: ten minutes", At(2024, 1, 1, 12, 0, 0), Mode::Duration, 0, 10, kUnchecked, 599,
       600, "00:10:00", "時間モード（00時間10分）"},
      {"duration: past a day", At(2024, 1, 1, 12, 0, 0, 300), Mode::Duration, 30, 15, kUnchecked,
       108899, 108900, "30:15:00", "時間モード（30時間15分）"},
      {"duration: the longest", At(2024, 1, 1, 12, 0, 0, 999), Mode::Duration, 99, 59, kUnchecked,
       359939, 359940, "99:59:00", "時間モード（99時間59分）"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch(c.start);
    StartCountdown(c.mode, c.hour, c.minute);
    const TForm1& f = form1();
    if (c.mode == Mode::Clock) {
      EXPECT_EQ(f.GetTargetTime(), FromClockReading(c.target));
    }
    EXPECT_GE(f.ProgressBar1->Max(), c.max_low);
    EXPECT_LE(f.ProgressBar1->Max(), c.max_high);
    EXPECT_EQ(f.Caption(), c.first_text);
    EXPECT_EQ(sim->ApplicationTitle(), c.first_text);
    // TextPiece counts from 1, so "00:05:29" gives "00:05:" and "29". The two labels are joined
    // here, which compares the whole text; AWholeCountdownShowsEverySecond checks where it is
    // split.
    EXPECT_EQ(f.Label5->Caption() + f.Label6->Caption(),
              TextPiece(c.first_text, 1, 6) + TextPiece(c.first_text, 7, 2));
    EXPECT_EQ(f.Label4->Hint(), c.hint);
    EXPECT_EQ(f.Label5->Hint(), c.hint);
    EXPECT_EQ(f.Label6->Hint(), c.hint);
  }
}

TEST_F(CountdownTest, StartTurnsTheWindowIntoTheStrip) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  StartCountdown(Mode::Duration, 0, 5);
  const TForm1& f = form1();
  const auto& window = sim->WindowRecord(f);

  // The tag is the running flag: 1 while a countdown is armed, 0 when idle.
  EXPECT_EQ(f.Button1->Tag(), 1);
  EXPECT_TRUE(f.Timer1->Enabled());
  // The list type is spelled out because speed buttons and radio buttons have different pointer
  // types, from which a bare braced list could not be deduced.
  for (TControl* c : std::initializer_list<TControl*>{
           f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4, f.SpeedButton5,
           f.SpeedButton6, f.SpeedButton7, f.SpeedButton8, f.RadioButton1, f.RadioButton2}) {
    EXPECT_FALSE(c->Enabled()) << c->Name();
  }
  EXPECT_EQ(f.Label2->Font().color, clBlue);
  EXPECT_EQ(f.BorderStyle(), TBorderStyle::bsNone);
  EXPECT_EQ(f.FormStyle(), TFormStyle::fsStayOnTop);
  EXPECT_EQ(f.ClientWidth(), 185);
  EXPECT_EQ(f.ClientHeight(), 41);
  // Without a border the outer width equals the client width; the idle window is 222 inside and
  // 228 outside.
  EXPECT_EQ(f.Width(), 185);
  EXPECT_FALSE(f.Panel1->Visible());
  EXPECT_EQ(f.Panel1->Top(), 0);
  EXPECT_EQ(f.ProgressBar1->BackgroundColor(), clNavy);
  EXPECT_EQ(f.ProgressBar1->BarColor(), clYellow);
  EXPECT_TRUE(window.visible);
  EXPECT_TRUE(window.topmost);
  EXPECT_EQ(window.creations, 3);  // rebuilt for the border and for the stay-on-top style
  // Written by the refresh that the start itself makes, before any display tick.
  EXPECT_EQ(f.Label4->Caption(), "*");
}

// Over the strip the hint is that of the element the pointer is over: the mode hint over the
// time and the marker, not the hint of the bevel beneath them; the bar's and ■'s own. The
// cursor shows where a press drags the strip.
TEST_F(CountdownTest, TheStripsHintAndCursorAreTheElementsUnderThePointer) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  sim->MovePointer(form1(), 60, 30);  // the setting panel, which shows no hints
  EXPECT_EQ(sim->HintShown(), "");
  StartCountdown(Mode::Clock, 9, 7);
  struct Case {
    const char* name;
    // Compared by address with the hovered element, so it has to be the object of the program that
    // runs now.
    const TControl* element;
    const char* hint;
    TCursor cursor;
  };
  const TForm1& f = form1();
  const Case cases[] = {
      {"the time", f.Label5, "時刻モード（09時07分）", TCursor::crSizeAll},
      {"the seconds", f.Label6, "時刻モード（09時07分）", TCursor::crSizeAll},
      {"the marker", f.Label4, "時刻モード（09時07分）", TCursor::crSizeAll},
      {"the bar", f.ProgressBar1, "残り時間の割合を表示", TCursor::crDefault},
      {"the stop button", f.SpeedButton9, "タイマーを中断", TCursor::crDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [x, y] = CentreOf(*c.element);
    sim->MovePointer(form1(), x, y);
    EXPECT_EQ(form1().Input().Hovered(), c.element);
    EXPECT_EQ(sim->HintShown(), c.hint);
    EXPECT_EQ(sim->CursorShown(), c.cursor);
  }
  // Hot under the pointer, down while pressed there.
  auto [x, y] = CentreOf(*f.SpeedButton9);
  sim->MovePointer(form1(), x, y);
  EXPECT_TRUE(form1().Input().ButtonState(*f.SpeedButton9).hot);
  // Pressed but not released, so no click stops the countdown and the down state is there to be
  // read.
  sim->Press(*f.SpeedButton9);
  EXPECT_TRUE(form1().Input().ButtonState(*f.SpeedButton9).down);
}

TEST_F(CountdownTest, MarkerBlinksOnEveryRefreshAndGoesOnAcrossStarts) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  StartCountdown(Mode::Duration, 1, 0);
  std::string markers = form1().Label4->Caption();
  for (int i = 0; i < 4; ++i) {
    // The start falls on a whole second, so refreshes come at 502, 1002, 1502 and 2002 ms. The
    // first step reaches the first tick and each further 500 ms reaches exactly one more.
    sim->FastForwardBy(i == 0 ? 502 : 500);  // the display ticks 2 ms after each half second
    markers += form1().Label4->Caption();
  }
  EXPECT_EQ(markers, "*+*+*");
  sim->Click(*form1().SpeedButton9);
  sim->Click(*form1().Button1);
  // The stop leaves the marker at "*", and the refresh of the new start turns it to "+". A start
  // that reset the marker would show "*" here.
  EXPECT_EQ(form1().Label4->Caption(), "+");
}

// The remaining time is computed once per refresh, so the text cannot disagree with itself
// where the float moments lie a hair below a whole hour.
TEST(CountdownTextTest, WholeHourEdgesReadTheRemainingTime) {
  // The fixed seed repeats the same draws in every run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> day(33000, 65000);
  std::uniform_int_distribution<int> ms(0, 86'399'999);
  for (int i = 0; i < 20000; ++i) {
    // Moments are floating-point days, the time being a fraction of one. The sums below are
    // rounded, so a gap meant to be 24 hours can come out slightly short, and simply cutting it to
    // seconds would read 23:59:59.
    DateTimeValue start = day(random) + ms(random) / 86'400'000.0;
    DateTimeValue target = AddDays(start, 1) + TimeFromParts(6, 15, 0, 0);  // 30:15
    // A refresh at exactly 24 hours before the target and one at 25 hours.
    DateTimeValue at_24 = start + TimeFromParts(6, 15, 0, 0);
    // An assertion that ends the test, so one wrong edge does not report thousands of times.
    ASSERT_EQ(CountdownText(RemainingMilliseconds(target, at_24)), "24:00:00");
    DateTimeValue target_25 = AddDays(start, 1) + TimeFromParts(1, 0, 0, 0);
    ASSERT_EQ(CountdownText(RemainingMilliseconds(target_25, start)), "25:00:00");
  }
}

TEST(CountdownTextTest, Shapes) {
  struct Case {
    std::int64_t ms;
    const char* text;
  };
  // Milliseconds are dropped, not rounded: 999 still reads zero, and 3'723'700 is 1 h, 2 min, 3 s
  // and 700 ms. The hours run on past a day instead of wrapping to 0.
  const Case cases[] = {
      {0, "00:00:00"},          {999, "00:00:00"},        {1000, "00:00:01"},
      {3'723'700, "01:02:03"},  {86'399'999, "23:59:59"}, {86'400'000, "24:00:00"},
      {90'000'000, "25:00:00"}, {89'999'999, "24:59:59"}, {359'940'000, "99:59:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(CountdownText(c.ms), c.text) << c.ms;
}

TEST_F(CountdownTest, TwentyFourHoursBeforeTheTargetReadsTwentyFourNotZero) {
  Launch(At(2024, 5, 7, 8, 9, 10, 123));
  StartCountdown(Mode::Duration, 30, 15);
  // 375 minutes taken from 30:15 leave exactly 24 hours. The clock jumps there in one step, and
  // RunPending then delivers the overdue tick, so the refresh reads that very moment.
  sim->AdvanceClock((6 * 60 + 15) * 60'000);
  sim->RunPending();
  EXPECT_EQ(form1().Caption(), "24:00:00");
  EXPECT_EQ(form1().Label5->Caption(), "24:00:");
  // A duration alarm is raised once the labels read zero. Were the whole day dropped from the
  // text, the labels would show zeros here and the alarm would come a day early.
  EXPECT_FALSE(form2().Visible());
}

// A whole 30:15 countdown with ticks late by up to 90 ms: every second shows, in order, with
// the bar following, and the alarm comes once the strip reads zero.
TEST_F(CountdownTest, AWholeCountdownShowsEverySecond) {
  Launch(At(2024, 3, 1, 10, 0, 0, 0));
  std::mt19937 random(42);
  std::uniform_int_distribution<std::int64_t> late(0, 90);
  // Display ticks are half a second apart, so even 90 ms late they stay less than a second from
  // each other and no second can pass without a refresh.
  sim->SetTickLateness([&] { return late(random); });
  StartCountdown(Mode::Duration, 30, 15);
  // The end on the simulator's own millisecond count, 108'900'000 ms after the start. The expected
  // texts come from this integer and not from the program's target.
  const std::int64_t target_ms = sim->ElapsedMs() + (30 * 60 + 15) * 60'000;

  const TForm1& f = form1();
  std::string last = f.Caption();
  std::int64_t last_seconds = (target_ms - sim->ElapsedMs()) / 1000;
  int alarms = 0;
  bool alarm_shown = false;
  bool saw_24 = false;
  std::string failure;
  sim->SetMessageObserver([&] {
    // Counts only the change from hidden to shown, since the observer runs many times while the
    // window stays open.
    if (form2().Visible() && !alarm_shown) {
      ++alarms;
      if (f.Label5->Caption() != "00:00:" || f.Label6->Caption() != "00") failure = "early alarm";
    }
    // Has to come before the return below, or a change of visibility without a new caption would
    // be missed.
    alarm_shown = form2().Visible();
    // Only a new caption is checked, and nothing more once a failure is noted, so later captions
    // do not replace the message.
    if (f.Caption() == last || !failure.empty()) return;
    std::int64_t remaining = target_ms - sim->ElapsedMs();
    std::int64_t seconds = remaining / 1000;
    char expected[16];
    std::snprintf(expected, sizeof expected,
                  seconds >= 86400 ? "%2lld:%02lld:%02lld" : "%02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    if (f.Caption() != expected) failure = "shows " + f.Caption() + " for " + expected;
    // Each new caption must stand exactly one second below the last: after 30:15:00, which is
    // 108900 s, only 108899 will do.
    if (seconds != last_seconds - 1) failure = "skipped from " + last + " to " + f.Caption();
    if (f.Label5->Caption() != TextPiece(f.Caption(), 1, 6))
      failure = "Label5 " + f.Label5->Caption();
    if (f.Label6->Caption() != TextPiece(f.Caption(), 7, 2))
      failure = "Label6 " + f.Label6->Caption();
    // One second of slack, because the bar may run a second below the text, as its maximum may at
    // the start.
    if (std::abs(f.ProgressBar1->Position() - seconds) > 1) failure = "bar out of step at " + last;
    if (f.Caption() == "24:00:00") saw_24 = true;
    last = f.Caption();
    last_seconds = seconds;
  });
  // Runs 200 ms past the target, which leaves time for a late alarm check.
  sim->FastForwardBy(target_ms - sim->ElapsedMs() + 200);
  // The observer refers to locals of this test, so it is removed before they go out of scope.
  sim->SetMessageObserver(nullptr);

  EXPECT_EQ(failure, "");
  EXPECT_TRUE(saw_24);
  EXPECT_EQ(last, "00:00:00");
  EXPECT_EQ(alarms, 1);
  EXPECT_EQ(f.ProgressBar1->Position(), 0);
}

TEST_F(CountdownTest, StopRestoresTheSettingPanelAndKeepsTheRest) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  StartCountdown(Mode::Duration, 1, 30);
  // Stops between two refreshes: the last one was at 2502 ms and the next would come at 3002 ms.
  sim->FastForwardBy(2750);
  const TForm1& f = form1();
  // Taken before the stop, to be compared with what the stop must leave alone.
  DateTimeValue target = f.GetTargetTime();
  std::string marker = f.Label4->Caption();
  std::string time = f.Label5->Caption() + f.Label6->Caption();
  std::int32_t max = f.ProgressBar1->Max();
  std::int32_t position = f.ProgressBar1->Position();

  sim->Click(*f.SpeedButton9);

  EXPECT_EQ(f.Button1->Tag(), 0);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_EQ(sim->ApplicationTitle(), "Timer(待機中)");
  EXPECT_EQ(f.Caption(), "キラメトロ（待機中）");
  EXPECT_EQ(f.Label2->Font().color, clTeal);
  // No time passes between the click and this line, so the stop itself has to bring the clock
  // display up to date.
  EXPECT_EQ(ClockDisplay(), "12:00:02");
  EXPECT_EQ(f.BorderStyle(), TBorderStyle::bsDialog);
  EXPECT_EQ(f.FormStyle(), TFormStyle::fsNormal);
  EXPECT_EQ(f.ClientWidth(), 222);
  EXPECT_EQ(f.ClientHeight(), 71);
  EXPECT_TRUE(f.Panel1->Visible());
  EXPECT_EQ(f.Panel1->Top(), 0);
  // The form style is normal again, yet the window stays in the topmost layer.
  EXPECT_TRUE(sim->WindowRecord(f).topmost);
  for (TControl* c : std::initializer_list<TControl*>{
           f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4, f.SpeedButton5,
           f.SpeedButton6, f.SpeedButton7, f.SpeedButton8, f.RadioButton1, f.RadioButton2}) {
    EXPECT_TRUE(c->Enabled()) << c->Name();
  }
  // Left as the countdown had them, under the panel.
  EXPECT_EQ(Cells(), "0130");
  EXPECT_FALSE(f.RadioButton1->Checked());
  EXPECT_EQ(f.GetTargetTime(), target);
  EXPECT_EQ(f.Label4->Caption(), marker);
  EXPECT_EQ(f.Label5->Caption() + f.Label6->Caption(), time);
  EXPECT_EQ(f.Label5->Hint(), "時間モード（01時間30分）");
  EXPECT_EQ(f.ProgressBar1->Max(), max);
  EXPECT_EQ(f.ProgressBar1->Position(), position);

  // While idle the display tick serves the clock display again.
  sim->FastForwardBy(1000);
  // 3750 ms after noon, with ticks at 3002 and 3502 ms since the stop.
  EXPECT_EQ(ClockDisplay(), "12:00:03");
}

// From 900 the idle window would reach 1128 on a screen 1024 wide, so it moves left to 796. At 796
// it ends exactly at the edge and stays.
TEST_F(CountdownTest, StopMovesTheWindowLeftOnlyAtTheRightEdge) {
  struct Case {
    const char* name;
    int left, top;
    int expected_left;
  };
  // The strip is 185 wide; the idle window 228 wide with its frame, on a 1024 screen.
  const Case cases[] = {
      {"right edge", 900, 300, 1024 - 228},
      {"just fits", 1024 - 228, 300, 1024 - 228},
      {"left edge", 0, 300, 0},
      {"bottom edge", 400, 740, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2024, 1, 1, 12, 0, 0));
    StartCountdown(Mode::Duration, 0, 5);
    sim->MoveWindowByUser(form1(), c.left, c.top);
    sim->Click(*form1().SpeedButton9);
    EXPECT_EQ(form1().Left(), c.expected_left);
    // The top is kept in every row, also near the bottom edge.
    EXPECT_EQ(form1().Top(), c.top);
  }
}

// Clicks that were already waiting when a sequence lets messages run are dropped there.
TEST_F(CountdownTest, ClicksPendingInsideASequenceAreDropped) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  ChooseMode(Mode::Duration);
  SetTime(0, 5);

  // All three clicks are queued before any message runs, so the later two are already waiting when
  // the first one begins the start sequence. If the second were taken, it would stop the countdown
  // again.
  sim->PostClick(*form1().Button1);
  sim->PostClick(*form1().Button1);  // a double click on start
  sim->PostClick(*form1().Label2);   // the clock display would clear the set time
  sim->RunPending();
  EXPECT_EQ(form1().Button1->Tag(), 1);
  EXPECT_EQ(form1().BorderStyle(), TBorderStyle::bsNone);
  EXPECT_FALSE(form1().Panel1->Visible());
  EXPECT_EQ(form1().SpeedButton1->Tag() * 60 + form1().SpeedButton2->Tag(), 5);
  EXPECT_EQ(form1().Label4->Hint(), "時間モード（00時間05分）");

  sim->PostClick(*form1().SpeedButton9);
  // If this second click were taken after the stop, it would start a new countdown.
  sim->PostClick(*form1().SpeedButton9);
  sim->RunPending();
  EXPECT_EQ(form1().Button1->Tag(), 0);
  EXPECT_EQ(form1().BorderStyle(), TBorderStyle::bsDialog);
  EXPECT_TRUE(form1().Panel1->Visible());

  // Afterwards clicks work as ever.
  sim->Click(*form1().Button1);
  EXPECT_EQ(form1().Button1->Tag(), 1);
}

// The target is a fixed local time, here 03:00, so a shift of the clock changes what is left and
// not the end.
TEST_F(CountdownTest, ALocalClockChangeMovesTheRemainingTime) {
  Launch(At(2024, 3, 31, 1, 0, 0));
  StartCountdown(Mode::Duration, 2, 0);
  sim->FastForwardBy(60'000);
  // The last refresh was at 59.502 s, with 7140.498 s left.
  EXPECT_EQ(form1().Caption(), "01:59:00");
  sim->ShiftLocalClock(3'600'000);  // the clock goes forward an hour
  sim->FastForwardBy(500);
  // The refresh at 60.002 s reads a clock one hour ahead: 7200 - 3600 - 60.002 leaves 3539.998 s.
  EXPECT_EQ(form1().Caption(), "00:58:59");
  sim->ShiftLocalClock(-2 * 3'600'000);  // and back two
  sim->FastForwardBy(500);
  // The clock is now one hour behind the start's own time: 7200 + 3600 - 60.502 leaves 10739.498
  // s.
  EXPECT_EQ(form1().Caption(), "02:58:59");
}

}  // namespace
}  // namespace kirametoro
