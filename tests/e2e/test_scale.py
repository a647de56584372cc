"""The real program on an X desktop that asks for twice the pixels (Xft.dpi: 192, as desktops set
for 200 %): the window at twice the size, the picture exactly today's, each pixel a 2 x 2 block."""

import unittest

from e2e import displays, picture, program, waiting


class ScaleTest(unittest.TestCase):
    def start(self, resources, size):
        xvfb = displays.Xvfb(size=size, resources=resources)
        self.addCleanup(xvfb.close)
        game = program.Game(xvfb)
        self.addCleanup(game.stop)
        game.wait_for_window()
        return game

    def test_at_192_dpi_the_window_is_twice_as_large_and_shows_the_same_picture_in_blocks(self):
        plain = self.start({}, "640x600x24")
        self.assertEqual(plain.geometry(), (430, 540))
        at_1x = waiting.wait_until(lambda: picture.scene(plain.screenshot()), 10)
        self.assertTrue(at_1x)

        for dpi, scale in [(192, 2), (144, 1), (288, 3)]:
            with self.subTest(f"Xft.dpi {dpi}"):
                game = self.start({"Xft.dpi": dpi}, "1400x1700x24")
                self.assertEqual(game.geometry(), (430 * scale, 540 * scale))

                def shown():
                    return picture.scene(picture.unscaled(game.screenshot(), scale))
                shot = waiting.wait_until(shown, 10)
                self.assertTrue(shot, "every pixel a uniform block, and the scene up")
                picture.assert_panel_as(self, shot, at_1x, "as at 1x")
                program.assert_left_moves(self, game, shot, shown)
                game.request_close()
                self.assertEqual(game.wait(), 0, game.stderr)


    def test_any_desktop_setting_opens_a_window_that_fits_the_screen(self):
        # Each setting, and the window's size in pixels on a laptop's screen and on a larger one:
        # the desktop's whole scale where it fits, 1x for a setting that is no sensible number.
        settings = [("0", 1, 1), ("-1", 1, 1), ("abc", 1, 1), ("95.9", 1, 1), ("192", 1, 2),
                    ("960", 1, 2), ("10000", 1, 1), ("1e9", 1, 1), ("inf", 1, 1), ("nan", 1, 1)]
        for screen, column in [((1366, 768), 1), ((1920, 1080), 2)]:
            for dpi, *scales in settings:
                scale = scales[column - 1]
                with self.subTest(f"Xft.dpi {dpi} on {screen[0]} x {screen[1]}"):
                    game = self.start({"Xft.dpi": dpi}, f"{screen[0]}x{screen[1]}x24")
                    self.assertEqual(game.geometry(), (430 * scale, 540 * scale))
                    at = game.window.translate_coords(game.xvfb.x.screen().root, 0, 0)
                    left, top = -at.x, -at.y
                    self.assertTrue(0 <= left and left + 430 * scale <= screen[0]
                                    and 0 <= top and top + 540 * scale <= screen[1],
                                    f"on the screen: at {left}, {top}")
                    self.assertTrue(waiting.wait_until(lambda: picture.scene(
                        picture.unscaled(game.screenshot(), scale)), 10), "the scene up")
                    game.request_close()
                    self.assertEqual(game.wait(), 0, game.stderr)
                    self.assertEqual(game.stderr, "", "the sanitizers report nothing")

if __name__ == "__main__":
    unittest.main()
