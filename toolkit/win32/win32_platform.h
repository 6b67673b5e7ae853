// Real windows on the Windows API. One thread: every window, timer and loop lives on the thread
// that created the platform.
//
// What it implements of Platform, and how:
// - The local clock from GetLocalTime; the timer queue's one wake-up on a WM_TIMER (win32_timer);
//   the message loop on PeekMessage and GetMessage, woken by a message posted to the
//   application window. What a tick changes is painted and told to screen readers once the due
//   timers have ticked, straight and once, not through WM_PAINT and a posted message.
// - A hidden application window that owns every form and carries the only taskbar entry, whose
//   text is the application title; a click on it minimises and restores the whole program, or
//   activates the form the application names (TApplication::FormToActivate), as a window that
//   hid and left no window active does; its close goes where the application sends it
//   (TApplication::TaskbarClose).
// - One Win32Window per form (win32_window): a top-level window, a child window per panel and
//   system control (win32_controls), the drawn elements painted by their container through the
//   toolkit's painter on GDI (win32_paint, win32_drawing), tooltips (win32_hints), keys and
//   focus (win32_keys) and pointer messages (win32_input) turned into the form's entries.
// - Faces resolved to installed Japanese fonts where the asked ones are missing (win32_faces);
//   fonts, brushes and pens kept in one cache (GdiCache).
// - The accessible model as Microsoft Active Accessibility (win32_accessible_object), its
//   changes told by NotifyWinEvent (win32_accessible).
// - Per-monitor DPI awareness: each window lays out the forms' 96-DPI design at its monitor's DPI
//   by the toolkit's DpiScale (win32_dpi) and maps pointer positions back; the screen's size and
//   text measured for the toolkit are in the design's units.
// Departure: the strip moves itself while its press lasts (win32_input.cpp, StartSystemMove)
// instead of entering the system's move loop. Under an X window manager (Wine) that loop starts
// only once the manager hears of it, so a quick tap's release could be past and the window would
// follow the pointer with no button held; holding the pointer itself, the window always sees the
// release, and the form ends the move.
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
  // Every display monitor (EnumDisplayMonitors), the primary one marked; it starts at 0, 0. In
  // the forms' units: scaled back from the primary screen's DPI.
  std::vector<TMonitor> Monitors() override;
  // The extent of the text in the font (GetTextExtentPoint32W) and the font's line height, with
  // the font at its design size.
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
  void WindowActivated(Win32Window& window);
  // While the due timers tick, a window holds its repaints and announcements and is handed them
  // once the tick is done (Held), so that one tick costs one paint of each container and one look
  // for screen readers, without a WM_PAINT or a posted message to go through the queue.
  bool Holding() const { return holding_; }
  void Held(Win32Window& window);

 protected:
  void DispatchWaiting() override;
  void WaitAndDispatch(bool outermost) override;
  void WakeUp() override;

 private:
  static LRESULT CALLBACK ApplicationProcedure(HWND hwnd, UINT message, WPARAM wparam,
                                               LPARAM lparam);
  LRESULT HandleApplicationMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Dispatch(const MSG& message);
  // Activates the window of the form the application hands the activation to, if any.
  void ActivateForm();
  // The due timers tick, holding what the windows show until they are done.
  void Tick();
  // What the windows held is shown: before the thread waits or takes the next message.
  void ShowHeld();
  // The application object, reached through the main window's form.
  TApplication* Application() const;

  HINSTANCE instance_;
  HWND application_window_ = nullptr;
  TOsVersion version_;
  GdiCache gdi_;
  bool minimized_ = false;
  std::vector<Win32Window*> windows_;  // creation order
  bool holding_ = false;
  std::vector<Win32Window*> holding_windows_;
  std::unique_ptr<Win32TimerHost> timers_;
};

}  // namespace kirametoro
