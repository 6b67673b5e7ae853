// Where windows go among the monitors a platform reports. The rules are the same on every
// platform: a platform only says where its monitors are and which one is primary.
#pragma once

#include <vector>

#include "toolkit/types.h"

namespace kirametoro {

struct TMonitor {
  TRect bounds;  // on the desktop; on X11 a primary monitor need not start at 0, 0
  bool primary = false;
  bool operator==(const TMonitor&) const = default;
};

// The primary monitor; the first one if none is marked primary; empty if there is none.
TRect PrimaryMonitor(const std::vector<TMonitor>& monitors);

// The monitor the window covers most; the nearest one when it covers none (off every monitor).
TRect MonitorOf(const std::vector<TMonitor>& monitors, const TRect& window);

// Centred on the monitor by its outer size, each edge kept from passing the monitor's left or
// top edge when the window is larger.
TRect CentredOn(const TRect& monitor, const TRect& window);

// The window where it is if every part of it is on a monitor (it may lie across two); else pushed
// onto the monitor it covers most (or the nearest), moved as little as it takes. A window larger
// than that monitor keeps its left and top edges on it.
TRect KeptOnAMonitor(const std::vector<TMonitor>& monitors, const TRect& window);

}  // namespace kirametoro
