/*
 * Turns toolkit colours and fonts into GDI values, creating each brush, font and the measuring
 * context on first request and handing back the same handle afterwards. The cache owns the
 * handles, so callers select them but must not delete them.
 */
#include "toolkit/win32/win32_look.h"

#include "toolkit/win32/win32_faces.h"
#include "toolkit/win32/win32_text.h"

namespace kirametoro {

COLORREF ToColorRef(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  // The toolkit's red is the high byte and COLORREF's the low one: 0xFF8000 gives RGB(255, 128,
  // 0), which is 0x000080FF.
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

GdiCache::~GdiCache() {
  if (measuring_dc_ != nullptr) DeleteDC(measuring_dc_);  // its fonts are deleted after it
  for (auto& [color, brush] : brushes_) DeleteObject(brush);
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HBRUSH GdiCache::Brush(TColor color) {
  COLORREF ref = ToColorRef(color);
  // Keyed by the resolved colour, so a system colour that changes with the scheme gets a new
  // brush.
  auto found = brushes_.find(ref);
  if (found == brushes_.end()) found = brushes_.emplace(ref, CreateSolidBrush(ref)).first;
  return found->second;
}

HDC GdiCache::MeasuringDc() {
  if (measuring_dc_ == nullptr) measuring_dc_ = CreateCompatibleDC(nullptr);
  return measuring_dc_;
}

HFONT GdiCache::Font(const TFont& font) {
  auto key = std::make_tuple(font.name, font.size, font.bold);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  LOGFONTW log{};
  // Zero would ask GDI for its default height, so sizes below 1 become 1.
  log.lfHeight = -(font.size > 0 ? font.size : 1);  // negative: the character height
  log.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  log.lfCharSet = SHIFTJIS_CHARSET;
  log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  log.lfQuality = DEFAULT_QUALITY;
  log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  auto face_found = faces_.find(font.name);
  if (face_found == faces_.end())
    face_found = faces_.emplace(font.name, InstalledFace(Widen(font.name))).first;
  const std::wstring& face = face_found->second;
  // Cuts a longer name to 31 characters and the terminating null.
  lstrcpynW(log.lfFaceName, face.c_str(), LF_FACESIZE);
  HFONT made = CreateFontIndirectW(&log);
  fonts_.emplace(key, made);
  return made;
}

}  // namespace kirametoro
