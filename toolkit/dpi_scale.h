// Geometry as designed at 96 dots per inch, on a screen of another density. The forms keep their
// described numbers; a platform whose window system counts device pixels maps them with this one
// rule on the way out (positions, sizes, font sizes) and maps pointer positions back.
#pragma once

#include "toolkit/types.h"

namespace kirametoro {

class DpiScale {
 public:
  static constexpr int kDesignDpi = 96;

  // A DPI below 1 counts as the design's.
  explicit DpiScale(int dpi = kDesignDpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}

  int Dpi() const { return dpi_; }
  bool IsDesign() const { return dpi_ == kDesignDpi; }

  // A coordinate, an edge or a length, rounded to the nearest device pixel (halves up).
  // Rectangles map edge by edge, so elements that adjoin at 96 DPI still adjoin.
  int ToDevice(int design) const;
  TRect ToDevice(const TRect& design) const;
  TSize ToDevice(const TSize& design) const;
  // The design pixel a device pixel lies in: the one whose mapped span [ToDevice(p),
  // ToDevice(p + 1)) holds it. ToLogical(ToDevice(p)) == p for every p.
  int ToLogical(int device) const;
  TSize ToLogical(const TSize& device) const;
  // Edge by edge, as ToDevice maps a rectangle.
  TRect ToLogical(const TRect& device) const;
  // The face at the character height in device pixels.
  TFont ToDevice(const TFont& design) const;

  bool operator==(const DpiScale&) const = default;

 private:
  int dpi_;
};

}  // namespace kirametoro
