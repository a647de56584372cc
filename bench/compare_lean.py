"""The game measured side by side with the lean reference program, in one run.

    /usr/bin/python3 bench/compare_lean.py BUILD_DIR [SECONDS]

BUILD_DIR is a Release build with its benchmarks (./run.sh, then cmake --build build), which has
the game and bench/zobrik_lean (bench/lean_reference.cpp): a program with the game's start-up and
first picture that then does per frame only what the game must do whatever it draws: take the
events, read the record, present what changed. Both run in a real window under Xvfb, in idle play
(no key) and busy play (a key every five frames). For each it prints, with the game's ratio to
the lean program:
- instructions per steady frame, counted by callgrind from 2 s after the window shows, when the
  counters are zeroed, over 9 s of play, divided by the frames counted meanwhile (the calls of the
  frame limiter's wait, which both programs make once a frame): start-up, which varies by more than
  a frame's cost from start to start, is left out;
- system calls per frame, counted by strace in the same way;
- CPU of the program and of the X server over SECONDS (default 20) of play;
- the time from start to the first frame on screen (the median of 15 starts, in turns).
And the game's key-to-pixels latency: from a Left press to the figure's move on screen.
Needs valgrind and strace (Debian packages of the same names).
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
BUILD = os.path.abspath(sys.argv[1])
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
os.environ["ZOBRIK_GAME_DIR"] = os.path.join(BUILD, "game")
from e2e import displays, measure, picture, program  # noqa: E402

PROGRAMS = {"game": os.path.join(BUILD, "game", "zobrik"),
            "lean": os.path.join(BUILD, "bench", "zobrik_lean")}
FRAME = 1 / 60


def play(game, seconds, busy):
    """Left and Right in turn every five frames when busy, so that no row is ever completed."""
    end = time.monotonic() + seconds
    keys = ["Left", "Right"]
    while time.monotonic() < end:
        if busy:
            game.press(keys[0])
            keys.reverse()
        time.sleep(5 * FRAME)


def session(xvfb, command, seconds, busy):
    """Starts the command, lets it settle, plays for the seconds, closes it."""
    game = program.Game(xvfb, command=command, env={"ASAN_OPTIONS": ""})
    try:
        game.window = program.find_window(xvfb, timeout=120)
        time.sleep(2)
        play(game, seconds, busy)
        game.request_close()
        game.wait(120)
    finally:
        game.stop()


def per_frame(xvfb, executable, busy, prefix, count):
    """What `count` reads off a run under `prefix`, per frame of steady play."""
    totals = []
    for seconds in (3, 9):
        with tempfile.TemporaryDirectory() as out:
            session(xvfb, prefix(os.path.join(out, "out")) + [executable], seconds, busy)
            totals.append(count(os.path.join(out, "out")))
    return (totals[1] - totals[0]) / (6 / FRAME)


def instructions_per_frame(xvfb, executable, busy):
    """Instructions from the counters zeroed in steady play to their dump, over the frames."""
    with tempfile.TemporaryDirectory() as out:
        dump = os.path.join(out, "out")
        game = program.Game(xvfb, env={"ASAN_OPTIONS": ""}, command=[
            "valgrind", "--tool=callgrind", f"--callgrind-out-file={dump}.%p", executable])
        try:
            game.window = program.find_window(xvfb, timeout=120)
            time.sleep(2)
            control = ["callgrind_control", str(game.process.pid)]
            subprocess.run(control[:1] + ["-z"] + control[1:], check=True, capture_output=True)
            play(game, 9, busy)
            subprocess.run(control[:1] + ["-d"] + control[1:], check=True, capture_output=True)
            game.request_close()
            game.wait(120)
        finally:
            game.stop()
        dumped = f"{dump}.{game.process.pid}.1"
        return dumped_instructions(dumped) / dumped_calls(dumped, WAIT_FRAME)


# The frame limiter's wait, which both programs call once a frame.
WAIT_FRAME = "zobrik::wait_frame(zobrik::FrameLimiter&, int)"


def dumped_instructions(dump):
    with open(dump) as f:
        return next(int(line.split()[1]) for line in f if line.startswith("summary:"))


def dumped_calls(dump, function):
    """How often a function was called, from a callgrind dump's call records (with name
    compression: a function's name is given once, with its number, and later by the number)."""
    names = {}
    calls = 0
    callee = None
    with open(dump) as f:
        for line in f:
            named = re.match(r"^c?fn=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
            if named and named.group(2):
                names[named.group(1)] = named.group(2)
            if named:
                callee = names.get(named.group(1)) if line.startswith("cfn=") else None
            elif line.startswith("calls=") and callee == function:
                calls += int(line.split("=")[1].split()[0])
    return calls


def strace(out):
    return ["strace", "-f", "-c", "-o", out]


def system_calls(out):
    with open(out) as f:
        return next(int(line.split()[3]) for line in f if line.rstrip().endswith("total"))


def cpu_share(xvfb, executable, busy):
    game = program.Game(xvfb, command=[executable])
    try:
        game.window = program.find_window(xvfb)
        time.sleep(2)
        before = measure.cpu_seconds(game.process.pid), measure.cpu_seconds(xvfb.process.pid)
        begin = time.monotonic()
        play(game, SECONDS, busy)
        elapsed = time.monotonic() - begin
        after = measure.cpu_seconds(game.process.pid), measure.cpu_seconds(xvfb.process.pid)
        return sum(b - a for a, b in zip(before, after)) / elapsed * 100
    finally:
        game.stop()


def first_frames(xvfb):
    """Each program's median over 15 starts, taken in turns so that the machine's load is shared."""
    times = {name: [] for name in PROGRAMS}
    for _ in range(15):
        for name, executable in PROGRAMS.items():
            started = time.monotonic()
            game = program.Game(xvfb, command=[executable])
            try:
                times[name].append(measure.first_frame_seconds(game, started)[0] * 1000)
            finally:
                game.stop()
    return {name: statistics.median(values) for name, values in times.items()}


def latency(xvfb, executable):
    """Milliseconds from a key press to the figure shown a column further, the median of ten."""
    game = program.Game(xvfb, command=[executable])
    try:
        game.wait_for_window()
        time.sleep(1)
        times = []
        for key, step in [("Left", -1), ("Right", 1)] * 5:
            cells = picture.playfield_cells(game.screenshot())
            before = min(x for x, _ in cells) if len(cells) == 4 else None
            pressed = time.monotonic()
            game.press(key)
            while time.monotonic() - pressed < 1:
                now = picture.playfield_cells(game.screenshot())
                if len(now) == 4 and before is not None and min(x for x, _ in now) == before + step:
                    times.append((time.monotonic() - pressed) * 1000)
                    break
            time.sleep(0.3)
        return statistics.median(times)
    finally:
        game.stop()


def main():
    figures = {}
    with displays.Xvfb() as xvfb:
        for name, executable in PROGRAMS.items():
            for busy in (False, True):
                mode = "busy" if busy else "idle"
                figures[("instructions per steady frame", mode, name)] = instructions_per_frame(
                    xvfb, executable, busy)
                figures[("system calls per frame", mode, name)] = per_frame(
                    xvfb, executable, busy, strace, system_calls)
                figures[("CPU of program and X server, % of a core", mode, name)] = cpu_share(
                    xvfb, executable, busy)
        for name, milliseconds in first_frames(xvfb).items():
            figures[("start to first frame on screen, ms", "", name)] = milliseconds
        game_latency = latency(xvfb, PROGRAMS["game"])
    print(f"{'figure':44} {'play':5} {'game':>12} {'lean':>12} {'ratio':>7}")
    for (figure, mode, name), value in figures.items():
        if name == "game":
            lean = figures[(figure, mode, "lean")]
            print(f"{figure:44} {mode:5} {value:12.2f} {lean:12.2f} {value / lean:7.2f}")
    print(f"{'key-to-pixels latency of the game, ms':44} {'':5} {game_latency:12.1f}")


if __name__ == "__main__":
    main()
