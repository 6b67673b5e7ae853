// Set-time entry: the step buttons in both modes, the clock display click and the mode switch.
#include <random>
#include <vector>

#include "tests/sim/program_fixture.h"

namespace kirametoro {
namespace {

class SetTimeEntryTest : public ProgramTest {
 protected:
  void SetUp() override { Launch(At(2024, 1, 1, 7, 8, 45)); }

  // The set time from both copies, failing when they differ or the cells show something else.
  std::string SetTimeText() const {
    const TForm1& f = form1();
    EXPECT_EQ(f.SpeedButton1->Tag(), f.SpeedButton3->Tag()) << "hour copies differ";
    EXPECT_EQ(f.SpeedButton2->Tag(), f.SpeedButton4->Tag()) << "minute copies differ";
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", f.SpeedButton1->Tag() % 100,
                  f.SpeedButton2->Tag() % 100);
    EXPECT_EQ(Cells(), text) << "cells do not show the set time";
    return std::string(text, 2) + ":" + std::string(text + 2, 2);
  }
  TSpeedButton* Button(int number) const {
    TSpeedButton* buttons[] = {form1().SpeedButton1, form1().SpeedButton2, form1().SpeedButton3,
                               form1().SpeedButton4, form1().SpeedButton5, form1().SpeedButton6,
                               form1().SpeedButton7, form1().SpeedButton8};
    return buttons[number - 1];
  }
};

struct StepCase {
  const char* name;
  Mode mode;
  int hour;
  int minute;
  int button;  // SpeedButtonN
  const char* expected;
};

TEST_F(SetTimeEntryTest, EveryStepAtItsEdgesInBothModes) {
  const StepCase cases[] = {
      // +1 minute (SpeedButton2)
      {"clock: 23:59 + 1 min wraps the day", Mode::Clock, 23, 59, 2, "00:00"},
      {"clock: 10:05 + 1 min", Mode::Clock, 10, 5, 2, "10:06"},
      {"duration: 99:59 + 1 min wraps to zero", Mode::Duration, 99, 59, 2, "00:00"},
      {"duration: 23:59 + 1 min has no day limit", Mode::Duration, 23, 59, 2, "24:00"},
      // +10 minutes (SpeedButton5)
      {"clock: 10:55 + 10 min carries", Mode::Clock, 10, 55, 5, "11:05"},
      {"clock: 23:50 + 10 min wraps the day", Mode::Clock, 23, 50, 5, "00:00"},
      {"duration: 99:55 + 10 min wraps", Mode::Duration, 99, 55, 5, "00:05"},
      // -1 minute (SpeedButton4)
      {"clock: 00:00 - 1 min borrows around the day", Mode::Clock, 0, 0, 4, "23:59"},
      {"duration: 00:00 - 1 min stays", Mode::Duration, 0, 0, 4, "00:00"},
      {"duration: 05:00 - 1 min borrows", Mode::Duration, 5, 0, 4, "04:59"},
      // -10 minutes (SpeedButton6)
      {"clock: 00:05 - 10 min borrows around the day", Mode::Clock, 0, 5, 6, "23:55"},
      {"duration: 00:05 - 10 min stays", Mode::Duration, 0, 5, 6, "00:05"},
      {"duration: 01:05 - 10 min borrows", Mode::Duration, 1, 5, 6, "00:55"},
      {"duration: 00:10 - 10 min reaches zero", Mode::Duration, 0, 10, 6, "00:00"},
      // +1 hour (SpeedButton1)
      {"clock: 23 + 1 h wraps", Mode::Clock, 23, 30, 1, "00:30"},
      {"duration: 99 + 1 h wraps", Mode::Duration, 99, 30, 1, "00:30"},
      {"duration: 23 + 1 h", Mode::Duration, 23, 30, 1, "24:30"},
      // -1 hour (SpeedButton3)
      {"clock: 0 - 1 h wraps", Mode::Clock, 0, 30, 3, "23:30"},
      {"duration: 0 - 1 h stays, minute untouched", Mode::Duration, 0, 30, 3, "00:30"},
      // +12 / +10 hours (SpeedButton8)
      {"clock: 15 + 12 h", Mode::Clock, 15, 1, 8, "03:01"},
      {"clock: 11 + 12 h", Mode::Clock, 11, 1, 8, "23:01"},
      {"clock: 12 + 12 h", Mode::Clock, 12, 1, 8, "00:01"},
      {"duration: 95 + 10 h wraps", Mode::Duration, 95, 1, 8, "05:01"},
      {"duration: 89 + 10 h", Mode::Duration, 89, 1, 8, "99:01"},
      {"duration: 90 + 10 h wraps to zero", Mode::Duration, 90, 1, 8, "00:01"},
      // -12 / -10 hours (SpeedButton7)
      {"clock: 3 - 12 h", Mode::Clock, 3, 1, 7, "15:01"},
      {"clock: 12 - 12 h", Mode::Clock, 12, 1, 7, "00:01"},
      {"duration: 5 - 10 h stays", Mode::Duration, 5, 1, 7, "05:01"},
      {"duration: 10 - 10 h", Mode::Duration, 10, 1, 7, "00:01"},
      {"duration: 99 - 10 h", Mode::Duration, 99, 1, 7, "89:01"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChooseMode(c.mode);
    SetTime(c.hour, c.minute);
    sim->Click(*Button(c.button));
    EXPECT_EQ(SetTimeText(), c.expected);
  }
}

TEST_F(SetTimeEntryTest, ClockDisplayClickTakesTheMinuteOrClears) {
  sim->AdvanceClock(60'000 * 3);  // 07:11:45
  SetTime(14, 30);
  sim->Click(*form1().Label3);
  EXPECT_EQ(SetTimeText(), "07:11");  // the seconds are dropped, not carried

  ChooseMode(Mode::Duration);
  SetTime(14, 30);
  std::string display = ClockDisplay();
  sim->Click(*form1().Label2);
  EXPECT_EQ(SetTimeText(), "00:00");
  EXPECT_EQ(ClockDisplay(), display);  // the clock display itself is not touched
}

TEST_F(SetTimeEntryTest, ModeSwitchRepaintsResetsAndSwapsTheHints) {
  struct Hint {
    TControl* element;
    const char* clock;
    const char* duration;
  };
  const TForm1& f = form1();
  const Hint hints[] = {
      {f.Label2, "クリックして現在時刻を取得", "クリックして設定時間をクリア"},
      {f.Label3, "クリックして現在時刻を取得", "クリックして設定時間をクリア"},
      {f.SpeedButton8, "時刻を１２時間進める", "時間を１０時間増やす"},
      {f.SpeedButton1, "時刻を１時間進める", "時間を１時間増やす"},
      {f.SpeedButton5, "時刻を１０分進める", "時間を１０分間増やす"},
      {f.SpeedButton2, "時刻を１分進める", "時間を１分間増やす"},
      {f.SpeedButton7, "時刻を１２時間戻す", "時間を１０時間減らす"},
      {f.SpeedButton3, "時刻を１時間戻す", "時間を１時間減らす"},
      {f.SpeedButton6, "時刻を１０分戻す", "時間を１０分間減らす"},
      {f.SpeedButton4, "時刻を１分戻す", "時間を１分間減らす"},
  };
  auto expect_mode = [&](Mode mode, const char* set_time) {
    bool clock = mode == Mode::Clock;
    SCOPED_TRACE(clock ? "clock mode" : "duration mode");
    EXPECT_EQ(f.RadioButton1->Checked(), clock);
    EXPECT_EQ(f.RadioButton2->Checked(), !clock);
    EXPECT_EQ(f.Panel1->Color(), clock ? clAqua : clLime);
    EXPECT_EQ(SetTimeText(), set_time);
    for (const Hint& h : hints) {
      EXPECT_EQ(h.element->Hint(), clock ? h.clock : h.duration) << h.element->Name();
    }
  };
  SetTime(14, 30);
  ChooseMode(Mode::Duration);
  expect_mode(Mode::Duration, "00:00");

  sim->FastForwardBy(2 * 60'000);  // 07:10:45
  ChooseMode(Mode::Clock);
  expect_mode(Mode::Clock, "07:10");
}

TEST_F(SetTimeEntryTest, ChoosingTheChosenModeChangesNothing) {
  SetTime(14, 30);
  ChooseMode(Mode::Clock);
  EXPECT_EQ(SetTimeText(), "14:30");

  ChooseMode(Mode::Duration);
  SetTime(3, 20);
  ChooseMode(Mode::Duration);
  EXPECT_EQ(SetTimeText(), "03:20");
  EXPECT_EQ(form1().Panel1->Color(), clLime);
}

TEST_F(SetTimeEntryTest, APressReleasedElsewhereIsNoClick) {
  SetTime(10, 10);
  sim->Press(*form1().SpeedButton1);
  sim->Release(*form1().SpeedButton2);
  sim->Press(*form1().SpeedButton2);
  sim->FastForwardBy(3000);  // held down: no repeat
  sim->Release(*form1().SpeedButton2);
  EXPECT_EQ(SetTimeText(), "10:11");
}

// Long seeded sequences of steps, clock display clicks and mode switches keep the set time
// consistent: both copies equal, in range for the mode, shown by the cells.
TEST_F(SetTimeEntryTest, RandomSequencesKeepTheSetTimeConsistent) {
  std::mt19937 random(20241215);
  const TForm1& f = form1();
  TControl* targets[] = {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4,
                         f.SpeedButton5, f.SpeedButton6, f.SpeedButton7, f.SpeedButton8,
                         f.Label2,       f.RadioButton1, f.RadioButton2};
  std::uniform_int_distribution<int> pick(0, std::size(targets) - 1);
  for (int i = 0; i < 3000; ++i) {
    TControl* target = targets[pick(random)];
    sim->Click(*target);
    sim->FastForwardBy(pick(random) * 997);
    bool clock_mode = f.RadioButton1->Checked();
    ASSERT_NE(clock_mode, f.RadioButton2->Checked());
    ASSERT_EQ(f.SpeedButton1->Tag(), f.SpeedButton3->Tag()) << "after " << target->Name();
    ASSERT_EQ(f.SpeedButton2->Tag(), f.SpeedButton4->Tag()) << "after " << target->Name();
    ASSERT_GE(f.SpeedButton1->Tag(), 0);
    ASSERT_LE(f.SpeedButton1->Tag(), clock_mode ? 23 : 99);
    ASSERT_GE(f.SpeedButton2->Tag(), 0);
    ASSERT_LE(f.SpeedButton2->Tag(), 59);
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", f.SpeedButton1->Tag(), f.SpeedButton2->Tag());
    ASSERT_EQ(Cells(), text) << "after " << target->Name();
  }
}

// The keyboard reaches both modes from the start, with no click first: the checked mode button
// has the focus, and an arrow key on it selects the other one as a click does (the mode switches),
// the focus going with the selection; Tab stops at the checked one. While a countdown runs the
// mode buttons take no keys.
TEST_F(SetTimeEntryTest, ArrowKeysMoveTheModeSelection) {
  Launch(At(2024, 1, 1, 7, 8, 45));
  TForm1& f = form1();
  ASSERT_TRUE(f.RadioButton1->Checked());
  EXPECT_TRUE(f.RadioButton1->TabStop());
  EXPECT_FALSE(f.RadioButton2->TabStop());
  EXPECT_EQ(f.Input().Focused(), f.RadioButton1);
  EXPECT_EQ(f.Input().TabStops(), std::vector<TControl*>{f.RadioButton1});

  struct Step {
    TRadioButton* focused;
    bool forward;
    bool clock_mode;
  };
  const Step steps[] = {
      {f.RadioButton1, true, false},   // down on 時刻: 時間
      {f.RadioButton2, false, true},   // up on 時間: 時刻
      {f.RadioButton1, false, false},  // up on the first goes round to the last
      {f.RadioButton2, true, true},    // and down on the last to the first
  };
  for (const Step& step : steps) {
    ASSERT_EQ(f.Input().Focused(), step.focused);
    sim->PressKey(f, step.forward ? TKey::Down : TKey::Up);
    EXPECT_EQ(f.RadioButton1->Checked(), step.clock_mode);
    EXPECT_EQ(f.RadioButton2->Checked(), !step.clock_mode);
    EXPECT_EQ(f.RadioButton1->TabStop(), step.clock_mode);
    EXPECT_EQ(f.RadioButton2->TabStop(), !step.clock_mode);
    EXPECT_EQ(f.Panel1->Color(), step.clock_mode ? clAqua : clLime);
  }
  sim->PressKey(f, TKey::Right);
  EXPECT_EQ(SetTimeText(), "00:00");  // the duration mode's click cleared the set time

  sim->Click(*f.Button1);
  sim->PressKey(f, TKey::Left);
  EXPECT_TRUE(f.RadioButton2->Checked());
  EXPECT_EQ(f.Button1->Tag(), 1);
}

}  // namespace
}  // namespace kirametoro
