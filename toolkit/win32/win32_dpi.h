// The density of the screens a window shows on, as Windows tells a per-monitor DPI-aware
// program. The calls behind it came with Windows 10 (1607); on older systems every window has
// the system's DPI, which is then the only one.
#pragma once

#include "toolkit/win32/win32_api.h"

#include "toolkit/dpi_scale.h"
#include "toolkit/types.h"

namespace kirametoro {

// The DPI of the primary screen when the user signed in: what the screen's size is scaled by.
DpiScale SystemScale();
// The DPI of the monitor the window is on.
DpiScale WindowScale(HWND window);
// The frame around a client area of the styles, in device pixels at the scale.
TFrameExtents DeviceFrame(DWORD style, DWORD ex_style, const DpiScale& scale);
// A system metric (SM_CXICON, ...) at the scale.
int SystemMetric(int index, const DpiScale& scale);

}  // namespace kirametoro
