// The child windows of one form's native elements: a panel of the toolkit's panel class, or a
// system control (edit box, radio button, progress bar). Each is made once, in description
// order, and mirrors its element's properties from then on.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <unordered_map>

#include "toolkit/control.h"

namespace kirametoro {

class Win32Platform;

// The element's rectangle in its container's client area.
RECT RectOf(const TControl& element);

class Win32Controls {
 public:
  // `top` is the form's window, where elements without a child window of their own are.
  Win32Controls(Win32Platform& platform, HWND top) : platform_(platform), top_(top) {}

  // Makes the element's child window on `parent`, above the ones made before it. A panel's
  // window procedure finds `link` in its creation data.
  HWND Create(TControl& element, HWND parent, void* link);
  // Brings one property of the element onto its child window.
  void Mirror(const TControl& element, Property property);
  // The element's child window; the form's window for null or a drawn element.
  HWND HandleOf(const TControl* element) const;
  TControl* ElementOf(HWND hwnd) const;

 private:
  HWND Make(TControl& element, HWND parent, void* link);
  static void ApplyProgress(HWND bar, const TProgressBar& progress, Property property);

  Win32Platform& platform_;
  HWND top_;
  std::unordered_map<const TControl*, HWND> handles_;
};

}  // namespace kirametoro
