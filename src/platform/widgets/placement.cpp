#include "placement.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// The 32-bit values of `property` on `window`, at most `max` of them.
QList<std::uint32_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                              std::uint32_t max) {
  QList<std::uint32_t> values;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, max), nullptr);
  if (r && r->format == 32 && r->type == type) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
    values = QList<std::uint32_t>(data, data + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  return values;
}

// The frame that the window manager will put round `window` once it is
// mapped. A window that is not mapped yet has no frame, so the window
// manager is asked for its estimate (_NET_REQUEST_FRAME_EXTENTS), which it
// writes into the window's _NET_FRAME_EXTENTS. No window manager, or one that
// does not answer, gives no frame.
QMargins ExpectedFrame(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return {};
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

  const xcb_atom_t supporting = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  if (Property(c, root, supporting, XCB_ATOM_WINDOW, 1).isEmpty()) return {};
  if (!Property(c, root, supported, XCB_ATOM_ATOM, 4096).contains(request)) return {};

  const auto id = xcb_window_t(window->winId());
  xcb_client_message_event_t ev;
  std::memset(&ev, 0, sizeof ev);
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = id;
  ev.type = request;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(c);

  // The window manager answers at once when it is running; one that hangs
  // must not keep the window from showing.
  QDeadlineTimer deadline(1000);
  for (;;) {
    const QList<std::uint32_t> e = Property(c, id, extents, XCB_ATOM_CARDINAL, 4);
    // left, right, top, bottom
    if (e.size() == 4) return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
    if (deadline.hasExpired()) return {};
    QThread::msleep(2);
  }
}

}  // namespace

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) return;
  const QMargins frame = ExpectedFrame(window);
  QRect outer(QPoint(0, 0), window->size().grownBy(frame));
  outer.moveCenter(screen->availableGeometry().center());
  // Placed by its own area inside the frame, which the window manager then
  // puts round it.
  window->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}
