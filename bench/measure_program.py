"""Measures the real program in a real window under Xvfb while it is played.

    /usr/bin/python3 bench/measure_program.py BUILD_DIR [SECONDS]
    /usr/bin/python3 bench/measure_program.py --windows FOLDER [SECONDS]

BUILD_DIR is a Release build (./run.sh makes one in build/); with --windows, FOLDER is an unpacked
Windows zip, whose zobrik.exe is run under Wine. Prints:
- the time from starting the process to its first frame on screen (the title's pixels appear);
- the CPU time the program used over SECONDS (default 30) of play, as a share of one core;
- its resident memory at the end, and at most;
- the CPU time of the X server meanwhile;
- the times between presents as the X server sees them: each present damages the window, and the
  server stamps each damage event in whole milliseconds. A frame in which nothing changed presents
  nothing, so the gaps are whole numbers of frame periods: how far each is from the nearest one
  shows the pacing, to within 1 ms.
Play is a key press every second or so, Left, Right or Up, so that no row is completed and no
clearing pause breaks the pacing.
"""

import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
HERE = os.path.dirname(os.path.abspath(__file__))
WINDOWS = sys.argv[1] == "--windows"
ARGS = sys.argv[2:] if WINDOWS else sys.argv[1:]
BUILD = os.path.abspath(ARGS[0])
SECONDS = float(ARGS[1]) if len(ARGS) > 1 else 30.0
os.environ["ZOBRIK_BIN"] = os.path.join(BUILD, "game", "zobrik")
os.environ["ZOBRIK_GAME_DIR"] = BUILD if WINDOWS else os.path.join(BUILD, "game")
from e2e import displays, measure, program  # noqa: E402
from Xlib.ext import damage  # noqa: E402

def main():
    with displays.Xvfb() as xvfb:
        started = time.monotonic()
        if WINDOWS:
            wine = os.path.join(HERE, "..", "tools", "wine-run.sh")
            game = program.Game(xvfb, folder=BUILD, links=(), command=[wine, ".", "zobrik.exe"])
        else:
            game = program.Game(xvfb)
        try:
            first, game.window = measure.first_frame_seconds(game, started)
            x = xvfb.x
            x.damage_query_version()
            game.window.damage_create(damage.DamageReportRawRectangles)
            x.flush()
            time.sleep(1.0)  # past start-up
            while x.pending_events():
                x.next_event()

            rng = random.Random(1)
            stamps = []
            cpu_before = measure.cpu_seconds(game.process.pid)
            server_before = measure.cpu_seconds(xvfb.process.pid)
            begin = time.monotonic()
            next_key = begin + 1.0
            most_rss = 0
            while time.monotonic() - begin < SECONDS:
                while x.pending_events():
                    event = x.next_event()
                    # A present damages one or more areas of the window at once: events
                    # stamped by the server in the same millisecond.
                    if event.__class__.__name__ == "DamageNotify" and (
                            not stamps or event.timestamp != stamps[-1]):
                        stamps.append(event.timestamp)
                if time.monotonic() >= next_key:
                    game.press(rng.choice(["Left", "Right", "Up"]))
                    most_rss = max(most_rss, measure.memory_kib(game.process.pid, "VmRSS"))
                    next_key += rng.uniform(0.8, 1.2)
                time.sleep(0.0005)
            elapsed = time.monotonic() - begin
            cpu = measure.cpu_seconds(game.process.pid) - cpu_before
            server = measure.cpu_seconds(xvfb.process.pid) - server_before
            rss = measure.memory_kib(game.process.pid, "VmRSS")
            peak = measure.memory_kib(game.process.pid, "VmHWM")
        finally:
            game.stop(remove=not WINDOWS)

    period = 1000 / 60
    gaps = [b - a for a, b in zip(stamps, stamps[1:])]
    distances = sorted(abs(gap - round(gap / period) * period) for gap in gaps)
    within = sum(d <= 2.0 for d in distances) / len(distances)
    p99 = distances[int(0.99 * (len(distances) - 1))]
    print(f"first frame on screen:   {first * 1000:.0f} ms after start")
    print(f"CPU over {elapsed:.0f} s of play:  {100 * cpu / elapsed:.2f} % of one core, "
          f"the X server {100 * server / elapsed:.2f} %")
    print(f"resident memory:         {rss / 1024:.1f} MB at the end, {max(peak, most_rss) / 1024:.1f} MB at most")
    print(f"presents seen:           {len(stamps)} ({len(stamps) / elapsed:.1f} per second: only "
          "frames in which something changed)")
    print(f"gaps within 2 ms of a whole number of frames: {100 * within:.2f} %")
    print(f"p99 distance of a gap from a whole number of frames: {p99:.3f} ms "
          "(the server stamps whole ms)")

if __name__ == "__main__":
    main()
