/*
 * Passes each drawing call on to a device canvas, with positions, sizes and faces converted by
 * scale_. Pictures also need pixels for the new size, which PictureAtSize takes from a ready
 * drawing or resamples.
 */
#include "toolkit/paint/scaled_canvas.h"

#include <cstddef>

namespace kirametoro {

bool ScaledCanvas::Touches(const TRect& rect) const {
  return device_.Touches(scale_.ToDevice(rect));
}

void ScaledCanvas::Fill(const TRect& rect, TColor color) {
  device_.Fill(scale_.ToDevice(rect), color);
}

void ScaledCanvas::Text(int top, const std::vector<int>& lefts, const TFont& face,
                        std::string_view text, TColor color) {
  std::vector<int> device_lefts;
  device_lefts.reserve(lefts.size());
  // Each edge is converted from its own place in the form, so rounding does not add up along the
  // line.
  for (int left : lefts) device_lefts.push_back(scale_.ToDevice(left));
  device_.Text(scale_.ToDevice(top), device_lefts, scale_.ToDevice(face), text, color);
}

void ScaledCanvas::Image(int left, int top, const Picture& picture, std::optional<TColor> only) {
  if (scale_.IsDesign()) {
    device_.Image(left, top, picture, only);
    return;
  }
  // The same size wherever it lies, so a drawing made for the size is found.
  device_.Image(
      scale_.ToDevice(left), scale_.ToDevice(top),
      PictureAtSize(picture, scale_.ToDevice(picture.width), scale_.ToDevice(picture.height)),
      only);
}

Picture PictureAtSize(const Picture& picture, int width, int height) {
  if (width == picture.width && height == picture.height) return picture;
  for (const Picture& drawing : picture.larger) {
    // Both sides must match exactly; a drawing of a near size is not used.
    if (drawing.width == width && drawing.height == height) return drawing;
  }
  Picture scaled{width, height, {}};
  if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0) return scaled;
  scaled.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Samples at the middle of each target pixel, in whole numbers. From 2 rows to 3, rows 0, 1, 2
    // read 0, 1, 1; the result stays below picture.height.
    int from_y = (2 * y + 1) * picture.height / (2 * height);
    for (int x = 0; x < width; ++x) {
      scaled.pixels.push_back(picture.At((2 * x + 1) * picture.width / (2 * width), from_y));
    }
  }
  return scaled;
}

}  // namespace kirametoro
