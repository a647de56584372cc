"""The real program played with game controllers: SDL's virtual pads, attached inside the
unmodified program by a preloaded library (ZOBRIK_PAD_PRELOAD) that takes the test's commands."""

import os
import tempfile
import time
import unittest

from e2e import displays, picture, program, waiting

PRELOAD = os.environ.get("ZOBRIK_PAD_PRELOAD", "")


class GamepadTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.isfile(PRELOAD), PRELOAD)
        self.xvfb = displays.Xvfb()
        self.addCleanup(self.xvfb.close)
        commands = tempfile.NamedTemporaryFile(prefix="zobrik-pad-", delete=False)
        commands.close()
        self.addCleanup(os.remove, commands.name)
        self.commands = commands.name

    def start(self, pad_at_start):
        pad = {"LD_PRELOAD": PRELOAD, "ZOBRIK_TEST_PAD_COMMANDS": self.commands,
               "ZOBRIK_TEST_PAD_AT_START": "1" if pad_at_start else ""}
        game = program.Game(self.xvfb, env=pad)
        self.addCleanup(game.stop)
        game.wait_for_window()
        self.game = game
        self.assertTrue(self.figure(), "no falling figure showed")

    def send(self, *lines):
        with open(self.commands, "a") as file:
            file.write("".join(line + "\n" for line in lines))

    def figure(self, timeout=5):
        return waiting.wait_until(lambda: picture.falling_figure(self.game.screenshot()), timeout)

    def press(self, pad, button):
        self.send(f"button {pad} {button} 1", f"button {pad} {button} 0")

    def assert_shifts(self, by, *commands):
        before = picture.leftmost(self.figure())
        self.send(*commands)
        self.assertTrue(
            waiting.wait_until(lambda: picture.leftmost(self.figure()) == before + by, 2),
            f"{commands} shifted the figure by {by}")
        time.sleep(0.3)
        self.assertEqual(picture.leftmost(self.figure()), before + by, "and by no more")

    def assert_turns(self, pad, button):
        # A square looks the same turned: such a figure is dropped for the next one.
        for _ in range(6):
            cells = self.figure()
            if picture.shape(cells) != picture.SQUARE:
                break
            self.press(pad, "dpdown")
            waiting.wait_until(lambda: (lambda c: c and max(y for _, y in c) <= 2)(
                self.figure(timeout=0.1)), 5)
        before = picture.shape(self.figure())
        self.press(pad, button)
        self.assertTrue(waiting.wait_until(lambda: picture.shape(self.figure()) != before, 2),
                        f"{button} turned the figure")

    def close(self):
        self.game.request_close()
        self.assertEqual(self.game.wait(), 0, self.game.stderr)
        self.assertEqual(self.game.stderr, "")

    def test_a_pad_attached_before_the_start_plays_with_its_dpad_buttons_and_stick(self):
        self.start(pad_at_start=True)
        self.assert_shifts(-1, "button 0 dpleft 1")
        self.send("button 0 dpleft 0")
        self.assert_shifts(1, "button 0 dpright 1", "button 0 dpright 0")
        # Held past half its range and wobbling above a quarter: one shift.
        self.assert_shifts(1, "axis 0 leftx 30000", "axis 0 leftx 12000", "axis 0 leftx 25000")
        self.assert_shifts(-1, "axis 0 leftx 0", "axis 0 leftx -32768")
        self.send("axis 0 leftx -1000")
        self.assert_turns(0, "a")
        self.assert_turns(0, "b")
        self.assert_turns(0, "dpup")
        # The stick pushed down hurries the figure to the bottom.
        bottom = max(y for _, y in self.figure())
        self.send("axis 0 lefty 32767")
        # A figure falls three rows by itself only in 1.7 s.
        self.assertTrue(waiting.wait_until(
            lambda: (lambda c: c is not None and max(y for _, y in c) >= bottom + 3)(
                self.figure(timeout=0.1)), 0.8), "the fast drop")
        self.close()

    def test_a_pad_attached_while_playing_plays_at_once_and_one_removed_is_forgotten(self):
        self.start(pad_at_start=False)
        # A pad is opened in the frame after it comes: a press in the same few milliseconds as
        # the plugging in would be lost, as on a real desktop.
        self.send("attach")
        time.sleep(0.1)
        self.assert_shifts(-1, "button 0 dpleft 1", "button 0 dpleft 0")
        self.send("axis 0 leftx -32768", "detach 0", "attach")
        time.sleep(0.1)
        self.assert_shifts(1, "button 1 dpright 1", "button 1 dpright 0")
        self.close()


if __name__ == "__main__":
    unittest.main()
