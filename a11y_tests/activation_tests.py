#!/usr/bin/python3
"""After each modal dialog the program shows, assistive tools must hear that the main window is
active again, or a screen reader falls silent. Qt loses that now and then, so every case runs
several times, each with a fresh editor."""

import os
import unittest

import desktop
from desktop import MAIN_WINDOW, Editor, wait_until

RUNS = 6


def setUpModule():
    global session
    session = desktop.set_up_module()


tearDownModule = desktop.tear_down_module


def accept_typed_path(editor):
    session.type(session.sample_rom())
    session.keys("Return")


def cancel(editor):
    session.keys("Escape")


def refuse_short_image(editor):
    # An image too short for the record table: the load says so in a message box, closed with OK.
    path = os.path.join(session.home, "short.smc")
    with open(path, "wb") as image:
        image.write(bytes(16))
    session.type(path)
    editor.press("Return", focus=("push button", "OK"))
    session.keys("Return")


class ActiveAfterDialogTests(unittest.TestCase):
    def check_every_run(self, close_dialog):
        outcomes = []
        for _ in range(RUNS):
            editor = Editor(session)
            try:
                editor.open_load_dialog()
                mark = editor.events.mark()
                close_dialog(editor)
                outcomes.append(self.ends_active(editor, mark))
            finally:
                editor.close()
        self.assertEqual(outcomes, ["active"] * RUNS)

    def ends_active(self, editor, mark):
        """How the main window's last active-state change after mark left it."""
        try:
            wait_until(lambda: editor.events.activity(MAIN_WINDOW, mark)[-1:] == [1],
                       "the main window to be active again", timeout=5)
        except AssertionError:
            return f"not active: {editor.events.activity(MAIN_WINDOW, mark)}"
        # The menu bar takes the keys only once all that came before them is handled; nothing
        # may have made the window inactive meanwhile.
        editor.press("alt", focus=("menu item", "File"))
        return "active" if editor.events.activity(MAIN_WINDOW, mark)[-1:] == [1] else "inactive after a while"

    def test_after_a_load_accepted_with_a_typed_path(self):
        self.check_every_run(accept_typed_path)

    def test_after_a_cancelled_load(self):
        self.check_every_run(cancel)

    def test_after_a_message_box(self):
        self.check_every_run(refuse_short_image)


if __name__ == "__main__":
    unittest.main(verbosity=2)
