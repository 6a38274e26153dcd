"""The page's figures in headless Chromium: what it loads, how soon the first prompt is drawn,
the main thread's time while a prompt waits, and how long the spin shows.

  /usr/bin/python3 bench/web_page_benchmark.py [build-web/web/index.html] [chromium]

Reports figures; it has no targets to pass. Needs Debian's python3-websocket.
"""

import gzip
import os
import pathlib
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "e2e-web"))
import devtools  # noqa: E402  pylint: disable=wrong-import-position

LOADS = 5
SPINS = 5
IDLE_SECONDS = 10
SPIN_FRAMES = 21  # the table held before the turn, then 20 frames of the turn
AWAITING_KEY = "window.monozeroPage && window.monozeroPage.awaitingKey()"


def page_files(page):
    folder = pathlib.Path(page).parent
    return [folder / name for name in ("index.html", "page.js", "page_log.js", "page_focus.js",
                                         "monozero.js")]


def type_line(browser, text):
    for character in text:
        browser.key(character, text=character)
    browser.key("Enter", "Enter", 0, "\r")


def first_prompt_times(browser, url):
    times = []
    for _ in range(LOADS):
        browser.open("about:blank")
        time.sleep(0.2)
        browser.open(url)
        browser.wait_until(AWAITING_KEY)
        times.append(browser.evaluate("window.monozeroPage.frameTimes()[0]"))
    return times


def spin_lengths(browser, url):
    browser.open(url)
    browser.wait_until(AWAITING_KEY)
    type_line(browser, "1")
    type_line(browser, "1000")
    lengths = []
    for spin in range(SPINS):
        browser.wait_until(AWAITING_KEY)
        for answer in ("17", "1", "", "", "", ""):
            type_line(browser, answer)
        browser.wait_until(AWAITING_KEY)
        frames = browser.evaluate("window.monozeroPage.frameTimes()")
        # The table held before the turn, the 20 frames of the turn, the wheel at rest.
        turn = frames[-(SPIN_FRAMES + 1):]
        lengths.append((turn[-1] - turn[0]) / 1000)
        if spin + 1 < SPINS:
            type_line(browser, "y")
    return lengths


def idle_milliseconds(browser, url):
    """The task time of the first 10 s at the first prompt, and of the next 10 s."""
    browser.open(url)
    browser.wait_until(AWAITING_KEY)
    spent = []
    before = browser.task_seconds()
    for _ in range(2):
        time.sleep(IDLE_SECONDS)
        after = browser.task_seconds()
        spent.append((after - before) * 1000)
        before = after
    return spent


def main():
    page = sys.argv[1] if len(sys.argv) > 1 else "build-web/web/index.html"
    chromium = sys.argv[2] if len(sys.argv) > 2 else "chromium"
    url = pathlib.Path(page).resolve().as_uri()

    total = 0
    compressed = 0
    print("| file | bytes | gzip -9 |")
    print("|---|---:|---:|")
    for file in page_files(page):
        data = file.read_bytes()
        packed = len(gzip.compress(data, 9))
        total += len(data)
        compressed += packed
        print("| %s | %d | %d |" % (file.name, len(data), packed))
    print("| everything the page loads | %d | %d |" % (total, compressed))
    print()

    with devtools.Browser(chromium, 1280, 1024) as browser:
        loads = first_prompt_times(browser, url)
        print("first prompt drawn, ms after opening (median of %d): %.0f  (each: %s)"
              % (LOADS, statistics.median(loads), ", ".join("%.0f" % t for t in loads)))
        first, later = idle_milliseconds(browser, url)
        print("main-thread task time at the first prompt: %.2f ms over its first %d s "
              "(loading ends in it), %.2f ms over the next %d s"
              % (first, IDLE_SECONDS, later, IDLE_SECONDS))
        spins = spin_lengths(browser, url)
        print("spin shown, s (median of %d): %.3f  (each: %s)"
              % (SPINS, statistics.median(spins), ", ".join("%.3f" % s for s in spins)))


if __name__ == "__main__":
    main()
