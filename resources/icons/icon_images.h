// The application icon at every size a desktop asks for, each from the drawing made for its size
// class: the pixel drawings at 16 to 32 pixels (resources/pictures.cpp), and at 40 pixels and
// more the same design drawn from its shapes with smooth edges.
#pragma once

#include <vector>

#include "resources/pictures.h"

namespace kirametoro {

// The sizes of the Windows .ico file: what Explorer, the taskbar at each scaling and Alt+Tab ask
// for. (The theme's sizes are the build's: packaging/CMakeLists.txt.)
inline const std::vector<int> kWindowsIconSizes = {16, 20, 24, 32, 40, 48, 256};

// size x size, 0xAARRGGBB, see-through around the motif. Sizes below 40 without a pixel
// drawing of their own take the next smaller one centred (22 takes the 20-pixel drawing).
Picture IconImage(int size);

// The design drawn from its shapes at size x size, each pixel covered by 16 x 16 samples.
Picture DrawnIcon(int size);

}  // namespace kirametoro
