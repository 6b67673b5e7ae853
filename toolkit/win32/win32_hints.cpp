#include "toolkit/win32/win32_hints.h"

#include <commctrl.h>
#include <windowsx.h>

#include "toolkit/win32/win32_text.h"

namespace kirametoro {

namespace {

TTTOOLINFOW ToolInfo(HWND hwnd, UINT_PTR id, UINT flags) {
  TTTOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the control
  info.uFlags = flags;
  info.hwnd = hwnd;
  info.uId = id;
  info.lpszText = LPSTR_TEXTCALLBACKW;
  return info;
}

}  // namespace

Win32Hints::Win32Hints(HWND owner, HINSTANCE instance, HFONT font) {
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
  SetFont(font);
}

void Win32Hints::SetFont(HFONT font) {
  SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

Win32Hints::~Win32Hints() {
  if (tooltip_ != nullptr) DestroyWindow(tooltip_);
}

void Win32Hints::AddControl(HWND parent, HWND control) {
  TTTOOLINFOW info = ToolInfo(parent, reinterpret_cast<UINT_PTR>(control), TTF_IDISHWND);
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void Win32Hints::AddDrawn(HWND container, UINT_PTR id, const RECT& rect) {
  TTTOOLINFOW info = ToolInfo(container, id, 0);
  info.rect = rect;
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// Window and id must be those given to AddDrawn; they are how the tooltip finds the tool.
void Win32Hints::MoveDrawn(HWND container, UINT_PTR id, const RECT& rect) {
  TTTOOLINFOW info = ToolInfo(container, id, 0);
  info.rect = rect;
  SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

void Win32Hints::Relay(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message < WM_MOUSEFIRST || message > WM_MOUSELAST || message == WM_MOUSEWHEEL) return;
  MSG relayed{};
  relayed.hwnd = hwnd;
  relayed.message = message;
  relayed.wParam = wparam;
  relayed.lParam = lparam;
  relayed.time = static_cast<DWORD>(GetMessageTime());
  const DWORD where = GetMessagePos();
  relayed.pt = {GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

bool Win32Hints::IsTextRequest(LPARAM lparam) {
  return reinterpret_cast<const NMHDR*>(lparam)->code == TTN_GETDISPINFOW;
}

// The tooltip reads the text through the pointer after this returns, so it lives in text_; a local
// string would be gone by then.
void Win32Hints::Answer(LPARAM request, const std::string& hint) {
  text_ = Widen(hint);
  reinterpret_cast<NMTTDISPINFOW*>(request)->lpszText = text_.data();
}

}  // namespace kirametoro
