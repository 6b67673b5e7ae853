// The icon's images as files: a PNG of one image, and a Windows .ico of several.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/pictures.h"

namespace kirametoro {

using Bytes = std::vector<std::uint8_t>;

// 8 bits a channel with alpha, no time stamp or other chunk that would change from one run to
// the next.
Bytes PngFile(const Picture& image);

// One entry per square image: a 32-bit bitmap with its AND mask, as the icon resource format
// wants, except a 256-pixel image, which goes in as a PNG (Windows Vista on), a quarter of a
// megabyte less in the program.
Bytes IcoFile(const std::vector<Picture>& images);

}  // namespace kirametoro
