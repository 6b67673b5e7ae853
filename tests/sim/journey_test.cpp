// Model-based random journeys through the whole program: long seeded sequences of input, time
// and clock changes, with the promises checked after every message and every event. A failing
// journey is cut down to a short replay of fixture calls and printed.
//
// KIRAMETORO_JOURNEY_EVENTS (events per seed), KIRAMETORO_JOURNEY_SEEDS (number of seeds) and
// KIRAMETORO_JOURNEY_FIRST_SEED raise the run for long local sessions.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "tests/sim/journey_harness.h"
#include "tests/sim/program_fixture.h"

namespace kirametoro::journey {
namespace {

std::int64_t EnvNumber(const char* name, std::int64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoll(text, nullptr, 10);
}

// Draws events with weights that follow what the program is doing, so that every state sees
// plenty of traffic: idle, counting, alarm.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}

  std::int64_t Uniform(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  template <class T>
  const T& OneOf(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Uniform(0, static_cast<std::int64_t>(items.size()) - 1))];
  }

  ClockReading StartTime() {
    auto u16 = [](std::int64_t v) { return static_cast<std::uint16_t>(v); };
    ClockReading start{
        {u16(Uniform(2001, 2037)), u16(Uniform(1, 12)), u16(Uniform(1, 28))},
        {u16(Uniform(0, 23)), u16(Uniform(0, 59)), u16(Uniform(0, 59)), u16(Uniform(0, 999))}};
    // Turns of the minute, the day and the year deserve more than their share.
    if (Chance(0.2)) start.time.second = 59;
    if (Chance(0.1)) start.time = {23, 59, u16(Uniform(50, 59)), u16(Uniform(0, 999))};
    if (Chance(0.03)) start.date = {u16(Uniform(2001, 2037)), 12, 31};
    return start;
  }

  // An event drawn with the weights of what the program is doing.
  Event Next(const PromiseWatch& watch);

 private:
  // How often a kind of event comes while the alarm shows, while a countdown runs and while idle.
  struct Weight {
    double alarm;
    double running;
    double idle;
  };
  struct Pick {
    const char* name;
    Weight weight;
    Event (*draw)(Generator& g, const PromiseWatch& watch);
  };
  static const Pick kPicks[];

  static Event ClickOn(Element element) {
    Event e;
    e.kind = EventKind::Click;
    e.window = element.window;
    e.element = std::move(element);
    return e;
  }
  Element AnyOf(Window window) { return OneOf(ElementsOf(window)); }
  template <class Member>
  Element OneOfMembers(const std::vector<Member>& members) {
    return Of(OneOf(members));
  }
  static Event Timed(EventKind kind, std::int64_t ms) {
    Event e;
    e.kind = kind;
    e.ms = ms;
    return e;
  }

  TMouseButton Button() {
    std::int64_t b = Uniform(0, 3);
    return b < 2 ? TMouseButton::mbLeft : (b == 2 ? TMouseButton::mbRight : TMouseButton::mbMiddle);
  }

  std::mt19937_64 random_;
};

// One row a kind of event: its name, its weights (alarm, running, idle) and how it is drawn. A
// seed replays the same journeys only while the rows keep this order.
const Generator::Pick Generator::kPicks[] = {
    {"step",
     {0, 0, 30},
     [](Generator& g, const PromiseWatch&) {
       using T = TForm1;
       static const std::vector<TSpeedButton* T::*> steps = {
           &T::SpeedButton2, &T::SpeedButton2, &T::SpeedButton2, &T::SpeedButton2, &T::SpeedButton5,
           &T::SpeedButton5, &T::SpeedButton5, &T::SpeedButton4, &T::SpeedButton4, &T::SpeedButton6,
           &T::SpeedButton6, &T::SpeedButton1, &T::SpeedButton1, &T::SpeedButton3, &T::SpeedButton3,
           &T::SpeedButton8, &T::SpeedButton7};
       return ClickOn(g.OneOfMembers(steps));
     }},
    {"clock display",
     {0, 0, 5},
     [](Generator& g, const PromiseWatch&) {
       return ClickOn(Of(g.Chance(0.5) ? &TForm1::Label2 : &TForm1::Label3));
     }},
    {"radio button",
     {0, 0, 6},
     [](Generator& g, const PromiseWatch&) {
       return ClickOn(Of(g.Chance(0.5) ? &TForm1::RadioButton1 : &TForm1::RadioButton2));
     }},
    {"start or stop",
     {0, 3, 9},
     [](Generator& g, const PromiseWatch& watch) {
       return ClickOn(g.Chance(0.8) == watch.Running() ? Of(&TForm1::SpeedButton9)
                                                       : Of(&TForm1::Button1));
     }},
    {"any element of the main window",
     {3, 6, 8},
     [](Generator& g, const PromiseWatch&) { return ClickOn(g.AnyOf(Window::Main)); }},
    {"any element of the alarm window",
     {2, 1, 2},
     [](Generator& g, const PromiseWatch&) { return ClickOn(g.AnyOf(Window::Alarm)); }},
    {"press and release",
     {0, 3, 3},
     [](Generator& g, const PromiseWatch& watch) {
       Event e;
       e.kind = EventKind::PressRelease;
       e.window = watch.AlarmShown() && g.Chance(0.5) ? Window::Alarm : Window::Main;
       e.element = g.AnyOf(e.window);
       if (watch.Running() && e.window == Window::Main && g.Chance(0.5)) {
         e.element = g.OneOfMembers(
             std::vector<TLabel * TForm1::*>{&TForm1::Label4, &TForm1::Label5, &TForm1::Label6});
       }
       e.element2 = g.Chance(0.6) ? e.element : g.AnyOf(e.window);
       e.button = g.Button();
       return e;
     }},
    {"click at a point",
     {1, 3, 3},
     [](Generator& g, const PromiseWatch& watch) {
       Event e;
       e.kind = EventKind::ClickAt;
       e.window = watch.AlarmShown() && g.Chance(0.5) ? Window::Alarm : Window::Main;
       e.x = static_cast<int>(g.Uniform(-5, e.window == Window::Main ? 228 : 677));
       e.y = static_cast<int>(g.Uniform(-5, e.window == Window::Main ? 76 : 195));
       e.button = g.Button();
       return e;
     }},
    // A double click, or a click that is already waiting when the first one's work begins.
    {"two clicks at once",
     {1, 1, 3},
     [](Generator& g, const PromiseWatch& watch) {
       Event e;
       e.kind = EventKind::ClickPair;
       e.window = watch.AlarmShown() && g.Chance(0.5) ? Window::Alarm : Window::Main;
       Element usual = e.window == Window::Alarm ? Of(&TForm2::SpeedButton2)
                       : watch.Running()         ? Of(&TForm1::SpeedButton9)
                                                 : Of(&TForm1::Button1);
       e.element = g.Chance(0.5) ? g.AnyOf(e.window) : usual;
       e.element2 = g.Chance(0.5) ? e.element : g.AnyOf(e.window);
       return e;
     }},
    {"a moment",
     {5, 14, 10},
     [](Generator& g, const PromiseWatch&) {
       return Timed(EventKind::FastForward, g.Uniform(1, 700));
     }},
    {"seconds",
     {3, 10, 5},
     [](Generator& g, const PromiseWatch&) {
       return Timed(EventKind::FastForward, g.Uniform(700, 15'000));
     }},
    {"minutes",
     {0, 1.5, 1},
     [](Generator& g, const PromiseWatch&) {
       return Timed(EventKind::FastForward, g.Uniform(15'000, 120'000));
     }},
    // To just before (or just after) the moment the alarm is due: ticking there when it is near,
    // asleep most of the way when it is far.
    {"to the alarm",
     {0, 4, 0},
     [](Generator& g, const PromiseWatch& watch) {
       std::int64_t to_target = watch.TargetMs() - watch.LocalNowMs();
       Event e;
       e.kind = to_target > 10 * kMsPerMinute ? EventKind::Stall : EventKind::FastForward;
       e.ms = to_target -
              (e.kind == EventKind::Stall ? g.Uniform(1000, 60'000) : g.Uniform(-300, 2500));
       if (e.ms <= 0) return Timed(EventKind::FastForward, g.Uniform(1, 700));
       return e;
     }},
    {"a busy thread",
     {2, 3, 2},
     [](Generator& g, const PromiseWatch&) {
       return Timed(EventKind::Stall, g.Uniform(50, 5000));
     }},
    {"a suspend",
     {0, 1, 0.3},
     [](Generator& g, const PromiseWatch&) {
       return Timed(EventKind::Stall, g.Uniform(5 * kMsPerMinute, 30 * kMsPerHour));
     }},
    {"a clock change",
     {0.5, 1.5, 1},
     [](Generator& g, const PromiseWatch&) {
       Event e;
       e.kind = EventKind::ShiftClock;
       double kind = std::uniform_real_distribution<double>(0, 1)(g.random_);
       if (kind < 0.4) {
         e.ms = kMsPerHour;  // daylight saving
       } else if (kind < 0.7) {
         e.ms = g.Uniform(1000, 2 * kMsPerHour);
       } else if (kind < 0.9) {
         e.ms = g.Uniform(1, 60'000);
       } else if (kind < 0.97) {
         e.ms = kMsPerDay;
       } else {
         e.ms = g.Uniform(2 * kMsPerDay, 5 * kMsPerDay);
       }
       if (g.Chance(0.5)) e.ms = -e.ms;
       return e;
     }},
    {"late ticks",
     {0.3, 0.5, 0.5},
     [](Generator& g, const PromiseWatch&) {
       Event e;
       e.kind = EventKind::Lateness;
       e.ms = g.Chance(0.5) ? 0 : g.Uniform(1, 120);
       e.seed = static_cast<std::uint32_t>(g.Uniform(1, 1'000'000));
       return e;
     }},
    {"slow repaints",
     {0.3, 0.7, 0.7},
     [](Generator& g, const PromiseWatch&) {
       Event e;
       e.kind = EventKind::RepaintCost;
       e.window = g.Chance(0.7) ? Window::Main : Window::Alarm;
       e.ms = g.Chance(0.5) ? 0 : g.Uniform(1, 60);
       return e;
     }},
    {"closing the main window",
     {0, 0.03, 0.03},
     [](Generator& g, const PromiseWatch&) {
       Event e;
       e.kind = g.Chance(0.5) ? EventKind::CloseButton : EventKind::CloseKey;
       e.window = Window::Main;
       return e;
     }},
    {"moving a window",
     {0.5, 0.5, 0.5},
     [](Generator& g, const PromiseWatch& watch) {
       Event e;
       e.kind = EventKind::Move;
       e.window = watch.AlarmShown() ? Window::Alarm : Window::Main;
       e.x = static_cast<int>(g.Uniform(-100, 1100));
       e.y = static_cast<int>(g.Uniform(-50, 800));
       return e;
     }},
    {"closing the alarm",
     {12, 0, 0},
     [](Generator& g, const PromiseWatch&) {
       int way = static_cast<int>(g.Uniform(0, 3));
       if (way < 2) return ClickOn(Of(way == 0 ? &TForm2::SpeedButton1 : &TForm2::SpeedButton2));
       Event e;
       e.kind = way == 2 ? EventKind::CloseButton : EventKind::CloseKey;
       e.window = Window::Alarm;
       return e;
     }},
};

Event Generator::Next(const PromiseWatch& watch) {
  std::array<double, std::size(kPicks)> weights;
  for (std::size_t row = 0; row < std::size(kPicks); ++row) {
    const Weight& weight = kPicks[row].weight;
    weights[row] = watch.AlarmShown() ? weight.alarm
                   : watch.Running()  ? weight.running
                                      : weight.idle;
  }
  int row = std::discrete_distribution<int>(weights.begin(), weights.end())(random_);
  return kPicks[row].draw(*this, watch);
}

struct Outcome {
  std::string failure;
  std::size_t failed_at = 0;
};

// Runs events on a fresh program under the watch until `next` has none left, a promise breaks
// or the program ends. Every event run is appended to `ran`.
Outcome RunJourney(const ClockReading& start, Tally& tally,
                   const std::function<std::optional<Event>(const PromiseWatch&)>& next,
                   std::vector<Event>& ran) {
  auto sim = std::make_unique<JourneyPlatform>(start);
  sim->Launch([platform = sim.get()] { RunProgram(*platform); });
  Outcome outcome;
  {
    PromiseWatch watch(*sim, start, tally);
    while (!watch.ProgramEnded()) {
      std::optional<Event> event = next(watch);
      if (!event) break;
      ran.push_back(*event);
      if (!watch.Run(*event)) {
        outcome.failure = watch.Failure();
        outcome.failed_at = ran.size() - 1;
        break;
      }
    }
    watch.Detach();
    sim.reset();  // the program ends while the watch still exists
  }
  return outcome;
}

Outcome Replay(const ClockReading& start, const std::vector<Event>& events) {
  Tally tally;
  std::vector<Event> ran;
  return RunJourney(
      start, tally,
      [&](const PromiseWatch&) -> std::optional<Event> {
        if (ran.size() == events.size()) return std::nullopt;
        return events[ran.size()];
      },
      ran);
}

// Joins neighbouring fast-forwards, and neighbouring clock shifts: the program sees no
// difference, and the replay gets shorter.
std::vector<Event> Merged(const std::vector<Event>& events) {
  std::vector<Event> merged;
  for (const Event& e : events) {
    bool joins = !merged.empty() && merged.back().kind == e.kind &&
                 (e.kind == EventKind::FastForward || e.kind == EventKind::ShiftClock);
    if (joins) {
      merged.back().ms += e.ms;
    } else {
      merged.push_back(e);
    }
  }
  return merged;
}

std::string Kind(const std::string& failure) { return failure.substr(0, failure.find(':')); }

// Cuts a failing journey down: first to the failing event, then chunk by chunk while the same
// kind of failure remains.
std::vector<Event> Shrink(const ClockReading& start, std::vector<Event> events,
                          const Outcome& first) {
  events.resize(first.failed_at + 1);
  const std::string kind = Kind(first.failure);
  std::vector<Event> merged = Merged(events);
  Outcome outcome = Replay(start, merged);
  if (Kind(outcome.failure) == kind) events = std::move(merged);
  int budget = 3000;
  for (std::size_t chunk = std::max<std::size_t>(1, events.size() / 2); budget > 0;) {
    bool removed = false;
    for (std::size_t i = 0; i < events.size() && budget > 0;) {
      std::vector<Event> candidate(events.begin(), events.begin() + static_cast<long>(i));
      candidate.insert(candidate.end(),
                       events.begin() + static_cast<long>(std::min(events.size(), i + chunk)),
                       events.end());
      --budget;
      candidate = Merged(candidate);
      outcome = Replay(start, candidate);
      if (!outcome.failure.empty() && Kind(outcome.failure) == kind) {
        candidate.resize(outcome.failed_at + 1);
        events = std::move(candidate);
        removed = true;
      } else {
        i += chunk;
      }
    }
    if (chunk == 1 && !removed) break;
    if (chunk > 1) chunk /= 2;
  }
  return events;
}

std::string ReplayText(const ClockReading& start, const std::vector<Event>& events,
                       const std::string& failure) {
  std::string text = "  " + LaunchLine(start) + "\n";
  for (const Event& e : events) {
    std::string lines = ToCpp(e);
    std::size_t from = 0;
    for (std::size_t to; (to = lines.find('\n', from)) != std::string::npos; from = to + 1) {
      text += "  " + lines.substr(from, to - from) + "\n";
    }
    text += "  " + lines.substr(from) + "\n";
  }
  return text + "  // " + failure + "\n";
}

class JourneyTest : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(JourneyTest, PromisesHoldThroughRandomJourneys) {
  const std::int64_t seed = GetParam();
  const std::int64_t budget = EnvNumber("KIRAMETORO_JOURNEY_EVENTS", 125'000);
  Generator generator(static_cast<std::uint64_t>(seed));
  Tally tally;
  std::int64_t journeys = 0;
  std::size_t longest = 0;
  auto began = std::chrono::steady_clock::now();

  while (tally.events < budget) {
    ++journeys;
    ClockReading start = generator.StartTime();
    const auto length = static_cast<std::size_t>(generator.Uniform(300, 4000));
    std::vector<Event> events;
    Outcome outcome = RunJourney(
        start, tally,
        [&](const PromiseWatch& watch) -> std::optional<Event> {
          if (events.size() == length) return std::nullopt;
          return generator.Next(watch);
        },
        events);
    longest = std::max(longest, events.size());
    if (!outcome.failure.empty()) {
      const std::string& failure = outcome.failure;
      std::vector<Event> shrunk = Shrink(start, events, outcome);
      Outcome last = Replay(start, shrunk);
      ADD_FAILURE() << "seed " << seed << ", journey " << journeys << ", event " << events.size()
                    << ": " << failure << "\nreplay (" << shrunk.size()
                    << " events, for a TEST_F on ProgramTest):\n"
                    << ReplayText(start, shrunk, last.failure.empty() ? failure : last.failure);
      return;
    }
  }

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "seed %lld: %lld events in %lld journeys (longest %zu), %.0f events/s, %.1f s\n"
      "  %lld messages, %lld alarm checks, %lld starts, alarms: %lld clock, %lld duration "
      "(%lld inside a start)\n"
      "  closes: %lld left, %lld right, %lld title bar, %lld key; %lld program ends\n",
      static_cast<long long>(seed), static_cast<long long>(tally.events),
      static_cast<long long>(journeys), longest, static_cast<double>(tally.events) / seconds,
      seconds, static_cast<long long>(tally.messages), static_cast<long long>(tally.checks),
      static_cast<long long>(tally.starts), static_cast<long long>(tally.clock_alarms),
      static_cast<long long>(tally.duration_alarms),
      static_cast<long long>(tally.alarms_inside_start), static_cast<long long>(tally.closes[0]),
      static_cast<long long>(tally.closes[1]), static_cast<long long>(tally.closes[2]),
      static_cast<long long>(tally.closes[3]), static_cast<long long>(tally.program_ends));
  // A generator that stopped reaching the alarm would pass without testing much.
  EXPECT_GT(tally.clock_alarms, 0);
  EXPECT_GT(tally.duration_alarms, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, JourneyTest,
                         ::testing::Range(EnvNumber("KIRAMETORO_JOURNEY_FIRST_SEED", 1),
                                          EnvNumber("KIRAMETORO_JOURNEY_FIRST_SEED", 1) +
                                              EnvNumber("KIRAMETORO_JOURNEY_SEEDS", 8)));

// Faults the journeys found, each pinned by its shrunk replay.

using JourneyFaultTest = ProgramTest;

// With slow repaints the start sequence is still running its display tick when the first alarm
// check falls due; a set time that is due at once raises the alarm right there. Dismissing it
// stopped the countdown inside the start, which then went on to turn the window into the strip
// with the running flag at 0. (Seed 2: the clock mode case.)
TEST_F(JourneyFaultTest, AnAlarmDismissedInsideTheStartLeavesTheSettingPanel) {
  struct Case {
    const char* name;
    Mode mode;
  };
  for (const Case& c : {Case{"clock mode, the current minute", Mode::Clock},
                        Case{"duration 00:00", Mode::Duration}}) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2034, 11, 22, 23, 59, 56, 654));
    ChooseMode(c.mode);
    sim->SetRepaintCost(form1(), 49);
    sim->Click(*form1().Button1);
    ASSERT_TRUE(form2().Visible());
    sim->PressCloseKey(form2());

    const TForm1& f = form1();
    EXPECT_FALSE(form2().Visible());
    EXPECT_EQ(f.Button1->Tag(), 0);
    EXPECT_EQ(f.BorderStyle(), TBorderStyle::bsDialog);
    EXPECT_EQ(f.FormStyle(), TFormStyle::fsNormal);
    EXPECT_TRUE(f.Panel1->Visible());
    EXPECT_EQ(f.ClientHeight(), 71);
    EXPECT_TRUE(sim->WindowRecord(f).topmost);
    // And the next start works as ever.
    sim->SetRepaintCost(form1(), 0);
    SetTime(c.mode == Mode::Clock ? 1 : 0, 30);
    sim->Click(*f.Button1);
    EXPECT_EQ(f.Button1->Tag(), 1);
    EXPECT_EQ(f.BorderStyle(), TBorderStyle::bsNone);
    EXPECT_FALSE(form2().Visible());
  }
}

// The remaining time follows the local clock, so setting the clock back by days during a long
// countdown takes it past 99:59:59; the text then grew a third hour digit and the strip's labels,
// cut at fixed places, read "137:38" and ":2". (Seed 1, after a clock mode start.)
TEST_F(JourneyFaultTest, ARemainingTimeBeyondTheDisplayKeepsTheEightCharacterShape) {
  struct Case {
    const char* name;
    Mode mode;
    int hour, minute;
    std::int64_t shift_ms;
  };
  const Case cases[] = {
      {"duration 99:59, clock set back a day", Mode::Duration, 99, 59, -kMsPerDay},
      {"clock mode, clock set back five days", Mode::Clock, 7, 51, -5 * kMsPerDay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch(At(2037, 3, 3, 7, 51, 15, 928));
    if (c.mode == Mode::Duration) {
      StartCountdown(c.mode, c.hour, c.minute);
    } else {
      sim->Click(*form1().Button1);  // the current minute: tomorrow's, and the alarm at once
      sim->FastForwardBy(200);       // the first check, on the tenth after one period
      ASSERT_TRUE(form2().Visible());
    }
    sim->ShiftLocalClock(c.shift_ms);
    sim->FastForwardBy(600);  // the next half second, after the 72 ms to 16.000
    EXPECT_EQ(form1().Caption(), "99:59:59");
    EXPECT_EQ(form1().Label5->Caption(), "99:59:");
    EXPECT_EQ(form1().Label6->Caption(), "59");
  }
}

}  // namespace
}  // namespace kirametoro::journey
