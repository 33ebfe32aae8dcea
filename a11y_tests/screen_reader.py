"""Orca, Debian's screen reader, on the test desktop, with its speech written to a file instead of
a sound device: Speech Dispatcher hands every utterance to a generic output module whose command
appends it to the file, one line each."""

import os
import re
import subprocess

from desktop import DEADLINE, wait_until

# speechd.conf and the module's own file, as Speech Dispatcher reads them from the user's folder.
# The module plays nothing, but Speech Dispatcher opens an audio output for it all the same: libao
# falls back on its null device where there is no sound.
SPEECHD_CONF = 'AddModule "log" "sd_generic" "log.conf"\nDefaultModule log\nAudioOutputMethod "libao"\n'
MODULE_CONF = 'GenericExecuteSynth "echo \\\'$DATA\\\' >> {log}"\nAddVoice "en" "male1" "log"\n'


class ScreenReader:
    def __init__(self, desktop):
        self._log = os.path.join(desktop.home, "spoken.txt")
        open(self._log, "w").close()
        config = os.path.join(desktop.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF)
        with open(os.path.join(config, "modules", "log.conf"), "w") as conf:
            conf.write(MODULE_CONF.format(log=self._log))

        # Started here rather than by Orca, so that it stays a child of the test and ends with it.
        desktop.start("speech-dispatcher", "--run-single", "--timeout", "0",
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(desktop.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        desktop.wait_for(lambda: os.path.exists(socket), "Speech Dispatcher to take connections")
        # No braille display here; preferences of its own, so that none of the user's apply.
        self._output = os.path.join(desktop.home, "orca-output.txt")
        with open(self._output, "w") as sink:
            self._orca = desktop.start("orca", "--disable", "braille", "--user-prefs",
                                       os.path.join(desktop.home, "orca"), stdout=sink, stderr=subprocess.STDOUT)
        self.wait_to_hear("Screen reader on", since=0)

    def heard(self, since=0):
        """The utterances spoken so far, from the one numbered since on."""
        if self._orca.poll() is not None:
            # As when another Orca of the same user runs, on any display: Orca then refuses to start.
            with open(self._output) as output:
                raise AssertionError(f"Orca ended ({self._orca.returncode}): {output.read()}")
        with open(self._log, errors="replace") as log:
            return log.read().splitlines()[since:]

    def mark(self):
        return len(self.heard())

    def wait_to_hear(self, pattern, since, timeout=DEADLINE):
        """The first utterance after since that matches the regular expression pattern."""
        try:
            found = wait_until(lambda: [line for line in self.heard(since) if re.search(pattern, line)],
                               f"to hear {pattern!r}", timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}; heard {self.heard(since)}") from None
        return found[0]
