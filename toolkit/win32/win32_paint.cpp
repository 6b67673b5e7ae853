#include "toolkit/win32/win32_paint.h"

#include <algorithm>
#include <optional>

#include "toolkit/paint/scaled_canvas.h"
#include "toolkit/win32/win32_controls.h"
#include "toolkit/win32/win32_drawing.h"
#include "toolkit/win32/win32_platform.h"

namespace kirametoro {

void Win32Painting::Paint(HWND hwnd, const TControl* container) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  const int width = client.right;
  const int height = client.bottom;
  if (width <= 0 || height <= 0) {
    EndPaint(hwnd, &ps);
    return;
  }
  GdiCache& gdi = platform_.Gdi();
  HDC memory = BackBuffer(dc, width, height);

  const auto* panel = As<TPanel>(container);
  FillRect(memory, &client, gdi.Brush(panel != nullptr ? panel->Color() : form_.Color()));
  GdiCanvas device(memory, gdi, ps.rcPaint);
  ScaledCanvas canvas(device, scale_);
  if (panel != nullptr)
    PaintPanelBevel(canvas, {0, 0, panel->Width(), panel->Height()}, panel->BevelOuter());
  PaintDrawnChildren(canvas, form_, container, [this](const TControl& child, const TRect& extent) {
    places_.Painted(child, extent);
    return form_.Input().ButtonState(child);
  });
  BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
         ps.rcPaint.bottom - ps.rcPaint.top, memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
  EndPaint(hwnd, &ps);
}

Win32Painting::~Win32Painting() {
  if (back_dc_ == nullptr) return;
  SelectObject(back_dc_, back_old_bitmap_);
  DeleteObject(back_bitmap_);
  DeleteDC(back_dc_);
}

HDC Win32Painting::BackBuffer(HDC screen, int width, int height) {
  if (back_dc_ == nullptr) {
    back_dc_ = CreateCompatibleDC(screen);
    SelectObject(back_dc_, GetStockObject(DEFAULT_GUI_FONT));
  }
  // One bitmap for all of the form's containers, as large as the largest: made again only when
  // a container outgrows it (the presentations switch), not at every paint.
  if (width > back_size_.cx || height > back_size_.cy || back_bitmap_ == nullptr) {
    back_size_.cx = std::max<LONG>(back_size_.cx, width);
    back_size_.cy = std::max<LONG>(back_size_.cy, height);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, back_size_.cx, back_size_.cy);
    HGDIOBJ before = SelectObject(back_dc_, bitmap);
    if (back_bitmap_ == nullptr) {
      back_old_bitmap_ = before;
    } else {
      DeleteObject(back_bitmap_);
    }
    back_bitmap_ = bitmap;
  }
  return back_dc_;
}

void Win32Painting::RefreshDrawn(const TControl* element) {
  if (element == nullptr) return;
  HWND container = controls_.HandleOf(element->Parent());
  GdiMeasure measure(platform_.Gdi().MeasuringDc(), platform_.Gdi());
  std::optional<TRect> place =
      places_.Changed(measure, *element, IsWindowVisible(container) != FALSE);
  if (!place) return;
  RECT dirty = ToRect(scale_.ToDevice(*place));
  InvalidateRect(container, &dirty, FALSE);
}

}  // namespace kirametoro
