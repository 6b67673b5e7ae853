// The colours of the system controls (edit boxes, radio buttons), decided once for every
// platform: an element's own colours hold while its window takes no input (a modal window above
// it), and only the element's own Enabled greys its text.
#pragma once

#include <optional>

#include "toolkit/control.h"

namespace kirametoro {

struct NativeColors {
  TColor text;
  TColor ground;  // behind the text
};

NativeColors EditColors(const TEdit& edit);
// A radio button has no ground of its own: its container's shows behind its caption.
NativeColors RadioButtonColors(const TRadioButton& radio);
// Either of the above for an edit box or a radio button; none for another element.
std::optional<NativeColors> SystemControlColors(const TControl& element);

}  // namespace kirametoro
