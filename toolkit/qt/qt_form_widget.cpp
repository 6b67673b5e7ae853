/*
 * Passes what only a top-level window receives (close requests, moves, resizes, activation, Tab)
 * to the QtWindow behind Host().
 */
#include "toolkit/qt/qt_form_widget.h"

#include <QCloseEvent>

#include "toolkit/qt/qt_window.h"

namespace kirametoro {

FormWidget::FormWidget(QtWindow& window) : ContainerWidget(window, nullptr, nullptr) {
  setAttribute(Qt::WA_QuitOnClose, false);  // the application ends when the toolkit says so
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  Host().CloseRequested();
}

void FormWidget::moveEvent(QMoveEvent* /*event*/) { Host().GeometryChanged(); }

void FormWidget::resizeEvent(QResizeEvent* event) {
  ContainerWidget::resizeEvent(event);
  Host().GeometryChanged();
}

void FormWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Host().WindowActivated();
  ContainerWidget::changeEvent(event);
}

bool FormWidget::focusNextPrevChild(bool next) {
  Host().KeyDown(next ? TKey::Tab : TKey::BackTab, false);
  // True tells Qt the key was dealt with, whether or not the form moved its focus, so Qt does not
  // treat Tab as an unhandled key.
  return true;
}

}  // namespace kirametoro
