// Giving a window the keyboard at once on X11, when another copy of the
// tool calls this one to the front. Qt activates a window with the time
// of the last X event the program saw; a copy that has been idle has only
// old times, and the X server (without a window manager) or the window
// manager (against focus stealing) refuses a request older than the last
// change of the keyboard. The operator asked for this window by starting
// the tool again, so the request is made at the current time, and to a
// window manager as a pager's (on the operator's behalf). Elsewhere
// (Wayland, offscreen) Qt's own activation is all there is.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "common/qt/qt_state.h"

namespace {

xcb_atom_t activeWindowAtom(xcb_connection_t* connection) {
  static const char name[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  const xcb_window_t root = reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
  std::free(reply);
  return root;
}

}  // namespace

void activateAtOnce(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !window || !window->isVisible()) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_window_t root = rootOf(connection, id);
  const xcb_atom_t active = activeWindowAtom(connection);
  if (root != XCB_WINDOW_NONE && active != XCB_ATOM_NONE) {
    xcb_client_message_event_t request;
    std::memset(&request, 0, sizeof request);
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = active;
    request.data.data32[0] = 2;  // source: a pager, on the operator's behalf
    request.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
  }
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
  xcb_flush(connection);
}
