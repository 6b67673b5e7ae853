#include "toolkit/qt/qt_pointer.h"

#include <QMouseEvent>
#include <QWidget>
#include <optional>

#include "toolkit/form.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

namespace {

std::optional<TMouseButton> ToButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return TMouseButton::mbLeft;
    case Qt::RightButton:
      return TMouseButton::mbRight;
    case Qt::MiddleButton:
      return TMouseButton::mbMiddle;
    default:
      return std::nullopt;
  }
}

}  // namespace

QPoint QtPointer::ClientPoint(QWidget& source, QPoint position) const {
  QWidget& top = window_.TopLevel();
  return &source == &top ? position : source.mapTo(&top, position);
}

void QtPointer::Press(QWidget& source, const QMouseEvent& event) {
  std::optional<TMouseButton> button = ToButton(event.button());
  if (!button) return;
  QPoint at = ClientPoint(source, event.position().toPoint());
  TControl* target = window_.Form().PointerDown(*button, at.x(), at.y());
  Over(target);
  window_.RefreshDrawn(target);
}

void QtPointer::Release(QWidget& source, const QMouseEvent& event) {
  std::optional<TMouseButton> button = ToButton(event.button());
  if (!button) return;
  // Qt hands the release to the widget that took the press; the form looks under the point.
  QPoint at = ClientPoint(source, event.position().toPoint());
  TForm& form = window_.Form();
  const TControl* pressed = form.PressedElement();
  form.PointerUp(*button, at.x(), at.y());
  Over(form.ControlAt(at.x(), at.y()));
  window_.RefreshDrawn(pressed);
}

void QtPointer::MoveOver(QWidget& source, QPoint position) {
  QPoint at = ClientPoint(source, position);
  Over(window_.Form().ControlAt(at.x(), at.y()));
}

const TControl* QtPointer::Hovered() const { return window_.Form().Hovered(); }

void QtPointer::Over(const TControl* element) {
  if (element == Hovered()) return;
  const TControl* before = window_.Form().PointerOver(element);
  // Only speed buttons look different under the pointer.
  if (before != nullptr && before->Kind() == ControlKind::SpeedButton) {
    window_.RefreshDrawn(before);
  }
  if (element != nullptr && element->Kind() == ControlKind::SpeedButton) {
    window_.RefreshDrawn(element);
  }
  window_.UpdateCursors();
}

ButtonLook QtPointer::LookOf(const TControl& element) const {
  TButtonState state = window_.Form().ButtonState(element);
  return {state.enabled, state.hot, state.down, state.focused};
}

QString QtPointer::HintAt(int x, int y) const {
  const TControl* element = window_.Form().HintAt(x, y);
  return element != nullptr ? QString::fromStdString(element->Hint()) : QString();
}

QRect QtPointer::ElementRectIn(const QWidget& container, QPoint client) const {
  const TControl* element = window_.Form().HintAt(client.x(), client.y());
  if (element == nullptr) return {};
  QWidget& top = window_.TopLevel();
  QPoint offset = &container == &top ? QPoint() : container.mapTo(&top, QPoint());
  TRect rect = element->ClientRect();
  return QRect(rect.left - offset.x(), rect.top - offset.y(), rect.width, rect.height);
}

}  // namespace kirametoro
