// Build tool, run on the build machine: writes the application icon as a Windows .ico file.
//   make_ico OUTPUT.ico
// Two images: the 32 x 30 picture on a 32 x 32 canvas, and a 16 x 16 one averaged down from it.
// Each is a 32-bit bottom-up bitmap with its AND mask, as the icon resource format wants.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "resources/pictures.h"

namespace {

using Pixels = std::vector<std::uint32_t>;  // 0xAARRGGBB, rows from the top

Pixels OnSquare(const kirametoro::Picture& picture, int size) {
  Pixels square(static_cast<std::size_t>(size * size), 0);
  int top = (size - picture.height) / 2;
  int left = (size - picture.width) / 2;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      square[static_cast<std::size_t>((top + y) * size + left + x)] = picture.At(x, y);
    }
  }
  return square;
}

// Each 2 x 2 block becomes one pixel: the mean of its opaque pixels, opaque if half are.
Pixels Halved(const Pixels& pixels, int size) {
  int half = size / 2;
  Pixels out(static_cast<std::size_t>(half * half), 0);
  for (int y = 0; y < half; ++y) {
    for (int x = 0; x < half; ++x) {
      unsigned r = 0, g = 0, b = 0, opaque = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          std::uint32_t p = pixels[static_cast<std::size_t>((2 * y + dy) * size + 2 * x + dx)];
          if ((p >> 24) == 0) continue;
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
          ++opaque;
        }
      }
      if (opaque >= 2) {
        out[static_cast<std::size_t>(y * half + x)] =
            0xFF000000u | (r / opaque) << 16 | (g / opaque) << 8 | (b / opaque);
      }
    }
  }
  return out;
}

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// BITMAPINFOHEADER (height doubled: colour rows, then mask rows), BGRA rows bottom-up, then the
// 1-bit AND mask (1 = see-through), rows padded to 32 bits.
std::vector<std::uint8_t> IconImage(const Pixels& pixels, int size) {
  std::vector<std::uint8_t> out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(size));
  Put32(out, static_cast<std::uint32_t>(size * 2));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      std::uint32_t p = pixels[static_cast<std::size_t>(y * size + x)];
      out.push_back(static_cast<std::uint8_t>(p & 0xFF));
      out.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFF));
      out.push_back(static_cast<std::uint8_t>(p >> 24));
    }
  }
  int row_bytes = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(row_bytes), 0);
    for (int x = 0; x < size; ++x) {
      if ((pixels[static_cast<std::size_t>(y * size + x)] >> 24) == 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
    return 2;
  }
  Pixels large = OnSquare(kirametoro::ApplicationIcon(), 32);
  std::vector<std::vector<std::uint8_t>> images = {IconImage(large, 32),
                                                   IconImage(Halved(large, 32), 16)};
  const int sizes[] = {32, 16};
  std::vector<std::uint8_t> file;
  Put16(file, 0);  // reserved
  Put16(file, 1);  // an icon
  Put16(file, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    file.push_back(static_cast<std::uint8_t>(sizes[i]));
    file.push_back(static_cast<std::uint8_t>(sizes[i]));
    file.push_back(0);  // no palette
    file.push_back(0);
    Put16(file, 1);   // planes
    Put16(file, 32);  // bits per pixel
    Put32(file, static_cast<std::uint32_t>(images[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) {
    std::fprintf(stderr, "make_ico: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
