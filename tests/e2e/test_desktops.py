"""The game on desktops that size its window as they like: sway, a tiling Wayland compositor
nobody here wrote; i3, a tiling X window manager; openbox, a floating one; cage, a kiosk
compositor; and X11 screens smaller than the picture."""

import os
import shutil
import tempfile
import unittest

from PIL import Image

import Xlib.error
from Xlib import X, Xutil

from e2e import displays, measure, picture, program, waiting


def fitted(width, height):
    """The picture's shape at its largest in a room of this size that even 1x does not fit: as
    wide as the room, or as high."""
    if width * 540 <= height * 430:
        return width, width * 540 // 430
    return height * 430 // 540, height


def frame_extents(x, window):
    """The frame a window manager drew around the window: left, right, top, bottom."""
    value = window.get_full_property(x.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
    return tuple(value.value) if value else (0, 0, 0, 0)


def position(x, window):
    at = window.translate_coords(x.screen().root, 0, 0)
    return -at.x, -at.y


class DesktopTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The picture at 1x on a plain X server, which the panels seen here are compared with.
        with displays.Xvfb() as xvfb:
            game = program.Game(xvfb)
            try:
                game.wait_for_window()
                cls.panel = waiting.wait_until(lambda: picture.scene(game.screenshot()), 10)
            finally:
                game.stop()

    def assert_plays_shrunk(self, screenshot, press, place, where):
        """That the picture is whole at `place` of the screenshots, black around it, and that
        Left moves its figure one column."""
        def figure():
            cells = picture.shrunk_playfield_cells(screenshot(), place)
            return cells if picture.is_figure(set(cells)) else None

        self.assertTrue(waiting.wait_until(figure, 20),
                        f"{where}: a falling figure in the picture at {place}")
        # A window manager may expose the window again as it settles it: the whole window is
        # shown again a frame later. Until then a screenshot may hold the picture of the size
        # before, so the figure's place is read only once the picture is settled.
        def settled():
            try:
                picture.assert_panel_shrunk_as(self, screenshot(), place, self.panel, where)
                return True
            except AssertionError:
                return False
        waiting.wait_until(settled, 5)
        picture.assert_panel_shrunk_as(self, screenshot(), place, self.panel, where)
        cells = waiting.wait_until(figure, 5)
        self.assertTrue(cells, f"{where}: the falling figure in the settled picture")
        before = picture.leftmost(cells)
        # Towards the open side: a test that calls this again on the same game may find the
        # figure that earlier calls moved left standing at the left wall.
        key, step = ("Left", -1) if before > 0 else ("Right", 1)
        # A press that moved nothing at all is tried again: now and then sway loses a key typed
        # through a virtual keyboard made for it, as the seat switches to that keyboard.
        for _ in range(3):
            press(key)
            moved = waiting.wait_until(
                lambda: (lambda now: now and picture.leftmost(now) != before and now)(figure()), 2)
            if moved:
                break
        self.assertTrue(moved, f"{where}: {key} moved the figure")
        self.assertEqual(picture.leftmost(moved), before + step, f"{where}: by one column")


class SwayTest(DesktopTest):
    def start(self, size, games=1):
        """sway, and games opened one after the other, each tiled beside the last: the last
        has the focus."""
        sway = displays.Sway(size)
        self.addCleanup(sway.close)
        for _ in range(games):
            game = program.Game(None, env=program.wayland_client_environment(sway))
            self.addCleanup(game.stop)
            self.assertTrue(waiting.wait_until(
                lambda: (game.process.pid, True) in sway.windows(), 20), "shown, with the focus")
        return sway, game

    def test_its_window_loads_no_opengl(self):
        _, game = self.start((800, 480))
        self.assertEqual(measure.opengl_libraries(game.process.pid), [])

    def test_on_a_small_output_the_whole_picture_shows_and_plays(self):
        sway, game = self.start((800, 480))
        # The window fills the output; the picture, shrunk to its height, stands in its middle.
        self.assert_plays_shrunk(sway.screenshot, sway.press, (209, 0, 382, 480), "800 x 480")
        sway.command("kill")  # the focused window closed, as the player's key for it does
        self.assertEqual(game.wait(), 0, game.stderr)

    def test_in_a_narrow_tile_the_whole_picture_shows_and_plays(self):
        sway, game = self.start((1280, 720), games=2)
        # The game's tile is the right one: half the output, then 300 wide, the picture shrunk
        # to its width.
        self.assert_plays_shrunk(lambda: sway.screenshot().crop((640, 0, 1280, 720)),
                                 sway.press, (105, 90, 430, 540), "half the output")
        sway.command("resize", "set", "width", "300", "px")
        self.assert_plays_shrunk(lambda: sway.screenshot().crop((980, 0, 1280, 720)),
                                 sway.press, (0, 172, 300, 376), "a tile 300 wide")
        self.assertIsNone(game.process.poll(), "still playing")


class I3Test(DesktopTest):
    def start(self, size="640x600x24", resources=None, beside=False):
        """An Xvfb with i3, and the game; beside a window of another program, tiled first."""
        xvfb = displays.Xvfb(size=size, resources=resources)
        self.addCleanup(xvfb.close)
        i3 = displays.I3(xvfb)
        self.addCleanup(i3.close)
        if beside:
            other = xvfb.x.screen().root.create_window(0, 0, 200, 200, 0, X.CopyFromParent)
            other.map()
            xvfb.x.sync()
            self.assertTrue(waiting.wait_until(
                lambda: other.get_attributes().map_state == X.IsViewable, 10))
        game = program.Game(xvfb)
        self.addCleanup(game.stop)
        game.wait_for_window()
        return i3, game

    def test_tiled_beside_another_window_the_whole_picture_shows_and_plays(self):
        # i3 tiles a window that takes any size; the player's command keeps it so.
        i3, game = self.start(beside=True)
        i3.command("floating", "disable")
        self.assertTrue(waiting.wait_until(lambda: game.geometry() == (320, 600), 10),
                        game.geometry())
        self.assert_plays_shrunk(game.screenshot, game.press, (0, 99, 320, 401), "half of 640")

    def test_fullscreen_on_a_small_screen_at_2x_the_picture_shows_at_1x_and_plays(self):
        # At 2x the window would not fit the screen: it opens at 1x, tiled over the whole screen.
        i3, game = self.start(size="800x600x24", resources={"Xft.dpi": 192})
        i3.command("fullscreen", "enable")
        self.assertTrue(waiting.wait_until(lambda: game.geometry() == (800, 600), 10),
                        game.geometry())
        self.assert_plays_shrunk(game.screenshot, game.press, (185, 30, 430, 540), "fullscreen")

    def test_floating_again_the_window_has_its_own_size_and_plays(self):
        i3, game = self.start()
        i3.command("floating", "disable")
        self.assertTrue(waiting.wait_until(lambda: game.geometry() == (640, 600), 10),
                        game.geometry())
        i3.command("floating", "enable")
        self.assertTrue(waiting.wait_until(lambda: game.geometry() == (430, 540), 10),
                        game.geometry())
        self.assert_plays_shrunk(game.screenshot, game.press, (0, 0, 430, 540), "floating")
        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)


class SmallScreenTest(DesktopTest):
    def test_on_a_small_screen_the_window_and_the_whole_picture_are_on_it_from_the_start(self):
        # A seven-inch display of a single-board computer, and a smaller one still; with no window
        # manager, with i3 floating the window, and with openbox framing it with a title bar.
        for width, height in [(800, 480), (640, 400)]:
            for desktop in [None, "i3, floating", "openbox"]:
                with self.subTest(f"{width} x {height}", desktop=desktop):
                    xvfb = displays.Xvfb(size=f"{width}x{height}x24")
                    self.addCleanup(xvfb.close)
                    if desktop == "openbox":
                        self.addCleanup(displays.Openbox(xvfb).close)
                    elif desktop:
                        self.addCleanup(displays.I3(xvfb, floating=True).close)
                    game = program.Game(xvfb)
                    self.addCleanup(game.stop)
                    game.wait_for_window()
                    self.assert_whole_on_the_screen(xvfb, game, (width, height))
                    game.request_close()
                    self.assertEqual(game.wait(), 0, game.stderr)

    def assert_whole_on_the_screen(self, xvfb, game, screen):
        """That the window, framed, is as large as the screen lets the picture be, all of it on
        the screen, with no least or largest size; and the picture whole in it, playing."""
        left, right, top, bottom = frame_extents(xvfb.x, game.window)
        size = fitted(screen[0] - left - right, screen[1] - top - bottom)
        self.assertTrue(waiting.wait_until(lambda: game.geometry() == size, 5),
                        f"{game.geometry()}, framed by {left, right, top, bottom}")
        x, y = position(xvfb.x, game.window)
        self.assertTrue(x - left >= 0 and y - top >= 0 and x + size[0] + right <= screen[0]
                        and y + size[1] + bottom <= screen[1], f"at {x}, {y}")
        hints = game.window.get_wm_normal_hints()
        self.assertEqual(hints.flags & (Xutil.PMinSize | Xutil.PMaxSize), 0, "no least or largest")
        shown = fitted(*size)
        place = ((size[0] - shown[0]) // 2, (size[1] - shown[1]) // 2, *shown)
        self.assert_plays_shrunk(game.screenshot, game.press, place, f"{size[0]} x {size[1]}")


class FloatingDesktopTest(DesktopTest):
    def test_maximised_fullscreen_and_resized_the_whole_picture_shows_and_plays(self):
        xvfb = displays.Xvfb(size="1024x768x24")
        self.addCleanup(xvfb.close)
        openbox = displays.Openbox(xvfb)
        self.addCleanup(openbox.close)
        game = program.Game(xvfb)
        self.addCleanup(game.stop)
        window = game.wait_for_window()
        self.assertTrue(waiting.wait_until(lambda: game.geometry() == (430, 540), 5))
        self.assertLessEqual({"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                              "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_RESIZE"},
                             set(openbox.property(window, "_NET_WM_ALLOWED_ACTIONS")),
                             "the title bar offers them")
        work_x, work_y, work_width, work_height = openbox.property(
            xvfb.x.screen().root, "_NET_WORKAREA")[:4]

        def maximised():
            left, right, top, bottom = frame_extents(xvfb.x, window)
            return work_width - left - right, work_height - top - bottom

        def dragged(width, height):
            return lambda: window.configure(width=width, height=height)

        cases = [
            ("maximised", lambda: openbox.set_state(window, True, "_NET_WM_STATE_MAXIMIZED_VERT",
                                                    "_NET_WM_STATE_MAXIMIZED_HORZ"),
             maximised, lambda: openbox.set_state(window, False, "_NET_WM_STATE_MAXIMIZED_VERT",
                                                  "_NET_WM_STATE_MAXIMIZED_HORZ")),
            ("fullscreen", lambda: openbox.set_state(window, True, "_NET_WM_STATE_FULLSCREEN"),
             lambda: (1024, 768), lambda: openbox.set_state(window, False,
                                                            "_NET_WM_STATE_FULLSCREEN")),
            ("dragged larger", dragged(700, 640), lambda: (700, 640), dragged(430, 540)),
            ("dragged smaller", dragged(300, 200), lambda: (300, 200), dragged(430, 540)),
        ]
        for name, act, size, undo in cases:
            with self.subTest(name):
                act()
                self.assertTrue(waiting.wait_until(lambda: game.geometry() == size(), 5),
                                f"{game.geometry()}, not {size()}")
                width, height = size()
                if width >= 430 and height >= 540:
                    place = ((width - 430) // 2, (height - 540) // 2, 430, 540)
                else:
                    shown = fitted(width, height)
                    place = ((width - shown[0]) // 2, (height - shown[1]) // 2, *shown)
                self.assert_plays_shrunk(game.screenshot, game.press, place, name)
                undo()
                self.assertTrue(waiting.wait_until(lambda: game.geometry() == (430, 540), 5),
                                f"{name}, then back: {game.geometry()}")
        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)


class CageTest(DesktopTest):
    def test_nested_in_an_x_server_the_window_appears_and_plays(self):
        xvfb = displays.Xvfb(size="1100x800x24")
        self.addCleanup(xvfb.close)
        # cage runs the game as its own user, who may not enter the build's folder: the game
        # runs from a copy of its own.
        runtime, folder = tempfile.mkdtemp(prefix="zobrik-cage-"), tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, runtime, ignore_errors=True)
        for name in ["img", "font"]:
            shutil.copytree(os.path.join(program.GAME_DIR, name), os.path.join(folder, name))
        shutil.copy(program.BIN, folder)
        command = displays.ordinary_user(runtime, folder) + [
            "cage", "--", os.path.join(folder, os.path.basename(program.BIN))]
        game = program.Game(xvfb, folder=folder, links=(), command=command,
                            env=dict(program.wayland_client_environment(xvfb),
                                     XDG_RUNTIME_DIR=runtime, WLR_BACKENDS="x11",
                                     WLR_RENDERER="pixman", SDL_VIDEODRIVER="wayland"))
        self.addCleanup(game.stop)
        def cage_output():
            """cage's output once it is shown at its size: a window that cage made but has
            not yet mapped or sized would give no picture (an X BadMatch)."""
            for window in xvfb.x.screen().root.query_tree().children:
                try:
                    viewable = window.get_attributes().map_state == X.IsViewable
                    geometry = window.get_geometry()
                except Xlib.error.XError:
                    continue  # gone meanwhile
                if viewable and (geometry.width, geometry.height) == (1024, 768):
                    return window
            return None
        output = waiting.wait_until(cage_output, 30)
        self.assertTrue(output, "cage's output, a window on the X server")

        def screenshot():
            def image():
                try:
                    raw = output.get_image(0, 0, 1024, 768, X.ZPixmap, 0xFFFFFFFF)
                except Xlib.error.XError:
                    return None  # unmapped or resized for a moment as cage settles it
                return Image.frombytes("RGB", (1024, 768), raw.data, "raw", "BGRX")
            shot = waiting.wait_until(image, 10)
            self.assertTrue(shot, "a picture of cage's output")
            return shot

        def press(name):
            xvfb.x.set_input_focus(output, X.RevertToParent, X.CurrentTime)
            program.press_key(xvfb.x, name)

        # The game fills cage's output of 1024 x 768, the picture at 1x in its middle.
        self.assert_plays_shrunk(screenshot, press, (297, 114, 430, 540), "under cage")


if __name__ == "__main__":
    unittest.main()
