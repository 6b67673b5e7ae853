// Colours, brushes and fonts as GDI sees them: system colours from the system, fonts by face.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <map>
#include <string>
#include <tuple>

#include "toolkit/types.h"

namespace kirametoro {

// System colours (the classic face and frame's among them) from the system's colour scheme.
COLORREF ToColorRef(TColor color);

// GDI objects made once and kept for the life of the platform: a paint or a measurement selects
// them and never makes one (under Wine each font made or selected anew costs calls to the server
// and to the X resources). Fonts are keyed by face, pixel size and weight, here and nowhere else.
class GdiCache {
 public:
  GdiCache() = default;
  ~GdiCache();
  GdiCache(const GdiCache&) = delete;
  GdiCache& operator=(const GdiCache&) = delete;

  HBRUSH Brush(TColor color);
  // The size is the character height in pixels; every face takes the Japanese character set. A
  // face that is not installed is drawn by the one InstalledFace chooses, once per face.
  HFONT Font(const TFont& font);
  // A memory device context compatible with the screen, kept for measuring text: a window's own
  // context would be fetched (and its visible region asked for) at every measurement.
  HDC MeasuringDc();

 private:
  HDC measuring_dc_ = nullptr;
  std::map<COLORREF, HBRUSH> brushes_;
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
  std::map<std::string, std::wstring> faces_;  // asked for, drawn by
};

}  // namespace kirametoro
