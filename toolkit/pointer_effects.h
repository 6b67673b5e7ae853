// What a pointer entry of a form changed that its platform must bring onto the screen. The form
// decides it; a platform turns it into its own repaint and cursor calls.
#pragma once

#include <array>

#include "toolkit/control.h"

namespace kirametoro {

struct PointerEffects {
  // Drawn elements that look different now, each once; null where there are fewer.
  std::array<const TControl*, 3> repaint{};
  // The element under the pointer changed, so the cursor shown may differ.
  bool hover_changed = false;

  // Adds a drawn element (a native one repaints itself; null is nothing).
  void Repaint(const TControl* element) {
    if (element == nullptr || element->HasNativeWindow()) return;
    for (const TControl*& slot : repaint) {
      if (slot == element) return;
      if (slot == nullptr) {
        slot = element;
        return;
      }
    }
  }

  template <class Each>
  void ForEachRepaint(Each&& each) const {
    for (const TControl* element : repaint) {
      if (element != nullptr) each(*element);
    }
  }
};

}  // namespace kirametoro
