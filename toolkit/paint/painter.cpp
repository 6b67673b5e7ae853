#include "toolkit/paint/painter.h"

#include <algorithm>
#include <string>

#include "toolkit/form.h"
#include "toolkit/paint/text_layout.h"

namespace kirametoro {

namespace {

constexpr int kGlyphSpacing = 4;
// The focus mark lies inside a raised button's two-pixel border, a pixel clear of it.
constexpr int kFocusInset = 3;
// Dark enough to show in a disabled glyph's silhouette.
constexpr int kDarkBelow = 0xC0;

TRect Inset(const TRect& r, int by) {
  return {r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by};
}
TRect Shifted(const TRect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.width, r.height};
}

// A 1 px frame; bottom and right drawn last so they own the corners they share with top-left.
void Frame(Canvas& canvas, const TRect& r, TColor top_left, TColor bottom_right) {
  if (r.width <= 0 || r.height <= 0) return;
  canvas.Fill({r.left, r.top, r.width, 1}, top_left);
  canvas.Fill({r.left, r.top, 1, r.height}, top_left);
  canvas.Fill({r.left, r.top + r.height - 1, r.width, 1}, bottom_right);
  canvas.Fill({r.left + r.width - 1, r.top, 1, r.height}, bottom_right);
}

// A line of text placed with its left edge at `left`. Bold is the regular face drawn twice, a
// pixel apart, as the system synthesises it; disabled text is a white copy one pixel down-right
// under a grey one.
void Line(Canvas& canvas, int left, int top, const TextLine& line, const TFont& face,
          std::string_view text, TColor color, bool enabled) {
  auto draw = [&](int dx, int dy, TColor ink) {
    std::vector<int> lefts(line.lefts);
    for (int& x : lefts) x += left + dx;
    canvas.Text(top + dy, lefts, face, text, ink);
    if (!face.bold) return;
    for (int& x : lefts) ++x;
    canvas.Text(top + dy, lefts, face, text, ink);
  };
  if (!enabled) {
    draw(1, 1, clBtnHighlight);
    color = clBtnShadow;
  }
  draw(0, 0, color);
}

// Where a label's line starts.
int LabelLeft(const TLabel& label, const TextLine& line) {
  if (label.AutoSize()) return label.Left();
  switch (label.Alignment()) {
    case TAlignment::taCenter:
      return label.Left() + (label.Width() - line.advance) / 2;
    case TAlignment::taRightJustify:
      return label.Left() + label.Width() - line.advance;
    case TAlignment::taLeftJustify:
      break;
  }
  return label.Left();
}

// Labels paint no background: the container's colour shows around the text. Their text is not
// clipped to their bounds: the stand-in faces reach further below the baseline than the faces
// the sizes were chosen for.
void PaintLabel(Canvas& canvas, const TLabel& label) {
  TextLine line = LayOutLine(canvas.Measure(), label.Font(), label.Caption());
  Line(canvas, LabelLeft(label, line), label.Top(), line, label.Font(), label.Caption(),
       label.Font().color, label.Enabled());
}

void PaintGlyph(Canvas& canvas, const Picture& glyph, int left, int top, bool enabled) {
  if (enabled) {
    canvas.Image(left, top, SeeThrough(glyph), std::nullopt);
    return;
  }
  Picture shape = DarkShape(glyph);
  canvas.Image(left + 1, top + 1, shape, clBtnHighlight);
  canvas.Image(left, top, shape, clBtnShadow);
}

void PaintSpeedButton(Canvas& canvas, const TSpeedButton& button, TButtonState look) {
  const TRect r = button.BoundsRect();
  if (!button.Flat()) {
    canvas.Fill(r, clBtnFace);
    if (look.down) {
      Frame(canvas, r, clBtnShadow, clBtnHighlight);
      Frame(canvas, Inset(r, 1), cl3DDkShadow, cl3DLight);
    } else {
      Frame(canvas, r, cl3DLight, cl3DDkShadow);
      Frame(canvas, Inset(r, 1), clBtnHighlight, clBtnShadow);
    }
  } else if (look.down) {
    Frame(canvas, r, clBtnShadow, clBtnHighlight);
  } else if (look.hot) {
    Frame(canvas, r, clBtnHighlight, clBtnShadow);
  }

  // The content moves a pixel down-right while pressed, centred as one block: glyph, gap, text.
  const TRect content = look.down ? Shifted(r, 1, 1) : r;
  const std::string& caption = button.Caption();
  TextLine line = LayOutLine(canvas.Measure(), button.Font(), caption);
  const Picture* glyph = button.Glyph();
  const int glyph_width = glyph != nullptr ? glyph->width : 0;
  const int gap = glyph != nullptr && !caption.empty() ? kGlyphSpacing : 0;
  const int left = content.left + (content.width - (glyph_width + gap + line.advance) + 1) / 2;
  if (glyph != nullptr) {
    PaintGlyph(canvas, *glyph, left, content.top + (content.height - glyph->height + 1) / 2,
               look.enabled);
  }
  if (!caption.empty()) {
    Line(canvas, left + glyph_width + gap, content.top + (content.height - line.height) / 2, line,
         button.Font(), caption, button.Font().color, look.enabled);
  }
  if (look.focused) PaintFocusMark(canvas, Inset(r, kFocusInset));
}

void PaintBevel(Canvas& canvas, const TBevel& bevel) {
  const TRect r = bevel.BoundsRect();
  switch (bevel.Shape()) {
    case TBevelShape::bsRaised:
      Frame(canvas, r, clBtnHighlight, clBtnShadow);
      break;
    case TBevelShape::bsBox:
    case TBevelShape::bsLowered:
      Frame(canvas, r, clBtnShadow, clBtnHighlight);
      break;
    case TBevelShape::bsFrame:
      // An etched line: a shadow frame with a highlight frame one pixel in.
      Frame(canvas, {r.left + 1, r.top + 1, r.width - 1, r.height - 1}, clBtnHighlight,
            clBtnHighlight);
      Frame(canvas, {r.left, r.top, r.width - 1, r.height - 1}, clBtnShadow, clBtnShadow);
      break;
  }
}

void PaintShape(Canvas& canvas, const TShape& shape) {
  const TRect r = shape.BoundsRect();
  if (r.width <= 0 || r.height <= 0) return;
  canvas.Fill(r, shape.BrushColor());
  Frame(canvas, r, clBlack, clBlack);  // the default pen: black, 1 px
}

// The picture and each of its larger drawings, which a denser screen draws instead.
template <typename Each>
void ForEachDrawing(Picture& picture, Each each) {
  each(picture);
  for (Picture& drawing : picture.larger) each(drawing);
}

}  // namespace

TRect PaintedExtent(TextMeasure& measure, const TControl& element) {
  const TRect bounds = element.BoundsRect();
  const auto* label = As<TLabel>(&element);
  if (label == nullptr) return bounds;
  TextLine line = LayOutLine(measure, label->Font(), label->Caption());
  // A pixel more right and down for the disabled look's offset copy.
  return United(bounds, {LabelLeft(*label, line), label->Top(), line.advance + 1, line.height + 1});
}

void PaintElement(Canvas& canvas, const TControl& element, TButtonState look) {
  switch (element.Kind()) {
    case ControlKind::Label:
      PaintLabel(canvas, static_cast<const TLabel&>(element));
      break;
    case ControlKind::SpeedButton:
      PaintSpeedButton(canvas, static_cast<const TSpeedButton&>(element), look);
      break;
    case ControlKind::Bevel:
      PaintBevel(canvas, static_cast<const TBevel&>(element));
      break;
    case ControlKind::Shape:
      PaintShape(canvas, static_cast<const TShape&>(element));
      break;
    case ControlKind::Edit:
    case ControlKind::RadioButton:
    case ControlKind::Panel:
    case ControlKind::ProgressBar:
      break;  // native windows paint themselves
  }
}

void PaintPanelBevel(Canvas& canvas, const TRect& rect, TPanelBevel bevel) {
  switch (bevel) {
    case TPanelBevel::bvRaised:
      Frame(canvas, rect, clBtnHighlight, clBtnShadow);
      break;
    case TPanelBevel::bvLowered:
      Frame(canvas, rect, clBtnShadow, clBtnHighlight);
      break;
    case TPanelBevel::bvNone:
      break;
  }
}

void PaintFocusMark(Canvas& canvas, const TRect& rect) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // A checkerboard's dark squares along the outline, as the system's focus rectangle lies.
  const int right = rect.left + rect.width - 1;
  const int bottom = rect.top + rect.height - 1;
  auto dot = [&](int x, int y) {
    if (((x - rect.left) + (y - rect.top)) % 2 == 0) canvas.Fill({x, y, 1, 1}, clWindowText);
  };
  for (int x = rect.left; x <= right; ++x) {
    dot(x, rect.top);
    if (bottom != rect.top) dot(x, bottom);
  }
  for (int y = rect.top + 1; y < bottom; ++y) {
    dot(rect.left, y);
    if (right != rect.left) dot(right, y);
  }
}

void PaintDrawnChildren(Canvas& canvas, const TForm& form, const TControl* container,
                        const std::function<TButtonState(const TControl&, const TRect&)>& look_of) {
  for (const auto& child : form.Elements()) {
    if (child->Parent() != container || child->HasNativeWindow() || !child->Visible()) continue;
    const TRect extent = PaintedExtent(canvas.Measure(), *child);
    if (!canvas.Touches(extent)) continue;
    PaintElement(canvas, *child, look_of(*child, extent));
  }
}

Picture SeeThrough(const Picture& picture) {
  Picture result = picture;
  ForEachDrawing(result, [](Picture& drawing) {
    if (drawing.width <= 0 || drawing.height <= 0) return;
    const std::uint32_t transparent = TransparentColorOf(drawing);
    for (std::uint32_t& pixel : drawing.pixels) {
      if (pixel == transparent) pixel = 0;
    }
  });
  return result;
}

Picture DarkShape(const Picture& picture) {
  Picture result = SeeThrough(picture);
  ForEachDrawing(result, [](Picture& drawing) {
    for (std::uint32_t& pixel : drawing.pixels) {
      bool dark = (pixel >> 24) != 0 && GrayOf(pixel) < kDarkBelow;
      pixel = dark ? 0xFF000000 : 0;
    }
  });
  return result;
}

int GrayOf(std::uint32_t rgb) {
  int r = static_cast<int>((rgb >> 16) & 0xFF);
  int g = static_cast<int>((rgb >> 8) & 0xFF);
  int b = static_cast<int>(rgb & 0xFF);
  return (11 * r + 16 * g + 5 * b) / 32;
}

}  // namespace kirametoro
