#include "resources/pictures.h"

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace kirametoro {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

constexpr int kGlyphSize = 20;
// Length of the black run at the left edge of each row, top to bottom.
constexpr std::array<int, kGlyphSize> kGlyphRuns = {1,  3,  5,  6,  8, 10, 11, 13, 15, 15,
                                                    15, 13, 11, 10, 8, 6,  5,  3,  1,  0};

constexpr int kIconWidth = 32;
constexpr int kIconHeight = 30;

constexpr std::optional<std::uint32_t> IconColor(char key) {
  switch (key) {
    case '.':
      return 0x00000000;  // hidden by the mask
    case 'k':
      return kBlack;
    case 'c':
      return 0xFF00FFFF;  // cyan
    case 'b':
      return 0xFF0000FF;  // blue
    case 'y':
      return 0xFFFFFF00;  // yellow
    case 'o':
      return 0xFF808000;  // dark olive
    default:
      return std::nullopt;
  }
}

// A clock in the upper left above a framed bar with the alarm window's "((", "(◎)", "))" motif.
// The clock's centre lies between pixels 8 and 9, hence the two-pixel-wide hands.
// clang-format off
constexpr std::array<std::string_view, kIconHeight> kIconArt = {
    "......kkkkkk....................",
    "....kkkkkkkkkk..................",
    "...kkkkcccckkkk.................",
    "..kkkccckkccckkk................",
    ".kkkcccccccccckkk...............",
    ".kkcccccbbccccckk...............",
    "kkkcccccbbccccckkk..............",
    "kkccccccbbcccccckk..............",
    "kkckccccbbbbbckckk..............",
    "kkckccccbbbbbckckk..............",
    "kkcccccccccccccckk..............",
    "kkkcccccccccccckkk..............",
    ".kkcccccccccccckk...............",
    ".kkkcccccccccckkk...............",
    "..kkkccckkccckkk................",
    "...kkkkcccckkkk.................",
    "....kkkkkkkkkk..................",
    "......kkkkkk....................",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    "kyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyk",
    "kyyyyoyyyoyyyyooooyyyyoyyyoyyyyk",
    "kyyyoyyyoyyyyoyyyyoyyyyoyyyoyyyk",
    "kyyoyyyoyyyyoyyooyyoyyyyoyyyoyyk",
    "kyyoyyyoyyyyoyoyyoyoyyyyoyyyoyyk",
    "kyyoyyyoyyyyoyoyyoyoyyyyoyyyoyyk",
    "kyyoyyyoyyyyoyyooyyoyyyyoyyyoyyk",
    "kyyyoyyyoyyyyoyyyyoyyyyoyyyoyyyk",
    "kyyyyoyyyoyyyyooooyyyyoyyyoyyyyk",
    "kyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyk",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
};
// clang-format on

constexpr bool IconArtIsWellFormed() {
  for (std::string_view row : kIconArt) {
    if (row.size() != kIconWidth) return false;
    for (char key : row) {
      if (!IconColor(key)) return false;
    }
  }
  return true;
}
static_assert(IconArtIsWellFormed(), "every icon row needs 32 keys from the legend");

Picture MakeStartButtonGlyph() {
  Picture glyph{kGlyphSize, kGlyphSize, {}};
  glyph.pixels.reserve(kGlyphSize * kGlyphSize);
  for (int run : kGlyphRuns) {
    for (int x = 0; x < kGlyphSize; ++x) glyph.pixels.push_back(x < run ? kBlack : kWhite);
  }
  return glyph;
}

Picture MakeApplicationIcon() {
  Picture icon{kIconWidth, kIconHeight, {}};
  icon.pixels.reserve(kIconWidth * kIconHeight);
  for (std::string_view row : kIconArt) {
    for (char key : row) icon.pixels.push_back(*IconColor(key));
  }
  return icon;
}

}  // namespace

std::uint32_t Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    throw std::out_of_range("pixel outside the picture");
  }
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
}

const Picture& StartButtonGlyph() {
  static const Picture glyph = MakeStartButtonGlyph();
  return glyph;
}

std::uint32_t TransparentColorOf(const Picture& picture) {
  return picture.At(0, picture.height - 1);
}

const Picture& ApplicationIcon() {
  static const Picture icon = MakeApplicationIcon();
  return icon;
}

}  // namespace kirametoro
