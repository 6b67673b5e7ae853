// The Windows API headers, as every file of this platform includes them.
#pragma once

#include <windows.h>
