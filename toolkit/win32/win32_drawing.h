// GDI painting of the elements that have no window of their own: labels, speed buttons, bevels,
// shapes, and the bevel of a panel. Coordinates are those of the container the element lies on.
#pragma once

#include "toolkit/win32/win32_api.h"

#include "toolkit/control.h"
#include "toolkit/win32/win32_look.h"

namespace kirametoro {

struct ButtonLook {
  bool enabled = true;
  bool hot = false;   // the mouse is over it (flat buttons show their border)
  bool down = false;  // pressed with the pointer over it
};

// Where a drawn element paints: its bounds, widened to its text where the text reaches further.
RECT DrawnExtent(HDC dc, GdiCache& gdi, const TControl& element);

void DrawElement(HDC dc, GdiCache& gdi, const TControl& element, ButtonLook look);
void DrawPanelBevel(HDC dc, const RECT& rect, TPanelBevel bevel);

}  // namespace kirametoro
