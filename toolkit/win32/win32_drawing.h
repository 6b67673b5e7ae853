// The painter's canvas on GDI: a device context with the platform's fonts and colours.
#pragma once

#include "toolkit/win32/win32_api.h"

#include "toolkit/paint/painter.h"
#include "toolkit/win32/win32_look.h"

namespace kirametoro {

class GdiCanvas : public Canvas {
 public:
  // Paints into `area` of the device context; an empty area only measures.
  GdiCanvas(HDC dc, GdiCache& gdi, const RECT& area) : dc_(dc), gdi_(gdi), area_(area) {}

  int LineHeight(const TFont& face) override;
  std::vector<int> Advances(const TFont& face, std::string_view text) override;
  bool Touches(const TRect& rect) const override;
  void Fill(const TRect& rect, TColor color) override;
  void Text(int top, const std::vector<int>& lefts, const TFont& face, std::string_view text,
            TColor color) override;
  void Image(int left, int top, const Picture& picture) override;
  void Silhouette(int left, int top, const Picture& picture, TColor color) override;

 private:
  // The face's regular weight selected into the device context: the painter draws bold itself.
  void Select(const TFont& face);

  HDC dc_;
  GdiCache& gdi_;
  RECT area_;
};

inline RECT ToRect(const TRect& r) { return {r.left, r.top, r.left + r.width, r.top + r.height}; }

}  // namespace kirametoro
