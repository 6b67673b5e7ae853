#include "toolkit/win32/win32_platform.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "toolkit/application.h"
#include "toolkit/paint/text_layout.h"
#include "toolkit/win32/win32_dpi.h"
#include "toolkit/win32/win32_drawing.h"
#include "toolkit/win32/win32_text.h"
#include "toolkit/win32/win32_timer.h"
#include "toolkit/win32/win32_window.h"
#include "toolkit/win32/win32_window_class.h"

namespace kirametoro {

namespace {

TOsVersion ReadSystemVersion() {
  using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return {};
  auto function = reinterpret_cast<RtlGetVersionFunction>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (function == nullptr) return {};
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (function(&info) != 0) return {};
  return {static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion),
          static_cast<int>(info.dwMinorVersion)};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC /*dc*/, LPRECT /*rect*/, LPARAM found) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info) == FALSE) return TRUE;
  const RECT& at = info.rcMonitor;
  reinterpret_cast<std::vector<TMonitor>*>(found)->push_back(
      {{at.left, at.top, at.right - at.left, at.bottom - at.top},
       (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance)
    : instance_(instance), version_(ReadSystemVersion()) {
  INITCOMMONCONTROLSEX controls{sizeof(controls),
                                ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterWindowClasses(instance, &Win32Window::FormProcedure, &Win32Window::PanelProcedure,
                        &Win32Platform::ApplicationProcedure);
  // Zero-sized in the middle of the screen: visible to the taskbar, never to the eye. A
  // system menu and a minimise box give its taskbar entry a close command, and a click on the
  // entry minimises and restores the program.
  application_window_ = CreateWindowExW(
      0, kApplicationClass, L"", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
      GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
      instance, this);
  timers_ = std::make_unique<Win32TimerHost>(application_window_);
}

Win32Platform::~Win32Platform() {
  timers_.reset();
  if (application_window_ != nullptr) DestroyWindow(application_window_);
}

ClockReading Win32Platform::ReadLocalClock() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  ClockReading reading;
  reading.date = {now.wYear, now.wMonth, now.wDay};
  reading.time = {now.wHour, now.wMinute, std::min<WORD>(now.wSecond, 59), now.wMilliseconds};
  return reading;
}

std::unique_ptr<NativeWindow> Win32Platform::CreateNativeWindow(TForm& form,
                                                                const TCreateParams& params) {
  return std::make_unique<Win32Window>(*this, form, params);
}

TimerQueue& Win32Platform::Timers() { return timers_->Queue(); }

void Win32Platform::Dispatch(const MSG& message) {
  const UINT kind = message.message;
  if ((kind >= WM_KEYFIRST && kind <= WM_KEYLAST) ||
      (kind >= WM_MOUSEFIRST && kind <= WM_MOUSELAST) ||
      (kind >= WM_NCMOUSEMOVE && kind <= WM_NCMBUTTONDBLCLK) || kind == WM_SYSCOMMAND) {
    timers_->Release();
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

namespace {

// Sets whether the windows hold what they show for as long as it lives, then puts it back.
class HoldingScope {
 public:
  HoldingScope(bool& holding, bool hold)
      : holding_(holding), outer_(std::exchange(holding, hold)) {}
  ~HoldingScope() { holding_ = outer_; }
  HoldingScope(const HoldingScope&) = delete;
  HoldingScope& operator=(const HoldingScope&) = delete;

 private:
  bool& holding_;
  bool outer_;
};

}  // namespace

void Win32Platform::Tick() {
  HoldingScope hold(holding_, true);
  timers_->WokenUp();
  ShowHeld();
}

void Win32Platform::Held(Win32Window& window) {
  if (std::find(holding_windows_.begin(), holding_windows_.end(), &window) ==
      holding_windows_.end())
    holding_windows_.push_back(&window);
}

void Win32Platform::ShowHeld() {
  // Showing may run handlers that hold again: taken one at a time.
  while (!holding_windows_.empty()) {
    Win32Window* window = holding_windows_.front();
    holding_windows_.erase(holding_windows_.begin());
    window->ShowHeld();
  }
}

void Win32Platform::DispatchWaiting() {
  // A loop inside a tick (the modal alarm) shows its changes at once, as outside one.
  ShowHeld();
  HoldingScope shown_at_once(holding_, false);
  MSG message;
  while (!QuitPosted() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      QuitReceived();
      break;
    }
    Dispatch(message);
  }
}

void Win32Platform::WaitAndDispatch(bool /*outermost*/) {
  timers_->Release();
  ShowHeld();
  HoldingScope shown_at_once(holding_, false);
  MSG message;
  BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got == 0 || got == -1) {  // WM_QUIT, or no queue left to read
    QuitReceived();
    return;
  }
  Dispatch(message);
}

void Win32Platform::WakeUp() { PostMessageW(application_window_, WM_NULL, 0, 0); }

std::vector<TMonitor> Win32Platform::Monitors() {
  std::vector<TMonitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    monitors.push_back(
        {{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true});
  }
  // In the forms' units, as their positions are.
  const DpiScale scale = SystemScale();
  for (TMonitor& monitor : monitors) monitor.bounds = scale.ToLogical(monitor.bounds);
  return monitors;
}

TSize Win32Platform::MeasureText(const std::string& text, const TFont& font) {
  GdiMeasure measure(gdi_.MeasuringDc(), gdi_);
  return MeasureLine(measure, font, text);
}

void Win32Platform::SetApplicationTitle(const std::string& title) {
  SetWindowTextW(application_window_, Widen(title).c_str());
}

void Win32Platform::SetApplicationMinimized(bool minimized) {
  minimized_ = minimized;
  if ((IsIconic(application_window_) != FALSE) != minimized)
    ShowWindow(application_window_, minimized ? SW_MINIMIZE : SW_RESTORE);
}

TApplication* Win32Platform::Application() const {
  return windows_.empty() ? nullptr : &windows_.front()->Form().Application();
}

void Win32Platform::WindowCreated(Win32Window& window) { windows_.push_back(&window); }

void Win32Platform::WindowDestroyed(Win32Window& window) {
  std::erase(windows_, &window);
  std::erase(holding_windows_, &window);
}

void Win32Platform::WindowActivated(Win32Window& window) {
  window.Form().Application().FormActivated(window.Form());
}

void Win32Platform::WindowShown(Win32Window& window) {
  // The taskbar entry comes with the main window and goes with it.
  if (window.IsMain()) ShowWindow(application_window_, SW_SHOWNOACTIVATE);
}

void Win32Platform::WindowHidden(Win32Window& window) {
  // Minimised, the taskbar entry stays and nothing takes the focus.
  if (minimized_) return;
  if (window.IsMain()) {
    ShowWindow(application_window_, SW_HIDE);
    return;
  }
  // A hidden window that had the focus hands it back to the program, not to another program.
  if (GetForegroundWindow() == nullptr || GetActiveWindow() == nullptr) ActivateForm();
}

void Win32Platform::ActivateForm() {
  TApplication* application = Application();
  TForm* form = application != nullptr ? application->FormToActivate() : nullptr;
  if (form != nullptr && form->Native() != nullptr)
    static_cast<Win32Window*>(form->Native())->Activate();
}

LRESULT CALLBACK Win32Platform::ApplicationProcedure(HWND hwnd, UINT message, WPARAM wparam,
                                                     LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* platform = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (platform == nullptr || platform->application_window_ != hwnd)
    return DefWindowProcW(hwnd, message, wparam, lparam);
  return platform->HandleApplicationMessage(message, wparam, lparam);
}

LRESULT Win32Platform::HandleApplicationMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_TIMER:
      if (wparam == Win32TimerHost::kWakeUpId) Tick();
      return 0;
    case WM_ACTIVATE:
      // A click on the taskbar entry activates this window: pass it on to the program's
      // window that takes input.
      if (LOWORD(wparam) != WA_INACTIVE) ActivateForm();
      return 0;
    case WM_CLOSE:
      // "Close window" on the taskbar entry.
      if (TApplication* application = Application()) application->TaskbarClose();
      return 0;
    case WM_SYSCOMMAND: {
      // A click on the taskbar entry, or its menu: the application decides.
      TApplication* application = Application();
      switch (wparam & 0xFFF0) {
        case SC_MINIMIZE:
          if (application != nullptr) application->Minimize();
          return 0;
        case SC_RESTORE:
          if (application != nullptr) application->Restore();
          return 0;
        case SC_MAXIMIZE:  // the entry's window has no size to maximise
          return 0;
        default:
          break;
      }
      break;
    }
    case WM_QUERYENDSESSION:
      return TRUE;  // the program keeps nothing that could be lost
    case WM_ENDSESSION:
      // The session ends: as when the application is told to end, every loop returns (a modal
      // one without its close handler) and the program ends.
      if (wparam != FALSE) PostQuit();
      return 0;
    case WM_DISPLAYCHANGE:
      // A monitor came or went, or changed its resolution.
      MonitorsChanged();
      return 0;
    case WM_SIZE:
      // The shell minimises and restores windows without a command ("show desktop", Win+M).
      if (TApplication* application = Application()) {
        if (wparam == SIZE_MINIMIZED) application->Minimize();
        if (wparam == SIZE_RESTORED && minimized_) application->Restore();
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(application_window_, message, wparam, lparam);
}

}  // namespace kirametoro
