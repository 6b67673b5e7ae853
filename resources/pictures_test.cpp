/*
 * Checks the built-in pictures pixel by pixel: how a picture is indexed, the start glyph at each
 * drawn size, and the application icon at its design size and its three small ones. The glyph
 * tests compare rows with a table of black run lengths, exactly at 20 pixels and within bounds at
 * larger sizes. The icon tests hold no reference image; they check palette, mask, closed outlines
 * and layout, so a drawing may change while those rules hold. The parameterised fixture picks the
 * icon for the size under test and repeats the same checks on each.
 */
#include "resources/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kirametoro {
namespace {

// The colours are 0xAARRGGBB with alpha FF, so a pixel equal to one of them is also known to be
// opaque.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kCyan = 0xFF00FFFF;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kDarkOlive = 0xFF808000;

std::uint32_t Alpha(std::uint32_t argb) { return argb >> 24; }

TEST(PictureAt, ReadsRowMajorFromTheTop) {
  // Three columns by two rows tell the two index orders apart: (0, 1) is index 1 * 3 + 0 = 3,
  // value 4, where column order would give 2.
  const Picture picture{3, 2, {1, 2, 3, 4, 5, 6}};
  EXPECT_EQ(picture.At(0, 0), 1u);
  EXPECT_EQ(picture.At(2, 0), 3u);
  EXPECT_EQ(picture.At(0, 1), 4u);
  EXPECT_EQ(picture.At(2, 1), 6u);
}

TEST(PictureAt, RejectsPointsOutsideThePicture) {
  const Picture picture{3, 2, {1, 2, 3, 4, 5, 6}};
  struct Case {
    const char* name;
    int x;
    int y;
  };
  // Each coordinate needs its own check: (3, 0) would give index 3, which lies inside the six
  // pixels but belongs to the next row.
  const Case cases[] = {
      {"left of column 0", -1, 0},
      {"above row 0", 0, -1},
      {"one past the last column", 3, 0},
      {"one past the last row", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(picture.At(c.x, c.y), std::out_of_range);
  }
}

TEST(TransparentColor, IsTheBottomLeftPixel) {
  // Each corner distinct, so taking the wrong corner shows.
  const Picture picture{2, 2, {10, 11, 12, 13}};
  EXPECT_EQ(TransparentColorOf(picture), 12u);
  // A default Picture is 0 x 0, so it has no bottom-left pixel to return.
  EXPECT_THROW(TransparentColorOf(Picture{}), std::out_of_range);
}

TEST(StartButtonGlyph, IsABlackTriangleOnOpaqueWhite) {
  // Black pixels from the left edge on each row. The last row has none, which keeps the
  // bottom-left pixel white; a black one there would make the triangle see-through instead of its
  // background.
  const std::array<int, 20> runs = {1,  3,  5,  6,  8, 10, 11, 13, 15, 15,
                                    15, 13, 11, 10, 8, 6,  5,  3,  1,  0};
  const Picture& glyph = StartButtonGlyph();
  ASSERT_EQ(glyph.width, 20);
  ASSERT_EQ(glyph.height, 20);
  ASSERT_EQ(glyph.pixels.size(), 400u);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const std::uint32_t expected = x < runs[y] ? kBlack : kWhite;
      ASSERT_EQ(glyph.At(x, y), expected) << "at x " << x << ", y " << y;
    }
  }
}

// Drawn anew for denser screens: the same triangle, a run of black from the left edge on each
// row, following the design's outline at the size, on white that is still see-through.
TEST(StartButtonGlyph, LargerDrawingsFollowTheOutline) {
  const std::array<int, 20> runs = {1,  3,  5,  6,  8, 10, 11, 13, 15, 15,
                                    15, 13, 11, 10, 8, 6,  5,  3,  1,  0};
  const Picture& glyph = StartButtonGlyph();
  std::vector<int> sizes;
  for (const Picture& drawing : glyph.larger) sizes.push_back(drawing.width);
  EXPECT_EQ(sizes, (std::vector<int>{25, 30, 35, 40, 50}));
  for (const Picture& drawing : glyph.larger) {
    SCOPED_TRACE(drawing.width);
    const int size = drawing.width;
    ASSERT_EQ(drawing.height, size);
    ASSERT_EQ(drawing.pixels.size(), static_cast<std::size_t>(size * size));
    EXPECT_EQ(TransparentColorOf(drawing), kWhite);
    for (int y = 0; y < size; ++y) {
      // Counts the leading black pixels; the next loop then wants white up to the right edge, so a
      // row with a gap or a second run fails.
      int run = 0;
      while (run < size && drawing.At(run, y) == kBlack) ++run;
      for (int x = run; x < size; ++x) ASSERT_EQ(drawing.At(x, y), kWhite) << x << ", " << y;
      // Between the design rows the row's middle lies between, scaled, give or take a pixel.
      const double middle = (y + 0.5) * 20 / size - 0.5;
      // Maps the row's centre back to the 20-row design. At size 40, row 10 gives 10.5 * 20 / 40 -
      // 0.5 = 4.75, between design rows 4 and 5 with runs 8 and 10. Near the top and bottom the
      // result can leave the table, hence the clamps.
      const int below = std::clamp(static_cast<int>(std::floor(middle)), 0, 19);
      const int above = std::clamp(below + 1, 0, 19);
      // Below the tip the runs shrink, so the lower row may hold the larger value. minmax returns
      // references, which stay valid here because they point into the table and not at
      // temporaries.
      const auto [low, high] = std::minmax(runs[below], runs[above]);
      // The lower bound rounds down and the upper one up, each with a pixel to spare: runs 8 and
      // 10 at size 40 allow 15 to 21.
      EXPECT_GE(run, low * size / 20 - 1) << "row " << y;
      EXPECT_LE(run, (high * size + 19) / 20 + 1) << "row " << y;
    }
  }
}

TEST(StartButtonGlyph, SeesThroughItsWhite) {
  EXPECT_EQ(TransparentColorOf(StartButtonGlyph()), kWhite);
}

// The design at 32 x 30 (parameter 32) and as redrawn for each small size.
class ApplicationIconTest : public ::testing::TestWithParam<int> {
 protected:
  // The parameter must be 32 or a size that SmallApplicationIcon draws, since its result is
  // dereferenced without a null test.
  const Picture& icon = GetParam() == 32 ? ApplicationIcon() : *SmallApplicationIcon(GetParam());

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < icon.width && y < icon.height; }
};

TEST(ApplicationIconSizes, TheDesignIs32By30AndEachSmallDrawingSquare) {
  EXPECT_EQ(ApplicationIcon().width, 32);
  EXPECT_EQ(ApplicationIcon().height, 30);
  EXPECT_EQ(ApplicationIcon().pixels.size(), 32u * 30u);
  for (int size : {16, 20, 24}) {
    const Picture* small = SmallApplicationIcon(size);
    ASSERT_NE(small, nullptr) << size;
    EXPECT_EQ(small->width, size);
    EXPECT_EQ(small->height, size);
    EXPECT_EQ(small->pixels.size(), static_cast<std::size_t>(size * size));
  }
  // 32 is null too: that width belongs to the full icon, which is not square.
  for (int size : {0, 15, 32, 48}) EXPECT_EQ(SmallApplicationIcon(size), nullptr) << size;
}

TEST_P(ApplicationIconTest, UsesOnlyItsPaletteAndAnAllOrNothingMask) {
  const std::set<std::uint32_t> palette = {kBlack, kCyan, kBlue, kYellow, kDarkOlive};
  std::set<std::uint32_t> used;
  for (std::uint32_t pixel : icon.pixels) {
    // The colour under a hidden pixel does not matter; a partial alpha such as 80 is not skipped
    // and fails below.
    if (Alpha(pixel) == 0) continue;
    EXPECT_EQ(Alpha(pixel), 0xFFu) << std::hex << pixel;
    EXPECT_TRUE(palette.contains(pixel)) << std::hex << pixel;
    used.insert(pixel);
  }
  EXPECT_EQ(used, palette) << "every colour of the picture should show";
}

TEST_P(ApplicationIconTest, HasTransparentCorners) {
  const int right = icon.width - 1;
  const int bottom = icon.height - 1;
  for (auto [x, y] :
       {std::pair{0, 0}, std::pair{right, 0}, std::pair{0, bottom}, std::pair{right, bottom}}) {
    EXPECT_EQ(Alpha(icon.At(x, y)), 0u) << "corner " << x << ", " << y;
  }
}

// The clock face and the bar are closed shapes: from inside them no step reaches the
// transparent background, and what lies inside a frame stays inside.
TEST_P(ApplicationIconTest, FaceAndBarAreClosedByTheirBlackRims) {
  const std::set<std::uint32_t> face = {kCyan, kBlue};
  const std::set<std::uint32_t> bar = {kYellow, kDarkOlive};
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const std::uint32_t here = icon.At(x, y);
      const bool in_face = face.contains(here);
      const bool in_bar = bar.contains(here);
      if (!in_face && !in_bar) continue;
      // Only the four direct neighbours count, so a rim whose black pixels touch just at their
      // corners still closes the shape.
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        SCOPED_TRACE("from " + std::to_string(x) + ", " + std::to_string(y));
        // Has to come before At, which throws outside the picture.
        ASSERT_TRUE(Inside(x + dx, y + dy)) << "the rim is missing at the picture's edge";
        const std::uint32_t next = icon.At(x + dx, y + dy);
        if (next == kBlack) continue;
        // Cyan beside blue passes, as does yellow beside dark olive; face beside bar, or either
        // beside a hidden pixel, fails.
        EXPECT_TRUE(in_face ? face.contains(next) : bar.contains(next)) << std::hex << next;
      }
    }
  }
}

TEST_P(ApplicationIconTest, ClockSitsUpperLeftAboveTheBar) {
  // The starting values lie outside the picture, so the first matching pixel replaces them.
  int clock_bottom = -1;
  int clock_right = -1;
  int bar_top = icon.height;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const std::uint32_t here = icon.At(x, y);
      if (here == kCyan || here == kBlue) {
        clock_bottom = std::max(clock_bottom, y);
        clock_right = std::max(clock_right, x);
      }
      if (here == kYellow) bar_top = std::min(bar_top, y);
    }
  }
  EXPECT_LT(clock_bottom, bar_top);
  // Integer division sets the limit: at width 32 it is 64 / 3 = 21, so the face may reach column
  // 20 at most.
  EXPECT_LT(clock_right, icon.width * 2 / 3);
}

// Test names end in the index and not the size: /0 is the 32 x 30 design, /1 the 16 pixel drawing.
INSTANTIATE_TEST_SUITE_P(Sizes, ApplicationIconTest, ::testing::Values(32, 16, 20, 24));

}  // namespace
}  // namespace kirametoro
