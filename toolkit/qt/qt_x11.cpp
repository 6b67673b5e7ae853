#include "toolkit/qt/qt_x11.h"

#include <xcb/xcb.h>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <utility>

// Xlib last: its macros (None, Bool, Status...) would clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kirametoro {

namespace {

Display* X11Display() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

// Null off X11, and on the offscreen platform, which answers as X11 too with neither a display
// nor a connection.
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The connection once the window has a native window on a real X server.
xcb_connection_t* X11ConnectionFor(const QWidget& window) {
  return window.internalWinId() != 0 ? X11Connection() : nullptr;
}

class WindowWatcher : public QAbstractNativeEventFilter {
 public:
  WindowWatcher(Atom frame_extents, Atom protocols, Atom delete_window, X11WindowReports reports)
      : frame_extents_(frame_extents),
        protocols_(protocols),
        delete_window_(delete_window),
        reports_(std::move(reports)) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
      case XCB_PROPERTY_NOTIFY: {
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->atom == frame_extents_ && reports_.frame_changed) {
          reports_.frame_changed(static_cast<WId>(notify->window));
        }
        break;
      }
      case XCB_DESTROY_NOTIFY: {
        const auto* notify = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Structure notifications of the window itself, not of its children.
        if (notify->event == notify->window && reports_.destroyed) {
          reports_.destroyed(static_cast<WId>(notify->window));
        }
        break;
      }
      case XCB_CLIENT_MESSAGE: {
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type == protocols_ && client->format == 32 &&
            client->data.data32[0] == delete_window_ && reports_.close_requested) {
          // Taken from Qt, which drops it for a window under a modal one.
          return reports_.close_requested(static_cast<WId>(client->window));
        }
        break;
      }
      default:
        break;
    }
    return false;  // Qt handles the event as usual
  }

 private:
  Atom frame_extents_;
  Atom protocols_;
  Atom delete_window_;
  X11WindowReports reports_;
};

// Whether the running window manager announces _NET_FRAME_EXTENTS in _NET_SUPPORTED.
bool WindowManagerSupports(Display* display, Atom wanted) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                         &type, &format, &count, &remaining, &data) != Success) {
    return false;
  }
  bool found = false;
  if (data != nullptr && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);  // format 32 arrives as longs
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

void FlushX11() {
  // Xlib's requests first: it hands its buffer to xcb, whose own queue leaves in the same write.
  if (Display* display = X11Display()) XFlush(display);
  if (xcb_connection_t* connection = X11Connection()) xcb_flush(connection);
}

bool X11Live(const QWidget& window) { return X11ConnectionFor(window) != nullptr; }

bool X11LeftButtonHeld() {
  Display* display = X11Display();
  if (display == nullptr) return true;
  Window root = 0;
  Window child = 0;
  int root_x = 0;
  int root_y = 0;
  int x = 0;
  int y = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y,
                     &mask)) {
    return true;
  }
  return (mask & Button1Mask) != 0;
}

void X11CancelSystemMove(QWidget& window) {
  Display* display = X11Display();
  if (display == nullptr || window.internalWinId() == 0) return;
  constexpr long kMoveResizeCancel = 11;  // _NET_WM_MOVERESIZE_CANCEL
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(window.internalWinId());
  event.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  event.xclient.format = 32;
  event.xclient.data.l[2] = kMoveResizeCancel;
  event.xclient.data.l[3] = Button1;
  event.xclient.data.l[4] = 1;  // a normal application
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

std::optional<QSize> X11WindowSize(QWidget& window) {
  xcb_connection_t* connection = X11ConnectionFor(window);
  if (connection == nullptr) return std::nullopt;
  auto id = static_cast<xcb_window_t>(window.internalWinId());
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
  if (reply == nullptr) return std::nullopt;  // destroyed by another program
  QSize size(reply->width, reply->height);
  std::free(reply);
  return size;
}

void X11RequestWindowSize(QWidget& window, QSize size) {
  xcb_connection_t* connection = X11ConnectionFor(window);
  if (connection == nullptr) return;
  const std::uint32_t values[] = {static_cast<std::uint32_t>(size.width()),
                                  static_cast<std::uint32_t>(size.height())};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window.internalWinId()),
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  xcb_flush(connection);
}

void SetX11IconName(QWidget& window, const QString& name) {
  Display* display = X11Display();
  xcb_connection_t* connection = X11ConnectionFor(window);  // none before it is shown: set then
  if (display == nullptr || connection == nullptr) return;
  QByteArray utf8 = name.toUtf8();
  char* list[] = {utf8.data()};
  XTextProperty property;
  // STRING when Latin-1 suffices, COMPOUND_TEXT otherwise, as Qt does for WM_NAME. A positive
  // result counts characters without an equivalent; the text is still set.
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) < Success) {
    return;
  }
  // Through xcb and unflushed: the request leaves with Qt's next flush, together with the
  // _NET_WM_ICON_NAME and the repaint that come with it, so the server's notifications of
  // these changes wake the program once rather than once each.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(window.internalWinId()), XCB_ATOM_WM_ICON_NAME,
                      static_cast<xcb_atom_t>(property.encoding),
                      static_cast<std::uint8_t>(property.format),
                      static_cast<std::uint32_t>(property.nitems), property.value);
  XFree(property.value);
}

std::unique_ptr<QAbstractNativeEventFilter> WatchX11Windows(X11WindowReports reports) {
  Display* display = X11Display();
  if (display == nullptr) return nullptr;
  Atom frame_extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
  return std::make_unique<WindowWatcher>(frame_extents, protocols, delete_window,
                                         std::move(reports));
}

bool X11WindowManagerReportsFrames() {
  Display* display = X11Display();
  return display != nullptr &&
         WindowManagerSupports(display, XInternAtom(display, "_NET_FRAME_EXTENTS", False));
}

}  // namespace kirametoro
