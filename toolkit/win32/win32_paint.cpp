/*
 * Draws a container into a shared memory bitmap and copies the finished part to its window.
 * Changes enter through RefreshDrawn, which either invalidates the window for a later Paint or
 * collects rectangles per container until PaintHeld. Both routes end in PaintInto, which records
 * where each drawn child landed; RefreshDrawn asks those records which place to repaint.
 */
#include "toolkit/win32/win32_paint.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "toolkit/paint/scaled_canvas.h"
#include "toolkit/win32/win32_controls.h"
#include "toolkit/win32/win32_drawing.h"
#include "toolkit/win32/win32_platform.h"

namespace kirametoro {

void Win32Painting::Paint(HWND hwnd, const TControl* container) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  PaintInto(hwnd, dc, container, ps.rcPaint);
  EndPaint(hwnd, &ps);
}

void Win32Painting::PaintHeld() {
  // The list is emptied before painting, so an area held meanwhile starts a new list instead of
  // changing the one being walked.
  for (const HeldArea& area : std::exchange(held_, {})) {
    // Hidden or minimised, the window paints when it shows again.
    if (IsWindowVisible(area.hwnd) == FALSE || IsIconic(GetAncestor(area.hwnd, GA_ROOT)) != FALSE) {
      for (const RECT& part : area.parts) InvalidateRect(area.hwnd, &part, FALSE);
      continue;
    }
    HDC dc = GetDC(area.hwnd);
    if (dc == nullptr) continue;
    // Only the places that changed reach the window, as an update region would let them: not
    // the digits between the marker and the seconds.
    HRGN clip = CreateRectRgnIndirect(&area.parts.front());
    for (std::size_t i = 1; i < area.parts.size(); ++i) {
      HRGN part = CreateRectRgnIndirect(&area.parts[i]);
      CombineRgn(clip, clip, part, RGN_OR);
      DeleteObject(part);
    }
    SelectClipRgn(dc, clip);
    // The drawing covers the whole bounds in memory; the region selected into the window's context
    // limits the final copy.
    PaintInto(area.hwnd, dc, area.container, area.bounds);
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    ReleaseDC(area.hwnd, dc);
  }
}

void Win32Painting::PaintInto(HWND hwnd, HDC dc, const TControl* container, const RECT& clip) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int width = client.right;
  const int height = client.bottom;
  if (width <= 0 || height <= 0) return;
  GdiCache& gdi = platform_.Gdi();
  HDC memory = BackBuffer(dc, width, height);

  const auto* panel = As<TPanel>(container);
  // Only the clip reaches the window.
  FillRect(memory, &clip, gdi.Brush(panel != nullptr ? panel->Color() : form_.Color()));
  GdiCanvas device(memory, gdi, clip);
  ScaledCanvas canvas(device, scale_);
  if (panel != nullptr)
    PaintPanelBevel(canvas, {0, 0, panel->Width(), panel->Height()}, panel->BevelOuter());
  // The callback runs for a child as it is painted: it stores the child's extent for the next
  // RefreshDrawn and answers with its button state.
  PaintDrawnChildren(canvas, form_, container, [this](const TControl& child, const TRect& extent) {
    places_.Painted(child, extent);
    return form_.Input().ButtonState(child);
  });
  BitBlt(dc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, memory, clip.left,
         clip.top, SRCCOPY);
}

Win32Painting::~Win32Painting() {
  if (back_dc_ == nullptr) return;
  // A bitmap cannot be deleted while selected into a context, so the original one goes back first.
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
    // Each side grows on its own and never shrinks: 300x100 followed by 200x150 gives 300x150.
    back_size_.cx = std::max<LONG>(back_size_.cx, width);
    back_size_.cy = std::max<LONG>(back_size_.cy, height);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, back_size_.cx, back_size_.cy);
    HGDIOBJ before = SelectObject(back_dc_, bitmap);
    // The first selection returns the context's own bitmap, kept for the destructor. Later ones
    // return the previous back bitmap, which is now deselected and can be deleted.
    if (back_bitmap_ == nullptr) {
      back_old_bitmap_ = before;
    } else {
      DeleteObject(back_bitmap_);
    }
    back_bitmap_ = bitmap;
  }
  return back_dc_;
}

void Win32Painting::RefreshDrawn(const TControl* element, bool held) {
  if (element == nullptr) return;
  HWND container = controls_.HandleOf(element->Parent());
  GdiMeasure measure(platform_.Gdi().MeasuringDc(), platform_.Gdi());
  std::optional<TRect> place =
      places_.Changed(measure, *element, IsWindowVisible(container) != FALSE);
  if (!place) return;
  // The place is in the form's units, while invalidating and clipping need window pixels.
  RECT dirty = ToRect(scale_.ToDevice(*place));
  if (!held) {
    InvalidateRect(container, &dirty, FALSE);
    return;
  }
  auto same = std::find_if(held_.begin(), held_.end(),
                           [container](const HeldArea& area) { return area.hwnd == container; });
  if (same == held_.end()) {
    held_.push_back({container, element->Parent(), dirty, {dirty}});
  } else {
    // Bounds may span gaps that the parts leave out: parts from x 0 to 10 and 50 to 60 give bounds
    // from 0 to 60, yet 10 to 50 stays untouched on screen.
    UnionRect(&same->bounds, &same->bounds, &dirty);
    same->parts.push_back(dirty);
  }
}

}  // namespace kirametoro
