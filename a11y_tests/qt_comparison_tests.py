#!/usr/bin/python3
"""The editor's widgets beside the same kinds of widget in a bare Qt program (bare_widgets.cpp),
both read through the accessibility bus and compared interface by interface: key bindings, list
children, states, editable text, extents and events. Whatever Qt 6.4 gives stays; the editor
differs only where INTENDED says so, each where Qt's own answer is the broken one."""

import unittest

import bus_client
import desktop
from bus_client import BusClient, path_of
from desktop import BARE_WIDGETS, Editor, descendants, spoken_name, states, text_of, wait_until

# The differences on purpose, as (control, what) and why.
INTENDED = {
    ("Safety Lock?", "role"): "a check box, so that a screen reader says checked or not checked: Qt's bridge "
                              "tells of no checkable state",
    ("drop-down", "interfaces"): "its entry as a text as well, which Qt's drop-down does not give",
    ("drop-down", "text events"): "a change of entry, with the focus or not, told as the old entry removed and "
                                  "the new inserted; Qt's own tells only a new name, without its text",
    ("text box", "attribute run"): "the whole text as one run; Qt's is empty at every offset, and Orca then "
                                   "drops the last character",
    ("every object", "paths"): "one path each, the tree's: Qt's own interface of a wrapped widget stays in Qt's "
                               "cache at an id of its own, unmended, which the editor refuses",
    ("every call", "arguments"): "refused unless they are those its introspection names; Qt's bridge reads the "
                                 "ones it expects by position, crashes where one is missing and skips the range "
                                 "checks in front of it with one more",
    ("tables", "cells that are not there"): "refused; Qt's bridge crashes on a list's row and column extents, "
                                            "selection and row-and-column extents there",
}

# Calls that a bare Qt program does not survive, each on a program of its own: what the control,
# the call and the editor's answer are.
INT_MIN, INT_MAX = -2**31, 2**31 - 1
FATAL = [
    ("text box", "Text", "GetText", "", (), "org.freedesktop.DBus.Error.InvalidArgs"),
    ("list", "Table", "GetRowExtentAt", "ii", (1582, 0), "org.freedesktop.DBus.Error.InvalidArgs"),
    ("list", "Table", "GetColumnExtentAt", "ii", (0, 1), "org.freedesktop.DBus.Error.InvalidArgs"),
    ("list", "Table", "IsSelected", "ii", (-1, 0), "org.freedesktop.DBus.Error.InvalidArgs"),
    ("list", "Table", "GetRowColumnExtentsAtIndex", "i", (INT_MIN,), (False, -1, -1, -1, -1, False)),
]


# Dir?'s entries and the direction codes they stand for.
DIRECTIONS = {"Up": 0, "Down": 4, "Right": 2, "Left": 6}


def setUpModule():
    global session
    session = desktop.set_up_module()


tearDownModule = desktop.tear_down_module


def interfaces(accessible):
    return set(accessible.get_interfaces())


def actions(accessible):
    """Each action's name and key binding."""
    action = accessible.queryAction()
    return [(action.getName(i), action.getKeyBinding(i)) for i in range(action.nActions)]


def some_states(accessible):
    """The states that do not follow where the keyboard focus happens to be."""
    import pyatspi

    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()} - {"focused"}


def named(window, role, name):
    return next(item for item in descendants(window) if item.getRoleName() == role and item.name == name)


def character_extents(text):
    import pyatspi

    return [tuple(text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)) for i in range(text.characterCount)]


def union(boxes):
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    return (left, top, max(b[0] + b[2] for b in boxes) - left, max(b[1] + b[3] for b in boxes) - top)


class TextChanges:
    """The text changes and name changes that a set of objects tell, in order."""

    # Qt's bridge tells a drop-down's new name only to those who listen for value changes too.
    KINDS = ("object:text-changed", "object:property-change:accessible-name",
             "object:property-change:accessible-value")

    def __init__(self):
        import pyatspi

        self.events = []
        self._listener = lambda event: self.events.append(
            (event.source, event.type.replace("object:", ""), event.any_data))
        pyatspi.Registry.registerEventListener(self._listener, *self.KINDS)

    def close(self):
        import pyatspi

        pyatspi.Registry.deregisterEventListener(self._listener, *self.KINDS)

    def of(self, source, since=0):
        return [(kind, data) for s, kind, data in self.events[since:] if s == source]


class QtComparisonTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not BARE_WIDGETS:
            raise unittest.SkipTest("BARE_WIDGETS must name the bare Qt program (ctest sets it)")
        cls.editor = Editor(session)
        try:
            cls.editor.load_sample()
            # Started last, so that its window is the active one.
            cls.bare = Editor(session, program=BARE_WIDGETS, name="bare-widgets", caption="Bare widgets")
        except BaseException:
            cls.editor.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.bare.close()
        cls.editor.close()

    def pair(self, role, caption):
        """The editor's control and the bare program's of that role and name."""
        return (self.editor.control(role, caption),
                next(item for item in desktop.controls(self.bare.window) if spoken_name(item) == (role, caption)))

    def bare_selector(self):
        """The bare program's drop-down of 1582 entries, the enabled one."""
        return next(item for item in desktop.controls(self.bare.window)
                    if item.getRoleName() == "combo box" and "enabled" in states(item))

    def test_menu_items_keep_their_shortcuts_and_actions(self):
        for name in ["Load", "Quit", "GoTo", "Safety Lock?"]:
            with self.subTest(item=name):
                ours = next(item for item in descendants(self.editor.window) if item.name == name)
                qts = next(item for item in descendants(self.bare.window) if item.name == name)
                self.assertEqual(actions(ours), actions(qts))
                self.assertEqual(interfaces(ours), interfaces(qts))
                self.assertEqual(some_states(ours) - {"showing", "visible"}, some_states(qts) - {"showing", "visible"})
                if (name, "role") in INTENDED:
                    self.assertEqual((ours.getRoleName(), qts.getRoleName()), ("check box", "menu item"))
                else:
                    self.assertEqual(ours.getRoleName(), qts.getRoleName())
        quit_item = next(item for item in descendants(self.bare.window) if item.name == "Quit")
        self.assertEqual(actions(quit_item), [("Press", "Ctrl+Q")])

    def test_a_drop_down_keeps_its_list_states_and_key(self):
        ours, qts = self.editor.control("combo box", "Sprite Name"), self.bare_selector()
        self.assertEqual(interfaces(ours), interfaces(qts) | {"Text"})
        self.assertEqual(actions(ours), actions(qts))
        self.assertIn(("ShowMenu", "Down"), actions(ours))
        self.assertEqual(some_states(ours), some_states(qts))
        self.assertIn("expandable", some_states(ours))
        lists = [(item.childCount, [child.getRoleName() for child in item]) for item in (ours, qts)]
        self.assertEqual(lists[0], lists[1])
        self.assertEqual(lists[0], (1, ["list"]))
        self.assertEqual(ours[0].childCount, qts[0].childCount)
        self.assertEqual(ours[0].childCount, 1582)
        # The list and its entry at the shown index (the first after a load), as Qt's own give them.
        self.assertEqual(some_states(ours[0]), some_states(qts[0]))
        self.assertEqual((ours[0][0].getRoleName(), some_states(ours[0][0])),
                         (qts[0][0].getRoleName(), some_states(qts[0][0])))
        self.assertEqual(ours[0][0].name, text_of(ours))

    def test_a_box_keeps_its_editing_and_extents(self):
        ours, qts = self.pair("text", "Sprite #")
        self.assertEqual(interfaces(ours), interfaces(qts))
        self.assertLessEqual({"EditableText", "Text"}, interfaces(ours))
        self.assertEqual(actions(ours), actions(qts))
        self.assertEqual(some_states(ours), some_states(qts))
        for box in (ours, qts):
            box.queryEditableText().setTextContents("517")
            wait_until(lambda: text_of(box) == "517", "the text set through the bus")
            text = box.queryText()
            extents = character_extents(text)
            with self.subTest(program=box.getApplication().name):
                self.assertTrue(all(width > 0 and height > 0 for _, _, width, height in extents), extents)
                self.assertEqual([x for x, *_ in extents], sorted(x for x, *_ in extents))
                import pyatspi

                self.assertEqual(tuple(text.getRangeExtents(0, 3, pyatspi.DESKTOP_COORDS)), union(extents))
        # Intended: the attribute run.
        self.assertEqual(tuple(ours.queryText().getAttributeRun(1, False)[1:]), (0, 3))
        self.assertEqual(tuple(qts.queryText().getAttributeRun(1, False)[1:]), (1, 1))

    def test_a_disabled_box_is_the_same(self):
        ours, qts = self.pair("text", "Offset")
        self.assertEqual(interfaces(ours), interfaces(qts))
        self.assertEqual(some_states(ours), some_states(qts))
        self.assertNotIn("enabled", some_states(ours))

    def test_text_changes_are_told_as_pairs(self):
        changes = TextChanges()
        self.addCleanup(changes.close)
        ours, qts = self.pair("text", "Sprite #")
        for box in (ours, qts):
            box.queryEditableText().setTextContents("517")
            wait_until(lambda: text_of(box) == "517", "the text set through the bus")
        mark = len(changes.events)
        for box in (ours, qts):
            box.queryEditableText().setTextContents("80")
        for box in (ours, qts):
            with self.subTest(program=box.getApplication().name):
                wait_until(lambda: len(changes.of(box, mark)) >= 2, "the box's change told")
                self.assertEqual(changes.of(box, mark), [("text-changed:delete", "517"), ("text-changed:insert", "80")])

        # A drop-down's new entry without the focus: another program turns the shown record round
        # on disk, and the refresh shows it in Dir?.
        selector = self.editor.control("combo box", "Dir?")
        before = text_of(selector)
        after = next(entry for entry in DIRECTIONS if entry != before)
        mark = len(changes.events)
        with open(session.sample_rom(), "r+b") as image:
            image.seek(int(text_of(self.editor.control("text", "Offset")), 16) + 3)
            image.write(bytes([DIRECTIONS[after]]))
        wait_until(lambda: ("text-changed:insert", after) in changes.of(selector, mark), "the new entry told")
        told = [event for event in changes.of(selector, mark) if event[0].startswith("text-changed")]
        self.assertEqual(told, [("text-changed:delete", before), ("text-changed:insert", after)])

        # Qt's own, picked with Down from the keyboard: a new name, and no text at all.
        qts_selector = self.bare_selector()
        self.bare.press("Tab", focus=("combo box", qts_selector.name))
        mark = len(changes.events)
        session.keys("Down")
        wait_until(lambda: changes.of(qts_selector, mark), "the bare drop-down's change told")
        self.assertEqual(changes.of(qts_selector, mark), [("property-change:accessible-name", "Entry 1")])

    def test_each_object_has_one_path(self):
        # Every object in the tree of each, and the ids near theirs that the tree does not give:
        # Qt alone gives each object one path; the editor's wrapped widgets had two.
        for program in (self.editor, self.bare):
            client = BusClient(program.app)
            self.addCleanup(client.close)
            objects = [program.window, *descendants(program.window)]
            ids = {bus_client.id_of(item) for item in objects}
            names = {(item.getRoleName(), item.name) for item in objects}
            off_tree = []
            for near in sorted({near for own in ids for near in range(own - 3, own + 4)} - ids):
                path = bus_client.OBJECTS + str(near)
                answer = client.call(path, "org.a11y.atspi.Accessible", "GetRoleName")
                if isinstance(answer, tuple) and (answer[0], client.get(path, "Accessible", "Name")) in names:
                    off_tree.append(near)
            with self.subTest(program=program.name):
                self.assertEqual(off_tree, [])

    def test_calls_that_crash_qt(self):
        for kind, interface, method, signature, arguments, answer in FATAL:
            with self.subTest(call=f"{interface}.{method}{arguments}"):
                bare = Editor(session, program=BARE_WIDGETS, name="bare-widgets", caption="Bare widgets")
                self.addCleanup(bare.close)
                ours = (self.editor.control("text", "Sprite #") if kind == "text box"
                        else self.editor.control("combo box", "Sprite Name")[0])
                qts = (next(item for item in desktop.controls(bare.window) if item.getRoleName() == "text")
                       if kind == "text box" else next(item for item in desktop.controls(bare.window)
                                                       if item.getRoleName() == "combo box"
                                                       and "enabled" in states(item))[0])
                for program, target, expected in ((self.editor, ours, answer), (bare, qts, "ended")):
                    client = BusClient(program.app)
                    self.addCleanup(client.close)
                    got = client.atspi(path_of(target), interface, method, signature, *arguments, timeout_ms=3000)
                    if expected == "ended":
                        session.wait_for(lambda: bare.process.poll() is not None, "the bare program to end")
                        got = "ended"
                    self.assertEqual(got, expected, program.name)
        self.editor._check_running()

    def test_one_argument_more_freezes_qt(self):
        # The extents of a range to INT_MAX with a fourth argument.
        bare = Editor(session, program=BARE_WIDGETS, name="bare-widgets", caption="Bare widgets")
        self.addCleanup(bare.close)
        calls = [(self.editor, self.editor.control("text", "Sprite #"), "org.freedesktop.DBus.Error.InvalidArgs"),
                 (bare, next(item for item in desktop.controls(bare.window) if item.getRoleName() == "text"),
                  "no answer")]
        for program, box, expected in calls:
            client = BusClient(program.app)
            self.addCleanup(client.close)
            self.assertEqual(client.atspi(path_of(box), "Text", "GetRangeExtents", "iiui", 0, INT_MAX, 0, 0,
                                          timeout_ms=3000), expected, program.name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
