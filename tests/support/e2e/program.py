"""The real program, run as a player runs it: in a game folder of its own, on a display, with
real key presses through the X server's test extension and the close request a window manager
sends. Also the Windows build, through Wine on the same X server.

The program and the staged game folder come from the environment (ZOBRIK_BIN, ZOBRIK_GAME_DIR);
each game runs in a fresh folder holding links to the game folder's img/ and font/, so that its
record file is its own.
"""

import atexit
import functools
import os
import shutil
import subprocess
import tempfile
import threading
import time

from PIL import Image
from Xlib import X, XK, error, protocol
from Xlib.ext import xtest

from e2e import picture
from e2e.waiting import wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = os.environ.get("ZOBRIK_BIN", "")
GAME_DIR = os.environ.get("ZOBRIK_GAME_DIR", "")
WINE_RUN = os.path.join(HERE, "..", "..", "..", "tools", "wine-run.sh")
# How long Wine may take to show a program's window: seconds when idle, far more when the machine
# is busy with the other tests.
WINE_START = 90


def sanitizer_environment():
    """Sanitizer options for the program: X and D-Bus libraries keep a little memory for good."""
    return {
        "ASAN_OPTIONS": "abort_on_error=0:exitcode=86:detect_leaks=1",
        "LSAN_OPTIONS": "suppressions=" + readable_suppressions() + ":print_suppressions=0",
        "UBSAN_OPTIONS": "halt_on_error=1:exitcode=87:print_stacktrace=1",
    }


def wayland_client_environment(display):
    """The environment of a game on a Wayland display: SDL's Wayland backend and libdecor keep
    memory to the end of the process, so leaks are looked for under X11 alone, where only the X
    libraries' own need suppressing."""
    options = sanitizer_environment()["ASAN_OPTIONS"].replace("detect_leaks=1", "detect_leaks=0")
    return dict(display.client_environment, ASAN_OPTIONS=options)


@functools.cache
def readable_suppressions():
    """A copy of the leak suppressions that every user can read: a test may run the game as
    another user, from a clone inside a folder that only its owner may enter."""
    handle, path = tempfile.mkstemp(prefix="zobrik-lsan-", suffix=".supp")
    with os.fdopen(handle, "w") as copy, open(os.path.join(HERE, "lsan.supp")) as original:
        copy.write(original.read())
    os.chmod(path, 0o644)
    atexit.register(os.remove, path)
    return path


def window_pid(xvfb, window):
    pid = window.get_full_property(xvfb.x.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
    return pid.value[0] if pid else None


def windows_below(window):
    """Every window below this one: a window manager puts the programs' windows in frames. A
    window that goes away while it is looked at has none."""
    try:
        children = window.query_tree().children
    except error.BadWindow:
        return
    for child in children:
        yield child
        yield from windows_below(child)


def find_window(xvfb, pid=None, timeout=20.0):
    """The program's top-level window, once it is mapped; with a pid, that process's."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for window in windows_below(xvfb.x.screen().root):
            try:
                if (window.get_wm_name() == "ZOBRIK"
                        and window.get_attributes().map_state == X.IsViewable
                        and (pid is None or window_pid(xvfb, window) == pid)):
                    return window
            except Exception:  # the window went away while we looked
                pass
        time.sleep(0.02)
    raise TimeoutError("no ZOBRIK window appeared")


def set_normal_state(xvfb, window):
    """What a window manager does when it maps a window. Without it Wine waits 2 s at every unmap."""
    state = xvfb.x.intern_atom("WM_STATE")
    window.change_property(state, state, 32, [1, X.NONE])
    xvfb.x.flush()


def press_key(x, name):
    code = x.keysym_to_keycode(XK.string_to_keysym(name))
    xtest.fake_input(x, X.KeyPress, code)
    xtest.fake_input(x, X.KeyRelease, code)
    x.flush()


class Game:
    """The real program, started in its own game folder on the given X display."""

    def __init__(self, xvfb, folder=None, links=("img", "font"), env=None, command=None,
                 preexec=None):
        self.xvfb = xvfb
        self.folder = folder or tempfile.mkdtemp(prefix="zobrik-e2e-")
        for name in links:
            os.symlink(os.path.join(GAME_DIR, name), os.path.join(self.folder, name))
        environment = dict(os.environ, **sanitizer_environment())
        environment.pop("SDL_VIDEODRIVER", None)
        if xvfb is not None:
            environment.update(xvfb.client_environment)
        else:
            environment.pop("DISPLAY", None)
        environment.update(env or {})
        self.process = subprocess.Popen(command or [BIN], cwd=self.folder, env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        preexec_fn=preexec)
        # Read all along: a program that writes much (a protocol log) must never wait for us.
        self.output, self.errors = [], []
        self.readers = [threading.Thread(target=lambda f=f, into=into: into.extend(f), daemon=True)
                        for f, into in [(self.process.stdout, self.output),
                                        (self.process.stderr, self.errors)]]
        for reader in self.readers:
            reader.start()
        self.window = None

    @property
    def record_path(self):
        return os.path.join(self.folder, "record")

    def first_record(self, timeout=5):
        """The record file's text once the game has made it, beside its first frames; None if it
        is not there within the timeout."""
        def made():
            try:
                with open(self.record_path) as record:
                    return record.read()
            except FileNotFoundError:
                return None
        return wait_until(made, timeout)

    def wait_for_window(self, own=False, timeout=20.0):
        self.window = find_window(self.xvfb, self.process.pid if own else None, timeout)
        return self.window

    def geometry(self):
        g = self.window.get_geometry()
        return g.width, g.height

    def screenshot(self):
        """The window's pixels as an RGB image, in window coordinates."""
        width, height = self.geometry()
        raw = self.window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), raw.data, "raw", "BGRX")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True,
                       env=dict(os.environ, DISPLAY=self.xvfb.name))

    # Real key events through the X server's test extension, to the window that has the focus:
    # with no window manager, the only window there is.
    def key(self, name):
        self.xdotool("key", name)

    def key_down(self, name):
        self.xdotool("keydown", name)

    def key_up(self, name):
        self.xdotool("keyup", name)

    def press(self, name, focus=False):
        """A key press and release through the test extension straight from here: no subprocess,
        so a loop that presses keys often does not stall. With focus, to this game's window even
        when other windows are open, as a window manager gives the focus on a click."""
        if focus:
            self.xvfb.x.set_input_focus(self.window, X.RevertToParent, X.CurrentTime)
        press_key(self.xvfb.x, name)

    def request_close(self):
        """What a window manager sends when the player closes the window."""
        x = self.xvfb.x
        message = protocol.event.ClientMessage(
            window=self.window, client_type=x.intern_atom("WM_PROTOCOLS"),
            data=(32, [x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self.window.send_event(message, event_mask=X.NoEventMask)
        x.flush()

    def wait(self, timeout=30):
        self.process.wait(timeout=timeout)
        for reader in self.readers:
            reader.join()
        self.stdout, self.stderr = "".join(self.output), "".join(self.errors)
        return self.process.returncode

    def stop(self, remove=True):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        for reader in self.readers:
            reader.join()
        self.process.stdout.close()
        self.process.stderr.close()
        if remove:
            shutil.rmtree(self.folder, ignore_errors=True)


def assert_left_moves(test, game, shot, shown):
    """That Left moves the figure of a picture one column, as shown() sees it again (the picture
    in its own pixels, or None)."""
    before = picture.leftmost(picture.playfield_cells(shot))
    game.press("Left")
    test.assertTrue(wait_until(
        lambda: (lambda p: p and picture.leftmost(picture.playfield_cells(p)) == before - 1)(
            shown()), 3),
        "Left moved the figure one column")


def play_until_game_over(game, timeout=90):
    """Presses Down again and again until the end-of-game mosaic covers most of the playfield;
    gives the squares covered then (fewer than 60: no game over within the timeout)."""
    covered = 0
    deadline = time.monotonic() + timeout
    while covered < 60 and time.monotonic() < deadline:
        game.press("Down")
        covered = picture.mosaic_squares(game.screenshot())
    return covered
