// A widget that holds elements: the form's client area or a panel. It paints its drawn children
// in description order and reports the mouse to its window; native children lie above it.
#pragma once

#include <QWidget>

#include "toolkit/control.h"
#include "toolkit/paint/painted_places.h"
#include "toolkit/qt/qt_drawing.h"

namespace kirametoro {

class QtWindow;

class ContainerWidget : public QWidget {
  // Its own meta-object: the accessibility cache tells it from a plain QWidget by that.
  Q_OBJECT

 public:
  // `element` is the panel this widget stands for, null for the form's client area.
  ContainerWidget(QtWindow& window, const TControl* element, QWidget* parent);

  const TControl* Element() const { return element_; }
  // Repaints where the drawn child painted before and where it paints now.
  void RefreshDrawn(const TControl& child);
  void RefreshAllDrawn();
  // The cursor of the drawn child under the pointer, else the container's own.
  void UpdateCursor(const TControl* hovered);
  QtWindow& Host() const { return window_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QtWindow& window_;
  const TControl* element_;
  // Where each drawn child last painted, taken as it paints.
  PaintedPlaces places_;
};

}  // namespace kirametoro
