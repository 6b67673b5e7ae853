// Screen readers on Windows: a form's top window answers WM_GETOBJECT with the form's
// IAccessible, runs the presses screen readers ask for, and tells the system (NotifyWinEvent)
// each change the toolkit's accessible model reports. The toolkit decides what changed; this
// only says it in Windows' terms.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <optional>

#include "toolkit/accessible.h"
#include "toolkit/form.h"

namespace kirametoro {

class AccessibleObject;

class Win32Accessibility {
 public:
  Win32Accessibility(TForm& form, HWND window);
  ~Win32Accessibility();
  Win32Accessibility(const Win32Accessibility&) = delete;
  Win32Accessibility& operator=(const Win32Accessibility&) = delete;

  // Something of the form changed: its changes are announced once the handler is done, one
  // look after many changes.
  void Schedule();
  // The changes announced now (at the end of a tick, which held them).
  void Announce();

  // Asked first by the window procedures of the top window and its panels: the answer to a
  // message of its own (WM_GETOBJECT and the three it posts itself), none to any other. Called
  // straight rather than as a subclass, which under Wine would look itself up at the server for
  // every message the windows get.
  std::optional<LRESULT> Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void Notify(DWORD event, const TControl* element) const;
  void NotifyFocus(const TControl* element) const;

  TForm& form_;
  HWND window_;
  AccessibleObject* object_;
  AccessibleTracker tracker_;
  UINT announce_message_;
  UINT focus_message_;
  UINT press_message_;
  bool pending_ = false;
  bool com_ = false;  // this object initialised COM on the thread
};

}  // namespace kirametoro
