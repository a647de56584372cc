"""Measuring the real program from outside: its CPU time and memory, its frame rate as the
screen shows it, and the time to its first frame."""

import os
import re
import time

from Xlib import X

from e2e import picture
from e2e.program import find_window

FRAMES_PER_STEP = 34  # a figure's steps down at the start of a game, in frames


def cpu_seconds(pid):
    """The CPU time a process has used so far, in its own and in the system's code."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


# What OpenGL brings into a process: EGL and GL's dispatch libraries, Mesa's drivers and the
# compiler its software renderer uses.
OPENGL_LIBRARY = re.compile(r"/(libEGL[^/]*|libGL[^/]*|[^/]*_dri\.so|libLLVM[^/]*|libgallium[^/]*)$")


def opengl_libraries(pid):
    """The names of the OpenGL libraries mapped into a process, from /proc/PID/maps."""
    with open(f"/proc/{pid}/maps") as f:
        return sorted({m.group(1) for m in map(OPENGL_LIBRARY.search, f.read().split()) if m})


def memory_kib(pid, key="VmRSS"):
    """A figure from /proc/PID/status, such as VmRSS (resident now) or VmHWM (resident at most)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def frames_per_second(game, seconds):
    """The game's frame rate, seen from outside: the times at which the falling figure of a new
    game steps down a row, over these seconds, at the known number of frames per step."""
    steps = []
    lowest = None
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        cells = picture.playfield_cells(game.screenshot())
        now = time.monotonic()
        row = max((y for _, y in cells), default=None)
        if row is not None and lowest is not None and row > lowest:
            steps.append(now)
        lowest = row if row is not None else lowest
    if len(steps) < 2:
        return 0.0
    return (len(steps) - 1) * FRAMES_PER_STEP / (steps[-1] - steps[0])


def first_frame_seconds(game, started, timeout=30):
    """From `started` to the title's darkorange on screen; and the window. A game that ended, or
    showed no title within the timeout, is a failure."""
    deadline = started + timeout
    while time.monotonic() < deadline:
        if game.process.poll() is not None:
            said = "".join(game.errors)[-2000:]
            raise RuntimeError(f"the game ended before its first frame: {said}")
        try:
            window = find_window(game.xvfb, timeout=0.001)
            raw = window.get_image(280, 20, 150, 40, X.ZPixmap, 0xFFFFFFFF).data
            for i in range(0, len(raw), 4):
                if raw[i:i + 3] == b"\x00\x8c\xff":  # BGR of (255, 140, 0)
                    return time.monotonic() - started, window
        except Exception:  # no window yet, or it went away while we looked
            pass
        time.sleep(0.001)
    raise RuntimeError(f"no first frame on screen within {timeout} s")
