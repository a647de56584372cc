"""The real program as a native Wayland client of a real compositor: weston, nested in Xvfb."""

import os
import re
import signal
import tempfile
import time
import types
import unittest

from PIL import Image

from Xlib import X, XK
from Xlib.ext import xtest

from e2e import displays, measure, picture, program, waiting


def mapped(pid):
    """What a process has mapped, as /proc/PID/maps names it."""
    with open(f"/proc/{pid}/maps") as f:
        return f.read()


class WaylandTest(unittest.TestCase):
    def setUp(self):
        self.xvfb = displays.Xvfb(size="1024x768x24")
        self.addCleanup(self.xvfb.close)
        self.weston = displays.Weston(self.xvfb)
        self.addCleanup(self.weston.close)
        # WAYLAND_DEBUG: the protocol on stderr, to see what the window tells the compositor.
        self.game = program.Game(self.xvfb, env=dict(
            program.wayland_client_environment(self.weston), WAYLAND_DEBUG="1"))
        self.addCleanup(self.game.stop)
        # The window's top left is found by the window background's own top left corner, which
        # nothing is ever drawn over.
        background = Image.open(os.path.join(program.GAME_DIR, "img", "bg.png")).convert("RGB")
        self.corner = background.crop((0, 0, 12, 12))

    def shot(self):
        root = self.xvfb.x.screen().root
        raw = root.get_image(0, 0, 640, 600, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (640, 600), raw.data, "raw", "BGRX")

    def window(self):
        """The window's picture, 430 x 540, wherever weston put it."""
        shot = self.shot()
        at = picture.find_picture(shot, self.corner, start=(0, 30))  # below weston's panel
        return shot.crop((at[0], at[1], at[0] + 430, at[1] + 540)) if at else None

    def cover_and_uncover(self):
        x = self.xvfb.x
        screen = x.screen()
        cover = screen.root.create_window(0, 0, 640, 600, 0, screen.root_depth,
                                          override_redirect=True)
        cover.map()
        x.sync()
        time.sleep(0.05)
        cover.destroy()
        x.sync()
        time.sleep(0.1)  # weston has painted its output again

    def cells(self):
        shot = self.window()
        return picture.playfield_cells(shot) if shot else {}

    def test_plays_under_weston_keeps_playing_when_maximised_and_closes_with_status_0(self):
        self.assertTrue(waiting.wait_until(lambda: len(self.cells()) == 4, timeout=20),
                        "frames are presented")
        self.assertEqual(self.game.first_record(), "0")

        before = min(x for x, _ in self.cells())
        self.game.press("Left")
        moved = waiting.wait_until(
            lambda: len(self.cells()) == 4 and min(x for x, _ in self.cells()) == before - 1, 3)
        self.assertTrue(moved, "Left moved the figure one column")

        # weston's own key for maximising the focused window: the connection survives, and the
        # picture, now in the middle of a larger window, goes on changing.
        self.game.xdotool("key", "super+shift+m")
        time.sleep(1)
        self.assertIsNone(self.game.process.poll(), "still running")
        first = self.cells()
        self.assertTrue(waiting.wait_until(lambda: self.cells() not in ({}, first), 5),
                        "still playing")
        # And every change reaches the screen, in the middle of the larger window: the figure's
        # four cells are whole each time it has moved.
        for _ in range(4):
            before = self.cells()
            self.assertTrue(waiting.wait_until(
                lambda: len(self.cells()) == 4 and self.cells() != before, 3), "drawn whole")

        # Closing: SDL takes SIGTERM as the request to close the window, as on a close button.
        self.game.process.send_signal(signal.SIGTERM)
        self.assertEqual(self.game.wait(), 0, self.game.stderr[-2000:])
        self.assertNotIn("zobrik:", self.game.stderr)
        self.assertIn('set_app_id("org.zobrik.Zobrik")', self.game.stderr,
                      "the app id of the desktop entry, so that shells match window and entry")

    def test_each_change_reaches_weston_as_only_its_own_area_and_the_picture_stays_whole(self):
        self.assertTrue(waiting.wait_until(lambda: len(self.cells()) == 4, timeout=20),
                        "frames are presented")
        # Each change is drawn into one of two buffers that the compositor takes in turn, and each
        # buffer takes the areas it missed when it is next drawn into: any it did not would show
        # cells of the dropped figure on its way down. weston paints only what was damaged, from
        # the buffer it has; an X window over its output and away again makes it paint all.
        self.game.press("Down")
        self.assertTrue(waiting.wait_until(lambda: len(self.cells()) == 8, 5),
                        "the figure settled, and the next one falls")
        start = len(self.game.errors)
        for key in ["Left", "Right"] * 4:
            self.game.press(key)
            time.sleep(0.15)
            self.cover_and_uncover()
            self.assertEqual(len(self.cells()), 8, "the settled figure and the falling one, whole")
        protocol = "".join(self.game.errors[start:])
        commits = set(re.findall(r"-> wl_surface@(\d+)\.commit\(\)", protocol))
        self.assertEqual(len(commits), 1, "only the game's own surface is committed to")
        damaged = [(int(w), int(h)) for surface, w, h in re.findall(
            r"-> wl_surface@(\d+)\.damage_buffer\(-?\d+, -?\d+, (\d+), (\d+)\)", protocol)
            if surface in commits]
        self.assertGreaterEqual(len(damaged), 8, "every move is shown")
        self.assertTrue(all(w * h <= 430 * 540 // 8 for w, h in damaged),
                        f"only the areas that changed are damaged: {damaged}")

    def test_the_end_of_game_mosaic_is_seen_as_it_grows(self):
        # The mosaic's two hundred pictures come within one frame: each reaches the screen only
        # if the game hears, meanwhile, that weston let a buffer go. Without that, the screen
        # shows the pile and then the whole cover, nothing between; each screenshot here takes a
        # while, so a few states between are proof enough.
        self.assertTrue(waiting.wait_until(lambda: len(self.cells()) == 4, timeout=20))
        deadline = time.monotonic() + 90
        covered = 0
        while covered == 0 and time.monotonic() < deadline:
            self.game.press("Down")
            shot = self.window()
            covered = picture.mosaic_squares(shot) if shot else 0
        self.assertGreater(covered, 0, "no game over within 90 s")
        seen = set()
        watch_until = time.monotonic() + 1.3
        while time.monotonic() < watch_until:
            shot = self.window()
            if shot:
                seen.add(picture.mosaic_squares(shot))
        part_covered = sorted(n for n in seen if 0 < n < 200)
        self.assertGreaterEqual(len(part_covered), 5,
                                f"the playfield seen covered square by square: {sorted(seen)}")

    def test_no_opengl_is_loaded_for_the_window_unless_the_player_chose_sdls_libraries(self):
        # SDL would load OpenGL for the window (EGL, Mesa's driver, libLLVM: some 50 MB) though the
        # game never draws with it; the game's own Vulkan library answers SDL's one question.
        self.assertTrue(waiting.wait_until(lambda: len(self.cells()) == 4, timeout=20))
        self.assertEqual(measure.opengl_libraries(self.game.process.pid), [])
        self.assertIn("zobrik-vulkan-answer.so", mapped(self.game.process.pid))
        self.game.stop()
        # A player who names SDL's OpenGL library keeps SDL's way, and plays as well.
        self.game = program.Game(self.xvfb, env=dict(
            program.wayland_client_environment(self.weston), SDL_VIDEO_EGL_DRIVER="libEGL.so.1"))
        self.addCleanup(self.game.stop)
        pid = self.game.process.pid
        self.assertTrue(waiting.wait_until(
            lambda: "libEGL.so.1.1.0" in measure.opengl_libraries(pid), timeout=20))
        self.assertNotIn("zobrik-vulkan-answer.so", mapped(pid))
        self.assertTrue(waiting.wait_until(lambda: len(self.cells()) == 4, timeout=20))

    def test_a_lost_display_is_said_with_a_status_other_than_0(self):
        self.assertTrue(waiting.wait_until(lambda: len(self.cells()) == 4, timeout=20))
        self.weston.process.kill()
        self.assertEqual(self.game.wait(), 1, self.game.stderr[-2000:])
        self.assertIn("zobrik: lost the connection to the Wayland display", self.game.stderr)


class NoDesktopWindowsTest(unittest.TestCase):
    """weston's fullscreen shell, for a device that runs one program: it offers no desktop
    windows (no xdg_wm_base), where SDL 2.26 would crash in libdecor."""

    def test_the_game_says_what_to_do_instead_and_stops_with_status_1(self):
        xvfb = displays.Xvfb(size="1024x768x24")
        self.addCleanup(xvfb.close)
        weston = displays.Weston(xvfb, shell="fullscreen-shell.so")
        self.addCleanup(weston.close)
        for x_display, advice in ((None, "run the game on a desktop compositor, or under X11 "
                                         "(through XWayland: DISPLAY set, SDL_VIDEODRIVER=x11)"),
                                  (xvfb.name, f"with SDL_VIDEODRIVER=x11 it plays on the X "
                                              f"display DISPLAY={xvfb.name}")):
            with self.subTest(DISPLAY=x_display):
                game = program.Game(xvfb if x_display else None,
                                    env=program.wayland_client_environment(weston))
                self.addCleanup(game.stop)
                self.assertEqual(game.wait(), 1, game.stderr[-2000:])
                self.assertEqual(
                    game.stderr, "zobrik: cannot open the window: the Wayland compositor at "
                    f"WAYLAND_DISPLAY={weston.socket} offers no desktop windows (no xdg_wm_base: "
                    f"a shell for a single application); {advice}\n")


class WaylandScaleTest(unittest.TestCase):
    """weston with an output of scale 2: the game's 430 x 540 in the output's own units, shown in
    860 x 1080 of its pixels, each pixel of the picture a 2 x 2 block."""

    def test_at_scale_2_the_window_shows_the_same_picture_in_blocks_and_plays(self):
        plain = displays.Xvfb()
        self.addCleanup(plain.close)
        at_1x = program.Game(plain)
        self.addCleanup(at_1x.stop)
        at_1x.wait_for_window()
        panel = waiting.wait_until(lambda: (lambda s: s if picture.preview_cells(s) else None)(
            at_1x.screenshot()), 10)

        xvfb = displays.Xvfb(size="1400x1300x24")
        self.addCleanup(xvfb.close)
        weston = displays.Weston(xvfb, scales=[2])
        self.addCleanup(weston.close)
        game = program.Game(xvfb, env=program.wayland_client_environment(weston))
        self.addCleanup(game.stop)
        weston.point_aside(xvfb)
        background = Image.open(os.path.join(program.GAME_DIR, "img", "bg.png")).convert("RGB")
        corner = background.crop((0, 0, 12, 12)).resize((24, 24), Image.NEAREST)

        def shown():
            root = xvfb.x.screen().root
            raw = root.get_image(0, 0, 1280, 1200, X.ZPixmap, 0xFFFFFFFF)
            shot = Image.frombytes("RGB", (1280, 1200), raw.data, "raw", "BGRX")
            at = picture.find_picture(shot, corner, start=(0, 60))  # below weston's panel
            if not at:
                return None
            seen = picture.unscaled(shot.crop((at[0], at[1], at[0] + 860, at[1] + 1080)), 2)
            return seen if seen and len(picture.playfield_cells(seen)) == 4 else None

        # weston fades a new window in: the picture is taken once it has settled.
        time.sleep(1)
        shot = waiting.wait_until(shown, 20)
        self.assertTrue(shot, "every pixel a uniform 2 x 2 block, the figure falling")
        picture.assert_panel_as(self, shot, panel, "as at 1x")
        program.assert_left_moves(self, game, shot, shown)
        game.process.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(), 0, game.stderr[-2000:])


    def test_moved_to_an_output_of_another_scale_the_window_follows_it(self):
        xvfb = displays.Xvfb(size="2000x1300x24")
        self.addCleanup(xvfb.close)
        weston = displays.Weston(xvfb, scales=[1, 2])
        self.addCleanup(weston.close)
        weston.point_aside(xvfb)
        game = program.Game(xvfb, env=program.wayland_client_environment(weston))
        self.addCleanup(game.stop)
        background = Image.open(os.path.join(program.GAME_DIR, "img", "bg.png")).convert("RGB")
        x = xvfb.x

        def picture_on(output, scale):
            """Where the window's picture is on that output, and what it shows there at the scale,
            in its own pixels: None for that when it is not all there, not at that scale, or not
            with the falling figure alone."""
            left, top, width, height = output
            raw = x.screen().root.get_image(left, top, width, height, X.ZPixmap,
                                            0xFFFFFFFF)
            shot = Image.frombytes("RGB", (width, height), raw.data, "raw", "BGRX")
            corner = background.crop((0, 0, 12, 12)).resize((12 * scale, 12 * scale))
            at = picture.find_picture(shot, corner, start=(0, 30 * scale))  # below the panel
            if not at or at[0] + 430 * scale > width or at[1] + 540 * scale > height:
                return at, None
            seen = picture.unscaled(
                shot.crop((at[0], at[1], at[0] + 430 * scale, at[1] + 540 * scale)), scale)
            return at, seen if seen and len(picture.playfield_cells(seen)) == 4 else None

        def shown_on(output, scale, timeout):
            return waiting.wait_until(
                lambda: (lambda p: p if p[1] else None)(picture_on(output, scale)),
                timeout) or (None, None)

        def drag(start, end):
            """weston's own way to move a window: the Super key and the left button held over it.
            The pointer does not leave the output's X window while the button is held."""
            super_key = x.keysym_to_keycode(XK.string_to_keysym("Super_L"))
            xtest.fake_input(x, X.MotionNotify, x=start[0], y=start[1])
            xtest.fake_input(x, X.KeyPress, super_key)
            xtest.fake_input(x, X.ButtonPress, 1)
            x.sync()
            time.sleep(0.1)
            for step in range(1, 21):
                xtest.fake_input(x, X.MotionNotify,
                                         x=start[0] + (end[0] - start[0]) * step // 20, y=end[1])
                x.sync()
                time.sleep(0.02)
            xtest.fake_input(x, X.ButtonRelease, 1)
            xtest.fake_input(x, X.KeyRelease, super_key)
            x.sync()
            time.sleep(0.3)
            weston.point_aside(xvfb)

        first, second = weston.outputs
        at, seen = shown_on(first, 1, 20)
        self.assertTrue(seen, "on the first output at 1x")

        # Across the edge, then on the second output's side of it, until all of it is there.
        drag((at[0] + 100, at[1] + 100), (first[2] - 10, at[1] + 100))
        drag((second[0] + 20, 300), (second[0] + 420, 300))
        at, seen = shown_on(second, 2, 5)
        self.assertTrue(seen, "on the second output, every pixel a uniform 2 x 2 block")
        program.assert_left_moves(self, game, seen, lambda: picture_on(second, 2)[1])

        # And back, at 1x again: sharp, not the 2x picture made smaller by weston.
        drag((second[0] + at[0] + 200, 300), (second[0] + 10, 300))
        drag((first[2] - 20, 300), (first[2] - 470, 300))
        self.assertTrue(shown_on(first, 1, 5)[1], "back on the first output at 1x")
        game.process.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(), 0, game.stderr[-2000:])


def children():
    """The processes this one started that are still there, zombies too."""
    ours = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue  # not a process, or one that just ended
        if int(fields[1]) == os.getpid():
            ours.append(int(entry))
    return ours


class CompositorThatCannotStartTest(unittest.TestCase):
    def test_leaves_no_process_and_no_folder_and_says_why(self):
        folders = tempfile.mkdtemp(prefix="zobrik-test-tmp-")
        self.addCleanup(os.rmdir, folders)
        kept, tempfile.tempdir = tempfile.tempdir, folders
        self.addCleanup(setattr, tempfile, "tempdir", kept)
        nowhere = types.SimpleNamespace(name=":9999")  # an X display that nothing serves
        with self.assertRaisesRegex(RuntimeError, "weston did not start; it said:\n.+"):
            displays.Weston(nowhere)
        self.assertEqual(children(), [])
        self.assertEqual(os.listdir(folders), [])


if __name__ == "__main__":
    unittest.main()
