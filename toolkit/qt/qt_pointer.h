// The mouse over one form's window. Presses and releases at points of any of the window's
// widgets go to the form's entries at client-area points, and so does the element under the
// pointer; the form decides the hover look of speed buttons and the hint, this only shows them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include "toolkit/control.h"
#include "toolkit/qt/qt_drawing.h"

class QHelpEvent;
class QMouseEvent;
class QWidget;

namespace kirametoro {

class QtWindow;

class QtPointer {
 public:
  explicit QtPointer(QtWindow& window) : window_(window) {}

  // --- Reported by the widgets, at points of `source` ---
  void Press(QWidget& source, const QMouseEvent& event);
  void Release(QWidget& source, const QMouseEvent& event);
  void MoveOver(QWidget& source, QPoint position);
  // The pointer entered a native element, or left a container or the window (null).
  void Over(const TControl* element);

  const TControl* Hovered() const;
  // The hint to show at (x, y) of the client area; empty for none.
  QString HintAt(int x, int y) const;
  // A tooltip request at `event`'s point of `source`, a container or a native element's widget:
  // shows the form's hint there, kept while the pointer stays on its element, or hides any.
  // False when there is none, so the event goes unhandled.
  bool ShowHint(QWidget& source, const QHelpEvent& event) const;

 private:
  // The rectangle, in `source`'s coordinates, of the element whose hint shows at (x, y) of the
  // client area.
  QRect ElementRectIn(const QWidget& source, QPoint client) const;
  QPoint ClientPoint(const QWidget& source, QPoint position) const;

  QtWindow& window_;
};

}  // namespace kirametoro
