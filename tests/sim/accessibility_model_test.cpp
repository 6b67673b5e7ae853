// What a screen reader finds in the program's windows in each presentation, and what it is told
// as the presentation changes: the toolkit's accessible model on the simulated desktop.
#include <algorithm>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "toolkit/accessible.h"

namespace kirametoro {
namespace {

// Reads the accessible model afresh on every call, so an expectation always sees the state of that
// moment and nodes need not be refreshed after a click or a jump in time.
class AccessibilityModelTest : public ProgramTest {
 protected:
  AccessibleNode Node(const TControl* element) const { return AccessibleNodeOf(*element); }

  struct Expected {
    const TControl* element;
    const char* name;
    AccessibleRole role;
    bool showing;
    bool enabled;
  };
  void ExpectNodes(const std::vector<Expected>& table, const char* presentation) const {
    for (const Expected& e : table) {
      AccessibleNode node = Node(e.element);
      SCOPED_TRACE(std::string(presentation) + ": " + e.name);
      EXPECT_EQ(node.name, e.name);
      EXPECT_EQ(node.role, e.role);
      EXPECT_EQ(node.states.showing, e.showing);
      EXPECT_EQ(node.states.enabled, e.enabled);
    }
  }
  // The focused objects of both windows.
  std::vector<std::string> Focused() const {
    // The main window is read first, so its focused object comes before the alarm window's in the
    // expected lists.
    std::vector<std::string> names;
    for (const TForm* form : {static_cast<const TForm*>(Form1), static_cast<const TForm*>(Form2)}) {
      for (const AccessibleNode& node : AccessibleNodes(*form)) {
        if (node.states.focused) names.push_back(node.name);
      }
    }
    return names;
  }
};

constexpr auto kButton = AccessibleRole::Button;
constexpr auto kText = AccessibleRole::StaticText;

TEST_F(AccessibilityModelTest, EachPresentationExposesWhatShowsAndNothingElse) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  TForm1& f = form1();
  const bool kIdle = true;
  // One table serves both presentations: the first three rows show only while the countdown runs,
  // the rest only while idle. Showing and enabled are separate states: with the countdown running,
  // the step and mode buttons are hidden and disabled, while the digit cell, clock and start
  // button are hidden but still enabled. The progress bar is expected to be disabled throughout.
  auto table = [&](bool idle, bool panel_enabled) -> std::vector<Expected> {
    return {
        {f.Bevel1, "残り時間", AccessibleRole::ReadOnlyText, !idle, true},
        {f.SpeedButton9, "停止", kButton, !idle, true},
        {f.ProgressBar1, "残り時間の割合", AccessibleRole::ProgressBar, !idle, false},
        {f.SpeedButton8, "時を大きく上げる", kButton, idle, panel_enabled},
        {f.SpeedButton1, "時を上げる", kButton, idle, panel_enabled},
        {f.SpeedButton4, "分を下げる", kButton, idle, panel_enabled},
        {f.Edit1, "時の十の位", AccessibleRole::EditableText, idle, true},
        {f.Label2, "時計", kButton, idle, true},
        {f.Button1, "開始", kButton, idle, true},
        {f.RadioButton1, "時刻", AccessibleRole::RadioButton, idle, panel_enabled},
        {f.RadioButton2, "時間", AccessibleRole::RadioButton, idle, panel_enabled},
    };
  };
  ExpectNodes(table(kIdle, true), "idle");
  EXPECT_EQ(Node(f.Label2).value, "06:59:30");
  EXPECT_EQ(Focused(), std::vector<std::string>{"時刻"});

  StartCountdown(Mode::Duration, 0, 5);
  ExpectNodes(table(!kIdle, false), "strip");
  EXPECT_EQ(Node(f.Bevel1).value, "00:05:00");
  sim->FastForwardBy(1'000);
  EXPECT_EQ(Node(f.Bevel1).value, "00:04:59");
  // The keyboard focus stays on the hidden mode button; the screen reader's goes to the strip.
  EXPECT_EQ(Focused(), std::vector<std::string>{"残り時間"});

  // With the second already passed, 299'000 ms completes the five minutes (300'000 ms); the alarm
  // is expected only after kFirstCheckMs more.
  sim->FastForwardBy(299'000 + kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  AccessibleNode alarm = AccessibleNodeOf(form2());
  EXPECT_EQ(alarm.role, AccessibleRole::Alert);
  EXPECT_EQ(alarm.name, "設定時間（00時間05分）が経過しました！");
  EXPECT_TRUE(alarm.states.showing);
  EXPECT_TRUE(alarm.states.modal);
  // While the modal alarm is open, the main window and the controls in it report themselves
  // disabled, although the strip still shows.
  EXPECT_FALSE(AccessibleNodeOf(form1()).states.enabled);
  EXPECT_FALSE(Node(f.SpeedButton9).states.enabled);
  for (const TControl* stop : {form2().SpeedButton1, form2().SpeedButton2}) {
    EXPECT_EQ(Node(stop).name, "アラームを止める");
    EXPECT_TRUE(Node(stop).states.showing);
    EXPECT_TRUE(Node(stop).pressable);
  }
  // Each window reports a focused object of its own, so two names are expected while the alarm is
  // open.
  EXPECT_EQ(Focused(), (std::vector<std::string>{"残り時間", "アラームを止める"}));
  // Both stop buttons have the same name, so the list above cannot tell which one holds the focus.
  EXPECT_TRUE(Node(form2().SpeedButton1).states.focused);

  sim->Click(*form2().SpeedButton2);
  ExpectNodes(table(kIdle, true), "idle again");
  EXPECT_FALSE(AccessibleNodeOf(form2()).states.showing);
  EXPECT_FALSE(AccessibleNodeOf(form2()).states.modal);
}

TEST_F(AccessibilityModelTest, AClientThatReadEarlierIsToldOfEveryChange) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  // A tracker compares a window with its own previous Update, so each window needs one. These
  // first calls only set the baseline, and their results are dropped.
  AccessibleTracker main_window, alarm_window;
  main_window.Update(form1());
  alarm_window.Update(form2());
  // A StateChanged event counts only if the showing state is among what changed; a control that
  // was merely enabled or disabled does not match. A null element stands for the window itself.
  auto has = [](const std::vector<AccessibleChange>& changes, const TControl* element,
                AccessibleEvent event) {
    return std::any_of(changes.begin(), changes.end(), [&](const AccessibleChange& c) {
      return c.element == element && c.event == event &&
             (event != AccessibleEvent::StateChanged || c.changed.showing);
    });
  };

  StartCountdown(Mode::Duration, 0, 5);
  std::vector<AccessibleChange> start = main_window.Update(form1());
  for (const TControl* shown_or_hidden :
       std::vector<const TControl*>{form1().SpeedButton9, form1().Bevel1, form1().Button1}) {
    EXPECT_TRUE(has(start, shown_or_hidden, AccessibleEvent::StateChanged))
        << shown_or_hidden->Name();
  }
  EXPECT_TRUE(has(start, form1().Bevel1, AccessibleEvent::Focus));
  EXPECT_TRUE(has(start, form1().Bevel1, AccessibleEvent::ValueChanged));

  sim->FastForwardBy(1'000);
  std::vector<AccessibleChange> tick = main_window.Update(form1());
  EXPECT_TRUE(has(tick, form1().Bevel1, AccessibleEvent::ValueChanged));
  // The stop button's appearance was reported by the previous Update and must not be told again
  // one second later.
  EXPECT_FALSE(has(tick, form1().SpeedButton9, AccessibleEvent::StateChanged));

  sim->FastForwardBy(299'000 + kFirstCheckMs);
  // The baseline for this window dates from before the start, when the alarm was still hidden, so
  // its whole appearance arrives in this one batch.
  std::vector<AccessibleChange> alarm = alarm_window.Update(form2());
  ASSERT_FALSE(alarm.empty());
  EXPECT_TRUE(has(alarm, nullptr, AccessibleEvent::StateChanged));
  EXPECT_TRUE(has(alarm, nullptr, AccessibleEvent::Alert));
  EXPECT_TRUE(has(alarm, form2().SpeedButton1, AccessibleEvent::Focus));
  // The alert comes before the focus inside it, which a screen reader would speak over it.
  auto at = [&](const TControl* element, AccessibleEvent event) {
    return std::find_if(alarm.begin(), alarm.end(), [&](const AccessibleChange& c) {
      return c.element == element && c.event == event;
    });
  };
  EXPECT_LT(at(nullptr, AccessibleEvent::Alert), at(form2().SpeedButton1, AccessibleEvent::Focus));

  sim->Click(*form2().SpeedButton1);
  std::vector<AccessibleChange> closed = alarm_window.Update(form2());
  EXPECT_TRUE(has(closed, nullptr, AccessibleEvent::StateChanged));
  EXPECT_TRUE(has(closed, form2().SpeedButton1, AccessibleEvent::StateChanged));
  // The main window was last read during the countdown, so the stop button's hiding and the step
  // button's return both count as changes.
  std::vector<AccessibleChange> idle = main_window.Update(form1());
  EXPECT_TRUE(has(idle, form1().SpeedButton9, AccessibleEvent::StateChanged));
  EXPECT_TRUE(has(idle, form1().SpeedButton1, AccessibleEvent::StateChanged));
}

TEST_F(AccessibilityModelTest, OnePressIsOneClickAndNothingHiddenTakesOne) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  TForm1& f = form1();
  ChooseMode(Mode::Duration);
  sim->Call([&] { EXPECT_TRUE(AccessiblePress(*f.SpeedButton2)); });
  // A press that clicked twice would show 0002.
  EXPECT_EQ(Cells(), "0001");
  // The strip's stop button lies under the panel while idle.
  sim->Call([&] { EXPECT_FALSE(AccessiblePress(*f.SpeedButton9)); });
  // The start button's Tag tells whether the timer runs: 0 is stopped, 1 is running.
  EXPECT_EQ(f.Button1->Tag(), 0);
  sim->Call([&] { EXPECT_TRUE(AccessiblePress(*f.Button1)); });
  EXPECT_EQ(f.Button1->Tag(), 1);
  // The step buttons are hidden with the panel.
  sim->Call([&] { EXPECT_FALSE(AccessiblePress(*f.SpeedButton2)); });
  sim->Call([&] { EXPECT_TRUE(AccessiblePress(*f.SpeedButton9)); });
  EXPECT_EQ(f.Button1->Tag(), 0);
  // Neither the refused press on the hidden step button nor the stop changed the set duration.
  EXPECT_EQ(Cells(), "0001");
}

// Where a client finds each element: a point names the element drawn there, or the one that
// reads it out (the clock's seconds, the strip's digits and its mark), never one under the panel.
TEST_F(AccessibilityModelTest, APointNamesTheElementAClientFindsThere) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  TForm1& f = form1();
  // AccessibleAt gives null where no element answers, which the tables write as "(form)".
  auto name_at = [&](int x, int y) {
    const TControl* element = AccessibleAt(f, x, y);
    return element != nullptr ? element->AccessibleName() : std::string("(form)");
  };
  struct Case {
    int x, y;
    const char* name;
  };
  const Case idle[] = {{40, 5, "時を上げる"},
                       {140, 10, "時計"},
                       {200, 10, "時計"},  // the seconds
                       {20, 30, "時の十の位"},
                       {1, 30, "(form)"}};  // the bare panel, over the covered strip
  for (const Case& c : idle) EXPECT_EQ(name_at(c.x, c.y), c.name) << c.x << "," << c.y;
  TRect clock = AccessibleBounds(*f.Label2);
  // Left, top, width, height: the display spans x 126 to 215 and y 4 to 22, so the points (140,
  // 10) and (200, 10) above both fall inside it.
  EXPECT_EQ(clock, (TRect{126, 4, 90, 19}));  // both labels of the clock display

  StartCountdown(Mode::Duration, 0, 5);
  // The same form coordinates now meet the strip: three points across the mark and the digits must
  // all lead to the one element that reads out the remaining time.
  const Case strip[] = {{12, 10, "残り時間"},  // the mark beside the time
                        {60, 10, "残り時間"},
                        {120, 10, "残り時間"},
                        {160, 20, "停止"},
                        {50, 33, "残り時間の割合"}};
  for (const Case& c : strip) EXPECT_EQ(name_at(c.x, c.y), c.name) << c.x << "," << c.y;
}

}  // namespace
}  // namespace kirametoro
