#include "toolkit/win32/win32_drawing.h"

#include <cstdint>
#include <string>

#include "toolkit/win32/win32_text.h"

namespace kirametoro {

namespace {

// COLORREF keeps red in the lowest byte, so the channels swap places: 0xFF102030 becomes
// 0x00302010, and the alpha is dropped.
COLORREF PixelColor(std::uint32_t argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace

void GdiMeasure::Select(const TFont& face) {
  TFont regular = face;
  regular.bold = false;
  HFONT font = gdi_.Font(regular);
  // Selecting the font a context holds already is not free: Wine reads the smoothing settings
  // again at every selection.
  if (GetCurrentObject(dc_, OBJ_FONT) != font) SelectObject(dc_, font);
}

int GdiMeasure::LineHeight(const TFont& face) {
  Select(face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  return static_cast<int>(metrics.tmHeight);
}

const std::vector<int>& GdiMeasure::Advances(const TFont& face, std::string_view text) {
  Select(face);
  std::wstring wide = Widen(text);
  std::vector<int> ends(wide.size());
  SIZE size{};
  if (!wide.empty()) {
    GetTextExtentExPointW(dc_, wide.c_str(), static_cast<int>(wide.size()), 0, nullptr, ends.data(),
                          &size);
  }
  std::vector<int>& advances = advances_;
  advances.clear();
  int start = 0;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (IS_LOW_SURROGATE(wide[i])) continue;  // one character with its lead unit
    std::size_t last = i + (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() ? 1 : 0);
    advances.push_back(ends[last] - start);
    start = ends[last];
  }
  return advances;
}

bool GdiCanvas::Touches(const TRect& rect) const {
  RECT r = ToRect(rect);
  RECT common;
  return IntersectRect(&common, &r, &area_) != FALSE;
}

void GdiCanvas::Fill(const TRect& rect, TColor color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  RECT r = ToRect(rect);
  SetBkColor(dc_, ToColorRef(color));
  ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);  // a fill without a brush
}

void GdiCanvas::Text(int top, const std::vector<int>& lefts, const TFont& face,
                     std::string_view text, TColor color) {
  if (lefts.empty()) return;
  measure_.Select(face);
  std::wstring wide = Widen(text);
  // One advance per UTF-16 unit, the characters' places as the painter gives them.
  std::vector<INT> spacing;
  // Positions 10, 18, 34 for three plain characters give 8, 16, 0. A lead surrogate gets 0 and its
  // second unit carries the whole step, so the index moves on once per pair.
  std::size_t character = 0;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    bool lead = IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size();
    std::size_t next = character + 1;
    spacing.push_back(lead || next >= lefts.size() ? 0 : lefts[next] - lefts[character]);
    if (!lead) character = next;
  }
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, ToColorRef(color));
  ExtTextOutW(dc_, lefts.front(), top, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()),
              spacing.data());
}

void GdiCanvas::Image(int left, int top, const Picture& picture, std::optional<TColor> only) {
  const COLORREF ink = only ? ToColorRef(*only) : 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint32_t pixel = picture.At(x, y);
      // Alpha is only a test: 0 leaves the background, anything else paints the pixel solid,
      // without blending.
      if ((pixel >> 24) != 0) SetPixelV(dc_, left + x, top + y, only ? ink : PixelColor(pixel));
    }
  }
}

}  // namespace kirametoro
