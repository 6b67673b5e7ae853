// X11 matters Qt leaves to the application. Each does nothing on other platforms.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace kirametoro {

// WM_ICON_NAME of the window's native window, if it has one yet.
void SetX11IconName(QWidget& window, const QString& name);

// Reports the windows whose frame the window manager changed (_NET_FRAME_EXTENTS): Qt notes
// the new frame margins without any event, so the frame corner (QWidget::pos()) moves silently.
// The report comes before Qt has seen the change. Null off X11 and when no window manager
// announces the frame extents; install it on the application.
std::unique_ptr<QAbstractNativeEventFilter> WatchX11FrameChanges(
    std::function<void(WId window)> on_change);

}  // namespace kirametoro
