// Lines of text laid out as the classic system lays them out, whatever the platform's own text
// engine would do: a font size is the character height in pixels; a fixed-pitch face advances a
// half-width (single-byte) character by half its size rounded up and any other by its size; a
// bold face, which the program's faces only get synthesised, widens every character by a pixel.
#pragma once

#include <string_view>
#include <vector>

#include "toolkit/paint/canvas.h"

namespace kirametoro {

struct TextLine {
  std::vector<int> lefts;  // of each character, from the line's left edge
  int advance = 0;         // where a following text would start
  int height = 0;
};

TextLine LayOutLine(TextMeasure& measure, const TFont& face, std::string_view text);

// The face's characters all advance alike: a narrow and a wide letter take the same room.
bool FixedPitch(TextMeasure& measure, const TFont& face);

// The size a line of text takes: its advance and the face's line height.
TSize MeasureLine(TextMeasure& measure, const TFont& face, std::string_view text);

}  // namespace kirametoro
