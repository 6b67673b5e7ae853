/*
 * Remembers each drawn element's last rectangle, keyed by its address, so that a change yields one
 * rectangle over both the old and the new place.
 */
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
  // No old place to unite with, and try_emplace has already stored the new one.
  if (added) return now;
  const TRect dirty = United(kept->second, now);
  kept->second = now;
  return dirty;
}

}  // namespace kirametoro
