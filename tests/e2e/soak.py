"""Soak: the real program played with random arrow keys under Xvfb through game over after game over.

    /usr/bin/python3 soak.py [SECONDS]     (default 60; needs ZOBRIK_BIN and ZOBRIK_GAME_DIR)

Fails when the program dies, when the sanitizers report anything, when its memory keeps growing,
or when the record file, read after every game over, is not a plain number or has fallen.
"""

import os
import random
import re
import statistics
import sys
import time

from e2e import displays, measure, picture, program

SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 60.0
KEYS = ["Left", "Right", "Up", "Down", "Down"]  # Down often, so games end often


def main():
    failures = []
    with displays.Xvfb() as xvfb:
        # The address sanitizer holds freed memory back for a while to catch late uses of it; with
        # its default pool of 256 MB a sound program would seem to grow for minutes.
        options = program.sanitizer_environment()["ASAN_OPTIONS"] + ":quarantine_size_mb=1"
        game = program.Game(xvfb, env={"ASAN_OPTIONS": options})
        try:
            game.wait_for_window()
            rng = random.Random(os.getpid())
            last_record, last_stat, game_overs, covering = 0, None, 0, False
            last_look = 0.0
            samples = []  # (seconds since start, resident KiB)
            begin = time.monotonic()
            while time.monotonic() - begin < SECONDS:
                if game.process.poll() is not None:
                    failures.append(f"the program ended by itself with status {game.process.returncode}")
                    break
                game.press(rng.choice(KEYS))
                time.sleep(rng.uniform(0.01, 0.12))
                # A game over covers the playfield for a second: looked for twice a second.
                if time.monotonic() - last_look > 0.4:
                    last_look = time.monotonic()
                    was_covering, covering = covering, picture.mosaic_squares(game.screenshot()) > 40
                    game_overs += covering and not was_covering
                try:
                    stat = os.stat(game.record_path)
                except FileNotFoundError:
                    continue
                if last_stat and (stat.st_ino, stat.st_mtime_ns) != last_stat:
                    with open(game.record_path) as f:
                        text = f.read()
                    if not re.fullmatch(r"0|[1-9][0-9]*", text):
                        failures.append(f"record file holds {text!r} after game over {game_overs}")
                    elif int(text) < last_record:
                        failures.append(f"record fell from {last_record} to {text}")
                    else:
                        last_record = int(text)
                last_stat = (stat.st_ino, stat.st_mtime_ns)
                samples.append((time.monotonic() - begin, measure.memory_kib(game.process.pid)))

            if game.process.poll() is None:
                game.request_close()
                status = game.wait(60)
                if status != 0:
                    failures.append(f"closing gave status {status}")
            else:
                game.wait(10)
            if re.search(r"AddressSanitizer|LeakSanitizer|runtime error|UndefinedBehavior", game.stderr):
                failures.append("sanitizer report:\n" + game.stderr)
        finally:
            game.stop()

    # Memory settles once the game's surfaces and the sanitizers' pools are in use; after that,
    # the last quarter of the run must not stand above the second quarter.
    quarter = SECONDS / 4
    second = [kib for t, kib in samples if quarter <= t < 2 * quarter]
    last = [kib for t, kib in samples if t >= 3 * quarter]
    growth = (statistics.median(last) - statistics.median(second)) / 1024 if second and last else 0
    print(f"{game_overs} game overs, record {last_record}, memory {statistics.median(last) / 1024:.1f} MB,"
          f" growth {growth:+.2f} MB from the second quarter to the last")
    if game_overs < 3:
        failures.append(f"only {game_overs} game overs in {SECONDS:.0f} s")
    if growth > 4.0:
        failures.append(f"memory grew by {growth:.1f} MB")
    for failure in failures:
        print("FAIL:", failure)
    print("soak:", "1 passed, 0 failed" if not failures else "0 passed, 1 failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
