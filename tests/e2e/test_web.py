"""The web build in a real browser: Debian's Chromium, headless, driven through DevTools, and
Firefox ESR through WebDriver BiDi (test_web_firefox runs these tests there).

The page's folder comes from ZOBRIK_WEB_DIR (tools/build-web.sh makes it); the desktop program it
is compared with, from ZOBRIK_BIN and ZOBRIK_GAME_DIR as in the other end-to-end tests.
"""

import base64
import gzip
import hashlib
import io
import json
import math
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

from PIL import Image, ImageChops

from e2e import browser, displays, picture, player, program, waiting

WEB_DIR = os.environ.get("ZOBRIK_WEB_DIR", "")
PACKAGING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "web")
RECORD = "/zobrik/record"

# Every frame ends in one wait, which in the browser is one timer: counting the page's timers
# counts the game's frames.
COUNT_TIMERS = """
    window.timersStarted = 0;
    const startTimer = window.setTimeout;
    window.setTimeout = function() { window.timersStarted += 1; return startTimer.apply(this, arguments); };
"""

# The record as the page's copy of the browser's storage holds it, or null.
READ_RECORD = f"""
    (() => {{ try {{ return FS.readFile("{RECORD}", {{encoding: "utf8"}}); }}
              catch (e) {{ return null; }} }})()
"""


RECORD_AREA = (280, 220, 430, 330)

# A browser that refuses the page its storage.
BLOCKED_STORAGE = ("indexedDB.open = function() { throw new DOMException("
                   "'The user denied permission to access the database.', 'SecurityError'); };")

# A gamepad of the standard mapping that the test works, in place of the browser's: A is button 0,
# B 1, the D-pad 12 to 15 (up, down, left, right); the left stick is axes 0 and 1. With
# window.padAtStart it is there from the start; otherwise plugPad() attaches it. Its sticks rest a
# little off the middle and stir by a hair now and then, as real ones do: SDL takes a stick's
# first reading after the pad comes as where it rests (jiggle() gives it one).
TEST_PAD = """
    const pad = {id: "ZOBRIK test pad", index: 0, connected: true, mapping: "standard",
                 timestamp: 1, axes: [0.01, 0.01, 0.01, 0.01],
                 buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
    let attached = window.padAtStart === true;
    Navigator.prototype.getGamepads = function() { return attached ? [pad] : []; };
    window.plugPad = function() {
        attached = true;
        const event = new Event("gamepadconnected");
        event.gamepad = pad;
        window.dispatchEvent(event);
    };
    window.jiggle = function() {
        pad.axes = pad.axes.map(value => value + 0.001);
        pad.timestamp += 1;
    };
    window.setPad = function(kind, number, value) {
        if (kind === "button") {
            pad.buttons[number] = {pressed: value > 0.5, touched: value > 0, value: value};
        } else {
            pad.axes[number] = value;
        }
        pad.timestamp += 1;
    };
"""
PAD_AT_START = "window.padAtStart = true;" + TEST_PAD




class WebTest(unittest.TestCase):
    engine = "chromium"

    def setUp(self):
        self.assertTrue(os.path.isfile(os.path.join(WEB_DIR, "index.html")), WEB_DIR)
        self.profile = tempfile.mkdtemp(prefix="zobrik-web_browser-")
        self.addCleanup(shutil.rmtree, self.profile, ignore_errors=True)

    def needs_chromium(self, what):
        """Skips the test, saying what this engine cannot do headless."""
        if self.engine != "chromium":
            self.skipTest(f"{self.engine} cannot do this headless: {what}")

    def serve(self, folder=WEB_DIR):
        server = browser.Server(folder)
        self.addCleanup(server.close)
        return server

    def start_browser(self):
        started = browser.start(self.engine, self.profile)
        self.addCleanup(started.close, remove_profile=False)
        return started

    def open_game(self, web_browser, url, before_load=""):
        page = web_browser.open("about:blank")
        if before_load:
            page.run_before_each_load(before_load)
        page.navigate(url)
        return page

    def canvas(self, page):
        x, y, width, height = page.box("canvas")
        return page.screenshot((round(x), round(y), width, height))

    def wait_for_scene(self, page, timeout=10):
        shot = waiting.wait_until(lambda: picture.scene(self.canvas(page)), timeout)
        self.assertIsNotNone(shot, "the falling and the next figure never both showed")
        return shot

    def problem(self, page):
        return page.evaluate("document.getElementById('problem').textContent")

    def picture(self, page):
        """The canvas's own 430 x 540 pixels, however large the page shows it."""
        data = page.evaluate("document.getElementById('canvas').toDataURL('image/png')")
        return Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB")

    def figure(self, page, timeout=3):
        return waiting.wait_until(lambda: picture.falling_figure(self.picture(page)), timeout)

    def assert_request(self, page, act, request, name):
        """That act() makes this request once: "left", "right", "turn" or "drop"."""
        if request == "turn":
            for _ in range(6):  # a square looks the same turned: let it fall for the next
                if picture.shape(self.figure(page)) != picture.SQUARE:
                    break
                page.key("ArrowDown")
                waiting.wait_until(lambda: (lambda c: c and max(y for _, y in c) <= 2)(
                    self.figure(page, timeout=0.1)), 5)
        before = self.figure(page)
        act()
        expected = {
            "left": lambda cells: picture.leftmost(cells) == picture.leftmost(before) - 1,
            "right": lambda cells: picture.leftmost(cells) == picture.leftmost(before) + 1,
            "turn": lambda cells: picture.shape(cells) != picture.shape(before),
            "drop": lambda cells: max(y for _, y in cells) >= max(y for _, y in before) + 3,
        }[request]
        # Within a few frames; a figure falls three rows by itself only in 1.7 s.
        def made():
            cells = self.figure(page, timeout=0.1)
            return cells is not None and expected(cells)
        self.assertTrue(waiting.wait_until(made, 0.8),
                        f"{name} made the request {request}: {before} -> {self.figure(page)}")
        if request in ("left", "right"):
            time.sleep(0.3)
            self.assertTrue(made(), f"{name}: once, however long it is held")
        if request == "drop":  # on to the next figure, at the top
            waiting.wait_until(lambda: (lambda c: c and max(y for _, y in c) <= 2)(
                self.figure(page, timeout=0.1)), 3)

    def frame_rate(self, page, seconds):
        """Frames a second, over these seconds, of a page opened with COUNT_TIMERS."""
        started, timers = time.monotonic(), page.evaluate("window.timersStarted")
        time.sleep(seconds)
        return (page.evaluate("window.timersStarted") - timers) / (time.monotonic() - started)

    def hold_the_record(self, web_browser, server):
        """Another tab of the same site, holding the record's lock until its letGo() is called."""
        holder = web_browser.open(server.url + "holds-the-record")
        holder.evaluate(f"""navigator.locks.request("{RECORD}.lock",
                                () => new Promise(letGo => {{ window.letGo = letGo; }})); 0""")
        return holder

    def test_the_page_plays_the_game_as_the_desktop_does(self):
        page = self.open_game(self.start_browser(), self.serve().url, COUNT_TIMERS)
        shot = self.wait_for_scene(page)
        self.assertEqual(page.evaluate("document.title"), "ZOBRIK")
        self.assertEqual(page.evaluate("document.activeElement.id"), "canvas",
                         "the keys go to the game from the start")
        self.assertEqual(shot.size, (430, 540))
        self.assertEqual(self.problem(page), "")

        with self.subTest("the folder and its zip hold what the page loads or links, no more"):
            loaded = set(page.evaluate(
                "performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.slice(1))"))
            linked = set(page.evaluate(
                "[...document.querySelectorAll('a[href], link[href]')].map(e => e.getAttribute('href'))"))
            # and what the app's manifest links, and the worker that keeps the files offline
            linked |= set(page.evaluate("fetch('manifest.webmanifest').then(r => r.json())"
                                        ".then(m => m.icons.map(i => i.src))", await_promise=True))
            linked.add(page.evaluate("navigator.serviceWorker.ready.then(r => "
                                     "new URL(r.active.scriptURL).pathname.slice(1))",
                                     await_promise=True))
            shipped = set(os.listdir(WEB_DIR))
            self.assertLessEqual(loaded, shipped, "nothing the page loads is missing")
            self.assertEqual(shipped, loaded | linked | {"index.html"})
            self.assertIn("icon.png", linked)
            with zipfile.ZipFile(WEB_DIR + ".zip") as packed:
                folder = os.path.basename(WEB_DIR)
                self.assertEqual({name for name in packed.namelist() if not name.endswith("/")},
                                 {f"{folder}/{name}" for name in shipped})

        with self.subTest("what it loads to start is at most 300,000 bytes gzip'd"):
            # As a phone's network gives it, the page and the files it loaded to play.
            started = {"index.html"} | {name for name in loaded if name}
            sizes = {}
            for name in started:
                with open(os.path.join(WEB_DIR, name), "rb") as file:
                    sizes[name] = len(gzip.compress(file.read(), 9))
            self.assertLessEqual(sum(sizes.values()), 300_000, sizes)

        with self.subTest("the same pixels as the desktop program's window"):
            xvfb = displays.Xvfb()
            self.addCleanup(xvfb.close)
            game = program.Game(xvfb)
            self.addCleanup(game.stop)
            game.wait_for_window()
            desktop = waiting.wait_until(
                lambda: (lambda s: s if len(picture.playfield_cells(s)) == 4 else None)(
                    game.screenshot()), timeout=10)
            squares = picture.figure_squares(shot) + picture.figure_squares(desktop)
            difference = ImageChops.difference(picture.masked(shot, squares), picture.masked(desktop, squares))
            # Only the letters' soft edges may differ, by a level or two in 255: their blending
            # takes other code in WebAssembly than on an x86 desktop, most likely SDL's blitters.
            # A letter out of place, or a wrong colour, differs by far more.
            largest = max(max(pixel) for pixel in difference.getdata())
            self.assertLessEqual(largest, 2, "title, panel, record, score and empty playfield")

        with self.subTest("a Left key press moves the figure one column"):
            before = picture.playfield_cells(self.canvas(page))
            page.key("ArrowLeft")
            after = waiting.wait_until(
                lambda: (lambda c: c if len(c) == 4 and min(x for x, _ in c) !=
                         min(x for x, _ in before) else None)(
                    picture.playfield_cells(self.canvas(page))), timeout=3)
            self.assertIsNotNone(after, "the figure never moved")
            time.sleep(0.3)
            after = picture.playfield_cells(self.canvas(page))
            self.assertEqual(min(x for x, _ in after), min(x for x, _ in before) - 1)

        with self.subTest("the arrow keys never scroll the page; a click gives them back"):
            page.set_viewport(460, 300)
            self.addCleanup(page.set_viewport, None, None)
            self.assertGreater(page.evaluate("document.documentElement.scrollHeight"), 300)
            page.evaluate("document.activeElement.blur()")
            for _ in range(3):
                page.key("ArrowDown")
            time.sleep(0.5)  # the browser scrolls smoothly, if it scrolls
            self.assertEqual(page.evaluate("window.scrollY"), 0)
            page.click(200, 100)
            self.assertEqual(page.evaluate("document.activeElement.id"), "canvas")
            page.set_viewport(None, None)

        with self.subTest("60 frames a second"):
            self.assertAlmostEqual(self.frame_rate(page, 5), 60, delta=1.5)

    def test_a_record_line_of_any_characters_shows_as_on_the_desktop(self):
        # The page's font holds the printable ASCII characters alone: any other shows as the
        # desktop shows a character that its whole font lacks, as the missing-glyph box.
        page = self.open_game(self.start_browser(), self.serve().url)
        self.wait_for_scene(page)
        xvfb = displays.Xvfb()
        self.addCleanup(xvfb.close)

        def on_the_page(line):
            page.evaluate(f"""new Promise(done => {{ FS.writeFile("{RECORD}", {json.dumps(line)});
                                                      FS.syncfs(false, done); }})""",
                          await_promise=True)
            page.reload()
            return self.wait_for_scene(page).crop(RECORD_AREA)

        def on_the_desktop(line):
            folder = tempfile.mkdtemp(prefix="zobrik-e2e-")
            with open(os.path.join(folder, "record"), "w", encoding="utf-8") as record:
                record.write(line)
            game = program.Game(xvfb, folder)
            self.addCleanup(game.stop)
            game.wait_for_window()
            shot = waiting.wait_until(
                lambda: (lambda s: s if len(picture.playfield_cells(s)) == 4 else None)(
                    game.screenshot()), timeout=10)
            game.stop()
            return shot.crop(RECORD_AREA)

        def largest_difference(one, other):
            return max(max(pixel) for pixel in ImageChops.difference(one, other).getdata())

        printable = "".join(map(chr, range(0x20, 0x7F)))
        lines = [printable[start:start + 10] for start in range(0, len(printable), 10)]
        lines.append("7 \u65e5\u672c")  # in neither font
        for line in lines:
            with self.subTest(line):
                # Within the letters' soft edges, as in the whole picture's comparison.
                self.assertLessEqual(largest_difference(on_the_page(line), on_the_desktop(line)), 2)
        with self.subTest("a character of the desktop's font outside the page's"):
            self.assertEqual(largest_difference(on_the_page("7 \u00e9"), on_the_page("7 \u65e5")), 0)

    def test_a_game_played_to_its_end_keeps_the_greater_record_which_a_reload_shows(self):
        web_browser = self.start_browser()
        server = self.serve()
        page = self.open_game(web_browser, server.url)
        first = self.wait_for_scene(page).crop(RECORD_AREA)
        self.assertEqual(waiting.wait_until(lambda: page.evaluate(READ_RECORD), 5), "0")

        # Another tab of the game stores a record meanwhile: this tab's copy still says 0.
        other = self.open_game(web_browser, server.url)
        self.wait_for_scene(other)
        other.evaluate(f"""new Promise(done => {{ FS.writeFile("{RECORD}", "7\\n");
                                                  FS.syncfs(false, done); }})""", await_promise=True)
        other.close()
        self.assertEqual(page.evaluate(READ_RECORD), "0")

        # The game ends at 0, which beats no record: nothing is stored over the 7.
        deadline = time.monotonic() + 90
        most = 0
        while most < 60 and time.monotonic() < deadline:
            page.key("ArrowDown")
            most = picture.mosaic_squares(self.canvas(page))
        self.assertGreaterEqual(most, 60, "no game over within 90 s")
        watch_until = time.monotonic() + 1.3
        while time.monotonic() < watch_until:
            most = max(most, picture.mosaic_squares(self.canvas(page)))
        self.assertGreaterEqual(most, 150, "the playfield is covered square by square")

        page.reload()
        self.wait_for_scene(page)
        self.assertEqual(waiting.wait_until(lambda: page.evaluate(READ_RECORD), 5), "7\n")
        shown = self.canvas(page).crop(RECORD_AREA)
        self.assertIsNotNone(ImageChops.difference(shown, first).getbbox(),
                             "after the reload 7 shows, not 0")

        web_browser.close(remove_profile=False)
        page = self.open_game(self.start_browser(), server.url)
        self.wait_for_scene(page)
        self.assertIsNone(ImageChops.difference(self.canvas(page).crop(RECORD_AREA), shown).getbbox(),
                          "the record shown after the browser started again")
        self.assertEqual(self.problem(page), "")

    def test_the_live_line_says_the_score_and_the_record_and_says_them_again_as_they_change(self):
        page = self.open_game(self.start_browser(), self.serve().url)
        self.wait_for_scene(page)

        def said():
            return page.evaluate("document.getElementById('said').textContent")

        def says(line, timeout=5):
            return waiting.wait_until(lambda: said() == line, timeout)

        with self.subTest("at the start, in a line read out and not seen"):
            self.assertTrue(says("Score 0. Record 0."), said())
            self.assertEqual(page.evaluate("(s => [s.getAttribute('aria-live'), "
                                           "s.getAttribute('aria-atomic')])("
                                           "document.getElementById('said'))"), ["polite", "true"])
            x, y, width, height = page.box("#said")
            self.assertLessEqual(width * height, 1, "visually hidden")

        with self.subTest("after rows are removed"):
            played = player.Player(lambda: self.picture(page), page.key).play_until_rows_removed()
            self.assertIsNotNone(played, "no row removed within 90 s")
            before, after = played
            rows = (len(before) + 4 - len(after)) // player.COLUMNS
            points = {1: 100, 2: 300, 3: 700, 4: 1500}[rows]
            # A player slowed by a busy machine may lose a game on the way (a figure it did not
            # see in time falls where it falls): the record that game made is then the one said.
            record = int((page.evaluate(READ_RECORD) or "0").strip())
            self.assertTrue(says(f"Score {points}. Record {record}."), said())

        with self.subTest("at a game over, and the record it made"):
            # Figures dropped as they come may fill a row or two of the pile on the way.
            deadline = time.monotonic() + 90
            while not (line := said()).startswith("Game over") and time.monotonic() < deadline:
                if score := re.fullmatch(rf"Score (\d+)\. Record {record}\.", line):
                    points = int(score.group(1))
                page.key("ArrowDown")
                time.sleep(0.05)
            self.assertEqual(said(), f"Game over, with a score of {points}. A new game begins.")
            self.assertGreaterEqual(picture.mosaic_squares(self.canvas(page)), 1, "as it is seen")
            self.assertTrue(says(f"Score 0. Record {max(record, points)}."), said())
        self.assertEqual(self.problem(page), "")

    def test_another_tab_holding_the_record_for_long_costs_the_game_no_frame(self):
        web_browser = self.start_browser()
        server = self.serve()
        holder = self.hold_the_record(web_browser, server)
        page = self.open_game(web_browser, server.url, COUNT_TIMERS)
        self.wait_for_scene(page)
        self.assertAlmostEqual(self.frame_rate(page, 3), 60, delta=1.5)
        self.assertIsNone(page.evaluate(READ_RECORD), "the first record waits for its turn")
        before = picture.playfield_cells(self.canvas(page))
        page.key("ArrowLeft")
        self.assertIsNotNone(waiting.wait_until(
            lambda: picture.playfield_cells(self.canvas(page)) != before or None, 2),
            "the keys play on meanwhile")
        holder.evaluate("window.letGo()")
        self.assertEqual(waiting.wait_until(lambda: page.evaluate(READ_RECORD), 5), "0")
        self.assertEqual(self.problem(page), "")

    def test_a_stored_record_edited_by_hand_is_told_unreadable_and_the_lock_let_go(self):
        web_browser = self.start_browser()
        server = self.serve()
        page = self.open_game(web_browser, server.url)
        self.wait_for_scene(page)
        self.assertEqual(waiting.wait_until(lambda: page.evaluate(READ_RECORD), 5), "0")
        page.evaluate(f"""new Promise((done, failed) => {{
            const opening = indexedDB.open("/zobrik");
            opening.onerror = failed;
            opening.onsuccess = () => {{
                const files = opening.result.transaction("FILE_DATA", "readwrite")
                                            .objectStore("FILE_DATA");
                const reading = files.get("{RECORD}");
                reading.onsuccess = () => {{
                    files.put(Object.assign(reading.result, {{timestamp: "yesterday"}}), "{RECORD}")
                         .onsuccess = () => {{ opening.result.close(); done(true); }};
                }};
            }};
        }})""", await_promise=True)
        page.reload()
        told = waiting.wait_until(lambda: self.problem(page), 10) or ""
        self.assertIn("cannot read the record (it is missing and cannot be created: /zobrik/record: "
                      "the browser's stored record cannot be read: Error: an entry is not one the "
                      "game saved)", told)
        self.wait_for_scene(page)  # play goes on
        other = web_browser.open(server.url + "takes-the-lock")
        self.assertEqual(other.evaluate(f"""navigator.locks.request("{RECORD}.lock",
                                                                     () => "taken")""",
                                        await_promise=True), "taken", "the lock is let go")
        self.assertEqual(len(self.problem(page).splitlines()), 1, "told once")

    def test_the_page_opened_as_a_file_says_that_it_needs_a_web_server(self):
        page = self.open_game(self.start_browser(), "file://" + os.path.join(WEB_DIR, "index.html"))
        told = waiting.wait_until(lambda: self.problem(page), 10) or ""
        self.assertIn("a browser loads the game's files only from a web server", told)
        self.assertIn("python3 -m http.server 8000", told)
        self.assertNotIn("Script error", told)

    def test_a_gamepad_plays_as_on_the_desktop(self):
        web_browser = self.start_browser()
        server = self.serve()
        page = self.open_game(web_browser, server.url, PAD_AT_START)
        self.wait_for_scene(page)
        page.evaluate("window.jiggle()")

        def pad(kind, number, *values):
            def act():
                for value in values:
                    page.evaluate(f"window.setPad('{kind}', {number}, {value})")
                    time.sleep(0.05)
            return act

        cases = [("D-pad Left", pad("button", 14, 1, 0), "left"),
                 ("D-pad Right", pad("button", 15, 1, 0), "right"),
                 ("the stick past half way left, held", pad("axis", 0, -0.7), "left"),
                 ("the stick back over a quarter, then pushed again", pad("axis", 0, -0.3, -0.9),
                  None),
                 ("the stick let go, then right", pad("axis", 0, 0.01, 1), "right"),
                 ("A", pad("button", 0, 1, 0), "turn"), ("B", pad("button", 1, 1, 0), "turn"),
                 ("D-pad Up", pad("button", 12, 1, 0), "turn")]
        for name, act, request in cases:
            with self.subTest(name):
                if request:
                    self.assert_request(page, act, request, name)
                else:
                    before = self.figure(page)
                    act()
                    time.sleep(0.3)
                    self.assertEqual(picture.leftmost(self.figure(page)),
                                     picture.leftmost(before), name)
        pad("axis", 0, 0.01)()
        with self.subTest("the stick down"):
            self.assert_request(page, pad("axis", 1, 0.9), "drop", "the stick down")
        page.close()

        with self.subTest("a pad plugged in while the game runs plays at once"):
            page = self.open_game(web_browser, server.url, TEST_PAD)
            self.wait_for_scene(page)
            page.evaluate("window.plugPad()")
            time.sleep(0.1)
            page.evaluate("window.jiggle()")
            self.assert_request(page, pad("button", 14, 1, 0), "left", "D-pad Left")
        self.assertEqual(self.problem(page), "")

    def test_on_phones_of_every_shape_the_page_fits_and_a_problem_is_seen(self):
        self.needs_chromium("a phone's touch screen")
        web_browser = self.start_browser()
        url = self.serve().url
        for width, height, before_load in [(320, 568, ""), (640, 360, ""), (568, 320, ""),
                                           (320, 568, BLOCKED_STORAGE)]:
            with self.subTest(f"{width} x {height}", problem=bool(before_load)):
                page = web_browser.open("about:blank")
                self.addCleanup(page.close)
                page.set_viewport(width, height, scale=2, mobile=True)
                page.devtools("Emulation.setTouchEmulationEnabled", enabled=True,
                              maxTouchPoints=5)
                if before_load:
                    page.run_before_each_load(before_load)
                page.navigate(url)
                self.assertTrue(self.figure(page, timeout=10), "the game plays")
                if not before_load:
                    self.assertLessEqual(
                        page.evaluate("document.documentElement.scrollHeight"), height)
                    self.assertLessEqual(
                        page.evaluate("document.documentElement.scrollWidth"), width)
                    continue
                self.assertTrue(waiting.wait_until(lambda: self.problem(page), 10))
                top, bottom = page.evaluate("(b => [b.top, b.bottom])(document.getElementById("
                                            "'problem').getBoundingClientRect())")
                self.assertGreaterEqual(top, 0, "the problem in view")
                self.assertLessEqual(bottom, height, "the problem in view")

    def test_storage_refused_is_tried_again_now_and_then_not_in_every_frame(self):
        counting = (BLOCKED_STORAGE +
                    "window.lockRequests = 0;"
                    "const request = LockManager.prototype.request;"
                    "LockManager.prototype.request = function() {"
                    "    window.lockRequests += 1; return request.apply(this, arguments); };")
        page = self.open_game(self.start_browser(), self.serve().url, counting)
        self.assertTrue(waiting.wait_until(lambda: self.problem(page), 10), "the refusal is told")
        time.sleep(7)
        # Over 7 s, sixty frames a second: the first try and a retry or two, not hundreds.
        self.assertIn(page.evaluate("window.lockRequests"), range(1, 4))

    def test_on_a_phone_the_game_and_its_buttons_fit_and_a_touch_makes_one_request(self):
        self.needs_chromium("a phone's touch screen, and the accessibility tree")
        web_browser = self.start_browser()
        page = web_browser.open("about:blank")
        page.set_viewport(360, 640, scale=2, mobile=True)
        page.devtools("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.navigate(self.serve().url)
        self.wait_for_figure = self.figure(page, timeout=10)
        self.assertTrue(self.wait_for_figure, "the game plays")

        with self.subTest("all of it in the screen, the canvas in its shape"):
            x, y, width, height = page.box("canvas")
            self.assertGreaterEqual(x, 0)
            self.assertGreaterEqual(y, 0)
            self.assertLessEqual(x + width, 360.5)
            self.assertAlmostEqual(width / height, 430 / 540, places=2)
            for selector in ["canvas", "#touch"]:
                x, y, width, height = page.box(selector)
                self.assertLessEqual(y + height, 640, selector)
                self.assertGreater(height, 40, selector)
            self.assertLessEqual(page.evaluate("document.documentElement.scrollHeight"), 640)
            self.assertLessEqual(page.evaluate("document.documentElement.scrollWidth"), 360)

        with self.subTest("the buttons named as they act; the button hint, not the keys'"):
            root = page.devtools("DOM.getDocument")["root"]["nodeId"]
            for name in ["Left", "Turn", "Right", "Drop"]:
                found = page.devtools("Accessibility.queryAXTree", nodeId=root,
                                      accessibleName=name, role="button")["nodes"]
                self.assertEqual(len(found), 1, name)
            self.assertEqual(page.evaluate(
                "getComputedStyle(document.querySelector('.keys-hint')).display"), "none")
            self.assertNotEqual(page.evaluate(
                "getComputedStyle(document.querySelector('.touch-hint')).display"), "none")

        def touch(name, hold=0.0, slide=0):
            def act():
                x, y, width, height = page.box(f'button[aria-label="{name}"]')
                point = {"x": x + width / 2, "y": y + height / 2}
                page.devtools("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
                for step in range(1, slide + 1):
                    page.devtools("Input.dispatchTouchEvent", type="touchMove",
                                  touchPoints=[{"x": point["x"], "y": point["y"] - 40 * step}])
                time.sleep(hold)
                page.devtools("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            return act

        for name, request in [("Left", "left"), ("Right", "right"), ("Turn", "turn"),
                              ("Drop", "drop")]:
            with self.subTest(name):
                self.assert_request(page, touch(name), request, name)
        with self.subTest("held long, and slid up the page: once, no scroll, no selection"):
            self.assert_request(page, touch("Left", hold=1.0, slide=5), "left", "a long touch")
            self.assertEqual(page.evaluate("window.scrollY"), 0)
            self.assertEqual(page.evaluate("String(window.getSelection())"), "")
            self.assertEqual(page.evaluate("visualViewport.scale"), 1)
        self.assertEqual(self.problem(page), "")

    def test_at_a_device_pixel_ratio_of_2_each_pixel_of_the_picture_is_a_2_by_2_block(self):
        page = self.start_browser().open("about:blank")
        page.set_viewport(801, 703, scale=2)
        page.navigate(self.serve().url)
        self.assertTrue(self.figure(page, timeout=10), "the game plays")
        x, y, width, height = page.box("canvas")
        self.assertEqual((width, height), (430, 540), "430 x 540 CSS pixels")
        # Chromium draws the canvas from a whole CSS pixel, whichever is nearest to its box;
        # Firefox from the nearest whole device pixel.
        def starts(at):
            return {2 * math.floor(at), 2 * math.ceil(at), math.floor(2 * at), math.ceil(2 * at)}
        places = [(left, top) for left in starts(x) for top in starts(y)]

        def crisp():
            drawn = self.picture(page)
            screen = page.screenshot()
            if self.picture(page).tobytes() != drawn.tobytes():
                return None  # a frame changed it meanwhile: again
            self.assertEqual(screen.size, (1602, 1406), "in device pixels")
            for left, top in places:
                seen = picture.unscaled(screen.crop((left, top, left + 860, top + 1080)), 2)
                if seen is not None and seen.tobytes() == drawn.tobytes():
                    return True
            return False
        outcome = None
        for _ in range(5):
            outcome = crisp()
            if outcome is not None:
                break
        self.assertTrue(outcome, "the canvas's picture, each of its pixels a uniform 2 x 2 block")

    def wait_until_kept_offline(self, page):
        """Until the page's worker serves it, and gives the names of the caches it keeps."""
        self.assertTrue(waiting.wait_until(lambda: page.evaluate(
            "navigator.serviceWorker.controller !== null"), 20), "a worker serves the page")
        return page.evaluate("caches.keys()", await_promise=True)

    def cache_of(self, url, folder=WEB_DIR):
        """The name of the cache that the page's worker in this folder keeps at this address."""
        with open(os.path.join(folder, "sw.js")) as file:
            edition = re.search(r'const CACHE = OURS \+ "([^"]+)";', file.read()).group(1)
        return f"zobrik {url} {edition}"

    def copy_of_the_page(self):
        folder = tempfile.mkdtemp(prefix="zobrik-web-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copytree(WEB_DIR, folder, dirs_exist_ok=True)
        return folder

    def rebuild(self, folder, name, old, new):
        """The page's file changed and its worker written again, as the build does, at the same
        version."""
        path = os.path.join(folder, name)
        with open(path) as file:
            text = file.read()
        with open(path, "w") as file:
            file.write(text.replace(old, new, 1))
        version = self.cache_of("", folder).split()[-1].split("-")[0]
        subprocess.run(["cmake", f"-DPAGE={folder}", f"-DTEMPLATE={PACKAGING}/sw.js.in",
                        f"-DVERSION={version}", "-P", f"{PACKAGING}/worker.cmake"], check=True)

    def note(self, page):
        return page.evaluate("document.getElementById('note').textContent")

    def assert_plays_offline(self, page, url):
        page.navigate(url)
        self.wait_for_scene(page, timeout=5)
        before = picture.leftmost(self.figure(page))
        page.key("ArrowLeft")
        self.assertTrue(waiting.wait_until(
            lambda: picture.leftmost(self.figure(page)) == before - 1, 5), f"{url} plays")
        self.assertEqual(self.problem(page), "")

    def test_the_page_installs_as_an_app_and_plays_offline(self):
        server = self.serve()
        page = self.open_game(self.start_browser(), server.url)
        self.wait_for_scene(page)
        with self.subTest("installable"):
            self.needs_chromium("telling whether the page installs as an app")
            self.assertEqual(page.devtools("Page.getInstallabilityErrors")["installabilityErrors"], [])
            self.assertEqual(page.devtools("Page.getAppManifest")["errors"], [])
        with self.subTest("with an icon that a desktop may cut to any shape: it fills its square"):
            manifest = page.evaluate("fetch('manifest.webmanifest').then(r => r.json())",
                                     await_promise=True)
            [maskable] = [icon for icon in manifest["icons"] if icon.get("purpose") == "maskable"]
            with Image.open(os.path.join(WEB_DIR, maskable["src"])) as icon:
                self.assertEqual("x".join(map(str, icon.size)), maskable["sizes"])
                corners = [(0, 0), (icon.width - 1, 0), (0, icon.height - 1),
                           (icon.width - 1, icon.height - 1)]
                self.assertEqual({icon.convert("RGBA").getpixel(at)[3] for at in corners}, {255})
        self.assertEqual(self.wait_until_kept_offline(page), [self.cache_of(server.url)])

        server.close()
        page.set_offline()
        started = time.monotonic()
        page.navigate(server.url)
        self.wait_for_scene(page, timeout=3)
        self.assertLess(time.monotonic() - started, 3, "started within 3 s")
        before = picture.leftmost(self.figure(page))
        page.key("ArrowLeft")
        self.assertTrue(waiting.wait_until(
            lambda: picture.leftmost(self.figure(page)) == before - 1, 2), "and plays")
        self.assertEqual(self.problem(page), "")
        page.navigate(server.url + "licenses.txt")
        licenses = page.evaluate("document.body.innerText")
        self.assertIn("MIT License", licenses, "the licenses offline too")
        self.assertIn("==> ZOBRIK <==", licenses, "each named by what it covers")
        self.assertNotIn("==> /", licenses, "not by where the build found it")

    def test_a_rebuilt_page_at_the_same_version_reaches_the_player_and_reloads_no_game(self):
        folder = self.copy_of_the_page()
        server = self.serve(folder)
        web_browser = self.start_browser()
        playing = self.open_game(web_browser, server.url)
        self.wait_for_scene(playing)
        old_cache = self.cache_of(server.url, folder)
        self.assertEqual(self.wait_until_kept_offline(playing), [old_cache])
        # A game under way: figures dropped until some lie on the floor.
        self.assertTrue(waiting.wait_until(lambda: playing.key("ArrowDown") or len(
            picture.playfield_cells(self.picture(playing))) >= 8, 30), "a pile")

        self.rebuild(folder, "page.js", '"use strict";', '"use strict";\nwindow.rebuilt = true;')
        new_cache = self.cache_of(server.url, folder)
        self.assertNotEqual(new_cache, old_cache, "one file changed: a new edition")
        # Another tab opens the page, and before its player touches anything the new edition
        # takes over there: it plays the rebuilt page.
        other = self.open_game(web_browser, server.url)
        self.assertTrue(waiting.wait_until(
            lambda: other.evaluate("window.rebuilt === true"), 20), "the rebuilt page.js runs")
        self.assertEqual(self.wait_until_kept_offline(other), [new_cache], "the old cache gone")

        pile = picture.playfield_cells(self.picture(playing))
        self.assertGreaterEqual(len(pile), 8, "the first tab was not reloaded: its pile is there")
        self.assertFalse(playing.evaluate("window.rebuilt === true"))
        self.assertIn("ready", self.note(playing), "and it says a new version is ready")
        playing.navigate(server.url)
        self.assertTrue(waiting.wait_until(lambda: playing.evaluate("window.rebuilt === true"), 10),
                        "its next opening is new")
        server.close()
        self.assert_plays_offline(other, server.url)
        self.assertTrue(other.evaluate("window.rebuilt === true"), "offline too")

    def new_edition_of(self, folder):
        """A copy of the page's folder as the next edition: its page, its program and the
        program's data changed, each with a mark that shows which edition a visit runs."""
        new = self.copy_of_the_page()
        changes = {
            "index.html": lambda text: text.replace(b"</title>",
                                                    b'</title>\n<meta name="edition" content="new">', 1),
            "page.js": lambda text: text.replace(b'"use strict";',
                                                 b'"use strict";\nwindow.pageEdition = "new";', 1),
            "zobrik.js": lambda text: b'window.programEdition = "new";\n' + text,
            # A custom section, which a browser skips; and bytes past the packed files.
            "zobrik.wasm": lambda text: text + b"\x00\x0b\x07editionnew",
            "zobrik.data": lambda text: text + b"new",
        }
        for name, change in changes.items():
            path = os.path.join(new, name)
            with open(path, "rb") as file:
                text = file.read()
            with open(path, "wb") as file:
                file.write(change(text))
        version = self.cache_of("", folder).split()[-1].split("-")[0]
        subprocess.run(["cmake", f"-DPAGE={new}", f"-DTEMPLATE={PACKAGING}/sw.js.in",
                        f"-DVERSION={version}", "-P", f"{PACKAGING}/worker.cmake"], check=True)
        return new, sorted(changes)

    def editions_played(self, page, folders):
        """Which edition each changed file of the page that plays is of: "new" or "old", as the
        page ran it, or as its worker serves it (the packed data)."""
        ran = page.evaluate("""[document.querySelector('meta[name=edition]') ? "new" : "old",
                                window.pageEdition || "old", window.programEdition || "old",
                                window.programSize]""")
        sizes = {edition: os.path.getsize(os.path.join(folder, "zobrik.wasm"))
                 for edition, folder in folders.items()}
        served = page.evaluate("""fetch("zobrik.data").then(r => r.arrayBuffer())
            .then(b => crypto.subtle.digest("SHA-256", b))
            .then(d => Array.from(new Uint8Array(d), x => x.toString(16).padStart(2, "0")).join(""))""",
                               await_promise=True)
        digests = {}
        for edition, folder in folders.items():
            with open(os.path.join(folder, "zobrik.data"), "rb") as file:
                digests[hashlib.sha256(file.read()).hexdigest()] = edition
        return {"index.html": ran[0], "page.js": ran[1], "zobrik.js": ran[2],
                "zobrik.wasm": {size: edition for edition, size in sizes.items()}.get(ran[3]),
                "zobrik.data": digests.get(served)}

    def test_an_edition_uploaded_file_by_file_plays_whole_at_every_visit_online_and_offline(self):
        site = self.copy_of_the_page()
        old = self.copy_of_the_page()
        new, changed = self.new_edition_of(site)
        folders = {"old": old, "new": new}
        server = self.serve(site)
        web_browser = self.start_browser()
        # The size of the program that the page starts.
        program_size = """
            const instantiate = WebAssembly.instantiate;
            WebAssembly.instantiate = function(program) {
                window.programSize = program.byteLength;
                return instantiate.apply(this, arguments);
            };"""
        page = self.open_game(web_browser, server.url, program_size)
        self.wait_for_scene(page)
        self.wait_until_kept_offline(page)
        registration = "navigator.serviceWorker.getRegistration()"

        def played():
            self.wait_for_scene(page)
            return self.editions_played(page, folders)

        # The upload, as a copy to the server goes: a file at a time, in the order of their names.
        for name in sorted(os.listdir(new)):
            shutil.copyfile(os.path.join(new, name), os.path.join(site, name))
            whole = name == max(os.listdir(new))
            expected = "new" if whole else "old"
            with self.subTest(f"a visit once {name} is on the server"):
                page.navigate(server.url)
                if whole:  # the new edition takes over the page, which loads again
                    self.assertTrue(waiting.wait_until(
                        lambda: page.evaluate("window.pageEdition === 'new'"), 30))
                    self.assertEqual(played(), dict.fromkeys(changed, "new"))
                    continue
                # The browser tries the new worker: wait until it has given up.
                page.evaluate(f"{registration}.then(r => r.update()).then(() => true)", await_promise=True)
                self.assertTrue(waiting.wait_until(lambda: page.evaluate(
                    f"{registration}.then(r => r.installing === null && r.waiting === null)",
                    await_promise=True), 30), "the new edition is not installed while part of it")
                page.navigate(server.url)
                self.assertEqual(played(), dict.fromkeys(changed, expected))
            if name == "zobrik.js":  # all but the last file of the new edition arrived
                with self.subTest("offline, with all but one of the new edition's files there"):
                    offline = self.open_game(web_browser, server.url, program_size)
                    offline.set_offline()
                    offline.navigate(server.url)
                    self.wait_for_scene(offline)
                    self.assertEqual(self.editions_played(offline, folders),
                                     dict.fromkeys(changed, "old"))
                    offline.close()
        server.close()
        self.assert_plays_offline(page, server.url)
        self.assertEqual(self.editions_played(page, folders), dict.fromkeys(changed, "new"),
                         "offline, the new edition")

    def test_a_cache_that_was_deleted_is_filled_again_at_the_next_visit_online(self):
        server = self.serve()
        page = self.open_game(self.start_browser(), server.url)
        self.wait_for_scene(page)
        [cache] = self.wait_until_kept_offline(page)
        self.assertTrue(page.evaluate(f"caches.delete({cache!r})", await_promise=True))
        page.navigate(server.url)  # a visit as the player's: through the worker
        self.wait_for_scene(page)
        count = f"caches.open({cache!r}).then(c => c.keys()).then(k => k.length)"
        files = len(set(os.listdir(WEB_DIR)) - {"sw.js"}) + 1  # and the page's own address, ./
        self.assertTrue(waiting.wait_until(
            lambda: page.evaluate(count, await_promise=True) == files, 20), "every file kept again")
        server.close()
        self.assert_plays_offline(page, server.url)

    def test_two_copies_of_the_page_on_one_site_each_keep_their_own_files(self):
        site = tempfile.mkdtemp(prefix="zobrik-site-")
        self.addCleanup(shutil.rmtree, site, ignore_errors=True)
        for name in ["a", "b"]:
            shutil.copytree(WEB_DIR, os.path.join(site, name))
        server = self.serve(site)
        web_browser = self.start_browser()
        pages = {}
        for name in ["a", "b"]:
            pages[name] = self.open_game(web_browser, f"{server.url}{name}/")
            self.wait_for_scene(pages[name])
            self.wait_until_kept_offline(pages[name])
        caches = pages["b"].evaluate("caches.keys()", await_promise=True)
        self.assertEqual(sorted(caches), sorted(self.cache_of(f"{server.url}{name}/")
                                                for name in ["a", "b"]), "both caches kept")
        server.close()
        # In the tab in front: the browser slows the timers of a tab behind it, and the game's.
        for name in ["a", "b"]:
            self.assert_plays_offline(pages["b"], f"{server.url}{name}/")

    def test_a_page_without_web_locks_still_keeps_its_record(self):
        # As a page served by address on a local network is: not a secure context.
        no_locks = "Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});"
        web_browser = self.start_browser()
        page = self.open_game(web_browser, self.serve().url, no_locks)
        self.wait_for_scene(page)
        self.assertIsNone(page.evaluate("navigator.locks"))
        self.assertEqual(waiting.wait_until(lambda: page.evaluate(READ_RECORD), 5), "0")
        page.reload()
        self.wait_for_scene(page)
        self.assertEqual(waiting.wait_until(lambda: page.evaluate(READ_RECORD), 5), "0",
                         self.problem(page))
        self.assertEqual(self.problem(page), "")

    def test_whatever_keeps_the_game_from_starting_or_from_its_record_is_told_on_the_page(self):
        def remove(name):
            return lambda folder: os.remove(os.path.join(folder, name))

        def overwrite(name, content):
            def change(folder):
                with open(os.path.join(folder, name), "wb") as file:
                    file.write(content)
            return change

        def spoil_first_image(folder):
            path = os.path.join(folder, "zobrik.data")
            with open(path, "rb") as file:
                data = bytearray(file.read())
            start = data.index(b"\x89PNG")
            data[start:start + 8] = b"no image"
            with open(path, "wb") as file:
                file.write(data)

        def keep(_):
            pass

        cases = [
            ("no zobrik.js", remove("zobrik.js"), "", "The game cannot run: zobrik.js could not be loaded."),
            ("no zobrik.wasm", remove("zobrik.wasm"), "",
             "The game cannot run: zobrik.wasm could not be loaded (404 File not found)."),
            ("a broken zobrik.wasm", overwrite("zobrik.wasm", b"garbage"), "",
             "The game cannot run: zobrik.wasm is not a program this browser can run"),
            ("no zobrik.data", remove("zobrik.data"), "", "zobrik.data"),
            ("a packed image spoilt", spoil_first_image, "", "cannot start: img/bg"),
            ("the browser's storage refused", keep, BLOCKED_STORAGE,
             "cannot read the record (it is missing and cannot be created: /zobrik/record: "
             "the browser's stored record cannot be read: SecurityError"),
        ]
        web_browser = self.start_browser()
        for name, change, before_load, told in cases:
            with self.subTest(name):
                folder = tempfile.mkdtemp(prefix="zobrik-web-")
                self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
                shutil.copytree(WEB_DIR, folder, dirs_exist_ok=True)
                change(folder)
                page = self.open_game(web_browser, self.serve(folder).url, before_load)
                shown = waiting.wait_until(lambda: self.problem(page), timeout=10) or ""
                self.assertIn(told, shown)
                if change is keep:
                    self.wait_for_scene(page)  # and play goes on without a record
                    self.assertEqual(len(shown.splitlines()), 1, "told once")
                page.close()


if __name__ == "__main__":
    unittest.main()
