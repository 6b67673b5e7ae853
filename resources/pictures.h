// The program's two built-in pictures: the start button's glyph and the application icon.
#pragma once

#include <cstdint>
#include <vector>

namespace kirametoro {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row-major from the top
  // The same design drawn for larger sizes, for denser screens: scaled up, its edges would step
  // unevenly.
  std::vector<Picture> larger{};

  // Throws std::out_of_range outside the picture.
  std::uint32_t At(int x, int y) const;
};

// 20 x 20, every pixel opaque: a black triangle pointing right, on white. Its larger drawings
// (25, 30, 35, 40 and 50 pixels square, for 120 to 240 DPI) follow the same outline.
const Picture& StartButtonGlyph();

// The colour drawn as see-through when the picture is put on a button: its bottom-left pixel.
// Throws std::out_of_range for an empty picture.
std::uint32_t TransparentColorOf(const Picture& picture);

// 32 x 30 with a mask: hidden pixels have alpha 00, all others alpha FF.
const Picture& ApplicationIcon();

// The icon redrawn for a small square size (16, 20 or 24 pixels), where scaling the picture would
// blur its motif; null for any other size.
const Picture* SmallApplicationIcon(int size);

}  // namespace kirametoro
