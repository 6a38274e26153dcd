"""The page's clock setting as the address gives it, in headless Chromium, opened from the disk.

  clock_setting_check.py --chromium CHROMIUM --page INDEX_HTML
      For each setting of the table, opens index.html?clock=SETTING, waits for the first prompt
      and reads the console: a time (or no setting) plays without a word; anything else, a
      setting that only begins with a time included (a NUL after it, %00), is answered with
      the one warning that the game reads the browser's time.

Exits 0 when the page passes, 1 when it fails, 77 when the browser cannot be driven here.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_check  # pylint: disable=wrong-import-position

SKIP = 77
WARNING = "the clock setting is not HH:MM:SS or HH:MM:SS.cc"
# The query as typed into the address, and whether it is refused.
SETTINGS = (
    ("", False),
    ("12:34:56", False),
    ("12:34:56.78", False),
    ("12:34:56%00junk", True),
    ("12:34:56.78%00", True),
    ("%0012:34:56", True),
    ("12:34:56junk", True),
)


def console_texts(events):
    texts = []
    for event in events:
        if event["method"] == "Runtime.consoleAPICalled":
            texts.append(" ".join(str(arg.get("value", "")) for arg in event["params"]["args"]))
    return texts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--page", required=True)
    args = parser.parse_args()
    try:
        import devtools  # pylint: disable=import-outside-toplevel
    except ImportError as missing:
        print("cannot drive the browser: %s (python3-websocket)" % missing)
        return SKIP
    failures = 0
    with devtools.Browser(args.chromium, page_check.VIEWPORT_WIDTH,
                          page_check.VIEWPORT_HEIGHT) as browser:
        browser.send("Runtime.enable")
        for setting, refused in SETTINGS:
            browser.events.clear()
            url = page_check.page_url(args.page) + ("?clock=" + setting if setting else "")
            browser.open(url)
            browser.wait_until(page_check.AWAITING_KEY)
            browser.evaluate("0")  # the events up to the first prompt, received
            warnings = [text for text in console_texts(browser.events) if WARNING in text]
            if len(warnings) != (1 if refused else 0):
                print("clock=%s: %d warnings, not %d" % (setting, len(warnings), int(refused)))
                failures += 1
            else:
                print("clock=%s: %s" % (setting, "refused, with the warning" if refused
                                        else "played without a word"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
