/*
 * Turns Qt mouse and tooltip events into calls on the form's input in client coordinates,
 * whichever widget received them. Presses, releases and hover changes end in the window's
 * ShowPointerEffects, which takes what the form answered. Hints go the other way: the form names
 * the element under the point, and its text and rectangle go to QToolTip.
 */
#include "toolkit/qt/qt_pointer.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>
#include <optional>

#include "toolkit/form.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

namespace {

// Other buttons give no value, and Press and Release then return before the form hears of them.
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

// The source must be the top-level widget or a descendant of it, as mapTo() requires.
QPoint QtPointer::ClientPoint(const QWidget& source, QPoint position) const {
  QWidget& top = window_.TopLevel();
  return &source == &top ? position : source.mapTo(&top, position);
}

void QtPointer::Press(QWidget& source, const QMouseEvent& event) {
  std::optional<TMouseButton> button = ToButton(event.button());
  if (!button) return;
  QPoint at = ClientPoint(source, event.position().toPoint());
  window_.ShowPointerEffects(window_.Form().Input().PointerDown(*button, at.x(), at.y()));
}

void QtPointer::Release(QWidget& source, const QMouseEvent& event) {
  std::optional<TMouseButton> button = ToButton(event.button());
  if (!button) return;
  // Qt hands the release to the widget that took the press; the form looks under the point.
  QPoint at = ClientPoint(source, event.position().toPoint());
  window_.ShowPointerEffects(window_.Form().Input().PointerUp(*button, at.x(), at.y()));
}

// The form finds the element by position, so elements without a widget of their own can be hovered
// too.
void QtPointer::MoveOver(QWidget& source, QPoint position) {
  QPoint at = ClientPoint(source, position);
  Over(window_.Form().ControlAt(at.x(), at.y()));
}

const TControl* QtPointer::Hovered() const { return window_.Form().Input().Hovered(); }

void QtPointer::Over(const TControl* element) {
  window_.ShowPointerEffects(window_.Form().Input().PointerOver(element));
}

QString QtPointer::HintAt(int x, int y) const {
  const TControl* element = window_.Form().Input().HintAt(x, y);
  return element != nullptr ? QString::fromStdString(element->Hint()) : QString();
}

bool QtPointer::ShowHint(QWidget& source, const QHelpEvent& event) const {
  QPoint at = ClientPoint(source, event.pos());
  QString hint = HintAt(at.x(), at.y());
  // No element and an element with an empty hint end alike: a tip still showing is taken down.
  if (hint.isEmpty()) {
    QToolTip::hideText();
    return false;
  }
  // Qt hides the tip once the pointer leaves this rectangle, which it reads in the source's
  // coordinates.
  QToolTip::showText(event.globalPos(), hint, &source, ElementRectIn(source, at));
  return true;
}

QRect QtPointer::ElementRectIn(const QWidget& source, QPoint client) const {
  const TControl* element = window_.Form().Input().HintAt(client.x(), client.y());
  if (element == nullptr) return {};
  // The source's origin in the form: for a panel at (0, 40), an element at (10, 46) becomes (10,
  // 6).
  QPoint offset = ClientPoint(source, QPoint());
  TRect rect = element->ClientRect();
  return QRect(rect.left - offset.x(), rect.top - offset.y(), rect.width, rect.height);
}

}  // namespace kirametoro
