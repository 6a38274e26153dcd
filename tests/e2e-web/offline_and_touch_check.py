"""The page served from a web host, offline, and on a phone, in headless Chromium.

  offline_and_touch_check.py --chromium CHROMIUM --web-dir DIR offline --script S --clock C
                             --reference NODE PAGE_REFERENCE_JS --work DIR
      Serves the page's folder with `python3 -m http.server` on 127.0.0.1: the page registers
      its service worker, which drops a stale cache of the page's; Chromium finds nothing that
      keeps the page from being installed; then, with the server stopped and the network off,
      a reload reaches the first prompt and plays the script, each shot compared pixel for
      pixel with the scripted platform's picture.
  offline_and_touch_check.py --chromium CHROMIUM --web-dir DIR touch --script S --clock C
                             --reference NODE PAGE_REFERENCE_JS --work DIR
      At 390x844 (mobile, touch on) the screen is at the top, at least 360 CSS px wide, with
      the key pad under it, every key at least 44 CSS px each way, and no keyboard note; the
      script's taps on the pad (Input.dispatchTouchEvent) play a whole game, each shot
      compared; turned to landscape, the screen takes the height and the pad sits beside it,
      and on a small phone (320x568) both ways the keys still fit, each still as large.
  offline_and_touch_check.py --chromium CHROMIUM --web-dir DIR from-disk
      Opened from the disk, the page plays to its first prompt with no error in its console
      and no service worker.

A script is page_check.py's, with one more step, `tap KEY...`: a tap on each named key of
the pad (a character, or Enter, Backspace, ArrowLeft, ArrowRight).

Exits 0 when the page passes, 1 when it fails, 77 when the browser cannot be driven here.
"""

import argparse
import base64
import os
import pathlib
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_check  # pylint: disable=wrong-import-position

SKIP = 77
devtools = None  # the DevTools client, imported once the arguments are read
PHONE_WIDTH = 390
PHONE_HEIGHT = 844
# Five device pixels per CSS pixel: the canvas is then three times the picture's width less a
# little, which the page enlarges by whole factors, so that every source pixel keeps its exact
# colour at its centre. (At a phone's usual 3, the smooth last step of the enlargement blends
# the edges of a fifth of the columns, and at 4 still by a few levels.)
PHONE_PIXEL_RATIO = 5
NARROWEST_SCREEN = 360
# The layout at the phone's size turned, and on a small phone both ways.
LAYOUT_SIZES = ((PHONE_HEIGHT, PHONE_WIDTH), (320, 568), (568, 320))
SMALLEST_KEY = 44
SERVER_START_SECONDS = 10
AWAITING_KEY = page_check.AWAITING_KEY
ENDED = page_check.ENDED

# The code each key of the pad sends with it, as a keyboard sends it.
NAMED_KEYS = {"Enter", "Backspace", "ArrowLeft", "ArrowRight"}
CHARACTER_CODES = {".": "Period", "-": "Minus"}


def code_of(key):
    if key in NAMED_KEYS:
        return key
    if key.isdigit():
        return "Digit" + key
    if key.isalpha():
        return "Key" + key.upper()
    return CHARACTER_CODES[key]


def reference_pictures(args, work):
    """Runs page_reference on the script, with each tap written as the key event it sends."""
    lines = []
    for line in pathlib.Path(args.script).read_text().splitlines():
        if line.startswith("tap "):
            lines += ["key %s %s" % (key, code_of(key)) for key in line.split()[1:]]
        else:
            lines.append(line)
    script = work / "reference.script"
    script.write_text("\n".join(lines) + "\n")
    for old in work.glob("*.ppm"):
        old.unlink()
    subprocess.run(args.reference + [str(script), args.clock, str(work)], check=True)


def evaluate_async(browser, expression):
    result = browser.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                               "returnByValue": True})
    if "exceptionDetails" in result:
        raise RuntimeError("the page failed: %s" % result["exceptionDetails"])
    return result["result"].get("value")


def canvas_shot(browser, scale):
    """The canvas as page_check.compare reads it: a screenshot at 1 device pixel per CSS
    pixel; at a larger scale, where a screenshot is too slow to decode here, the canvas's own
    pixels at the centre of each source pixel, read in the page."""
    if scale == 1:
        return browser.screenshot(browser.element_box("screen"))
    samples = browser.evaluate("""(() => {
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let picked = '';
        for (let y = 0; y < %(h)d; y += 1) {
          const row = Math.floor((y + 0.5) * canvas.height / %(h)d);
          for (let x = 0; x < %(w)d; x += 1) {
            const at = (row * canvas.width + Math.floor((x + 0.5) * canvas.width / %(w)d)) * 4;
            picked += String.fromCharCode(data[at], data[at + 1], data[at + 2]);
          }
        }
        return btoa(picked);
      })()""" % {"w": page_check.PICTURE_WIDTH, "h": page_check.PICTURE_HEIGHT})
    return page_check.PICTURE_WIDTH, page_check.PICTURE_HEIGHT, base64.b64decode(samples)


def tap(browser, key):
    x, y, width, height = browser.evaluate(
        "(() => { const b = document.querySelector('#keypad button[data-key=\"%s\"]');"
        " if (!b) return null; const r = b.getBoundingClientRect();"
        " return [r.x, r.y, r.width, r.height]; })()" % key) or (None,) * 4
    if x is None:
        raise RuntimeError("the pad has no key %s" % key)
    point = {"x": x + width / 2, "y": y + height / 2}
    browser.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    browser.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def play(browser, args, work, scale=1):
    """Plays the script on the page already open; returns the number of failed shots."""
    failures = 0
    sent = 0
    for number, line in enumerate(pathlib.Path(args.script).read_text().splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        verb, _, rest = line.partition(" ")
        if verb == "tap":
            for key in rest.split():
                tap(browser, key)
                sent += 1
                # A tap is a gesture the browser recognises in its own time: one at a time.
                browser.wait_until("window.monozeroPage.keyEventsPassed() === %d" % sent)
        elif verb == "type":
            for character in rest:
                browser.key(character, text=character)
            sent += len(rest)
        elif verb == "key":
            words = rest.split()
            modifiers = sum(page_check.MODIFIER_BITS[w] for w in words[2:])
            browser.key(words[0], words[1], modifiers, "\r" if words[0] == "Enter" else None)
            sent += 1
        elif verb == "shot":
            browser.wait_until("((%s) || (%s)) && window.monozeroPage.keyEventsPassed() === %d"
                               % (AWAITING_KEY, ENDED, sent))
            shot = canvas_shot(browser, scale)
            wrong = page_check.compare(shot, page_check.read_ppm(work / (rest + ".ppm")))
            if wrong:
                failures += 1
                page_check.write_ppm(work / (rest + "-page.ppm"), shot)
                print("shot %s (line %d): %d source pixels differ, first %s"
                      % (rest, number, len(wrong), wrong[:5]))
            else:
                print("shot %s: all %d source pixels match"
                      % (rest, page_check.PICTURE_WIDTH * page_check.PICTURE_HEIGHT))
        elif verb == "touch":
            browser.evaluate("document.getElementById('screen').click()")
            browser.send("Input.insertText", {"text": rest})
            sent += len(rest)
        elif verb == "restart":
            browser.wait_until(ENDED)
            browser.key("Enter", "Enter", 0, "\r")  # on the offer to play again, focused
        else:
            raise RuntimeError("line %d of the script is not a step" % number)
    return failures


class Server:
    """`python3 -m http.server` on 127.0.0.1 at a free port, serving one folder."""

    def __init__(self, folder):
        self._process = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
             "--directory", folder],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        deadline = time.monotonic() + SERVER_START_SECONDS
        self.port = None
        while self.port is None and time.monotonic() < deadline:
            found = re.search(r"port (\d+)", self._process.stdout.readline())
            if found:
                self.port = int(found.group(1))
        if self.port is None:
            self.stop()
            raise RuntimeError("the web server did not start")

    def stop(self):
        if self._process.poll() is None:
            self._process.terminate()
            self._process.wait(timeout=10)


def offline(browser, args):
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    reference_pictures(args, work)
    server = Server(args.web_dir)
    try:
        origin = "http://127.0.0.1:%d" % server.port
        # Chromium's own cache would hide a page that only seems to play offline.
        browser.send("Network.enable")
        browser.send("Network.setCacheDisabled", {"cacheDisabled": True})
        # A cache of an earlier build, left on the origin before the page's worker runs.
        browser.open(origin + "/manifest.webmanifest")
        browser.wait_until("document.readyState === 'complete'")
        evaluate_async(browser, "caches.open('monozero-earlier').then((cache) =>"
                                " cache.put('index.html', new Response('old')))")
        page = origin + "/index.html?clock=" + args.clock
        browser.open(page)
        browser.wait_until("navigator.serviceWorker.controller !== null", timeout_seconds=30)
        caches = evaluate_async(browser, "caches.keys()")
        if len(caches) != 1 or not caches[0].startswith("monozero-") or \
                caches[0] == "monozero-earlier":
            print("the worker keeps the caches %s, not one of its own" % caches)
            return 1
        kept = evaluate_async(browser, "caches.open('%s').then((cache) => cache.keys())"
                                       ".then((requests) => requests.map((r) => r.url))"
                              % caches[0])
        print("the worker keeps %s: %d files" % (caches[0], len(kept)))
        errors = browser.send("Page.getInstallabilityErrors")["installabilityErrors"]
        if errors:
            print("Chromium would not install the page: %s" % errors)
            return 1
        print("installable: no installability errors")
    finally:
        server.stop()
    browser.send("Network.emulateNetworkConditions",
                 {"offline": True, "latency": 0, "downloadThroughput": -1,
                  "uploadThroughput": -1})
    browser.send("Page.reload", {"ignoreCache": True})
    browser.wait_until(AWAITING_KEY, timeout_seconds=30)
    print("offline, with the server stopped: the reload reached the first prompt")
    failures = play(browser, args, work)
    foreign = [name for name in browser.evaluate(
        "performance.getEntriesByType('resource').map((entry) => entry.name)")
        if not name.startswith((origin + "/", "data:", "blob:"))]
    if foreign:
        print("the page fetched from elsewhere: %s" % foreign)
        return 1
    return 1 if failures else 0


def set_phone(browser, width, height):
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": PHONE_PIXEL_RATIO,
                  "mobile": True,
                  "screenOrientation": {"type": "portraitPrimary" if height > width
                                        else "landscapePrimary",
                                        "angle": 0 if height > width else 90}})


BOXES = ("(() => { const box = (e) => { const r = e.getBoundingClientRect();"
         " return [r.x, r.y, r.width, r.height]; };"
         " return { screen: box(document.getElementById('screen')),"
         " pad: box(document.getElementById('keypad')),"
         " keys: [...document.querySelectorAll('#keypad button')].map(box),"
         " cramped: [...document.querySelectorAll('#keypad button')]"
         ".filter((b) => b.scrollWidth > b.clientWidth + 1).map((b) => b.dataset.key),"
         " note: document.getElementById('keys-note').getClientRects().length > 0 }; })()")


def layout_problems(boxes, width, height, portrait):
    """What is wrong with the layout of the screen and the pad at this size."""
    problems = []
    sx, sy, sw, sh = boxes["screen"]
    px, py, pw, ph = boxes["pad"]
    if boxes["note"]:
        problems.append("the desktop's keyboard note is shown")
    if pw == 0 or not boxes["keys"]:
        problems.append("no key pad")
    small = [k for k in boxes["keys"] if k[2] < SMALLEST_KEY or k[3] < SMALLEST_KEY]
    if small:
        problems.append("%d keys smaller than %d px, first %s" % (len(small), SMALLEST_KEY,
                                                                  small[0]))
    if boxes["cramped"]:
        problems.append("labels wider than their keys: %s" % boxes["cramped"])
    outside = [k for k in boxes["keys"] if k[0] < 0 or k[1] < 0 or k[0] + k[2] > width + 0.5
               or k[1] + k[3] > height + 0.5]
    if outside:
        problems.append("%d keys off the page" % len(outside))
    if portrait:
        if sw < min(NARROWEST_SCREEN, width) or sy > 1 or sw < width - 1:
            problems.append("the screen is not at the top at full width: %s" % boxes["screen"])
        if py < sy + sh - 0.5:
            problems.append("the pad is not under the screen")
    elif px < sx + sw - 0.5 or (sh < height - 1 and sw < px - 1):
        # The pad beside the screen, which takes the height, or where the pad leaves too
        # little room for that, all the width left.
        problems.append("the screen does not take the room beside the pad: screen %s, pad %s"
                        % (boxes["screen"], boxes["pad"]))
    return problems


def touch(browser, args):
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    reference_pictures(args, work)
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    set_phone(browser, PHONE_WIDTH, PHONE_HEIGHT)
    browser.open(page_check.page_url(os.path.join(args.web_dir, "index.html"), args.clock))
    browser.wait_until(AWAITING_KEY)
    problems = layout_problems(browser.evaluate(BOXES), PHONE_WIDTH, PHONE_HEIGHT, True)
    for problem in problems:
        print("portrait %dx%d: %s" % (PHONE_WIDTH, PHONE_HEIGHT, problem))
    if not problems:
        print("portrait %dx%d: the screen at the top, %.0f px wide, the pad under it"
              % (PHONE_WIDTH, PHONE_HEIGHT, browser.element_box("screen")[2]))
    failures = play(browser, args, work, PHONE_PIXEL_RATIO)
    for width, height in LAYOUT_SIZES:
        set_phone(browser, width, height)
        # The page lays the canvas out again on the resize that follows: the largest 4:3 box
        # in its room.
        browser.wait_until("(() => { const c = document.getElementById('screen')"
                           ".getBoundingClientRect(); const s = document.getElementById('stage')"
                           ".getBoundingClientRect(); return window.innerWidth === %d &&"
                           " c.width <= s.width + 0.5 && c.height <= s.height + 0.5 &&"
                           " (s.width - c.width < 2 || s.height - c.height < 2); })()" % width)
        found = layout_problems(browser.evaluate(BOXES), width, height, height > width)
        for problem in found:
            print("%dx%d: %s" % (width, height, problem))
        problems += found
    return 1 if failures or problems else 0


def from_disk(browser, args):
    browser.send("Runtime.enable")
    browser.send("Log.enable")
    browser.open(page_check.page_url(os.path.join(args.web_dir, "index.html")))
    browser.wait_until(AWAITING_KEY)
    time.sleep(1)  # whatever the page would still do after its first prompt
    browser.evaluate("0")  # and the events it caused, received
    failures = 0
    if browser.evaluate("'serviceWorker' in navigator && "
                        "navigator.serviceWorker.controller !== null"):
        print("opened from the disk, the page has a service worker")
        failures += 1
    reported = [event for event in browser.events
                if event["method"] == "Runtime.exceptionThrown" or
                (event["method"] == "Log.entryAdded" and
                 event["params"]["entry"]["level"] == "error") or
                (event["method"] == "Runtime.consoleAPICalled" and
                 event["params"]["type"] == "error")]
    for event in reported:
        print("opened from the disk, the console says: %s" % str(event["params"])[:300])
    if not reported:
        print("opened from the disk: the first prompt, and nothing in the console")
    return 1 if failures or reported else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--web-dir", required=True)
    commands = parser.add_subparsers(dest="command", required=True)
    for name in ("offline", "touch"):
        command = commands.add_parser(name)
        command.add_argument("--script", required=True)
        command.add_argument("--clock", required=True)
        command.add_argument("--reference", nargs="+", required=True)
        command.add_argument("--work", required=True)
    commands.add_parser("from-disk")
    args = parser.parse_args()

    global devtools  # pylint: disable=global-statement
    try:
        import devtools as client  # pylint: disable=import-outside-toplevel
    except ImportError as missing:
        print("cannot drive the browser: %s (python3-websocket)" % missing)
        return SKIP
    devtools = client
    run = {"offline": offline, "touch": touch, "from-disk": from_disk}[args.command]
    with devtools.Browser(args.chromium, page_check.VIEWPORT_WIDTH,
                          page_check.VIEWPORT_HEIGHT) as browser:
        return run(browser, args)


if __name__ == "__main__":
    sys.exit(main())
