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


if __name__ == "__main__":
    unittest.main()
