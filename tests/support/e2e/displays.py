"""The display servers a game is shown on. Each is a class that starts its server when made,
gives the environment its clients need (client_environment) and stops it (close, or a with
block). Screenshots and X key presses go through an Xvfb: weston runs nested in one."""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, Xatom, display, error
from Xlib.ext import xtest

from e2e.waiting import wait_until


class Xvfb:
    """A virtual X server of its own, on a display number it picks; with resources, those its
    desktop gives programs (as xrdb does), such as {"Xft.dpi": 192}."""

    def __init__(self, size="640x600x24", resources=None):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.x = display.Display(self.name)
        if resources:
            root = self.x.screen().root
            text = "".join(f"{name}:\t{value}\n" for name, value in resources.items())
            root.change_property(self.x.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                 text.encode())
            self.x.sync()

    @property
    def client_environment(self):
        return {"DISPLAY": self.name}

    def close(self):
        try:
            self.x.close()
        except error.ConnectionClosedError:
            pass  # the server was stopped by the test
        self.process.terminate()
        self.process.wait(10)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


class Weston:
    """A real Wayland compositor, nested in an Xvfb as one X window at its top left: screenshots of
    the Xvfb show its clients, and X key presses reach the client it gives the focus to. One
    output for each of the scales, all of the size in their own units, side by side in weston's
    space from left to right, and so on the Xvfb: outputs[i] is where each one's X window is."""

    def __init__(self, xvfb, size=(640, 600), scales=(1,)):
        self.runtime = tempfile.mkdtemp(prefix="zobrik-wayland-")
        os.chmod(self.runtime, 0o700)
        self.socket = "zobrik-test"
        self.output_size = (size[0] * scales[0], size[1] * scales[0])  # its X window's, in pixels
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as f:
            f.write("[core]\nidle-time=0\n" + "".join(
                f"[output]\nname=X{i + 1}\nmode={size[0]}x{size[1]}\nscale={each}\n"
                for i, each in enumerate(scales)))
        self.log = open(os.path.join(self.runtime, "weston.log"), "w")
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={self.socket}",
             f"--config={config}", f"--output-count={len(scales)}"],
            env=dict(os.environ, DISPLAY=xvfb.name, XDG_RUNTIME_DIR=self.runtime),
            stdout=self.log, stderr=subprocess.STDOUT)
        if not wait_until(lambda: os.path.exists(os.path.join(self.runtime, self.socket)), 20):
            raise RuntimeError("weston did not start")
        time.sleep(0.5)  # its shell, which places the windows, comes up just after the socket
        # Each output's X window opens at the Xvfb's top left, in their order.
        self.outputs, left = [], 0
        for window, each in zip(xvfb.x.screen().root.query_tree().children, scales):
            window.configure(x=left, y=0)
            self.outputs.append((left, 0, size[0] * each, size[1] * each))
            left += size[0] * each
        xvfb.x.sync()

    def point_aside(self, xvfb):
        """The X pointer over weston's output, so that X gives it the keys, in its bottom right
        corner: weston draws its own pointer there, out of the windows' way."""
        xtest.fake_input(xvfb.x, X.MotionNotify, x=self.output_size[0] - 20,
                         y=self.output_size[1] - 20)
        xvfb.x.sync()

    @property
    def client_environment(self):
        return {"SDL_VIDEODRIVER": "wayland", "WAYLAND_DISPLAY": self.socket,
                "XDG_RUNTIME_DIR": self.runtime}

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
