// What screen readers see. Native elements are Qt widgets with Qt's own accessible interfaces;
// the drawn ones (labels, speed buttons, bevels) have no widget, so the interface of the
// container that paints them lists each named one as a child object of its own, with a name,
// a description, a role, a state, its rectangle and, for buttons, a press action.
#pragma once

#include <QWidget>

#include "toolkit/control.h"

namespace kirametoro {

class ContainerWidget;

// Makes Qt ask us for the interfaces of containers. Once per process; later calls do nothing.
void InstallAccessibility();

// Gives a native element's widget the element's name and description.
void ApplyAccessibleText(QWidget& widget, const TControl& element);

// Tells a screen reader, when one listens, that a drawn element's text or hint changed: the
// value of every element that reads it out, or the element's description.
void NotifyAccessible(ContainerWidget& container, const TControl& element, Property property);

}  // namespace kirametoro
