#!/usr/bin/python3
"""Both windows as a screen reader reads them: roles, names, captions tied to their fields, and
where Tab takes the keyboard focus."""

import unittest

import desktop
from desktop import Editor, controls, descendants, labelled_by, related, spoken_name, states, text_of, wait_until

# The record controls in tab order: role, and the name a screen reader gives them, which is the
# caption they are labelled by where they have one. Disabled ones are skipped by Tab.
TAB_ORDER = [
    ("text", "Sprite #"),
    ("text", "Text Pointer, byte 11"),
    ("text", "Text Pointer, byte 10"),
    ("text", "Text Pointer, byte 9"),
    ("text", "Move #"),
    ("push button", "Save it!"),
    ("combo box", "Sprite Name"),
    ("text", "Offset"),
    ("text", "Item #"),
    ("combo box", "Type"),
    ("text", "Other Item Data?, byte 15"),
    ("text", "Other Item Data?, byte 14"),
    ("text", "Event Flag, byte 6"),
    ("text", "Event Flag, byte 7"),
    ("combo box", "Dir?"),
    ("push button", "Random Offset"),
    ("text", "Other Item Data?, byte 16"),
]

# Caption, and the control it labels; the grouped boxes have captions of their own and names that
# say which byte each holds.
CAPTIONS = {
    "Sprite Name": ("combo box", "Sprite Name"),
    "Sprite #": ("text", "Sprite #"),
    "Move #": ("text", "Move #"),
    "Dir?": ("combo box", "Dir?"),
    "Offset": ("text", "Offset"),
    "Type": ("combo box", "Type"),
    "Item #": ("text", "Item #"),
    "Text Pointer": None,
    "Other Item Data?": None,
    "Event Flag": None,
}

# What the safety lock guards; all of them are read-only while it is on, for a record of any type
# but an Item.
GUARDED = ["Item #", "Other Item Data?, byte 16", "Other Item Data?, byte 15", "Other Item Data?, byte 14",
           "Event Flag, byte 6", "Event Flag, byte 7"]


def setUpModule():
    global session
    session = desktop.set_up_module()


tearDownModule = desktop.tear_down_module


def focused_controls(window):
    return [spoken_name(item) for item in controls(window) if "focused" in states(item)]


class EditorTestCase(unittest.TestCase):
    def setUp(self):
        self.editor = Editor(session)
        self.addCleanup(self.editor.close)

    def load_sample(self):
        self.editor.load_sample()

    def announced(self, keys):
        """The messages announced after keys, once there is one."""
        mark = self.editor.events.mark()
        session.keys(*keys)
        return wait_until(lambda: self.editor.events.announced(mark), f"an announcement after {keys}")

    def shown_record(self):
        """The announcement that the shown record deserves: its offset and its name."""
        return (f"Record {text_of(self.editor.control('text', 'Offset'))}, "
                f"{text_of(self.editor.control('combo box', 'Sprite Name'))}")

    def assert_usable_focus(self, window, name):
        """The control of that name has the focus and is one a user can see, use and name."""
        control = next((item for item in controls(window) if spoken_name(item) == name), None)
        self.assertIsNotNone(control, f"no control {name} in {window.name}")
        self.assertLessEqual({"showing", "visible", "enabled", "focused"}, states(control), name)
        self.assertTrue(control.name, f"{name} has no accessible name")


class MainWindowTests(EditorTestCase):
    def test_captions_label_their_fields(self):
        self.load_sample()
        import pyatspi

        window = self.editor.window
        labels = {item.name: item for item in descendants(window) if item.getRoleName() == "label"}
        self.assertEqual(set(labels), set(CAPTIONS))
        shown = {spoken_name(item): item for item in controls(window) if "showing" in states(item)}
        for caption, field in CAPTIONS.items():
            with self.subTest(caption=caption):
                if field is None:
                    self.assertEqual(related(labels[caption], pyatspi.RELATION_LABEL_FOR), [])
                    continue
                self.assertIn(field, shown)
                self.assertEqual(labelled_by(shown[field]), [caption])
                # A drop-down's own name is its entry on this platform; the caption comes with it.
                if field[0] == "combo box":
                    self.assertEqual(shown[field].name, related(labels[caption], pyatspi.RELATION_LABEL_FOR)[0])
                else:
                    self.assertEqual(shown[field].name, caption)

    def test_every_shown_control_is_named_and_the_staging_boxes_are_not_in_the_tree(self):
        self.load_sample()
        every = controls(self.editor.window)
        shown = [item for item in every if states(item) & {"showing", "visible"}]
        self.assertCountEqual([spoken_name(item) for item in shown], TAB_ORDER)
        for item in shown:
            self.assertTrue(item.name, spoken_name(item))
        # The seven text boxes that only a save uses are not in the tree at all.
        self.assertEqual([spoken_name(item) for item in every if item not in shown], [])

    def test_a_save_tells_only_of_controls_in_the_tree(self):
        import pyatspi

        self.load_sample()
        told = []
        listener = lambda event: told.append(event.source)
        pyatspi.Registry.registerEventListener(listener, "object:text-changed")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, listener, "object:text-changed")
        self.editor.control("push button", "Save it!").queryAction().doAction(0)
        # Told after the save's own news, which come first on the bus.
        box = self.editor.control("text", "Sprite #")
        box.queryEditableText().setTextContents(text_of(box))
        wait_until(lambda: box in told, "Sprite #'s text told")
        in_tree = controls(self.editor.window)
        self.assertEqual([spoken_name(source) for source in told if source not in in_tree], [])

    def test_tab_from_sprite_number_visits_the_enabled_controls_in_order(self):
        self.load_sample()
        window = self.editor.window
        enabled = {spoken_name(item) for item in controls(window) if "enabled" in states(item)}
        expected = [control for control in TAB_ORDER if control in enabled]
        self.assertEqual(expected[0], ("text", "Sprite #"))

        visited = []
        for step in expected[1:] + expected[:1]:
            mark = self.editor.events.mark()
            session.keys("Tab")
            wait_until(lambda: self.editor.events.focused(mark), f"Tab to move the focus after {visited}")
            visited.append(focused_controls(window)[0] if focused_controls(window) else None)
            self.assertEqual(visited[-1], step, f"Tab went {visited}")
            self.assert_usable_focus(window, step)

    def test_no_invisible_box_has_the_focus_at_start(self):
        # Every control is disabled before a load; Tab then finds nothing to go to.
        mark = self.editor.events.mark()
        session.keys("Tab", "Tab", "Tab")
        # Alt takes the focus to the menu bar once the keys before it are handled.
        self.editor.press("alt", focus=("menu item", "File"), since=mark)
        self.assertEqual(self.editor.events.focused(mark), [("menu item", "File")])
        self.assertEqual(focused_controls(self.editor.window), [])


    def test_drop_downs_and_boxes_give_their_whole_text(self):
        self.load_sample()
        for item in controls(self.editor.window):
            if item.getRoleName() not in ("text", "combo box") or "showing" not in states(item):
                continue
            with self.subTest(control=spoken_name(item)):
                text = item.queryText()
                length = text.characterCount
                if item.getRoleName() == "combo box":
                    # The entry as the drop-down's text, which is all selected.
                    self.assertEqual(text_of(item), item.name)
                    self.assertEqual(text.getSelection(0), (0, length))
                # One attribute run from anywhere in the text covers all of it.
                for offset in range(length):
                    self.assertEqual(text.getAttributeRun(offset, False)[1:], [0, length], offset)

    def test_picks_are_announced_without_moving_the_focus(self):
        self.load_sample()
        self.editor.press("shift+Tab", focus=("push button", "Random Offset"))
        self.assertEqual(self.announced(["space"]), [self.shown_record()])
        self.assertEqual(focused_controls(self.editor.window), [("push button", "Random Offset")])
        # The notification is where a client that walks the tree finds it: under the window.
        window = self.editor.window
        notes = [(item.name, item.getIndexInParent()) for item in window if item.getRoleName() == "notification"]
        self.assertEqual(notes, [(self.shown_record(), window.childCount - 1)])

        # Random Offset, then the six controls from Sprite # to Save it!, then Sprite Name.
        session.keys(*["Tab"] * 7)
        wait_until(lambda: focused_controls(self.editor.window) == [("combo box", "Sprite Name")],
                   "Tab to reach Sprite Name")
        self.assertEqual(self.announced(["Down"]), [self.shown_record()])
        self.assertEqual(focused_controls(self.editor.window), [("combo box", "Sprite Name")])

    def test_the_lock_keeps_the_guarded_fields_in_view_and_says_its_state(self):
        self.load_sample()
        window = self.editor.window
        lock = next(item for item in descendants(window) if item.name == "Safety Lock?")
        # A check box, which a screen reader says is checked or not: Qt 6.4 tells no one that a
        # menu item is checkable.
        self.assertEqual(lock.getRoleName(), "check box")
        self.assertEqual(lock.parent[lock.getIndexInParent()].name, "Safety Lock?")
        if "enabled" in states(self.editor.control("text", "Item #")):
            self.skipTest("the sample's first record is an Item, whose item fields the lock leaves editable")

        for on, announced in [(True, None), (False, "Safety lock off"), (True, "Safety lock on")]:
            if announced:
                self.assertEqual(self.announced(["ctrl+l"]), [announced])
            with self.subTest(lock=on):
                self.assertEqual("checked" in states(lock), on)
                for caption in GUARDED:
                    field = self.editor.control("text", caption)
                    # Found and named where they stand, unavailable while locked, never the focus.
                    self.assertTrue(field.name, caption)
                    self.assertLessEqual({"showing", "visible"}, states(field), caption)
                    self.assertEqual("enabled" in states(field), not on, caption)
                    self.assertNotIn("focused", states(field), caption)


class GotoWindowTests(EditorTestCase):
    def open_goto(self):
        self.load_sample()
        self.editor.press("ctrl+g", focus=("text", "Offset to go to?"))
        return wait_until(lambda: self.editor.top_level("GoTo"), "the GoTo window")

    def test_a_dialog_with_its_caption_labelling_the_entry(self):
        import pyatspi

        dialog = self.open_goto()
        self.assertEqual(dialog.getRoleName(), "dialog")
        self.assertTrue(dialog.getState().contains(pyatspi.STATE_ACTIVE))
        children = [(item.getRoleName(), item.name) for item in dialog]
        self.assertEqual(children, [("label", "Offset to go to?"), ("label", "0x"), ("text", "Offset to go to?"),
                                    ("push button", "GO TO IT!")])
        self.assertEqual(labelled_by(dialog[2]), ["Offset to go to?"])
        self.assertEqual(related(dialog[0], pyatspi.RELATION_LABEL_FOR), ["Offset to go to?"])

    def test_a_jump_is_announced_and_a_failed_search_leaves_the_entry_selected(self):
        dialog = self.open_goto()
        session.type("F8BB8")
        self.editor.press("Tab", focus=("push button", "GO TO IT!"))
        announced = self.announced(["space"])
        wait_until(lambda: focused_controls(self.editor.window) == [("text", "Sprite #")], "the editor's focus back")
        self.assertEqual(announced, [self.shown_record()])
        self.assertEqual(text_of(self.editor.control("text", "Offset")), "F8BB8")

        # Shown again after the jump, the dialog has the cursor in its entry.
        self.editor.press("ctrl+g", focus=("text", "Offset to go to?"))
        session.type("12")
        self.editor.press("Tab", focus=("push button", "GO TO IT!"))
        self.editor.press("space", focus=("push button", "OK"))
        self.editor.press("Return", focus=("text", "Offset to go to?"))
        self.assertEqual(focused_controls(dialog), [("text", "Offset to go to?")])
        entry = self.editor.control("text", "Offset to go to?", window=dialog)
        self.assertEqual(text_of(entry), "12")
        self.assertEqual(entry.queryText().getSelection(0), (0, 2))

    def test_tab_goes_between_entry_and_button(self):
        dialog = self.open_goto()
        for step in [("push button", "GO TO IT!"), ("text", "Offset to go to?")]:
            self.editor.press("Tab", focus=step)
            self.assertEqual(focused_controls(dialog), [step])
            self.assert_usable_focus(dialog, step)


if __name__ == "__main__":
    unittest.main(verbosity=2)
