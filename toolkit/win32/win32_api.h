// The Windows API headers, as every file of this platform includes them.
#pragma once

#include <windows.h>

// windows.h defines CS_DROPSHADOW as a macro; the toolkit has the same value as a typed constant
// (toolkit/types.h), which the macro would otherwise rewrite into a syntax error.
#undef CS_DROPSHADOW
