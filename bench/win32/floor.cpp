// The benchmark's Windows floor: the least a Win32 program of the main window's size does with
// the same timer schedule. A static label shows the time, set every 500 ms by a WM_TIMER; a click
// arms a 100 ms WM_TIMER with nothing to do, as the alarm check is armed while a countdown runs.
#include <windows.h>

#include <cwchar>

namespace {

constexpr UINT_PTR kDisplayTimer = 1;
constexpr UINT_PTR kCheckTimer = 2;
HWND label = nullptr;

void Refresh() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t text[16];
  std::swprintf(text, 16, L"%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
  SetWindowTextW(label, text);
}

LRESULT CALLBACK FloorProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 24, 223, 24,
                              hwnd, nullptr, nullptr, nullptr);
      SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                   FALSE);
      Refresh();
      SetTimer(hwnd, kDisplayTimer, 500, nullptr);
      return 0;
    case WM_LBUTTONDOWN:
      SetTimer(hwnd, kCheckTimer, 100, nullptr);
      return 0;
    case WM_TIMER:
      if (wparam == kDisplayTimer) Refresh();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command*/, int show) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = FloorProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = L"BenchFloor";
  RegisterClassW(&window_class);
  // The label is a child: clicks on it reach the window (a static control is transparent to
  // the mouse without SS_NOTIFY).
  RECT frame{0, 0, 223, 71};
  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  AdjustWindowRect(&frame, style, FALSE);
  HWND hwnd = CreateWindowExW(0, L"BenchFloor", L"floor", style, 0, 0, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  ShowWindow(hwnd, show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
