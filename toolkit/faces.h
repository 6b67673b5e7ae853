// The two Japanese system faces the windows ask for, and the faces that stand in for them where
// the system has none: the IPA Gothic pair (fonts-ipafont-gothic) is the same kind of pair. The
// Qt platform substitutes them; the Wine tests map them in their prefix's registry, reading them
// from this file (tests/wine/make_prefix.sh), so each stays on one line.
#pragma once

namespace kirametoro {

inline constexpr const char* kGothic = "ＭＳ ゴシック";     // fixed pitch
inline constexpr const char* kPGothic = "ＭＳ Ｐゴシック";  // proportional

struct TFaceStandIn {
  const char* face;
  const char* stand_in;
};
inline constexpr TFaceStandIn kFaceStandIns[] = {{kGothic, "IPAGothic"}, {kPGothic, "IPAPGothic"}};

}  // namespace kirametoro
