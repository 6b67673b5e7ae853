#include "toolkit/win32/win32_accessible.h"

#include <objbase.h>
#include <oleacc.h>

#include "toolkit/win32/win32_accessible_object.h"

namespace kirametoro {

Win32Accessibility::Win32Accessibility(TForm& form, HWND window)
    : form_(form),
      window_(window),
      announce_message_(RegisterWindowMessageW(L"KirametoroAccessibleAnnounce")),
      focus_message_(RegisterWindowMessageW(L"KirametoroAccessibleFocus")),
      press_message_(RegisterWindowMessageW(L"KirametoroAccessiblePress")) {
  // Handing an object to another process marshals it through COM.
  com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  object_ = new AccessibleObject(form, window, press_message_);
}

Win32Accessibility::~Win32Accessibility() {
  object_->Disconnect();
  object_->Release();
  if (com_) CoUninitialize();
}

void Win32Accessibility::Schedule() {
  if (pending_) return;
  pending_ = PostMessageW(window_, announce_message_, 0, 0) != FALSE;
}

std::optional<LRESULT> Win32Accessibility::Handle(HWND hwnd, UINT message, WPARAM wparam,
                                                  LPARAM lparam) {
  Win32Accessibility& self = *this;
  if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == OBJID_CLIENT) {
    return LresultFromObject(__uuidof(IAccessible), wparam, self.object_);
  }
  if (message == self.announce_message_) {
    self.pending_ = false;
    self.Announce();
    return 0;
  }
  if (message == self.focus_message_) {
    if (const TControl* focus = AccessibleFocus(self.form_)) self.NotifyFocus(focus);
    return 0;
  }
  if (message == self.press_message_) {
    if (TControl* element = self.object_->Element(static_cast<LONG>(lparam))) {
      AccessiblePress(*element);
    }
    return 0;
  }
  // After an activation the system names the window as focused: the focus is told again where
  // the model puts it, once the window's own procedure has put the keyboard focus (the posted
  // message comes after it).
  if (message == WM_ACTIVATE && LOWORD(wparam) != WA_INACTIVE) {
    PostMessageW(hwnd, self.focus_message_, 0, 0);
  }
  return std::nullopt;
}

void Win32Accessibility::Notify(DWORD event, const TControl* element) const {
  NotifyWinEvent(event, window_, OBJID_CLIENT, object_->ChildId(element));
}

void Win32Accessibility::NotifyFocus(const TControl* element) const {
  // A system control's own focus event names it already; only the active window has the focus.
  if ((element != nullptr && element->HasNativeWindow()) || GetActiveWindow() != window_) return;
  Notify(EVENT_OBJECT_FOCUS, element);
}

void Win32Accessibility::Announce() {
  for (const AccessibleChange& change : tracker_.Update(form_)) {
    const TControl* element = change.element;
    switch (change.event) {
      case AccessibleEvent::NameChanged:
        Notify(EVENT_OBJECT_NAMECHANGE, element);
        break;
      case AccessibleEvent::DescriptionChanged:
        Notify(EVENT_OBJECT_DESCRIPTIONCHANGE, element);
        break;
      case AccessibleEvent::ValueChanged:
        Notify(EVENT_OBJECT_VALUECHANGE, element);
        break;
      case AccessibleEvent::Shown:
        Notify(EVENT_OBJECT_SHOW, element);
        break;
      case AccessibleEvent::Hidden:
        Notify(EVENT_OBJECT_HIDE, element);
        break;
      case AccessibleEvent::StateChanged:
        Notify(EVENT_OBJECT_STATECHANGE, element);
        break;
      case AccessibleEvent::Focus:
        NotifyFocus(element);
        break;
      case AccessibleEvent::Alert:
        Notify(EVENT_SYSTEM_ALERT, nullptr);
        break;
    }
  }
}

}  // namespace kirametoro
