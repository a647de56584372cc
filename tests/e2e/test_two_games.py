"""Two real games in one folder, as when the game is started twice: both keep one record."""

import fcntl
import os
import re
import time
import unittest

from e2e import displays, measure, picture, program, waiting


class TwoGamesTest(unittest.TestCase):
    def test_two_games_ending_again_and_again_keep_one_valid_record_that_never_falls(self):
        xvfb = displays.Xvfb(size="960x600x24")
        self.addCleanup(xvfb.close)
        first = program.Game(xvfb)
        self.addCleanup(first.stop)
        second = program.Game(xvfb, folder=first.folder, links=())
        self.addCleanup(second.stop)
        games = [first, second]
        for place, game in zip([0, 480], games):
            game.wait_for_window(own=True)
            game.window.configure(x=place, y=0)  # side by side, so that both can be seen
        xvfb.x.sync()
        record = first.record_path
        self.assertTrue(waiting.wait_until(lambda: os.path.exists(record), timeout=10))

        # Down, to each game in turn, hurries every figure to the pile in the middle: the games
        # end every few seconds, often at nearly the same moment.
        values = []
        mosaics = [0, 0]  # the games over seen, by the end-of-game mosaic's first frames
        in_mosaic = [False, False]
        deadline = time.monotonic() + 25
        while time.monotonic() < deadline:
            for number, game in enumerate(games):
                game.press("Down", focus=True)
                covered = picture.mosaic_squares(game.screenshot()) > 0
                mosaics[number] += 1 if covered and not in_mosaic[number] else 0
                in_mosaic[number] = covered
            with open(record) as f:
                text = f.read()
            self.assertRegex(text, r"^(0|[1-9][0-9]*)$", "always one plain number")
            values.append(int(text))
        self.assertEqual(values, sorted(values), "the record never falls")
        self.assertGreaterEqual(min(mosaics), 2, f"both games ended again and again: {mosaics}")

        for game in games:
            self.assertIsNone(game.process.poll(), "both still playing")
            game.request_close()
            self.assertEqual(game.wait(), 0, game.stderr)
            self.assertEqual(game.stderr, "", "no store failed")
        leftovers = {name for name in os.listdir(first.folder) if re.search(r"\.tmp", name)}
        self.assertEqual(leftovers, set(), "no temporary file left")
        # Figures dropped straight down never fill a row, so every game ended with 0: the best
        # final score, which the record must hold.
        with open(record) as f:
            self.assertEqual(f.read(), "0")

    def test_a_lock_held_by_another_program_costs_the_game_no_frames(self):
        xvfb = displays.Xvfb()
        self.addCleanup(xvfb.close)
        game = program.Game(xvfb)
        self.addCleanup(game.stop)
        # Held here for as long as the test likes, and no record yet: the game's first store,
        # which makes it, waits its turn beside the frames.
        lock = os.open(os.path.join(game.folder, "record.lock"), os.O_RDONLY | os.O_CREAT, 0o644)
        self.addCleanup(os.close, lock)
        fcntl.flock(lock, fcntl.LOCK_EX)
        game.wait_for_window()
        self.assertTrue(waiting.wait_until(
            lambda: len(picture.playfield_cells(game.screenshot())) == 4, timeout=5))
        self.assertAlmostEqual(measure.frames_per_second(game, 5), 60, delta=3)
        # Each Left shows within a few frames, which it would not at a frame every few seconds.
        for _ in range(3):
            before = picture.playfield_cells(game.screenshot())
            game.key("Left")
            self.assertTrue(waiting.wait_until(
                lambda: picture.playfield_cells(game.screenshot()) != before, timeout=0.5),
                "the figure moved at once")
        self.assertFalse(os.path.exists(game.record_path), "the store still waits its turn")
        fcntl.flock(lock, fcntl.LOCK_UN)
        self.assertTrue(waiting.wait_until(lambda: os.path.exists(game.record_path), timeout=5))
        with open(game.record_path) as record:
            self.assertEqual(record.read(), "0")
        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)


if __name__ == "__main__":
    unittest.main()
