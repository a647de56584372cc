"""The game on desktops that size its window as they like: sway, a tiling Wayland compositor
nobody here wrote; i3, a tiling X window manager; cage, a kiosk compositor."""

import os
import shutil
import tempfile
import unittest

from PIL import Image

from Xlib import X

from e2e import displays, picture, program, waiting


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
        # A press that moved nothing at all is tried again: now and then sway loses a key typed
        # through a virtual keyboard made for it, as the seat switches to that keyboard.
        for _ in range(3):
            press("Left")
            moved = waiting.wait_until(
                lambda: (lambda now: now and picture.leftmost(now) != before and now)(figure()), 2)
            if moved:
                break
        self.assertTrue(moved, f"{where}: Left moved the figure")
        self.assertEqual(picture.leftmost(moved), before - 1, f"{where}: by one column")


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
        # i3 floats a window of a fixed size: the player tiles it.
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
        output = waiting.wait_until(lambda: next(iter(
            xvfb.x.screen().root.query_tree().children), None), 20)
        self.assertTrue(output, "cage's output, a window on the X server")

        def screenshot():
            raw = output.get_image(0, 0, 1024, 768, X.ZPixmap, 0xFFFFFFFF)
            return Image.frombytes("RGB", (1024, 768), raw.data, "raw", "BGRX")

        def press(name):
            xvfb.x.set_input_focus(output, X.RevertToParent, X.CurrentTime)
            program.press_key(xvfb.x, name)

        # The game fills cage's output of 1024 x 768, the picture at 1x in its middle.
        self.assert_plays_shrunk(screenshot, press, (297, 114, 430, 540), "under cage")


if __name__ == "__main__":
    unittest.main()
