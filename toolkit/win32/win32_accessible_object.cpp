/*
 * Answers a screen reader's questions about a form by building a fresh node from the toolkit's
 * accessible model on each call, then translating it into MSAA roles, state bits, strings and
 * screen coordinates. Calls about a particular child mostly pass through Node, which rejects a
 * disconnected form or a bad child number before anything is read. Child numbers are positions in
 * the list Children builds, and the event notifications use the same numbering through ChildId.
 * The object is reference counted and may outlive its form: once Disconnect has cleared form_,
 * calls that need the form return RPC_E_DISCONNECTED. Presses are not run here but posted to the
 * window.
 */
#include "toolkit/win32/win32_accessible_object.h"

#include <algorithm>
#include <string>

#include "toolkit/win32/win32_dpi.h"
#include "toolkit/win32/win32_text.h"

namespace kirametoro {

namespace {

// The name Windows itself gives a push button's default action in Japanese.
constexpr const char* kPressActionName = "押す";

// An empty text is S_FALSE with a null BSTR, which tells the client there is no such text, as
// distinct from a failure. Otherwise the client owns the returned string and must free it with
// SysFreeString.
HRESULT Text(const std::string& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  std::wstring wide = Widen(text);
  *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT Number(LONG value, VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  // VariantInit only marks the variant as empty and releases nothing, which suits an out parameter
  // whose earlier contents may be uninitialised.
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = value;
  return S_OK;
}

// The empty answer, VT_EMPTY with S_FALSE: the call worked but there is nothing to name. Number
// with 0 would mean the client area itself.
HRESULT Nothing(VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  VariantInit(out);
  return S_FALSE;
}

LONG RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Window:
      return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::Alert:
      return ROLE_SYSTEM_ALERT;
    case AccessibleRole::Button:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::ReadOnlyText:
    case AccessibleRole::EditableText:
      return ROLE_SYSTEM_TEXT;
    case AccessibleRole::RadioButton:
      return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::ProgressBar:
      return ROLE_SYSTEM_PROGRESSBAR;
    // Static text leaves the switch for the return below, so a value outside the listed roles also
    // gets an answer.
    case AccessibleRole::StaticText:
      break;
  }
  return ROLE_SYSTEM_STATICTEXT;
}

// The flags are independent bits and combine: a shown, enabled button that holds the focus gives
// FOCUSABLE | FOCUSED, 0x100004.
LONG StateOf(const AccessibleNode& node) {
  const AccessibleStates& s = node.states;
  LONG state = 0;
  if (!s.showing) state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  if (!s.enabled) state |= STATE_SYSTEM_UNAVAILABLE;
  if (s.focusable) state |= STATE_SYSTEM_FOCUSABLE;
  if (s.focused) state |= STATE_SYSTEM_FOCUSED;
  if (s.checked) state |= STATE_SYSTEM_CHECKED;
  if (s.read_only) state |= STATE_SYSTEM_READONLY;
  if (node.role == AccessibleRole::Alert && s.showing) state |= STATE_SYSTEM_ALERT_HIGH;
  return state;
}

}  // namespace

AccessibleObject::AccessibleObject(TForm& form, HWND window, UINT press_message)
    : form_(&form), window_(window), press_message_(press_message) {}

// The pointers are borrowed from the form and the list is rebuilt on each call, so neither should
// be kept. A child number holds only while the set of exposed elements stays the same: if the
// first of three is no longer exposed, the former number 3 becomes 2. A disconnected object has an
// empty list, which lets ChildId and Element work without their own check.
std::vector<TControl*> AccessibleObject::Children() const {
  std::vector<TControl*> children;
  if (form_ == nullptr) return children;
  for (const auto& owned : form_->Elements()) {
    if (Exposed(*owned)) children.push_back(owned.get());
  }
  return children;
}

LONG AccessibleObject::ChildId(const TControl* element) const {
  std::vector<TControl*> children = Children();
  auto found = std::find(children.begin(), children.end(), element);
  // Positions count from 0 and child numbers from 1, since 0 is CHILDID_SELF: the third exposed
  // element, at position 2, is child 3.
  return found == children.end() ? CHILDID_SELF : static_cast<LONG>(found - children.begin()) + 1;
}

TControl* AccessibleObject::Element(LONG child) const {
  std::vector<TControl*> children = Children();
  if (child < 1 || child > static_cast<LONG>(children.size())) return nullptr;
  return children[static_cast<std::size_t>(child - 1)];
}

HRESULT AccessibleObject::Node(const VARIANT& child, AccessibleNode& node) const {
  // Tested first, so that a caller may use form_ once Node has succeeded, as accLocation does. The
  // type check likewise makes it valid for callers to read child.lVal afterwards.
  if (form_ == nullptr) return RPC_E_DISCONNECTED;
  if (child.vt != VT_I4) return E_INVALIDARG;
  // Has to come before the lookup, because Element returns null for 0 and the form would be
  // refused as an invalid child.
  if (child.lVal == CHILDID_SELF) {
    node = AccessibleNodeOf(*form_);
    return S_OK;
  }
  const TControl* element = Element(child.lVal);
  if (element == nullptr) return E_INVALIDARG;
  node = AccessibleNodeOf(*element);
  return S_OK;
}

// --- IUnknown ---

HRESULT AccessibleObject::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG AccessibleObject::Release() {
  // The count starts at 1 for the creator, Win32Accessibility, which gives that reference up in
  // its destructor. The result is kept in a local because references_ is gone after the delete.
  LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// --- IDispatch ---

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT AccessibleObject::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT AccessibleObject::GetIDsOfNames(REFIID /*riid*/, LPOLESTR* /*names*/, UINT /*count*/,
                                        LCID /*locale*/, DISPID* /*ids*/) {
  return E_NOTIMPL;
}
HRESULT AccessibleObject::Invoke(DISPID /*id*/, REFIID /*riid*/, LCID /*locale*/, WORD /*flags*/,
                                 DISPPARAMS* /*params*/, VARIANT* /*result*/,
                                 EXCEPINFO* /*exception*/, UINT* /*argument_error*/) {
  return E_NOTIMPL;
}

// --- IAccessible ---

HRESULT AccessibleObject::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  // The out pointer is cleared before this check, so a client never finds a stale parent after the
  // error.
  if (form_ == nullptr) return RPC_E_DISCONNECTED;
  // The window's frame, as the system's own client objects have it.
  return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                    reinterpret_cast<void**>(parent));
}

HRESULT AccessibleObject::get_accChildCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  if (form_ == nullptr) return RPC_E_DISCONNECTED;
  *count = static_cast<LONG>(Children().size());
  return S_OK;
}

HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // The node is built only to validate the number: a bad one gives an error, a good one S_FALSE
  // with a null object.
  AccessibleNode node;
  if (HRESULT result = Node(child, node); FAILED(result)) return result;
  // Simple elements: the parent answers for them.
  return S_FALSE;
}

// The member pointer selects which string of the node is returned, so name, value and description
// share the same checks and the same treatment of empty text.
HRESULT AccessibleObject::NodeText(const VARIANT& child, std::string AccessibleNode::*text,
                                   BSTR* out) const {
  AccessibleNode node;
  if (HRESULT result = Node(child, node); FAILED(result)) return result;
  return Text(node.*text, out);
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name) {
  return NodeText(child, &AccessibleNode::name, name);
}

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value) {
  return NodeText(child, &AccessibleNode::value, value);
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
  return NodeText(child, &AccessibleNode::description, description);
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
  AccessibleNode node;
  if (HRESULT result = Node(child, node); FAILED(result)) return result;
  return Number(RoleOf(node.role), role);
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state) {
  AccessibleNode node;
  if (HRESULT result = Node(child, node); FAILED(result)) return result;
  return Number(StateOf(node), state);
}

HRESULT AccessibleObject::get_accHelp(VARIANT /*child*/, BSTR* help) {
  return Text({}, help);  // the description is the hint
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT /*child*/, LONG* topic) {
  if (file != nullptr) *file = nullptr;
  if (topic != nullptr) *topic = 0;
  return S_FALSE;
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT /*child*/, BSTR* shortcut) {
  return Text({}, shortcut);
}

HRESULT AccessibleObject::get_accFocus(VARIANT* child) {
  if (form_ == nullptr) return RPC_E_DISCONNECTED;
  // Only the active window holds the keyboard focus.
  if (GetActiveWindow() != window_) return Nothing(child);
  // With no focused element, or one that is not exposed, ChildId gives 0 and the focus is reported
  // on the client area.
  return Number(ChildId(AccessibleFocus(*form_)), child);
}

HRESULT AccessibleObject::get_accSelection(VARIANT* children) { return Nothing(children); }

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
  AccessibleNode node;
  if (HRESULT result = Node(child, node); FAILED(result)) return result;
  return Text(node.pressable ? kPressActionName : std::string(), action);
}

HRESULT AccessibleObject::accSelect(LONG /*flags*/, VARIANT /*child*/) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                      VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  AccessibleNode node;
  if (HRESULT result = Node(child, node); FAILED(result)) return result;
  TRect bounds{0, 0, form_->ClientWidth(), form_->ClientHeight()};
  // A node without an element stands for the form and keeps the whole client area.
  if (node.element != nullptr) bounds = AccessibleBounds(*node.element);
  // Model bounds are logical units relative to the client area, while the client expects physical
  // screen pixels, so scaling comes before the shift to the screen. At 150 percent, an element at
  // 10,20 sized 80 by 24 becomes 15,30 sized 120 by 36; with the client area at 100,200 it is
  // reported at 115,230. Only the corner is shifted, as a size does not depend on position.
  bounds = WindowScale(window_).ToDevice(bounds);
  POINT origin{bounds.left, bounds.top};
  ClientToScreen(window_, &origin);
  *left = origin.x;
  *top = origin.y;
  *width = bounds.width;
  *height = bounds.height;
  return S_OK;
}

HRESULT AccessibleObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  AccessibleNode node;
  if (HRESULT result = Node(start, node); FAILED(result)) return result;
  auto count = static_cast<LONG>(Children().size());
  LONG from = start.lVal;
  // 0 means no target, since navigation never leads to the form itself. With three children, next
  // from 2 gives 3 and next from 3 gives nothing; last child of an empty form is also 0.
  LONG to = 0;
  switch (direction) {
    case NAVDIR_FIRSTCHILD:
      to = from == CHILDID_SELF ? 1 : 0;
      break;
    case NAVDIR_LASTCHILD:
      to = from == CHILDID_SELF ? count : 0;
      break;
    case NAVDIR_NEXT:
      to = from != CHILDID_SELF && from < count ? from + 1 : 0;
      break;
    case NAVDIR_PREVIOUS:
      to = from > 1 ? from - 1 : 0;
      break;
    default:  // no spatial navigation among the simple elements
      break;
  }
  return to > 0 ? Number(to, end) : Nothing(end);
}

HRESULT AccessibleObject::accHitTest(LONG x, LONG y, VARIANT* child) {
  if (form_ == nullptr) return RPC_E_DISCONNECTED;
  POINT point{x, y};
  ScreenToClient(window_, &point);
  RECT client;
  GetClientRect(window_, &client);
  // Tested in device pixels, the unit of both the point and the client rectangle, before the point
  // is converted for the model. Outside is an empty answer, while a point inside that hits no
  // exposed element gives 0, the client area.
  if (PtInRect(&client, point) == FALSE) return Nothing(child);
  DpiScale scale = WindowScale(window_);
  return Number(ChildId(AccessibleAt(*form_, scale.ToLogical(point.x), scale.ToLogical(point.y))),
                child);
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child) {
  AccessibleNode node;
  if (HRESULT result = Node(child, node); FAILED(result)) return result;
  // The same condition decides whether get_accDefaultAction names an action, so a client is
  // offered just what can be carried out here.
  if (!node.pressable) return DISP_E_MEMBERNOTFOUND;
  // Not inside the client's call: a click's handler may open a modal window.
  PostMessageW(window_, press_message_, 0, child.lVal);
  // Success means the request was accepted, not that the press has run: Win32Accessibility::Handle
  // looks the child number up again when the message arrives and does nothing if it no longer
  // names an element.
  return S_OK;
}

HRESULT AccessibleObject::put_accName(VARIANT /*child*/, BSTR /*name*/) { return E_NOTIMPL; }

HRESULT AccessibleObject::put_accValue(VARIANT /*child*/, BSTR /*value*/) { return E_NOTIMPL; }

}  // namespace kirametoro
