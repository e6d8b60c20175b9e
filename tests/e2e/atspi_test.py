#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a whole test through the accessibility tree, as a screen-reader user's tools would.

Starts its own Xvfb, then the program with accessibility on, inside a D-Bus session of its own
(the script starts one with dbus-run-session around itself, with a private runtime folder so
that sessions running side by side do not share the accessibility bus's socket); reads the tree with pyatspi, presses Start through its
accessible action, reads X1..X4 from the edit boxes, types each answer through the editable
text interface, presses Answer, and at the end reads the grade and the gauge, then presses Exit.
Meanwhile it follows the focus from the events that say an object has it, as a screen reader does,
and finds the answer field focused with each question.
With "wayland" after the variant, the program runs as a native client of a headless sway
instead of in Xvfb: the accessibility bus is the same on Wayland.

With "root-window" after the variant, the program is started with no session bus and finds the
accessibility bus from the AT_SPI_BUS property of the X root window, where a desktop announces
it; with "address", from AT_SPI_BUS_ADDRESS.

Usage: atspi_test.py PROGRAM VARIANT [wayland | root-window | address]
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib
from Xlib import X, display as xdisplay


def expected_variant(number):
    """The caption, variant label and truth table (row 0 first) the program of this variant must
    have, from the tests' own list, written apart from the program's data."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected_variants.txt")
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            fields = line.rstrip("\n").split("|")
            if fields[0] == str(number):
                return fields[1], fields[2], fields[3]
    raise AssertionError("no variant {} in {}".format(number, path))


def wait_for(condition, what, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        # The accessibility events that have come meanwhile reach their listeners.
        while GLib.MainContext.default().iteration(False):
            pass
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class FocusListener:
    """Follows the focus as a screen reader does, from the events that say an object has it."""

    def __init__(self):
        self.focused = None
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:focused")

    def _heard(self, event):
        if event.detail1:
            self.focused = event.source

    def describes(self, accessible, description):
        """Whether the object last focused is this one, and its description begins so; an
        object that is gone describes nothing."""
        try:
            return self.focused == accessible and self.focused.description.startswith(description)
        except GLib.Error:
            return False


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        raise AssertionError("Xvfb did not start")
    return server, ":" + number


def viewable_window(x, title):
    """The top-level window of this title that shows on the X display x, or None."""
    utf8_name = x.intern_atom("_NET_WM_NAME")
    for child in x.screen().root.query_tree().children:
        name = child.get_full_property(utf8_name, 0)
        if name and bytes(name.value).decode("utf-8", "replace") == title \
                and child.get_attributes().map_state == X.IsViewable:
            return child
    return None


def activate(display_name, title):
    """Gives the window of this title the keyboard, as a window manager does when the user
    switches to it. Xvfb has none, and in a window without the keyboard no control has the
    focus."""
    x = xdisplay.Display(display_name)
    window = wait_for(lambda: viewable_window(x, title), "the window shown")
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    x.sync()
    x.close()


def start_sway():
    """A headless sway in a folder of its own, run as nobody when this runs as root (wlroots
    will not run as root); gives the server, its folder and the WAYLAND_DISPLAY to use."""
    folder = tempfile.mkdtemp(prefix="gatedrill-atspi-sway-")
    command = ["sway", "-c", os.path.join(folder, "config")]
    with open(command[2], "w") as config:
        config.write("xwayland disable\n")
    os.chmod(command[2], 0o644)
    if os.geteuid() == 0:
        shutil.chown(folder, "nobody", "nogroup")
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"] + command
    env = {"XDG_RUNTIME_DIR": folder, "HOME": folder, "PATH": "/usr/bin:/bin",
           "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
    server = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = wait_for(lambda: next((os.path.join(folder, name) for name in os.listdir(folder)
                                    if name.startswith("wayland-") and not name.endswith(".lock")),
                                   None), "sway's socket")
    return server, folder, socket


def accessibility_bus_address():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                          None, Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def find(root, predicate):
    return pyatspi.utils.findDescendant(root, predicate, breadth_first=True)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def main():
    if "GATEDRILL_ATSPI_SESSION" not in os.environ:
        runtime = tempfile.mkdtemp(prefix="gatedrill-atspi-")
        env = dict(os.environ, GATEDRILL_ATSPI_SESSION="1", XDG_RUNTIME_DIR=runtime, HOME=runtime)
        status = subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)
        shutil.rmtree(runtime, ignore_errors=True)
        sys.exit(status)

    program, variant = sys.argv[1], int(sys.argv[2])
    mode = sys.argv[3] if len(sys.argv) > 3 else "session"
    wayland = mode == "wayland"
    caption, label, truth_table = expected_variant(variant)
    signal.alarm(240)  # nothing below may hang the test run
    env = dict(os.environ, LANG="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    folder = None
    if wayland:
        server, folder, env["WAYLAND_DISPLAY"] = start_sway()
    else:
        server, env["DISPLAY"] = start_xvfb()
    # Asking for the desktop starts the accessibility bus, as a desktop session has it running
    # before any program starts; Qt joins a bus that is there and does not start one itself.
    pyatspi.Registry.getDesktop(0)
    if mode in ("root-window", "address"):
        address = accessibility_bus_address()
        del env["DBUS_SESSION_BUS_ADDRESS"]
        if mode == "root-window":
            subprocess.check_call(["xprop", "-display", env["DISPLAY"], "-root", "-f", "AT_SPI_BUS", "8s",
                                   "-set", "AT_SPI_BUS", address])
        else:
            env["AT_SPI_BUS_ADDRESS"] = address
    child = subprocess.Popen([program], env=env)
    try:
        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == "gatedrill-{}".format(variant):
                    return app
            return None

        focus = FocusListener()
        app = wait_for(application, "the program on the accessibility bus")
        frame = wait_for(lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_FRAME
                                      and a.name == caption), "the window")
        if not wayland:  # sway gives a new window the keyboard itself
            activate(env["DISPLAY"], caption)

        def control(role, name):
            return wait_for(lambda: find(frame, lambda a: a.getRole() == role and a.name == name),
                            "{} named {}".format(role, name))

        inputs = [control(pyatspi.ROLE_TEXT, "X{}".format(i)) for i in range(1, 5)]
        control(pyatspi.ROLE_TEXT, "Y")
        left = control(pyatspi.ROLE_TEXT, "Осталось вопросов")
        gauge = control(pyatspi.ROLE_PROGRESS_BAR, "% правильных ответов")
        picture = control(pyatspi.ROLE_IMAGE, "Схема")
        assert "G1 = НЕ X1" in picture.description, picture.description
        control(pyatspi.ROLE_LABEL, label)
        start = control(pyatspi.ROLE_PUSH_BUTTON, "Старт")

        start.queryAction().doAction(0)
        wait_for(lambda: text_of(left) == "16", "sixteen questions left")
        for asked in range(16):
            digits = [text_of(field) for field in inputs]
            assert all(d in ("0", "1") for d in digits), digits
            row = int("".join(digits), 2)
            # The answer field describes the question it is asked for, each in a new object,
            # which a client finds again.
            answer = control(pyatspi.ROLE_TEXT, "Y")
            question = ", ".join("X{} {}".format(i + 1, d) for i, d in enumerate(digits))
            asked_for = question + ". Осталось вопросов {}.".format(16 - asked)
            assert answer.description.startswith(asked_for), answer.description
            # The focus stays in the answer field, and a screen reader that follows it is on the
            # field's current object, with the question it is asked for.
            wait_for(lambda: focus.describes(answer, asked_for),
                     "the answer field focused with question {}".format(asked + 1))
            answer.queryEditableText().setTextContents(truth_table[row])
            control(pyatspi.ROLE_PUSH_BUTTON, "Ответ").queryAction().doAction(0)
            wait_for(lambda: text_of(left) == str(15 - asked), "{} questions left".format(15 - asked))

        # The grade is a notification, which screen readers announce when it appears.
        grade = wait_for(lambda: find(frame, lambda a: a.getRole() == pyatspi.ROLE_NOTIFICATION
                                      and a.name.startswith("Ваша оценка")), "the grade")
        grade_text = grade.name
        assert grade_text == "Ваша оценка - 5", grade_text
        assert gauge.queryValue().currentValue == 100, gauge.queryValue().currentValue
        control(pyatspi.ROLE_PUSH_BUTTON, "Выход").queryAction().doAction(0)
        assert child.wait(timeout=30) == 0
        print("accessibility tree played to the grade:", grade_text)
    finally:
        if child.poll() is None:
            child.kill()
        server.terminate()
        server.wait()
        if folder:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
