#include "packaging/icon_images.h"

#include <gtest/gtest.h>

namespace kirametoro {
namespace {

// A 4 x 2 picture with a distinct opaque colour per pixel.
Picture Sample() {
  Picture picture{4, 2, {}};
  for (std::uint32_t i = 0; i < 8; ++i) picture.pixels.push_back(0xFF000000 | (i * 0x111111));
  return picture;
}

TEST(IconImages, PaddingCentresThePictureOnTransparency) {
  QImage square = SquareIcon(Sample());
  ASSERT_EQ(square.size(), QSize(4, 4));
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(qAlpha(square.pixel(x, 0)), 0);
    EXPECT_EQ(square.pixel(x, 1), Sample().At(x, 0));
    EXPECT_EQ(square.pixel(x, 2), Sample().At(x, 1));
    EXPECT_EQ(qAlpha(square.pixel(x, 3)), 0);
  }
}

TEST(IconImages, ScalingKeepsWholePixelsWithoutBlending) {
  const Picture& icon = ApplicationIcon();
  QImage square = SquareIcon(icon);
  // Whole multiples repeat each source pixel as a block.
  for (int size : {64, 128, 256}) {
    QImage image = IconImage(icon, size);
    ASSERT_EQ(image.size(), QSize(size, size));
    int factor = size / square.width();
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        ASSERT_EQ(image.pixel(x, y), square.pixel(x / factor, y / factor))
            << size << " " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(IconImage(icon, 32), square);
  // Other sizes use only colours of the picture: no smoothing, alpha fully on or off.
  for (int size : {16, 22, 24, 48}) {
    QImage image = IconImage(icon, size);
    ASSERT_EQ(image.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        QRgb pixel = image.pixel(x, y);
        ASSERT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 0xFF);
        bool found = qAlpha(pixel) == 0;
        for (std::uint32_t source : icon.pixels) found = found || source == pixel;
        ASSERT_TRUE(found) << size << " " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace kirametoro
