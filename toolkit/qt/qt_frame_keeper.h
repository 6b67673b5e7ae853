// Keeps a top-level window's frame corner where its form has it, and its client size, while the
// window manager frames and reframes the window, and tells the user's own moves from those.
#pragma once

#include <QPoint>
#include <QTimer>

#include "toolkit/form.h"

class QWidget;

namespace kirametoro {

class FrameKeeper {
 public:
  // `reports_frames`: the window manager announces the frames it draws (X11), so a reframing
  // can be waited for.
  FrameKeeper(QWidget& top, TForm& form, bool reports_frames);

  // The border drawn around the client area, for a framed or frameless style.
  TFrameExtents Extents(bool framed) const;
  // Whether the window manager's frame (or its absence) matches the style yet.
  bool FramedAs(bool framed) const;

  // Puts the frame's corner at the form's place; a resized window is always placed anew.
  void Place(bool resized);
  // The window is about to be framed or unframed: hold the corner until things are quiet.
  void StartSettling();
  // The user moves the window from here on; hidden windows settle nothing.
  void StopSettling();
  // The window moved or changed size, or its frame changed.
  void GeometryChanged();

 private:
  QPoint Corner() const;
  void PlaceCorner(QPoint at);
  void KeepCorner();
  // Asks for the form's client size again if the window manager left another one in place
  // (it may apply a border, a size and a layer that change at once in any order).
  void KeepSize();

  QWidget& top_;
  TForm& form_;
  bool reports_frames_;
  bool moving_ = false;  // our own move: its move event is no user move
  // After a show or a change between framed and frameless, Qt's requests (made from frame
  // margins it has not yet updated) and the window manager's reframing cross for a moment.
  // Until things are quiet the corner is held where the form has it and nothing is reported
  // as a user move.
  bool settling_ = false;
  QTimer settle_timer_;
  int size_requests_ = 0;                     // since the last settling started
  mutable TFrameExtents frame_{1, 20, 1, 1};  // last seen border of a titled style
};

}  // namespace kirametoro
