"""The page in headless Chromium, opened from the disk.

  page_check.py --chromium CHROMIUM --page INDEX_HTML play --script S --clock C
                --reference NODE PAGE_REFERENCE_JS --work DIR
      Types the script's key events into the page and, at each shot, compares every pixel of
      the canvas's source picture with the scripted platform's picture (page_reference).
  page_check.py --chromium CHROMIUM --page INDEX_HTML idle
      The page's main-thread time over 10 s at a prompt must stay under 5 ms.

Exits 0 when the page passes, 1 when it fails, 77 when the browser cannot be driven here.
"""

import argparse
import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # pylint: disable=wrong-import-position
from page_session import AWAITING_KEY, ENDED, page_url  # pylint: disable=wrong-import-position

PICTURE_WIDTH = 640
PICTURE_HEIGHT = 200
# The canvas at 640x480 device pixels: whole factors 1 and 2, then a smooth 1.2 vertically.
VIEWPORT_WIDTH = 640
VIEWPORT_HEIGHT = 600
# A sample at a source pixel's centre shows that pixel's colour exactly in headless Chromium;
# the margin only absorbs rounding in another browser's colour pipeline.
CHANNEL_TOLERANCE = 8
IDLE_SECONDS = 10
IDLE_LIMIT_SECONDS = 0.005
SETTLE_SECONDS = 3

MODIFIER_BITS = {"alt": 1, "ctrl": 2, "shift": 8}


def read_ppm(path):
    magic, size, _, pixels = pathlib.Path(path).read_bytes().split(b"\n", 3)
    if magic != b"P6" or size != b"%d %d" % (PICTURE_WIDTH, PICTURE_HEIGHT):
        raise ValueError("%s is not a 640x200 picture" % path)
    return pixels


def compare(shot, expected):
    """The source pixels whose colour on the canvas differs from the expected picture."""
    width, height, rgb = shot
    wrong = []
    for y in range(PICTURE_HEIGHT):
        sample_y = int((y + 0.5) * height / PICTURE_HEIGHT)
        for x in range(PICTURE_WIDTH):
            sample_x = int((x + 0.5) * width / PICTURE_WIDTH)
            at = (sample_y * width + sample_x) * 3
            want = (y * PICTURE_WIDTH + x) * 3
            if any(abs(rgb[at + c] - expected[want + c]) > CHANNEL_TOLERANCE for c in range(3)):
                wrong.append((x, y, tuple(rgb[at:at + 3]), tuple(expected[want:want + 3])))
    return wrong


def write_ppm(path, shot):
    width, height, rgb = shot
    pathlib.Path(path).write_bytes(b"P6\n%d %d\n255\n" % (width, height) + rgb)


def play(browser, args):
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    for old in work.glob("*.ppm"):
        old.unlink()
    subprocess.run(args.reference + [args.script, args.clock, str(work)], check=True)

    browser.open(page_url(args.page, args.clock))
    failures = 0
    shots = 0
    sent = 0  # the key events sent to the game, which it must have been given at a shot
    for number, line in enumerate(pathlib.Path(args.script).read_text().splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        verb, _, rest = line.partition(" ")
        if verb == "type":
            for character in rest:
                browser.key(character, text=character)
            sent += len(rest)
        elif verb == "touch":
            # A tap on the screen, then text from the on-screen keyboard.
            browser.evaluate("document.getElementById('screen').click()")
            browser.send("Input.insertText", {"text": rest})
            sent += len(rest)
        elif verb == "key":
            words = rest.split()
            modifiers = sum(MODIFIER_BITS[w] for w in words[2:])
            text = "\r" if words[0] == "Enter" else None
            browser.key(words[0], words[1], modifiers, text)
            sent += 1
        elif verb == "shot":
            browser.wait_until("((%s) || (%s)) && window.monozeroPage.keyEventsPassed() === %d"
                               % (AWAITING_KEY, ENDED, sent))
            shot = browser.screenshot(browser.element_box("screen"))
            wrong = compare(shot, read_ppm(work / (rest + ".ppm")))
            shots += 1
            if wrong:
                failures += 1
                write_ppm(work / (rest + "-page.ppm"), shot)
                print("shot %s (line %d): %d source pixels differ, first %s"
                      % (rest, number, len(wrong), wrong[:5]))
            else:
                print("shot %s: all %d source pixels match"
                      % (rest, PICTURE_WIDTH * PICTURE_HEIGHT))
        elif verb == "restart":
            browser.wait_until(ENDED)
            if browser.evaluate("document.getElementById('play-again').hidden"):
                print("the game ended, but the page offers no new game")
                return 1
            # The offer is focused: Enter on it starts the game again.
            browser.key("Enter", "Enter", 0, "\r")
        else:
            print("line %d of the script is not a step" % number)
            return 1
    if shots == 0:
        print("the script takes no shot")
        return 1
    # Nothing is fetched from elsewhere: every resource is the page's own file (or inline).
    fetched = browser.evaluate(
        "performance.getEntriesByType('resource').map((entry) => entry.name)")
    foreign = [name for name in fetched if not name.startswith(("file:", "data:", "blob:"))]
    if foreign:
        print("the page fetched from elsewhere: %s" % foreign)
        return 1
    return 1 if failures else 0


def idle(browser, args):
    browser.open(page_url(args.page))
    browser.wait_until(AWAITING_KEY)
    # The seconds after loading belong to the load: the engine finishes compiling and collects
    # the embedded program's text.
    time.sleep(SETTLE_SECONDS)
    before = browser.task_seconds()
    time.sleep(IDLE_SECONDS)
    spent = browser.task_seconds() - before
    print("main-thread task time over %d s at a prompt: %.2f ms (limit %.0f ms)"
          % (IDLE_SECONDS, spent * 1000, IDLE_LIMIT_SECONDS * 1000))
    return 0 if spent < IDLE_LIMIT_SECONDS else 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--page", required=True)
    commands = parser.add_subparsers(dest="command", required=True)
    play_parser = commands.add_parser("play")
    play_parser.add_argument("--script", required=True)
    play_parser.add_argument("--clock", required=True)
    play_parser.add_argument("--reference", nargs="+", required=True)
    play_parser.add_argument("--work", required=True)
    commands.add_parser("idle")
    args = parser.parse_args()

    check = play if args.command == "play" else idle
    return page_session.run(args.chromium, VIEWPORT_WIDTH, VIEWPORT_HEIGHT,
                            lambda browser: check(browser, args))


if __name__ == "__main__":
    sys.exit(main())
