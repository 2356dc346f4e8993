#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace kolvash::ui {
namespace {

// The window manager answers a frame request within a millisecond or two;
// one that says nothing for this long leaves the window centred by its client
// area alone rather than holding up the start.
constexpr auto kFrameWait = std::chrono::milliseconds(200);
constexpr auto kPollPause = std::chrono::microseconds(250);

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The atoms of the frame request, asked for all at once: one round trip.
struct Atoms {
    xcb_atom_t check;     // _NET_SUPPORTING_WM_CHECK
    xcb_atom_t supported; // _NET_SUPPORTED
    xcb_atom_t request;   // _NET_REQUEST_FRAME_EXTENTS
    xcb_atom_t extents;   // _NET_FRAME_EXTENTS
};

Atoms internAtoms(xcb_connection_t* x) {
    const char* names[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                           "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    xcb_intern_atom_cookie_t cookies[4];
    for (int i = 0; i < 4; ++i) {
        cookies[i] = xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    }
    xcb_atom_t atoms[4];
    for (int i = 0; i < 4; ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(x, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return {atoms[0], atoms[1], atoms[2], atoms[3]};
}

// The 32-bit values of a window's property: empty when it is unset, of
// another type, or the window is gone (the error is taken here, so Qt does
// not report it).
std::vector<uint32_t> property32(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                                 xcb_atom_t type) {
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 4096), &error));
    std::free(error);
    if (!reply || reply->type != type || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootOf(xcb_connection_t* x, xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether a running window manager answers frame requests. One that has
// ended leaves its list of supported requests behind on the root window, but
// not its check window.
bool managerTellsFrames(xcb_connection_t* x, xcb_window_t root, const Atoms& atoms) {
    const std::vector<uint32_t> checkWindow = property32(x, root, atoms.check, XCB_ATOM_WINDOW);
    if (checkWindow.size() != 1 ||
        property32(x, checkWindow[0], atoms.check, XCB_ATOM_WINDOW) != checkWindow)
        return false;
    const std::vector<uint32_t> supported = property32(x, root, atoms.supported, XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), atoms.request) != supported.end();
}

void sendFrameRequest(xcb_connection_t* x, xcb_window_t root, xcb_window_t window,
                      xcb_atom_t request) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(x, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x);
}

// The frame the window manager will put around `window`, in device pixels,
// asked for before the window is mapped. The answer comes as a property of
// the window; Qt reads the connection's events itself, so the property is
// polled rather than its change awaited.
std::optional<QMargins> askFrame(xcb_connection_t* x, xcb_window_t window) {
    const xcb_window_t root = rootOf(x, window);
    const Atoms atoms = internAtoms(x);
    if (root == XCB_WINDOW_NONE || !managerTellsFrames(x, root, atoms)) return std::nullopt;
    sendFrameRequest(x, root, window, atoms.request);
    const auto deadline = std::chrono::steady_clock::now() + kFrameWait;
    do {
        // Left, right, top, bottom.
        const std::vector<uint32_t> frame = property32(x, window, atoms.extents, XCB_ATOM_CARDINAL);
        if (frame.size() == 4) {
            return QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                            static_cast<int>(frame[1]), static_cast<int>(frame[3]));
        }
        std::this_thread::sleep_for(kPollPause);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

QMargins inLayoutPixels(const QMargins& device, qreal ratio) {
    return QMargins(qRound(device.left() / ratio), qRound(device.top() / ratio),
                    qRound(device.right() / ratio), qRound(device.bottom() / ratio));
}

} // namespace

// On X11 the window manager is asked; other window systems tell Qt their
// frame, if at all, once the native window exists.
QMargins outerFrame(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return {};
    const WId native = window.winId();
    // The offscreen platform offers the X11 interface too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection()) {
        const std::optional<QMargins> frame =
            askFrame(x11->connection(), static_cast<xcb_window_t>(native));
        if (frame) return inLayoutPixels(*frame, window.windowHandle()->devicePixelRatio());
    }
    return window.windowHandle()->frameMargins();
}

bool fitsOnScreen(const QWidget& window, QSize outer) {
    const QSize available = window.screen()->availableGeometry().size();
    return outer.width() <= available.width() && outer.height() <= available.height();
}

void centreByOuterSize(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    window.adjustSize();
    centreByOuterSize(window, outerFrame(window));
}

void centreByOuterSize(QWidget& window, const QMargins& frame) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    window.adjustSize();
    const QRect screen = window.screen()->geometry();
    const QSize client = window.size();
    const QSize outer = client.grownBy(frame);
    const QPoint outerTopLeft(screen.x() + (screen.width() - outer.width()) / 2,
                              screen.y() + (screen.height() - outer.height()) / 2);
    // The geometry of a window is its client area, inside the frame.
    window.setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), client));
}

} // namespace kolvash::ui
