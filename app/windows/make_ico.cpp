// Build tool, run on the build machine: writes the application icon as a Windows .ico file.
//   make_ico OUTPUT.ico
// Seven images: the 32 x 30 picture on a 32 x 32 canvas, the drawings made for 16, 20 and 24
// pixels, and 40, 48 and 256 pixels scaled up from the 32. Each is a 32-bit bottom-up bitmap
// with its AND mask, as the icon resource format wants, except the 256 one, a PNG.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include <zlib.h>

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

// The picture scaled to size x size by area: each output pixel takes the mean of the source
// pixels it covers, weighted by how much of each it covers, with the covered share of opaque
// area as its alpha. Whole multiples stay crisp blocks; 40 and 48 pixels get soft edges.
Pixels Resampled(const Pixels& pixels, int from, int size) {
  Pixels out(static_cast<std::size_t>(size * size), 0);
  const double step = static_cast<double>(from) / size;
  auto overlap = [](double a0, double a1, int b) {
    return std::max(0.0, std::min(a1, b + 1.0) - std::max(a0, static_cast<double>(b)));
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double x0 = x * step, x1 = x0 + step, y0 = y * step, y1 = y0 + step;
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = static_cast<int>(y0); sy < from && sy < y1; ++sy) {
        for (int sx = static_cast<int>(x0); sx < from && sx < x1; ++sx) {
          std::uint32_t p = pixels[static_cast<std::size_t>(sy * from + sx)];
          if ((p >> 24) == 0) continue;
          double w = overlap(x0, x1, sx) * overlap(y0, y1, sy);
          r += w * ((p >> 16) & 0xFF);
          g += w * ((p >> 8) & 0xFF);
          b += w * (p & 0xFF);
          a += w;
        }
      }
      if (a <= 0) continue;
      auto channel = [a](double sum) { return static_cast<std::uint32_t>(sum / a + 0.5); };
      auto alpha = static_cast<std::uint32_t>(a / (step * step) * 255 + 0.5);
      out[static_cast<std::size_t>(y * size + x)] =
          std::min(alpha, 255u) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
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

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PngChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBig32(out, static_cast<std::uint32_t>(crc));
}

// The large image as a PNG, which icons take since Windows Vista: a bitmap of 256 x 256 would
// add a quarter of a megabyte to the program.
std::vector<std::uint8_t> PngImage(const Pixels& pixels, int size) {
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < size; ++x) {
      std::uint32_t p = pixels[static_cast<std::size_t>(y * size + x)];
      for (int shift : {16, 8, 0, 24}) raw.push_back(static_cast<std::uint8_t>(p >> shift));
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(packed_size);
  std::vector<std::uint8_t> header;
  PutBig32(header, static_cast<std::uint32_t>(size));
  PutBig32(header, static_cast<std::uint32_t>(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PngChunk(out, "IHDR", header);
  PngChunk(out, "IDAT", packed);
  PngChunk(out, "IEND", {});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
    return 2;
  }
  Pixels large = OnSquare(kirametoro::ApplicationIcon(), 32);
  // What Explorer, the taskbar at each scaling and Alt+Tab ask for.
  const std::vector<int> sizes = {16, 20, 24, 32, 40, 48, 256};
  std::vector<std::vector<std::uint8_t>> images;
  for (int size : sizes) {
    if (const kirametoro::Picture* drawn = kirametoro::SmallApplicationIcon(size)) {
      images.push_back(IconImage(OnSquare(*drawn, size), size));
    } else {
      Pixels pixels = size == 32 ? large : Resampled(large, 32, size);
      images.push_back(size == 256 ? PngImage(pixels, size) : IconImage(pixels, size));
    }
  }
  std::vector<std::uint8_t> file;
  Put16(file, 0);  // reserved
  Put16(file, 1);  // an icon
  Put16(file, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // 0 stands for 256.
    file.push_back(static_cast<std::uint8_t>(sizes[i] & 0xFF));
    file.push_back(static_cast<std::uint8_t>(sizes[i] & 0xFF));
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
