"""The display servers a game is shown on. Each is a class that starts its server when made,
gives the environment its clients need (client_environment) and stops it (close, or a with
block). Screenshots and X key presses go through an Xvfb: weston runs nested in one. sway runs
headless, with screenshots and key presses of its own."""

import io
import json
import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image
from Xlib import X, Xatom, display, error, protocol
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
        try:
            if not number:
                raise RuntimeError("Xvfb did not start")
            self.name = ":" + number
            self.x = display.Display(self.name)
        except BaseException:
            self.process.kill()
            self.process.wait(10)
            raise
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


class ServerInFolder:
    """A display server run from a folder of its own, its output logged there: close() stops it
    and removes the folder; a with block does so at its end. One that does not start is stopped,
    and its folder removed, before the failure is raised, with what it said."""

    def wait_started(self, name, ready, timeout=20):
        """Waits until ready() while the server runs."""
        if wait_until(lambda: ready() or self.process.poll() is not None, timeout) and ready():
            return
        self.log.flush()
        with open(self.log.name, errors="replace") as log:
            said = log.read()[-2000:]
        self.close()
        raise RuntimeError(f"{name} did not start; it said:\n{said}")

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


class Weston(ServerInFolder):
    """A real Wayland compositor, nested in an Xvfb as one X window at its top left: screenshots of
    the Xvfb show its clients, and X key presses reach the client it gives the focus to. One
    output for each of the scales, all of the size in their own units, side by side in weston's
    space from left to right, and so on the Xvfb: outputs[i] is where each one's X window is. Its
    shell is the desktop's unless another is named (fullscreen-shell.so, kiosk-shell.so)."""

    def __init__(self, xvfb, size=(640, 600), scales=(1,), shell=None):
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
             f"--config={config}", f"--output-count={len(scales)}"] +
            ([f"--shell={shell}"] if shell else []),
            env=dict(os.environ, DISPLAY=xvfb.name, XDG_RUNTIME_DIR=self.runtime),
            stdout=self.log, stderr=subprocess.STDOUT)
        self.wait_started("weston", lambda: os.path.exists(os.path.join(self.runtime, self.socket)))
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


class I3(ServerInFolder):
    """i3, a tiling X window manager, on an Xvfb: windows without borders or titles, each new one
    tiled beside the last and given the focus; with floating, each new one floating instead, as
    i3's players often set it for games."""

    def __init__(self, xvfb, floating=False):
        self.runtime = tempfile.mkdtemp(prefix="zobrik-i3-")
        self.socket = os.path.join(self.runtime, "ipc")
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as f:
            f.write(f"# i3 config file (v4)\nipc-socket {self.socket}\n"
                    'for_window [class=".*"] border none\nfocus_follows_mouse no\n' +
                    ('for_window [class=".*"] floating enable\n' if floating else ""))
        self.log = open(os.path.join(self.runtime, "i3.log"), "w")
        self.process = subprocess.Popen(["i3", "-c", config], env=dict(os.environ, DISPLAY=xvfb.name),
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.wait_started("i3", lambda: os.path.exists(self.socket))

    def command(self, *words):
        """An i3 command, as a key binding would give it, to the focused window."""
        subprocess.run(["i3-msg", "-s", self.socket, "--", *words], check=True,
                       stdout=subprocess.DEVNULL)


class Openbox(ServerInFolder):
    """openbox, a floating X window manager, on an Xvfb: each window framed with a title bar and
    borders, placed where it fits. The messages that a taskbar, a key binding or a title bar's
    buttons send a window manager (maximise, fullscreen, minimise, bring back) go to a window
    through the desktop's common protocol, as any program may send them."""

    def __init__(self, xvfb):
        self.x = xvfb.x
        self.runtime = tempfile.mkdtemp(prefix="zobrik-openbox-")
        self.log = open(os.path.join(self.runtime, "openbox.log"), "w")
        self.process = subprocess.Popen(
            ["openbox", "--sm-disable"], stdout=self.log, stderr=subprocess.STDOUT,
            env=dict(os.environ, DISPLAY=xvfb.name, HOME=self.runtime,
                     XDG_CONFIG_HOME=self.runtime, XDG_CACHE_HOME=self.runtime))
        root = self.x.screen().root
        checked = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        if not wait_until(lambda: root.get_full_property(checked, Xatom.WINDOW), 20):
            raise RuntimeError("openbox did not start")

    def message(self, window, kind, *data):
        """A client message about the window to the window manager, on the root window."""
        root = self.x.screen().root
        event = protocol.event.ClientMessage(
            window=window, client_type=self.x.intern_atom(kind),
            data=(32, (list(data) + [0] * 5)[:5]))
        root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.flush()

    def set_state(self, window, on, *states):
        """Puts the window in these states (_NET_WM_STATE_FULLSCREEN, say) or out of them."""
        atoms = [self.x.intern_atom(state) for state in states] + [0]
        self.message(window, "_NET_WM_STATE", 1 if on else 0, atoms[0], atoms[1], 1)

    def minimise(self, window):
        self.message(window, "WM_CHANGE_STATE", 3)  # IconicState

    def bring_back(self, window):
        self.message(window, "_NET_ACTIVE_WINDOW", 2, X.CurrentTime)  # as a taskbar does

    def property(self, window, name):
        """A property of the window's, as a list of numbers or atoms' names; empty if unset."""
        value = window.get_full_property(self.x.intern_atom(name), X.AnyPropertyType)
        if value is None:
            return []
        if value.property_type == Xatom.ATOM:
            return [self.x.get_atom_name(atom) for atom in value.value]
        return list(value.value)


# Compositors that refuse to run as root run as nobody when the tests do, in a runtime folder of
# theirs; the game, as root, may still reach their socket.
NOBODY = 65534


def ordinary_user(*folders):
    """The command prefix that runs a program as an ordinary user with the folders its own:
    nobody when the tests run as root, the tests' own user otherwise. Nobody gets a /dev/shm of
    its own, where compositors make their shared buffers: a chroot's may be root's alone."""
    if os.getuid() != 0:
        return []
    for folder in folders:
        os.chown(folder, NOBODY, NOBODY)
    # The mounts' propagation is left as it is (a chroot's root, no mount point, has none to
    # change) but for /dev's, made private first, so that the new /dev/shm stays in here.
    return ["unshare", "--mount", "--propagation", "unchanged", "sh", "-c",
            "mount --make-rprivate /dev && mount -t tmpfs -o mode=1777 zobrik-shm /dev/shm && "
            'exec "$@"', "sh",
            "setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]


class Sway(ServerInFolder):
    """sway, a tiling Wayland compositor, headless and drawn in memory, on one output of the given
    size, its windows without borders or titles: a lone window fills the output. grim takes its
    screenshots, wtype types into the window it focuses."""

    def __init__(self, size=(800, 480)):
        self.runtime = tempfile.mkdtemp(prefix="zobrik-sway-")
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {size[0]}x{size[1]}\n"
                    "default_border none\nfocus_follows_mouse no\n")
        os.chmod(config, 0o644)
        self.log = open(os.path.join(self.runtime, "sway.log"), "w")
        self.process = subprocess.Popen(
            ordinary_user(self.runtime) + ["env", "-i", f"HOME={self.runtime}",
                                           f"XDG_RUNTIME_DIR={self.runtime}",
                                           "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
                                           "WLR_LIBINPUT_NO_DEVICES=1", "sway", "-c", config],
            stdout=self.log, stderr=subprocess.STDOUT)
        self.socket = "wayland-1"
        self.keyboard = None
        self.wait_started("sway", lambda: os.path.exists(os.path.join(self.runtime, self.socket))
                          and self.ipc_socket())
        # A keyboard that stays: the seat has none of its own here, and one that came with each
        # key press would be gone before a client had bound it.
        self.keyboard = subprocess.Popen(["wtype", "-s", "1000000000"],
                                         env=dict(os.environ, **self.client_environment))

    def ipc_socket(self):
        return next((os.path.join(self.runtime, name) for name in os.listdir(self.runtime)
                     if name.startswith("sway-ipc.")), None)

    @property
    def client_environment(self):
        return {"SDL_VIDEODRIVER": "wayland", "WAYLAND_DISPLAY": self.socket,
                "XDG_RUNTIME_DIR": self.runtime}

    def command(self, *words):
        """A sway command, as its configuration or a key binding would give it."""
        subprocess.run(["swaymsg", "-s", self.ipc_socket(), "--", *words], check=True,
                       stdout=subprocess.DEVNULL)

    def windows(self):
        """The windows it shows, each as (its program's process id, whether it has the focus)."""
        tree = json.loads(subprocess.run(["swaymsg", "-s", self.ipc_socket(), "-t", "get_tree"],
                                         capture_output=True, check=True).stdout)

        def views(node):
            yield from ([(node["pid"], node["focused"])] if node.get("app_id") else [])
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                yield from views(child)
        return list(views(tree))

    def screenshot(self):
        shot = subprocess.run(["grim", "-t", "ppm", "-"], env=dict(os.environ,
                              **self.client_environment), capture_output=True, check=True)
        return Image.open(io.BytesIO(shot.stdout)).convert("RGB")

    def press(self, name):
        subprocess.run(["wtype", "-k", name], env=dict(os.environ, **self.client_environment),
                       check=True)

    def close(self):
        if self.keyboard is not None:
            self.keyboard.kill()
            self.keyboard.wait()
        super().close()
