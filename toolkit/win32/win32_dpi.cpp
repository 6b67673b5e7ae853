#include "toolkit/win32/win32_dpi.h"

namespace kirametoro {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using MetricForDpiFunction = int(WINAPI*)(int, UINT);

// A function of user32 that older systems lack, looked up once.
template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

DpiScale SystemScale() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return DpiScale(dpi);
}

DpiScale WindowScale(HWND window) {
  static const auto function = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (function == nullptr || window == nullptr) return SystemScale();
  return DpiScale(static_cast<int>(function(window)));
}

TFrameExtents DeviceFrame(DWORD style, DWORD ex_style, const DpiScale& scale) {
  static const auto function = User32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
  RECT r{0, 0, 100, 100};
  if (function != nullptr) {
    function(&r, style, FALSE, ex_style, static_cast<UINT>(scale.Dpi()));
  } else {
    AdjustWindowRectEx(&r, style, FALSE, ex_style);
  }
  return {-r.left, -r.top, r.right - 100, r.bottom - 100};
}

int SystemMetric(int index, const DpiScale& scale) {
  static const auto function = User32Function<MetricForDpiFunction>("GetSystemMetricsForDpi");
  if (function == nullptr) return GetSystemMetrics(index);
  return function(index, static_cast<UINT>(scale.Dpi()));
}

}  // namespace kirametoro
