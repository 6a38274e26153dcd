"""Headless Chromium driven over the DevTools protocol, for the page's tests and benchmark.

Needs Debian's python3-websocket; the browser is started with a private profile and stopped
when the session ends.
"""

import base64
import json
import os
import shutil
import struct
import subprocess
import tempfile
import time
import urllib.request
import zlib

import websocket  # Debian's python3-websocket

START_TIMEOUT_SECONDS = 20
REPLY_TIMEOUT_SECONDS = 30


class Browser:
    """One Chromium with one page, closed on exit from a `with` block: headless, or with
    `shown_with` the options of a browser shown on the display of its environment; the page
    opened first is `url`."""

    def __init__(self, chromium, width, height, shown_with=None, url="about:blank"):
        self._profile = tempfile.mkdtemp(prefix="monozero-page-")
        # Chromium refuses to start its sandbox as root; anyone else keeps it.
        sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
        how = ["--headless=new"] if shown_with is None else list(shown_with)
        self._process = subprocess.Popen(
            [chromium] + how + ["--disable-gpu"] + sandbox +
            ["--no-first-run", "--no-default-browser-check", "--disable-extensions",
             "--remote-debugging-port=0", "--remote-allow-origins=*",
             "--user-data-dir=" + self._profile, "--window-size=%d,%d" % (width, height),
             url],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._socket = None
        self._next_id = 0
        self.events = []  # every event that arrived while a call awaited its reply
        try:
            port = self._wait_for_port()
            self._socket = websocket.create_connection(
                self._page_socket_url(port), timeout=REPLY_TIMEOUT_SECONDS,
                suppress_origin=True)
            self.send("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": 1,
                       "mobile": False})
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self._socket is not None:
            self._socket.close()
            self._socket = None
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)

    def _wait_for_port(self):
        marker = os.path.join(self._profile, "DevToolsActivePort")
        deadline = time.monotonic() + START_TIMEOUT_SECONDS
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise RuntimeError("Chromium ended at start")
            if os.path.exists(marker):
                with open(marker, encoding="ascii") as lines:
                    first = lines.readline().strip()
                if first:
                    return int(first)
            time.sleep(0.05)
        raise RuntimeError("Chromium did not open its DevTools port")

    @staticmethod
    def _page_socket_url(port):
        deadline = time.monotonic() + START_TIMEOUT_SECONDS
        while time.monotonic() < deadline:
            with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as reply:
                targets = json.load(reply)
            pages = [t for t in targets if t.get("type") == "page"]
            if pages:
                return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.05)
        raise RuntimeError("Chromium shows no page")

    def send(self, method, params=None):
        """Calls a DevTools method and returns its result; events in between go to `events`."""
        self._next_id += 1
        call_id = self._next_id
        self._socket.send(json.dumps({"id": call_id, "method": method, "params": params or {}}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("id") == call_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        """The expression's value; with await_promise, the value its promise resolves to."""
        result = self.send("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True,
                            "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise RuntimeError("the page failed: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def open(self, url):
        self.send("Page.enable")
        self.send("Page.navigate", {"url": url})

    def wait_until(self, expression, timeout_seconds=15, poll_seconds=0.02):
        """Polls a page expression until it is true; the test's own loop, not the page's."""
        deadline = time.monotonic() + timeout_seconds
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(poll_seconds)
        raise RuntimeError("the page never got to: " + expression)

    def key(self, key, code="", modifiers=0, text=None):
        """One press and release of a key, as real key events reach the page."""
        down = {"type": "keyDown", "key": key, "code": code, "modifiers": modifiers}
        if text is not None:
            down["text"] = text
            down["unmodifiedText"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent",
                  {"type": "keyUp", "key": key, "code": code, "modifiers": modifiers})

    def click(self, x, y):
        """A press and release of the left mouse button at a point of the page."""
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent",
                      {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def element_box(self, element_id):
        return self.evaluate(
            "(() => { const r = document.getElementById('%s').getBoundingClientRect();"
            " return [r.x, r.y, r.width, r.height]; })()" % element_id)

    def screenshot(self, box):
        """The pixels of the box as (width, height, RGB bytes)."""
        x, y, width, height = box
        shot = self.send("Page.captureScreenshot",
                         {"format": "png",
                          "clip": {"x": x, "y": y, "width": width, "height": height,
                                   "scale": 1}})
        return decode_png(base64.b64decode(shot["data"]))

    def task_seconds(self):
        """The main thread's busy time so far (Performance.getMetrics' TaskDuration)."""
        self.send("Performance.enable")
        metrics = self.send("Performance.getMetrics")["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def decode_png(data):
    """An 8-bit RGB or RGBA PNG, not interlaced, as (width, height, RGB bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at = 8
    compressed = b""
    width = height = 0
    channels = 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError("a PNG form this reader does not know")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                nearest = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                row[i] = (row[i] + nearest) & 0xFF
        rows.append(row)
        previous = row
    rgb = bytearray()
    for row in rows:
        if channels == 3:
            rgb += row
        else:
            for i in range(0, stride, 4):
                rgb += row[i:i + 3]
    return width, height, bytes(rgb)
