#include "tests/sim/journey_harness.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

#include "toolkit/form.h"

namespace kirametoro::journey {

namespace {

// The strip's text is split over Label5 and Label6, and the second colon belongs to the first
// piece: "00:04:59" is held as "00:04:" and "59".
constexpr const char* kZeroHoursAndMinutes = "00:00:";
constexpr const char* kZeroSeconds = "00";

int MinuteOfDay(std::int64_t local_ms) {
  // The remainder is made non-negative before the division, so a time before day zero still gives
  // a minute from 0 to 1439: -60000 ms becomes 86340000 ms, which is minute 1439.
  return static_cast<int>(((local_ms % kMsPerDay) + kMsPerDay) % kMsPerDay / kMsPerMinute);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "HH:NN:SS", each a pair of digits.
bool HasCountdownShape(const std::string& text) {
  return text.size() == 8 && IsDigit(text[0]) && IsDigit(text[1]) && text[2] == ':' &&
         IsDigit(text[3]) && IsDigit(text[4]) && text[5] == ':' && IsDigit(text[6]) &&
         IsDigit(text[7]);
}

bool ShowsDigit(const TEdit& cell, int digit) {
  // The cell must hold exactly one character, so an empty cell or a two-digit text fails as well
  // as a wrong digit.
  return cell.Text().size() == 1 && cell.Text()[0] == static_cast<char>('0' + digit);
}

// What each step button does to the set time, in minutes: in clock mode the set time is a minute
// of the day that wraps round; in duration mode it runs up to 99:59, a ▲ past that wraps to
// 00:00, and a ▼ below 00:00 leaves it as it is. Row n is the operation Op::Step1 + n.
struct StepMove {
  TSpeedButton* TForm1::*button;
  int clock_minutes;
  int duration_minutes;
};
constexpr StepMove kStepMoves[] = {
    {&TForm1::SpeedButton1, 60, 60},      // ▲ hour
    {&TForm1::SpeedButton2, 1, 1},        // ▲ minute
    {&TForm1::SpeedButton3, -60, -60},    // ▼ hour
    {&TForm1::SpeedButton4, -1, -1},      // ▼ minute
    {&TForm1::SpeedButton5, 10, 10},      // ▲ ten minutes
    {&TForm1::SpeedButton6, -10, -10},    // ▼ ten minutes
    {&TForm1::SpeedButton7, -720, -600},  // ▼ twelve or ten hours
    {&TForm1::SpeedButton8, 720, 600},    // ▲ twelve or ten hours
};

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kLongestDuration = 100 * 60;  // 99:59 and one minute

// The row of the step button, if the element is one.
std::optional<std::size_t> StepRow(const TControl& element) {
  for (std::size_t row = 0; row < std::size(kStepMoves); ++row) {
    if (&element == Form1->*kStepMoves[row].button) return row;
  }
  return std::nullopt;
}

int ClockStep(int total, int minutes) {
  // The second addition and remainder bring a negative sum back into the day: 00:05 less ten
  // minutes is -5, which becomes 1435, or 23:55. Upwards, 23:30 plus an hour is 1470, which
  // becomes 30, or 00:30.
  return ((total + minutes) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
}

int DurationStep(int total, int minutes) {
  // Wraps by remainder, so the minutes past the limit are kept: 99:55 plus ten minutes is 6005,
  // which becomes 5, or 00:05. Downwards there is no wrap, and 00:05 less ten minutes stays 00:05.
  if (minutes > 0) return (total + minutes) % kLongestDuration;
  return total + minutes >= 0 ? total + minutes : total;
}

}  // namespace

std::int64_t LocalMs(const ClockReading& r) {
  auto day = static_cast<std::int64_t>(DateFromParts(r.date.year, r.date.month, r.date.day));
  // Day number times day length plus the time of day, so that dividing by kMsPerDay gives back the
  // day and the remainder gives the time. MinuteOfDay and StartTarget rely on this; 12:30:05.250
  // adds 45005250 to its day.
  return day * kMsPerDay +
         ((r.time.hour * 60 + r.time.minute) * 60 + r.time.second) * std::int64_t{1000} +
         r.time.millisecond;
}

std::string ExpectedCountdownText(std::int64_t remaining_ms) {
  // Two hour digits hold no more than 99:59:59.
  long long seconds = std::min<std::int64_t>(remaining_ms / 1000, 99 * 3600 + 59 * 60 + 59);
  char text[32];
  // Fractions of a second are dropped, not rounded: 3725999 ms is 3725 seconds and reads 01:02:05.
  // Anything below 1000 ms therefore already reads 00:00:00. Callers pass a positive time; OnTitle
  // turns the others away first.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// ---- The watch ----

PromiseWatch::PromiseWatch(JourneyPlatform& sim, const ClockReading& start, Tally& tally)
    : sim_(sim), tally_(tally) {
  // The program opens in clock mode with the hour and minute of its start as the set time.
  model_.hour = start.time.hour;
  model_.minute = start.time.minute;
  last_read_ = LocalMs(start);
  // Comes last, so that the model is filled in before a hook can compare the program with it.
  Install();
}

PromiseWatch::~PromiseWatch() { Detach(); }

void PromiseWatch::Detach() {
  if (!attached_) return;  // the platform may be gone by the second call
  // The wrapped click, close and timer handlers stay on their controls. They look at this flag
  // and, once it is false, only pass the call on without checking.
  attached_ = false;
  sim_.on_read = nullptr;
  sim_.on_title = nullptr;
  if (!sim_.ProgramFinished()) sim_.SetMessageObserver(nullptr);
}

std::int64_t PromiseWatch::LocalNowMs() const { return LocalMs(sim_.LocalTime()); }

void PromiseWatch::Fail(const std::string& what) {
  // Only the first failure is kept, since later ones are often just its consequences and would
  // hide the cause.
  if (failure_.empty()) failure_ = what;
}

void PromiseWatch::Install() {
  sim_.on_read = [this](std::int64_t ms) { OnRead(ms); };
  sim_.on_title = [this](const std::string& title) { OnTitle(title); };
  // The handlers are wrapped, not replaced: the program's own code runs inside.
  sim_.Call([this] {
    for (TControl* button :
         {static_cast<TControl*>(Form1->Button1), static_cast<TControl*>(Form1->SpeedButton9)}) {
      button->OnClick = [this, original = button->OnClick](TObject* sender) {
        if (attached_) OnSequenceClick(false);
        ++sequence_depth_;
        original(sender);
        --sequence_depth_;
      };
    }
    Form2->OnClose = [this, original = Form2->OnClose](TObject* sender, TCloseAction& action) {
      if (attached_) OnSequenceClick(true);
      ++sequence_depth_;
      original(sender, action);
      --sequence_depth_;
    };
    Form1->Timer2->OnTimer = [this, original = Form1->Timer2->OnTimer](TObject* sender) {
      ++display_ticks_;
      original(sender);
      --display_ticks_;
    };
    Form1->Timer1->OnTimer = [this, original = Form1->Timer1->OnTimer](TObject* sender) {
      if (attached_) BeforeCheck();
      original(sender);
      if (attached_) AfterCheck();
    };
  });
  sim_.SetMessageObserver([this] {
    if (attached_) Observe();
  });
}

// ---- Program-side hooks ----

void PromiseWatch::OnRead(std::int64_t local_ms) {
  last_read_ = local_ms;
  // A display tick that falls due between a click's press and release (a slow repaint of the
  // press) reads the clock for the clock display, not for the click.
  if (display_ticks_ > 0) return;
  reads_.push_back(local_ms);
  if (!pending_start_) return;
  // The start sequence's first clock reading is the one its target is made from.
  pending_start_ = false;
  model_.running = true;
  // The set time the start reads; the model of the set time is compared with it after the event.
  model_.armed_clock = Form1->RadioButton1->Checked();
  model_.armed_hour = Form1->SpeedButton1->Tag();
  model_.armed_minute = Form1->SpeedButton2->Tag();
  model_.start_ms = local_ms;
  model_.target_ms = StartTarget(local_ms);
  model_.alarms_this_countdown = 0;
  model_.shifted = false;
  model_.disturbed = lateness_on_ || repaint_cost_[0] > 0 || repaint_cost_[1] > 0;
  ++tally_.starts;
}

std::int64_t PromiseWatch::StartTarget(std::int64_t read_ms) const {
  int set = model_.armed_hour * 60 + model_.armed_minute;
  // A duration counts from the exact reading, seconds included: 00:05 started at 12:30:20 ends at
  // 12:35:20. A clock target falls on a whole minute: 12:05 set at 12:30:20 means 12:05:00
  // tomorrow.
  if (!model_.armed_clock) return read_ms + set * kMsPerMinute;
  std::int64_t day = read_ms / kMsPerDay;
  // A set minute later than the current one is today's; the current one or earlier, tomorrow's.
  if (set <= MinuteOfDay(read_ms)) ++day;
  return day * kMsPerDay + set * kMsPerMinute;
}

void PromiseWatch::OnSequenceClick(bool from_close) {
  // A click that arrives while a sequence lets messages run is dropped; a close never is.
  if (!from_close && sequence_depth_ > 0) return;
  if (Form1->Button1->Tag() == 0) {
    // The sequence is a toggle by Button1's Tag, so a close that finds the Tag at 0 would start a
    // countdown instead of ending one.
    if (from_close) Fail("close started a countdown: the alarm window's close found no countdown");
    // The model does not count as running yet; OnRead completes the start with the first reading,
    // from which the target is made.
    pending_start_ = true;
  } else {
    model_.running = false;
    ++stops_this_event_;
  }
}

void PromiseWatch::BeforeCheck() {
  ++tally_.checks;
  Check check;
  // AfterCheck compares the total with this number to see whether an alarm rose in between.
  check.alarms_before = static_cast<int>(tally_.clock_alarms + tally_.duration_alarms);
  if (Form1->Button1->Tag() != 1 || Form2->Visible()) {
    Fail("alarm check: ran with no countdown armed or while the alarm is shown");
  }
  if (!model_.running) Fail("alarm check: ran although no countdown was started");
  // Nested in the flash step of a rising alarm, a check does nothing.
  if (checks_.empty()) {
    if (model_.armed_clock) {
      // The minute alone is not enough: after a stall that skips the whole set minute, only the
      // comparison with the target still finds the alarm due.
      std::int64_t now = LocalNowMs();
      check.expect_alarm = MinuteOfDay(now) == model_.armed_hour * 60 + model_.armed_minute ||
                           now >= model_.target_ms;
    } else {
      // Duration mode goes by the text on the strip and not by the clock, so a duration that has
      // run out is not due until a refresh has written the zeros.
      check.expect_alarm = Form1->Label5->Caption() == kZeroHoursAndMinutes &&
                           Form1->Label6->Caption() == kZeroSeconds;
    }
  }
  // A stack, because the handler lets messages run and another check can begin before this one
  // ends. AfterCheck takes its own entry off again.
  checks_.push_back(check);
}

void PromiseWatch::AfterCheck() {
  Check check = checks_.back();
  checks_.pop_back();
  // The tallies grow in OnAlarmShown, which Observe calls, so an alarm counts as raised only if
  // its window was seen during a message inside this handler.
  bool raised = tally_.clock_alarms + tally_.duration_alarms > check.alarms_before;
  if (raised && !check.expect_alarm) Fail("alarm check: raised an alarm that was not due");
  if (!raised && check.expect_alarm) {
    Fail("alarm check: a due alarm was not raised (local " + std::to_string(LocalNowMs()) +
         ", target " + std::to_string(model_.target_ms) + ")");
  }
}

void PromiseWatch::OnTitle(const std::string& title) {
  if (!attached_ || Form1 == nullptr || Form1->Button1->Tag() != 1) return;
  // The title is written at the end of a refresh, from the refresh's one clock reading.
  std::int64_t remaining = model_.target_ms - last_read_;
  if (title == kIdleCaption) {
    // A start whose own refresh finds no time left leaves the caption as the stop wrote it.
    if (remaining > 0) Fail("countdown text: the title kept the idle caption with time left");
    return;
  }
  if (remaining <= 0) {
    Fail("countdown text: written with no time left");
    return;
  }
  std::string expected = ExpectedCountdownText(remaining);
  if (title != expected) {
    Fail("countdown text: shows " + title + " with " + std::to_string(remaining) +
         " ms left, expected " + expected);
  }
  std::int64_t position = Form1->ProgressBar1->Position();
  // The bar may stand at the whole seconds left or one below: with 5400 ms left, 5 and 4 are both
  // accepted.
  if (position != remaining / 1000 && position != remaining / 1000 - 1) {
    Fail("progress: position " + std::to_string(position) + " with " + std::to_string(remaining) +
         " ms left");
  }
}

// Holds the program to the rules that are true at every message, even halfway through a start or
// stop. It also notices the alarm window appearing or going, by comparing its visibility with the
// model.
void PromiseWatch::Observe() {
  ++tally_.messages;
  const TForm1& f = *Form1;
  const TForm2& g = *Form2;

  // The set time: both copies equal, in range for the mode, shown by the cells.
  int hour = f.SpeedButton1->Tag();
  int minute = f.SpeedButton2->Tag();
  if (f.SpeedButton3->Tag() != hour || f.SpeedButton4->Tag() != minute) {
    Fail("set time: the two copies differ");
  }
  int hour_limit = f.RadioButton1->Checked() ? 23 : 99;
  if (hour < 0 || hour > hour_limit || minute < 0 || minute > 59) {
    Fail("set time: out of range for the mode: " + std::to_string(hour) + ":" +
         std::to_string(minute));
  } else if (!ShowsDigit(*f.Edit1, hour / 10) || !ShowsDigit(*f.Edit2, hour % 10) ||
             !ShowsDigit(*f.Edit3, minute / 10) || !ShowsDigit(*f.Edit4, minute % 10)) {
    Fail("set time: the cells do not show it");
  }

  std::int32_t flag = f.Button1->Tag();
  if (flag != 0 && flag != 1) Fail("running flag: " + std::to_string(flag));
  bool running = flag == 1;
  bool shown = g.Visible();
  // The timer must be off under the alarm although the countdown is still armed, otherwise a
  // second alarm could rise in the same countdown.
  if (f.Timer1->Enabled() != (running && !shown)) {
    Fail("alarm check: on must mean a countdown armed and no alarm shown");
  }
  for (const TControl* c :
       {static_cast<const TControl*>(f.SpeedButton1), static_cast<const TControl*>(f.SpeedButton8),
        static_cast<const TControl*>(f.RadioButton1),
        static_cast<const TControl*>(f.RadioButton2)}) {
    // Equality is the fault in both directions: a control enabled while running, or one disabled
    // while idle.
    if (c->Enabled() == running) Fail("setting controls: enabled while running or locked idle");
  }
  if (f.Label2->Font().color != (running ? clBlue : clTeal)) Fail("clock display: wrong colour");

  const std::string& title = sim_.ApplicationTitle();
  if (running) {
    if (title != f.Caption()) Fail("title: differs from the caption while running");
    if (f.Caption() != kIdleCaption) {
      if (!HasCountdownShape(f.Caption())) Fail("countdown text: shape of " + f.Caption());
      std::string hours_and_minutes = f.Caption().substr(0, 6);
      std::string seconds = f.Caption().substr(6, 2);
      bool pieces = f.Label5->Caption() == hours_and_minutes && f.Label6->Caption() == seconds;
      bool zeros =
          f.Label5->Caption() == kZeroHoursAndMinutes && f.Label6->Caption() == kZeroSeconds;
      // No title is written once the time is up, so the labels may already read zeros while the
      // caption still holds the last text before them.
      if (!pieces && !zeros) Fail("countdown labels: neither the caption's pieces nor zeros");
    }
  } else if (title != kIdleTitle || f.Caption() != kIdleCaption) {
    Fail("title: not the idle texts while idle");
  }
  if (!HasCountdownShape(f.Label5->Caption() + f.Label6->Caption())) {
    Fail("countdown labels: shape of " + f.Label5->Caption() + f.Label6->Caption());
  }

  // The alarm window: only the two phases.
  bool yellow = g.Color() == clYellow && g.Label2->Caption() == "((" && g.Label4->Caption() == "))";
  bool red = g.Color() == clRed && g.Label2->Caption() == "  " && g.Label4->Caption() == "  ";
  if ((!yellow && !red) || g.Label3->Caption() != "(◎)") Fail("flash: a phase that is neither");

  if (shown && !model_.alarm_shown) OnAlarmShown();
  if (!shown && model_.alarm_shown) OnAlarmHidden();
  // Within a sequence the border, size and panel change step by step, so the full look is judged
  // only once none is under way.
  if (sequence_depth_ == 0) CheckPresentation("after a message");
}

// The first check after the start: one period on, then to the wall clock's next tenth, which
// the checks keep 2 ms after.
std::int64_t PromiseWatch::FirstCheck() const {
  const std::int64_t earliest = model_.start_ms + 100;
  // Rounds up to the next time ending in 02, which is 100 to 199 ms after the start. A start at 0
  // ms gives 100 and then 102; a start at 950 ms gives 1050 and then 1102. The extra 100 keeps the
  // remainder from being negative.
  return earliest + ((2 - earliest) % 100 + 100) % 100;
}

// The target, or the first check when it still falls in the set minute: a start whose first
// check comes after the set minute counts to the next day.
std::int64_t PromiseWatch::ClockDue() const {
  int set = model_.armed_hour * 60 + model_.armed_minute;
  // With 12:30 set, a start at 12:30:20 has tomorrow's target, yet its first check still falls in
  // the set minute and raises the alarm. A start at 12:30:59.950 is first checked at 12:31:00.102
  // and so waits for tomorrow.
  if (MinuteOfDay(FirstCheck()) == set) return FirstCheck();
  return model_.target_ms;
}

// By the target, and never before the first check (a duration of 0).
std::int64_t PromiseWatch::DurationDue() const { return std::max(model_.target_ms, FirstCheck()); }

std::string PromiseWatch::AlarmMessage() const {
  char text[128];
  std::snprintf(text, sizeof text,
                model_.armed_clock ? "設定時刻（%02d時%02d分）になりました！"
                                   : "設定時間（%02d時間%02d分）が経過しました！",
                model_.armed_hour, model_.armed_minute);
  return text;
}

void PromiseWatch::OnAlarmShown() {
  model_.alarm_shown = true;
  (model_.armed_clock ? tally_.clock_alarms : tally_.duration_alarms) += 1;
  // A check that fires while a start or stop still lets messages run can raise the alarm inside
  // it; this counts how often that happened.
  if (sequence_depth_ > 0) ++tally_.alarms_inside_start;
  const TForm2& g = *Form2;
  if (!model_.running || Form1->Button1->Tag() != 1) Fail("alarm: shown with no countdown armed");
  if (++model_.alarms_this_countdown > 1) Fail("alarm: a second one in one countdown");
  // Exactly one check may be open: none would mean that something else showed the window, and two
  // that a nested check was at work.
  if (checks_.size() != 1 || !checks_.back().expect_alarm) Fail("alarm: not raised by a due check");
  if (g.Caption() != AlarmMessage()) Fail("alarm: caption " + g.Caption());
  if (Form1->Enabled()) Fail("alarm: the main window still takes input");
  if (sim_.Stacking().empty() || sim_.Stacking().back() != &g) Fail("alarm: not on top");
  int left = model_.form2_left;
  int top = model_.form2_top;
  // Until the window has been hidden or moved once, it is expected in the middle of the screen,
  // but never left of or above its edge.
  if (!model_.form2_placed) {
    left = std::max(0, (SimulatedPlatform::kScreen.width - g.Width()) / 2);
    top = std::max(0, (SimulatedPlatform::kScreen.height - g.Height()) / 2);
  }
  if (g.Left() != left || g.Top() != top) Fail("alarm: not where it was left");

  std::int64_t now = LocalNowMs();
  // The check saw zeros; a refresh inside a slow flash step may rewrite them before the window
  // shows only if the clock was set back meanwhile.
  if (!model_.armed_clock && !model_.shifted) {
    if (Form1->Label5->Caption() != kZeroHoursAndMinutes ||
        Form1->Label6->Caption() != kZeroSeconds) {
      Fail("alarm: duration alarm before the strip reads zero");
    }
    // Up to 999 ms early is right, because the text drops fractions and reads zero from then on.
    // With 1000 ms left it still reads 00:00:01.
    if (now <= model_.target_ms - 1000) Fail("alarm: duration alarm more than a second early");
  }
  // The exact moment can be promised only with ticks on time; the checks above hold in a disturbed
  // countdown too.
  if (!model_.disturbed) {
    std::int64_t due = ClockDue();
    if (model_.armed_clock && (now < due || now > due + 100)) {
      Fail("alarm: clock alarm at " + std::to_string(now - due) + " ms from its moment");
    }
    if (!model_.armed_clock && now > DurationDue()) Fail("alarm: duration alarm late");
  }
}

void PromiseWatch::OnAlarmHidden() {
  model_.alarm_shown = false;
  // The countdown has to be disarmed before the window goes, so a message between the two steps
  // must never see a hidden window with the Tag still at 1.
  if (Form1->Button1->Tag() != 0 || model_.running) {
    Fail("alarm: window hidden while its countdown is still armed");
  }
  // The place is taken at the moment of hiding, and the next alarm is expected there.
  model_.form2_placed = true;
  model_.form2_left = Form2->Left();
  model_.form2_top = Form2->Top();
}

void PromiseWatch::CheckPresentation(const char* when) {
  const TForm1& f = *Form1;
  bool running = f.Button1->Tag() == 1;
  auto fail = [&](const char* what) {
    Fail(std::string("presentation: ") + what + (running ? " while running " : " while idle ") +
         when);
  };
  if (!f.Visible()) fail("main window hidden");
  if (!sim_.WindowRecord(f).topmost) fail("main window not in the topmost layer");
  // Applies in both looks: the panel is hidden in the strip but must not be shifted.
  if (f.Panel1->Top() != 0) fail("Panel1 not at the top");
  if (running) {
    if (f.BorderStyle() != TBorderStyle::bsNone || f.FormStyle() != TFormStyle::fsStayOnTop ||
        f.ClientWidth() != 185 || f.ClientHeight() != 41 || f.Panel1->Visible()) {
      fail("not the strip");
    }
  } else if (f.BorderStyle() != TBorderStyle::bsDialog || f.FormStyle() != TFormStyle::fsNormal ||
             !f.Panel1->Visible() || (f.ClientWidth() != 222 && f.ClientWidth() != 223) ||
             f.ClientHeight() != 71) {
    fail("not the setting panel");
  }
}

// ---- Events ----

TControl* PromiseWatch::Hit(const Element& element) const {
  auto [x, y] = CentreOf(element.Resolve());
  return FormOf(element.window).ControlAt(x, y);
}

// The alarm takes input while it shows and the main window then takes none; of the main window,
// a disabled element takes none (the bar), nor the setting panel while a countdown runs.
bool PromiseWatch::AcceptsInput(Window window, const TControl& hit,
                                const PointerState& state) const {
  if (window == Window::Alarm) return state.alarm_shown;
  if (state.alarm_shown || !hit.Enabled()) return false;
  return !(state.running && hit.Parent() == Form1->Panel1);
}

// One press and release, as the model of the program takes it; returns what it set off.
PromiseWatch::Effect PromiseWatch::PredictPointer(Window window, TControl* press_on,
                                                  TControl* release_on, TMouseButton button,
                                                  PointerState& state, Prediction& p) const {
  if (press_on == nullptr || !AcceptsInput(window, *press_on, state)) return Effect::None;
  const TForm1& f1 = *Form1;
  const TForm2& f2 = *Form2;
  const bool on_strip_time =
      press_on == f1.Label4 || press_on == f1.Label5 || press_on == f1.Label6;
  if (window == Window::Main && on_strip_time) {
    // A left press drags the strip while it is held; the labels take no click.
    if (button == TMouseButton::mbLeft && state.held) ++p.moves;
    return Effect::None;
  }
  if (button != TMouseButton::mbLeft || release_on != press_on) return Effect::None;
  if (window == Window::Alarm) {
    if (press_on != f2.SpeedButton1 && press_on != f2.SpeedButton2) return Effect::None;
    p.close_alarm = true;
    p.close_way = press_on == f2.SpeedButton1 ? 0 : 1;
    return Effect::Sequence;
  }
  if (press_on == f1.Button1 || press_on == f1.SpeedButton9) {
    ++p.toggles;
    return Effect::Sequence;
  }
  if (std::optional<std::size_t> row = StepRow(*press_on)) {
    p.ops.push_back(static_cast<Op>(*row));
  } else if (press_on == f1.Label2 || press_on == f1.Label3) {
    p.ops.push_back(Op::TakeTime);
  } else if (press_on == f1.RadioButton1 && !state.clock_mode) {
    p.ops.push_back(Op::ToClock);
    state.clock_mode = true;
  } else if (press_on == f1.RadioButton2 && state.clock_mode) {
    p.ops.push_back(Op::ToDuration);
    state.clock_mode = false;
  }
  return Effect::None;
}

// Two clicks posted at once: the second lands where the first left things. After a start, a
// stop or a close it lands inside that sequence, on the presentation of before, where it can
// only drag the strip, and a posted click drags nothing.
void PromiseWatch::PredictPair(Window window, TControl* first, TControl* second,
                               Prediction& p) const {
  PointerState state{model_.running, model_.alarm_shown, model_.clock_mode, false};
  if (PredictPointer(window, first, first, TMouseButton::mbLeft, state, p) == Effect::None) {
    PredictPointer(window, second, second, TMouseButton::mbLeft, state, p);
  }
}

PromiseWatch::Prediction PromiseWatch::Predict(const Event& e) const {
  Prediction p;
  PointerState state{model_.running, model_.alarm_shown, model_.clock_mode};
  switch (e.kind) {
    case EventKind::Click:
      PredictPointer(e.window, Hit(e.element), Hit(e.element), TMouseButton::mbLeft, state, p);
      break;
    case EventKind::PressRelease:
      PredictPointer(e.window, Hit(e.element), Hit(e.element2), e.button, state, p);
      break;
    case EventKind::ClickAt: {
      TControl* hit = FormOf(e.window).ControlAt(e.x, e.y);
      PredictPointer(e.window, hit, hit, e.button, state, p);
      break;
    }
    case EventKind::ClickPair:
      PredictPair(e.window, Hit(e.element), Hit(e.element2), p);
      break;
    case EventKind::CloseButton:
    case EventKind::CloseKey:
      // The title bar's close needs a title bar; the close key reaches the top window.
      if (e.window == Window::Alarm && model_.alarm_shown) {
        p.close_alarm = true;
        p.close_way = e.kind == EventKind::CloseButton ? 2 : 3;
      }
      if (e.window == Window::Main && !model_.alarm_shown &&
          (e.kind == EventKind::CloseKey || !model_.running)) {
        p.end_program = true;
      }
      break;
    default:
      break;
  }
  return p;
}

// Replays the predicted operations on the model's set time. It runs after the event, because
// taking the current time needs the readings the program made during it.
void PromiseWatch::ApplyOps(const std::vector<Op>& ops) {
  std::size_t next_read = 0;
  auto take_time = [&] {
    if (!model_.clock_mode) {
      model_.hour = 0;
      model_.minute = 0;
      return;
    }
    // The hour and the minute come from two readings of the clock.
    if (reads_.size() < next_read + 2) {
      Fail("set time: taking the current time read the clock fewer than twice");
      return;
    }
    // Follows the program across an hour change: readings at 12:59:59.999 and 13:00:00.000 give
    // hour 12 and minute 0, so 12:00 is expected.
    model_.hour = MinuteOfDay(reads_[next_read]) / 60;
    model_.minute = MinuteOfDay(reads_[next_read + 1]) % 60;
    next_read += 2;
  };
  for (Op op : ops) {
    if (op == Op::TakeTime || op == Op::ToClock || op == Op::ToDuration) {
      if (op != Op::TakeTime) model_.clock_mode = op == Op::ToClock;
      take_time();
      continue;
    }
    const StepMove& step = kStepMoves[static_cast<std::size_t>(op)];
    int total = model_.hour * 60 + model_.minute;
    // Steps work on the total in minutes, so a carry needs no care: 01:55 plus ten is 125 minutes,
    // or 02:05.
    total = model_.clock_mode ? ClockStep(total, step.clock_minutes)
                              : DurationStep(total, step.duration_minutes);
    model_.hour = total / 60;
    model_.minute = total % 60;
  }
}

bool PromiseWatch::Run(const Event& e) {
  if (!failure_.empty() || ended_) return false;
  Model before = model_;
  Prediction p = Predict(e);
  reads_.clear();
  stops_this_event_ = 0;
  int moves_before = sim_.WindowRecord(*Form1).system_moves;
  switch (e.kind) {
    case EventKind::Stall:
      model_.disturbed = true;
      break;
    case EventKind::ShiftClock:
      model_.disturbed = true;
      model_.shifted = true;
      break;
    case EventKind::Lateness:
      lateness_on_ = e.ms > 0;
      model_.disturbed = model_.disturbed || lateness_on_;
      break;
    case EventKind::RepaintCost:
      repaint_cost_[static_cast<std::size_t>(e.window)] = e.ms;
      model_.disturbed = model_.disturbed || e.ms > 0;
      break;
    case EventKind::Move:
      if (e.window == Window::Alarm) {
        model_.form2_placed = true;
        model_.form2_left = e.x;
        model_.form2_top = e.y;
      }
      break;
    default:
      break;
  }
  try {
    Execute(sim_, e);
  } catch (const std::exception& error) {
    Fail(std::string("program: threw ") + error.what());
    return false;
  }
  ++tally_.events;
  AfterEvent(p, before);
  if (!failure_.empty() || ended_) return failure_.empty();
  if (sim_.WindowRecord(*Form1).system_moves - moves_before != p.moves) {
    Fail("drag: the strip's labels moved the window " +
         std::to_string(sim_.WindowRecord(*Form1).system_moves - moves_before) + " times, not " +
         std::to_string(p.moves));
  }
  return failure_.empty();
}

void PromiseWatch::AfterEvent(const Prediction& p, const Model& before) {
  if (!failure_.empty()) return;
  ended_ = sim_.ProgramFinished();
  // Checked both ways: an end nobody asked for, and a close that should have ended the program but
  // did not.
  if (ended_ != p.end_program) {
    Fail(ended_ ? "program: ended unasked" : "program: the main window's close did not end it");
  }
  // Leaves before any form is read, as the checks below need a running program.
  if (ended_) {
    ++tally_.program_ends;
    return;
  }
  if (p.close_way >= 0) ++tally_.closes[p.close_way];
  const TForm1& f = *Form1;

  ApplyOps(p.ops);
  if (f.RadioButton1->Checked() != model_.clock_mode) Fail("mode: differs from the model");
  if (f.SpeedButton1->Tag() != model_.hour || f.SpeedButton2->Tag() != model_.minute) {
    char text[96];
    std::snprintf(text, sizeof text, "set time: %02d:%02d, expected %02d:%02d",
                  f.SpeedButton1->Tag(), f.SpeedButton2->Tag(), model_.hour, model_.minute);
    Fail(text);
  }
  if (f.Panel1->Color() != (model_.clock_mode ? clAqua : clLime)) Fail("mode: panel colour");

  bool expect_running = before.running;
  // A check falling due inside a slow click (repaints that take time) may raise the alarm
  // between its press and its release; the main window then takes no release, and a stop that
  // came first would have left no check to raise it.
  const bool alarm_rose_inside = before.running && !before.alarm_shown && model_.alarm_shown;
  if (p.toggles % 2 == 1 && !alarm_rose_inside) expect_running = !expect_running;
  if (p.close_alarm) expect_running = false;
  if (model_.running != expect_running) {
    Fail(expect_running ? "start: the event should have started a countdown"
                        : "stop: the event should have stopped the countdown");
  }
  // The check above compared the model with the prediction; this one compares the program's own
  // flag with the model.
  if ((f.Button1->Tag() == 1) != model_.running) Fail("running flag: differs from the model");
  if (p.close_alarm && model_.alarm_shown) Fail("alarm: still shown after its close");
  if (!p.close_alarm && before.alarm_shown && !model_.alarm_shown) Fail("alarm: went by itself");
  // A difference means the window changed without a message at which Observe could see it.
  if (Form2->Visible() != model_.alarm_shown) Fail("alarm: shown and hidden unseen");
  if (model_.running) {
    // Rounded to whole milliseconds, because a date and time held as a fraction of a day is not
    // exact enough to compare directly.
    auto target = static_cast<std::int64_t>(RoundedMilliseconds(f.GetTargetTime()));
    if (target != model_.target_ms) {
      Fail("start: target " + std::to_string(target) + ", expected " +
           std::to_string(model_.target_ms));
    }
  }
  // The panel is at least 37 pixels wider than the strip, 222 against 185. A strip touching the
  // right edge therefore has to move left when it stops, and only an event with a stop is held to
  // this.
  if (stops_this_event_ > 0 && sequence_depth_ == 0 &&
      f.Left() + f.Width() > SimulatedPlatform::kScreen.width) {
    Fail("stop: the idle window reaches beyond the right edge of the screen");
  }
  if (sequence_depth_ == 0) CheckPresentation("after an event");

  // Undisturbed ticks: a clock alarm within 100 ms of its moment, a duration alarm by the target.
  if (model_.running && model_.alarms_this_countdown == 0 && !model_.disturbed) {
    // OnAlarmShown judges an alarm that came; this finds the one that never did, by the time
    // having passed without it.
    std::int64_t now = LocalNowMs();
    if (model_.armed_clock && now >= ClockDue() + 100) {
      Fail("alarm: no clock alarm 100 ms after its moment");
    }
    // No slack here, unlike in clock mode: the text reads zero up to a second before the target,
    // so a check has seen it by then.
    if (!model_.armed_clock && now >= DurationDue()) {
      Fail("alarm: no duration alarm by the target");
    }
  }
}

}  // namespace kirametoro::journey
