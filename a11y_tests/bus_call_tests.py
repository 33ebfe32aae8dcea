#!/usr/bin/python3
"""Calls that any program on the accessibility bus may make, with arguments that no screen reader
sends (negative, reversed, past the end, INT_MIN, INT_MAX): each one is answered within the bound
that the bus client allows, and the editor is alive and answering afterwards."""

import unittest

import desktop
from desktop import Editor, states, text_of, wait_until

INT_MIN, INT_MAX = -2**31, 2**31 - 1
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
]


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
