// Painting of one form's client areas on Windows: the form's and the panels' ground, a panel's
// bevel and the drawn elements, each container into a memory bitmap first so that a repaint never
// flickers. A drawn element's change repaints the rectangle the toolkit's PaintedPlaces gives,
// scaled to the window's pixels.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <vector>

#include "toolkit/dpi_scale.h"
#include "toolkit/form.h"
#include "toolkit/paint/painted_places.h"

namespace kirametoro {

class Win32Platform;
class Win32Controls;

class Win32Painting {
 public:
  // Paints the form's design at `scale`, the form's window's.
  Win32Painting(Win32Platform& platform, const TForm& form, const Win32Controls& controls,
                const DpiScale& scale)
      : platform_(platform), form_(form), controls_(controls), scale_(scale) {}
  ~Win32Painting();
  Win32Painting(const Win32Painting&) = delete;
  Win32Painting& operator=(const Win32Painting&) = delete;

  // WM_PAINT of the form's window (container null) or of a panel's.
  void Paint(HWND hwnd, const TControl* container);
  // A drawn element looks different: where it was and where it is are painted again, at the
  // next WM_PAINT or, `held`, by PaintHeld.
  void RefreshDrawn(const TControl* element, bool held = false);
  // Paints what the held refreshes asked for straight into the containers' windows, one paint
  // per container; a container that is not on the screen is invalidated instead.
  void PaintHeld();
  // The whole window is painted again.
  void RefreshedAll() { places_.Clear(); }

 private:
  // The memory context every paint draws into first, kept with its bitmap and fonts selected.
  HDC BackBuffer(HDC screen, int width, int height);
  // Paints the part `clip` of a container's window into `dc`, the window's.
  void PaintInto(HWND hwnd, HDC dc, const TControl* container, const RECT& clip);

  struct HeldArea {
    HWND hwnd;
    const TControl* container;
    RECT bounds;              // of all the places below
    std::vector<RECT> parts;  // each repaint's old and new place
  };

  Win32Platform& platform_;
  const TForm& form_;
  const Win32Controls& controls_;
  const DpiScale& scale_;
  // Where each drawn element last painted, in the form's units.
  PaintedPlaces places_;
  std::vector<HeldArea> held_;
  HDC back_dc_ = nullptr;
  HBITMAP back_bitmap_ = nullptr;
  HGDIOBJ back_old_bitmap_ = nullptr;
  SIZE back_size_{};
};

}  // namespace kirametoro
