"""Takes the README's screenshot from the real program under Xvfb.

    /usr/bin/python3 tools/screenshot.py BUILD_DIR OUT.png

It lets a few figures fall, shifting them about, and saves the window as it then stands.
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
BUILD = os.path.abspath(sys.argv[1])
os.environ["ZOBRIK_BIN"] = os.path.join(BUILD, "game", "zobrik")
os.environ["ZOBRIK_GAME_DIR"] = os.path.join(BUILD, "game")
from e2e import displays, program  # noqa: E402

with displays.Xvfb() as xvfb:
    game = program.Game(xvfb)
    try:
        game.wait_for_window()
        time.sleep(0.5)
        for moves in (["Left"] * 4, ["Right"] * 4, ["Up", "Left", "Left"], ["Up", "Right", "Right"],
                      [], ["Up", "Up", "Left"], ["Right"] * 2):
            for key in moves:
                game.key(key)
                time.sleep(0.05)
            game.key("Down")
            time.sleep(0.8)
        time.sleep(0.6)
        game.screenshot().save(sys.argv[2])
    finally:
        game.stop()
