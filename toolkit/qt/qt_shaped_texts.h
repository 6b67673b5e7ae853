// Label texts shaped for measuring and painting, kept for the texts the windows show again.
#pragma once

#include <QFont>
#include <QRect>
#include <QStaticText>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "toolkit/types.h"

namespace kirametoro {

// One line of text in one face, laid out as QPainter::drawText lays out an unwrapped line.
struct ShapedText {
  QFont font;
  QStaticText text;
  qreal width = 0;  // of the line, where drawText places it
  int advance = 0;  // as QFontMetrics gives it: where the next text would start
  int height = 0;   // of the line
  // What the glyphs cover, relative to the line's top-left corner. Measured when first asked:
  // only labels of a fixed size need it.
  const QRect& Ink() const;

 private:
  mutable std::optional<QRect> ink_;
};

// Shaping a text (and finding its face) is most of the cost of measuring and drawing a label, and
// a countdown shows the same few dozen texts over and over (the marker's two, the sixty seconds,
// the clock display's own sixty while idle). The least recently used text goes when more are
// kept than that.
class ShapedTexts {
 public:
  // The text shaped in the face; shaped now unless kept.
  std::shared_ptr<const ShapedText> Get(const TFont& face, const std::string& text);

 private:
  static constexpr std::size_t kKept = 128;
  using Entry = std::pair<std::string, std::shared_ptr<const ShapedText>>;
  std::list<Entry> recent_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace kirametoro
