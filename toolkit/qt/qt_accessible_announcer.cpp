// The accessible model's changes as Qt's accessibility events.
#include <QAccessible>
#include <QMetaObject>

#include "toolkit/qt/qt_accessible.h"
#include "toolkit/qt/qt_platform.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

namespace {

// Turns changes in a window's accessible model into Qt accessibility events. A request to announce
// is queued on the window's top-level widget, so changes made meanwhile share one pass; that pass
// asks the tracker for the changes, finds the Qt interface behind each and sends the matching
// event. Activation takes a shorter path that only repeats the focus. Both end in one sender,
// which picks the platform's listener or Qt itself.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The set bit names which state changed, not its new value: an element that becomes enabled and
// one that becomes disabled both give `disabled = true`.
QAccessible::State QtStateFlag(AccessibleState state) {
  QAccessible::State flag;
  switch (state) {
    case AccessibleState::Enabled:
      flag.disabled = true;
      break;
    case AccessibleState::Focusable:
      flag.focusable = true;
      break;
    case AccessibleState::Focused:
      flag.focused = true;
      break;
    case AccessibleState::Modal:
      flag.modal = true;
      break;
    case AccessibleState::Checkable:
      flag.checkable = true;
      break;
    case AccessibleState::Checked:
      flag.checked = true;
      break;
  }
  return flag;
}

}  // namespace

AccessibleAnnouncer::AccessibleAnnouncer(QtWindow& window) : window_(window) {}

void AccessibleAnnouncer::Schedule() {
  // Without a listener nothing is asked for, so no interface is made.
  if (pending_ || (!QAccessible::isActive() && !window_.Platform().Listener())) return;
  pending_ = true;
  QMetaObject::invokeMethod(
      &window_.TopLevel(),
      [this] {
        // Cleared before the pass, so a change made while announcing can queue another one.
        pending_ = false;
        Announce();
      },
      Qt::QueuedConnection);
}

void AccessibleAnnouncer::Send(QAccessibleEvent& event) const {
  // A listener takes the event in place of Qt, so an event goes to one of them, not both.
  if (const auto& listener = window_.Platform().Listener()) {
    listener(event);
  } else {
    QAccessible::updateAccessibility(&event);
  }
}

void AccessibleAnnouncer::SendPlain(QAccessibleInterface* iface, QAccessible::Event type) const {
  QAccessibleEvent event(iface, type);
  Send(event);
}

void AccessibleAnnouncer::Activated() {
  if (!QAccessible::isActive() && !window_.Platform().Listener()) return;
  QMetaObject::invokeMethod(
      &window_.TopLevel(),
      [this] {
        // The focus is read when the queued call runs, so it is the model's focus at that moment,
        // not at activation.
        const TControl* focus = AccessibleFocus(window_.Form());
        if (focus == nullptr || focus->HasNativeWindow()) return;  // Qt's event named it
        if (QAccessibleInterface* iface = InterfaceOf(focus)) SendPlain(iface, QAccessible::Focus);
      },
      Qt::QueuedConnection);
}

// A null element stands for the window itself. The result may be null, as for a drawn element its
// container does not list.
QAccessibleInterface* AccessibleAnnouncer::InterfaceOf(const TControl* element) const {
  if (element == nullptr) return QAccessible::queryAccessibleInterface(&window_.TopLevel());
  if (QWidget* widget = window_.WidgetOf(*element)) {
    return QAccessible::queryAccessibleInterface(widget);
  }
  return DrawnAccessible(window_.ContainerOf(*element), *element);
}

void AccessibleAnnouncer::Announce() {
  for (const AccessibleChange& change : tracker_.Update(window_.Form())) {
    QAccessibleInterface* iface = InterfaceOf(change.element);
    if (iface == nullptr) continue;
    switch (change.event) {
      case AccessibleEvent::NameChanged:
        SendPlain(iface, QAccessible::NameChanged);
        break;
      case AccessibleEvent::DescriptionChanged:
        SendPlain(iface, QAccessible::DescriptionChanged);
        break;
      case AccessibleEvent::ValueChanged:
        // Qt's own widgets tell their own values; a drawn element's value is its text.
        if (iface->textInterface() != nullptr && change.element != nullptr &&
            !change.element->HasNativeWindow()) {
          // The whole text is reported as replaced from position 0: "10:59" becoming "11:00"
          // removes five characters and inserts five.
          QAccessibleTextUpdateEvent event(iface, 0, Q(change.previous_value),
                                           iface->text(QAccessible::Value));
          Send(event);
        }
        break;
      case AccessibleEvent::Shown:
        if (!change.element->HasNativeWindow()) {
          // Must go out before the renewal, which deletes the interface this event points to.
          SendPlain(iface, QAccessible::ObjectDestroyed);
          // From here the old pointer is dead; the creation and show events below need the new
          // object.
          iface = RenewDrawnAccessible(window_.ContainerOf(*change.element), *change.element);
          if (iface == nullptr) break;
          SendPlain(iface, QAccessible::ObjectCreated);
        }
        SendPlain(iface, QAccessible::ObjectShow);
        break;
      case AccessibleEvent::Hidden:
        SendPlain(iface, QAccessible::ObjectHide);
        break;
      case AccessibleEvent::StateChanged: {
        // One state an event: Qt's bridge tells only the first of several.
        QAccessibleStateChangeEvent event(iface, QtStateFlag(change.state));
        Send(event);
        break;
      }
      case AccessibleEvent::Focus:
        SendPlain(iface, QAccessible::Focus);
        break;
      case AccessibleEvent::Alert:
        SendPlain(iface, QAccessible::Alert);
        break;
    }
  }
}

}  // namespace kirametoro
