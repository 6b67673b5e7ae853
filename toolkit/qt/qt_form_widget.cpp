/*
 * Turns what Qt tells a top-level window into calls on its host. Tab presses arrive through
 * focusNextPrevChild, which Qt tries before keyPressEvent. Other keys reach the key handlers,
 * which fall back to the base class when the host does not take them.
 */
#include "toolkit/qt/qt_form_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <optional>

#include "toolkit/qt/qt_native_widgets.h"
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
  // Qt sends ActivationChange on deactivation too; only gaining activation is reported.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Host().WindowActivated();
  ContainerWidget::changeEvent(event);
}

bool FormWidget::focusNextPrevChild(bool next) {
  Host().KeyDown(next ? TKey::Tab : TKey::BackTab, false);
  // True whatever KeyDown returned, so Qt does not go on to treat the Tab as an ordinary key.
  return true;
}

namespace {

// A key that a focused child passed on: the form has heard it from the child already.
bool PassedOnByChild(const QWidget& top) {
  const QWidget* focus = QApplication::focusWidget();
  // An ignored key event climbs from child to parent, so one press would otherwise count twice.
  return focus != nullptr && focus != &top && top.isAncestorOf(focus);
}

}  // namespace

void FormWidget::keyPressEvent(QKeyEvent* event) {
  if (std::optional<TKey> key = ToolkitKey(*event); key && !PassedOnByChild(*this)) {
    if (Host().KeyDown(*key, event->isAutoRepeat())) return;
  }
  ContainerWidget::keyPressEvent(event);
}

void FormWidget::keyReleaseEvent(QKeyEvent* event) {
  if (std::optional<TKey> key = ToolkitKey(*event); key && !PassedOnByChild(*this)) {
    // A held key may send auto-repeat releases; only the real one counts.
    if (!event->isAutoRepeat() && Host().KeyUp(*key)) return;
  }
  ContainerWidget::keyReleaseEvent(event);
}

}  // namespace kirametoro
