#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

// WM_NORMAL_HINTS: flags first, then x, y, width, height, min width, min height, max width, ...
inline constexpr std::uint32_t kHasMinSize = 1u << 4;
inline constexpr std::uint32_t kHasMaxSize = 1u << 5;
enum NormalHint { Flags = 0, MinWidth = 5, MinHeight = 6, MaxWidth = 7, MaxHeight = 8 };

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; "all" in a field means
// every bit not set.
enum MotifHint { MotifFlags = 0, MotifFunctions = 1, MotifDecorations = 2 };
inline constexpr int kMotifHintCount = 5;
inline constexpr std::uint32_t kHasFunctions = 1u << 0;
inline constexpr std::uint32_t kHasDecorations = 1u << 1;
inline constexpr std::uint32_t kFunctionAll = 1u << 0;
inline constexpr std::uint32_t kFunctionMinimize = 1u << 3;
inline constexpr std::uint32_t kFunctionMaximize = 1u << 4;
inline constexpr std::uint32_t kFunctionClose = 1u << 5;
inline constexpr std::uint32_t kDecorationAll = 1u << 0;
inline constexpr std::uint32_t kDecorationTitle = 1u << 3;
inline constexpr std::uint32_t kDecorationMenu = 1u << 4;
inline constexpr std::uint32_t kDecorationMinimize = 1u << 5;
inline constexpr std::uint32_t kDecorationMaximize = 1u << 6;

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
    // A property of 32-bit items, such as WM_NORMAL_HINTS, _MOTIF_WM_HINTS or the owner in
    // WM_TRANSIENT_FOR; empty if unset.
    QList<std::uint32_t> cardinals(xcb_window_t window, const char* property);
    xcb_atom_t atom(const char* name);
    // Whether the atom is one of the window's _NET_WM_STATE.
    bool hasState(xcb_window_t window, const char* state);

    // The close box's request: WM_DELETE_WINDOW through WM_PROTOCOLS.
    void askToClose(xcb_window_t window);
    // What a window manager does to _NET_WM_STATE when a window is withdrawn.
    void removeProperty(xcb_window_t window, const char* property);

private:
    bool isOwnedBy(xcb_window_t window, std::int64_t pid);
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, std::uint8_t* format = nullptr);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
};
