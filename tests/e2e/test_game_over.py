"""Playing the real program until the pile reaches the top: record, mosaic, and a new game."""

import os
import time
import unittest

import harness


class GameOverTest(unittest.TestCase):
    def test_pressing_down_again_and_again_ends_the_game_and_a_new_one_begins(self):
        xvfb = harness.Xvfb()
        self.addCleanup(xvfb.close)
        game = harness.Game(xvfb)
        self.addCleanup(game.stop)
        with open(game.record_path, "w") as record:
            record.write("7\n")
        stored = os.stat(game.record_path)
        game.wait_for_window()

        def record_replaced():
            now = os.stat(game.record_path)
            return (now.st_ino, now.st_mtime_ns) != (stored.st_ino, stored.st_mtime_ns)

        deadline = time.monotonic() + 90
        while not record_replaced() and time.monotonic() < deadline:
            game.key("Down")
            time.sleep(0.15)
        self.assertTrue(record_replaced(), "no game over within 90 s")

        # The mosaic takes a second to cover the playfield, column by column.
        most = 0
        watch_until = time.monotonic() + 1.3
        while time.monotonic() < watch_until:
            most = max(most, harness.mosaic_squares(game.screenshot()))
        self.assertGreaterEqual(most, 60, "the playfield is covered square by square")

        with open(game.record_path) as record:
            text = record.read()
        self.assertRegex(text, r"^(0|[1-9][0-9]*)$", "plain decimal digits, nothing else")
        value = int(text)
        self.assertGreaterEqual(value, 7)
        self.assertTrue(value == 7 or value % 100 == 0, text)

        # Play goes on with an empty field: only the falling figure shows.
        time.sleep(1.5)
        self.assertIsNone(game.process.poll())
        self.assertLessEqual(len(harness.playfield_cells(game.screenshot())), 8)
        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)


if __name__ == "__main__":
    unittest.main()
