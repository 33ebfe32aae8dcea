"""A program of its own on the accessibility bus: raw D-Bus calls to any path, with any arguments,
and what comes back, an answer or an error. What a screen reader's library would never send."""

from desktop import DEADLINE

OBJECTS = "/org/a11y/atspi/accessible/"
ROOT = OBJECTS + "root"
ATSPI = "org.a11y.atspi."


def path_of(accessible):
    return accessible.path


def id_of(accessible):
    return int(accessible.path.rsplit("/", 1)[1])


class BusClient:
    """Calls on one program's objects, through a connection of the client's own to the
    accessibility bus."""

    def __init__(self, accessible):
        from gi.repository import Gio, GLib

        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, int(DEADLINE * 1000),
                                    None).unpack()[0]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self._connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        self.name = accessible.app.bus_name

    def close(self):
        self._connection.close_sync(None)

    def call(self, path, interface, method, signature="", *arguments, timeout_ms=5000):
        """The answer's values as a tuple, or the D-Bus error's name as a string; "no answer" when
        none comes within timeout_ms."""
        from gi.repository import Gio, GLib

        parameters = GLib.Variant(f"({signature})", arguments) if signature else None
        try:
            reply = self._connection.call_sync(self.name, path, interface, method, parameters, None,
                                               Gio.DBusCallFlags.NONE, timeout_ms, None)
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                return "no answer"
            return Gio.DBusError.get_remote_error(error) or error.message
        return reply.unpack()

    def atspi(self, path, interface, method, signature="", *arguments, **options):
        return self.call(path, ATSPI + interface, method, signature, *arguments, **options)

    def introspect(self, path):
        answer = self.call(path, "org.freedesktop.DBus.Introspectable", "Introspect")
        return answer[0] if isinstance(answer, tuple) else None

    def get(self, path, interface, name):
        answer = self.call(path, "org.freedesktop.DBus.Properties", "Get", "ss", ATSPI + interface, name)
        return answer[0] if isinstance(answer, tuple) else answer


def in_signatures(introspection):
    """Each AT-SPI interface's methods in an introspection, with the signature of their arguments
    in, and its properties: {interface: ({method: signature}, {property})}."""
    import xml.etree.ElementTree as ElementTree

    interfaces = {}
    for interface in ElementTree.fromstring(introspection).iter("interface"):
        if not interface.get("name").startswith(ATSPI):
            continue
        methods = {method.get("name"): "".join(arg.get("type") for arg in method.iter("arg")
                                               if arg.get("direction", "in") == "in")
                   for method in interface.iter("method")}
        interfaces[interface.get("name")[len(ATSPI):]] = (methods, {p.get("name") for p in interface.iter("property")})
    return interfaces


def some_arguments(signature):
    """Arguments of those types, each the simplest of its type."""
    from gi.repository import GLib

    simplest = {"i": 0, "u": 0, "n": 0, "q": 0, "x": 0, "t": 0, "s": "12", "b": False, "d": 0.0,
                "v": GLib.Variant("i", 0)}
    return tuple(simplest[kind] for kind in signature)
