"""A private desktop for the accessibility tests, and the editor on it.

One X server (Xvfb), a window manager (IceWM), a D-Bus session bus, and behind it the accessibility
bus that the session bus starts on demand (at-spi2-core). Keys go in through the X server's test
extension (xdotool), as from a keyboard; what the editor offers assistive tools is read back through
AT-SPI (pyatspi), the way a screen reader reads it. Every wait has a deadline.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

# Anything another process has to do: start, map a window, send an event. Only a failure waits
# this long; it is generous because under the sanitizer build's parallel tests a window manager
# has taken over 20 s to start.
DEADLINE = 60.0

MORDWICK = os.environ.get("MORDWICK", "")
MAKE_SAMPLE_ROM = os.environ.get("MAKE_SAMPLE_ROM", "")
# A bare Qt program with the editor's kinds of widget (bare_widgets.cpp).
BARE_WIDGETS = os.environ.get("BARE_WIDGETS", "")
TOOLS = ("Xvfb", "icewm", "dbus-daemon", "xdotool", "xprop")
MAIN_WINDOW = "Mordwick Mark IV"


def skip_unless_available(*tools):
    """Skips the tests of a module when something they need is not installed."""
    missing = [tool for tool in TOOLS + tools if shutil.which(tool) is None]
    try:
        import pyatspi  # noqa: F401  (Debian's python3-pyatspi, for /usr/bin/python3)
    except ImportError:
        missing.append("pyatspi (python3-pyatspi)")
    if missing:
        raise unittest.SkipTest("not installed: " + ", ".join(missing))
    if not (os.access(MORDWICK, os.X_OK) and os.access(MAKE_SAMPLE_ROM, os.X_OK)):
        raise unittest.SkipTest("MORDWICK and MAKE_SAMPLE_ROM must name the built programs (ctest sets them)")


_shared = None


def set_up_module(*tools):
    """For a test module's setUpModule: skips its tests without the tools they need, else starts
    the desktop they share and returns it."""
    skip_unless_available(*tools)
    global _shared
    _shared = Desktop()
    return _shared


def tear_down_module():
    _shared.close()


def wait_until(condition, what, timeout=DEADLINE):
    """Handles the accessibility events that come in until condition() gives something true, and
    returns that; fails after timeout seconds."""
    from gi.repository import GLib

    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up after {timeout:g} s waiting for {what}")
        # Wakes the loop now and then for what no event announces, such as a file growing.
        GLib.timeout_add(50, lambda: False)
        context.iteration(True)


class Event:
    """What one accessibility event said, read when it came: its source may go soon after."""

    def __init__(self, event):
        self.type = event.type
        self.detail = event.detail1
        try:
            self.role = event.source.getRoleName()
            self.name = event.source.name
        except Exception:  # the source went away meanwhile
            self.role = self.name = None

    def __repr__(self):
        return f"{self.type}({self.detail}) {self.role} {self.name!r}"


class EventLog:
    """The window activations, focus changes and announcements on the bus, in the order they came."""

    KINDS = ("window:activate", "window:deactivate", "object:state-changed:active",
             "object:state-changed:focused", "object:state-changed:showing")

    def __init__(self):
        import pyatspi

        self.events = []
        self._listener = lambda event: self.events.append(Event(event))
        pyatspi.Registry.registerEventListener(self._listener, *self.KINDS)

    def close(self):
        import pyatspi

        pyatspi.Registry.deregisterEventListener(self._listener, *self.KINDS)

    def mark(self):
        """A position in the log, for what comes after it."""
        return len(self.events)

    def focused(self, since):
        """The objects that took the focus after mark since, as (role, name)."""
        return [(e.role, e.name) for e in self.events[since:]
                if e.type == "object:state-changed:focused" and e.detail == 1]

    def announced(self, since):
        """The messages that the program announced after mark since, in their order."""
        return [e.name for e in self.events[since:]
                if e.type == "object:state-changed:showing" and e.detail == 1 and e.role == "notification"]

    def activity(self, window, since):
        """The active-state changes of the window of that caption after since: 1 active, 0 not."""
        return [e.detail for e in self.events[since:]
                if e.type == "object:state-changed:active" and e.role in ("frame", "dialog") and e.name == window]


def states(accessible):
    import pyatspi

    state = accessible.getState()
    return {name for name, value in (("showing", pyatspi.STATE_SHOWING), ("visible", pyatspi.STATE_VISIBLE),
                                     ("enabled", pyatspi.STATE_ENABLED), ("focused", pyatspi.STATE_FOCUSED),
                                     ("checked", pyatspi.STATE_CHECKED))
            if state.contains(value)}


def related(accessible, relation):
    return [target.name for r in accessible.getRelationSet() if r.getRelationType() == relation
            for target in (r.getTarget(i) for i in range(r.getNTargets()))]


def labelled_by(accessible):
    import pyatspi

    return related(accessible, pyatspi.RELATION_LABELLED_BY)


def spoken_name(accessible):
    """What a screen reader calls a control: its caption if one labels it, else its own name."""
    return (accessible.getRoleName(), (labelled_by(accessible) or [accessible.name])[0])


def descendants(accessible):
    """Everything in the window but the entries of drop-downs, which are 1582 for the record selector."""
    for child in accessible:
        if child is not None:
            yield child
            if child.getRoleName() != "combo box":
                yield from descendants(child)


def controls(window):
    """The window's text boxes, drop-downs and buttons, shown or not."""
    return [item for item in descendants(window) if item.getRoleName() in ("text", "combo box", "push button")]


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


class Desktop:
    def __init__(self):
        self._processes = []
        self._home = tempfile.TemporaryDirectory(prefix="mordwick-a11y-")
        self.home = self._home.name
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                                   "SESSION_MANAGER", "QT_QPA_PLATFORM")}
        # A home of its own, so that nothing reads or writes the settings of whoever runs the tests.
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_DATA_HOME=os.path.join(self.home, "data"), XDG_CACHE_HOME=os.path.join(self.home, "cache"))
        try:
            self._start_x_server()
            self._start_window_manager()
            self._start_session_bus()
        except BaseException:
            self.close()
            raise
        # pyatspi finds the accessibility bus through the session bus when it is first imported.
        os.environ.update(self.env)
        import pyatspi  # noqa: F401

    def close(self):
        for process in reversed(self._processes):
            stop(process)
        self._processes.clear()
        self._home.cleanup()

    def start(self, *command, env=None, **options):
        """A program on this desktop; it is stopped with the desktop if still running."""
        process = subprocess.Popen(command, env=env or self.env, stdin=subprocess.DEVNULL,
                                   preexec_fn=_end_with_parent, **options)
        self._processes.append(process)
        return process

    def wait_for(self, condition, what):
        """Waits for another process's state that no event announces, looking every 50 ms."""
        deadline = time.monotonic() + DEADLINE
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what}")
            time.sleep(0.05)

    def _start_x_server(self):
        # The server picks a free display itself and writes its number once it takes connections.
        server = self.start("Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.env["DISPLAY"] = ":" + read_line(server.stdout, "Xvfb to report its display")

    def _start_window_manager(self):
        # Its messages kept, so that a window manager that never manages the screen says why.
        log_path = os.path.join(self.home, "icewm.log")
        with open(log_path, "w") as log:
            manager = self.start("icewm", stdout=log, stderr=subprocess.STDOUT)

        def ready():
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True, timeout=DEADLINE)
            if "window id" in check.stdout:
                return True
            if manager.poll() is not None:
                raise AssertionError(f"IceWM ended ({manager.returncode}) before managing the screen; "
                                     f"it said: {self._read(log_path)!r}; xprop said: {check.stderr!r}")
            return False

        try:
            self.wait_for(ready, "IceWM to manage the screen")
        except AssertionError as error:
            if manager.poll() is not None:
                raise
            raise AssertionError(f"{error}; IceWM said: {self._read(log_path)!r}") from None

    @staticmethod
    def _read(path):
        with open(path, errors="replace") as file:
            return file.read()

    def _start_session_bus(self):
        bus = self.start("dbus-daemon", "--session", "--nofork", "--print-address=1",
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout, "the session bus to report its address")

    def sample_rom(self):
        """A made-up ROM image the editor loads."""
        path = os.path.join(self.home, "sample.smc")
        if not os.path.exists(path):
            subprocess.run([MAKE_SAMPLE_ROM, path], check=True, stdout=subprocess.DEVNULL, timeout=DEADLINE)
        return path

    def keys(self, *names):
        """Presses and releases keys one after the other, each held down for 50 ms as a typist
        would; X keysym names, or chords such as ctrl+g."""
        # Qt's accessibility bridge queues key events until the bus has seen them; a tap far
        # shorter than a person's (xdotool's default, under 1 ms) queues press and release together
        # and the menu bar then misses an Alt tap.
        subprocess.run(["xdotool", "key", "--delay", "100", *names], env=self.env, check=True, timeout=DEADLINE)

    def key_down(self, name):
        subprocess.run(["xdotool", "keydown", name], env=self.env, check=True, timeout=DEADLINE)

    def key_up(self, name):
        subprocess.run(["xdotool", "keyup", name], env=self.env, check=True, timeout=DEADLINE)

    def type(self, text, delay_ms=20):
        subprocess.run(["xdotool", "type", "--delay", str(delay_ms), text], env=self.env, check=True,
                       timeout=DEADLINE)


class Editor:
    """The running editor, what it announces, and its windows as assistive tools see them; or
    another program's, given its path, application name and window caption."""

    def __init__(self, desktop, accessibility_on=True, program=None, name="mordwick", caption=MAIN_WINDOW):
        self.desktop = desktop
        self.name = name
        self.events = EventLog()
        env = {**desktop.env, "QT_QPA_PLATFORM": "xcb"}
        if accessibility_on:
            # What a screen reader's presence does; without one, Qt leaves its bridge off.
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self._errors = os.path.join(desktop.home, "editor-errors.txt")
        with open(self._errors, "w") as errors:
            self.process = desktop.start(program or MORDWICK, env=env, stdout=subprocess.DEVNULL, stderr=errors)
        try:
            self.app = wait_until(self._application, f"{name} to join the accessibility bus")
            self.window = wait_until(lambda: self.top_level(caption), f"{name}'s window")
            wait_until(lambda: self.events.activity(caption, 0)[-1:] == [1], f"{name}'s window to be active")
        except BaseException:
            self.close()
            raise

    def close(self):
        self.events.close()
        stop(self.process)

    def _application(self):
        import pyatspi

        self._check_running()
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == self.name and app.get_process_id() == self.process.pid:
                return app
        return None

    def _check_running(self):
        if self.process.poll() is not None:
            with open(self._errors) as errors:
                raise AssertionError(f"{self.name} ended ({self.process.returncode}): {errors.read()}")

    def control(self, role, caption, window=None):
        """The shown control that a screen reader calls by that role and caption."""
        found = [item for item in controls(window or self.window)
                 if spoken_name(item) == (role, caption) and "showing" in states(item)]
        if not found:
            raise AssertionError(f"no shown {role} {caption!r}")
        return found[0]

    def top_level(self, name):
        """The editor's window of that caption, if it has one now."""
        self._check_running()
        return next((window for window in self.app if window is not None and window.name == name), None)

    def press(self, *keys, focus, since=None):
        """Presses keys and waits until focus, a (role, name), has taken the focus after them (or
        after mark since)."""
        mark = self.events.mark() if since is None else since
        self.desktop.keys(*keys)
        try:
            wait_until(lambda: focus in self.events.focused(mark), f"{focus} to take the focus after {keys}")
        except AssertionError as error:
            raise AssertionError(f"{error}; it went to {self.events.focused(mark)}") from None

    def open_load_dialog(self):
        """File > Load with the keyboard: Alt, Down to Load, Return; waits for the file name box."""
        self.press("alt", focus=("menu item", "File"))
        self.press("Down", focus=("menu item", "Load"))
        self.press("Return", focus=("text", "File name:"))

    def load_sample(self):
        """File > Load of the sample image with the keyboard; waits for Sprite # to take the focus."""
        self.open_load_dialog()
        mark = self.events.mark()
        self.desktop.type(self.desktop.sample_rom())
        self.press("Return", focus=("text", "Sprite #"), since=mark)


def _end_with_parent():
    """Lets the kernel stop a child when the test process ends, even one killed by ctest's timeout."""
    import ctypes
    import signal

    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    for stream in (process.stdout, process.stderr):
        if stream:
            stream.close()


def read_line(stream, what):
    """The first line a child writes to a pipe, within the deadline."""
    import selectors

    with selectors.DefaultSelector() as selector:
        selector.register(stream, selectors.EVENT_READ)
        if not selector.select(DEADLINE):
            raise AssertionError(f"gave up waiting for {what}")
    line = stream.readline().decode().strip()
    if not line:
        raise AssertionError(f"{what}: it ended without a word")
    return line
