/*
 * Draws fills, texts and pictures for the toolkit's painter through a QPainter. Text places each
 * character at a left edge the caller worked out, and keeps the glyph run in the shared ShapedText
 * so that repaints can reuse it.
 */
#include "toolkit/qt/qt_drawing.h"

#include <QImage>

#include "toolkit/qt/qt_look.h"

namespace kirametoro {

void QtCanvas::Fill(const TRect& rect, TColor color) {
  painter_.fillRect(ToQRect(rect), ToQColor(color));
}

void QtCanvas::Text(int top, const std::vector<int>& lefts, const TFont& face,
                    std::string_view text, TColor color) {
  if (lefts.empty()) return;
  const ShapedText& shaped = texts_.Get(face, text);
  painter_.setPen(ToQColor(color));
  // Glyphs and left edges must pair one to one. With 3 glyphs for 4 edges, say, the text is drawn
  // whole from the first edge with Qt's own spacing.
  if (!shaped.complete || static_cast<std::size_t>(shaped.glyphs.size()) != lefts.size()) {
    painter_.setFont(shaped.face->font);
    painter_.drawText(QPointF(lefts.front(), top + shaped.face->ascent), shaped.text);
    return;
  }
  // The run holds the characters' places from the first one, so the same text drawn anywhere,
  // the bold and disabled looks' copies included, needs no new run.
  std::vector<int> offsets(lefts);
  // Edges 10, 18, 27 become 0, 8, 17; the same text at 50, 58, 67 gives the same offsets and
  // reuses the run.
  for (int& x : offsets) x -= lefts.front();
  if (shaped.run_offsets != offsets || shaped.run.isEmpty()) {
    QList<QPointF> positions;
    positions.reserve(static_cast<qsizetype>(offsets.size()));
    for (int x : offsets) positions.append(QPointF(x, shaped.face->ascent));
    shaped.run = QGlyphRun();
    shaped.run.setRawFont(shaped.face->raw);
    shaped.run.setGlyphIndexes(shaped.glyphs);
    shaped.run.setPositions(positions);
    shaped.run_offsets = std::move(offsets);
  }
  painter_.drawGlyphRun(QPointF(lefts.front(), top), shaped.run);
}

void QtCanvas::Image(int left, int top, const Picture& picture, std::optional<TColor> only) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QRgb ink = only ? ToQColor(*only).rgb() : 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint32_t pixel = picture.At(x, y);
      // Fully transparent pixels are skipped. With a single colour given, any other pixel becomes
      // opaque ink, even a half-transparent one.
      if ((pixel >> 24) != 0) image.setPixel(x, y, only ? ink : pixel);
    }
  }
  painter_.drawImage(left, top, image);
}

}  // namespace kirametoro
