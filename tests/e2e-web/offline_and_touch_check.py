"""The page served from a web host, offline, and on a phone, in headless Chromium.

  offline_and_touch_check.py --chromium CHROMIUM --web-dir DIR offline --script S --clock C
                             --reference NODE PAGE_REFERENCE_JS --work DIR
      Serves the page's folder with `python3 -m http.server` on 127.0.0.1: the page registers
      its service worker, which drops a stale cache of the page's; Chromium finds nothing that
      keeps the page from being installed; then, with the server stopped and the network off,
      a reload reaches the first prompt and plays the script, each shot compared pixel for
      pixel with the scripted platform's picture.
      The manifest the browser read asks for landscape.
  offline_and_touch_check.py --chromium CHROMIUM --web-dir DIR touch --script S --clock C
                             --reference NODE PAGE_REFERENCE_JS --work DIR
      At 390x844 (mobile, touch on) the screen is at the top, at least 360 CSS px wide, with
      the key pad under it, the word on turning the phone between them, every key and button
      at least 44 CSS px each way, and no keyboard note; the script's taps on the pad
      (Input.dispatchTouchEvent) play a whole game, each shot compared, and at its end the
      pad's Enter presses the offer to play again, focused, for a second game; turned to
      landscape, the screen takes the height and the pad sits beside it, and on a small phone
      (320x568) both ways the keys still fit, each still as large.
  offline_and_touch_check.py --chromium CHROMIUM --web-dir DIR pad-keys
      Each key of the pad, found by its label, gives the game the key the label names, with
      the code a keyboard sends with it.
  offline_and_touch_check.py --chromium CHROMIUM --web-dir DIR sharpness --script S --clock C
                             --reference NODE PAGE_REFERENCE_JS --work DIR
      At the script's first table, on phones both ways at 2, 2.625 and 3 device pixels a CSS
      pixel, screenshots of the canvas show each source pixel's exact colour at its centre,
      and every one-pixel line of the picture with a core at its full colour and at most one
      partial device pixel on each side.
  offline_and_touch_check.py --chromium CHROMIUM --web-dir DIR from-disk
      Opened from the disk, the page plays to its first prompt with no error in its console
      and no service worker.

A script is page_check.py's, with one more step, `tap LABEL...`: a tap on the key of the pad
that shows each label; played by touch, `restart` is a tap on the pad's Enter.

Exits 0 when the page passes, 1 when it fails, 77 when the browser cannot be driven here.
"""

import argparse
import base64
import json
import os
import pathlib
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import line_sharpness  # pylint: disable=wrong-import-position
import page_check  # pylint: disable=wrong-import-position
import page_session  # pylint: disable=wrong-import-position

PHONE_WIDTH = 390
PHONE_HEIGHT = 844
# Five device pixels per CSS pixel: the canvas is then three times the picture's width and a
# little more, and its pixels are read in the page, which is quicker here than decoding a
# screenshot that large. The phones' own scales are the sharpness check's.
PHONE_PIXEL_RATIO = 5
NARROWEST_SCREEN = 360
# The layout at the phone's size turned, and on a small phone both ways.
LAYOUT_SIZES = ((PHONE_HEIGHT, PHONE_WIDTH), (320, 568), (568, 320))
SMALLEST_KEY = 44
HINT_HEIGHT = 640  # the shortest phone with room for the word on turning it
SERVER_START_SECONDS = 10
AWAITING_KEY = page_session.AWAITING_KEY
ENDED = page_session.ENDED
ORIENTATION = "landscape"

# Each label of the pad, as a player reads it, with the key and code a keyboard sends for it.
PAD_LABELS = {str(digit): (str(digit), "Digit%d" % digit) for digit in range(10)}
PAD_LABELS.update({letter: (letter, "Key" + letter) for letter in "FSTOEYN"})
PAD_LABELS.update({
    ".": (".", "Period"),
    "\u2212": ("-", "Minus"),
    "\u232b": ("Backspace", "Backspace"),
    "\u21b5": ("Enter", "Enter"),
    "\u25c0": ("ArrowLeft", "ArrowLeft"),
    "\u25b6": ("ArrowRight", "ArrowRight"),
})
ENTER_LABEL = "\u21b5"

# The scales of phones, and phones both ways: a common one and a small one.
SHARPNESS_RATIOS = (2, 2.625, 3)
SHARPNESS_SIZES = ((390, 844), (844, 390), (360, 740), (740, 360))
SHARPNESS_SHOT = "first-table"
MOST_PARTIAL_PIXELS = 1


def script_lines(args):
    return pathlib.Path(args.script).read_text(encoding="utf-8").splitlines()


def reference_pictures(args, work):
    """Runs page_reference on the script, with each tap written as the key event it sends."""
    lines = []
    for line in script_lines(args):
        if line.startswith("tap "):
            lines += ["key %s %s" % PAD_LABELS[label] for label in line.split()[1:]]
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


# The shown buttons of the pad by the text a player sees on them.
PAD_BUTTONS = ("[...document.querySelectorAll('#keypad button')]"
               ".filter((b) => b.getClientRects().length > 0)")


def tap(browser, label):
    """A finger on the middle of the one key of the pad that shows the label."""
    found = browser.evaluate(
        "(() => { const b = %s.filter((b) => b.innerText.trim() === %s);"
        " if (b.length !== 1) return b.length; const r = b[0].getBoundingClientRect();"
        " return [r.x, r.y, r.width, r.height]; })()" % (PAD_BUTTONS, json.dumps(label)))
    if not isinstance(found, list):
        raise RuntimeError("the pad shows %d keys labelled %s" % (found, label))
    x, y, width, height = found
    point = {"x": x + width / 2, "y": y + height / 2}
    browser.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    browser.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def play(browser, args, work, scale=1, last_shot=None, by_touch=False):
    """Plays the script on the page already open, up to the shot named last_shot if one is,
    and by_touch, playing again through the pad's Enter; returns the number of failed shots
    and of faults at the game's end."""
    failures = 0
    sent = 0
    for number, line in enumerate(script_lines(args), 1):
        if not line or line.startswith("#"):
            continue
        verb, _, rest = line.partition(" ")
        if verb == "tap":
            for label in rest.split():
                tap(browser, label)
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
            if rest == last_shot:
                return failures
        elif verb == "touch":
            browser.evaluate("document.getElementById('screen').click()")
            browser.send("Input.insertText", {"text": rest})
            sent += len(rest)
        elif verb == "restart" and by_touch:
            browser.wait_until(ENDED)
            faults = end_problems(browser)
            for fault in faults:
                print("at the game's end: %s" % fault)
            failures += len(faults)
            tap(browser, ENTER_LABEL)
            try:
                browser.wait_until("!(%s) && (%s)" % (ENDED, AWAITING_KEY))
            except RuntimeError:
                print("at the game's end the pad's Enter started no new game")
                return failures + 1
            print("at the game's end the pad's Enter started a new game")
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
        manifest = json.loads(browser.send("Page.getAppManifest")["data"])
        if manifest.get("orientation") != ORIENTATION:
            print("the manifest asks for the orientation %r, not %r"
                  % (manifest.get("orientation"), ORIENTATION))
            return 1
        print("the manifest asks for %s" % ORIENTATION)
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


def set_phone(browser, width, height, ratio=PHONE_PIXEL_RATIO):
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": ratio,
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
         " buttons: [...document.querySelectorAll('#bar button')]"
         ".filter((b) => b.getClientRects().length > 0).map((b) => [b.innerText, ...box(b)]),"
         " hint: document.getElementById('turn-hint').getClientRects().length > 0 ?"
         " box(document.getElementById('turn-hint')) : null,"
         " bar: box(document.getElementById('bar')),"
         " note: document.getElementById('keys-note').getClientRects().length > 0 }; })()")


def small_buttons(buttons):
    """The page's buttons, as [label, x, y, width, height], smaller than a fingertip."""
    return ["%s %.0fx%.0f" % (label, width, height) for label, _, _, width, height in buttons
            if width < SMALLEST_KEY or height < SMALLEST_KEY]


def end_problems(browser):
    """What keeps the pad's Enter from taking up the offer to play again at the game's end."""
    problems = []
    offer = browser.evaluate(
        "(() => { const b = document.getElementById('play-again-button');"
        " const r = b.getBoundingClientRect();"
        " return [b.getClientRects().length > 0, document.activeElement === b,"
        " [b.innerText, r.x, r.y, r.width, r.height]]; })()")
    shown, focused, button = offer
    if not shown:
        problems.append("no offer to play again")
    if not focused:
        problems.append("the offer to play again is not focused")
    problems += ["a button smaller than %d px: %s" % (SMALLEST_KEY, small)
                 for small in small_buttons([button])]
    if not problems:
        print("at the game's end: the offer %r, %.0fx%.0f px, focused"
              % (button[0], button[3], button[4]))
    return problems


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
    if not boxes["buttons"]:
        problems.append("the page shows no button of its own")
    problems += ["a button smaller than %d px: %s" % (SMALLEST_KEY, small)
                 for small in small_buttons(boxes["buttons"])]
    outside = [k for k in boxes["keys"] if k[0] < 0 or k[1] < 0 or k[0] + k[2] > width + 0.5
               or k[1] + k[3] > height + 0.5]
    if outside:
        problems.append("%d keys off the page" % len(outside))
    if portrait:
        if sw < min(NARROWEST_SCREEN, width) or sy > 1 or sw < width - 1:
            problems.append("the screen is not at the top at full width: %s" % boxes["screen"])
        if py < sy + sh - 0.5:
            problems.append("the pad is not under the screen")
        hint = boxes["hint"]
        bar = boxes["bar"]
        first_key = min(k[1] for k in boxes["keys"]) if boxes["keys"] else height
        if hint is None and height >= HINT_HEIGHT:
            problems.append("no word on turning the phone")
        elif hint is not None and (hint[1] < bar[1] + bar[3] - 0.5 or
                                   hint[1] + hint[3] > first_key + 0.5):
            problems.append("the word on turning the phone %s is not between the bar %s and"
                            " the keys (from %.1f)" % (hint, bar, first_key))
    elif boxes["hint"] is not None:
        problems.append("the word on turning the phone is shown in landscape")
    if not portrait and (px < sx + sw - 0.5 or (sh < height - 1 and sw < px - 1)):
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
    browser.open(page_session.page_url(os.path.join(args.web_dir, "index.html"), args.clock))
    browser.wait_until(AWAITING_KEY)
    problems = layout_problems(browser.evaluate(BOXES), PHONE_WIDTH, PHONE_HEIGHT, True)
    for problem in problems:
        print("portrait %dx%d: %s" % (PHONE_WIDTH, PHONE_HEIGHT, problem))
    if not problems:
        print("portrait %dx%d: the screen at the top, %.0f px wide, the pad under it"
              % (PHONE_WIDTH, PHONE_HEIGHT, browser.element_box("screen")[2]))
    failures = play(browser, args, work, PHONE_PIXEL_RATIO, by_touch=True)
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


def pad_keys(browser, args):
    """Taps every label of the pad at the first prompt, Enter last, and reads which key the
    game was given for each."""
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    set_phone(browser, PHONE_WIDTH, PHONE_HEIGHT)
    browser.open(page_session.page_url(os.path.join(args.web_dir, "index.html")))
    browser.wait_until(AWAITING_KEY)
    faults = []
    shown = browser.evaluate("%s.map((b) => b.innerText.trim())" % PAD_BUTTONS)
    unknown = sorted(set(shown) - set(PAD_LABELS))
    missing = sorted(set(PAD_LABELS) - set(shown))
    if unknown or missing:
        faults.append("the pad shows labels %s it should not, lacks %s" % (unknown, missing))
    labels = sorted(set(PAD_LABELS) & set(shown), key=lambda label: label == ENTER_LABEL)
    for sent, label in enumerate(labels, 1):
        tap(browser, label)
        browser.wait_until("%s === %d" % (page_session.PASSED, sent))
        given = tuple(browser.evaluate("window.monozeroPage.keysPassed().slice(-1)[0]"))
        if given != PAD_LABELS[label]:
            faults.append("the key labelled %s gave the game %s, not %s"
                          % (label, given, PAD_LABELS[label]))
    for fault in faults:
        print(fault)
    print("pad: %d keys tapped by their labels, %d faults" % (len(labels), len(faults)))
    return 1 if faults or not labels else 0


def sharpness(browser, args):
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    reference_pictures(args, work)
    picture = page_check.read_ppm(work / (SHARPNESS_SHOT + ".ppm"))
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    width, height = SHARPNESS_SIZES[0]
    set_phone(browser, width, height, SHARPNESS_RATIOS[0])
    browser.open(page_session.page_url(os.path.join(args.web_dir, "index.html"), args.clock))
    browser.wait_until(AWAITING_KEY)
    failures = play(browser, args, work, SHARPNESS_RATIOS[0], last_shot=SHARPNESS_SHOT)
    # Each step changes the page's size, so that the page hears of the new scale at once
    # (the emulation tells a page of a new scale alone only at its next resize).
    for ratio in SHARPNESS_RATIOS:
        for width, height in SHARPNESS_SIZES:
            # The page lays itself out again on the resize event, which comes after the new
            # size can be read: a listener added after the page's hears it once that is done.
            # (The first step keeps the size the game was played at: no event comes.)
            unchanged = "true" if (width, height, ratio) == (SHARPNESS_SIZES[0] +
                                                            (SHARPNESS_RATIOS[0],)) else "false"
            browser.evaluate("window.resizeHeard = %s; window.addEventListener('resize',"
                             " () => { window.resizeHeard = true; }, { once: true }); 0"
                             % unchanged)
            set_phone(browser, width, height, ratio)
            browser.wait_until(
                "(() => { const c = document.getElementById('screen');"
                " return window.resizeHeard && window.innerWidth === %d &&"
                " window.devicePixelRatio === %s &&"
                " c.width === Math.round(parseFloat(c.style.width) * %s); })()"
                % (width, ratio, ratio))
            canvas = browser.evaluate("[document.getElementById('screen').width,"
                                      " document.getElementById('screen').height]")
            box = browser.element_box("screen")
            shot = browser.screenshot(box)
            name = "%dx%d at %g" % (width, height, ratio)
            if list(shot[:2]) != canvas:
                print("%s: the screenshot is %dx%d device px, the canvas %dx%d"
                      % (name, shot[0], shot[1], canvas[0], canvas[1]))
                failures += 1
                continue
            wrong = page_check.compare(shot, picture)
            if wrong:
                failures += 1
                print("%s: %d source pixels differ at their centres, first %s"
                      % (name, len(wrong), wrong[:5]))
            figures = line_sharpness.measure(
                picture, (page_check.PICTURE_WIDTH, page_check.PICTURE_HEIGHT), shot)
            for kind, figure in figures.items():
                verdict = ""
                if figure["lines"] == 0 or figure["core"] < line_sharpness.FULL or \
                        figure["spread"] > MOST_PARTIAL_PIXELS:
                    failures += 1
                    verdict = " (want a core of %d, at most %d)" % (line_sharpness.FULL,
                                                                   MOST_PARTIAL_PIXELS)
                    page_check.write_ppm(work / ("%dx%d-%g.ppm" % (width, height, ratio)), shot)
                print("%s, canvas %dx%d: %d %s line pixels, the dimmest core %d, at most %d"
                      " partial px a side%s" % (name, canvas[0], canvas[1], figure["lines"],
                                                kind, figure["core"], figure["spread"], verdict))
    return 1 if failures else 0


def from_disk(browser, args):
    browser.send("Runtime.enable")
    browser.send("Log.enable")
    browser.open(page_session.page_url(os.path.join(args.web_dir, "index.html")))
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
    for name in ("offline", "touch", "sharpness"):
        command = commands.add_parser(name)
        command.add_argument("--script", required=True)
        command.add_argument("--clock", required=True)
        command.add_argument("--reference", nargs="+", required=True)
        command.add_argument("--work", required=True)
    commands.add_parser("from-disk")
    commands.add_parser("pad-keys")
    args = parser.parse_args()

    run = {"offline": offline, "touch": touch, "sharpness": sharpness, "pad-keys": pad_keys,
           "from-disk": from_disk}[args.command]
    return page_session.run(args.chromium, page_check.VIEWPORT_WIDTH, page_check.VIEWPORT_HEIGHT,
                            lambda browser: run(browser, args))


if __name__ == "__main__":
    sys.exit(main())
