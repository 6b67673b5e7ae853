#include "toolkit/qt/qt_frame_keeper.h"

#include <QWidget>
#include <QWindow>
#include <optional>

#include "toolkit/qt/qt_x11.h"

namespace kirametoro {

namespace {

// Quiet time after which a reframed window is taken to be settled.
constexpr int kSettleMs = 300;
// A window manager that keeps refusing the size is not asked forever.
constexpr int kMaxSizeRequests = 3;

}  // namespace

FrameKeeper::FrameKeeper(QWidget& top, TForm& form, bool reports_frames)
    : top_(top), form_(form), reports_frames_(reports_frames) {
  settle_timer_.setSingleShot(true);
  settle_timer_.setInterval(kSettleMs);
  QObject::connect(&settle_timer_, &QTimer::timeout, [this] {
    settling_ = false;
    if (!top_.isVisible()) return;
    KeepSize();
    KeepCorner();
  });
}

TFrameExtents FrameKeeper::Extents(bool framed) const {
  if (!framed) return {};
  QWindow* handle = top_.windowHandle();
  if (handle != nullptr && handle->isVisible()) {
    QMargins seen = handle->frameMargins();
    // Until the window manager has framed the window, Qt reports no border at all.
    if (!seen.isNull()) frame_ = {seen.left(), seen.top(), seen.right(), seen.bottom()};
  }
  return frame_;
}

bool FrameKeeper::FramedAs(bool framed) const {
  QWindow* handle = top_.windowHandle();
  bool has_frame = handle != nullptr && !handle->frameMargins().isNull();
  return has_frame == framed;
}

void FrameKeeper::Place(bool resized) {
  QPoint at(form_.Left(), form_.Top());
  if (resized || Corner() != at) PlaceCorner(at);
}

void FrameKeeper::StartSettling() {
  if (!reports_frames_) return;  // nothing reframes behind our back
  settling_ = true;
  size_requests_ = 0;
  settle_timer_.start();
}

void FrameKeeper::StopSettling() {
  settling_ = false;
  settle_timer_.stop();
}

void FrameKeeper::GeometryChanged() {
  if (moving_ || !top_.isVisible()) return;
  if (settling_) {
    settle_timer_.start();
    KeepCorner();
    return;
  }
  bool wrong_size = top_.size() != QSize(form_.ClientWidth(), form_.ClientHeight());
  if (wrong_size && reports_frames_ && size_requests_ < kMaxSizeRequests) {
    // A late change of the window manager's: wait until it is quiet, then ask again.
    settling_ = true;
    settle_timer_.start();
    return;
  }
  QPoint at = Corner();
  if (at.x() != form_.Left() || at.y() != form_.Top()) form_.NativeMoved(at.x(), at.y());
}

void FrameKeeper::KeepSize() {
  QSize wanted(form_.ClientWidth(), form_.ClientHeight());
  QWindow* handle = top_.windowHandle();
  if (handle == nullptr || size_requests_ >= kMaxSizeRequests) return;
  if (top_.size() != wanted) {
    // Through the native window: the widget takes a request for the size it believes it has
    // (its fixed size) as nothing to do.
    handle->resize(wanted);
  } else if (std::optional<QSize> actual = X11WindowSize(top_); actual && *actual != wanted) {
    // Qt believes the size it asked for, but the window manager dropped the request (icewm
    // does while it reframes the window, when the old size limits still hold).
    X11RequestWindowSize(top_, wanted);
  } else {
    return;
  }
  ++size_requests_;
  // Look again once it is quiet: a request dropped without a word brings no event.
  settling_ = true;
  settle_timer_.start();
}

QPoint FrameKeeper::Corner() const {
  // The native window's frame margins are fresh once Qt has handled the window manager's
  // notification; the widget's own copy may lag behind.
  if (QWindow* handle = top_.windowHandle()) return handle->framePosition();
  return top_.pos();
}

void FrameKeeper::PlaceCorner(QPoint at) {
  moving_ = true;
  QWindow* handle = top_.windowHandle();
  if (handle != nullptr && handle->isVisible()) {
    // The client area's place from the native window's current margins: QWidget::move()
    // would use the widget's copy, which may still hold the previous style's frame.
    QMargins frame = handle->frameMargins();
    handle->setPosition(at + QPoint(frame.left(), frame.top()));
  } else {
    top_.move(at);  // a hidden top-level's position includes the frame
  }
  moving_ = false;
}

void FrameKeeper::KeepCorner() { Place(false); }

}  // namespace kirametoro
