// Real windows on the Windows API. One thread: every window, timer and loop lives on the thread
// that created the platform.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform.h"
#include "toolkit/win32/win32_look.h"

namespace kirametoro {

class Win32Window;
class Win32TimerHost;
class TApplication;

class Win32Platform : public Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);
  ~Win32Platform() override;

  ClockReading ReadLocalClock() override;
  std::unique_ptr<NativeWindow> CreateNativeWindow(TForm& form,
                                                   const TCreateParams& params) override;
  TimerQueue& Timers() override;
  // Every display monitor (EnumDisplayMonitors), the primary one marked; it starts at 0, 0.
  std::vector<TMonitor> Monitors() override;
  // The extent of the text in the font (GetTextExtentPoint32W) and the font's line height.
  TSize MeasureText(const std::string& text, const TFont& font) override;
  // Read once at start-up from the kernel (RtlGetVersion, which no compatibility shim alters).
  TOsVersion SystemVersion() override { return version_; }
  // The title of the hidden application window, which is the taskbar entry's text.
  void SetApplicationTitle(const std::string& title) override;
  // Minimises or restores the application window, whose taskbar entry then shows it so.
  void SetApplicationMinimized(bool minimized) override;

  HINSTANCE Instance() const { return instance_; }
  // Owns every form, so that the taskbar shows the application window alone.
  HWND ApplicationWindow() const { return application_window_; }
  GdiCache& Gdi() { return gdi_; }

  // --- Called by the windows and timers ---
  void WindowCreated(Win32Window& window);
  void WindowDestroyed(Win32Window& window);
  void WindowShown(Win32Window& window);
  void WindowHidden(Win32Window& window);
  void WindowActivated(Win32Window& window) { last_active_ = &window; }

 protected:
  void DispatchWaiting() override;
  void WaitAndDispatch(bool outermost) override;
  void WakeUp() override;

 private:
  static LRESULT CALLBACK ApplicationProcedure(HWND hwnd, UINT message, WPARAM wparam,
                                               LPARAM lparam);
  LRESULT HandleApplicationMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Dispatch(const MSG& message);
  Win32Window* WindowToActivate() const;
  // The application object, reached through the main window's form.
  TApplication* Application() const;

  HINSTANCE instance_;
  HWND application_window_ = nullptr;
  TOsVersion version_;
  GdiCache gdi_;
  bool minimized_ = false;
  std::vector<Win32Window*> windows_;  // creation order
  Win32Window* last_active_ = nullptr;
  std::unique_ptr<Win32TimerHost> timers_;
};

}  // namespace kirametoro
