"""The game at scale 2, and shrunk, measured side by side with itself at scale 1, in one run.

    /usr/bin/python3 bench/compare_scale.py BUILD_DIR [SECONDS]

BUILD_DIR is a Release build (./run.sh). The game plays in a real window, idle (no key) and busy
(a key every five frames), for SECONDS (default 20) each: under X11 (Xvfb, with Xft.dpi 96 and
192, and at 96 in a window made 300 x 377, where the picture is shrunk to fit) and under Wayland
(weston with its x11 backend nested in Xvfb, output scale 1 and 2). For each it prints the CPU of
the program and of its display server (Xvfb; weston and Xvfb), in % of a core, and the ratios of
scale 2 and of shrunk to scale 1.
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
BUILD = os.path.abspath(sys.argv[1])
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
os.environ["ZOBRIK_GAME_DIR"] = os.path.join(BUILD, "game")
from e2e import displays, measure, program  # noqa: E402

from compare_lean import play  # noqa: E402

PROGRAM = os.path.join(BUILD, "game", "zobrik")


def cpu_share(xvfb, servers, env, busy, size=None):
    game = program.Game(xvfb, command=[PROGRAM], env=env)
    try:
        if size:
            game.wait_for_window()
            game.xdotool("windowsize", str(game.window.id), *map(str, size))
        time.sleep(3)  # started, and (under weston) faded in
        pids = [game.process.pid] + [server.pid for server in servers]
        before = [measure.cpu_seconds(pid) for pid in pids]
        begin = time.monotonic()
        play(game, SECONDS, busy)
        elapsed = time.monotonic() - begin
        after = [measure.cpu_seconds(pid) for pid in pids]
        return sum(b - a for a, b in zip(before, after)) / elapsed * 100
    finally:
        game.stop()


def x11(scale, busy):
    with displays.Xvfb(size="1400x1700x24", resources={"Xft.dpi": 96 * scale}) as xvfb:
        return cpu_share(xvfb, [xvfb.process], {}, busy)


def x11_shrunk(busy):
    with displays.Xvfb(size="1400x1700x24") as xvfb:
        return cpu_share(xvfb, [xvfb.process], {}, busy, size=(300, 377))


def wayland(scale, busy):
    with displays.Xvfb(size="1400x1300x24") as xvfb:
        weston = displays.Weston(xvfb, scales=[scale])
        weston.point_aside(xvfb)
        try:
            return cpu_share(xvfb, [weston.process, xvfb.process], weston.client_environment, busy)
        finally:
            weston.close()


def main():
    print(f"{'display':8} {'play':5} {'scale 1':>8} {'scale 2':>8} {'ratio':>6} "
          f"{'shrunk':>8} {'ratio':>6}")
    for name, share, shrunk in [("X11", x11, x11_shrunk), ("Wayland", wayland, None)]:
        for busy in (False, True):
            once, twice = share(1, busy), share(2, busy)
            mode = "busy" if busy else "idle"
            line = f"{name:8} {mode:5} {once:7.2f}% {twice:7.2f}% {twice / once:6.2f}"
            if shrunk:
                small = shrunk(busy)
                line += f" {small:7.2f}% {small / once:6.2f}"
            print(line)


if __name__ == "__main__":
    main()
