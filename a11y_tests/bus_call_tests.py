#!/usr/bin/python3
"""Calls that any program on the accessibility bus may make, with arguments that no screen reader
sends (negative, reversed, past the end, INT_MIN, INT_MAX): each one is answered within the bound
that the bus client allows, and the editor is alive and answering afterwards."""

import unittest

import desktop
from bus_client import OBJECTS, ROOT, BusClient, id_of, in_signatures, path_of, some_arguments
from desktop import Editor, descendants, states, text_of, wait_until

INT_MIN, INT_MAX = -2**31, 2**31 - 1
UNKNOWN_OBJECT = "org.freedesktop.DBus.Error.UnknownObject"
INVALID_ARGS = "org.freedesktop.DBus.Error.InvalidArgs"
# How near an object's id another object's is: Qt's own interface of a wrapped widget had the id
# just below the wrapper's.
NEAR = 3
# How long this test's bus calls wait for an answer. An answer at once takes well under a
# millisecond; a call that loops in the editor never answers and fails here.
BOUND_MS = 5000


def setUpModule():
    global session
    session = desktop.set_up_module()
    from gi.repository import Atspi

    Atspi.set_timeout(BOUND_MS, BOUND_MS)


tearDownModule = desktop.tear_down_module


def boundary(name):
    import pyatspi

    return getattr(pyatspi, f"TEXT_BOUNDARY_{name}")


def screen():
    import pyatspi

    return pyatspi.DESKTOP_COORDS


def whole_extents(text):
    """The extents of the whole text, as the union of its characters' extents."""
    boxes = [text.getCharacterExtents(offset, screen()) for offset in range(text.characterCount)]
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    right, bottom = max(b[0] + b[2] for b in boxes), max(b[1] + b[3] for b in boxes)
    return (left, top, right - left, bottom - top)


# Text queries on Sprite # (text box) and Sprite Name (drop-down) after a load: the call, and what
# it answers, from the control's text t and its text interface.
QUERIES = [
    ("text (2, 0), reversed", "Sprite #", lambda x: x.getText(2, 0), lambda t, x: ""),
    ("text (-5, 2)", "Sprite #", lambda x: x.getText(-5, 2), lambda t, x: t[:2]),
    ("text (INT_MIN, INT_MAX)", "Sprite #", lambda x: x.getText(INT_MIN, INT_MAX), lambda t, x: t),
    ("the word at the end", "Sprite #", lambda x: x.getTextAtOffset(len(text_of_box(x)), boundary("WORD_START")),
     lambda t, x: (t, 0, len(t))),
    ("the sentence at INT_MAX", "Sprite #", lambda x: x.getTextAtOffset(INT_MAX, boundary("SENTENCE_START")),
     lambda t, x: ("", -1, -1)),
    ("the line before INT_MIN", "Sprite #", lambda x: x.getTextBeforeOffset(INT_MIN, boundary("LINE_START")),
     lambda t, x: ("", -1, -1)),
    ("the word after INT_MAX", "Sprite #", lambda x: x.getTextAfterOffset(INT_MAX, boundary("WORD_END")),
     lambda t, x: ("", -1, -1)),
    ("the character at INT_MIN", "Sprite #", lambda x: x.getCharacterAtOffset(INT_MIN), lambda t, x: 0),
    ("the extents of (0, INT_MAX)", "Sprite #", lambda x: tuple(x.getRangeExtents(0, INT_MAX, screen())),
     lambda t, x: whole_extents(x)),
    ("the extents of (INT_MIN, INT_MAX)", "Sprite #", lambda x: tuple(x.getRangeExtents(INT_MIN, INT_MAX, screen())),
     lambda t, x: whole_extents(x)),
    ("the extents of (INT_MAX, INT_MIN)", "Sprite #", lambda x: tuple(x.getRangeExtents(INT_MAX, INT_MIN, screen())),
     lambda t, x: (-1, -1, 0, 0)),
    ("the character's extents at INT_MAX", "Sprite #", lambda x: tuple(x.getCharacterExtents(INT_MAX, screen())),
     lambda t, x: (0, 0, 0, 0)),
    ("the attribute run at INT_MAX", "Sprite #", lambda x: tuple(x.getAttributeRun(INT_MAX, False)[1:]),
     lambda t, x: (-1, -1)),
    ("the entry's word at -1", "Sprite Name", lambda x: x.getTextAtOffset(-1, boundary("WORD_START")),
     lambda t, x: (t.split()[-1], len(t) - len(t.split()[-1]), len(t))),
    ("the entry's text (INT_MAX, INT_MIN)", "Sprite Name", lambda x: x.getText(INT_MAX, INT_MIN), lambda t, x: ""),
    ("the entry's extents of (0, INT_MAX)", "Sprite Name", lambda x: tuple(x.getRangeExtents(0, INT_MAX, screen())),
     lambda t, x: whole_extents(x)),
    # Qt 6.4's bridge never answers it.
    ("the ranges within the window", "Sprite #", lambda x: list(x.getBoundedRanges(0, 0, 1024, 768, screen(), 0, 0)),
     lambda t, x: []),
]


def tree(editor):
    """The program's objects that a client finds from its application, the entries of drop-downs'
    lists left out: every top-level window and what it holds."""
    return [editor.app] + [item for window in editor.app if window is not None
                           for item in [window, *descendants(window)]]


def near_ids(objects):
    """The ids near the objects' that are none of theirs."""
    ids = {id_of(item) for item in objects if item.path != ROOT}
    return sorted({near for own in ids for near in range(own - NEAR, own + NEAR + 1)} - ids)


def in_the_tree(client, path):
    """Whether the object at path is among its parent's children, as a client walking the tree
    from the application finds it."""
    parent = client.get(path, "Accessible", "Parent")
    if not isinstance(parent, tuple):
        return False
    children = client.atspi(parent[1], "Accessible", "GetChildren")
    return isinstance(children, tuple) and path in [child for _, child in children[0]]


def wrongly_typed(signature):
    """The signature with its first argument of another type."""
    return ("s" if signature[0] != "s" else "i") + signature[1:]


def text_of_box(text):
    return text.getText(0, -1)


class BusCallTests(unittest.TestCase):
    def setUp(self):
        self.editor = Editor(session)
        self.addCleanup(self.editor.close)

    def field(self, role, caption):
        return self.editor.control(role, caption)

    def assert_alive(self):
        """The editor still runs and answers: its window's caption and a field's text."""
        self.editor._check_running()
        self.assertEqual(self.editor.top_level(desktop.MAIN_WINDOW).name, desktop.MAIN_WINDOW)
        text_of(self.field("text", "Sprite #"))

    def test_text_queries_are_answered_within_the_text(self):
        self.editor.load_sample()
        for name, caption, call, answer in QUERIES:
            with self.subTest(call=name):
                control = self.field("combo box" if caption == "Sprite Name" else "text", caption)
                text = control.queryText()
                expected = answer(text_of(control), text)
                self.assertEqual(call(text), expected)
        self.assert_alive()

    def test_a_selection_from_int_min_then_backspace(self):
        # Qt 6.4 takes end - start as the selection's length: INT_MIN overflowed it, and
        # Backspace then crashed the editor with the user's edits unsaved.
        self.editor.load_sample()
        box = self.field("text", "Sprite #")
        before = text_of(box)
        box.queryText().setSelection(0, 1, INT_MIN)
        self.assertEqual(box.queryText().getSelection(0), (0, 1))
        session.keys("BackSpace")
        wait_until(lambda: text_of(box) != before, "Backspace to remove the selected digit")
        self.assertEqual(text_of(box), before[1:])
        self.assert_alive()

    def test_selections_and_the_caret_stay_in_the_text(self):
        self.editor.load_sample()
        box = self.field("text", "Sprite #")
        text = box.queryText()
        length = text.characterCount
        # In turn, each call from where the one before left the box: the selection and caret after it.
        for name, call, selection, caret in [
            ("a selection that is not there", lambda: text.setSelection(INT_MAX, 0, 1), (length, length), length),
            ("INT_MIN to INT_MAX", lambda: text.addSelection(INT_MIN, INT_MAX), (0, length), length),
            ("no such selection removed", lambda: text.removeSelection(INT_MIN), (0, length), length),
            ("the caret to INT_MIN", lambda: text.setCaretOffset(INT_MIN), (0, 0), 0),
            ("the caret to INT_MAX", lambda: text.setCaretOffset(INT_MAX), (length, length), length),
        ]:
            with self.subTest(call=name):
                call()
                self.assertEqual((text.getSelection(0), text.caretOffset), (selection, caret))
        self.assert_alive()

    def test_edits_are_clamped_and_refused_where_the_box_takes_none(self):
        self.editor.load_sample()
        box = self.field("text", "Sprite #")
        # Offset is never editable; Item # is disabled while the lock guards it.
        offset = self.field("text", "Offset")
        key = text_of(offset)
        before = text_of(box)
        box.queryEditableText().deleteText(INT_MIN, INT_MAX)
        wait_until(lambda: text_of(box) == "", "the whole text deleted")
        # A length far beyond the text given: Qt 6.4's bridge pads the text to it.
        box.queryEditableText().insertText(INT_MAX, before, INT_MAX)
        wait_until(lambda: text_of(box) == before, "the text inserted at the end")
        for name, call in [("delete", lambda: offset.queryEditableText().deleteText(0, INT_MAX)),
                           ("insert", lambda: offset.queryEditableText().insertText(0, "12", 2)),
                           ("set", lambda: offset.queryEditableText().setTextContents("12"))]:
            with self.subTest(edit=name):
                call()
                self.assertEqual(text_of(offset), key)
        # Each refused edit answers that nothing changed, on the read-only Offset and on the Item #
        # that the lock disables.
        client = self.client()
        item = self.field("text", "Item #")
        item_text = text_of(item)
        for refusing, text in [(offset, key), (item, item_text)]:
            for edit, signature, arguments in [("SetTextContents", "s", ("12",)), ("InsertText", "isi", (0, "12", 2)),
                                               ("DeleteText", "ii", (0, 1)), ("CutText", "ii", (0, 1)),
                                               ("PasteText", "i", (0,))]:
                with self.subTest(box=refusing.name, edit=edit):
                    self.assertEqual(client.atspi(path_of(refusing), "EditableText", edit, signature, *arguments),
                                     (False,))
                    self.assertEqual(text_of(refusing), text)
        # A box that takes edits still says so.
        self.assertEqual(client.atspi(path_of(box), "EditableText", "SetTextContents", "s", before), (True,))
        self.assert_alive()

    def client(self):
        client = BusClient(self.editor.app)
        self.addCleanup(client.close)
        return client

    def test_one_path_per_object(self):
        # Qt's own interfaces of the wrapped widgets stay in Qt's cache at ids of their own. Through
        # them, a word at the end of Offset froze the editor, and disabled boxes took edits.
        self.editor.load_sample()
        client = self.client()
        objects = tree(self.editor)
        offset = self.field("text", "Offset")
        key = text_of(offset)
        methods = {(interface, method, signature) for item in objects
                   for interface, (own, _) in in_signatures(client.introspect(path_of(item))).items()
                   for method, signature in own.items()}
        # Next to them, ids that the tree gives elsewhere (a list's entries) and the ids of Qt's
        # own beside the wrappers of boxes, drop-downs, menus and their items, the frame and the
        # filler; the staging boxes, which the tree leaves out; the application, which is at root.
        twins = [near for near in near_ids(objects) if not in_the_tree(client, OBJECTS + str(near))]
        self.assertGreater(len(twins), 30)
        for twin in twins:
            path = OBJECTS + str(twin)
            with self.subTest(path=path):
                self.assertEqual(client.introspect(path), None)
                self.assertEqual(client.get(path, "Accessible", "Name"), UNKNOWN_OBJECT)
                for interface, method, signature in sorted(methods):
                    answer = client.atspi(path, interface, method, signature, *some_arguments(signature))
                    self.assertEqual(answer, UNKNOWN_OBJECT, f"{interface}.{method}")
        for item in objects:
            self.assertEqual(client.get(path_of(item), "Accessible", "Name"), item.name)
        self.assertEqual(text_of(offset), key)
        self.assert_alive()

    def test_every_method_checks_its_arguments(self):
        # Qt 6.4's bridge reads the arguments it expects by position: with one missing it crashed,
        # with one more it skipped the range checks in front of it.
        self.editor.load_sample()
        client = self.client()
        offset = self.field("text", "Offset")
        key = text_of(offset)
        for item in tree(self.editor):
            path = path_of(item)
            for interface, (methods, properties) in in_signatures(client.introspect(path)).items():
                for method, signature in methods.items():
                    calls = {"one more": signature + "i"}
                    if signature:
                        calls.update({"one fewer": signature[:-1], "wrongly typed": wrongly_typed(signature)})
                    for name, wrong in calls.items():
                        with self.subTest(path=path, call=f"{interface}.{method}", arguments=name):
                            answer = client.atspi(path, interface, method, wrong, *some_arguments(wrong))
                            self.assertEqual(answer, INVALID_ARGS)
                for wrong in ("s", "sss", "si"):
                    answer = client.call(path, "org.freedesktop.DBus.Properties", "Get", wrong,
                                         *some_arguments(wrong))
                    self.assertEqual(answer, INVALID_ARGS)
            # Qt's bridge read GetAll as a Get of a second argument that is not there.
            self.assertEqual(client.call(path, "org.freedesktop.DBus.Properties", "GetAll", "s",
                                         "org.a11y.atspi.Accessible"), "org.freedesktop.DBus.Error.NotSupported")
            self.assertEqual(client.get(path, "Accessible", "NoSuchProperty"),
                             "org.freedesktop.DBus.Error.UnknownProperty")
        box = path_of(self.field("text", "Sprite #"))
        # The extents to INT_MAX with a fourth argument froze it.
        self.assertEqual(client.atspi(box, "Text", "GetRangeExtents", "iiui", 0, INT_MAX, 0, 0), INVALID_ARGS)
        self.assertEqual(client.atspi(box, "Text", "GetText"), INVALID_ARGS)
        self.assertEqual(client.atspi(box, "Text", "GetText", "ii", 0, -1), (text_of(self.field("text", "Sprite #")),))
        self.assertEqual(text_of(offset), key)
        self.assert_alive()

    def test_tables_at_cells_that_are_not_there(self):
        # Qt 6.4's bridge takes the cell as there for these calls, and crashed at one that is not,
        # on a drop-down's list and on the file dialog's side bar.
        self.editor.load_sample()
        client = self.client()
        tables = [self.field("combo box", "Sprite Name")[0]]
        self.editor.open_load_dialog()
        dialog = next(window for window in self.editor.app if window.name != desktop.MAIN_WINDOW)
        tables += [item for item in descendants(dialog) if "Table" in item.get_interfaces()]
        self.assertGreater(len(tables), 1)
        for table in tables:
            path = path_of(table)
            rows, columns = client.get(path, "Table", "NRows"), client.get(path, "Table", "NColumns")
            with self.subTest(table=table.name, rows=rows, columns=columns):
                for row, column in [(rows, 0), (0, columns), (-1, 0), (0, -1), (INT_MIN, INT_MIN),
                                    (INT_MAX, INT_MAX)]:
                    for method in ("GetRowExtentAt", "GetColumnExtentAt", "IsSelected"):
                        self.assertEqual(client.atspi(path, "Table", method, "ii", row, column), INVALID_ARGS,
                                         f"{method}({row}, {column})")
                for index in (INT_MIN, -1, rows * columns, INT_MAX):
                    self.assertEqual(client.atspi(path, "Table", "GetRowColumnExtentsAtIndex", "i", index),
                                     (False, -1, -1, -1, -1, False), f"at {index}")
                if rows and columns:
                    self.assertEqual(client.atspi(path, "Table", "GetRowExtentAt", "ii", 0, 0), (1,))
                    self.assertEqual(client.atspi(path, "Table", "GetRowColumnExtentsAtIndex", "i", 0)[:5],
                                     (True, 0, 0, 1, 1))
        self.assert_alive()

    def test_a_save_through_the_bus_while_its_question_is_open(self):
        # A press of Save it! through the bus while the save asks ran a second save inside the
        # first, with a second question on top; no key or click can reach the button then.
        self.editor.load_sample()
        client = self.client()
        # Typed, so that the change of the record on disk is not shown over it but asked about.
        sprite = self.field("text", "Sprite #")
        typed = str((int(text_of(sprite)) + 1) % 65536)
        session.keys("ctrl+a")
        session.type(typed)
        wait_until(lambda: text_of(sprite) == typed, "Sprite # typed")
        with open(session.sample_rom(), "r+b") as image:
            image.seek(int(text_of(self.field("text", "Offset")), 16) + 1)
            low = image.read(1)[0]
            image.seek(-1, 1)
            image.write(bytes([low ^ 0x80]))
        save = path_of(self.field("push button", "Save it!"))
        self.assertEqual(client.atspi(save, "Action", "DoAction", "i", 0), (True,))
        questions = lambda: [window for window in self.editor.app if window.name != desktop.MAIN_WINDOW]
        wait_until(questions, "the question whether to overwrite the other program's change")
        denied = "org.freedesktop.DBus.Error.AccessDenied"
        self.assertEqual(client.atspi(save, "Action", "DoAction", "i", 0), denied)
        self.assertEqual(client.atspi(path_of(sprite), "EditableText", "SetTextContents", "s", "7"), denied)
        self.assertEqual(len(questions()), 1)
        # Reads go on, and the question itself takes acts.
        self.assertEqual(client.get(save, "Accessible", "Name"), "Save it!")
        self.assertEqual(text_of(sprite), typed)
        session.keys("Escape")
        wait_until(lambda: not questions(), "the question answered")
        self.assertEqual(client.atspi(path_of(sprite), "EditableText", "SetTextContents", "s", "7"), (True,))
        self.assert_alive()

    def test_a_disabled_drop_down_does_not_open(self):
        # Before a load every control is disabled.
        selector = self.field("combo box", "Sprite Name")
        self.assertNotIn("enabled", states(selector))
        actions = selector.queryAction()
        for index in range(actions.nActions):
            actions.doAction(index)
        mark = self.editor.events.mark()
        session.keys("Down", "Return")
        # Alt reaches the menu bar once the keys before it are handled.
        self.editor.press("alt", focus=("menu item", "File"), since=mark)
        import pyatspi

        # Qt's own drop-down opens here, shows its list and takes Down and Return.
        self.assertFalse(selector.getState().contains(pyatspi.STATE_EXPANDED))
        self.assertNotIn("showing", states(selector[0]))
        self.assertEqual(text_of(selector), "")
        self.assert_alive()


if __name__ == "__main__":
    unittest.main(verbosity=2)
