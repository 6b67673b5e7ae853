// Real windows through Qt Widgets. Expects a QApplication to exist for the platform's lifetime.
//
// What it implements of Platform, and how:
// - The local clock from the C library (clock_gettime, localtime_r); the timer queue's one
//   wake-up on a single precise QTimer (qt_timer); the message loop on Qt's event dispatcher
//   (processEvents, waiting for more), woken through the dispatcher.
// - One QtWindow per form (qt_window): a top-level widget with a widget per native element
//   (qt_native_widgets) and the drawn elements painted by their container (qt_container)
//   through the toolkit's painter on a QPainter (qt_drawing). Pointer, keys, tooltip requests
//   and close requests go to the form's entries; the form's answers come back as repaints,
//   hints, cursors and focus.
// - Text measured and shaped once per text and face (qt_shaped_texts), so both windows place
//   their characters at the pixels the classic layout gives.
// - The accessible model on Qt's accessibility, so AT-SPI on Linux (qt_accessible).
// - The primary screen's size from QScreen.
// What Qt leaves to X11, done here through xcb (qt_x11): the icon name that carries the
// application title, whether the left button is down in the server right now (a tap's release
// may already be queued), the end of a window manager's move, the window's size in the server,
// and the window manager's reframing and frame extents. Off X11 each of these does nothing.
// Departures from the system the forms describe: the window manager, not the program, decides
// minimising (each window on its own, so the application never minimises as a whole), which
// window takes the activation when one hides (TApplication::FormToActivate is not asked), and
// draws the title bars; a taskbar lists each window, and its close is that window's close
// request, not TApplication::TaskbarClose; the application title is the main window's icon
// name, as X11 taskbars read it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform.h"
#include "toolkit/qt/qt_shaped_texts.h"

#include <QtGui/qwindowdefs.h>

class QAccessibleEvent;
class QScreen;

class QAbstractNativeEventFilter;

namespace kirametoro {

class QtTimerHost;
class QuitWatcher;
class QtWindow;

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  ClockReading ReadLocalClock() override;
  std::unique_ptr<NativeWindow> CreateNativeWindow(TForm& form,
                                                   const TCreateParams& params) override;
  TimerQueue& Timers() override;
  // QGuiApplication's screens: on X11 the RandR monitors, the primary one marked.
  std::vector<TMonitor> Monitors() override;
  TSize MeasureText(const std::string& text, const TFont& font) override;
  // Not a Windows system: all zero.
  TOsVersion SystemVersion() override { return {}; }
  // On X11 the taskbar shows window titles; the application title becomes the icon name of
  // the main (first created) window.
  void SetApplicationTitle(const std::string& title) override;
  // The window manager minimises each window on its own: the application is never minimised
  // as a whole here.
  void SetApplicationMinimized(bool /*minimized*/) override {}
  const std::string& ApplicationTitle() const { return title_; }

  // The texts shaped for measuring and painting, kept for all windows.
  ShapedTexts& Texts() { return texts_; }

  // Whether the window manager reports the frames it draws (X11), so windows can wait for them.
  bool WindowManagerReportsFrames() const { return reports_frames_; }

  // Called by the windows.
  void WindowCreated(QtWindow& window);
  void WindowDestroyed(QtWindow& window);

  // Takes the accessibility events in place of Qt's bridge to a screen reader, as if one listened
  // (tests on a platform plugin without one).
  using AccessibilityListener = std::function<void(QAccessibleEvent&)>;
  void SetAccessibilityListener(AccessibilityListener listener) {
    accessibility_listener_ = std::move(listener);
  }
  const AccessibilityListener& Listener() const { return accessibility_listener_; }

 protected:
  void DispatchWaiting() override;
  void WaitAndDispatch(bool outermost) override;
  void WakeUp() override;

 private:
  AccessibilityListener accessibility_listener_;
  QtWindow* WindowOf(WId window_id) const;
  // Follows every screen's size and place; the changes of one moment are reported once.
  void WatchScreens();
  void WatchScreen(QScreen* screen);
  void ScheduleMonitorsChanged();

  std::unique_ptr<QtTimerHost> timers_;
  ShapedTexts texts_;
  std::string title_;
  QtWindow* main_window_ = nullptr;
  std::vector<QtWindow*> windows_;
  bool reports_frames_ = false;
  bool monitors_change_pending_ = false;
  std::unique_ptr<QAbstractNativeEventFilter> window_watcher_;  // X11 only
  std::unique_ptr<QuitWatcher> quit_watcher_;
};

}  // namespace kirametoro
