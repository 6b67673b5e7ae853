/*
 * Registers the program's window classes and translates border and form styles into Windows style
 * bits. RegisterWindowClasses has to run before a window of these classes is created. StylesFor
 * serves both the creation of a window and, through FrameOf, the computation of its frame, so the
 * two stay in agreement.
 */
#include "toolkit/win32/win32_window_class.h"

#include "toolkit/win32/win32_dpi.h"

namespace kirametoro {

// FormClassName tests the toolkit's bits directly against CS_DROPSHADOW, without translating them.
static_assert(CS_DROPSHADOW == kCsDropShadow, "the toolkit's class style is Windows' own");

namespace {

constexpr const wchar_t* kFormClass = L"KirametoroForm";
constexpr const wchar_t* kShadowedFormClass = L"KirametoroFormShadow";

HICON ApplicationIconHandle(HINSTANCE instance, int size) {
  // Resource 1 is the application icon (app/windows/kirametoro.rc).
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
}

void Register(HINSTANCE instance, const wchar_t* name, UINT style, WNDPROC procedure,
              HBRUSH background) {
  // Zeroed, so the fields not set below, such as the menu name and the extra bytes, are null or 0.
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = style;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = background;
  window_class.lpszClassName = name;
  window_class.hIcon = ApplicationIconHandle(instance, GetSystemMetrics(SM_CXICON));
  window_class.hIconSm = ApplicationIconHandle(instance, GetSystemMetrics(SM_CXSMICON));
  RegisterClassExW(&window_class);
}

}  // namespace

const wchar_t* FormClassName(std::uint32_t class_style) {
  // Only the shadow bit counts; other bits in class_style have no effect on the choice.
  return (class_style & CS_DROPSHADOW) != 0 ? kShadowedFormClass : kFormClass;
}

void RegisterWindowClasses(HINSTANCE instance, WNDPROC form_procedure, WNDPROC panel_procedure,
                           WNDPROC application_procedure) {
  // No CS_DBLCLKS: a second click comes as a second press, which the toolkit's click rules see.
  // Forms and panels paint their whole client area themselves: no background brush.
  Register(instance, kFormClass, 0, form_procedure, nullptr);
  Register(instance, kShadowedFormClass, CS_DROPSHADOW, form_procedure, nullptr);
  Register(instance, kPanelClass, 0, panel_procedure, nullptr);
  Register(instance, kApplicationClass, 0, application_procedure, nullptr);
}

WindowStyles StylesFor(TBorderStyle border_style, TFormStyle form_style) {
  WindowStyles styles;
  // Keeps a container's painting from running over its child windows, and siblings from painting
  // over each other.
  styles.style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (border_style) {
    case TBorderStyle::bsNone:
      styles.style |= WS_POPUP;
      break;
    case TBorderStyle::bsDialog:
      // A title bar with the caption and a close button only.
      styles.style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      styles.ex_style |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case TBorderStyle::bsSingle:
      // Without WS_POPUP this is an overlapped window. It has no sizing border and no maximize
      // box, unlike bsSizeable below.
      styles.style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
      break;
    case TBorderStyle::bsSizeable:
      styles.style |= WS_OVERLAPPEDWINDOW;
      break;
  }
  // Added on top of the border's bits: bsDialog with fsStayOnTop ends up with WS_EX_DLGMODALFRAME,
  // WS_EX_WINDOWEDGE and WS_EX_TOPMOST.
  if (form_style == TFormStyle::fsStayOnTop) styles.ex_style |= WS_EX_TOPMOST;
  return styles;
}

TFrameExtents FrameOf(const WindowStyles& styles, const DpiScale& scale) {
  return DeviceFrame(styles.style, styles.ex_style, scale);
}

}  // namespace kirametoro
