// Test tool, run under Wine beside the program: prints what Windows knows of the program's
// top-level windows, which X cannot show (owner, class style, the window rectangle with the
// system's own frame, topmost, enabled, whether it holds the pointer), one line per window, and the
// system version, and the window's DPI awareness (0 unaware, 1 the system's DPI, 2 each
// monitor's; -1 where the system cannot tell) and DPI. The program's hint pop-ups (class
// tooltips_class32) are listed too, titled with the tip they show.
//   system 2 6 1
//   window 0x10020 class=KirametoroForm visible=1 enabled=1 topmost=1 owner=0x1001e
//          classstyle=0x20000 taskbar=0 iconic=0 capture=0 rect=397,334,626,434
//          client=400,360,223,71 awareness=2 dpi=96 title=...
// With an argument it acts on the program's taskbar window instead, as the shell would:
//   minimize, restore     the taskbar button's commands (WM_SYSCOMMAND)
//   minimize HWND         a window's own minimise button
//   shell-minimize        what "show desktop" and Win+M do (ShowWindowAsync, no command)
//   shell-restore         what a click on a window the shell minimised does
//   dpi-changed HWND DPI  what Windows sends a window moved to a monitor of another DPI
//                         (WM_DPICHANGED, the window's place kept as the suggested one)
//   close [HWND]          WM_CLOSE, posted (the taskbar window's, or a window's)
//   sc-close [HWND]       WM_SYSCOMMAND with SC_CLOSE, posted ("Close window" of a menu)
//   display-mode WxH      the primary display's resolution changed as the display settings
//                         change it (ChangeDisplaySettingsEx), which tells every window
//   end-session           the shell's end of the session: WM_QUERYENDSESSION sent to each of
//                         the program's top-level windows, then WM_ENDSESSION with TRUE
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text) {
  int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
  if (length > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  return out;
}

// What the taskbar shows a button for: a visible unowned window that is no tool window, or any
// visible window that asks for one.
bool OnTaskbar(HWND hwnd) {
  if (IsWindowVisible(hwnd) == FALSE) return false;
  LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  if ((ex & WS_EX_APPWINDOW) != 0) return true;
  return GetWindow(hwnd, GW_OWNER) == nullptr && (ex & WS_EX_TOOLWINDOW) == 0;
}

// A function of user32 that older systems lack.
template <typename Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The DPI awareness the window was made with, as GetAwarenessFromDpiAwarenessContext numbers it.
int AwarenessOf(HWND hwnd) {
  using ContextOf = HANDLE(WINAPI*)(HWND);
  using AwarenessFrom = int(WINAPI*)(HANDLE);
  static const auto context_of = User32Function<ContextOf>("GetWindowDpiAwarenessContext");
  static const auto awareness_from =
      User32Function<AwarenessFrom>("GetAwarenessFromDpiAwarenessContext");
  if (context_of == nullptr || awareness_from == nullptr) return -1;
  return awareness_from(context_of(hwnd));
}

UINT DpiOf(HWND hwnd) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpi_for_window = User32Function<DpiForWindow>("GetDpiForWindow");
  return dpi_for_window != nullptr ? dpi_for_window(hwnd) : 0;
}

BOOL CALLBACK PrintWindow(HWND hwnd, LPARAM) {
  wchar_t class_name[64] = {};
  GetClassNameW(hwnd, class_name, 64);
  const bool tooltip = wcscmp(class_name, L"tooltips_class32") == 0;
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (wcsncmp(class_name, L"Kirametoro", 10) != 0 && !(tooltip && process != GetCurrentProcessId()))
    return TRUE;
  wchar_t title[256] = {};
  // A tooltip's text is no caption: asked for, it answers with the tip it shows.
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(title), SMTO_ABORTIFHUNG,
                      1000, nullptr);
  RECT window;
  GetWindowRect(hwnd, &window);
  RECT client;
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  // Whether the window or one of its children holds the pointer (a press it took, a move).
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &thread);
  const bool capture = thread.hwndCapture != nullptr &&
                       (thread.hwndCapture == hwnd || IsChild(hwnd, thread.hwndCapture) != FALSE);
  std::printf(
      "window %p class=%s visible=%d enabled=%d topmost=%d owner=%p classstyle=0x%lx "
      "taskbar=%d iconic=%d capture=%d rect=%ld,%ld,%ld,%ld client=%ld,%ld,%ld,%ld awareness=%d "
      "dpi=%u title=%s\n",
      static_cast<void*>(hwnd), Utf8(class_name).c_str(), IsWindowVisible(hwnd) ? 1 : 0,
      IsWindowEnabled(hwnd) ? 1 : 0, (ex & WS_EX_TOPMOST) != 0 ? 1 : 0,
      static_cast<void*>(GetWindow(hwnd, GW_OWNER)),
      static_cast<unsigned long>(GetClassLongPtrW(hwnd, GCL_STYLE)), OnTaskbar(hwnd) ? 1 : 0,
      IsIconic(hwnd) ? 1 : 0, capture ? 1 : 0, window.left, window.top, window.right, window.bottom,
      origin.x, origin.y, client.right, client.bottom, AwarenessOf(hwnd), DpiOf(hwnd),
      Utf8(title).c_str());
  return TRUE;
}

BOOL CALLBACK FindApplicationWindow(HWND hwnd, LPARAM result) {
  wchar_t class_name[64] = {};
  GetClassNameW(hwnd, class_name, 64);
  if (wcscmp(class_name, L"KirametoroApplication") != 0) return TRUE;
  *reinterpret_cast<HWND*>(result) = hwnd;
  return FALSE;
}

// The program's taskbar window, or null.
HWND ApplicationWindow() {
  HWND found = nullptr;
  EnumWindows(&FindApplicationWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// WM_DPICHANGED carries a pointer to the suggested rectangle, which the system does not carry
// across processes for a message it sends itself: the rectangle is written into the window's
// own process.
int SendDpiChanged(HWND window, int dpi) {
  RECT suggested;
  GetWindowRect(window, &suggested);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  HANDLE handle = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
  if (handle == nullptr) return 1;
  void* remote =
      VirtualAllocEx(handle, nullptr, sizeof(suggested), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  int status = 1;
  if (remote != nullptr &&
      WriteProcessMemory(handle, remote, &suggested, sizeof(suggested), nullptr) != FALSE) {
    DWORD_PTR result = 0;
    const auto packed = static_cast<WPARAM>(MAKELONG(dpi, dpi));
    status =
        SendMessageTimeoutW(window, 0x02E0 /* WM_DPICHANGED */, packed,
                            reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000, &result) != 0
            ? 0
            : 1;
  }
  if (remote != nullptr) VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
  CloseHandle(handle);
  return status;
}

BOOL CALLBACK CollectProgramWindows(HWND hwnd, LPARAM found) {
  wchar_t class_name[64] = {};
  GetClassNameW(hwnd, class_name, 64);
  if (wcsncmp(class_name, L"Kirametoro", 10) == 0)
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
  return TRUE;
}

// As the shell ends a session: every window is asked, then every window is told.
int EndSession() {
  std::vector<HWND> windows;
  EnumWindows(&CollectProgramWindows, reinterpret_cast<LPARAM>(&windows));
  for (HWND hwnd : windows) {
    DWORD_PTR may_end = 0;
    SendMessageTimeoutW(hwnd, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &may_end);
    if (may_end == 0) {
      std::fprintf(stderr, "window %p refused to end the session\n", static_cast<void*>(hwnd));
      return 3;
    }
  }
  for (HWND hwnd : windows) {
    SendMessageTimeoutW(hwnd, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  }
  return 0;
}

int SetDisplayMode(const char* size) {
  unsigned long width = 0;
  unsigned long height = 0;
  if (size == nullptr || std::sscanf(size, "%lux%lu", &width, &height) != 2) return 2;
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
  if (result != DISP_CHANGE_SUCCESSFUL) {
    std::fprintf(stderr, "ChangeDisplaySettingsEx: %ld\n", result);
    return 3;
  }
  return 0;
}

int Act(const char* action, const char* target, const char* value) {
  if (std::strcmp(action, "dpi-changed") == 0 && target != nullptr && value != nullptr) {
    return SendDpiChanged(reinterpret_cast<HWND>(std::strtoull(target, nullptr, 16)),
                          std::atoi(value));
  }
  if (std::strcmp(action, "end-session") == 0) return EndSession();
  if (std::strcmp(action, "display-mode") == 0) return SetDisplayMode(target);
  HWND application = target != nullptr ? reinterpret_cast<HWND>(std::strtoull(target, nullptr, 16))
                                       : ApplicationWindow();
  if (application == nullptr) {
    std::fprintf(stderr, "no taskbar window\n");
    return 1;
  }
  if (std::strcmp(action, "minimize") == 0) {
    PostMessageW(application, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (std::strcmp(action, "restore") == 0) {
    PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if (std::strcmp(action, "shell-minimize") == 0) {
    ShowWindowAsync(application, SW_MINIMIZE);
  } else if (std::strcmp(action, "shell-restore") == 0) {
    ShowWindowAsync(application, SW_RESTORE);
  } else if (std::strcmp(action, "close") == 0) {
    PostMessageW(application, WM_CLOSE, 0, 0);
  } else if (std::strcmp(action, "sc-close") == 0) {
    PostMessageW(application, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else {
    std::fprintf(stderr, "unknown action %s\n", action);
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return Act(argv[1], argc > 2 ? argv[2] : nullptr, argc > 3 ? argv[3] : nullptr);
  using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
  auto get_version = reinterpret_cast<RtlGetVersionFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  if (get_version != nullptr && get_version(&version) == 0) {
    std::printf("system %lu %lu %lu\n", version.dwPlatformId, version.dwMajorVersion,
                version.dwMinorVersion);
  }
  EnumWindows(&PrintWindow, 0);
  return 0;
}
