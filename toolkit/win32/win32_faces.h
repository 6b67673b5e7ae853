// Which installed face draws a face the forms ask for. A Windows that is not Japanese lacks the
// Japanese system faces unless its supplementary fonts were added; GDI would then choose a face
// by the character set alone, a fixed-pitch one for both, and a face without Japanese glyphs
// where there is none.
#pragma once

#include <string>

namespace kirametoro {

// The face itself when installed; else an installed Japanese face of the same pitch, the
// system's own Japanese UI faces first; else any installed Japanese face; else the face itself.
std::wstring InstalledFace(const std::wstring& wanted);

}  // namespace kirametoro
