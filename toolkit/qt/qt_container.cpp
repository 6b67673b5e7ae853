#include "toolkit/qt/qt_container.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QToolTip>

#include "toolkit/form.h"
#include "toolkit/qt/qt_drawing.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

ContainerWidget::ContainerWidget(QtWindow& window, const TControl* element, QWidget* parent)
    : QWidget(parent), window_(window), element_(element) {
  setMouseTracking(true);  // hover borders of flat buttons and per-element cursors
  // Extents are measured at the first paint, not here: measuring loads the fonts, and the
  // alarm window's large ones are not needed until an alarm.
}

bool ContainerWidget::IsDrawnChild(const TControl* element) const {
  return element != nullptr && element->Parent() == element_ && !element->HasNativeWindow();
}

void ContainerWidget::RefreshDrawn(const TControl& child) {
  QRect now = DrawnExtent(child);
  QRect& before = extents_[&child];
  QRegion dirty(before.united(now));
  // A progress bar paints every pixel of its rectangle (its style sheet fills it), so a change
  // beneath it cannot show; leaving it out spares its repaint (the strip's marker and digits
  // reach a few rows into it).
  for (QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (widget->isVisible() && qobject_cast<QProgressBar*>(widget) != nullptr) {
      dirty -= widget->geometry();
    }
  }
  update(dirty);
  before = now;
}

void ContainerWidget::RefreshAllDrawn() {
  extents_.clear();  // measured again as the whole container repaints
  update();
}

void ContainerWidget::UpdateCursor(const TControl* hovered) {
  const TControl* source = IsDrawnChild(hovered) ? hovered : element_;
  if (source != nullptr && source->Cursor() == TCursor::crSizeAll) {
    setCursor(Qt::SizeAllCursor);
  } else {
    unsetCursor();
  }
}

bool ContainerWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QPoint at = mapTo(window(), help->pos());
    QString hint = window_.Pointer().HintAt(at.x(), at.y());
    if (hint.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), hint, this, window_.Pointer().ElementRectIn(*this, at));
    }
    return true;
  }
  return QWidget::event(event);
}

void ContainerWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (const auto* panel = dynamic_cast<const TPanel*>(element_)) {
    DrawPanelBevel(painter, rect(), panel->BevelOuter());
  }
  // Description order: later elements paint over earlier ones.
  for (const auto& child : window_.Form().Elements()) {
    if (!IsDrawnChild(child.get()) || !child->Visible()) continue;
    // The extents kept up to date by RefreshDrawn: measuring the text anew costs a shaping.
    auto kept = extents_.find(child.get());
    if (kept == extents_.end()) kept = extents_.emplace(child.get(), DrawnExtent(*child)).first;
    if (!event->region().intersects(kept->second)) continue;
    painter.save();
    DrawElement(painter, *child, window_.Pointer().LookOf(*child), window_.GlyphOf(*child));
    painter.restore();
  }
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
