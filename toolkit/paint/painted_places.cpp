#include "toolkit/paint/painted_places.h"

#include "toolkit/paint/painter.h"

namespace kirametoro {

void PaintedPlaces::Painted(const TControl& element, const TRect& extent) {
  places_[&element] = extent;
}

std::optional<TRect> PaintedPlaces::Changed(TextMeasure& measure, const TControl& element,
                                            bool container_shows) {
  if (element.HasNativeWindow()) return std::nullopt;
  if (!container_shows) {
    places_.erase(&element);
    return std::nullopt;
  }
  const TRect now = PaintedExtent(measure, element);
  auto [kept, added] = places_.try_emplace(&element, now);
  if (added) return now;
  // An empty place adds nothing to the other.
  const TRect& before = kept->second;
  const TRect dirty = before.Empty() ? now : now.Empty() ? before : United(before, now);
  kept->second = now;
  return dirty;
}

}  // namespace kirametoro
