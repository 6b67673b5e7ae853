// Painting of the elements that have no native window: labels, speed buttons, bevels, shapes,
// and the bevel of a panel. Coordinates are those of the container the element lies on.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <memory>
#include <string>
#include <unordered_map>

#include "resources/pictures.h"
#include "toolkit/control.h"
#include "toolkit/qt/qt_shaped_texts.h"

namespace kirametoro {

struct ButtonLook {
  bool enabled = true;
  bool hot = false;   // the mouse is over it (flat buttons show their border)
  bool down = false;  // pressed with the pointer over it
};

// A drawn element measured for painting. A label's text comes shaped from the platform's kept
// texts, so neither its measuring nor its repaints shape a text shown before.
class DrawnLayout {
 public:
  // Measures the element as it is now.
  DrawnLayout(const TControl& element, ShapedTexts& texts);

  // Whether the element still paints as measured; colours and looks are read at each paint.
  bool Current(const TControl& element) const;
  // Where the element paints: its bounds, widened to the text for an auto-size label and to the
  // ink of a label whose text reaches past its bounds.
  const QRect& Extent() const { return extent_; }
  void Draw(QPainter& painter, const TControl& element, ButtonLook look,
            const QPixmap* glyph) const;

 private:
  QRect bounds_;
  QRect extent_;
  // Labels only.
  std::string caption_;
  TFont font_;
  int flags_ = 0;
  // Null for a text QPainter::drawText formats (mnemonics, line breaks), drawn through it.
  std::shared_ptr<const ShapedText> shaped_;
  QPointF origin_;  // the shaped line's top-left corner
};

void DrawPanelBevel(QPainter& painter, const QRect& rect, TPanelBevel bevel);

// The glyph with its transparent colour see-through; disabled: an embossed grey silhouette.
QPixmap GlyphPixmap(const Picture& picture, bool enabled);

// The glyphs of a window's speed buttons, made once per picture and look.
class GlyphCache {
 public:
  // Null for an element without a glyph.
  const QPixmap* Of(const TControl& element);

 private:
  std::unordered_map<const Picture*, QPixmap> enabled_;
  std::unordered_map<const Picture*, QPixmap> disabled_;  // greyed looks
};

}  // namespace kirametoro
