"""Measures the web build in a browser, headless, on a local server.

    /usr/bin/python3 bench/measure_web.py WEB_FOLDER [SECONDS [ENGINE]]

ENGINE is chromium (Debian's Chromium, the default) or firefox (Debian's Firefox ESR).

WEB_FOLDER is what tools/build-web.sh wrote (OUTDIR/zobrik-VERSION-web). Prints:
- the sizes of zobrik.wasm, zobrik.js and zobrik.data, plain and gzip'd, and of all that the page
  loads to start (itself and every file it fetched by its first frame), gzip'd as a phone's network
  gives it;
- the time from navigation to the first frame on the canvas (the first picture put on it), over
  ten loads with an empty cache and ten with a warm one, the median of each;
- the frame rate over SECONDS (default 10) of idle play: every frame ends in one wait, which in
  the browser is one timer;
- the CPU that the whole browser (every process of it) used meanwhile, side by side with a second
  browser showing bench/web/canvas_only.html, a page that only puts a 430 x 540 picture on its
  canvas 60 times a second.
"""

import gzip
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "support"))
from e2e import browser, measure, waiting  # noqa: E402

FOLDER = os.path.abspath(sys.argv[1])
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
ENGINE = sys.argv[3] if len(sys.argv) > 3 else "chromium"

WATCH = """
    window.timersStarted = 0;
    const startTimer = window.setTimeout;
    window.setTimeout = function() { window.timersStarted += 1; return startTimer.apply(this, arguments); };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function() {
        if (window.firstFrame === undefined) { window.firstFrame = performance.now(); }
        return put.apply(this, arguments);
    };
"""


def tree_cpu_seconds(pid):
    """CPU time of a process and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            children.setdefault(parent, []).append(int(entry))
        except (OSError, ValueError):
            pass
    total, todo = 0.0, [pid]
    while todo:
        process = todo.pop()
        try:
            total += measure.cpu_seconds(process)
        except OSError:  # gone meanwhile
            continue
        todo.extend(children.get(process, []))
    return total


def first_frame_ms(web_browser, url, cold):
    page = web_browser.open("about:blank")
    page.run_before_each_load(WATCH)
    page.set_cache_disabled(cold)
    page.navigate(url)
    value = waiting.wait_until(lambda: page.evaluate("window.firstFrame"), 10)
    page.close()
    return value


def gzipped_size(name):
    with open(os.path.join(FOLDER, name), "rb") as f:
        return len(gzip.compress(f.read(), 9))


def loaded_at_start(web_browser, url):
    page = web_browser.open("about:blank")
    page.run_before_each_load(WATCH)
    page.navigate(url)
    waiting.wait_until(lambda: page.evaluate("window.firstFrame"), 10)
    names = page.evaluate(
        "performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.slice(1))")
    page.close()
    return {"index.html"} | {name for name in names if name}


def main():
    for name in ("zobrik.wasm", "zobrik.js", "zobrik.data"):
        with open(os.path.join(FOLDER, name), "rb") as f:
            data = f.read()
        print(f"{name}: {len(data):,} bytes, {len(gzip.compress(data, 9)):,} gzip'd")

    game_server = browser.Server(FOLDER)
    canvas_server = browser.Server(os.path.join(HERE, "web"))
    game_browser, canvas_browser = browser.start(ENGINE), browser.start(ENGINE)
    try:
        started = sorted(loaded_at_start(game_browser, game_server.url))
        print(f"the page at start ({', '.join(started)}): "
              f"{sum(gzipped_size(name) for name in started):,} bytes gzip'd")
        for cold in (True, False):
            times = [first_frame_ms(game_browser, game_server.url, cold) for _ in range(10)]
            print(f"first frame after navigation, {'empty' if cold else 'warm'} cache: "
                  f"median {statistics.median(times):.0f} ms (from {min(times):.0f} to {max(times):.0f})")

        game = game_browser.open("about:blank")
        game.run_before_each_load(WATCH)
        game.navigate(game_server.url)
        canvas = canvas_browser.open(canvas_server.url + "canvas_only.html")
        time.sleep(2)
        started = time.monotonic()
        timers, drawn = game.evaluate("window.timersStarted"), canvas.evaluate("window.framesDrawn")
        cpu = [tree_cpu_seconds(b.process.pid) for b in (game_browser, canvas_browser)]
        time.sleep(SECONDS)
        elapsed = time.monotonic() - started
        cpu = [tree_cpu_seconds(b.process.pid) - c
               for b, c in zip((game_browser, canvas_browser), cpu)]
        print(f"game: {(game.evaluate('window.timersStarted') - timers) / elapsed:.2f} frames a second, "
              f"browser CPU {100 * cpu[0] / elapsed:.1f} % of a core")
        print(f"canvas-only page: {(canvas.evaluate('window.framesDrawn') - drawn) / elapsed:.2f} "
              f"frames a second, browser CPU {100 * cpu[1] / elapsed:.1f} % of a core")
        print(f"ratio: {cpu[0] / cpu[1]:.2f}")
    finally:
        game_browser.close()
        canvas_browser.close()
        game_server.close()
        canvas_server.close()


if __name__ == "__main__":
    main()
