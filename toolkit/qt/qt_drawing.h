// The painter's canvas on Qt: a QPainter on a container widget, with the texts kept shaped.
#pragma once

#include <QPainter>
#include <QRect>
#include <QRegion>

#include "toolkit/paint/painter.h"
#include "toolkit/qt/qt_shaped_texts.h"

namespace kirametoro {

inline QRect ToQRect(const TRect& r) { return QRect(r.left, r.top, r.width, r.height); }

class QtCanvas : public Canvas {
 public:
  // Paints into `area` of the painter's device.
  QtCanvas(QPainter& painter, ShapedTexts& texts, const QRegion& area)
      : Canvas(texts), painter_(painter), texts_(texts), area_(area) {}

  bool Touches(const TRect& rect) const override { return area_.intersects(ToQRect(rect)); }
  void Fill(const TRect& rect, TColor color) override;
  void Text(int top, const std::vector<int>& lefts, const TFont& face, std::string_view text,
            TColor color) override;
  void Image(int left, int top, const Picture& picture, std::optional<TColor> only) override;

 private:
  QPainter& painter_;
  ShapedTexts& texts_;
  QRegion area_;
};

}  // namespace kirametoro
