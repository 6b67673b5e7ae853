// Whether a window gets the system's drop shadow, from the system's version information.
#pragma once

#include "toolkit/types.h"

namespace kirametoro {

// Major and minor version are compared each on its own, not as one version number: 5.1 and
// 6.1 pass, 5.0, 6.0 and 10.0 do not. Unreadable information (all zero) fails.
constexpr bool DropShadowTestPasses(TOsVersion version) {
  return version.platform_id == 2 && version.major >= 5 && version.minor >= 1;
}

// What both windows add to their creation parameters.
inline void AddDropShadow(TCreateParams& params, TOsVersion version) {
  if (DropShadowTestPasses(version)) params.window_class_style |= kCsDropShadow;
}

}  // namespace kirametoro
