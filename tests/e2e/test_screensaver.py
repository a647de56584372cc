"""The screensaver while the game runs: held off while its window is in sight, free to run while
the window is minimised or hidden away, and asked for by the game's own name. On X11 through the
X server's screensaver, or through the session bus's screensaver service where the desktop has
one; under sway through Wayland's idle inhibitor, or the session bus's service where there is
one. The screensaver is set to start after two seconds of idleness."""

import json
import subprocess
import time
import unittest

from Xlib.ext import screensaver

from e2e import displays, program, session_bus, waiting

IDLE_SECONDS = 2


class X11ScreensaverTest(unittest.TestCase):
    def start(self, env=None):
        """The game under openbox, which minimises windows and brings them back as a taskbar
        asks; the X server's screensaver set to start after IDLE_SECONDS."""
        xvfb = displays.Xvfb()
        self.addCleanup(xvfb.close)
        openbox = displays.Openbox(xvfb)
        self.addCleanup(openbox.close)
        xvfb.x.set_screen_saver(IDLE_SECONDS, 0, 1, 1)
        xvfb.x.sync()
        game = program.Game(xvfb, env=env)
        self.addCleanup(game.stop)
        game.wait_for_window()
        return xvfb, openbox, game

    def screensaver_on(self, xvfb):
        return xvfb.x.screen().root.screensaver_query_info().state == screensaver.StateOn

    def assert_screensaver(self, xvfb, runs, step):
        """That the X server's screensaver starts within a few seconds of idleness, or that it
        is off within a second or two and stays so for those seconds."""
        if runs:
            self.assertTrue(waiting.wait_until(lambda: self.screensaver_on(xvfb),
                                               IDLE_SECONDS + 2), f"{step}: it runs")
            return
        self.assertTrue(waiting.wait_until(lambda: not self.screensaver_on(xvfb), 2),
                        f"{step}: it stops")
        self.assertFalse(waiting.wait_until(lambda: self.screensaver_on(xvfb), IDLE_SECONDS + 2),
                         f"{step}: it waits")

    def test_the_x_servers_screensaver_waits_while_the_window_is_shown_and_not_minimised(self):
        xvfb, openbox, game = self.start()
        for step, act, runs in [("shown", lambda: None, False),
                                ("minimised", lambda: openbox.minimise(game.window), True),
                                ("brought back", lambda: openbox.bring_back(game.window), False),
                                ("minimised again", lambda: openbox.minimise(game.window), True)]:
            with self.subTest(step):
                act()
                self.assert_screensaver(xvfb, runs, step)
        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)

    def test_the_session_buss_screensaver_is_held_in_the_games_name_while_it_is_in_sight(self):
        bus = session_bus.SessionBus()
        self.addCleanup(bus.close)
        xvfb, openbox, game = self.start(bus.client_environment)
        self.assertTrue(waiting.wait_until(lambda: bus.calls(), 5), "held once shown")
        self.assertEqual(bus.calls(), [["Inhibit", "1", "ZOBRIK", "Playing a game"]])
        openbox.minimise(game.window)
        self.assertTrue(waiting.wait_until(lambda: len(bus.calls()) == 2, 5), bus.calls())
        self.assertEqual(bus.calls()[1], ["UnInhibit", "1"], "let go while minimised")
        openbox.bring_back(game.window)
        self.assertTrue(waiting.wait_until(lambda: len(bus.calls()) == 3, 5), bus.calls())
        self.assertEqual(bus.calls()[2], ["Inhibit", "2", "ZOBRIK", "Playing a game"])
        self.assert_screensaver(xvfb, True, "the service holds it, not the X server")
        game.request_close()
        self.assertEqual(game.wait(), 0, game.stderr)


class SwayScreensaverTest(unittest.TestCase):
    def start(self, env=None):
        sway = displays.Sway()
        self.addCleanup(sway.close)
        game = program.Game(None, env=dict(program.wayland_client_environment(sway), **(env or {})))
        self.addCleanup(game.stop)
        self.assertTrue(waiting.wait_until(lambda: sway.windows(), 20), "the window shown")
        return sway, game

    def inhibits_idle(self, sway):
        """Whether sway counts the game's window as holding the screensaver off now."""
        tree = json.loads(subprocess.run(["swaymsg", "-s", sway.ipc_socket(), "-t", "get_tree"],
                                         capture_output=True, check=True).stdout)

        def views(node):
            yield from [node] if node.get("app_id") == "org.zobrik.Zobrik" else []
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                yield from views(child)
        [view] = views(tree)
        return view["inhibit_idle"]

    def test_wayland_s_idle_inhibitor_holds_it_while_the_window_is_in_sight(self):
        # With no session bus, as in many a sway session, the game asks sway through Wayland.
        sway, game = self.start()
        for step, command, held in [("shown", None, True),
                                    ("moved away to the scratchpad", ("move", "scratchpad"), False),
                                    ("shown again", ("scratchpad", "show"), True)]:
            with self.subTest(step):
                if command:
                    sway.command(*command)
                self.assertTrue(waiting.wait_until(
                    lambda: self.inhibits_idle(sway) == held, 5), f"held: {not held}")
        self.assertIsNone(game.process.poll())

    def test_the_session_buss_screensaver_is_held_in_the_games_name(self):
        bus = session_bus.SessionBus()
        self.addCleanup(bus.close)
        sway, game = self.start(bus.client_environment)
        self.assertTrue(waiting.wait_until(lambda: bus.calls(), 5), "held once shown")
        time.sleep(0.5)
        self.assertEqual(bus.calls(), [["Inhibit", "1", "ZOBRIK", "Playing a game"]])
        self.assertFalse(self.inhibits_idle(sway), "through the service alone")


if __name__ == "__main__":
    unittest.main()
