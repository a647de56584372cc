"""Runs the real program in a real X window under Xvfb: key presses, screenshots, close requests.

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
from Xlib import X, Xatom, XK, display, protocol
from Xlib.ext import xtest

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = os.environ.get("ZOBRIK_BIN", "")
GAME_DIR = os.environ.get("ZOBRIK_GAME_DIR", "")

TILE = 25
# The side panel's texts with their plates, in the picture: the title, "record:" with its 0,
# "score:" with its 0. (The preview between them shows a random figure.)
PANEL_TEXTS = [(280, 20, 430, 70), (285, 225, 425, 320), (285, 345, 425, 440)]
PLAYFIELD = (20, 20)
PREVIEW = (210, 90)


def is_figure(cells):
    """Four cells, each touching another by a side: the shape of every figure."""
    return len(cells) == 4 and all(
        any(abs(x - a) + abs(y - b) == 1 for a, b in cells) for x, y in cells)


def sanitizer_environment():
    """Sanitizer options for the program: X and D-Bus libraries keep a little memory for good."""
    return {
        "ASAN_OPTIONS": "abort_on_error=0:exitcode=86:detect_leaks=1",
        "LSAN_OPTIONS": "suppressions=" + readable_suppressions() + ":print_suppressions=0",
        "UBSAN_OPTIONS": "halt_on_error=1:exitcode=87:print_stacktrace=1",
    }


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


class Xvfb:
    """A virtual X server of its own, on a display number it picks; with resources, those its
    desktop gives programs (as xrdb does), such as {"Xft.dpi": 192}."""

    def __init__(self, size="640x600x24", resources=None):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.x = display.Display(self.name)
        if resources:
            root = self.x.screen().root
            text = "".join(f"{name}:\t{value}\n" for name, value in resources.items())
            root.change_property(self.x.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                 text.encode())
            self.x.sync()

    def close(self):
        self.x.close()
        self.process.terminate()
        self.process.wait(10)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


class Weston:
    """A real Wayland compositor, nested in an Xvfb as one X window at its top left: screenshots of
    the Xvfb show its clients, and X key presses reach the client it gives the focus to. One
    output for each of the scales, all of the size in their own units, side by side in weston's
    space from left to right, and so on the Xvfb: outputs[i] is where each one's X window is."""

    def __init__(self, xvfb, size=(640, 600), scales=(1,)):
        self.runtime = tempfile.mkdtemp(prefix="zobrik-wayland-")
        os.chmod(self.runtime, 0o700)
        self.socket = "zobrik-test"
        self.output_size = (size[0] * scales[0], size[1] * scales[0])  # its X window's, in pixels
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as f:
            f.write("[core]\nidle-time=0\n" + "".join(
                f"[output]\nname=X{i + 1}\nmode={size[0]}x{size[1]}\nscale={each}\n"
                for i, each in enumerate(scales)))
        self.log = open(os.path.join(self.runtime, "weston.log"), "w")
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={self.socket}",
             f"--config={config}", f"--output-count={len(scales)}"],
            env=dict(os.environ, DISPLAY=xvfb.name, XDG_RUNTIME_DIR=self.runtime),
            stdout=self.log, stderr=subprocess.STDOUT)
        if not wait_until(lambda: os.path.exists(os.path.join(self.runtime, self.socket)), 20):
            raise RuntimeError("weston did not start")
        time.sleep(0.5)  # its shell, which places the windows, comes up just after the socket
        # Each output's X window opens at the Xvfb's top left, in their order.
        self.outputs, left = [], 0
        for window, each in zip(xvfb.x.screen().root.query_tree().children, scales):
            window.configure(x=left, y=0)
            self.outputs.append((left, 0, size[0] * each, size[1] * each))
            left += size[0] * each
        xvfb.x.sync()

    def point_aside(self, xvfb):
        """The X pointer over weston's output, so that X gives it the keys, in its bottom right
        corner: weston draws its own pointer there, out of the windows' way."""
        xtest.fake_input(xvfb.x, X.MotionNotify, x=self.output_size[0] - 20,
                         y=self.output_size[1] - 20)
        xvfb.x.sync()

    @property
    def client_environment(self):
        return {"SDL_VIDEODRIVER": "wayland", "WAYLAND_DISPLAY": self.socket,
                "XDG_RUNTIME_DIR": self.runtime}

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def assert_panel_as(test, shot, reference, where):
    """That a picture shows the side panel's texts as the reference does, pixel for pixel."""
    for box in PANEL_TEXTS:
        test.assertEqual(shot.crop(box).tobytes(), reference.crop(box).tobytes(),
                         f"the panel at {box} {where}")


def assert_left_moves(test, game, shot, picture):
    """That Left moves the figure of a picture one column, as picture() sees it again (the
    picture in its own pixels, or None)."""
    before = leftmost(playfield_cells(shot))
    game.press("Left")
    test.assertTrue(wait_until(
        lambda: (lambda p: p and leftmost(playfield_cells(p)) == before - 1)(picture()), 3),
        "Left moved the figure one column")


def find_picture(image, patch, start=(0, 0)):
    """Where the patch stands in the image, pixel for pixel, or None."""
    width, height = patch.size
    first = patch.getpixel((0, 0))
    pixels = image.load()
    patch_pixels = patch.load()
    for y in range(start[1], image.height - height + 1):
        for x in range(start[0], image.width - width + 1):
            if pixels[x, y] == first and all(
                    pixels[x + i, y + j] == patch_pixels[i, j]
                    for j in range(height) for i in range(width)):
                return x, y
    return None


def window_pid(xvfb, window):
    pid = window.get_full_property(xvfb.x.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
    return pid.value[0] if pid else None


def find_window(xvfb, pid=None, timeout=20.0):
    """The program's top-level window, once it is mapped; with a pid, that process's."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for window in xvfb.x.screen().root.query_tree().children:
            try:
                if (window.get_wm_name() == "ZOBRIK"
                        and window.get_attributes().map_state == X.IsViewable
                        and (pid is None or window_pid(xvfb, window) == pid)):
                    return window
            except Exception:  # the window went away while we looked
                pass
        time.sleep(0.02)
    raise TimeoutError("no ZOBRIK window appeared")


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
            environment["DISPLAY"] = xvfb.name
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


def press_key(x, name):
    code = x.keysym_to_keycode(XK.string_to_keysym(name))
    xtest.fake_input(x, X.KeyPress, code)
    xtest.fake_input(x, X.KeyRelease, code)
    x.flush()


def cpu_seconds(pid):
    """The CPU time a process has used so far, in its own and in the system's code."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


FRAMES_PER_STEP = 34  # a figure's steps down at the start of a game, in frames


def frames_per_second(game, seconds):
    """The game's frame rate, seen from outside: the times at which the falling figure of a new
    game steps down a row, over these seconds, at the known number of frames per step."""
    steps = []
    lowest = None
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        cells = playfield_cells(game.screenshot())
        now = time.monotonic()
        row = max((y for _, y in cells), default=None)
        if row is not None and lowest is not None and row > lowest:
            steps.append(now)
        lowest = row if row is not None else lowest
    if len(steps) < 2:
        return 0.0
    return (len(steps) - 1) * FRAMES_PER_STEP / (steps[-1] - steps[0])


def first_frame_seconds(game, started):
    """From `started` to the title's darkorange on screen; and the window."""
    while True:
        try:
            window = find_window(game.xvfb, timeout=0.001)
            raw = window.get_image(280, 20, 150, 40, X.ZPixmap, 0xFFFFFFFF).data
            for i in range(0, len(raw), 4):
                if raw[i:i + 3] == b"\x00\x8c\xff":  # BGR of (255, 140, 0)
                    return time.monotonic() - started, window
        except Exception:  # no window yet, or it went away while we looked
            pass
        time.sleep(0.001)


def memory_kib(pid, key="VmRSS"):
    """A figure from /proc/PID/status, such as VmRSS (resident now) or VmHWM (resident at most)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def is_uniform(image, box):
    """The one colour that fills the box (left, top, right, bottom) wholly, or None."""
    colours = image.crop(box).getcolors(1)
    return colours[0][1] if colours else None


def figure_colour(colour):
    return colour is not None and min(colour) >= 30


def filled_cells(image, origin, columns, rows):
    """Cells whose 23 x 23 square is filled with one colour of the kind figures get."""
    cells = {}
    for y in rows:
        for x in columns:
            left, top = origin[0] + x * TILE, origin[1] + y * TILE
            colour = is_uniform(image, (left, top, left + TILE - 2, top + TILE - 2))
            if figure_colour(colour):
                cells[(x, y)] = colour
    return cells


def playfield_cells(image):
    return filled_cells(image, PLAYFIELD, range(10), range(20))


def preview_cells(image):
    return filled_cells(image, PREVIEW, range(3, 7), range(0, 3))


def falling_figure(image):
    """The falling figure's cells while it is clear of what has settled, or None. What has settled
    is joined to the floor, cell by cell, side by side or one on another; so however high the pile
    has grown, the four cells left are the falling figure's."""
    cells = set(playfield_cells(image))
    settled = {cell for cell in cells if cell[1] == 19}
    reached = list(settled)
    while reached:
        x, y = reached.pop()
        for neighbour in [(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]:
            if neighbour in cells and neighbour not in settled:
                settled.add(neighbour)
                reached.append(neighbour)
    falling = sorted(cells - settled, key=lambda cell: (cell[1], cell[0]))
    return falling if len(falling) == 4 else None


def leftmost(cells):
    return min(x for x, _ in cells) if cells else None


def shape(cells):
    """The figure's cells wherever it stands (it turned if this changed), or None."""
    if not cells:
        return None
    left, top = min(x for x, _ in cells), min(y for _, y in cells)
    return frozenset((x - left, y - top) for x, y in cells)


SQUARE = frozenset({(0, 0), (1, 0), (0, 1), (1, 1)})  # the figure that looks the same turned


def mosaic_squares(image):
    """Playfield squares filled whole (all 25 x 25, over the grid) with one figure colour."""
    count = 0
    for y in range(20):
        for x in range(10):
            left, top = PLAYFIELD[0] + x * TILE, PLAYFIELD[1] + y * TILE
            if figure_colour(is_uniform(image, (left, top, left + TILE, top + TILE))):
                count += 1
    return count


def play_until_game_over(game, timeout=90):
    """Presses Down again and again until the end-of-game mosaic covers most of the playfield;
    gives the squares covered then (fewer than 60: no game over within the timeout)."""
    covered = 0
    deadline = time.monotonic() + timeout
    while covered < 60 and time.monotonic() < deadline:
        game.press("Down")
        covered = mosaic_squares(game.screenshot())
    return covered


def unscaled(image, scale):
    """The picture an image shows at a whole scale, if every scale x scale block of it is of one
    colour, or None."""
    small = image.resize((image.width // scale, image.height // scale), Image.NEAREST)
    return small if small.resize(image.size, Image.NEAREST).tobytes() == image.tobytes() else None


def wait_until(condition, timeout, step=0.02):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return condition()
