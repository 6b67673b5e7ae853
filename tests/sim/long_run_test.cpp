// The longest countdown, 99:59, through virtual time with jittered ticks and a few stalls: one
// alarm in its last second, a display that catches up at once after each stall, and no growth
// of memory. Figures are printed; only a generous memory bound is asserted.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "tests/sim/program_fixture.h"

namespace kirametoro {
namespace {

// Resident memory of this process in KiB, from /proc/self/statm.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // freed memory is held in quarantine: RSS tells nothing
#else
constexpr bool kSanitized = false;
#endif

using LongRunTest = ProgramTest;

TEST_F(LongRunTest, TheLongestCountdownRingsOnceThroughJitterAndStalls) {
  Launch(At(2024, 6, 1, 8, 0, 0, 0));
  std::mt19937 random(2024);
  std::uniform_int_distribution<std::int64_t> late(0, 90);
  sim->SetTickLateness([&] { return late(random); });
  const long rss_before = ResidentKb();

  StartCountdown(Mode::Duration, 99, 59);
  const std::int64_t target = sim->ElapsedMs() + (99 * 60 + 59) * 60'000;

  // Six stalls of two to nine seconds, anywhere but the last minute.
  std::uniform_int_distribution<std::int64_t> when(60'000, target - 120'000);
  std::uniform_int_distribution<std::int64_t> length(2000, 9000);
  std::vector<std::int64_t> stalls;
  for (int i = 0; i < 6; ++i) stalls.push_back(when(random));
  std::sort(stalls.begin(), stalls.end());

  std::vector<std::int64_t> alarms;
  std::int64_t stall_end = -1;
  std::int64_t worst_lag = 0;
  std::int64_t messages = 0;
  std::string stale;
  const TForm1& f = form1();
  WatchAlarmWindow([&](bool shown, bool was_shown) {
    ++messages;
    if (shown && !was_shown) alarms.push_back(sim->ElapsedMs());
    std::int64_t remaining = target - sim->ElapsedMs();
    if (shown || remaining <= 0 || f.Caption().size() != 8) return;
    // How long the text has shown more than the time left; the stall's own instant excepted,
    // where the pending refresh has yet to run.
    std::int64_t lag = ShownSeconds(f.Caption()) * 1000 - remaining;
    if (sim->ElapsedMs() == stall_end) return;
    worst_lag = std::max(worst_lag, lag);
    if (lag > 1000 && stale.empty()) {
      stale = f.Caption() + " with " + std::to_string(remaining) + " ms left";
    }
  });

  auto began = std::chrono::steady_clock::now();
  for (std::int64_t at : stalls) {
    sim->FastForwardBy(at - sim->ElapsedMs());
    sim->AdvanceClock(length(random));
    stall_end = sim->ElapsedMs();
    sim->RunPending();
    EXPECT_EQ(ShownSeconds(f.Caption()), (target - sim->ElapsedMs()) / 1000) << "after a stall";
  }
  sim->FastForwardBy(target + 2000 - sim->ElapsedMs());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  sim->SetMessageObserver(nullptr);
  const long rss_after = ResidentKb();

  std::printf(
      "99:59 countdown: %.1f s of wall time, %lld messages (%.0f per s), worst display lag "
      "%lld ms; resident memory %ld KiB before, %ld KiB after (%+ld KiB)%s\n",
      seconds, static_cast<long long>(messages), static_cast<double>(messages) / seconds,
      static_cast<long long>(worst_lag), rss_before, rss_after, rss_after - rss_before,
      kSanitized ? ", sanitizer build: not judged" : "");

  ASSERT_EQ(alarms.size(), 1u);
  EXPECT_GT(alarms[0], target - 1000);
  EXPECT_LE(alarms[0], target);
  EXPECT_EQ(stale, "");
  EXPECT_EQ(form2().Caption(), "設定時間（99時間59分）が経過しました！");
  sim->Click(*form2().SpeedButton1);
  EXPECT_EQ(f.Button1->Tag(), 0);
  EXPECT_TRUE(f.Panel1->Visible());
  if (!kSanitized) {
    EXPECT_LT(rss_after - rss_before, 4096) << "memory grows with time";
  }
}

}  // namespace
}  // namespace kirametoro
