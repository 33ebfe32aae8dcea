#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

// Reads what an X client has told the server about its top-level windows, as a window manager
// would see it, and sends the requests a window manager sends.
class X11Probe {
public:
    explicit X11Probe(const QString& display);
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool isConnected() const { return connection_ != nullptr; }

    // The mapped top-level window of the process pid (_NET_WM_PID), if there is one.
    std::optional<xcb_window_t> mappedWindowOf(std::int64_t pid);
    // For timing a start: after watchTopLevelMaps(), waitForMapOf() returns as soon as the server
    // reports a top-level window of pid mapped, or none after timeoutMs.
    void watchTopLevelMaps();
    std::optional<xcb_window_t> waitForMapOf(std::int64_t pid, int timeoutMs);
    bool exists(xcb_window_t window);

    QString caption(xcb_window_t window);     // _NET_WM_NAME, UTF-8
    QString legacyCaption(xcb_window_t window); // WM_NAME, Latin-1
    QSize size(xcb_window_t window);
    // A property of 32-bit items, such as WM_NORMAL_HINTS or _MOTIF_WM_HINTS; empty if unset.
    QList<std::uint32_t> cardinals(xcb_window_t window, const char* property);
    xcb_atom_t atom(const char* name);

    // The close box's request: WM_DELETE_WINDOW through WM_PROTOCOLS.
    void askToClose(xcb_window_t window);

private:
    bool isOwnedBy(xcb_window_t window, std::int64_t pid);
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, std::uint8_t* format = nullptr);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
};
