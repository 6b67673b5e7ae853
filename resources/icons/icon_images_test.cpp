#include "resources/icons/icon_images.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "resources/icons/icon_files.h"

namespace kirametoro {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kCyan = 0xFF00FFFF;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kDarkOlive = 0xFF808000;

std::uint32_t Alpha(std::uint32_t argb) { return argb >> 24; }

std::uint32_t At(const Picture& image, int x, int y) { return image.At(x, y); }

// The colour of the icon's palette nearest to the pixel under a point of the design, given in
// units of the 32-pixel square (0 where it is mostly see-through): a smooth edge may tint the
// pixel next to it.
std::uint32_t PaletteColorAt(const Picture& image, double x, double y) {
  double unit = image.width / 32.0;
  std::uint32_t pixel = image.At(static_cast<int>(x * unit), static_cast<int>(y * unit));
  if (Alpha(pixel) < 128) return 0;
  std::uint32_t nearest = 0;
  int best = 1 << 30;
  for (std::uint32_t color : {kBlack, kCyan, kBlue, kYellow, kDarkOlive}) {
    int distance = 0;
    for (int shift : {16, 8, 0}) {
      distance += std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                           static_cast<int>((color >> shift) & 0xFF));
    }
    if (distance < best) {
      best = distance;
      nearest = color;
    }
  }
  return nearest;
}

TEST(IconImages, TheSmallSizesAreTheirPixelDrawingsCentred) {
  struct Case {
    int size;
    const Picture& drawing;
  };
  const Case cases[] = {
      {16, *SmallApplicationIcon(16)}, {20, *SmallApplicationIcon(20)},
      {22, *SmallApplicationIcon(20)}, {24, *SmallApplicationIcon(24)},
      {32, ApplicationIcon()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Picture image = IconImage(c.size);
    ASSERT_EQ(image.width, c.size);
    ASSERT_EQ(image.height, c.size);
    int left = (c.size - c.drawing.width) / 2, top = (c.size - c.drawing.height) / 2;
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) {
        bool inside =
            x >= left && y >= top && x < left + c.drawing.width && y < top + c.drawing.height;
        ASSERT_EQ(At(image, x, y), inside ? c.drawing.At(x - left, y - top) : 0u) << x << "," << y;
      }
    }
  }
}

// Each part of the design in its colour at every drawn size, and in the 32-pixel drawing: the
// large sizes are the same icon.
TEST(IconImages, TheDrawnSizesShowTheDesignOfThePixelDrawing) {
  struct Point {
    const char* part;
    double x, y;  // in units of the 32-pixel square
    std::uint32_t color;
  };
  const Point points[] = {
      {"outside the clock", 20.5, 5.5, 0},
      {"the clock's rim, left", 0.5, 10.5, kBlack},
      {"the clock's face", 5.5, 13.5, kCyan},
      {"the hand to twelve", 9.5, 7.5, kBlue},
      {"the hand to three", 12.5, 10.5, kBlue},
      {"the tick at nine", 3.5, 10.5, kBlack},
      {"the bar's frame", 16.5, 19.5, kBlack},
      {"the bar's field", 8.5, 29.5, kYellow},
      {"the outer left bracket", 3.5, 25.5, kDarkOlive},
      {"the inner right bracket", 24.5, 25.5, kDarkOlive},
      {"the ring", 12.5, 25.5, kDarkOlive},
      {"inside the ring", 16.2, 25.2, kYellow},
  };
  for (int size : {32, 40, 48, 64, 128, 256}) {
    Picture image = IconImage(size);
    ASSERT_EQ(image.width, size);
    for (const Point& point : points) {
      EXPECT_EQ(PaletteColorAt(image, point.x, point.y), point.color)
          << size << " px, " << point.part;
    }
  }
}

// Not the 32-pixel drawing blown up: where the clock's rim runs at 45 degrees its edge goes
// through many shades of alpha, where a blown-up 32 would step in opaque blocks of 8.
TEST(IconImages, TheLargeSizesHaveSmoothEdges) {
  for (int size : {48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    Picture image = IconImage(size);
    int partly = 0;
    for (std::uint32_t pixel : image.pixels) partly += Alpha(pixel) > 0 && Alpha(pixel) < 255;
    EXPECT_GT(partly, size) << "pixels partly covered";
  }
  Picture image = IconImage(256);
  // The rim's outer edge at 45 degrees up and left of the clock's centre (9, 10 in units, 72, 80
  // in pixels; radius 9 units, 72 pixels) lies near (21, 29).
  std::set<std::uint32_t> shades;
  for (int y = 19; y < 40; ++y) {
    for (int x = 11; x < 32; ++x) {
      std::uint32_t alpha = Alpha(At(image, x, y));
      if (alpha > 0 && alpha < 255) shades.insert(alpha);
    }
  }
  EXPECT_GE(shades.size(), 16u) << "shades of alpha on the rim's diagonal edge";
}

TEST(IconFiles, APngReadsBackAsTheImage) {
  Picture image = IconImage(48);
  Bytes png = PngFile(image);
  QImage read = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
  ASSERT_FALSE(read.isNull());
  read = read.convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(read.width(), 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) ASSERT_EQ(read.pixel(x, y), At(image, x, y)) << x << "," << y;
  }
}

// The .ico holds the same image of each size as the theme: one drawing, one tool.
TEST(IconFiles, TheIcoHoldsTheImageOfEachSize) {
  std::vector<Picture> images;
  for (int size : kWindowsIconSizes) images.push_back(IconImage(size));
  Bytes ico = IcoFile(images);
  QByteArray bytes(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size()));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "ICO");
  ASSERT_EQ(reader.imageCount(), static_cast<int>(images.size())) << "Qt's ico reader";
  for (int i = 0; i < reader.imageCount(); ++i) {
    const Picture& image = images[static_cast<std::size_t>(i)];
    SCOPED_TRACE(image.width);
    ASSERT_TRUE(reader.jumpToImage(i));
    QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.width(), image.width);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        std::uint32_t want = At(image, x, y);
        // See-through pixels may read back with any colour.
        if (Alpha(want) == 0) {
          ASSERT_EQ(qAlpha(read.pixel(x, y)), 0) << x << "," << y;
        } else {
          ASSERT_EQ(read.pixel(x, y), want) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kirametoro
