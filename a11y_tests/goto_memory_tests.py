#!/usr/bin/python3
"""The GoTo window opened and closed again and again while a bus client reads all of it each time:
the editor's resident size stays where it was once the caches it keeps are filled."""

import os
import subprocess
import unittest

import desktop
from desktop import Editor, descendants, wait_until

CYCLES = 200
# Filled after these: fonts, the pixmap cache's one icon, the bridge's paths.
WARM_UP = 20
# Each cycle once left a 4 kB rendering of a new window icon in Qt's pixmap cache: 720 kB after
# the warm-up. What the heap gives back to the system varies by a few pages.
BOUND_KB = 200


def setUpModule():
    global session
    if os.environ.get("MORDWICK_SANITIZED") == "1":
        raise unittest.SkipTest("under AddressSanitizer freed memory waits in its quarantine, so the resident size "
                                "tells nothing")
    session = desktop.set_up_module()


tearDownModule = desktop.tear_down_module


def resident_kb(process):
    with open(f"/proc/{process.pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))


class GotoMemoryTests(unittest.TestCase):
    def setUp(self):
        self.editor = Editor(session)
        self.addCleanup(self.editor.close)

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=session.env, check=True, capture_output=True,
                              text=True, timeout=desktop.DEADLINE).stdout.split()

    def cycle(self, main):
        """Ctrl+G, every object of the GoTo window read through the bus, Alt+F4."""
        self.xdotool("windowactivate", "--sync", main)
        session.keys("ctrl+g")
        window = wait_until(lambda: self.editor.top_level("GoTo"), "the GoTo window")
        for item in [window, *descendants(window)]:
            (item.name, item.getRoleName(), item.getState(), item.getRelationSet())
        self.xdotool("windowactivate", "--sync", self.xdotool("search", "--onlyvisible", "--name", "^GoTo$")[0])
        session.keys("alt+F4")
        wait_until(lambda: self.editor.top_level("GoTo") is None, "the GoTo window closed")

    def test_resident_size_after_goto_cycles(self):
        self.editor.load_sample()
        main = self.xdotool("search", "--onlyvisible", "--name", f"^{desktop.MAIN_WINDOW}$")[0]
        for _ in range(WARM_UP):
            self.cycle(main)
        warm = resident_kb(self.editor.process)
        for _ in range(CYCLES - WARM_UP):
            self.cycle(main)
        self.assertLess(resident_kb(self.editor.process) - warm, BOUND_KB, f"from {warm} kB")


if __name__ == "__main__":
    unittest.main(verbosity=2)
