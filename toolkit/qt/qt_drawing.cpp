#include "toolkit/qt/qt_drawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QtMath>
#include <algorithm>
#include <cstdint>

#include "toolkit/qt/qt_look.h"

namespace kirametoro {

namespace {

constexpr int kGlyphSpacing = 4;

QRect BoundsOf(const TControl& element) {
  return QRect(element.Left(), element.Top(), element.Width(), element.Height());
}

// A 1 px frame; bottom and right drawn last so they own the corners they share with top-left.
void DrawFrame(QPainter& painter, const QRect& r, TColor top_left, TColor bottom_right) {
  if (r.width() <= 0 || r.height() <= 0) return;
  painter.fillRect(r.left(), r.top(), r.width(), 1, ToQColor(top_left));
  painter.fillRect(r.left(), r.top(), 1, r.height(), ToQColor(top_left));
  painter.fillRect(r.left(), r.bottom(), r.width(), 1, ToQColor(bottom_right));
  painter.fillRect(r.right(), r.top(), 1, r.height(), ToQColor(bottom_right));
}

// Disabled text: a white copy one pixel down-right under a grey one.
void DrawText(QPainter& painter, const QRect& rect, int flags, const QString& text, TColor color,
              bool enabled) {
  if (!enabled) {
    painter.setPen(ToQColor(kHighlightColor));
    painter.drawText(rect.translated(1, 1), flags, text);
    color = kShadowColor;
  }
  painter.setPen(ToQColor(color));
  painter.drawText(rect, flags, text);
}

Qt::Alignment HorizontalAlignment(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taCenter:
      return Qt::AlignHCenter;
    case TAlignment::taRightJustify:
      return Qt::AlignRight;
    case TAlignment::taLeftJustify:
      break;
  }
  return Qt::AlignLeft;
}

// Text is never clipped to the label: the stand-in faces reach further below the baseline than
// the faces the sizes were chosen for (the alarm's 131-pixel brackets by 7 pixels).
int LabelFlags(const TLabel& label) {
  int flags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::AlignTop | Qt::TextDontClip;
  return flags | (label.AutoSize() ? Qt::AlignLeft : HorizontalAlignment(label.Alignment()));
}

void DrawLabel(QPainter& painter, const TLabel& label) {
  // Labels paint no background here: the container's colour shows around the text.
  painter.setFont(ToQFont(label.Font()));
  DrawText(painter, BoundsOf(label), LabelFlags(label), QString::fromStdString(label.Caption()),
           label.Font().color, label.Enabled());
}

void DrawSpeedButton(QPainter& painter, const TSpeedButton& button, ButtonLook look,
                     const QPixmap* glyph) {
  QRect r = BoundsOf(button);
  if (!button.Flat()) {
    painter.fillRect(r, ToQColor(kFaceColor));
    if (look.down) {
      DrawFrame(painter, r, kShadowColor, kHighlightColor);
      DrawFrame(painter, r.adjusted(1, 1, -1, -1), kDarkShadowColor, kLightColor);
    } else {
      DrawFrame(painter, r, kLightColor, kDarkShadowColor);
      DrawFrame(painter, r.adjusted(1, 1, -1, -1), kHighlightColor, kShadowColor);
    }
  } else if (look.down) {
    DrawFrame(painter, r, kShadowColor, kHighlightColor);
  } else if (look.hot) {
    DrawFrame(painter, r, kHighlightColor, kShadowColor);
  }

  QRect content = look.down ? r.translated(1, 1) : r;
  QString caption = QString::fromStdString(button.Caption());
  QFont font = ToQFont(button.Font());
  painter.setFont(font);
  int text_width = caption.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(caption);
  int glyph_width = glyph != nullptr ? glyph->width() : 0;
  int gap = glyph != nullptr && !caption.isEmpty() ? kGlyphSpacing : 0;
  int left = content.left() + (content.width() - (glyph_width + gap + text_width) + 1) / 2;
  if (glyph != nullptr) {
    int top = content.top() + (content.height() - glyph->height() + 1) / 2;
    painter.drawPixmap(left, top, *glyph);
  }
  if (!caption.isEmpty()) {
    QRect text_rect = glyph != nullptr ? QRect(left + glyph_width + gap, content.top(), text_width,
                                               content.height())
                                       : content;
    DrawText(painter, text_rect,
             Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip,
             caption, button.Font().color, look.enabled);
  }
}

void DrawBevel(QPainter& painter, const TBevel& bevel) {
  QRect r = BoundsOf(bevel);
  switch (bevel.Shape()) {
    case TBevelShape::bsRaised:
      DrawFrame(painter, r, kHighlightColor, kShadowColor);
      break;
    case TBevelShape::bsBox:
    case TBevelShape::bsLowered:
      DrawFrame(painter, r, kShadowColor, kHighlightColor);
      break;
    case TBevelShape::bsFrame:
      // An etched line: a shadow frame with a highlight frame one pixel in.
      DrawFrame(painter, r.adjusted(1, 1, 0, 0), kHighlightColor, kHighlightColor);
      DrawFrame(painter, r.adjusted(0, 0, -1, -1), kShadowColor, kShadowColor);
      break;
  }
}

void DrawShape(QPainter& painter, const TShape& shape) {
  QRect r = BoundsOf(shape);
  if (r.width() <= 0 || r.height() <= 0) return;
  painter.fillRect(r, ToQColor(shape.BrushColor()));
  DrawFrame(painter, r, clBlack, clBlack);  // the default pen: black, 1 px
}

// Text that QPainter::drawText changes before laying it out: mnemonics, line breaks and tabs.
bool NeedsFormatting(const std::string& text) {
  return text.find_first_of("&\n\r\t") != std::string::npos;
}

bool SameFace(const TFont& a, const TFont& b) {
  return a.name == b.name && a.size == b.size && a.bold == b.bold;
}

void DrawElement(QPainter& painter, const TControl& element, ButtonLook look,
                 const QPixmap* glyph) {
  switch (element.Kind()) {
    case ControlKind::Label:
      DrawLabel(painter, static_cast<const TLabel&>(element));
      break;
    case ControlKind::SpeedButton:
      DrawSpeedButton(painter, static_cast<const TSpeedButton&>(element), look, glyph);
      break;
    case ControlKind::Bevel:
      DrawBevel(painter, static_cast<const TBevel&>(element));
      break;
    case ControlKind::Shape:
      DrawShape(painter, static_cast<const TShape&>(element));
      break;
    case ControlKind::Edit:
    case ControlKind::RadioButton:
    case ControlKind::Panel:
    case ControlKind::ProgressBar:
      break;  // native widgets paint themselves
  }
}

}  // namespace

DrawnLayout::DrawnLayout(const TControl& element, ShapedTexts& texts)
    : bounds_(BoundsOf(element)), extent_(bounds_) {
  if (element.Kind() != ControlKind::Label) return;
  const auto& label = static_cast<const TLabel&>(element);
  caption_ = label.Caption();
  font_ = label.Font();
  flags_ = LabelFlags(label);
  int advance = 0;
  int height = 0;
  QRect ink;
  if (NeedsFormatting(caption_)) {
    const QFontMetrics metrics(ToQFont(font_));
    const QString text = QString::fromStdString(caption_);
    advance = metrics.horizontalAdvance(text);
    height = metrics.height();
    if (!label.AutoSize()) {
      QRect line = metrics.boundingRect(bounds_, flags_, text);
      ink = metrics.tightBoundingRect(text).translated(line.left(), line.top() + metrics.ascent());
    }
  } else {
    shaped_ = texts.Get(font_, caption_);
    // Placed as QPainter::drawText places one line.
    qreal offset = 0;
    if (flags_ & Qt::AlignRight) {
      offset = bounds_.width() - shaped_->width;
    } else if (flags_ & Qt::AlignHCenter) {
      offset = (bounds_.width() - shaped_->width) / 2;
    }
    origin_ = QPointF(bounds_.left() + offset, bounds_.top());
    advance = shaped_->advance;
    height = shaped_->height;
    if (!label.AutoSize()) ink = shaped_->Ink().translated(qFloor(origin_.x()), bounds_.top());
  }
  if (!label.AutoSize()) {
    // The ink, not the line box: a line box reaching over a neighbour (the strip's digits over
    // the progress bar) would repaint it with every change of the text. A pixel more around it
    // for antialiasing, and one more right and down for the disabled look's offset copy.
    extent_ = bounds_.united(ink.adjusted(-1, -1, 2, 2));
    return;
  }
  extent_ = QRect(bounds_.left(), bounds_.top(), std::max(bounds_.width(), advance + 1),
                  std::max(bounds_.height(), height + 1));
}

bool DrawnLayout::Current(const TControl& element) const {
  if (BoundsOf(element) != bounds_) return false;
  if (element.Kind() != ControlKind::Label) return true;
  const auto& label = static_cast<const TLabel&>(element);
  return label.Caption() == caption_ && SameFace(label.Font(), font_) &&
         LabelFlags(label) == flags_;
}

void DrawnLayout::Draw(QPainter& painter, const TControl& element, ButtonLook look,
                       const QPixmap* glyph) const {
  if (element.Kind() != ControlKind::Label || shaped_ == nullptr) {
    DrawElement(painter, element, look, glyph);
    return;
  }
  // Labels paint no background here: the container's colour shows around the text. The painter's
  // face must be the one the text was shaped in, or it shapes the text again.
  painter.setFont(shaped_->font);
  auto draw = [&](QPointF shift, TColor color) {
    painter.setPen(ToQColor(color));
    painter.drawStaticText(origin_ + shift, shaped_->text);
  };
  if (element.Enabled()) {
    draw(QPointF(0, 0), element.Font().color);
  } else {
    // Disabled text: a white copy one pixel down-right under a grey one.
    draw(QPointF(1, 1), kHighlightColor);
    draw(QPointF(0, 0), kShadowColor);
  }
}

void DrawPanelBevel(QPainter& painter, const QRect& rect, TPanelBevel bevel) {
  switch (bevel) {
    case TPanelBevel::bvRaised:
      DrawFrame(painter, rect, kHighlightColor, kShadowColor);
      break;
    case TPanelBevel::bvLowered:
      DrawFrame(painter, rect, kShadowColor, kHighlightColor);
      break;
    case TPanelBevel::bvNone:
      break;
  }
}

QPixmap GlyphPixmap(const Picture& picture, bool enabled) {
  if (picture.width <= 0 || picture.height <= 0) return QPixmap();
  const std::uint32_t transparent = TransparentColorOf(picture);
  QImage image(picture.width + (enabled ? 0 : 1), picture.height + (enabled ? 0 : 1),
               QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  auto visible = [&](int x, int y) {
    std::uint32_t pixel = picture.At(x, y);
    return pixel != transparent && qAlpha(pixel) != 0;
  };
  if (enabled) {
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        if (visible(x, y)) image.setPixel(x, y, picture.At(x, y));
      }
    }
    return QPixmap::fromImage(image);
  }
  // Dark pixels form the silhouette: white one pixel down-right, grey on top.
  auto dark = [&](int x, int y) { return visible(x, y) && qGray(picture.At(x, y)) < 0xC0; };
  const QRgb highlight = ToQColor(kHighlightColor).rgb();
  const QRgb shadow = ToQColor(kShadowColor).rgb();
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (dark(x, y)) image.setPixel(x + 1, y + 1, highlight);
    }
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (dark(x, y)) image.setPixel(x, y, shadow);
    }
  }
  return QPixmap::fromImage(image);
}

const QPixmap* GlyphCache::Of(const TControl& element) {
  const auto* button = dynamic_cast<const TSpeedButton*>(&element);
  if (button == nullptr || button->Glyph() == nullptr) return nullptr;
  const Picture& picture = *button->Glyph();
  auto& cache = button->Enabled() ? enabled_ : disabled_;
  auto found = cache.find(&picture);
  if (found == cache.end()) {
    found = cache.emplace(&picture, GlyphPixmap(picture, button->Enabled())).first;
  }
  return &found->second;
}

}  // namespace kirametoro
