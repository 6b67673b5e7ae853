// What the toolkit needs from a window system. Three implementations stand behind it: real
// windows through Qt (toolkit/qt) and the Windows API (toolkit/win32), and a simulated desktop
// for tests (toolkit/sim). Handlers never see it; they talk to their form, its elements and the
// application.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "time/date_time.h"
#include "toolkit/control.h"
#include "toolkit/monitors.h"
#include "toolkit/timer_queue.h"
#include "toolkit/types.h"

namespace kirametoro {

class TForm;

// The native side of one form: a top-level window with the form's elements inside.
class NativeWindow {
 public:
  NativeWindow() = default;
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;
  virtual ~NativeWindow() = default;
  // The border or the stay-on-top style changed: apply the new style. The window keeps its place
  // and stays shown if it was; the toolkit runs the form's show handler afterwards.
  virtual void Rebuild(const TCreateParams& params) = 0;
  // Shows the window, brings it to the front and activates it.
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  // Puts the window at the top of the topmost layer without moving, sizing or activating it.
  virtual void PlaceInTopmostLayer() = 0;
  // The window is about to be shown modally (true), or was hidden after that (false): the
  // window system and screen readers are told it blocks the program's other windows.
  virtual void SetModal(bool modal) = 0;
  // Whether the left mouse button is down at this moment as the window system knows it: the
  // release of a press being handled may already be past.
  virtual bool LeftButtonHeld() const = 0;
  // Lets the user move the window with the held left button; returns whether a move started.
  virtual bool StartSystemMove() = 0;
  // The left button's release reached the window while the move it started may still be under
  // way (the move began too late to take that release): the move ends here.
  virtual void EndSystemMove() = 0;
  // The border drawn around the client area with the current style.
  virtual TFrameExtents FrameExtents() const = 0;

  // --- Changes, as the toolkit routes them (form_changes.cpp). Each brings one thing on the
  // screen up to date with the form or element it names; the values are read from them. ---
  // The form's caption, outer bounds, colour, or whether it takes input.
  virtual void ApplyFormCaption() = 0;
  virtual void ApplyFormBounds() = 0;
  virtual void ApplyFormColor() = 0;
  virtual void ApplyFormEnabled() = 0;
  // The keyboard focus goes where the form has it (TForm::Focused).
  virtual void ApplyFocus() = 0;
  // Every element looks again (a font, or whether the form takes input, changed).
  virtual void RefreshAll() = 0;
  // A property of an element with a native window changed; only the properties such an element
  // has come here.
  virtual void MirrorNative(const TControl& element, Property property) = 0;
  // A drawn element is painted again, where it was and where it is now.
  virtual void RepaintDrawn(const TControl& element) = 0;
  // A drawn element moved or changed size; it is painted again right after.
  virtual void DrawnMoved(const TControl& element) = 0;
  // The cursor a drawn element asks for changed.
  virtual void DrawnCursorChanged(const TControl& element) = 0;
  // Something a screen reader reads of the form may have changed.
  virtual void AccessibleChanged() = 0;
};

class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  // The local wall clock, read afresh on every call.
  virtual ClockReading ReadLocalClock() = 0;

  virtual std::unique_ptr<NativeWindow> CreateNativeWindow(TForm& form,
                                                           const TCreateParams& params) = 0;
  // The timers of the loop: the toolkit's queue, on the platform's clocks and wake-up.
  virtual TimerQueue& Timers() = 0;

  // --- The message loop; its rules are the toolkit's (platform.cpp) ---
  // Dispatches every message waiting for the thread, then returns.
  void ProcessMessages() { DispatchWaiting(); }
  // Dispatches messages, waiting while there is none, until `done` holds or a quit was posted.
  // `done` is checked after every message; loops may nest.
  void RunUntil(const std::function<bool()>& done);
  // Marks the application as ending: every loop returns, outermost included.
  void PostQuit();
  bool QuitPosted() const { return quit_posted_; }

  // The monitors of the desktop as they are now, in the window system's own order.
  virtual std::vector<TMonitor> Monitors() = 0;
  // Called whenever the monitors change (one came or went, or changed its size or place); the
  // application keeps its windows on them.
  void OnMonitorsChanged(std::function<void()> handler) { monitors_changed_ = std::move(handler); }
  // The size a line of text takes in the font: its advance width and the font's line height.
  virtual TSize MeasureText(const std::string& text, const TFont& font) = 0;
  virtual TOsVersion SystemVersion() = 0;
  // The text of the program's taskbar entry.
  virtual void SetApplicationTitle(const std::string& title) = 0;
  // The application was minimised (true) or restored: the taskbar entry shows it so. The
  // toolkit hides and shows the forms' windows itself.
  virtual void SetApplicationMinimized(bool minimized) = 0;

 protected:
  // Dispatches the messages waiting now, stopping early once a quit is posted.
  virtual void DispatchWaiting() = 0;
  // Waits for a message, then dispatches it (and what came with it). `outermost`: no handler is
  // on the stack, the program's main loop.
  virtual void WaitAndDispatch(bool outermost) = 0;
  // A loop waiting for messages must wake to see a quit posted.
  virtual void WakeUp() = 0;
  // The window system itself asked the program to end.
  void QuitReceived() { quit_posted_ = true; }
  // The window system reports a change of the monitors.
  void MonitorsChanged() {
    if (monitors_changed_) monitors_changed_();
  }

 private:
  bool quit_posted_ = false;
  int run_depth_ = 0;
  std::function<void()> monitors_changed_;
};

}  // namespace kirametoro
