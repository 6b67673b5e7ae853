#include "toolkit/timer_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kirametoro {
namespace {

// Clocks the test sets and a wake-up it delivers by hand.
class FakeHost : public TimerHost {
 public:
  std::int64_t MonotonicMs() override { return now; }
  int WallClockMillisecond() override {
    return static_cast<int>(((now + wall_ahead) % 1000 + 1000) % 1000);
  }
  void WakeAt(std::optional<std::int64_t> due_ms) override {
    wake_at = due_ms;
    ++wake_requests;
  }

  std::int64_t now = 0;
  std::int64_t wall_ahead = 0;  // how far the wall clock's milliseconds are ahead of `now`
  std::optional<std::int64_t> wake_at;
  int wake_requests = 0;
};

// Timers by name on one queue, and a log of their ticks: "name@ms", wake-ups apart by " | ".
class Schedule {
 public:
  Schedule() = default;
  void Add(const std::string& name) {
    names_.push_back(name);
    timers_.push_back(queue.Create([this, name] { Log(name + "@" + std::to_string(host.now)); }));
  }
  QueuedTimer& Timer(const std::string& name) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name) return *timers_[i];
    }
    throw std::out_of_range(name);
  }
  // Wakes as asked, `late` ms after each wake-up falls due, until `end`.
  void RunTo(std::int64_t end, std::int64_t late = 0) {
    while (host.wake_at && *host.wake_at + late <= end) {
      host.now = std::max(host.now, *host.wake_at + late);
      Wake();
    }
    host.now = end;
  }
  // The thread was busy until `end`: one wake-up then.
  void StallTo(std::int64_t end) {
    host.now = end;
    Wake();
  }
  void Wake() {
    new_wake_ = true;
    queue.RunDue();
  }
  void Log(const std::string& tick) {
    if (!log.empty()) log += new_wake_ ? " | " : " ";
    new_wake_ = false;
    log += tick;
  }

  FakeHost host;
  TimerQueue queue{host};
  std::string log;

 private:
  bool new_wake_ = true;
  std::vector<std::string> names_;
  std::vector<std::unique_ptr<QueuedTimer>> timers_;
};

TEST(TimerQueueTest, WhereTicksFall) {
  struct Start {
    const char* name;
    int period_ms;
    std::int64_t at;
  };
  struct Case {
    const char* rule;
    std::int64_t wall_ahead;
    std::vector<Start> starts;  // in this order; the timers were created in name order
    std::int64_t run_to;
    std::int64_t late;      // each wake-up comes this late
    std::int64_t stall_to;  // 0: none; else the thread is busy until then, and runs on to +1000
    const char* ticks;
  };
  // clang-format off
  const Case cases[] = {
      {"the display tick falls just after each half second of the wall clock",
       0, {{"display", 500, 340}}, 1600, 0, 0, "display@1002 | display@1502"},
      {"the phase is the wall clock's, not the monotonic clock's",
       250, {{"display", 500, 340}}, 1800, 0, 0, "display@1252 | display@1752"},
      {"the alarm check shares the display tick's wake-up",
       0, {{"display", 500, 0}, {"check", 100, 350}}, 650, 0, 0,
       "display@502 check@502 | check@602"},
      {"due together: the one started first ticks first, not the one created first",
       0, {{"b", 500, 0}, {"a", 500, 0}}, 600, 0, 0, "b@502 a@502"},
      {"a period that does not divide a second keeps one period from its start",
       0, {{"flash", 750, 340}}, 1900, 0, 0, "flash@1090 | flash@1840"},
      {"a tick up to a quarter period late keeps the phase",
       0, {{"display", 500, 0}}, 1700, 125, 0, "display@627 | display@1127 | display@1627"},
      {"a tick held back is one tick, and its period restarts from it, on the phase",
       0, {{"display", 500, 0}}, 0, 0, 2100, "display@2100 | display@3002"},
      {"a held-back flash restarts one period after the late tick",
       0, {{"flash", 750, 0}}, 0, 0, 3000, "flash@3000 | flash@3750"},
      {"an alarm check over a quarter period late restarts its period",
       0, {{"check", 100, 0}}, 540, 30, 0, "check@132 | check@332 | check@532"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Schedule s;
    s.host.wall_ahead = c.wall_ahead;
    std::vector<std::string> names;
    for (const Start& start : c.starts) names.push_back(start.name);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) s.Add(name);
    for (const Start& start : c.starts) {
      s.RunTo(start.at, c.late);
      s.Timer(start.name).Start(start.period_ms);
    }
    s.RunTo(c.run_to, c.late);
    if (c.stall_to > 0) {
      s.StallTo(c.stall_to);
      s.RunTo(c.stall_to + 1000, c.late);
    }
    EXPECT_EQ(s.log, c.ticks);
  }
}

TEST(TimerQueueTest, OnWallClockPhase) {
  struct Case {
    const char* name;
    int period_ms;
    std::int64_t earliest;
    std::int64_t whole_second;
    std::int64_t due;
  };
  const Case cases[] = {
      {"display tick moves to the next half second", 500, 10'340, 9'002, 10'502},
      {"display tick already on the phase stays", 500, 10'502, 9'002, 10'502},
      {"whole second later than the earliest moment", 500, 10'340, 12'002, 10'502},
      {"alarm check moves to the next tenth", 100, 7'251, 7'002, 7'302},
      {"flash keeps one period after its start", 750, 4'750, 4'002, 4'750},
      {"a due-at-once timer has no phase", 0, 1'000, 402, 1'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimerQueue::OnWallClockPhase(c.period_ms, c.earliest, c.whole_second), c.due)
        << c.name;
  }
}

// A handler may stop, restart or delete any timer, its own included, also one due with it.
TEST(TimerQueueTest, HandlersMayChangeAnyTimer) {
  Schedule s;
  s.Add("a");
  s.Add("b");
  s.Add("c");
  std::unique_ptr<QueuedTimer> self_deleting = s.queue.Create([&] {
    s.Log("self");
    s.Timer("b").Stop();       // due in the same wake-up: it does not tick
    s.Timer("c").Start(1000);  // restarted: its old due time is gone
    self_deleting.reset();
  });
  s.Timer("a").Start(500);
  self_deleting->Start(500);
  s.Timer("b").Start(500);
  s.Timer("c").Start(500);
  s.RunTo(2100);
  EXPECT_EQ(s.log, "a@502 self | a@1002 | a@1502 | a@2002 c@2002");
}

// The next tick is asked for before a handler runs: a loop nested in the handler (a modal form)
// sees the timers tick again, and a timer ticks at most once in each wake-up.
TEST(TimerQueueTest, ANestedLoopSeesTheNextTicks) {
  FakeHost host;
  TimerQueue queue(host);
  int ticks = 0;
  std::optional<std::int64_t> asked_in_handler;
  std::unique_ptr<QueuedTimer> timer = queue.Create([&] {
    if (++ticks > 1) return;
    asked_in_handler = host.wake_at;
    host.now += 600;
    queue.RunDue();  // the modal loop wakes for the next tick
  });
  timer->Start(500);
  host.now = 502;
  queue.RunDue();
  EXPECT_EQ(asked_in_handler, 1002);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(host.wake_at, 1502);
}

TEST(TimerQueueTest, NoWakeUpWhileNoTimerRuns) {
  FakeHost host;
  std::unique_ptr<QueuedTimer> timer;
  {
    TimerQueue queue(host);
    timer = queue.Create([] {});
    timer->Start(100);
    EXPECT_EQ(host.wake_at, 102);
    timer->Stop();
    EXPECT_EQ(host.wake_at, std::nullopt);
    timer->Start(100);
  }
  timer->Stop();  // the queue went first: nothing to do
  timer.reset();
}

}  // namespace
}  // namespace kirametoro
