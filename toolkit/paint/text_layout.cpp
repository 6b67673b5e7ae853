#include "toolkit/paint/text_layout.h"

#include <cstddef>

namespace kirametoro {

namespace {

// A character Shift-JIS writes in one byte: ASCII and the half-width katakana.
bool HalfWidth(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

std::vector<char32_t> CodePoints(std::string_view utf8) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    points.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return points;
}

}  // namespace

bool FixedPitch(TextMeasure& measure, const TFont& face) {
  std::vector<int> advances = measure.Advances(face, "iW");
  return advances.size() == 2 && advances[0] == advances[1];
}

TextLine LayOutLine(TextMeasure& measure, const TFont& face, std::string_view text) {
  TextLine line;
  line.height = measure.LineHeight(face);
  if (text.empty()) return line;
  std::vector<int> advances;
  if (FixedPitch(measure, face)) {
    const int size = face.size > 0 ? face.size : 1;
    for (char32_t c : CodePoints(text)) advances.push_back(HalfWidth(c) ? (size + 1) / 2 : size);
  } else {
    advances = measure.Advances(face, text);
  }
  line.lefts.reserve(advances.size());
  for (int advance : advances) {
    line.lefts.push_back(line.advance);
    line.advance += advance + (face.bold ? 1 : 0);
  }
  return line;
}

TSize MeasureLine(TextMeasure& measure, const TFont& face, std::string_view text) {
  TextLine line = LayOutLine(measure, face, text);
  return {line.advance, line.height};
}

}  // namespace kirametoro
