// X11 matters Qt leaves to the application. Each does nothing on other platforms.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace kirametoro {

// Sends what Qt has queued for the X server, through xcb and through Xlib.
void FlushX11();

// Whether the window has a native window on a real X server (not offscreen, not yet shown).
bool X11Live(const QWidget& window);

// Whether the left mouse button is down in the X server now (not as far as Qt has read its
// events: a tap's release may be queued already). True off X11, where Qt's word is taken.
bool X11LeftButtonHeld();

// Ends the window manager's move of the window that _NET_WM_MOVERESIZE started, if any.
void X11CancelSystemMove(QWidget& window);

// The window's size in the X server now. A window manager may let a resize request drop without
// a word (no ConfigureNotify), and Qt then believes the size it asked for. Empty off X11 or
// before the native window exists.
std::optional<QSize> X11WindowSize(QWidget& window);

// Asks the X server for this size of the window's native window even when Qt believes it has
// it already (and so would ask nothing).
void X11RequestWindowSize(QWidget& window, QSize size);

// WM_ICON_NAME of the window's native window, if it has one yet.
void SetX11IconName(QWidget& window, const QString& name);

// What the X server tells about the program's top-level windows that Qt does not pass on.
struct X11WindowReports {
  // The window manager changed the window's frame (_NET_FRAME_EXTENTS): Qt notes the new frame
  // margins without any event, so the frame corner (QWidget::pos()) moves silently. The report
  // comes before Qt has seen the change.
  std::function<void(WId window)> frame_changed;
  // Another program destroyed the window (an xkill-like tool); Qt goes on as if it were there.
  std::function<void(WId window)> destroyed;
  // The window manager asks the window to close (WM_DELETE_WINDOW: its close button, Alt+F4, a
  // taskbar's "Close", wmctrl -c). Qt ignores the request while a modal window blocks the one
  // asked, so the report takes it from Qt: it returns whether the window is the program's.
  std::function<bool(WId window)> close_requested;
};

// Null off X11; install it on the application.
std::unique_ptr<QAbstractNativeEventFilter> WatchX11Windows(X11WindowReports reports);

// Whether the running window manager announces the frames it draws (_NET_FRAME_EXTENTS).
bool X11WindowManagerReportsFrames();

}  // namespace kirametoro
