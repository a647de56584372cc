"""The time from starting each program to its first frame on screen, side by side under one Xvfb.

    /usr/bin/python3 bench/compare_first_frame.py GAME_DIR COUNT PROGRAM...

GAME_DIR is a staged game folder (BUILD/game), whose img/ and font/ every program is given; each
PROGRAM is started COUNT times, the programs in turns so that the machine's load falls on them
alike. The first frame is the title's colour on screen. Prints each program's median, least and
greatest in milliseconds, and its median's ratio to the first program's.
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
os.environ["ZOBRIK_GAME_DIR"] = os.path.abspath(sys.argv[1])
COUNT = int(sys.argv[2])
PROGRAMS = [os.path.abspath(path) for path in sys.argv[3:]]
from e2e import displays, measure, program  # noqa: E402


def main():
    times = {path: [] for path in PROGRAMS}
    with displays.Xvfb() as xvfb:
        for _ in range(COUNT):
            for path in PROGRAMS:
                started = time.monotonic()
                game = program.Game(xvfb, command=[path], env={"ASAN_OPTIONS": ""})
                try:
                    times[path].append(measure.first_frame_seconds(game, started)[0] * 1000)
                finally:
                    game.stop()
    first = statistics.median(times[PROGRAMS[0]])
    for path, values in times.items():
        median = statistics.median(values)
        print(f"{median:7.1f} ms  (from {min(values):.1f} to {max(values):.1f})  "
              f"{median / first:5.2f}  {path}")


if __name__ == "__main__":
    main()
