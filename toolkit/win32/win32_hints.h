// The hint pop-ups of one form: a tooltip control with a tool per element. The text is asked for
// each time a tip shows (TTN_GETDISPINFO), so hints that change need no bookkeeping here.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <string>

namespace kirametoro {

class Win32Hints {
 public:
  // The tips are written in `font`: the system's tooltip face may have no Japanese characters.
  Win32Hints(HWND owner, HINSTANCE instance, HFONT font);
  ~Win32Hints();
  Win32Hints(const Win32Hints&) = delete;
  Win32Hints& operator=(const Win32Hints&) = delete;

  // The tips' font at another DPI.
  void SetFont(HFONT font);

  // A system control: the tool is its window.
  void AddControl(HWND parent, HWND control);
  // A drawn element: a rectangle of its container, named by `id`.
  void AddDrawn(HWND container, UINT_PTR id, const RECT& rect);
  void MoveDrawn(HWND container, UINT_PTR id, const RECT& rect);
  // Passes a mouse message of a tool's window on to the tooltip, which needs to see the pointer
  // rest. Relayed rather than seen through the tooltip's own subclass of the windows
  // (TTF_SUBCLASS), which would look itself up for every message they get: a call to the Wine
  // server each time, several a tick.
  void Relay(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  // Whether a WM_NOTIFY is this tooltip asking for a text; `id` is the tool's id, or the
  // control's window for a system control.
  static bool IsTextRequest(LPARAM lparam);
  // Answers a text request with `hint` ("" shows no tip), kept until the tooltip asks again.
  void Answer(LPARAM request, const std::string& hint);

 private:
  HWND tooltip_ = nullptr;
  std::wstring text_;
};

}  // namespace kirametoro
