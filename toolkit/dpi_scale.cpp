/*
 * Converts between design and device pixels in integer arithmetic, with one floor division behind
 * both directions so that they stay exact inverses on design pixels, negative ones included.
 */
#include "toolkit/dpi_scale.h"

namespace kirametoro {

namespace {

// Rounds a quotient towards minus infinity, whatever the signs.
int FloorDiv(long long a, long long b) {
  // Division truncates towards zero, so -3 / 2 gives -1 and is lowered to -2.
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

}  // namespace

int DpiScale::ToDevice(int design) const {
  // floor(design * dpi / 96 + 1/2)
  return FloorDiv(2LL * design * dpi_ + kDesignDpi, 2LL * kDesignDpi);
}

// The size comes from the mapped edges and so depends on the position: at 144 DPI a width of 1
// becomes 2 at left 0, but 1 at left 1.
TRect DpiScale::ToDevice(const TRect& design) const {
  int left = ToDevice(design.left);
  int top = ToDevice(design.top);
  return {left, top, ToDevice(design.left + design.width) - left,
          ToDevice(design.top + design.height) - top};
}

TSize DpiScale::ToDevice(const TSize& design) const {
  return {ToDevice(design.width), ToDevice(design.height)};
}

// The -1 keeps the comparison strict: at 144 DPI device pixel 1 gives 287 / 288 = 0, where 288 /
// 288 would wrongly give 1.
int DpiScale::ToLogical(int device) const {
  // The largest p with ToDevice(p) <= device, that is p * dpi / 96 < device + 1/2.
  return FloorDiv((2LL * device + 1) * kDesignDpi - 1, 2LL * dpi_);
}

TSize DpiScale::ToLogical(const TSize& device) const {
  return {ToLogical(device.width), ToLogical(device.height)};
}

TRect DpiScale::ToLogical(const TRect& device) const {
  int left = ToLogical(device.left);
  int top = ToLogical(device.top);
  return {left, top, ToLogical(device.left + device.width) - left,
          ToLogical(device.top + device.height) - top};
}

TFont DpiScale::ToDevice(const TFont& design) const {
  TFont device = design;
  device.size = ToDevice(design.size);
  return device;
}

}  // namespace kirametoro
