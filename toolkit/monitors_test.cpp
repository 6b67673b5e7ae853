// Where a window goes among monitors, on layouts the program's own tests do not reach.
#include "toolkit/monitors.h"

#include <gtest/gtest.h>

namespace kirametoro {
namespace {

TEST(MonitorRules, KeptOnAMonitor) {
  const std::vector<TMonitor> side_by_side = {{{0, 0, 1024, 768}, true},
                                              {{1024, 100, 800, 600}, false}};
  // A laptop panel mirrored on a projector: the two overlap wholly.
  const std::vector<TMonitor> mirrored = {{{0, 0, 1024, 768}, true}, {{0, 0, 800, 600}, false}};
  struct Case {
    const char* name;
    std::vector<TMonitor> monitors;
    TRect window;
    TRect expected;
  };
  const Case cases[] = {
      {"fits: stays", side_by_side, {10, 10, 200, 50}, {10, 10, 200, 50}},
      {"across two, all of it shown: stays",
       side_by_side,
       {950, 200, 200, 50},
       {950, 200, 200, 50}},
      {"across two, a corner in the gap above the second",
       side_by_side,
       {950, 80, 200, 50},
       {1024, 100, 200, 50}},
      {"below every monitor: onto the nearest",
       side_by_side,
       {1500, 2000, 200, 50},
       {1500, 650, 200, 50}},
      {"left of every monitor", side_by_side, {-900, 300, 200, 50}, {0, 300, 200, 50}},
      {"larger than its monitor: the left and top edges on it",
       side_by_side,
       {1100, 0, 1000, 900},
       {1024, 100, 1000, 900}},
      {"mirrored, on the larger only: stays", mirrored, {900, 700, 100, 50}, {900, 700, 100, 50}},
      {"no monitor reported: stays", {}, {5000, 5000, 10, 10}, {5000, 5000, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeptOnAMonitor(c.monitors, c.window), c.expected);
  }
}

TEST(MonitorRules, PrimaryAndCentring) {
  const std::vector<TMonitor> unmarked = {{{-800, 0, 800, 600}, false}, {{0, 0, 1024, 768}, false}};
  EXPECT_EQ(PrimaryMonitor(unmarked), (TRect{-800, 0, 800, 600}));
  EXPECT_EQ(PrimaryMonitor({}), TRect{});
  // The spare width and height halved, each raised to the monitor's own edge when negative.
  EXPECT_EQ(CentredOn({1920, 0, 1920, 1080}, {0, 0, 229, 100}), (TRect{2765, 490, 229, 100}));
  EXPECT_EQ(CentredOn({-800, 50, 800, 600}, {0, 0, 900, 219}), (TRect{-800, 240, 900, 219}));
}

}  // namespace
}  // namespace kirametoro
