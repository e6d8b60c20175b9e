#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes a whole test with the Orca screen reader, as a student who cannot see the screen would.

Everything runs in a private session: a PID namespace of its own (Orca refuses to start while
another Orca of the same user runs, and nothing may outlive the test), a D-Bus session with its
accessibility bus, a private Xvfb, speech-dispatcher speaking through espeak-ng to a null audio
output, and Orca itself, whose debug log is read, as it is written, for what it speaks.

The program is played by keyboard alone, through XTEST, with the keys a student uses: Tab to
«Старт» and Space; then for every question a digit, Shift+Tab to «Ответ» and Space. Each answer
is taken only from what Orca spoke: the test types it as soon as the question is heard, quicker
than any student, and checks the questions left and the percentage heard against its own count.
At the end it checks that Orca speaks the grade unprompted, and again at the first key (Orca's
where-am-I, then Tab), that flat review finds «Выход», and then presses it.

Usage: orca_test.py PROGRAM VARIANT
"""
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

from Xlib import X, XK, display as xdisplay
from Xlib.ext import xtest

import atspi_test
from atspi_test import expected_variant, start_xvfb

QUESTION = re.compile(r"X1 ([01]), X2 ([01]), X3 ([01]), X4 ([01])\. "
                      r"Осталось вопросов (\d+)\. Правильных ответов (\d+) %")
# Answered wrong on purpose, so that the percentage heard has to follow the answers.
WRONG_ANSWERS = {3, 10}
TIMEOUT = 60  # seconds for any one thing to be heard, on a loaded machine
FORGETTING = 10  # seconds from its start within which an Orca that keeps what it read forgets


def grade_text(correct):
    grade = 5 if correct >= 15 else 4 if correct >= 13 else 3 if correct >= 10 else 2
    return "Ваша оценка - {}".format(grade)


def private_session():
    """Runs this script again inside its own PID namespace and D-Bus session, with a private
    home and runtime folder, and removes them afterwards."""
    home = tempfile.mkdtemp(prefix="gatedrill-orca-")
    runtime = os.path.join(home, "runtime")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, GATEDRILL_ORCA_SESSION="1", HOME=home, XDG_RUNTIME_DIR=runtime,
               XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), LANG="C.UTF-8")
    env.pop("LC_ALL", None)
    namespace = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        namespace[1:1] = ["--user", "--map-root-user"]
    try:
        return subprocess.call(namespace + ["dbus-run-session", "--", sys.executable] + sys.argv,
                               env=env)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def wait_for(condition, what, timeout=TIMEOUT):
    return atspi_test.wait_for(condition, what, timeout)


def start_speech_dispatcher(home):
    """speech-dispatcher with espeak-ng, playing through libao's null driver, on a socket of
    its own; Orca finds it through SPEECHD_ADDRESS."""
    config = os.path.join(home, "speech-dispatcher")
    shutil.copytree("/etc/speech-dispatcher", config)
    with open(os.path.join(config, "speechd.conf"), "a") as conf:
        conf.write('AudioOutputMethod "libao"\nDefaultModule espeak-ng\n')
    with open(os.path.join(home, ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speechd.sock")
    server = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0",
                               "--config-dir", config, "--communication-method", "unix_socket",
                               "--socket-path", socket, "--log-dir", home],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket")
    return server, "unix_socket:" + socket


class OrcaLog:
    """Orca's debug log, read as Orca writes it. Orca writes it through a terminal, which makes
    Python flush every line, so that nothing waits in Orca's buffer."""
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(?:\[?\{|$)")
    # The last line Orca writes before it listens to the desktop's events: Orca 43 names the
    # AT-SPI registry, Orca 48 its own event loop.
    STARTED = re.compile(r"ORCA: Starting (?:ATSPI registry|Atspi main event loop)")
    # Orca 48 keeps what it has read of an object, its description among it, until its next
    # clearing, every two seconds; Orca 43 keeps nothing.
    FORGETS = "GENERATOR: Clearing cache."

    def __init__(self):
        self._master, self._slave = pty.openpty()
        tty.setraw(self._slave)
        self._lines = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def path(self):
        return os.ttyname(self._slave)

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self._master, 65536)
            except OSError:
                return
            if not data:
                return
            pending += data
            *complete, pending = pending.split(b"\n")
            with self._lock:
                self._lines.extend(line.decode("utf-8", "replace") for line in complete)

    def lines(self):
        with self._lock:
            return list(self._lines)

    def started(self):
        return any(map(self.STARTED.search, self.lines()))

    def forgets_since(self, line):
        return any(self.FORGETS in text for text in self.lines()[line:])

    def wait_until_forgotten(self, line, started_at):
        """With an Orca that keeps what it reads of the controls, waits until it has forgotten
        what it read up to log line number line. Such an Orca says that it forgets within a few
        seconds of its start; one that has not said so by then keeps nothing."""
        if not self.forgets_since(0):
            try:
                wait_for(lambda: self.forgets_since(0), "Orca to forget",
                         started_at + FORGETTING - time.monotonic())
            except AssertionError:
                return
        wait_for(lambda: self.forgets_since(line), "Orca to forget what it read")

    def spoken(self):
        """Everything Orca has spoken so far, one utterance a line."""
        return [m.group(1) for m in map(self.SPOKEN.search, self.lines()) if m]

    def mark(self):
        return len(self.spoken())

    def wait_to_hear(self, pattern, since, what, timeout=TIMEOUT):
        """The first match of pattern in what Orca speaks from utterance number since on."""
        regex = re.compile(pattern)

        def heard():
            for index, utterance in enumerate(self.spoken()[since:], since):
                match = regex.search(utterance)
                if match:
                    return index + 1, match
            return None

        try:
            return wait_for(heard, what, timeout)
        except AssertionError:
            raise AssertionError("Orca did not say {}; it said: {}".format(
                what, self.spoken()[since:])) from None


class Keyboard:
    """Key presses through XTEST, as a real keyboard gives them."""

    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        self.keys = 0

    def code(self, keysym_name):
        return self.display.keysym_to_keycode(XK.string_to_keysym(keysym_name))

    def press(self, keysym_name, shift=False):
        shift_code = self.code("Shift_L")
        if shift:
            xtest.fake_input(self.display, X.KeyPress, shift_code)
        xtest.fake_input(self.display, X.KeyPress, self.code(keysym_name))
        xtest.fake_input(self.display, X.KeyRelease, self.code(keysym_name))
        if shift:
            xtest.fake_input(self.display, X.KeyRelease, shift_code)
        self.display.sync()
        self.keys += 1

    def window(self, title):
        return atspi_test.viewable_window(self.display, title)

    def activate(self, window):
        """What a window manager does when the user switches to the window."""
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.display.sync()


def play(program, variant):
    caption, _, truth_table = expected_variant(variant)
    home = os.environ["HOME"]
    server, display = start_xvfb()
    speech, speech_address = start_speech_dispatcher(home)
    log = OrcaLog()
    env = dict(os.environ, DISPLAY=display, SPEECHD_ADDRESS=speech_address)
    orca = subprocess.Popen(["orca", "--debug-file", log.path()], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    child = None
    try:
        wait_for(log.started, "Orca to start")
        started_at = time.monotonic()
        # No accessibility switch of our own: Orca turns it on for the desktop, as it does for
        # a student's session.
        child = subprocess.Popen([program], env=env)
        keyboard = Keyboard(display)
        window = wait_for(lambda: keyboard.window(caption), "the window")
        heard = log.mark()
        keyboard.activate(window)
        heard, _ = log.wait_to_hear(re.escape(caption), heard, "the window's caption")
        heard, _ = log.wait_to_hear(r"^X1 ", heard, "X1, focused when the window opens")

        # One key at a time, as a student who listens: where Orca is slow to answer for a key,
        # Qt hands the keys queued meanwhile to the control that had the focus when they came,
        # and a quick run of Tabs would move the focus only once.
        for name in ("X2", "X3", "X4", "Старт"):
            keyboard.press("Tab")
            heard, _ = log.wait_to_hear("^" + name + " ", heard, "«{}»".format(name))
        heard, _ = log.wait_to_hear(r"^Схема из пяти элементов: .*Y = ", heard,
                                    "the circuit with «Старт»")
        keyboard.press("space")

        correct = 0
        points = 0
        rows = set()
        for number in range(1, 17):
            heard, question = log.wait_to_hear(QUESTION.pattern, heard,
                                               "question {}".format(number))
            digits = question.group(1, 2, 3, 4)
            left, percent = int(question.group(5)), int(question.group(6))
            assert left == 17 - number, (number, question.group(0))
            assert percent == points, (number, question.group(0), points)

            keys_before = keyboard.keys
            row = int("".join(digits), 2)
            assert row not in rows, (number, question.group(0))
            rows.add(row)
            expected = truth_table[row]
            answer = str(1 - int(expected)) if number in WRONG_ANSWERS else expected
            keyboard.press(answer)
            keyboard.press("Tab", shift=True)
            heard, _ = log.wait_to_hear(r"^Ответ ", heard, "«Ответ» after Shift+Tab")
            keyboard.press("space")
            assert keyboard.keys - keys_before <= 3
            if answer == expected:
                correct += 1
                points += 7 if number % 4 == 0 else 6

        grade = grade_text(correct)
        heard, _ = log.wait_to_hear(re.escape(grade), heard, "the grade, unprompted")
        # Where-am-I reads «Ответ», which had the focus last. The grade came into its description
        # after Orca read it on the last Shift+Tab, and Orca 48 says what it read then for up to
        # two seconds, which the test waits out: the button cannot be given a new object, as the
        # answer field is, while Orca holds it as its focus.
        log.wait_until_forgotten(len(log.lines()), started_at)
        keyboard.press("KP_Enter")  # Orca's where-am-I
        heard, _ = log.wait_to_hear(re.escape(grade), heard, "the grade at where-am-I")
        keyboard.press("Tab")
        heard, _ = log.wait_to_hear(re.escape(grade), heard, "the grade at the first Tab")

        # Flat review, line by line up from the focus, finds «Выход», shown only now. At the
        # top line Orca says nothing more.
        keyboard.press("KP_Up")  # the current line
        heard, line = log.wait_to_hear(r".", heard, "the current line in flat review")
        lines = [line.string]
        while "Выход" not in lines[-1] and len(lines) < 20:
            keyboard.press("KP_Home")  # the line above
            try:
                heard, line = log.wait_to_hear(r".", heard, "the line above", timeout=20)
            except AssertionError:
                break
            lines.append(line.string)
        assert "Выход" in lines[-1], "flat review did not find «Выход»: {}".format(lines)

        # The route the README promises a blind student: the first Tab landed in X1, the next
        # three go through X2 to X4, and the fifth reaches «Выход».
        for expected in ("X2", "X3", "X4", "Выход"):
            keyboard.press("Tab")
            heard, match = log.wait_to_hear(r"^(X\d|Выход) ", heard, "the next control")
            assert match.group(1) == expected, "Tab led to {}, not {}".format(match.group(1), expected)
        keyboard.press("space")
        status = child.wait(timeout=TIMEOUT)
        assert status == 0, status
        print("Orca heard every question and", grade)
    except BaseException:
        sys.stderr.write("What Orca said:\n  " + "\n  ".join(log.spoken()) + "\n")
        raise
    finally:
        if os.environ.get("GATEDRILL_ORCA_LOG"):  # Orca's whole debug log, to look into
            with open(os.environ["GATEDRILL_ORCA_LOG"], "w") as copy:
                copy.write("\n".join(log.lines()))
        if child and child.poll() is None:
            child.kill()
        orca.terminate()
        try:
            orca.wait(timeout=10)
        except subprocess.TimeoutExpired:
            orca.kill()
        speech.terminate()
        speech.wait()
        server.terminate()
        server.wait()


def main():
    if "GATEDRILL_ORCA_SESSION" not in os.environ:
        sys.exit(private_session())
    signal.alarm(540)  # nothing below may hang the test run
    play(sys.argv[1], int(sys.argv[2]))


if __name__ == "__main__":
    main()
