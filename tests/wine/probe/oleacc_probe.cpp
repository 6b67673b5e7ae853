// Test tool, run under Wine beside the program: what a screen reader finds through Microsoft
// Active Accessibility (AccessibleObjectFromWindow on the client area, AccessibleChildren) in
// the program's window with the given title or handle (hexadecimal, as wininfo prints it): one
// tab-separated line for the window and one per child, in UTF-8:
//   window  role=alert  state=alert_high  name=設定時間（00時間01分）が経過しました！  focus=1
//   child  1  role=pushbutton  state=focusable,focused  name=アラームを止める  value=
//          action=押す  rect=176,289,24,190  description=鳴り止め
// `oleaccprobe press WINDOW NAME` does the default action of the first child so named, as a
// screen reader's press does; `oleaccprobe at X Y` names what lies at that point of the screen.
// `oleaccprobe watch WINDOW SECONDS` prints, for that long, the events the window's program
// sends about its objects, each with the object's name, value and state as the probe reads them
// on the event, and the moment the program sent it (the system's tick count in milliseconds,
// which the event carries: a busy probe may read the event seconds later):
//   event  alert  name=設定時間（00時間01分）が経過しました！  value=  state=alert_high  ms=81250
#include <windows.h>

#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The first call only measures and the second writes. With length -1 the size includes the
// terminating zero, so "ab" measures 3 and is cut back to 2; an explicit length counts no zero,
// and nothing is cut. Null text or a failed conversion gives an empty string.
std::string Utf8(const wchar_t* text, int length = -1) {
  if (text == nullptr) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  if (length < 0 && !out.empty()) out.pop_back();  // the terminating zero
  return out;
}

// A BSTR answer as UTF-8, freed.
std::string Take(BSTR text) {
  // The length comes from the BSTR's own prefix. A null BSTR is a valid empty string, so it yields
  // "" here, and SysFreeString accepts it too. The caller must not use the BSTR afterwards.
  std::string out = Utf8(text, text != nullptr ? static_cast<int>(SysStringLen(text)) : 0);
  SysFreeString(text);
  return out;
}

// Callers pass 0 when the answer was not a VT_I4; that matches no case and prints as "other", just
// like a role that is not listed.
const char* RoleName(LONG role) {
  switch (role) {
    case ROLE_SYSTEM_CLIENT:
      return "client";
    case ROLE_SYSTEM_ALERT:
      return "alert";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "pushbutton";
    case ROLE_SYSTEM_TEXT:
      return "text";
    case ROLE_SYSTEM_STATICTEXT:
      return "statictext";
    case ROLE_SYSTEM_RADIOBUTTON:
      return "radiobutton";
    case ROLE_SYSTEM_PROGRESSBAR:
      return "progressbar";
    default:
      return "other";
  }
}

// The state is a bit mask. Names come out in table order, joined by commas, so focusable and
// focused together give "focusable,focused". Bits without an entry are dropped, and 0 gives an
// empty string.
std::string StateNames(LONG state) {
  static const struct {
    LONG bit;
    const char* name;
  } kStates[] = {
      {STATE_SYSTEM_INVISIBLE, "invisible"},     {STATE_SYSTEM_OFFSCREEN, "offscreen"},
      {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_FOCUSABLE, "focusable"},
      {STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_CHECKED, "checked"},
      {STATE_SYSTEM_READONLY, "readonly"},       {STATE_SYSTEM_ALERT_HIGH, "alert_high"}};
  std::string names;
  for (const auto& s : kStates) {
    if ((state & s.bit) == 0) continue;
    if (!names.empty()) names += ',';
    names += s.name;
  }
  return names;
}

// Carried through EnumWindows as its LPARAM: the title goes in, and found stays null unless a
// window matches.
struct Search {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK FindWindowTitled(HWND hwnd, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  wchar_t class_name[64] = {};
  GetClassNameW(hwnd, class_name, 64);
  wchar_t title[256] = {};
  GetWindowTextW(hwnd, title, 256);
  // rfind at position 0 tests for a prefix, so any class that begins with Kirametoro qualifies,
  // while the title must match in full. TRUE continues the enumeration; FALSE below stops it at
  // the first match.
  if (std::wstring(class_name).rfind(L"Kirametoro", 0) != 0 || search.title != title) return TRUE;
  search.found = hwnd;
  return FALSE;
}

// Active Accessibility names an element by an object plus a VT_I4 id, where CHILDID_SELF means the
// object itself. The variant owns nothing, so callers need not clear it.
VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::string Name(IAccessible& object, LONG id) {
  // Starts as null so that a call that fails without setting it reads as an empty name in Take.
  BSTR name = nullptr;
  object.get_accName(Child(id), &name);
  return Take(name);
}

// Every out value is initialised first, so a question the object does not answer still prints a
// full line: role "other", no states, empty texts, a zero rectangle. The column layout therefore
// stays the same for each child.
void PrintChild(IAccessible& object, LONG id) {
  VARIANT self = Child(id);
  VARIANT role;
  VARIANT state;
  VariantInit(&role);
  VariantInit(&state);
  object.get_accRole(self, &role);
  object.get_accState(self, &state);
  BSTR value = nullptr;
  BSTR action = nullptr;
  BSTR description = nullptr;
  object.get_accValue(self, &value);
  object.get_accDefaultAction(self, &action);
  object.get_accDescription(self, &description);
  LONG left = 0, top = 0, width = 0, height = 0;
  // The answer is left, top, width and height in screen coordinates, not right and bottom, and
  // rect= prints it in that order.
  object.accLocation(&left, &top, &width, &height, self);
  // Take frees each BSTR as its argument is evaluated. The temporary strings live until printf
  // returns, which keeps their c_str() pointers valid.
  std::printf(
      "child\t%ld\trole=%s\tstate=%s\tname=%s\tvalue=%s\taction=%s\trect=%ld,%ld,%ld,%ld\t"
      "description=%s\n",
      id, RoleName(role.vt == VT_I4 ? role.lVal : 0),
      StateNames(state.vt == VT_I4 ? state.lVal : 0).c_str(), Name(object, id).c_str(),
      Take(value).c_str(), Take(action).c_str(), left, top, width, height,
      Take(description).c_str());
}

// Every child as the screen reader lists them; the ids of the simple elements among them.
std::vector<LONG> ChildIds(IAccessible& object) {
  LONG count = 0;
  object.get_accChildCount(&count);
  std::vector<VARIANT> children(static_cast<std::size_t>(count > 0 ? count : 0));
  LONG obtained = 0;
  // Fewer children than asked for may be obtained, so the loop below runs to obtained and not to
  // count.
  if (count > 0) AccessibleChildren(&object, 0, count, children.data(), &obtained);
  std::vector<LONG> ids;
  for (LONG i = 0; i < obtained; ++i) {
    VARIANT& child = children[static_cast<std::size_t>(i)];
    if (child.vt == VT_I4) {
      ids.push_back(child.lVal);
    } else {
      std::printf("object\t%ld\tvt=%d\n", i + 1, child.vt);  // a child of its own: none expected
    }
    // Releases the reference held by a child that came as an object; for a plain id it does
    // nothing.
    VariantClear(&child);
  }
  return ids;
}

int List(IAccessible& object) {
  VARIANT role;
  VARIANT state;
  VARIANT focus;
  VariantInit(&role);
  VariantInit(&state);
  VariantInit(&focus);
  object.get_accRole(Child(CHILDID_SELF), &role);
  object.get_accState(Child(CHILDID_SELF), &state);
  object.get_accFocus(&focus);
  // focus=0 means the window itself has the focus and a positive number is a child's id. -1 is
  // printed when the answer was no VT_I4, as when nothing in the window is focused.
  std::printf("window\trole=%s\tstate=%s\tname=%s\tfocus=%ld\n",
              RoleName(role.vt == VT_I4 ? role.lVal : 0),
              StateNames(state.vt == VT_I4 ? state.lVal : 0).c_str(),
              Name(object, CHILDID_SELF).c_str(), focus.vt == VT_I4 ? focus.lVal : -1L);
  for (LONG id : ChildIds(object)) PrintChild(object, id);
  return 0;
}

// Compares whole names as UTF-8 bytes and stops at the first match, so a later child of the same
// name cannot be reached. A missing name and a refused action both return 1 and differ only in the
// message.
int Press(IAccessible& object, const std::string& name) {
  for (LONG id : ChildIds(object)) {
    if (Name(object, id) != name) continue;
    HRESULT result = object.accDoDefaultAction(Child(id));
    if (FAILED(result)) {
      std::fprintf(stderr, "accDoDefaultAction on %s failed: 0x%lx\n", name.c_str(),
                   static_cast<unsigned long>(result));
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "no child named %s\n", name.c_str());
  return 1;
}

// Null marks an event that OnEvent skips. The hook in Watch asks for the whole event range, so
// this switch is the filter: a new kind of event needs only a case here.
const char* EventName(DWORD event) {
  switch (event) {
    case EVENT_SYSTEM_ALERT:
      return "alert";
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_SHOW:
      return "show";
    case EVENT_OBJECT_HIDE:
      return "hide";
    case EVENT_OBJECT_NAMECHANGE:
      return "namechange";
    case EVENT_OBJECT_VALUECHANGE:
      return "valuechange";
    case EVENT_OBJECT_STATECHANGE:
      return "statechange";
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
      return "descriptionchange";
    default:
      return nullptr;
  }
}

void CALLBACK OnEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND hwnd, LONG object_id, LONG child_id,
                      DWORD /*thread*/, DWORD sent_ms) {
  const char* name = EventName(event);
  if (name == nullptr || object_id != OBJID_CLIENT) return;
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  if (FAILED(AccessibleObjectFromEvent(hwnd, object_id, child_id, &object, &child)) ||
      object == nullptr) {
    return;
  }
  BSTR value = nullptr;
  object->get_accValue(child, &value);
  VARIANT state;
  VariantInit(&state);
  object->get_accState(child, &state);
  LONG id = child.vt == VT_I4 ? child.lVal : CHILDID_SELF;
  std::printf("event\t%s\tname=%s\tvalue=%s\tstate=%s\tms=%llu\n", name, Name(*object, id).c_str(),
              Take(value).c_str(), StateNames(state.vt == VT_I4 ? state.lVal : 0).c_str(),
              static_cast<unsigned long long>(sent_ms));
  std::fflush(stdout);
  object->Release();
}

// The hook covers the whole process that owns the window, with thread 0 for all its threads, so
// events of its other windows are printed too.
int Watch(HWND window, int seconds) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
  if (hook == nullptr) {
    std::fprintf(stderr, "SetWinEventHook failed\n");
    return 1;
  }
  // Printed once the hook is in place, so a script can wait for this line before it causes the
  // events it wants to see.
  std::printf("watching\n");
  std::fflush(stdout);
  // The events come as messages to this thread.
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  while (GetTickCount64() < end) {
    // The 100 ms limit lets the loop notice the end time when no message arrives. Out-of-context
    // events are delivered only while this thread handles messages, so a plain sleep here would
    // hold them back.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  UnhookWinEvent(hook);
  return 0;
}

// What a client finds at a point of the screen (AccessibleObjectFromPoint, as a reader that
// follows the mouse asks).
int At(LONG x, LONG y) {
  // On success the call hands over a reference, released below, and child tells which element of
  // the object lies at the point.
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  if (FAILED(AccessibleObjectFromPoint(POINT{x, y}, &object, &child)) || object == nullptr) {
    std::fprintf(stderr, "nothing at %ld,%ld\n", x, y);
    return 1;
  }
  std::printf("at\tname=%s\n",
              Name(*object, child.vt == VT_I4 ? child.lVal : CHILDID_SELF).c_str());
  object->Release();
  return 0;
}

}  // namespace

// Arguments are read as UTF-16 from the command line, because titles and names may be Japanese,
// which the narrow argv need not preserve. Exit codes are 0 for success, 1 for a failed lookup or
// call and 2 for wrong usage.
int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  bool press = argc == 4 && std::wstring(argv[1]) == L"press";
  bool watch = argc == 4 && std::wstring(argv[1]) == L"watch";
  // Handled before the window search, since its second argument is a coordinate and not a window.
  if (argc == 4 && std::wstring(argv[1]) == L"at") {
    CoInitialize(nullptr);
    return At(std::wcstol(argv[2], nullptr, 10), std::wcstol(argv[3], nullptr, 10));
  }
  if (!(argc == 3 && std::wstring(argv[1]) == L"list") && !press && !watch) {
    std::fprintf(stderr,
                 "usage: oleaccprobe list WINDOW | press WINDOW NAME | watch WINDOW S | at X Y\n");
    return 2;
  }
  Search search{argv[2]};
  wchar_t* end = nullptr;
  auto handle = reinterpret_cast<HWND>(std::wcstoull(argv[2], &end, 16));
  // Taken as a handle only if the whole argument parses as hexadecimal and names a live window. A
  // title such as "123" also parses, but is still looked up as a title when no such window exists.
  if (end != argv[2] && *end == L'\0' && IsWindow(handle) != FALSE) {
    search.found = handle;
  } else {
    EnumWindows(&FindWindowTitled, reinterpret_cast<LPARAM>(&search));
  }
  if (search.found == nullptr) {
    std::fprintf(stderr, "no window titled %s\n", Utf8(argv[2]).c_str());
    return 1;
  }
  // COM must be initialised on this thread before the accessibility calls in every branch below.
  CoInitialize(nullptr);
  if (watch) return Watch(search.found, std::stoi(Utf8(argv[3])));
  IAccessible* object = nullptr;
  HRESULT result =
      AccessibleObjectFromWindow(search.found, static_cast<DWORD>(OBJID_CLIENT),
                                 __uuidof(IAccessible), reinterpret_cast<void**>(&object));
  if (FAILED(result) || object == nullptr) {
    std::fprintf(stderr, "AccessibleObjectFromWindow failed: 0x%lx\n",
                 static_cast<unsigned long>(result));
    return 1;
  }
  int status = press ? Press(*object, Utf8(argv[3])) : List(*object);
  // The object must be released while COM is still initialised, hence before CoUninitialize.
  object->Release();
  CoUninitialize();
  LocalFree(argv);
  return status;
}
