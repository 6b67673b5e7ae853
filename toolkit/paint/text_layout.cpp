#include "toolkit/paint/text_layout.h"

#include <cstddef>

namespace kirametoro {

namespace {

// A character Shift-JIS writes in one byte: ASCII and the half-width katakana.
bool HalfWidth(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

// Calls `each` with every code point of `utf8`, in order.
template <typename Each>
void ForEachCodePoint(std::string_view utf8, Each each) {
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: at length 3 it is 0x0F, so 0xE3 gives 3.
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    // A sequence cut short by the end of the text still yields one character.
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    each(c);
    i += static_cast<std::size_t>(length);
  }
}

}  // namespace

bool FixedPitch(TextMeasure& measure, const TFont& face) {
  const std::vector<int>& advances = measure.Advances(face, "iW");
  return advances.size() == 2 && advances[0] == advances[1];
}

namespace {

// Calls `place` with the advance of each character of the line, in order.
template <typename Place>
void PlaceCharacters(TextMeasure& measure, const TFont& face, std::string_view text, Place place) {
  const int bold = face.bold ? 1 : 0;
  if (FixedPitch(measure, face)) {
    const int size = face.size > 0 ? face.size : 1;
    ForEachCodePoint(text,
                     [&](char32_t c) { place((HalfWidth(c) ? (size + 1) / 2 : size) + bold); });
  } else {
    for (int advance : measure.Advances(face, text)) place(advance + bold);
  }
}

}  // namespace

TextLine LayOutLine(TextMeasure& measure, const TFont& face, std::string_view text) {
  TextLine line;
  line.height = measure.LineHeight(face);
  if (text.empty()) return line;
  line.lefts.reserve(text.size());
  PlaceCharacters(measure, face, text, [&line](int advance) {
    line.lefts.push_back(line.advance);
    line.advance += advance;
  });
  return line;
}

TSize MeasureLine(TextMeasure& measure, const TFont& face, std::string_view text) {
  // The advances alone: measuring a label keeps no places.
  TSize size{0, measure.LineHeight(face)};
  if (!text.empty())
    PlaceCharacters(measure, face, text, [&size](int advance) { size.width += advance; });
  return size;
}

}  // namespace kirametoro
