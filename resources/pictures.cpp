/*
 * Holds the program's pictures as text and numbers in the source and turns them into pixels when
 * first asked for. The icons are rows of key characters, checked against the colour legend while
 * compiling, so the code that converts them needs no error handling. The start button's glyph is
 * an outline of run lengths, from which drawings of several sizes are computed. Each finished
 * picture is a static inside its accessor, built once and shared by all callers, who get a
 * reference or pointer they do not own.
 */
#include "resources/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace kirametoro {

namespace {

// Pixels are 0xAARRGGBB; a top byte of FF is fully opaque.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The outline's rows and its run lengths are both measured on this grid, so GlyphDrawing scales
// the two by the same factor.
constexpr int kGlyphSize = 20;
// Length of the black run at the left edge of each row, top to bottom.
constexpr std::array<int, kGlyphSize> kGlyphRuns = {1,  3,  5,  6,  8, 10, 11, 13, 15, 15,
                                                    15, 13, 11, 10, 8, 6,  5,  3,  1,  0};

// Two rows short of square: code that needs a square icon has to centre it, with one empty row
// above and one below.
constexpr int kIconWidth = 32;
constexpr int kIconHeight = 30;

// An empty result means the key is not in the legend. That differs from '.', which gives a real
// colour whose value is 0. A new key needs a case here before any art can use it.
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

// The same design redrawn for the small sizes a desktop asks for, where scaling the picture
// would blur its motif: one pixel per line, the clock's hands kept, and at 16 pixels one bracket
// a side, since two would run together into stripes.
// clang-format off
constexpr std::array<std::string_view, 16> kIcon16Art = {
    "..kkkkk.........",
    ".kccbcck........",
    "kcccbccck.......",
    "kcccbccck.......",
    "kcccbbbck.......",
    "kccccccck.......",
    "kccccccck.......",
    ".kccccck........",
    "..kkkkk.........",
    ".kkkkkkkkkkkkkk.",
    "kyyyoyooooyoyyyk",
    "kyyoyoyyyyoyoyyk",
    "kyoyyoyooyoyyoyk",
    "kyyoyoyyyyoyoyyk",
    "kyyyoyooooyoyyyk",
    ".kkkkkkkkkkkkkk.",
};
// The clock is 11 pixels wide, so it has a middle column and its hands are one pixel wide. An
// empty row parts it from the bar.
constexpr std::array<std::string_view, 20> kIcon20Art = {
    "...kkkkk............",
    ".kkcckcckk..........",
    ".kcccbccck..........",
    "kccccbcccck.........",
    "kccccbcccck.........",
    "kkcccbbbbkk.........",
    "kccccccccck.........",
    "kccccccccck.........",
    ".kccccccck..........",
    ".kkcckcckk..........",
    "...kkkkk............",
    "....................",
    ".kkkkkkkkkkkkkkkkkk.",
    "kyoyyoyyooooyyoyyoyk",
    "koyyoyyoyyyyoyyoyyok",
    "koyyoyyoyooyoyyoyyok",
    "koyyoyyoyooyoyyoyyok",
    "koyyoyyoyyyyoyyoyyok",
    "kyoyyoyyooooyyoyyoyk",
    ".kkkkkkkkkkkkkkkkkk.",
};
// The clock is 14 pixels wide, so its centre falls between two columns and the hands are two
// pixels wide, as in the 32-pixel art. The bar follows with no empty row between.
constexpr std::array<std::string_view, 24> kIcon24Art = {
    "....kkkkkk..............",
    "..kkcckkcckk............",
    ".kccccbbcccck...........",
    ".kccccbbcccck...........",
    "kcccccbbccccck..........",
    "kcccccbbccccck..........",
    "kkccccbbbbbckk..........",
    "kkccccbbbbbckk..........",
    "kcccccccccccck..........",
    "kcccccccccccck..........",
    ".kcccccccccck...........",
    ".kcccccccccck...........",
    "..kkcckkcckk............",
    "....kkkkkk..............",
    ".kkkkkkkkkkkkkkkkkkkkkk.",
    "kyyyoyyoyyooooyyoyyoyyyk",
    "kyyoyyoyyoyyyyoyyoyyoyyk",
    "kyoyyoyyoyyooyyoyyoyyoyk",
    "kyoyyoyyoyoyyoyoyyoyyoyk",
    "kyoyyoyyoyoyyoyoyyoyyoyk",
    "kyoyyoyyoyyooyyoyyoyyoyk",
    "kyyoyyoyyoyyyyoyyoyyoyyk",
    "kyyyoyyoyyooooyyoyyoyyyk",
    ".kkkkkkkkkkkkkkkkkkkkkk.",
};
// clang-format on

template <std::size_t N>
constexpr bool ArtIsWellFormed(const std::array<std::string_view, N>& art, std::size_t width) {
  // This also catches a missing row: the array would fill its place with an empty string, whose
  // size is not the width.
  for (std::string_view row : art) {
    if (row.size() != width) return false;
    for (char key : row) {
      // FromArt dereferences the colour without a test, so an unknown key has to be stopped here.
      if (!IconColor(key)) return false;
    }
  }
  return true;
}
static_assert(ArtIsWellFormed(kIconArt, kIconWidth),
              "every icon row needs 32 keys from the legend");
static_assert(ArtIsWellFormed(kIcon16Art, 16) && ArtIsWellFormed(kIcon20Art, 20) &&
                  ArtIsWellFormed(kIcon24Art, 24),
              "each small icon is square, in keys from the legend");

// The glyph drawn `size` pixels square: each row's run is the described outline at that row's
// middle, between the described rows, scaled to the size.
Picture GlyphDrawing(int size) {
  // The third member stays empty until the pixels are pushed, row by row from the top.
  Picture glyph{size, size, {}};
  glyph.pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int row = 0; row < size; ++row) {
    // The middle of the output row, in described rows. At size 40, row 1 gives 1.5 * 20 / 40 - 0.5
    // = 0.25, a quarter of the way from the first run to the second. The clamp keeps the outermost
    // rows inside the table: row 0 would give -0.25.
    double y = std::clamp((row + 0.5) * kGlyphSize / size - 0.5, 0.0, kGlyphSize - 1.0);
    auto below = static_cast<std::size_t>(y);
    // On the last described row both indices are the same, so nothing is read past the table.
    std::size_t above = std::min<std::size_t>(below + 1, kGlyphSize - 1);
    double run = kGlyphRuns[below] +
                 (y - static_cast<double>(below)) * (kGlyphRuns[above] - kGlyphRuns[below]);
    // Rounds to the nearest whole pixel. For row 1 at size 40 the run is 1 + 0.25 * 2 = 1.5, which
    // scales to 3 black pixels. At size 20 the described runs come out unchanged.
    auto length = static_cast<int>(std::floor(run * size / kGlyphSize + 0.5));
    for (int x = 0; x < size; ++x) glyph.pixels.push_back(x < length ? kBlack : kWhite);
  }
  return glyph;
}

// The base drawing carries the bigger ones, in ascending size, from 1.25 to 2.5 times its side.
// Each is computed from the outline rather than stretched from the base pixels, so its slanted
// edges step at its own resolution.
Picture MakeStartButtonGlyph() {
  Picture glyph = GlyphDrawing(kGlyphSize);
  for (int size : {25, 30, 35, 40, 50}) glyph.larger.push_back(GlyphDrawing(size));
  return glyph;
}

// The width is read from the first row, which holds for the others only because the art passed the
// static_asserts above. Art added later needs its own.
template <std::size_t N>
Picture FromArt(const std::array<std::string_view, N>& art) {
  Picture picture{static_cast<int>(art.front().size()), static_cast<int>(N), {}};
  picture.pixels.reserve(art.front().size() * N);
  for (std::string_view row : art) {
    for (char key : row) picture.pixels.push_back(*IconColor(key));
  }
  return picture;
}

}  // namespace

std::uint32_t Picture::At(int x, int y) const {
  // Both coordinates are tested, not just the final index: in a picture 32 wide, x = 32 on row 0
  // would otherwise read the first pixel of row 1.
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

// The bottom left pixel names the colour. For the start button's glyph that is white, since the
// last run is 0, so a change to that run would change the result. A picture without rows makes At
// throw.
std::uint32_t TransparentColorOf(const Picture& picture) {
  return picture.At(0, picture.height - 1);
}

const Picture& ApplicationIcon() {
  static const Picture icon = FromArt(kIconArt);
  return icon;
}

// The first call builds all three drawings, whatever size it asks for. Null means there is no
// drawing of exactly that size, and the caller must choose a substitute: IconImage in
// resources/icons tries the next smaller sizes, so 22 ends at 20.
const Picture* SmallApplicationIcon(int size) {
  static const Picture icon16 = FromArt(kIcon16Art);
  static const Picture icon20 = FromArt(kIcon20Art);
  static const Picture icon24 = FromArt(kIcon24Art);
  switch (size) {
    case 16:
      return &icon16;
    case 20:
      return &icon20;
    case 24:
      return &icon24;
    default:
      return nullptr;
  }
}

}  // namespace kirametoro
