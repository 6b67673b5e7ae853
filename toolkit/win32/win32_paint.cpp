// Painting of the form's and the panels' client areas: the ground colour, a panel's bevel and
// the drawn elements, into a memory bitmap first so that a repaint never flickers.
#include "toolkit/win32/win32_platform.h"
#include "toolkit/win32/win32_window.h"

namespace kirametoro {

void Win32Window::Paint(HWND hwnd, const TControl* container) {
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
    return LookOf(child);
  });
  BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
         ps.rcPaint.bottom - ps.rcPaint.top, memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);

  SelectObject(memory, old_font);
  SelectObject(memory, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(hwnd, &ps);
}

ButtonLook Win32Window::LookOf(const TControl& element) const {
  TButtonState state = form_.ButtonState(element);
  return {state.enabled, state.hot, state.down};
}

void Win32Window::RefreshDrawn(const TControl* element) {
  if (element == nullptr || element->HasNativeWindow()) return;
  HWND container = HandleOf(element->Parent());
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

void Win32Window::RefreshAll() {
  RedrawWindow(top_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace kirametoro
