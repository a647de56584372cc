"""The display lost under the real program in each phase of a game: in play, and while the
end-of-game mosaic covers the field (two hundred pictures within one frame, read back from the
display as they go), each while a store waits. On X11 (Xvfb), weston and sway, killed as a crash
or a session's end kills them: the waiting store is finished, one line says the display is lost,
the status is 1, within seconds, and nothing is left running."""

import fcntl
import os
import time
import unittest

from PIL import Image
from Xlib import X

from e2e import displays, picture, program, waiting

# From the store's lock let go to the game's end: the close finishes the store and exits.
END_WITHIN = 5


class Desktop:
    """A display, the game on it, and how the test sees and plays it."""

    def __init__(self, test):
        self.test = test

    def start_game(self):
        self.game = program.Game(self.xvfb, env=self.environment)
        self.test.addCleanup(self.game.stop)
        # Held by another program: the game's first store, which makes the record, waits.
        self.lock = os.open(os.path.join(self.game.folder, "record.lock"),
                            os.O_RDONLY | os.O_CREAT, 0o644)
        self.test.addCleanup(os.close, self.lock)
        fcntl.flock(self.lock, fcntl.LOCK_EX)

    def picture(self):
        """The game's picture, 430 x 540, or None while it does not show."""
        raise NotImplementedError

    def playing(self):
        shot = self.picture()
        return shot is not None and picture.scene(shot)


class OnX11(Desktop):
    line = "zobrik: lost the connection to the X display\n"

    def __init__(self, test):
        super().__init__(test)
        self.xvfb = displays.Xvfb()
        test.addCleanup(self.xvfb.close)
        self.server = self.xvfb.process
        self.environment = None

    def start_game(self):
        super().start_game()
        self.game.wait_for_window()

    def picture(self):
        return self.game.screenshot()

    def press(self, name):
        self.game.press(name)


class OnWeston(Desktop):
    line = "zobrik: lost the connection to the Wayland display: "

    def __init__(self, test):
        super().__init__(test)
        self.xvfb = displays.Xvfb(size="1024x768x24")
        test.addCleanup(self.xvfb.close)
        self.weston = displays.Weston(self.xvfb)
        test.addCleanup(self.weston.close)
        self.server = self.weston.process
        self.environment = program.wayland_client_environment(self.weston)
        background = Image.open(os.path.join(program.GAME_DIR, "img", "bg.png")).convert("RGB")
        self.corner = background.crop((0, 0, 12, 12))

    def picture(self):
        raw = self.xvfb.x.screen().root.get_image(0, 0, 640, 600, X.ZPixmap, 0xFFFFFFFF)
        shot = Image.frombytes("RGB", (640, 600), raw.data, "raw", "BGRX")
        at = picture.find_picture(shot, self.corner, start=(0, 30))  # below weston's panel
        return shot.crop((at[0], at[1], at[0] + 430, at[1] + 540)) if at else None

    def press(self, name):
        self.game.press(name)


class OnSway(Desktop):
    line = OnWeston.line
    # A lone window fills the output; the picture at 1x stands in its middle.
    output = (1280, 720)
    place = ((1280 - 430) // 2, (720 - 540) // 2)

    def __init__(self, test):
        super().__init__(test)
        self.xvfb = None
        self.sway = displays.Sway(self.output)
        test.addCleanup(self.sway.close)
        self.server = self.sway.process
        self.environment = program.wayland_client_environment(self.sway)

    def start_game(self):
        super().start_game()
        self.test.assertTrue(waiting.wait_until(
            lambda: (self.game.process.pid, True) in self.sway.windows(), 20), "shown")

    def picture(self):
        left, top = self.place
        return self.sway.screenshot().crop((left, top, left + 430, top + 540))

    def press(self, name):
        self.sway.press(name)


class DisplayLostTest(unittest.TestCase):
    def lose_the_display(self, desktop, in_mosaic):
        desktop.start_game()
        self.assertTrue(waiting.wait_until(desktop.playing, 20), "playing")
        if in_mosaic:
            deadline = time.monotonic() + 90
            covered = 0
            while covered == 0 and time.monotonic() < deadline:
                desktop.press("Down")
                shot = desktop.picture()
                covered = picture.mosaic_squares(shot) if shot else 0
            self.assertGreater(covered, 0, "no game over within 90 s")
            self.assertLess(covered, 200, "caught while the mosaic grows")
        desktop.server.kill()
        killed = time.monotonic()
        time.sleep(1)
        game = desktop.game
        self.assertIsNone(game.process.poll(), "the store still waits, and the game with it")
        fcntl.flock(desktop.lock, fcntl.LOCK_UN)
        let_go = time.monotonic()
        self.assertEqual(game.wait(timeout=30), 1, game.stderr[-2000:])
        self.assertLess(time.monotonic() - let_go, END_WITHIN,
                        f"ended {time.monotonic() - killed:.1f} s after the display went")
        # libdecor says on Wayland that it has no plugins: the game's own lines are its.
        said = [line for line in game.stderr.splitlines(True) if line.startswith("zobrik:")]
        self.assertEqual(len(said), 1, "one line: " + game.stderr[-2000:])
        self.assertTrue(said[0].startswith(desktop.line), said)
        self.assertNotIn("Sanitizer", game.stderr)
        with open(game.record_path) as record:
            self.assertEqual(record.read(), "0", "stored once the lock was free")
        # Nothing of the game's is left: it ran no other program, and its process is gone.
        self.assertFalse(os.path.exists(f"/proc/{game.process.pid}"))

    def test_lost_in_play(self):
        for place in (OnX11, OnWeston, OnSway):
            with self.subTest(place.__name__):
                self.lose_the_display(place(self), in_mosaic=False)

    def test_lost_in_the_end_of_game_mosaic(self):
        for place in (OnX11, OnWeston, OnSway):
            with self.subTest(place.__name__):
                self.lose_the_display(place(self), in_mosaic=True)


if __name__ == "__main__":
    unittest.main()
