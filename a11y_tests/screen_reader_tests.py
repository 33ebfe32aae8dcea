#!/usr/bin/python3
"""Runs with Orca: what it says as a user works through the editor with the keyboard alone."""

import re
import unittest

import desktop
from desktop import Editor, text_of, wait_until
from screen_reader import ScreenReader

# The first Alt after start was lost now and then (8 of 14 runs): every run must open the menu.
FIRST_ALT_RUNS = 5


def setUpModule():
    global session, reader
    session = desktop.set_up_module("orca", "speech-dispatcher")
    try:
        reader = ScreenReader(session)
    except BaseException:
        session.close()
        raise


tearDownModule = desktop.tear_down_module


def said(caption, role):
    """The start of what Orca says for a control that takes the focus: its caption and role."""
    return f"^{re.escape(caption)} {role}\\.$"


def start_editor():
    mark = reader.mark()
    # Orca turns the editor's accessibility on by its presence.
    editor = Editor(session, accessibility_on=False)
    try:
        reader.wait_to_hear("Mordwick Mark IV", mark)
    except BaseException:
        editor.close()
        raise
    return editor


class ScreenReaderTests(unittest.TestCase):
    def setUp(self):
        self.editor = start_editor()
        self.addCleanup(lambda: self.editor.close())

    def say(self, keys, pattern):
        """Presses keys and waits to hear pattern, as a user listens before the next key."""
        mark = reader.mark()
        session.keys(*keys)
        return reader.wait_to_hear(pattern, mark)

    def focus(self, keys, caption, role):
        """Presses keys until the control of that caption is heard, and returns what Orca says right
        after its caption and role: a box's text, a drop-down's entry."""
        mark = reader.mark()
        session.keys(*keys)
        reader.wait_to_hear(said(caption, role), mark)

        def after_caption():
            heard = reader.heard(mark)
            found = [i for i, line in enumerate(heard) if re.search(said(caption, role), line)]
            return heard[found[-1] + 1:found[-1] + 2] if found else None

        return wait_until(after_caption, f"to hear what follows {caption}")[0]

    def assert_heard_whole(self, keys, caption, control):
        heard = self.focus(keys, caption, "text")
        self.assertEqual(heard.removesuffix("."), text_of(control), f"{caption} heard as {heard!r}")

    def load(self):
        # As in test_the_first_alt_opens_the_menu: Orca, busy with the new window, may not say "File".
        self.editor.press("alt", focus=("menu item", "File"))
        self.say(["Down"], "^Load")
        self.say(["Return"], "File name")
        session.type(session.sample_rom(), delay_ms=60)
        self.assert_heard_whole(["Return"], "Sprite #", self.control("text", "Sprite #"))

    def control(self, role, caption):
        return self.editor.control(role, caption)

    def announced(self, keys):
        """The record that Orca announces after keys, as (offset, name)."""
        heard = self.say(keys, "^notification Record ")
        offset, _, name = heard.removeprefix("notification Record ").removesuffix(".").partition(", ")
        return offset, name

    def assert_entry(self, keys, caption):
        """Keys that take the focus to a drop-down: Orca says its caption, then its entry."""
        entry = self.focus(keys, caption, "combo box")
        self.assertEqual(entry.removesuffix("."), text_of(self.control("combo box", caption)))

    def assert_new_entry(self, caption):
        """Down in a drop-down: Orca says the entry it has now (two records may share a name)."""
        selector = self.control("combo box", caption)
        mark = reader.mark()
        session.keys("Down")
        try:
            wait_until(lambda: text_of(selector) in reader.heard(mark), f"to hear {caption}'s new entry")
        except AssertionError as error:
            raise AssertionError(f"{error}: {text_of(selector)!r}; heard {reader.heard(mark)}") from None

    def test_a_load_and_the_drop_downs(self):
        self.load()
        # Dir? comes just before Random Offset, which Shift+Tab from Sprite # reaches.
        self.say(["shift+Tab"], "^Random Offset push button")
        self.assert_entry(["shift+Tab"], "Dir?")
        self.assert_new_entry("Dir?")

        self.say(["Tab"], "^Random Offset push button")
        for caption in ["Sprite #", "Text Pointer, byte 11", "Text Pointer, byte 10", "Text Pointer, byte 9",
                        "Move #"]:
            self.focus(["Tab"], caption, "text")
        self.say(["Tab"], "^Save it! push button")
        self.assert_entry(["Tab"], "Sprite Name")
        mark = reader.mark()
        self.assert_new_entry("Sprite Name")
        # The pick shows another record; the focus stays in the drop-down.
        heard = reader.wait_to_hear("^notification Record ", mark)
        self.assertEqual(heard, f"notification Record {text_of(self.control('text', 'Offset'))}, "
                                f"{text_of(self.control('combo box', 'Sprite Name'))}.")

        # Item # lies between them when the record's type lets it be edited.
        if "enabled" in desktop.states(self.control("text", "Item #")):
            self.focus(["Tab"], "Item #", "text")
        self.assert_entry(["Tab"], "Type")
        self.assert_new_entry("Type")

    def test_picks_messages_and_the_lock(self):
        self.load()
        self.say(["shift+Tab"], "^Random Offset push button")
        offset, name = self.announced(["space"])
        self.assertEqual((offset, name), (text_of(self.control("text", "Offset")),
                                          text_of(self.control("combo box", "Sprite Name"))))

        # A refused save puts the cursor back on the field, heard with all that it holds.
        for caption in ["Sprite #", "Text Pointer, byte 11", "Text Pointer, byte 10", "Text Pointer, byte 9"]:
            self.focus(["Tab"], caption, "text")
        self.focus(["Tab"], "Move #", "text")
        session.type("300")
        self.say(["Tab"], "^Save it! push button")
        self.say(["space"], "must be a whole number")
        self.assert_heard_whole(["Return"], "Move #", self.control("text", "Move #"))

        # A GoTo jump announces the record and gives the focus back to the field it was in.
        self.say(["ctrl+g"], said("Offset to go to?", "text"))
        session.type("F8BB8")
        self.say(["Tab"], "^GO TO IT! push button")
        mark = reader.mark()
        self.assert_heard_whole(["space"], "Move #", self.control("text", "Move #"))
        heard = reader.wait_to_hear("^notification Record ", mark)
        self.assertEqual(heard, f"notification Record F8BB8, {text_of(self.control('combo box', 'Sprite Name'))}.")

        # The lock: its new state when it changes, and its check mark either way in the menu.
        for keys, state, checked in [("ctrl+l", "off", "not checked"), ("ctrl+l", "on", "checked")]:
            self.say([keys], f"^notification Safety lock {state}\\.$")
            self.say(["alt"], "^File")
            self.say(["Right"], "^Tools")
            self.say(["Down"], "^GoTo")
            self.say(["Down"], f"^Safety Lock\\? check box {checked}\\.$")
            self.say(["Escape", "Escape"], said("Move #", "text"))

        # A search that finds nothing leaves the offset selected in the entry, ready to be typed over.
        # Shown again after the jump, the dialog has the cursor in its entry.
        self.say(["ctrl+g"], said("Offset to go to?", "text"))
        session.type("12")
        self.say(["Tab"], "^GO TO IT! push button")
        self.say(["space"], "^Can't find that Offset")
        self.assertEqual(self.focus(["Return"], "Offset to go to?", "text"), "12 selected.")

    def test_the_first_alt_opens_the_menu(self):
        for run in range(FIRST_ALT_RUNS):
            with self.subTest(run=run):
                if run:
                    self.editor.close()
                    self.editor = start_editor()
                # Orca, busy with the new window, may not say "File" (the bus shows it selected);
                # the menu that Down opens is what counts.
                self.editor.press("alt", focus=("menu item", "File"))
                self.say(["Down"], "^Load")


if __name__ == "__main__":
    unittest.main(verbosity=2)
