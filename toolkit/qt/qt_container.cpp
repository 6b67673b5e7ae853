#include "toolkit/qt/qt_container.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <optional>

#include "toolkit/form.h"
#include "toolkit/qt/qt_drawing.h"
#include "toolkit/qt/qt_platform.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

ContainerWidget::ContainerWidget(QtWindow& window, const TControl* element, QWidget* parent)
    : QWidget(parent), window_(window), element_(element) {
  setMouseTracking(true);  // hover borders of flat buttons and per-element cursors
  // Extents are measured at the first paint, not here: measuring loads the fonts, and the
  // alarm window's large ones are not needed until an alarm.
}

void ContainerWidget::RefreshDrawn(const TControl& child) {
  // Not measured while hidden: that would load the faces before the window is even mapped.
  std::optional<TRect> place = places_.Changed(window_.Platform().Texts(), child, isVisible());
  if (!place) return;
  QRegion dirty = ToQRect(*place);
  // A progress bar paints every pixel of its rectangle (its style sheet fills it), so a change
  // beneath it cannot show; leaving it out spares its repaint (the strip's marker and digits
  // reach a few rows into it).
  for (QObject* object : children()) {
    auto* bar = qobject_cast<QProgressBar*>(object);
    if (bar != nullptr && bar->isVisible()) dirty -= bar->geometry();
  }
  update(dirty);
}

void ContainerWidget::RefreshAllDrawn() {
  places_.Clear();
  update();
}

void ContainerWidget::UpdateCursor(const TControl* hovered) {
  if (window_.Form().Input().CursorOver(element_, hovered) == TCursor::crSizeAll) {
    setCursor(Qt::SizeAllCursor);
  } else {
    unsetCursor();
  }
}

bool ContainerWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    if (!window_.Pointer().ShowHint(*this, *static_cast<QHelpEvent*>(event))) event->ignore();
    return true;
  }
  return QWidget::event(event);
}

void ContainerWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QtCanvas canvas(painter, window_.Platform().Texts(), event->region());
  if (const auto* panel = As<TPanel>(element_)) {
    PaintPanelBevel(canvas, {0, 0, width(), height()}, panel->BevelOuter());
  }
  PaintDrawnChildren(canvas, window_.Form(), element_,
                     [this](const TControl& child, const TRect& extent) {
                       places_.Painted(child, extent);
                       return window_.Form().Input().ButtonState(child);
                     });
}

void ContainerWidget::mousePressEvent(QMouseEvent* event) {
  window_.Pointer().Press(*this, *event);
}

// A double click is a second press, as the system reports it to buttons.
void ContainerWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  window_.Pointer().Press(*this, *event);
}

void ContainerWidget::mouseReleaseEvent(QMouseEvent* event) {
  window_.Pointer().Release(*this, *event);
}

void ContainerWidget::mouseMoveEvent(QMouseEvent* event) {
  window_.Pointer().MoveOver(*this, event->position().toPoint());
}

void ContainerWidget::leaveEvent(QEvent* /*event*/) { window_.Pointer().Over(nullptr); }

}  // namespace kirametoro
