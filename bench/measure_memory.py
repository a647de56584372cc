"""The real program's resident memory on each kind of display, side by side in one run.

    /usr/bin/python3 bench/measure_memory.py BUILD_DIR [SECONDS]

BUILD_DIR is a Release build (./run.sh makes one in build/). The game is started under X11
(Xvfb), under Wayland on weston (nested in Xvfb) and on sway (headless), and left to play idle
for SECONDS (default 10) once it runs. Prints for each its resident memory then (VmRSS) and at
most (VmHWM), its ratio to X11's, and the OpenGL libraries mapped into it, if any (libEGL,
libGL*, Mesa's drivers, libLLVM): the game never draws with OpenGL.
"""

import contextlib
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
BUILD = os.path.abspath(sys.argv[1])
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
os.environ["ZOBRIK_BIN"] = os.path.join(BUILD, "game", "zobrik")
os.environ["ZOBRIK_GAME_DIR"] = os.path.join(BUILD, "game")
from e2e import displays, measure, program  # noqa: E402


def measured(start):
    """VmRSS and VmHWM in KiB, and the OpenGL libraries mapped, of the game on one display."""
    with contextlib.ExitStack() as stack:
        xvfb, environment = start(stack)
        game = program.Game(xvfb, env=environment)
        stack.callback(game.stop)
        time.sleep(2 + SECONDS)  # started, its window shown, then idle play
        pid = game.process.pid
        return (measure.memory_kib(pid), measure.memory_kib(pid, "VmHWM"),
                measure.opengl_libraries(pid))


def on_x11(stack):
    return stack.enter_context(displays.Xvfb()), {}


def on_weston(stack):
    xvfb = stack.enter_context(displays.Xvfb(size="1024x768x24"))
    return None, program.wayland_client_environment(stack.enter_context(displays.Weston(xvfb)))


def on_sway(stack):
    return None, program.wayland_client_environment(stack.enter_context(displays.Sway()))


def main():
    x11 = None
    for name, start in [("X11 (Xvfb)", on_x11), ("Wayland (weston)", on_weston),
                        ("Wayland (sway)", on_sway)]:
        now, most, opengl = measured(start)
        x11 = x11 or now
        print(f"{name}: {now / 1024:.1f} MB resident ({most / 1024:.1f} MB at most), "
              f"{now / x11:.2f} times X11's; OpenGL mapped: {', '.join(opengl) or 'none'}")


if __name__ == "__main__":
    main()
