#!/usr/bin/python3
"""A run with Orca: what it says after File > Load, and for a drop-down."""

import unittest

import desktop
from desktop import Editor
from screen_reader import ScreenReader


def setUpModule():
    global session, reader
    session = desktop.set_up_module("orca", "speech-dispatcher")
    try:
        reader = ScreenReader(session)
    except BaseException:
        session.close()
        raise


tearDownModule = desktop.tear_down_module


class ScreenReaderTests(unittest.TestCase):
    def say(self, keys, pattern):
        """Presses keys and waits to hear pattern, as a user listens before the next key."""
        mark = reader.mark()
        session.keys(*keys)
        return reader.wait_to_hear(pattern, mark)

    def test_heard_after_a_load(self):
        mark = reader.mark()
        # Orca turns the editor's accessibility on by its presence.
        editor = Editor(session, accessibility_on=False)
        self.addCleanup(editor.close)
        reader.wait_to_hear("Mordwick Mark IV", mark)

        # Alt is let go only once Orca has had it: the key has to reach the editor, through
        # Orca, before its release does, or the menu bar takes the pair for no Alt tap at all.
        mark = reader.mark()
        session.key_down("Alt_L")
        reader.wait_to_hear("alt", mark)
        session.key_up("Alt_L")
        reader.wait_to_hear("File", mark)
        self.say(["Down"], "Load")
        self.say(["Return"], "File name")
        session.type(session.sample_rom(), delay_ms=60)
        self.assertRegex(self.say(["Return"], "Sprite #"), "Sprite # text")

        # A drop-down is announced by its caption, not by the entry it shows.
        for control in [("text", "Text Pointer, byte 11"), ("text", "Text Pointer, byte 10"),
                        ("text", "Text Pointer, byte 9"), ("text", "Move #"), ("push button", "Save it!")]:
            editor.press("Tab", focus=control)
        self.assertRegex(self.say(["Tab"], "combo box"), "^Sprite Name combo box")


if __name__ == "__main__":
    unittest.main(verbosity=2)
