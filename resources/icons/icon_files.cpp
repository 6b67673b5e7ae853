/*
 * Encodes pictures as image files held in memory. The ICO writer first turns every picture into a
 * block of its own, a PNG or a bitmap, because the directory at the front must state each block's
 * size and position before the blocks follow. The PNG writer lays out the rows, compresses them
 * with zlib and wraps the result in checksummed chunks. PNG numbers go out high byte first, ICO
 * and bitmap numbers low byte first, so each format needs its own helpers.
 */
#include "resources/icons/icon_files.h"

#include <zlib.h>

#include <cstddef>
#include <stdexcept>

namespace kirametoro {

namespace {

// Low byte first, and bits above the lower sixteen are dropped: 0x0120 goes out as 20 01.
void Put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void PutBig32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t PixelAt(const Picture& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

void PngChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its start is taken after the
  // length is written.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBig32(out, static_cast<std::uint32_t>(crc));
}

// BITMAPINFOHEADER (height doubled: colour rows, then mask rows), BGRA rows bottom-up, then the
// 1-bit AND mask (1 = see-through), rows padded to 32 bits.
Bytes BitmapEntry(const Picture& image) {
  // The width serves for both sides, so the image must be square.
  const int size = image.width;
  Bytes out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(size));
  Put32(out, static_cast<std::uint32_t>(size * 2));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      std::uint32_t p = PixelAt(image, x, y);
      for (int shift : {0, 8, 16, 24}) out.push_back(static_cast<std::uint8_t>(p >> shift));
    }
  }
  // A mask row of 20 pixels takes (51 / 32) * 4 = 4 bytes, one of 40 pixels takes 8.
  const int row_bytes = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    Bytes row(static_cast<std::size_t>(row_bytes), 0);
    for (int x = 0; x < size; ++x) {
      // Only a pixel with alpha 0 sets its bit, the leftmost in the highest place: x = 10 sets
      // 0x20 in byte 1.
      if ((PixelAt(image, x, y) >> 24) == 0) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

Bytes PngFile(const Picture& image) {
  Bytes raw;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t p = PixelAt(image, x, y);
      // Red, green, blue, then alpha: 0xFF808000 goes out as 80 80 00 FF.
      for (int shift : {16, 8, 0, 24}) raw.push_back(static_cast<std::uint8_t>(p >> shift));
    }
  }
  // Room for the worst case; compress2 then overwrites packed_size with the bytes it used, and the
  // buffer is cut to that.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) !=
      Z_OK) {
    throw std::runtime_error("zlib could not compress the image");
  }
  packed.resize(packed_size);
  Bytes header;
  PutBig32(header, static_cast<std::uint32_t>(image.width));
  PutBig32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, no interlace
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PngChunk(out, "IHDR", header);
  PngChunk(out, "IDAT", packed);
  PngChunk(out, "IEND", {});
  return out;
}

Bytes IcoFile(const std::vector<Picture>& images) {
  std::vector<Bytes> entries;
  for (const Picture& image : images) {
    entries.push_back(image.width >= 256 ? PngFile(image) : BitmapEntry(image));
  }
  Bytes file;
  Put16(file, 0);  // reserved
  Put16(file, 1);  // an icon
  Put16(file, static_cast<unsigned>(entries.size()));
  // The blocks start after the 6-byte header and a 16-byte entry per image, at 118 for seven
  // images. They must be appended in directory order, or the offsets point at the wrong ones.
  auto offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // 0 stands for 256.
    file.push_back(static_cast<std::uint8_t>(images[i].width & 0xFF));
    file.push_back(static_cast<std::uint8_t>(images[i].height & 0xFF));
    file.push_back(0);  // no palette
    file.push_back(0);
    Put16(file, 1);   // planes
    Put16(file, 32);  // bits per pixel
    Put32(file, static_cast<std::uint32_t>(entries[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(entries[i].size());
  }
  for (const Bytes& entry : entries) file.insert(file.end(), entry.begin(), entry.end());
  return file;
}

}  // namespace kirametoro
