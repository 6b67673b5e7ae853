// The whole journey by keys alone: the set time typed from the right, Enter to start, Escape to
// stop, and Space, Enter or Escape to end the alarm; and what keys must leave as it is.
#include <string>
#include <vector>

#include "tests/sim/program_fixture.h"
#include "toolkit/accessible.h"

namespace kirametoro {
namespace {

class KeyboardTest : public ProgramTest {
 protected:
  void SetUp() override { Launch(At(2024, 1, 1, 7, 8, 45)); }

  // The set time as "HH:MM", failing where the copies or the cells tell another.
  std::string SetTime() const {
    const TForm1& f = form1();
    EXPECT_EQ(f.SpeedButton1->Tag(), f.SpeedButton3->Tag()) << "hour copies differ";
    EXPECT_EQ(f.SpeedButton2->Tag(), f.SpeedButton4->Tag()) << "minute copies differ";
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", f.SpeedButton1->Tag(), f.SpeedButton2->Tag());
    EXPECT_EQ(Cells(), text) << "the cells show another set time";
    return std::string(text, 2) + ":" + std::string(text + 2, 2);
  }
  bool Counting() const { return form1().Button1->Tag() == 1 && !form1().Panel1->Visible(); }
  bool Idle() const {
    return form1().Button1->Tag() == 0 && form1().Panel1->Visible() &&
           form1().BorderStyle() == TBorderStyle::bsDialog && !form1().Timer1->Enabled();
  }
  // Counts the alarm window's closes.
  void CountCloses() {
    sim->Call([this] {
      auto original = form2().OnClose;
      form2().OnClose = [this, original](TObject* sender, TCloseAction& action) {
        ++closes_;
        original(sender, action);
      };
    });
  }

  int closes_ = 0;
};

// One step of a typed entry: a key, or what the mouse does between keys.
enum class Act { Key, HeldKey, MinuteStep, ClockClick, CellClick };
struct Step {
  Act act;
  TKey key;
  const char* set_time;  // afterwards
};
Step K(char c, const char* after) {
  return {Act::Key, c == 'B' ? TKey::Backspace : DigitKey(c - '0'), after};
}
Step Held(char c, const char* after) {
  return {Act::HeldKey, c == 'B' ? TKey::Backspace : DigitKey(c - '0'), after};
}
Step MinuteStep(const char* after) { return {Act::MinuteStep, TKey::None, after}; }
Step ClockClick(const char* after) { return {Act::ClockClick, TKey::None, after}; }
Step CellClick(const char* after) { return {Act::CellClick, TKey::None, after}; }

struct EntryCase {
  const char* name;
  Mode mode;
  std::vector<Step> steps;
};

TEST_F(KeyboardTest, DigitsTypeTheSetTimeFromTheRight) {
  const EntryCase cases[] = {
      {"duration 2, 5", Mode::Duration, {K('2', "00:02"), K('5', "00:25")}},
      {"clock 2, 5 sets a time of day", Mode::Clock, {K('2', "00:02"), K('5', "00:25")}},
      {"clock 9, 3, 0", Mode::Clock, {K('9', "00:09"), K('3', "00:09"), K('0', "09:30")}},
      {"duration 9, 0, 0 waits for a time",
       Mode::Duration,
       {K('9', "00:09"), K('0', "00:09"), K('0', "09:00")}},
      {"clock four digits",
       Mode::Clock,
       {K('2', "00:02"), K('3', "00:23"), K('5', "02:35"), K('9', "23:59")}},
      {"clock hour 24 is no time of day",
       Mode::Clock,
       {K('2', "00:02"), K('4', "00:24"), K('0', "02:40"), K('0', "02:40")}},
      {"duration hour 24 is",
       Mode::Duration,
       {K('2', "00:02"), K('4', "00:24"), K('0', "02:40"), K('0', "24:00")}},
      {"duration 99:59",
       Mode::Duration,
       {K('9', "00:09"), K('9', "00:09"), K('5', "00:09"), K('9', "99:59")}},
      {"clock never reaches hour 99",
       Mode::Clock,
       {K('9', "00:09"), K('9', "00:09"), K('5', "00:09"), K('9', "00:09")}},
      {"a fifth digit starts a new entry",
       Mode::Duration,
       {K('1', "00:01"), K('2', "00:12"), K('3', "01:23"), K('4', "12:34"), K('5', "00:05"),
        K('0', "00:50")}},
      {"Backspace takes the last digit back",
       Mode::Clock,
       {K('9', "00:09"), K('3', "00:09"), K('0', "09:30"), K('B', "00:09"), K('5', "09:35")}},
      {"Backspace to no digit reads zero, then does nothing",
       Mode::Duration,
       {K('2', "00:02"), K('B', "00:00"), K('B', "00:00"), K('7', "00:07")}},
      {"Backspace with nothing typed changes nothing", Mode::Clock, {K('B', "07:08")}},
      {"a digit after a mouse step starts a new entry",
       Mode::Duration,
       {K('2', "00:02"), K('5', "00:25"), MinuteStep("00:26"), K('3', "00:03")}},
      {"and after a click on the clock display",
       Mode::Clock,
       {K('1', "00:01"), ClockClick("07:08"), K('4', "00:04"), K('B', "00:00")}},
      {"a cell a click focused leaves the digits to the entry",
       Mode::Clock,
       {K('3', "00:03"), CellClick("00:03"), K('5', "00:35"), K('B', "00:03")}},
      {"a held digit types once", Mode::Duration, {Held('5', "00:05"), K('1', "00:51")}},
      {"a held Backspace takes one back",
       Mode::Duration,
       {K('1', "00:01"), K('2', "00:12"), K('3', "01:23"), Held('B', "00:12")}},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2024, 1, 1, 7, 8, 45));
    ChooseMode(c.mode);
    for (const Step& step : c.steps) {
      switch (step.act) {
        case Act::Key:
          sim->TypeKey(step.key);
          break;
        case Act::HeldKey:
          sim->TypeKey(step.key, 4);
          break;
        case Act::MinuteStep:
          sim->Click(*form1().SpeedButton2);
          break;
        case Act::ClockClick:
          sim->Click(*form1().Label2);
          break;
        case Act::CellClick:
          sim->Click(*form1().Edit2);
          ASSERT_EQ(form1().Input().Focused(), form1().Edit2);
          break;
      }
      EXPECT_EQ(SetTime(), step.set_time);
    }
  }
}

// A mode switch by its arrow key clears the set time, as its click does, and ends the entry; the
// switch back takes the current time.
TEST_F(KeyboardTest, ADigitAfterAModeChangeStartsANewEntry) {
  sim->TypeKey(TKey::Digit1);
  sim->TypeKey(TKey::Digit2);
  ASSERT_EQ(SetTime(), "00:12");
  sim->TypeKey(TKey::Down);
  EXPECT_FALSE(form1().RadioButton1->Checked());
  EXPECT_EQ(SetTime(), "00:00");
  sim->TypeKey(TKey::Digit3);
  EXPECT_EQ(SetTime(), "00:03");
  sim->TypeKey(TKey::Up);
  EXPECT_EQ(SetTime(), "07:08");
  sim->TypeKey(TKey::Digit4);
  EXPECT_EQ(SetTime(), "00:04");
}

// Enter starts from the idle window as ▶ does and Escape stops the strip as ■ does. On the strip
// Enter, Space, Backspace and the digits do nothing; on the idle window Escape does nothing.
TEST_F(KeyboardTest, EnterStartsAndEscapeStops) {
  sim->TypeKey(TKey::Down);
  sim->TypeKey(TKey::Digit2);
  sim->TypeKey(TKey::Digit5);
  sim->TypeKey(TKey::Enter);
  ASSERT_TRUE(Counting());
  EXPECT_EQ(form1().Label4->Hint(), "時間モード（00時間25分）");
  EXPECT_EQ(form1().Label5->Caption(), "00:25:");

  for (TKey key : {TKey::Enter, TKey::Space, TKey::Backspace, TKey::Digit7, TKey::Tab}) {
    sim->TypeKey(key);
    EXPECT_TRUE(Counting()) << "a key stopped the countdown: " << static_cast<int>(key);
  }
  sim->TypeKey(TKey::Escape);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(SetTime(), "00:25");  // the strip's digit typed nothing
  EXPECT_EQ(form1().Input().Focused(), form1().RadioButton2);

  sim->TypeKey(TKey::Escape);
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(form1().Visible());
  sim->TypeKey(TKey::Enter);
  EXPECT_TRUE(Counting());
  EXPECT_EQ(form1().Label4->Hint(), "時間モード（00時間25分）");

  // A digit after the stop starts a new entry: the last one ended with the start.
  sim->TypeKey(TKey::Escape);
  sim->TypeKey(TKey::Digit4);
  EXPECT_EQ(SetTime(), "00:04");
}

// A one-minute countdown's alarm ends by Space, the next by Escape, the next by Enter: each
// closes the window once, stops the timer and brings the panel back, and a key held there
// presses nothing more in the window that comes back.
TEST_F(KeyboardTest, SpaceEscapeAndEnterEachEndTheAlarmOnce) {
  CountCloses();
  sim->TypeKey(TKey::Down);
  sim->TypeKey(TKey::Digit1);
  const TKey dismissals[] = {TKey::Space, TKey::Escape, TKey::Enter};
  int expected_closes = 0;
  for (TKey key : dismissals) {
    SCOPED_TRACE(static_cast<int>(key));
    sim->TypeKey(TKey::Enter);
    ASSERT_TRUE(Counting());
    sim->FastForwardBy(60 * 1000 + kFirstCheckMs);
    ASSERT_TRUE(form2().Visible());
    EXPECT_EQ(form2().Input().Focused(), form2().SpeedButton1);
    EXPECT_TRUE(form2().Input().ShowsFocusMark(*form2().SpeedButton1));
    EXPECT_FALSE(form2().Input().ShowsFocusMark(*form2().SpeedButton2));
    sim->TypeKey(key, 3);
    EXPECT_EQ(closes_, ++expected_closes);
    EXPECT_FALSE(form2().Visible());
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(form1().Enabled());
    EXPECT_EQ(SetTime(), "00:01");
    EXPECT_EQ(form1().Input().Focused(), form1().RadioButton2);
    sim->FastForwardBy(5000);
    EXPECT_EQ(closes_, expected_closes);
    EXPECT_TRUE(Idle());
  }
}

// The keys add to what was there: a step button takes no focus from a click, Tab keeps to the
// checked mode button, Space on it keeps the mode, the strip and the alarm have no tab stop, and
// Alt+F4 still ends the alarm. Tab and the arrows on the alarm move nothing.
TEST_F(KeyboardTest, TheDescribedClicksTabStopsAndArrowsStay) {
  TForm1& f = form1();
  EXPECT_EQ(f.Input().TabStops(), std::vector<TControl*>{f.RadioButton1});
  sim->Click(*f.SpeedButton2);
  sim->Click(*f.Label2);
  EXPECT_EQ(f.Input().Focused(), f.RadioButton1);
  sim->TypeKey(TKey::Tab);
  sim->TypeKey(TKey::Space);
  EXPECT_TRUE(f.RadioButton1->Checked());
  EXPECT_EQ(SetTime(), "07:08");
  sim->TypeKey(TKey::Right);
  EXPECT_TRUE(f.RadioButton2->Checked());
  EXPECT_EQ(f.Panel1->Color(), clLime);

  sim->Click(*f.Button1);
  ASSERT_TRUE(Counting());
  EXPECT_EQ(f.Input().Focused(), nullptr);
  EXPECT_TRUE(f.Input().TabStops().empty());
  sim->Click(*f.SpeedButton9);
  ASSERT_TRUE(Idle());

  CountCloses();
  sim->Click(*f.Button1);
  sim->FastForwardBy(kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  EXPECT_TRUE(form2().Input().TabStops().empty());
  for (TKey key : {TKey::Tab, TKey::BackTab, TKey::Right, TKey::Down}) sim->TypeKey(key);
  EXPECT_TRUE(form2().Visible());
  EXPECT_EQ(form2().Input().Focused(), form2().SpeedButton1);
  sim->PressCloseKey(form2());
  EXPECT_EQ(closes_, 1);
  EXPECT_TRUE(Idle());
}

// The digit cells' hint says which keys do what, in both modes, and a screen reader hears it as
// the set time's description.
TEST_F(KeyboardTest, TheCellsHintSaysTheKeys) {
  for (Mode mode : {Mode::Clock, Mode::Duration}) {
    ChooseMode(mode);
    const TEdit& cell = *form1().Edit3;
    TRect r = cell.ClientRect();
    sim->MovePointer(form1(), r.left + r.width / 2, r.top + r.height / 2);
    EXPECT_EQ(sim->HintShown(),
              "上下のボタンか数字キーで設定、Backspaceで一字戻す、Enterで開始、Escで中断");
    EXPECT_EQ(AccessibleNodeOf(cell).description, sim->HintShown());
  }
}

}  // namespace
}  // namespace kirametoro
