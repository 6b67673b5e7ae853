#include "toolkit/win32/win32_drawing.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "toolkit/win32/win32_text.h"

namespace kirametoro {

namespace {

constexpr int kGlyphSpacing = 4;

RECT BoundsOf(const TControl& element) {
  return {element.Left(), element.Top(), element.Left() + element.Width(),
          element.Top() + element.Height()};
}

void Fill(HDC dc, int left, int top, int width, int height, COLORREF color) {
  RECT r{left, top, left + width, top + height};
  SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);  // a fill without a brush
}

// A 1 px frame; bottom and right drawn last so they own the corners they share with top-left.
void DrawFrame(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right) {
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return;
  Fill(dc, r.left, r.top, width, 1, top_left);
  Fill(dc, r.left, r.top, 1, height, top_left);
  Fill(dc, r.left, r.bottom - 1, width, 1, bottom_right);
  Fill(dc, r.right - 1, r.top, 1, height, bottom_right);
}

RECT Inset(RECT r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }
RECT Shifted(RECT r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Disabled text: a white copy one pixel down-right under a grey one.
void DrawTextIn(HDC dc, RECT rect, UINT format, const std::wstring& text, COLORREF color,
                bool enabled) {
  SetBkMode(dc, TRANSPARENT);
  if (!enabled) {
    FaceColors colors = FaceColors::FromSystem();
    SetTextColor(dc, colors.highlight);
    RECT offset = Shifted(rect, 1, 1);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &offset, format);
    color = colors.shadow;
  }
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

UINT HorizontalAlignment(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taCenter:
      return DT_CENTER;
    case TAlignment::taRightJustify:
      return DT_RIGHT;
    case TAlignment::taLeftJustify:
      break;
  }
  return DT_LEFT;
}

// Text is never clipped to the label: the stand-in faces reach further below the baseline than
// the faces the sizes were chosen for.
UINT LabelFormat(const TLabel& label) {
  UINT format = DT_SINGLELINE | DT_TOP | DT_NOCLIP;
  return format | (label.AutoSize() ? DT_LEFT : HorizontalAlignment(label.Alignment()));
}

void DrawLabel(HDC dc, GdiCache& gdi, const TLabel& label) {
  // Labels paint no background: the container's colour shows around the text.
  SelectObject(dc, gdi.Font(label.Font()));
  DrawTextIn(dc, BoundsOf(label), LabelFormat(label), Widen(label.Caption()),
             ToColorRef(label.Font().color), label.Enabled());
}

bool Visible(const Picture& picture, std::uint32_t transparent, int x, int y) {
  std::uint32_t pixel = picture.At(x, y);
  return pixel != transparent && (pixel >> 24) != 0;
}

COLORREF PixelColor(std::uint32_t argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The glyph with its transparent colour see-through; disabled: an embossed grey silhouette.
void DrawGlyph(HDC dc, const Picture& picture, int left, int top, bool enabled) {
  const std::uint32_t transparent = TransparentColorOf(picture);
  if (enabled) {
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        if (Visible(picture, transparent, x, y))
          SetPixelV(dc, left + x, top + y, PixelColor(picture.At(x, y)));
      }
    }
    return;
  }
  auto dark = [&](int x, int y) {
    if (!Visible(picture, transparent, x, y)) return false;
    std::uint32_t p = picture.At(x, y);
    int gray = (11 * ((p >> 16) & 0xFF) + 16 * ((p >> 8) & 0xFF) + 5 * (p & 0xFF)) / 32;
    return gray < 0xC0;
  };
  FaceColors colors = FaceColors::FromSystem();
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        if (!dark(x, y)) continue;
        if (pass == 0) {
          SetPixelV(dc, left + x + 1, top + y + 1, colors.highlight);
        } else {
          SetPixelV(dc, left + x, top + y, colors.shadow);
        }
      }
    }
  }
}

void DrawSpeedButton(HDC dc, GdiCache& gdi, const TSpeedButton& button, ButtonLook look) {
  FaceColors colors = FaceColors::FromSystem();
  RECT r = BoundsOf(button);
  if (!button.Flat()) {
    Fill(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, colors.face);
    if (look.down) {
      DrawFrame(dc, r, colors.shadow, colors.highlight);
      DrawFrame(dc, Inset(r, 1), colors.dark_shadow, colors.light);
    } else {
      DrawFrame(dc, r, colors.light, colors.dark_shadow);
      DrawFrame(dc, Inset(r, 1), colors.highlight, colors.shadow);
    }
  } else if (look.down) {
    DrawFrame(dc, r, colors.shadow, colors.highlight);
  } else if (look.hot) {
    DrawFrame(dc, r, colors.highlight, colors.shadow);
  }

  RECT content = look.down ? Shifted(r, 1, 1) : r;
  std::wstring caption = Widen(button.Caption());
  SelectObject(dc, gdi.Font(button.Font()));
  SIZE text{};
  if (!caption.empty())
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  const Picture* glyph = button.Glyph();
  int glyph_width = glyph != nullptr ? glyph->width : 0;
  int gap = glyph != nullptr && !caption.empty() ? kGlyphSpacing : 0;
  int width = content.right - content.left;
  int height = content.bottom - content.top;
  int left = content.left + (width - (glyph_width + gap + text.cx) + 1) / 2;
  if (glyph != nullptr) {
    int top = content.top + (height - glyph->height + 1) / 2;
    DrawGlyph(dc, *glyph, left, top, look.enabled);
  }
  if (!caption.empty()) {
    RECT text_rect = content;
    if (glyph != nullptr)
      text_rect = {left + glyph_width + gap, content.top, left + glyph_width + gap + text.cx,
                   content.bottom};
    DrawTextIn(dc, text_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, caption,
               ToColorRef(button.Font().color), look.enabled);
  }
}

void DrawBevel(HDC dc, const TBevel& bevel) {
  FaceColors colors = FaceColors::FromSystem();
  RECT r = BoundsOf(bevel);
  switch (bevel.Shape()) {
    case TBevelShape::bsRaised:
      DrawFrame(dc, r, colors.highlight, colors.shadow);
      break;
    case TBevelShape::bsBox:
    case TBevelShape::bsLowered:
      DrawFrame(dc, r, colors.shadow, colors.highlight);
      break;
    case TBevelShape::bsFrame:
      // An etched line: a shadow frame with a highlight frame one pixel in.
      DrawFrame(dc, {r.left + 1, r.top + 1, r.right, r.bottom}, colors.highlight, colors.highlight);
      DrawFrame(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, colors.shadow, colors.shadow);
      break;
  }
}

void DrawShape(HDC dc, const TShape& shape) {
  RECT r = BoundsOf(shape);
  if (r.right <= r.left || r.bottom <= r.top) return;
  Fill(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, ToColorRef(shape.BrushColor()));
  DrawFrame(dc, r, RGB(0, 0, 0), RGB(0, 0, 0));  // the default pen: black, 1 px
}

}  // namespace

RECT DrawnExtent(HDC dc, GdiCache& gdi, const TControl& element) {
  RECT bounds = BoundsOf(element);
  const auto* label = dynamic_cast<const TLabel*>(&element);
  if (label == nullptr) return bounds;
  SelectObject(dc, gdi.Font(label->Font()));
  std::wstring text = Widen(label->Caption());
  RECT line = bounds;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
            LabelFormat(*label) | DT_CALCRECT);
  // DT_CALCRECT keeps the left edge: place the line box as the alignment does.
  int line_width = line.right - line.left;
  int box_width = bounds.right - bounds.left;
  if (!label->AutoSize() && label->Alignment() == TAlignment::taCenter) {
    line.left = bounds.left + (box_width - line_width) / 2;
  } else if (!label->AutoSize() && label->Alignment() == TAlignment::taRightJustify) {
    line.left = bounds.right - line_width;
  }
  line.right = line.left + line_width;
  // One pixel more right and down for the disabled look's offset copy.
  RECT extent{std::min(bounds.left, line.left), std::min(bounds.top, line.top),
              std::max(bounds.right, line.right + 1), std::max(bounds.bottom, line.bottom + 1)};
  return extent;
}

void DrawElement(HDC dc, GdiCache& gdi, const TControl& element, ButtonLook look) {
  switch (element.Kind()) {
    case ControlKind::Label:
      DrawLabel(dc, gdi, static_cast<const TLabel&>(element));
      break;
    case ControlKind::SpeedButton:
      DrawSpeedButton(dc, gdi, static_cast<const TSpeedButton&>(element), look);
      break;
    case ControlKind::Bevel:
      DrawBevel(dc, static_cast<const TBevel&>(element));
      break;
    case ControlKind::Shape:
      DrawShape(dc, static_cast<const TShape&>(element));
      break;
    case ControlKind::Edit:
    case ControlKind::RadioButton:
    case ControlKind::Panel:
    case ControlKind::ProgressBar:
      break;  // system controls and panels paint themselves
  }
}

void DrawPanelBevel(HDC dc, const RECT& rect, TPanelBevel bevel) {
  FaceColors colors = FaceColors::FromSystem();
  switch (bevel) {
    case TPanelBevel::bvRaised:
      DrawFrame(dc, rect, colors.highlight, colors.shadow);
      break;
    case TPanelBevel::bvLowered:
      DrawFrame(dc, rect, colors.shadow, colors.highlight);
      break;
    case TPanelBevel::bvNone:
      break;
  }
}

}  // namespace kirametoro
