// The one rule that puts the 96-DPI design on a screen of another density, and back.
#include "toolkit/dpi_scale.h"

#include <gtest/gtest.h>

namespace kirametoro {
namespace {

// The densities Windows offers (100 % to 300 %), and an odd one.
constexpr int kDpis[] = {96, 120, 144, 168, 192, 240, 288, 110};

TEST(DpiScale, TheDesignDensityChangesNothing) {
  const DpiScale design;
  for (int v : {-1000, -1, 0, 1, 71, 223, 1919, 100000}) {
    EXPECT_EQ(design.ToDevice(v), v);
    EXPECT_EQ(design.ToLogical(v), v);
  }
  TFont face{"ＭＳ ゴシック", 27, clYellow, true};
  EXPECT_EQ(design.ToDevice(face), face);
  EXPECT_EQ(DpiScale(0), design) << "no DPI is the design's";
}

TEST(DpiScale, SizesRoundToTheNearestPixel) {
  struct Case {
    int dpi;
    TSize panel;     // 223 x 71
    TSize strip;     // 185 x 41
    int fixed_face;  // 27 pixels
  };
  const Case cases[] = {
      {120, {279, 89}, {231, 51}, 34},
      {144, {335, 107}, {278, 62}, 41},
      {192, {446, 142}, {370, 82}, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const DpiScale scale(c.dpi);
    EXPECT_EQ(scale.ToDevice(TSize{223, 71}), c.panel);
    EXPECT_EQ(scale.ToDevice(TSize{185, 41}), c.strip);
    EXPECT_EQ(scale.ToDevice(TFont{"ＭＳ ゴシック", 27, clYellow, false}).size, c.fixed_face);
  }
}

// A pointer on any device pixel is in the design pixel whose span it lies in, left or right of
// the origin (a monitor left of the primary one has negative coordinates).
TEST(DpiScale, EveryDevicePixelMapsBackToTheDesignPixelItLiesIn) {
  for (int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    const DpiScale scale(dpi);
    for (int p = -300; p < 300; ++p) {
      const int from = scale.ToDevice(p);
      const int to = scale.ToDevice(p + 1);
      ASSERT_LE(from, to);
      for (int device = from; device < to; ++device) ASSERT_EQ(scale.ToLogical(device), p);
      ASSERT_EQ(scale.ToLogical(from), p) << "a design pixel never vanishes at a higher DPI";
    }
  }
}

// Edges map one by one: rectangles that adjoin in the design adjoin on the screen, with no gap
// and no overlap, wherever they lie.
TEST(DpiScale, AdjoiningRectanglesStillAdjoin) {
  for (int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    const DpiScale scale(dpi);
    for (int left = -50; left < 50; ++left) {
      TRect a = scale.ToDevice(TRect{left, 3, 7, 10});
      TRect b = scale.ToDevice(TRect{left + 7, 13, 5, 1});
      ASSERT_EQ(a.left + a.width, b.left);
      ASSERT_EQ(a.top + a.height, b.top);
      ASSERT_GE(b.height, 1) << "a one-pixel line keeps at least a pixel";
    }
  }
}

}  // namespace
}  // namespace kirametoro
