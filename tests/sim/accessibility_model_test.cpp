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
  auto table = [&](bool idle, bool panel_enabled) -> std::vector<Expected> {
    return {
        {f.Bevel1, "残り時間", AccessibleRole::ReadOnlyText, !idle, true},
        {f.SpeedButton9, "停止", kButton, !idle, true},
        {f.ProgressBar1, "残り時間の割合", AccessibleRole::ProgressBar, !idle, false},
        {f.SpeedButton8, "時を大きく上げる", kButton, idle, panel_enabled},
        {f.SpeedButton1, "時を上げる", kButton, idle, panel_enabled},
        {f.SpeedButton4, "分を下げる", kButton, idle, panel_enabled},
        {f.Label1, "設定", AccessibleRole::ReadOnlyText, idle, true},
        {f.Label2, "時計", kButton, idle, true},
        {f.Button1, "開始", kButton, idle, true},
        {f.RadioButton1, "時刻", AccessibleRole::RadioButton, idle, panel_enabled},
        {f.RadioButton2, "時間", AccessibleRole::RadioButton, idle, panel_enabled},
    };
  };
  ExpectNodes(table(kIdle, true), "idle");
  EXPECT_EQ(Node(f.Label2).value, "06:59:30");
  EXPECT_EQ(Focused(), std::vector<std::string>{"時刻"});
  // A click into a digit cell takes the keyboard there: the set time, which reads it, is focused.
  sim->Click(*f.Edit3);
  EXPECT_EQ(Focused(), std::vector<std::string>{"設定"});
  sim->Click(*f.RadioButton1);

  StartCountdown(Mode::Duration, 0, 5);
  ExpectNodes(table(!kIdle, false), "strip");
  EXPECT_EQ(Node(f.Bevel1).value, "00:05:00");
  sim->FastForwardBy(1'000);
  EXPECT_EQ(Node(f.Bevel1).value, "00:04:59");
  // The keyboard focus stays on the hidden mode button; the screen reader's goes to the strip.
  EXPECT_EQ(Focused(), std::vector<std::string>{"残り時間"});

  sim->FastForwardBy(299'000 + kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  AccessibleNode alarm = AccessibleNodeOf(form2());
  EXPECT_EQ(alarm.role, AccessibleRole::Alert);
  EXPECT_EQ(alarm.name, "設定時間（00時間05分）が経過しました！");
  EXPECT_TRUE(alarm.states.showing);
  EXPECT_TRUE(alarm.states.modal);
  EXPECT_FALSE(AccessibleNodeOf(form1()).states.enabled);
  EXPECT_FALSE(Node(f.SpeedButton9).states.enabled);
  for (const TControl* stop : {form2().SpeedButton1, form2().SpeedButton2}) {
    EXPECT_EQ(Node(stop).name, "アラームを止める");
    EXPECT_TRUE(Node(stop).states.showing);
    EXPECT_TRUE(Node(stop).pressable);
  }
  // One focus: the main window takes no input under the alarm.
  EXPECT_EQ(Focused(), std::vector<std::string>{"アラームを止める"});
  EXPECT_TRUE(Node(form2().SpeedButton1).states.focused);

  sim->Click(*form2().SpeedButton2);
  ExpectNodes(table(kIdle, true), "idle again");
  EXPECT_FALSE(AccessibleNodeOf(form2()).states.showing);
  EXPECT_FALSE(AccessibleNodeOf(form2()).states.modal);
}

TEST_F(AccessibilityModelTest, AClientThatReadEarlierIsToldOfEveryChange) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  AccessibleTracker main_window, alarm_window;
  main_window.Update(form1());
  alarm_window.Update(form2());
  auto has = [](const std::vector<AccessibleChange>& changes, const TControl* element,
                AccessibleEvent event) {
    return std::any_of(changes.begin(), changes.end(), [&](const AccessibleChange& c) {
      return c.element == element && c.event == event;
    });
  };

  StartCountdown(Mode::Duration, 0, 5);
  std::vector<AccessibleChange> start = main_window.Update(form1());
  for (const TControl* shown_or_hidden :
       std::vector<const TControl*>{form1().SpeedButton9, form1().Bevel1, form1().Button1}) {
    EXPECT_TRUE(has(start, shown_or_hidden, AccessibleEvent::Shown) ||
                has(start, shown_or_hidden, AccessibleEvent::Hidden))
        << shown_or_hidden->Name();
  }
  EXPECT_TRUE(has(start, form1().Bevel1, AccessibleEvent::Focus));
  EXPECT_TRUE(has(start, form1().Bevel1, AccessibleEvent::ValueChanged));

  sim->FastForwardBy(1'000);
  std::vector<AccessibleChange> tick = main_window.Update(form1());
  EXPECT_FALSE(has(tick, form1().Bevel1, AccessibleEvent::ValueChanged));
  EXPECT_FALSE(has(tick, form1().SpeedButton9, AccessibleEvent::StateChanged));
  EXPECT_FALSE(has(tick, form1().SpeedButton9, AccessibleEvent::Shown));

  sim->FastForwardBy(299'000 + kFirstCheckMs);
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
  EXPECT_TRUE(has(closed, form2().SpeedButton1, AccessibleEvent::Hidden));
  std::vector<AccessibleChange> idle = main_window.Update(form1());
  EXPECT_TRUE(has(idle, form1().SpeedButton9, AccessibleEvent::Hidden));
  EXPECT_TRUE(has(idle, form1().SpeedButton1, AccessibleEvent::Shown));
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
                       {200, 10, "時計"},   // the seconds
                       {20, 30, "設定"},    // a digit cell: the set time
                       {1, 30, "(form)"}};  // the bare panel, over the covered strip
  for (const Case& c : idle) EXPECT_EQ(name_at(c.x, c.y), c.name) << c.x << "," << c.y;
  TRect clock = AccessibleBounds(*f.Label2);
  EXPECT_EQ(clock, (TRect{126, 4, 90, 19}));  // both labels of the clock display

  StartCountdown(Mode::Duration, 0, 5);
  const Case strip[] = {{12, 10, "残り時間"},  // the mark beside the time
                        {60, 10, "残り時間"},
                        {120, 10, "残り時間"},
                        {160, 20, "停止"},
                        {50, 33, "残り時間の割合"}};
  for (const Case& c : strip) EXPECT_EQ(name_at(c.x, c.y), c.name) << c.x << "," << c.y;
}

// What a screen reader that listens all along is told, looked at after every message as a
// platform announces: from the idle window through a start, a countdown and its stop.
class ListeningModelTest : public AccessibilityModelTest {
 protected:
  void Listen() {
    sim->SetMessageObserver([this] {
      for (const AccessibleChange& c : tracker.Update(form1())) {
        told.push_back(c);
        if (c.event == AccessibleEvent::Focus) {
          focus_went_to.push_back(c.element != nullptr ? c.element->AccessibleName() : "(form)");
          if (c.element != nullptr && !Showing(*c.element)) {
            hidden_focus.push_back(c.element->AccessibleName());
          }
        }
      }
      int focused = 0;
      for (const AccessibleNode& node : AccessibleNodes(form1())) focused += node.states.focused;
      most_focused = std::max(most_focused, focused);
    });
  }
  int Told(const TControl* element, AccessibleEvent event) const {
    return static_cast<int>(std::count_if(told.begin(), told.end(), [&](const AccessibleChange& c) {
      return c.element == element && c.event == event;
    }));
  }

  AccessibleTracker tracker;
  std::vector<AccessibleChange> told;
  std::vector<std::string> focus_went_to;
  std::vector<std::string> hidden_focus;
  int most_focused = 0;
};

// The focus goes from the mode button straight to the strip's time and back: never to a step
// button, the clock or ▶ on their way out, never to anything hidden, one element at a time.
TEST_F(ListeningModelTest, TheFocusGoesStraightBetweenThePresentations) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  Listen();
  ChooseMode(Mode::Duration);
  SetTime(0, 5);
  focus_went_to.clear();
  sim->Click(*form1().Button1);
  sim->FastForwardBy(2'000);
  EXPECT_EQ(focus_went_to, std::vector<std::string>{"残り時間"});
  focus_went_to.clear();
  sim->Click(*form1().SpeedButton9);
  sim->RunPending();
  EXPECT_EQ(focus_went_to, std::vector<std::string>{"時間"});
  EXPECT_EQ(hidden_focus, std::vector<std::string>{});
  EXPECT_EQ(most_focused, 1);
}

// Every state a client read is told again when it changes back, one state a change, so a
// client that listened through five countdowns knows what a fresh one reads.
TEST_F(ListeningModelTest, AfterFiveCountdownsAListenerKnowsWhatAFreshClientReads) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  Listen();
  // What the listener holds: the last told showing, enabled and focus of each element.
  std::vector<const TControl*> elements;
  for (const auto& owned : form1().Elements()) {
    if (Exposed(*owned)) elements.push_back(owned.get());
  }
  ChooseMode(Mode::Duration);
  SetTime(0, 5);
  for (int round = 0; round < 5; ++round) {
    sim->Click(*form1().Button1);
    sim->FastForwardBy(1'000);
    sim->Click(*form1().SpeedButton9);
    sim->FastForwardBy(1'000);
  }
  AccessibleTracker fresh;
  fresh.Update(form1());
  for (const TControl* e : elements) {
    SCOPED_TRACE(e->AccessibleName());
    AccessibleNode now = AccessibleNodeOf(*e);
    // Start from what the first look told (all hidden) and apply every change told since.
    AccessibleStates held;
    for (const AccessibleChange& c : told) {
      if (c.element != e) continue;
      if (c.event == AccessibleEvent::Shown) held.showing = true;
      if (c.event == AccessibleEvent::Hidden) held.showing = false;
      if (c.event != AccessibleEvent::StateChanged) continue;
      if (c.state == AccessibleState::Enabled) held.enabled = c.on;
      if (c.state == AccessibleState::Focused) held.focused = c.on;
      if (c.state == AccessibleState::Focusable) held.focusable = c.on;
      if (c.state == AccessibleState::Checked) held.checked = c.on;
    }
    EXPECT_EQ(held.showing, now.states.showing);
    EXPECT_EQ(held.enabled, now.states.enabled);
    EXPECT_EQ(held.focused, now.states.focused);
    EXPECT_EQ(held.focusable, now.states.focusable);
    EXPECT_EQ(held.checked, now.states.checked);
  }
}

// States say what is true: a step button never takes a focus and says so; the set time and the
// clock are read, not typed into; only the places a focus can go say they can take it.
TEST_F(AccessibilityModelTest, StatesSayWhatIsTrue) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  TForm1& f = form1();
  struct Case {
    const TControl* element;
    bool focusable;
    bool read_only;
  };
  const Case idle[] = {{f.SpeedButton1, false, false}, {f.Button1, false, false},
                       {f.Label2, false, false},       {f.Label1, false, true},
                       {f.RadioButton1, true, false},  {f.RadioButton2, true, false}};
  for (const Case& c : idle) {
    AccessibleNode node = Node(c.element);
    EXPECT_EQ(node.states.focusable, c.focusable) << node.name;
    EXPECT_EQ(node.states.read_only, c.read_only) << node.name;
    EXPECT_NE(node.role, AccessibleRole::EditableText) << node.name;
  }
  StartCountdown(Mode::Duration, 0, 1);
  EXPECT_TRUE(Node(f.Bevel1).states.focusable);
  EXPECT_FALSE(Node(f.SpeedButton9).states.focusable);
  sim->FastForwardBy(60'000 + kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  EXPECT_TRUE(Node(form2().SpeedButton1).states.focusable);
  EXPECT_FALSE(Node(form2().SpeedButton2).states.focusable);
}

// The set time is one value in the words of its mode, told at each step; while counting, the
// strip's time is described by the mode and set time.
TEST_F(AccessibilityModelTest, TheSetTimeIsOneValueAndTheStripSaysTheMode) {
  Launch(At(2024, 1, 1, 9, 30, 10, 0));
  TForm1& f = form1();
  EXPECT_EQ(Node(f.Label1).value, "09時30分");
  EXPECT_EQ(AccessibleBounds(*f.Label1), (TRect{8, 19, 112, 33}));  // the four cells
  EXPECT_EQ(Node(f.Label1).description, kSetTimeHint);              // the cells' hint: the keys
  ChooseMode(Mode::Duration);
  EXPECT_EQ(Node(f.Label1).value, "00時間00分");
  AccessibleTracker listener;
  listener.Update(f);
  for (int i = 0; i < 25; ++i) sim->Click(*f.SpeedButton2);
  EXPECT_EQ(Node(f.Label1).value, "00時間25分");
  std::vector<AccessibleChange> changes = listener.Update(f);
  EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [&](const AccessibleChange& c) {
    return c.element == f.Label1 && c.event == AccessibleEvent::ValueChanged &&
           c.previous_value == "00時間00分";
  }));
  // Each step is told, however fast they come: the set time follows no clock.
  sim->Click(*f.SpeedButton2);
  changes = listener.Update(f);
  EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [&](const AccessibleChange& c) {
    return c.element == f.Label1 && c.event == AccessibleEvent::ValueChanged;
  }));

  sim->Click(*f.Button1);
  EXPECT_EQ(Node(f.Bevel1).description, "時間モード（00時間26分）");
  EXPECT_EQ(Node(f.ProgressBar1).description, "残り時間の割合を表示");
  EXPECT_EQ(Node(f.ProgressBar1).value, "100%");
  sim->FastForwardBy(780'000);
  EXPECT_EQ(Node(f.ProgressBar1).value, "50%");
}

// The remaining time changes every second; a listener hears of it at most once in ten.
TEST_F(ListeningModelTest, TheRemainingTimeIsToldAtMostOnceInTenSeconds) {
  Launch(At(2024, 1, 1, 6, 59, 30, 0));
  StartCountdown(Mode::Duration, 0, 2);
  Listen();
  sim->FastForwardBy(75'000);
  int told_changes = Told(form1().Bevel1, AccessibleEvent::ValueChanged);
  EXPECT_GE(told_changes, 6);
  EXPECT_LE(told_changes, 8);
  EXPECT_LE(Told(form1().ProgressBar1, AccessibleEvent::ValueChanged), 8);
}

}  // namespace
}  // namespace kirametoro
