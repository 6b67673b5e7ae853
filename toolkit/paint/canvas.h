// What the painter needs from a window system to draw the classic look: measured faces, filled
// rectangles, characters at given places, and pictures. A platform implements it over its own
// drawing calls and resolves the system colours below to its colour scheme.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "resources/pictures.h"
#include "toolkit/types.h"

namespace kirametoro {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The height of a line in the face.
  virtual int LineHeight(const TFont& face) = 0;
  // The advance of each character (code point) of `text`, as the face spaces it on its own. The
  // measure keeps them until its next call: a tick measures and draws without allocating.
  virtual const std::vector<int>& Advances(const TFont& face, std::string_view text) = 0;
};

class Canvas {
 public:
  explicit Canvas(TextMeasure& measure) : measure_(measure) {}
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  TextMeasure& Measure() const { return measure_; }
  // Whether `rect` reaches into the area being painted; nothing outside it needs drawing.
  virtual bool Touches(const TRect& rect) const = 0;
  virtual void Fill(const TRect& rect, TColor color) = 0;
  // Draws the characters of `text` in the face's regular weight, the line's top edge at `top`
  // and character i's left edge at `lefts[i]`.
  virtual void Text(int top, const std::vector<int>& lefts, const TFont& face,
                    std::string_view text, TColor color) = 0;
  // The picture's pixels at (left, top), or only `color` wherever they are not see-through
  // (alpha 0).
  virtual void Image(int left, int top, const Picture& picture, std::optional<TColor> only) = 0;

 private:
  TextMeasure& measure_;
};

}  // namespace kirametoro
