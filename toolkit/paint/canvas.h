// What the painter needs from a window system to draw the classic look: measured faces, filled
// rectangles, characters at given places, and pictures. A platform implements it over its own
// drawing calls and resolves the system colours below to its colour scheme.
#pragma once

#include <string_view>
#include <vector>

#include "resources/pictures.h"
#include "toolkit/types.h"

namespace kirametoro {

// The colours of a classic face and its 3-D frame, by role; the platform resolves them.
inline constexpr TColor clBtnShadow = clSystemFlag | 16;
inline constexpr TColor clGrayText = clSystemFlag | 17;
inline constexpr TColor clBtnHighlight = clSystemFlag | 20;
inline constexpr TColor cl3DDkShadow = clSystemFlag | 21;
inline constexpr TColor cl3DLight = clSystemFlag | 22;

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The height of a line in the face.
  virtual int LineHeight(const TFont& face) = 0;
  // The advance of each character (code point) of `text`, as the face spaces it on its own.
  virtual std::vector<int> Advances(const TFont& face, std::string_view text) = 0;
};

class Canvas : public TextMeasure {
 public:
  // Whether `rect` reaches into the area being painted; nothing outside it needs drawing.
  virtual bool Touches(const TRect& rect) const = 0;
  virtual void Fill(const TRect& rect, TColor color) = 0;
  // Draws the characters of `text` in the face's regular weight, the line's top edge at `top`
  // and character i's left edge at `lefts[i]`.
  virtual void Text(int top, const std::vector<int>& lefts, const TFont& face,
                    std::string_view text, TColor color) = 0;
  // The picture's pixels at (left, top); alpha 0 is see-through.
  virtual void Image(int left, int top, const Picture& picture) = 0;
  // `color` wherever the picture's pixel is not see-through.
  virtual void Silhouette(int left, int top, const Picture& picture, TColor color) = 0;
};

}  // namespace kirametoro
