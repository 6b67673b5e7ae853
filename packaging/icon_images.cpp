/*
 * Pads a picture to a square, then resamples that square by copying one source pixel per output
 * pixel, so no colours mix.
 */
#include "packaging/icon_images.h"

#include <algorithm>

namespace kirametoro {

QImage SquareIcon(const Picture& picture) {
  int side = std::max(picture.width, picture.height);
  QImage square(side, side, QImage::Format_ARGB32);
  square.fill(Qt::transparent);
  // An odd difference leaves the spare column at the right, or the spare row at the bottom.
  int left = (side - picture.width) / 2;
  int top = (side - picture.height) / 2;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) square.setPixel(left + x, top + y, picture.At(x, y));
  }
  return square;
}

QImage IconImage(const Picture& picture, int size) {
  QImage square = SquareIcon(picture);
  int side = square.width();
  QImage scaled(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Integer form of floor((x + 0.5) * side / size).
      int sx = (2 * x + 1) * side / (2 * size);
      // For side 32 and size 48, y = 47 gives 95 * 32 / 96 = 31, the last row.
      int sy = (2 * y + 1) * side / (2 * size);
      scaled.setPixel(x, y, square.pixel(sx, sy));
    }
  }
  return scaled;
}

}  // namespace kirametoro
