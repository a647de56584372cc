"""The real program played with real key presses."""

import time
import unittest

from e2e import displays, picture, program, waiting


class PlayTest(unittest.TestCase):
    def setUp(self):
        self.xvfb = displays.Xvfb()
        self.addCleanup(self.xvfb.close)
        self.game = program.Game(self.xvfb)
        self.addCleanup(self.game.stop)
        self.game.wait_for_window()
        self.assertTrue(waiting.wait_until(lambda: len(self.cells()) == 4, timeout=10))

    def cells(self):
        return picture.playfield_cells(self.game.screenshot())

    def test_left_shifts_the_figure_one_column(self):
        before = min(x for x, _ in self.cells())
        self.game.key("Left")
        moved = waiting.wait_until(
            lambda: len(self.cells()) == 4 and min(x for x, _ in self.cells()) != before, timeout=3)
        self.assertTrue(moved, "the figure never moved")
        time.sleep(0.2)
        self.assertEqual(min(x for x, _ in self.cells()), before - 1)

    def test_a_held_down_key_drops_the_figure_to_the_floor_quickly(self):
        colour = next(iter(self.cells().values()))
        self.game.key_down("Down")
        try:
            # 18 rows at one row every second frame: well under a second at 60 frames a second,
            # against ten seconds at the normal pace.
            landed = waiting.wait_until(
                lambda: any(y == 19 and c == colour for (x, y), c in self.cells().items()),
                timeout=2.5)
        finally:
            self.game.key_up("Down")
        self.assertTrue(landed, "the figure did not reach the floor within 2.5 s")
        self.game.request_close()
        self.assertEqual(self.game.wait(), 0, self.game.stderr)


if __name__ == "__main__":
    unittest.main()
