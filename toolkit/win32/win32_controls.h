// The child windows of one form's native elements: a panel of the toolkit's panel class, or a
// system control (edit box, radio button, progress bar). Each is made once, in description
// order, and mirrors its element's properties from then on.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <unordered_map>

#include "toolkit/control.h"
#include "toolkit/dpi_scale.h"

namespace kirametoro {

class Win32Platform;

// The element's rectangle in its container's client area, in device pixels.
RECT RectOf(const TControl& element, const DpiScale& scale);

class Win32Controls {
 public:
  // `top` is the form's window, where elements without a child window of their own are;
  // `scale` the form's window's, which places and sizes the children and their fonts.
  Win32Controls(Win32Platform& platform, HWND top, const DpiScale& scale)
      : platform_(platform), top_(top), scale_(scale) {}

  // Makes the element's child window on `parent`, above the ones made before it. A panel's
  // window procedure finds `link` in its creation data.
  HWND Create(TControl& element, HWND parent, void* link);
  // Brings one property of the element onto its child window.
  void Mirror(const TControl& element, Property property);
  // The element's child window; the form's window for null or a drawn element.
  HWND HandleOf(const TControl* element) const;
  TControl* ElementOf(HWND hwnd) const;
  // The scale changed: every child takes its place, size and font at the new one.
  void Rescale();

 private:
  HWND Make(TControl& element, HWND parent, void* link);
  static void ApplyProgress(HWND bar, const TProgressBar& progress, Property property);
  HFONT FontOf(const TControl& element) const;

  Win32Platform& platform_;
  HWND top_;
  const DpiScale& scale_;
  std::unordered_map<const TControl*, HWND> handles_;
};

}  // namespace kirametoro
