// Where each drawn element of a window last painted. A change must repaint the place an element
// leaves as well as the place it takes: a label whose text shrinks, or a button that moves,
// would otherwise leave its old pixels behind. Places are in the form's units, in the
// coordinates of the element's container, as the painter lays elements out; a platform turns
// the rectangle it is given into its own pixels and its own repaint call.
#pragma once

#include <optional>
#include <unordered_map>

#include "toolkit/control.h"
#include "toolkit/paint/canvas.h"

namespace kirametoro {

class PaintedPlaces {
 public:
  // A paint drew the element at `extent` (as PaintDrawnChildren hands it over).
  void Painted(const TControl& element, const TRect& extent);
  // The element looks different: the rectangle to repaint, where it last painted united with
  // where it paints now, which becomes its place. Nothing for an element with a native window,
  // which repaints itself, nor while its container does not show (`container_shows` false):
  // that paints all of itself when it shows, and measuring now would load faces before they
  // are needed.
  std::optional<TRect> Changed(TextMeasure& measure, const TControl& element, bool container_shows);
  // The whole window repaints: every place is taken again as the elements paint.
  void Clear() { places_.clear(); }

 private:
  std::unordered_map<const TControl*, TRect> places_;
};

}  // namespace kirametoro
