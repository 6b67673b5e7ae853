#include "resources/icons/icon_images.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace kirametoro {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kCyan = 0xFF00FFFF;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kDarkOlive = 0xFF808000;
constexpr std::uint32_t kNone = 0;

// The design in units of the 32-pixel drawing on its 32 x 32 square: x to the right, y down.
constexpr double kClockX = 9, kClockY = 10;
constexpr double kMotifX = 16, kMotifY = 25;  // the centre of "(◎)" in the bar
constexpr double kBracketRadius = 4.06;       // through the drawing's bracket pixels

struct Box {
  double left, top, right, bottom;
  bool Holds(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The design drawn at one size. Drawn for that size: the straight edges (hands, ticks, the
// bar) lie on whole pixels and the lines are a whole number of pixels wide, so they stay sharp;
// only the round edges are smoothed.
class Design {
 public:
  explicit Design(int size)
      : unit_(size / 32.0), half_stroke_(std::fmax(1.0, std::round(unit_)) / 2 / unit_) {}

  // The colour at a point in units, painted back to front.
  std::uint32_t ColorAt(double x, double y) const {
    std::uint32_t color = kNone;
    // The clock: a black rim, a cyan face, four ticks and two blue hands at three o'clock.
    double from_centre = std::hypot(x - kClockX, y - kClockY);
    if (from_centre < 9) color = kBlack;
    if (from_centre < 7) color = kCyan;
    const Box ticks[] = {{8, 4, 10, 5}, {8, 15, 10, 16}, {3, 9, 4, 11}, {14, 9, 15, 11}};
    for (const Box& tick : ticks) {
      if (Snapped(tick).Holds(x, y)) color = kBlack;
    }
    if (Snapped({8, 6, 10, 11}).Holds(x, y) || Snapped({8, 9, 13, 11}).Holds(x, y)) {
      color = kBlue;
    }
    // The bar: a black frame round a yellow field with "((", "(◎)" and "))" in dark olive.
    if (InRoundedBox(Snapped({0, 19, 32, 31}), 1.5, x, y)) color = kBlack;
    const Box field = Snapped({0, 19, 32, 31}, 1);
    if (InRoundedBox(field, 0.5, x, y)) {
      color = kYellow;
      bool motif = OnCircle(kMotifX, kMotifY, 3.5, x, y) || OnCircle(kMotifX, kMotifY, 1.5, x, y);
      for (double offset : {0.0, 4.0}) {
        double inner = 3.5 + kBracketRadius + offset;  // the centre of a left bracket's circle
        motif = motif || OnBracket(inner, true, x, y) || OnBracket(32 - inner, false, x, y);
      }
      if (motif) color = kDarkOlive;
    }
    return color;
  }

 private:
  double Snap(double units) const { return std::round(units * unit_) / unit_; }

  // The box with its edges on whole pixels, inset by that many whole pixels.
  Box Snapped(const Box& box, int inset = 0) const {
    double in = inset / unit_ * std::fmax(1.0, std::round(unit_));
    return {Snap(box.left) + in, Snap(box.top) + in, Snap(box.right) - in, Snap(box.bottom) - in};
  }

  // A rectangle with rounded corners of the given radius.
  static bool InRoundedBox(const Box& box, double radius, double x, double y) {
    if (!box.Holds(x, y)) return false;
    double cx = std::fmin(std::fmax(x, box.left + radius), box.right - radius);
    double cy = std::fmin(std::fmax(y, box.top + radius), box.bottom - radius);
    return std::hypot(x - cx, y - cy) <= radius;
  }

  bool OnCircle(double cx, double cy, double radius, double x, double y) const {
    return std::fabs(std::hypot(x - cx, y - cy) - radius) < half_stroke_;
  }

  // One of the alarm window's brackets: an arc on the side away from its centre (opening to
  // the right when left is true, as "(").
  bool OnBracket(double cx, bool left, double x, double y) const {
    if (std::fabs(y - kMotifY) >= 4 || (left ? x >= cx : x <= cx)) return false;
    return OnCircle(cx, kMotifY, kBracketRadius, x, y);
  }

  double unit_;         // pixels per unit
  double half_stroke_;  // half a line's width, in units: one pixel at 32
};

// The picture centred on a see-through size x size square.
Picture OnSquare(const Picture& picture, int size) {
  Picture square{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size), 0)};
  int top = (size - picture.height) / 2;
  int left = (size - picture.width) / 2;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      square.pixels[static_cast<std::size_t>((top + y) * size + left + x)] = picture.At(x, y);
    }
  }
  return square;
}

}  // namespace

Picture DrawnIcon(int size) {
  constexpr int kSamples = 16;
  Picture icon{size, size, {}};
  icon.pixels.reserve(static_cast<std::size_t>(size * size));
  const double unit = 32.0 / size;
  const Design design(size);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // Mean colour of the covered samples, and the covered share as alpha.
      std::uint32_t covered = 0, red = 0, green = 0, blue = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          std::uint32_t color = design.ColorAt((px + (sx + 0.5) / kSamples) * unit,
                                               (py + (sy + 0.5) / kSamples) * unit);
          if (color == kNone) continue;
          ++covered;
          red += (color >> 16) & 0xFF;
          green += (color >> 8) & 0xFF;
          blue += color & 0xFF;
        }
      }
      if (covered == 0) {
        icon.pixels.push_back(0);
        continue;
      }
      auto mean = [covered](std::uint32_t sum) { return (sum + covered / 2) / covered; };
      std::uint32_t alpha = (covered * 255 + kSamples * kSamples / 2) / (kSamples * kSamples);
      icon.pixels.push_back(alpha << 24 | mean(red) << 16 | mean(green) << 8 | mean(blue));
    }
  }
  return icon;
}

Picture IconImage(int size) {
  if (size >= 40) return DrawnIcon(size);
  if (size >= 32) return OnSquare(ApplicationIcon(), size);
  for (int drawn = size; drawn >= 16; --drawn) {
    if (const Picture* small = SmallApplicationIcon(drawn)) return OnSquare(*small, size);
  }
  return DrawnIcon(size);
}

}  // namespace kirametoro
