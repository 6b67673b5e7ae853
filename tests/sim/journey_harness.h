// Random journeys through the whole program on the simulated desktop: a watch that keeps a small
// model of what the program promises and checks it after every message and every event of a
// journey (journey_events.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "alarm_window/unit2.h"
#include "main_window/unit1.h"
#include "tests/sim/journey_events.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro::journey {

inline constexpr std::int64_t kMsPerMinute = 60'000;
inline constexpr std::int64_t kMsPerHour = 3'600'000;
inline constexpr std::int64_t kMsPerDay = 86'400'000;

// A local clock reading as whole milliseconds since day 0.
std::int64_t LocalMs(const ClockReading& reading);
// The countdown text for a remaining time: "HH:NN:SS", from 24 hours on "hh:NN:SS".
std::string ExpectedCountdownText(std::int64_t remaining_ms);

// The simulated desktop, telling the watch about every clock reading and title change.
class JourneyPlatform : public SimulatedPlatform {
 public:
  using SimulatedPlatform::SimulatedPlatform;

  ClockReading ReadLocalClock() override {
    ClockReading reading = SimulatedPlatform::ReadLocalClock();
    if (on_read) on_read(LocalMs(reading));
    return reading;
  }
  void SetApplicationTitle(const std::string& title) override {
    SimulatedPlatform::SetApplicationTitle(title);
    if (on_title) on_title(title);
  }

  std::function<void(std::int64_t)> on_read;
  std::function<void(const std::string&)> on_title;
};

// What the watch saw over a run, for the figures a journey prints.
struct Tally {
  std::int64_t events = 0;
  std::int64_t starts = 0;
  std::int64_t clock_alarms = 0;
  std::int64_t duration_alarms = 0;
  std::int64_t alarms_inside_start = 0;
  std::int64_t closes[4] = {};  // left ■, right ■, title bar, close key
  std::int64_t checks = 0;
  std::int64_t messages = 0;
  std::int64_t program_ends = 0;
};

// The model and the checks. Created once the program runs; installs hooks on the program's
// handlers (wrapping them, so the program's own code still runs) and a message observer.
class PromiseWatch {
 public:
  PromiseWatch(JourneyPlatform& sim, const ClockReading& start, Tally& tally);
  ~PromiseWatch();
  PromiseWatch(const PromiseWatch&) = delete;
  PromiseWatch& operator=(const PromiseWatch&) = delete;

  // Runs one event with the checks around it. Returns false once a promise is broken.
  bool Run(const Event& event);
  const std::string& Failure() const { return failure_; }
  bool ProgramEnded() const { return ended_; }
  // Stops every hook before the program is torn down.
  void Detach();

  // What the generator may aim at.
  bool Running() const { return model_.running; }
  bool AlarmShown() const { return model_.alarm_shown; }
  std::int64_t TargetMs() const { return model_.target_ms; }
  std::int64_t LocalNowMs() const;

 private:
  struct Model {
    bool clock_mode = true;
    int hour = 0;
    int minute = 0;
    bool running = false;
    bool alarm_shown = false;
    int alarms_this_countdown = 0;
    bool armed_clock = true;  // the countdown's mode and set time, as the start read them
    int armed_hour = 0;
    int armed_minute = 0;
    std::int64_t start_ms = 0;   // the clock reading the target was computed from
    std::int64_t target_ms = 0;  // local milliseconds
    bool shifted = false;        // the local clock moved since the start
    bool disturbed = false;      // anything but undisturbed ticks since the start
    bool form2_placed = false;   // centred at its first showing, then where it was left
    int form2_left = 0;
    int form2_top = 0;
  };
  // A click on a step button (Step1 to Step8: the rows of the step table, in this order), on the
  // clock display, or on the radio button of the other mode.
  enum class Op {
    Step1,
    Step2,
    Step3,
    Step4,
    Step5,
    Step6,
    Step7,
    Step8,
    TakeTime,
    ToClock,
    ToDuration
  };
  struct Prediction {
    std::vector<Op> ops;
    int toggles = 0;  // starts and stops by the click
    bool close_alarm = false;
    int close_way = -1;
    bool end_program = false;
    int moves = 0;
  };
  struct Check {
    bool expect_alarm = false;
    int alarms_before = 0;
  };

  void Install();
  void Fail(const std::string& what);
  Prediction Predict(const Event& event) const;
  struct PointerState {
    bool running;
    bool alarm_shown;
    bool clock_mode;
    // Whether the button is still down when the program handles the press; a click posted while
    // the program was busy is over by then.
    bool held = true;
  };
  enum class Effect { None, Sequence };
  Effect PredictPointer(Window window, TControl* press_on, TControl* release_on,
                        TMouseButton button, PointerState& state, Prediction& p) const;
  void PredictPair(Window window, TControl* first, TControl* second, Prediction& p) const;
  TControl* Hit(const Element& element) const;
  bool AcceptsInput(Window window, const TControl& hit, const PointerState& state) const;
  void ApplyOps(const std::vector<Op>& ops);
  void AfterEvent(const Prediction& p, const Model& before);

  // Hooks, all on the program thread.
  void OnRead(std::int64_t local_ms);
  void OnTitle(const std::string& title);
  void OnSequenceClick(bool from_close);
  void BeforeCheck();
  void AfterCheck();
  void Observe();
  void OnAlarmShown();
  void OnAlarmHidden();
  void CheckPresentation(const char* when);

  std::int64_t StartTarget(std::int64_t read_ms) const;
  std::string AlarmMessage() const;
  std::int64_t FirstCheck() const;
  std::int64_t DurationDue() const;
  std::int64_t ClockDue() const;

  JourneyPlatform& sim_;
  Tally& tally_;
  Model model_;
  std::string failure_;
  bool attached_ = true;
  bool ended_ = false;
  int sequence_depth_ = 0;
  bool pending_start_ = false;
  std::vector<Check> checks_;
  std::vector<std::int64_t> reads_;  // clock readings during the current event
  std::int64_t last_read_ = 0;
  int display_ticks_ = 0;  // inside the clock display's tick
  bool lateness_on_ = false;
  std::int64_t repaint_cost_[2] = {};  // by Window
  int stops_this_event_ = 0;
};

}  // namespace kirametoro::journey
