// The window classes of the program's windows and the window styles of each border and form
// style.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <cstdint>

#include "toolkit/dpi_scale.h"
#include "toolkit/types.h"

namespace kirametoro {

// Forms: one class per class style that a form's creation parameters can ask for, since the
// class style (CS_DROPSHADOW) belongs to the class, not to the window.
const wchar_t* FormClassName(std::uint32_t class_style);
// A panel: a child window that paints its colour, its bevel and the drawn elements on it.
inline constexpr const wchar_t* kPanelClass = L"KirametoroPanel";
// The hidden application window that owns the forms and carries the taskbar entry.
inline constexpr const wchar_t* kApplicationClass = L"KirametoroApplication";

// Registers the classes once; every window of a class is handled by `procedure`, which finds
// its object through GWLP_USERDATA.
void RegisterWindowClasses(HINSTANCE instance, WNDPROC form_procedure, WNDPROC panel_procedure,
                           WNDPROC application_procedure);

struct WindowStyles {
  DWORD style = 0;
  DWORD ex_style = 0;
};
WindowStyles StylesFor(TBorderStyle border_style, TFormStyle form_style);

// The border the system draws around a client area with these styles, in device pixels.
TFrameExtents FrameOf(const WindowStyles& styles, const DpiScale& scale);

}  // namespace kirametoro
