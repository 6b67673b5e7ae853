// Colours and fonts as Qt sees them: system colours resolved, font faces substituted.
#pragma once

#include <QColor>
#include <QFont>

#include "toolkit/types.h"

namespace kirametoro {

// System colours as Windows' own defaults; any other colour as it is.
QColor ToQColor(TColor color);
// "#rrggbb" for style sheets.
QString ColorName(TColor color);

// Maps the program's font faces to installed ones; QtPlatform calls it once.
void InstallFontSubstitutions();
QFont ToQFont(const TFont& font);

}  // namespace kirametoro
