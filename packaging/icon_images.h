// The application icon as the square PNG images of an icon theme.
#pragma once

#include <QImage>

#include "resources/pictures.h"

namespace kirametoro {

// The picture centred on a transparent square as wide as its longer side.
QImage SquareIcon(const Picture& picture);

// The square icon scaled to size x size, nearest neighbour: every output pixel takes the colour
// of the source pixel under its centre, so the pixel art stays crisp.
QImage IconImage(const Picture& picture, int size);

}  // namespace kirametoro
