"""A desktop session's bus of its own (dbus-daemon), with a screensaver service on it as desktops
have (org.freedesktop.ScreenSaver): it grants each request to hold the screensaver off and
records every call, in order, with what it was asked with. Programs given client_environment find
it as their session's bus."""

import os
import shutil
import subprocess
import tempfile
import threading

from e2e.waiting import wait_until

# The service, run by Debian's own Python with its D-Bus and GLib bindings: a line on the standard
# output for each call, and "ready" once it has its name.
SERVICE = r"""
import sys
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib

NAME = "org.freedesktop.ScreenSaver"

class ScreenSaver(dbus.service.Object):
    cookies = 0

    @dbus.service.method(NAME, in_signature="ss", out_signature="u")
    def Inhibit(self, application, reason):
        ScreenSaver.cookies += 1
        print("Inhibit", ScreenSaver.cookies, application, reason, sep="\t", flush=True)
        return ScreenSaver.cookies

    @dbus.service.method(NAME, in_signature="u")
    def UnInhibit(self, cookie):
        print("UnInhibit", cookie, sep="\t", flush=True)

    @dbus.service.method(NAME)
    def SimulateUserActivity(self):
        print("SimulateUserActivity", flush=True)

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(sys.argv[1])
name = dbus.service.BusName(NAME, bus)
ScreenSaver(bus, "/org/freedesktop/ScreenSaver")
ScreenSaver(bus, "/ScreenSaver")
print("ready", flush=True)
GLib.MainLoop().run()
"""


class SessionBus:
    """The bus and its screensaver service, each started when made; close() stops them."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="zobrik-bus-")
        self.address = f"unix:path={self.runtime}/bus"
        config = os.path.join(self.runtime, "session.conf")
        with open(config, "w") as f:
            # No services started on demand: only the one here answers.
            f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"'
                    ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                    f"<busconfig><type>session</type><listen>{self.address}</listen>"
                    '<auth>EXTERNAL</auth><policy context="default"><allow user="*"/>'
                    '<allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/>'
                    "</policy></busconfig>\n")
        self.daemon = subprocess.Popen(["dbus-daemon", "--nofork", f"--config-file={config}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: os.path.exists(f"{self.runtime}/bus"), 10):
            self.close()
            raise RuntimeError("dbus-daemon did not start")
        self.service = subprocess.Popen(["/usr/bin/python3", "-c", SERVICE, self.address],
                                        stdout=subprocess.PIPE, text=True)
        self.lines = []
        self.reader = threading.Thread(target=lambda: self.lines.extend(
            line.rstrip("\n").split("\t") for line in self.service.stdout), daemon=True)
        self.reader.start()
        if not wait_until(lambda: ["ready"] in self.lines, 10):
            self.close()
            raise RuntimeError("the screensaver service did not start")

    @property
    def client_environment(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address}

    def calls(self):
        """The screensaver service's calls so far, each a list: ["Inhibit", cookie, application,
        reason] or ["UnInhibit", cookie]; the service's other calls are left out."""
        return [line for line in self.lines if line[0] in ("Inhibit", "UnInhibit")]

    def close(self):
        for process in [getattr(self, "service", None), self.daemon]:
            if process is not None and process.poll() is None:
                process.terminate()
                process.wait(10)
        if getattr(self, "service", None) is not None:
            self.reader.join()
            self.service.stdout.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
