"""The real program's window, start-up failures and the close request."""

import fcntl
import os
import resource
import shutil
import tempfile
import time
import unittest

from Xlib import X

from e2e import displays, picture, program, waiting


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.xvfb = displays.Xvfb()
        self.addCleanup(self.xvfb.close)

    def start(self, **kwargs):
        game = program.Game(self.xvfb, **kwargs)
        self.addCleanup(game.stop)
        return game

    def test_window_shows_the_scene_and_closes_with_status_0(self):
        game = self.start()
        game.wait_for_window()
        self.assertEqual(game.geometry(), (430, 540))
        self.assertEqual(game.window.get_wm_class(), ("org.zobrik.Zobrik", "org.zobrik.Zobrik"),
                         "the class of the desktop entry, so that desktops match window and entry")

        shot = waiting.wait_until(lambda: picture.scene(game.screenshot()), timeout=10)
        self.assertTrue(shot, "the falling and the next figure never both showed")
        title = shot.crop((280, 20, 430, 62))
        self.assertIn((255, 140, 0), {c for _, c in title.getcolors(1 << 16)},
                      "the title in darkorange at (280, 20)")
        preview = set(picture.preview_cells(shot))
        self.assertTrue(picture.is_figure(preview), f"the next figure in the preview: {preview}")
        self.assertEqual(len(set(picture.preview_cells(shot).values())), 1, "in one colour")
        self.assertEqual(game.first_record(), "0")

        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)
        self.assertEqual(game.stderr, "")

    def test_a_lost_x_display_lets_the_waiting_store_finish_and_is_said_once(self):
        game = self.start()
        # Held by another program: the game's first store, which makes the record, waits.
        lock = os.open(os.path.join(game.folder, "record.lock"), os.O_RDONLY | os.O_CREAT, 0o644)
        self.addCleanup(os.close, lock)
        fcntl.flock(lock, fcntl.LOCK_EX)
        game.wait_for_window()
        self.assertTrue(waiting.wait_until(lambda: picture.scene(game.screenshot()), timeout=10))
        self.xvfb.process.kill()
        time.sleep(1)
        self.assertIsNone(game.process.poll(), "the store still waits, and the game with it")
        fcntl.flock(lock, fcntl.LOCK_UN)
        self.assertEqual(game.wait(), 1, game.stderr)
        self.assertEqual(game.stderr, "zobrik: lost the connection to the X display\n")
        with open(game.record_path) as record:
            self.assertEqual(record.read(), "0", "stored once the lock was free")

    def test_a_failure_in_play_finishes_the_waiting_store_and_says_the_game_stopped(self):
        fault = os.path.join(tempfile.mkdtemp(prefix="zobrik-fault-"), "fault")
        self.addCleanup(shutil.rmtree, os.path.dirname(fault))
        game = self.start(env={"LD_PRELOAD": os.environ["ZOBRIK_FAULT_PRELOAD"],
                               "ZOBRIK_TEST_FAULT": fault})
        lock = os.open(os.path.join(game.folder, "record.lock"), os.O_RDONLY | os.O_CREAT, 0o644)
        self.addCleanup(os.close, lock)
        fcntl.flock(lock, fcntl.LOCK_EX)
        game.wait_for_window()
        self.assertTrue(waiting.wait_until(lambda: picture.scene(game.screenshot()), timeout=10))
        # The window's new pixels, at its new size, can have no picture drawn over them.
        open(fault, "w").close()
        game.xdotool("windowsize", str(game.window.id), "500", "600")
        time.sleep(1)
        self.assertIsNone(game.process.poll(), "the store still waits, and the game with it")
        fcntl.flock(lock, fcntl.LOCK_UN)
        self.assertEqual(game.wait(), 1, game.stderr)
        self.assertEqual(game.stderr, "zobrik: the game stopped: cannot draw into the window: "
                                      "Out of memory\n")
        with open(game.record_path) as record:
            self.assertEqual(record.read(), "0", "stored once the lock was free")

    def test_a_window_whose_pixels_the_display_lost_is_shown_whole_again(self):
        game = self.start()
        game.wait_for_window()
        shot = waiting.wait_until(lambda: picture.scene(game.screenshot()), timeout=10)
        self.assertTrue(shot, "the falling and the next figure never both showed")
        x, window = self.xvfb.x, game.window
        black = window.create_gc(foreground=self.xvfb.x.screen().black_pixel)
        # The title and the panel's texts are drawn once and never change: only presenting the
        # whole window again puts them back.
        for how in ["exposed", "unmapped and mapped again, as when restored"]:
            with self.subTest(how):
                window.fill_rectangle(black, 0, 0, 430, 540)
                if how == "exposed":
                    window.clear_area(exposures=True)  # the server's own Expose, as on a real loss
                else:
                    window.unmap()
                    x.sync()
                    waiting.wait_until(
                        lambda: window.get_attributes().map_state == X.IsUnmapped, 3)
                    window.map()
                x.sync()
                self.assertTrue(waiting.wait_until(lambda: all(
                    game.screenshot().crop(box).tobytes() == shot.crop(box).tobytes()
                    for box in picture.PANEL_TEXTS), 3), "the panel is shown again")
        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)

    def test_a_window_of_any_size_shows_the_whole_picture_in_its_middle_and_plays_on(self):
        # Where the picture stands in each size, at 1x or shrunk to fit whole in its own shape.
        self.assert_shown_whole_in_sizes({}, [
            (200, 200, (20, 0, 159, 200)), (430, 300, (96, 0, 238, 300)),
            (1400, 1500, (485, 480, 430, 540)), (1200, 1100, (385, 280, 430, 540))])

    def test_a_window_too_small_for_its_scale_shows_the_picture_at_a_smaller_one(self):
        self.assert_shown_whole_in_sizes({"Xft.dpi": 192}, [
            (500, 600, (35, 30, 430, 540)), (300, 377, (0, 0, 300, 376))], own_size=(860, 1080))

    def assert_shown_whole_in_sizes(self, resources, sizes, own_size=(430, 540)):
        xvfb = displays.Xvfb(size="1500x1600x24", resources=resources)
        self.addCleanup(xvfb.close)
        game = program.Game(xvfb)
        self.addCleanup(game.stop)
        game.wait_for_window()
        self.assertEqual(game.geometry(), own_size)

        def shown():
            shot = game.screenshot()
            scale = own_size[0] // 430
            seen = picture.unscaled(shot, scale) if scale > 1 else shot
            return seen if seen and picture.falling_figure(seen) else None

        before = waiting.wait_until(lambda: picture.scene(shown()), 10)
        self.assertTrue(before, "the falling and the next figure never both showed")
        for width, height, place in sizes:
            with self.subTest(f"{width} x {height}"):
                game.xdotool("windowmove", str(game.window.id), "0", "0")  # on the screen whole
                game.xdotool("windowsize", str(game.window.id), str(width), str(height))
                self.assertTrue(waiting.wait_until(
                    lambda: game.geometry() == (width, height), 5), game.geometry())
                column = picture.leftmost(picture.falling_figure(before))
                key, step = ("Left", -1) if column > 0 else ("Right", 1)
                game.press(key)
                time.sleep(0.5)  # frames shown since the new size, nothing stale left
                picture.assert_panel_shrunk_as(self, game.screenshot(), place, before,
                                               f"at {width} x {height}")
                game.xdotool("windowsize", str(game.window.id), *map(str, own_size))
                again = waiting.wait_until(
                    lambda: shown() if game.geometry() == own_size else None, 5)
                self.assertTrue(again, "back to its own size, the game under way")
                picture.assert_panel_as(self, again, before, "as before")
                self.assertEqual(picture.leftmost(picture.falling_figure(again)), column + step,
                                 f"{key} moved the figure while the window had that size")
                before = again
        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)

    def test_missing_or_broken_assets_stop_with_status_1_and_say_which(self):
        broken = tempfile.mkdtemp(prefix="zobrik-broken-")
        self.addCleanup(shutil.rmtree, broken, ignore_errors=True)
        os.makedirs(os.path.join(broken, "img"))
        shutil.copy(os.path.join(program.GAME_DIR, "img", "bg.png"), os.path.join(broken, "img"))
        with open(os.path.join(broken, "img", "bg2.png"), "wb") as f:
            f.write(b"not a picture")
        cases = [
            ("img/bg.png", None, ("font",)),
            ("img/bg2.png", broken, ()),
            ("font/font.ttf", None, ("img",)),
        ]
        for path, source, links in cases:
            with self.subTest(path=path):
                folder = tempfile.mkdtemp(prefix="zobrik-e2e-")
                if source:
                    os.symlink(os.path.join(source, "img"), os.path.join(folder, "img"))
                    os.symlink(os.path.join(program.GAME_DIR, "font"), os.path.join(folder, "font"))
                game = self.start(folder=folder, links=links)
                self.assertEqual(game.wait(), 1)
                lines = game.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, game.stderr)
                self.assertIn(path, lines[0])
                self.assertIn("run the game from its folder", lines[0])

    def test_a_fifo_in_place_of_an_image_or_the_font_stops_at_once_saying_what_it_is(self):
        for path in ["img/bg.png", "img/bg2.png", "font/font.ttf"]:
            with self.subTest(path=path):
                folder = tempfile.mkdtemp(prefix="zobrik-e2e-")
                for part in ["img", "font"]:
                    os.makedirs(os.path.join(folder, part))
                    for name in os.listdir(os.path.join(program.GAME_DIR, part)):
                        os.symlink(os.path.join(program.GAME_DIR, part, name),
                                   os.path.join(folder, part, name))
                os.remove(os.path.join(folder, path))
                os.mkfifo(os.path.join(folder, path))
                game = self.start(folder=folder, links=())
                self.assertEqual(game.wait(timeout=10), 1, "no hang on the FIFO")
                self.assertIn(f"{path} is a FIFO, not a file", game.stderr)

    def test_a_fifo_record_or_a_file_size_limit_is_reported_and_play_goes_on(self):
        def no_file_growth():
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))

        cases = [("a FIFO named record", {}, "record is a FIFO, not a file"),
                 ("ulimit -f 0", {"preexec": no_file_growth}, "File too large")]
        for name, options, reported in cases:
            with self.subTest(name):
                folder = tempfile.mkdtemp(prefix="zobrik-e2e-")
                if not options:
                    os.mkfifo(os.path.join(folder, "record"))
                game = self.start(folder=folder, **options)
                game.wait_for_window()
                self.assertTrue(waiting.wait_until(lambda: picture.scene(game.screenshot()), timeout=10))
                self.assertIsNone(game.process.poll(), "still playing")
                game.request_close()
                self.assertEqual(game.wait(timeout=10), 0, game.stderr)
                self.assertIn(reported, game.stderr)
                self.assertEqual(len(game.stderr.strip().splitlines()), 1, "reported once")

    def test_a_record_that_is_the_players_link_is_kept_and_a_link_to_nothing_gets_no_record(self):
        elsewhere = tempfile.mkdtemp(prefix="zobrik-synced-")
        self.addCleanup(shutil.rmtree, elsewhere)
        with open(os.path.join(elsewhere, "zobrik-record"), "w") as synced:
            synced.write("4711\n")
        cases = [("a link to the player's file", os.path.join(elsewhere, "zobrik-record"), ""),
                 ("a link to a folder not mounted yet",
                  os.path.join(elsewhere, "unmounted", "zobrik-record"),
                  "which does not exist: the game makes no record through a link")]
        for name, target, reported in cases:
            with self.subTest(name):
                folder = tempfile.mkdtemp(prefix="zobrik-e2e-")
                os.symlink(target, os.path.join(folder, "record"))
                game = self.start(folder=folder)
                game.wait_for_window()
                self.assertTrue(waiting.wait_until(lambda: picture.scene(game.screenshot()),
                                                   timeout=10))
                time.sleep(0.5)  # the first record would have been made by now
                game.request_close()
                self.assertEqual(game.wait(timeout=20), 0, game.stderr)
                self.assertEqual(os.readlink(game.record_path), target, "the link is kept")
                if reported:
                    self.assertIn(reported, game.stderr)
                    self.assertEqual(len(game.stderr.strip().splitlines()), 1, "said once")
                else:
                    self.assertEqual(game.stderr, "")
        self.assertEqual(os.listdir(elsewhere), ["zobrik-record"], "nothing made elsewhere")
        with open(os.path.join(elsewhere, "zobrik-record")) as synced:
            self.assertEqual(synced.read(), "4711\n")

    def test_no_display_stops_with_status_1(self):
        game = program.Game(None)
        self.addCleanup(game.stop)
        self.assertEqual(game.wait(), 1)
        # The display libraries may say something of their own first.
        self.assertRegex(game.stderr.splitlines()[-1], r"^zobrik: cannot start the display: .+$")

    def test_a_video_driver_that_cannot_start_is_named_with_sdls_reason(self):
        cases = [
            ("bogus", {"SDL_VIDEODRIVER": "bogus"}, "bogus"),
            ("wayland without a compositor", {"SDL_VIDEODRIVER": "wayland",
                                              "WAYLAND_DISPLAY": "zobrik-nowhere"}, "wayland"),
            ("x11 at a display with nothing there", {"SDL_VIDEODRIVER": "x11", "DISPLAY": ":59"},
             "x11"),
        ]
        for name, env, driver in cases:
            with self.subTest(name):
                game = self.start(env=env)
                self.assertEqual(game.wait(), 1)
                line = game.stderr.strip().splitlines()[-1]
                # SDL's own words, read before anything else could replace them: printable text.
                self.assertRegex(line, r"^zobrik: cannot start the display \(with the " + driver +
                                 r" video driver\): [ -~]{8,}$")
                self.assertNotIn("Sanitizer", game.stderr)

    def test_with_no_display_there_the_message_names_the_display_tried(self):
        game = self.start(env={"DISPLAY": ":59", "WAYLAND_DISPLAY": ""})
        self.assertEqual(game.wait(), 1)
        self.assertIn("DISPLAY=:59", game.stderr.strip().splitlines()[-1])

    def test_a_record_saved_by_another_editor_is_shown_and_kept_as_its_digits(self):
        plain = self.start()
        with open(plain.record_path, "w") as record:
            record.write("123")
        plain.wait_for_window()
        expected = waiting.wait_until(lambda: self._record_shown(plain), timeout=10)
        plain.request_close()
        self.assertEqual(plain.wait(), 0, plain.stderr)
        for name, content in [("with a UTF-8 byte-order mark", b"\xef\xbb\xbf123"),
                              ("as UTF-16", "\ufeff123\r\n".encode("utf-16-le"))]:
            with self.subTest(name):
                game = self.start()
                with open(game.record_path, "wb") as record:
                    record.write(content)
                game.wait_for_window()
                self.assertTrue(waiting.wait_until(
                    lambda: self._record_shown(game) == expected, timeout=10), "shown as 123")
                # Figures dropped straight down end the game with 0, which 123 beats.
                self.assertGreaterEqual(program.play_until_game_over(game), 60)
                game.request_close()
                self.assertEqual(game.wait(), 0, game.stderr)
                with open(game.record_path, "rb") as record:
                    self.assertEqual(record.read(), content, "left as it was")

    def _record_shown(self, game):
        """The record's place on the side panel, as bytes, once the scene is up."""
        shot = picture.scene(game.screenshot())
        return shot.crop((300, 280, 430, 325)).tobytes() if shot else None


if __name__ == "__main__":
    unittest.main()
