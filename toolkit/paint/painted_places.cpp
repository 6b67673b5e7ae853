#include "toolkit/paint/painted_places.h"

#include <algorithm>

#include "toolkit/paint/painter.h"

namespace kirametoro {

namespace {

bool Empty(const TRect& r) { return r.width <= 0 || r.height <= 0; }

// The smallest rectangle holding both; an empty one adds nothing.
TRect United(const TRect& a, const TRect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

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
  const TRect dirty = United(kept->second, now);
  kept->second = now;
  return dirty;
}

}  // namespace kirametoro
