#include "toolkit/win32/win32_paint.h"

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
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  HGDIOBJ old_font = SelectObject(memory, GetStockObject(DEFAULT_GUI_FONT));

  const auto* panel = dynamic_cast<const TPanel*>(container);
  FillRect(memory, &client, gdi.Brush(panel != nullptr ? panel->Color() : form_.Color()));
  GdiCanvas canvas(memory, gdi, ps.rcPaint);
  if (panel != nullptr) PaintPanelBevel(canvas, {0, 0, width, height}, panel->BevelOuter());
  PaintDrawnChildren(canvas, form_, container, [this](const TControl& child, const TRect& extent) {
    extents_[&child] = ToRect(extent);  // where its next change must repaint
    TButtonState state = form_.ButtonState(child);
    return ButtonLook{state.enabled, state.hot, state.down, state.focused};
  });
  BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
         ps.rcPaint.bottom - ps.rcPaint.top, memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);

  SelectObject(memory, old_font);
  SelectObject(memory, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(hwnd, &ps);
}

void Win32Painting::RefreshDrawn(const TControl* element) {
  if (element == nullptr || element->HasNativeWindow()) return;
  HWND container = controls_.HandleOf(element->Parent());
  HDC dc = GetDC(container);
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  GdiMeasure measure(dc, platform_.Gdi());
  RECT now = ToRect(PaintedExtent(measure, *element));
  SelectObject(dc, font);
  ReleaseDC(container, dc);
  RECT dirty = now;
  auto before = extents_.find(element);
  if (before != extents_.end()) UnionRect(&dirty, &before->second, &now);
  extents_[element] = now;
  InvalidateRect(container, &dirty, FALSE);
}

}  // namespace kirametoro
