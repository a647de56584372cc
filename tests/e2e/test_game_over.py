"""Playing the real program until the pile reaches the top: record, mosaic, and a new game."""

import os
import time
import unittest

from e2e import displays, picture, program


class GameOverTest(unittest.TestCase):
    def test_pressing_down_again_and_again_ends_the_game_and_a_new_one_begins(self):
        xvfb = displays.Xvfb()
        self.addCleanup(xvfb.close)
        game = program.Game(xvfb)
        self.addCleanup(game.stop)
        with open(game.record_path, "w") as record:
            record.write("7\n")
        stored = os.stat(game.record_path)
        game.wait_for_window()

        # The mosaic takes a second to cover the playfield, column by column.
        covered = program.play_until_game_over(game)
        self.assertGreaterEqual(covered, 60, "no game over within 90 s")
        watch_until = time.monotonic() + 1.3
        while time.monotonic() < watch_until:
            covered = max(covered, picture.mosaic_squares(game.screenshot()))
        self.assertGreaterEqual(covered, 150, "the playfield is covered square by square")

        # A score below the record leaves the file as it was; one above it is stored as digits.
        with open(game.record_path) as record:
            text = record.read()
        now = os.stat(game.record_path)
        if text == "7\n":
            self.assertEqual((now.st_ino, now.st_mtime_ns), (stored.st_ino, stored.st_mtime_ns),
                             "nothing to store, nothing written")
        else:
            self.assertRegex(text, r"^[1-9][0-9]*00$", "plain decimal digits, nothing else")

        # Play goes on with an empty field: only the falling figure shows.
        time.sleep(1.5)
        self.assertIsNone(game.process.poll())
        self.assertLessEqual(len(picture.playfield_cells(game.screenshot())), 8)
        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)


if __name__ == "__main__":
    unittest.main()
