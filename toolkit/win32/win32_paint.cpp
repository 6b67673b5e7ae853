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
  if (panel != nullptr) DrawPanelBevel(memory, client, panel->BevelOuter());
  // Description order: later elements paint over earlier ones.
  for (const auto& child : form_.Elements()) {
    if (child->Parent() != container || child->HasNativeWindow() || !child->Visible()) continue;
    DrawElement(memory, gdi, *child, LookOf(*child));
    extents_[child.get()] = DrawnExtent(memory, gdi, *child);
  }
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
  RECT now = DrawnExtent(dc, platform_.Gdi(), *element);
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
