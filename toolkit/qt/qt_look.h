// Colours and fonts as Qt sees them: system colours resolved, font faces substituted.
#pragma once

#include <QColor>
#include <QFont>

#include "toolkit/types.h"

namespace kirametoro {

// What ToQColor makes of the system colours of a classic face and frame (clBtnFace,
// clBtnHighlight, cl3DLight, clBtnShadow, cl3DDkShadow, clGrayText): Windows' own defaults.
inline constexpr TColor kFaceColor = 0xF0F0F0;
inline constexpr TColor kHighlightColor = 0xFFFFFF;
inline constexpr TColor kLightColor = 0xE3E3E3;
inline constexpr TColor kShadowColor = 0xA0A0A0;
inline constexpr TColor kDarkShadowColor = 0x696969;
inline constexpr TColor kGrayTextColor = 0x6D6D6D;

QColor ToQColor(TColor color);
// "#rrggbb" for style sheets.
QString ColorName(TColor color);

// Maps the program's font faces to installed ones; QtPlatform calls it once.
void InstallFontSubstitutions();
QFont ToQFont(const TFont& font);

}  // namespace kirametoro
