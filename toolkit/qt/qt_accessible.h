// What screen readers see. Native elements are Qt widgets with Qt's own accessible interfaces;
// the drawn ones (labels, speed buttons, bevels) have no widget, so the interface of the
// container that paints them lists each named one as a child object of its own, with a name,
// a description, a role, a state, its rectangle and, for buttons, a press action.
#pragma once

#include <QAccessibleInterface>
#include <QWidget>

#include "toolkit/accessible.h"
#include "toolkit/control.h"

namespace kirametoro {

class ContainerWidget;
class QtWindow;

// Makes Qt ask us for the interfaces of containers. Once per process; later calls do nothing.
void InstallAccessibility();

// Gives a native element's widget the element's name and description.
void ApplyAccessibleText(QWidget& widget, const TControl& element);

QAccessible::Role QtRole(AccessibleRole role);
QAccessible::State QtState(const AccessibleStates& states);
// The interface of a drawn element painted on the container, null for one without a name.
QAccessibleInterface* DrawnAccessible(ContainerWidget& container, const TControl& element);
// Replaces that interface by a fresh one and returns it. AT-SPI clients keep every state they
// read and Qt can tell only "showing" of them, never "visible": an element that starts to show
// comes as a new object, so no client keeps it as invisible.
QAccessibleInterface* RenewDrawnAccessible(ContainerWidget& container, const TControl& element);

// Tells a listening screen reader what changed in a window's accessible model (values, states,
// the focus, an alert), once the handler that changed it is done: one look after many changes.
class AccessibleAnnouncer {
 public:
  explicit AccessibleAnnouncer(QtWindow& window);
  AccessibleAnnouncer(const AccessibleAnnouncer&) = delete;
  AccessibleAnnouncer& operator=(const AccessibleAnnouncer&) = delete;
  void Schedule();
  // The window became active: after Qt's own focus event, the screen reader's focus is told
  // again where the model puts it (the strip's time, not the hidden mode button).
  void Activated();

 private:
  void Announce();
  QAccessibleInterface* InterfaceOf(const TControl* element) const;
  void Send(QAccessibleEvent& event) const;
  // An event that carries nothing but its type.
  void SendPlain(QAccessibleInterface* iface, QAccessible::Event type) const;

  QtWindow& window_;
  AccessibleTracker tracker_;
  bool pending_ = false;
};

}  // namespace kirametoro
