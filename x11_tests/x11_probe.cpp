/*
 * Queries an X server over one xcb connection, mostly by sending a request and blocking for its
 * reply. Captions, numeric properties, state and ownership checks all come down to property(), and
 * owned() frees each reply. A failed connection leaves connection_ null, which the methods don't
 * check, so isConnected() has to be asked first. watchTopLevelMaps() has to run before
 * waitForMapOf(), or the server sends no map events to wait for.
 */
#include "x11_probe.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>

namespace {

// Replies of xcb are malloc'ed.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

}

X11Probe::X11Probe(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect() returns a connection object even on failure, and that object still has to be
    // released with xcb_disconnect().
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

X11Probe::~X11Probe()
{
    if (connection_)
        xcb_disconnect(connection_);
}

xcb_atom_t X11Probe::atom(const char* name)
{
    // The 0 lets the server create a name it doesn't know yet, so XCB_NONE comes back only when
    // the request fails.
    const auto reply = owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

QByteArray X11Probe::property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, std::uint8_t* format)
{
    // Far more than any property asked for here.
    constexpr std::uint32_t kMaxLongs = 1024;
    // The length counts 32-bit units, so at most 4096 bytes are read, from offset 0.
    const auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, name, type, 0, kMaxLongs), nullptr));
    // The type is XCB_NONE when the window lacks the property; format then keeps the caller's
    // value.
    if (!reply || reply->type == XCB_NONE)
        return {};
    if (format)
        *format = reply->format;
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::optional<xcb_window_t> X11Probe::mappedWindowOf(std::int64_t pid)
{
    const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Only direct children of the root are searched, so a window reparented into a frame is not
    // found.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t window = children[i];
        if (!isOwnedBy(window, pid))
            continue;
        const auto attributes = owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        // A window can vanish between the two queries; its null reply just moves the search on.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            return window;
    }
    return std::nullopt;
}

void X11Probe::watchTopLevelMaps()
{
    // On the root, this mask reports the mapping of its direct children.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

std::optional<xcb_window_t> X11Probe::waitForMapOf(std::int64_t pid, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Empties xcb's own queue before sleeping: isOwnedBy() waits for replies, which may pull
        // events off the socket where poll() no longer sees them.
        while (const auto event = owned(xcb_poll_for_event(connection_))) {
            // The top bit marks an event sent by another client, so it is masked off before
            // comparing.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window;
            if (isOwnedBy(window, pid))
                return window;
        }
        // Recomputed each round, so unrelated events don't extend the wait: with 500 ms given and
        // an event at 200, the next poll lasts at most 300.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd server{xcb_get_file_descriptor(connection_), POLLIN, 0};
        if (left <= 0 || ::poll(&server, 1, static_cast<int>(left)) <= 0 || xcb_connection_has_error(connection_))
            return std::nullopt;
    }
}

bool X11Probe::isOwnedBy(xcb_window_t window, std::int64_t pid)
{
    const QList<std::uint32_t> owner = cardinals(window, "_NET_WM_PID");
    // A window without _NET_WM_PID belongs to nobody here.
    return !owner.isEmpty() && owner.first() == pid;
}

bool X11Probe::exists(xcb_window_t window)
{
    return owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr)) != nullptr;
}

QString X11Probe::caption(xcb_window_t window)
{
    return QString::fromUtf8(property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING")));
}

QString X11Probe::legacyCaption(xcb_window_t window)
{
    return QString::fromLatin1(property(window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY));
}

QSize X11Probe::size(xcb_window_t window)
{
    const auto geometry = owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

QList<std::uint32_t> X11Probe::cardinals(xcb_window_t window, const char* name)
{
    // Stays 0 when the property is missing, so unset and non-32-bit properties both give an empty
    // list.
    std::uint8_t format = 0;
    const QByteArray bytes = property(window, atom(name), XCB_ATOM_ANY, &format);
    QList<std::uint32_t> values;
    if (format != 32)
        return values;
    // 20 bytes, for example, become 5 values.
    values.resize(bytes.size() / 4);
    std::memcpy(values.data(), bytes.constData(), static_cast<std::size_t>(values.size()) * 4);
    return values;
}

bool X11Probe::hasState(xcb_window_t window, const char* state)
{
    // Atoms are 32-bit items too, so cardinals() can read the list.
    return cardinals(window, "_NET_WM_STATE").contains(atom(state));
}

void X11Probe::askToClose(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

void X11Probe::removeProperty(xcb_window_t window, const char* property)
{
    xcb_delete_property(connection_, window, atom(property));
    xcb_flush(connection_);
}
