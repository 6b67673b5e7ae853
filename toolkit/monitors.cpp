/*
 * Rectangle arithmetic that decides which monitor a window belongs to and where it may stand.
 * KeptOnAMonitor first asks Covered whether the window can stay; only if not does MonitorOf choose
 * a monitor, by shared area and then by distance, and Clamped fits each axis to it. Nothing is
 * kept between calls. Right and bottom edges, left + width and top + height, lie just outside
 * their rectangle.
 */
#include "toolkit/monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kirametoro {

namespace {

std::int64_t Overlap(const TRect& a, const TRect& b) {
  std::int64_t width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
  std::int64_t height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  // Both signs are tested because two negative gaps would multiply to a positive area: 10 apart on
  // each axis would count as 100.
  return width > 0 && height > 0 ? width * height : 0;
}

// How far apart two rectangles are along each axis, squared and summed: 0 when they touch.
std::int64_t Distance(const TRect& a, const TRect& b) {
  auto gap = [](int a_start, int a_end, int b_start, int b_end) -> std::int64_t {
    if (a_end <= b_start) return b_start - a_end;
    if (b_end <= a_start) return a_start - b_end;
    return 0;
  };
  std::int64_t dx = gap(a.left, a.left + a.width, b.left, b.left + b.width);
  std::int64_t dy = gap(a.top, a.top + a.height, b.top, b.top + b.height);
  return dx * dx + dy * dy;
}

// Whether every pixel of the window is on some monitor: the monitors' edges cut the window into
// cells, each wholly on a monitor or wholly off all of them.
bool Covered(const std::vector<TMonitor>& monitors, const TRect& window) {
  std::vector<int> xs{window.left, window.left + window.width};
  std::vector<int> ys{window.top, window.top + window.height};
  for (const TMonitor& monitor : monitors) {
    const TRect& m = monitor.bounds;
    for (int x : {m.left, m.left + m.width}) {
      // Only edges strictly inside the window cut it. New ones go to the back, so entries 0 and 1
      // stay the window's own edges until the sort.
      if (x > xs[0] && x < xs[1]) xs.push_back(x);
    }
    for (int y : {m.top, m.top + m.height}) {
      if (y > ys[0] && y < ys[1]) ys.push_back(y);
    }
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      // Monitors that share an edge add it twice, which makes empty cells. A window of no width or
      // height has no other kind and counts as covered.
      if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
      // No edge runs through a cell, so its top-left pixel answers for all of it.
      bool on_one = std::any_of(monitors.begin(), monitors.end(),
                                [&](const TMonitor& m) { return m.bounds.Contains(xs[i], ys[j]); });
      if (!on_one) return false;
    }
  }
  return true;
}

// Within [start, start + room) as far as the length allows, the start edge first.
int Clamped(int at, int length, int start, int room) {
  // The outer max wins when the length exceeds the room. For at 2000, length 50, start 100 and
  // room 600, the result is 650.
  return std::max(start, std::min(at, start + room - length));
}

}  // namespace

TRect PrimaryMonitor(const std::vector<TMonitor>& monitors) {
  for (const TMonitor& monitor : monitors) {
    if (monitor.primary) return monitor.bounds;
  }
  return monitors.empty() ? TRect{} : monitors.front().bounds;
}

TRect MonitorOf(const std::vector<TMonitor>& monitors, const TRect& window) {
  if (monitors.empty()) return {};
  const TMonitor* best = &monitors.front();
  std::int64_t most = 0;
  for (const TMonitor& monitor : monitors) {
    std::int64_t overlap = Overlap(window, monitor.bounds);
    // Strictly more, so on a tie the earlier monitor in the list stays chosen.
    if (overlap > most) {
      most = overlap;
      best = &monitor;
    }
  }
  if (most > 0) return best->bounds;
  std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
  for (const TMonitor& monitor : monitors) {
    std::int64_t distance = Distance(window, monitor.bounds);
    if (distance < nearest) {
      nearest = distance;
      best = &monitor;
    }
  }
  return best->bounds;
}

TRect CentredOn(const TRect& monitor, const TRect& window) {
  TRect centred = window;
  // For a monitor at 1920, 1920 wide, and a window 229 wide: 1691 / 2 gives 845, so left is 2765.
  centred.left = monitor.left + std::max(0, (monitor.width - window.width) / 2);
  centred.top = monitor.top + std::max(0, (monitor.height - window.height) / 2);
  return centred;
}

TRect KeptOnAMonitor(const std::vector<TMonitor>& monitors, const TRect& window) {
  if (monitors.empty()) return window;
  if (Covered(monitors, window)) return window;
  TRect monitor = MonitorOf(monitors, window);
  TRect kept = window;
  kept.left = Clamped(window.left, window.width, monitor.left, monitor.width);
  kept.top = Clamped(window.top, window.height, monitor.top, monitor.height);
  return kept;
}

}  // namespace kirametoro
