"""A browser engine driven from here, behind one interface that the tests use whatever the engine:
pages opened, navigated and reloaded, scripts run in them before and after they load, real key
and mouse events through the browser's input pipeline, the viewport and the network set as a
test needs, screenshots. And a local web server for the page's folder.

start(engine) picks the engine. "chromium" is Debian's Chromium, headless with a profile of its
own, driven through its DevTools protocol: the first chromium on the PATH, or ZOBRIK_CHROMIUM. What
only that protocol can do (touch emulation, the accessibility tree, installability) a test asks
through Page.devtools, and so says that it needs Chromium. "firefox" is Debian's Firefox ESR,
headless with a profile of its own, driven through WebDriver BiDi: the first firefox-esr on the
PATH, or ZOBRIK_FIREFOX.
"""

import base64
import functools
import http.server
import io
import itertools
import json
import math
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket
from PIL import Image

from e2e.waiting import wait_until

# Without the network-quietening flags Chromium keeps trying hosts that this machine cannot reach.
FLAGS = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-default-apps", "--no-default-browser-check", "--hide-scrollbars",
         "--remote-debugging-port=0", "--window-size=800,700"]

# How long a page may take to load, far more than it does: past that, the test fails.
LOAD_SECONDS = 20

# What the DevTools protocol needs to send a key as the browser's own input would arrive.
KEYS = {
    "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40,
}


# WebDriver's names for the keys that the tests press.
BIDI_KEYS = {
    "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
}


def chromium_path():
    return os.environ.get("ZOBRIK_CHROMIUM") or shutil.which("chromium") or "chromium"


def read_port_file(path):
    """The port and the path that Chromium writes into its profile once DevTools listen."""
    try:
        with open(path) as announced:
            return announced.read().split()
    except FileNotFoundError:
        return []


class Server:
    """A static web server for one folder, on a port of its own, quiet."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


def start(engine="chromium", profile=None):
    """A browser of the engine, started with the profile folder (a new one if None), which may be
    handed on to a later browser of the same engine, as a player's browser keeps its profile from
    one start to the next."""
    return ENGINES[engine](profile)


class Browser:
    """What every engine does: open(url) gives a Page; close() ends the browser, and removes its
    profile unless it is to be kept. `process` is the browser's main process."""

    engine = None
    closing = None  # the protocol's command that ends the browser

    def open(self, url):
        raise NotImplementedError

    def call(self, method, **params):
        """A command of the engine's protocol, and its result."""
        raise NotImplementedError

    def close(self, remove_profile=True):
        try:
            self.call(self.closing)
        except Exception:
            pass  # gone already
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.socket.close()
        if remove_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab, as every engine drives it."""

    def navigate(self, url):
        """Goes to the url and waits until the document has loaded."""
        raise NotImplementedError

    def reload(self):
        """Loads the page again, past the browser's cache, and waits until it has loaded."""
        raise NotImplementedError

    def close(self):
        raise NotImplementedError

    def evaluate(self, expression, await_promise=False):
        """The value of a script run in the page, or of the promise it gives."""
        raise NotImplementedError

    def run_before_each_load(self, source):
        """A script run in every document this tab loads from now on, before the page's own."""
        raise NotImplementedError

    def key(self, name):
        """A key pressed and released, as the browser's input would deliver it to the page."""
        raise NotImplementedError

    def click(self, x, y):
        raise NotImplementedError

    def set_viewport(self, width, height, scale=1, mobile=False):
        """The viewport in CSS pixels, at a device pixel ratio; None for the browser's own."""
        raise NotImplementedError

    def set_offline(self):
        """Every request from now on fails, as with no network."""
        raise NotImplementedError

    def set_cache_disabled(self, disabled):
        """Whether the browser's cache of what the network gave is bypassed."""
        raise NotImplementedError

    def box(self, selector):
        """Where an element is on the page, in CSS pixels: (x, y, width, height)."""
        return tuple(self.evaluate(
            f"(() => {{ const r = document.querySelector('{selector}').getBoundingClientRect();"
            " return [r.x, r.y, r.width, r.height]; })()"))

    def screenshot(self, box=None):
        """The viewport in device pixels, or a box of it in CSS pixels, as an RGB image."""
        raise NotImplementedError


class Chromium(Browser):
    """One Chromium process, driven through its DevTools protocol."""

    engine = "chromium"
    closing = "Browser.close"

    def __init__(self, profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix="zobrik-chromium-")
        flags = list(FLAGS)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium will not start as root with its sandbox
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.process = subprocess.Popen(
            [chromium_path(), *flags, f"--user-data-dir={self.profile}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while len(announced := read_port_file(port_file)) < 2:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("Chromium did not open its DevTools port")
            time.sleep(0.05)
        port, path = announced[:2]
        # No Origin header: Chromium refuses a DevTools connection that names an origin it was not
        # told to allow, and which origins it allows has changed from version to version.
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=60,
                                                  suppress_origin=True)
        self.ids = itertools.count(1)
        self.events = []
        self.lock = threading.Lock()

    def call(self, method, session=None, **params):
        number = next(self.ids)
        message = {"id": number, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        with self.lock:
            self.socket.send(json.dumps(message))
            while True:
                reply = json.loads(self.socket.recv())
                if reply.get("id") == number:
                    if "error" in reply:
                        raise RuntimeError(f"{method}: {reply['error']}")
                    return reply.get("result", {})
                self.events.append(reply)

    def open(self, url):
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        page = ChromiumPage(self, target, session)
        page.navigate(url)
        return page


class ChromiumPage(Page):
    def __init__(self, browser, target, session):
        self.browser, self.target, self.session = browser, target, session
        self.devtools("Page.enable")
        self.devtools("Runtime.enable")

    def devtools(self, method, **params):
        """A call of Chromium's DevTools protocol in this tab, for what only Chromium can do."""
        return self.browser.call(method, session=self.session, **params)

    def navigate(self, url):
        self.load(url, "Page.navigate", url=url)

    def reload(self):
        self.load("the page again", "Page.reload", ignoreCache=True)

    def load(self, what, method, **params):
        """Starts a load, and waits until a new document has loaded: the one before, which may
        still be complete for a while, is marked so that it does not count."""
        self.evaluate("window.zobrikLeftBehind = true")
        self.devtools(method, **params)
        if not wait_until(self.new_document_loaded, LOAD_SECONDS):
            raise RuntimeError(f"{what} did not load within {LOAD_SECONDS} s")

    def new_document_loaded(self):
        try:
            return self.evaluate(
                "window.zobrikLeftBehind !== true && document.readyState === 'complete'")
        except RuntimeError:
            return False  # between two documents, with none to run a script in

    def close(self):
        self.browser.call("Target.closeTarget", targetId=self.target)

    def evaluate(self, expression, await_promise=False):
        result = self.devtools("Runtime.evaluate", expression=expression, returnByValue=True,
                               awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def run_before_each_load(self, source):
        self.devtools("Page.addScriptToEvaluateOnNewDocument", source=source)

    def key(self, name):
        code = KEYS[name]
        for kind in ("rawKeyDown", "keyUp"):
            self.devtools("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                          windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.devtools("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                          clickCount=1)

    def set_viewport(self, width, height, scale=1, mobile=False):
        if width is None:
            self.devtools("Emulation.clearDeviceMetricsOverride")
        else:
            self.devtools("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=scale, mobile=mobile)

    def set_offline(self):
        self.devtools("Network.enable")
        self.devtools("Network.emulateNetworkConditions", offline=True, latency=0,
                      downloadThroughput=-1, uploadThroughput=-1)

    def set_cache_disabled(self, disabled):
        self.devtools("Network.enable")
        self.devtools("Network.setCacheDisabled", cacheDisabled=disabled)

    def screenshot(self, box=None):
        params = {"format": "png"}
        if box:
            x, y, width, height = box
            params["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        data = self.devtools("Page.captureScreenshot", **params)["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")


def firefox_path():
    return os.environ.get("ZOBRIK_FIREFOX") or shutil.which("firefox-esr") or "firefox-esr"


def bidi_value(remote):
    """A value as WebDriver BiDi serialises it, as Python's: what has no JSON form is None."""
    kind, value = remote["type"], remote.get("value")
    if kind == "array":
        return [bidi_value(item) for item in value]
    if kind == "object":
        return {key if isinstance(key, str) else bidi_value(key): bidi_value(item)
                for key, item in value}
    if kind == "number" and isinstance(value, str):
        return {"NaN": math.nan, "-0": -0.0, "Infinity": math.inf, "-Infinity": -math.inf}[value]
    if kind in ("number", "string", "boolean"):
        return value
    return None


class Firefox(Browser):
    """One Firefox process, driven through WebDriver BiDi."""

    engine = "firefox"
    closing = "browser.close"

    def __init__(self, profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix="zobrik-firefox-")
        # Where it says which port it listens on.
        self.log = os.path.join(self.profile, "zobrik-stderr.log")
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(
                [firefox_path(), "--headless", "--no-remote", "--remote-debugging-port=0",
                 "--profile", self.profile],
                stdout=subprocess.DEVNULL, stderr=log)
        address = wait_until(self.announced_address, 30)
        if address is None:
            self.process.kill()
            raise RuntimeError("Firefox did not open its WebDriver BiDi port")
        self.socket = websocket.create_connection(address + "/session", timeout=60,
                                                  suppress_origin=True)
        self.ids = itertools.count(1)
        self.lock = threading.Lock()
        self.call("session.new", capabilities={})

    def announced_address(self):
        if self.process.poll() is not None:
            raise RuntimeError("Firefox ended at its start")
        with open(self.log, errors="replace") as log:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", log.read())
        return found and found.group(1)

    def call(self, method, **params):
        number = next(self.ids)
        with self.lock:
            self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
            while True:
                reply = json.loads(self.socket.recv())
                if reply.get("id") == number:
                    if reply.get("type") == "error":
                        raise RuntimeError(f"{method}: {reply['error']}: {reply.get('message')}")
                    return reply.get("result", {})

    def open(self, url):
        page = FirefoxPage(self, self.call("browsingContext.create", type="tab")["context"])
        page.navigate(url)
        return page


class FirefoxPage(Page):
    def __init__(self, browser, context):
        self.browser, self.context = browser, context

    def call(self, method, **params):
        return self.browser.call(method, context=self.context, **params)

    def navigate(self, url):
        self.call("browsingContext.navigate", url=url, wait="complete")

    def reload(self):
        # BiDi's reload cannot skip the browser's cache in Firefox; the page's files are the same.
        self.call("browsingContext.reload", wait="complete")

    def close(self):
        self.call("browsingContext.close")

    def evaluate(self, expression, await_promise=False):
        outcome = self.browser.call("script.evaluate", expression=expression,
                                    target={"context": self.context},
                                    awaitPromise=await_promise, resultOwnership="none")
        if outcome["type"] == "exception":
            raise RuntimeError(f"{expression}: {outcome['exceptionDetails'].get('text')}")
        return bidi_value(outcome["result"])

    def run_before_each_load(self, source):
        self.browser.call("script.addPreloadScript", functionDeclaration=f"() => {{ {source} }}",
                          contexts=[self.context])

    def key(self, name):
        key = BIDI_KEYS[name]
        self.call("input.performActions", actions=[
            {"type": "key", "id": "keyboard",
             "actions": [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}])

    def click(self, x, y):
        self.call("input.performActions", actions=[
            {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
             "actions": [{"type": "pointerMove", "x": round(x), "y": round(y)},
                         {"type": "pointerDown", "button": 0},
                         {"type": "pointerUp", "button": 0}]}])

    def set_viewport(self, width, height, scale=1, mobile=False):
        # Firefox has no mobile emulation: a phone's shape and pixel ratio only.
        if width is None:
            self.call("browsingContext.setViewport", viewport=None, devicePixelRatio=None)
        else:
            self.call("browsingContext.setViewport", viewport={"width": width, "height": height},
                      devicePixelRatio=scale)

    def set_offline(self):
        self.browser.call("emulation.setNetworkConditions", networkConditions={"type": "offline"},
                          contexts=[self.context])

    def set_cache_disabled(self, disabled):
        self.browser.call("network.setCacheBehavior", cacheBehavior="bypass" if disabled else "default",
                          contexts=[self.context])

    def screenshot(self, box=None):
        params = {"origin": "viewport"}
        if box:
            x, y, width, height = box
            params["clip"] = {"type": "box", "x": x, "y": y, "width": width, "height": height}
        data = self.call("browsingContext.captureScreenshot", **params)["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")


ENGINES = {"chromium": Chromium, "firefox": Firefox}
