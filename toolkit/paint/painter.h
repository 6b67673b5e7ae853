// The classic look, drawn once for every platform through its Canvas: labels, speed buttons
// (raised or flat; hovered, pressed, disabled with embossed text and a silhouette glyph), bevels,
// shapes and a panel's bevel. What has a native window of its own is the platform's to draw.
#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/control.h"
#include "toolkit/paint/canvas.h"

namespace kirametoro {

class TForm;

struct ButtonLook {
  bool enabled = true;
  bool hot = false;      // the mouse is over it (flat buttons show their border)
  bool down = false;     // pressed with the pointer over it
  bool focused = false;  // has the keyboard focus: the dotted mark inside its border
};

// Where a drawn element paints, in its parent's coordinates: its bounds, widened to its text
// where the text reaches further.
TRect PaintedExtent(TextMeasure& measure, const TControl& element);

void PaintElement(Canvas& canvas, const TControl& element, ButtonLook look);
void PaintPanelBevel(Canvas& canvas, const TRect& rect, TPanelBevel bevel);
// The classic dotted focus mark along the inside of `rect`: every other pixel, starting at its
// top-left corner.
void PaintFocusMark(Canvas& canvas, const TRect& rect);

// The visible drawn children of `container` (null: the form's client area) that reach into the
// area being painted, in description order, so that later ones lie above earlier ones. `look_of`
// gives each one's look and hears where it paints.
void PaintDrawnChildren(Canvas& canvas, const TForm& form, const TControl* container,
                        const std::function<ButtonLook(const TControl&, const TRect&)>& look_of);

// A picture with its transparent colour see-through.
Picture SeeThrough(const Picture& picture);
// The dark pixels of a picture, the shape a disabled glyph shows embossed.
Picture DarkShape(const Picture& picture);
// The grey level of a colour, weighted as the eye sees it.
int GrayOf(std::uint32_t rgb);

}  // namespace kirametoro
