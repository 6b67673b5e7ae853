// What a screen reader on Windows finds in a form: one IAccessible (Microsoft Active
// Accessibility) for the form's client area, whose children are the form's exposed elements as
// simple elements, numbered 1, 2 ... in the order of the toolkit's accessible model. Every
// answer is read from that model at the moment it is asked; texts become UTF-16 here.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <oleacc.h>

#include <vector>

#include "toolkit/accessible.h"
#include "toolkit/form.h"

namespace kirametoro {

class AccessibleObject final : public IAccessible {
 public:
  // A press asked for by a screen reader is posted to the window as `press_message` with the
  // child's number, so that it runs from the message loop as a click does.
  AccessibleObject(TForm& form, HWND window, UINT press_message);
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  // The window is going: a client that still holds the object hears that it is gone.
  void Disconnect() { form_ = nullptr; }
  // The child number of an exposed element, 0 (the form itself) for null or an unexposed one.
  LONG ChildId(const TControl* element) const;
  // The exposed element numbered so, null for 0 or a number out of range.
  TControl* Element(LONG child) const;

  // --- IUnknown ---
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // --- IDispatch: no type information; clients call IAccessible directly ---
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override;

  // --- IAccessible ---
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~AccessibleObject() = default;  // through Release only
  // The model's node of the child a client names, or an error for a number that names nothing
  // or a window that is gone.
  HRESULT Node(const VARIANT& child, AccessibleNode& node) const;
  // One of the node's texts, as a client asks for it.
  HRESULT NodeText(const VARIANT& child, std::string AccessibleNode::*text, BSTR* out) const;
  std::vector<TControl*> Children() const;

  TForm* form_;
  HWND window_;
  UINT press_message_;
  LONG references_ = 1;
};

}  // namespace kirametoro
