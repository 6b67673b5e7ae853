// The painter's canvas on GDI: a device context with the platform's fonts and colours.
#pragma once

#include "toolkit/win32/win32_api.h"

#include "toolkit/paint/painter.h"
#include "toolkit/win32/win32_look.h"

namespace kirametoro {

// Text measured in a device context, each face in its regular weight.
class GdiMeasure : public TextMeasure {
 public:
  GdiMeasure(HDC dc, GdiCache& gdi) : dc_(dc), gdi_(gdi) {}

  int LineHeight(const TFont& face) override;
  const std::vector<int>& Advances(const TFont& face, std::string_view text) override;
  // Selects the face's regular weight into the device context: the painter draws bold itself.
  void Select(const TFont& face);

 private:
  HDC dc_;
  GdiCache& gdi_;
  std::vector<int> advances_;
};

class GdiCanvas : public Canvas {
 public:
  // Paints into `area` of the device context.
  GdiCanvas(HDC dc, GdiCache& gdi, const RECT& area)
      : Canvas(measure_), measure_(dc, gdi), dc_(dc), area_(area) {}

  bool Touches(const TRect& rect) const override;
  void Fill(const TRect& rect, TColor color) override;
  void Text(int top, const std::vector<int>& lefts, const TFont& face, std::string_view text,
            TColor color) override;
  void Image(int left, int top, const Picture& picture, std::optional<TColor> only) override;

 private:
  GdiMeasure measure_;
  HDC dc_;
  RECT area_;
};

inline RECT ToRect(const TRect& r) { return {r.left, r.top, r.left + r.width, r.top + r.height}; }

}  // namespace kirametoro
