// Painting of the elements that have no native window: labels, speed buttons, bevels, shapes,
// and the bevel of a panel. Coordinates are those of the container the element lies on.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <unordered_map>

#include "resources/pictures.h"
#include "toolkit/control.h"

namespace kirametoro {

// Where a drawn element paints: its bounds, widened to the text for an auto-size label and to
// the ink of a label whose text reaches past its bounds.
QRect DrawnExtent(const TControl& element);

struct ButtonLook {
  bool enabled = true;
  bool hot = false;   // the mouse is over it (flat buttons show their border)
  bool down = false;  // pressed with the pointer over it
};

void DrawElement(QPainter& painter, const TControl& element, ButtonLook look, const QPixmap* glyph);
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
