// The painter's canvas at another density: the painter draws the 96-DPI design, this canvas puts
// it on a device canvas in device pixels. Text is laid out in the design's units (measured at the
// design size, so a line breaks and centres alike at every density) and drawn in the face at
// its device size, each character where its design place maps to; a picture is drawn by its
// drawing made for the device size when it has one, else scaled pixel by pixel, never blurred.
#pragma once

#include "toolkit/dpi_scale.h"
#include "toolkit/paint/canvas.h"

namespace kirametoro {

class ScaledCanvas : public Canvas {
 public:
  // `device` measures a face at the size it is given, which for the painter's faces is the
  // design size.
  ScaledCanvas(Canvas& device, DpiScale scale)
      : Canvas(device.Measure()), device_(device), scale_(scale) {}

  bool Touches(const TRect& rect) const override;
  void Fill(const TRect& rect, TColor color) override;
  void Text(int top, const std::vector<int>& lefts, const TFont& face, std::string_view text,
            TColor color) override;
  void Image(int left, int top, const Picture& picture, std::optional<TColor> only) override;

 private:
  Canvas& device_;
  DpiScale scale_;
};

// The picture at `width` x `height`: the drawing of that size among its larger drawings, else
// its nearest pixels.
Picture PictureAtSize(const Picture& picture, int width, int height);

}  // namespace kirametoro
