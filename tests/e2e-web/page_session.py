"""What every page test driver starts with: the DevTools client, a headless Chromium at a
given viewport, the page's state as the drivers read it, and the exit status for a machine
where the browser cannot be driven.

The client is imported only here, so that a machine without Debian's python3-websocket skips
the page's tests with one line saying why instead of failing them.
"""

import pathlib

SKIP = 77  # the tests' SKIP_RETURN_CODE

AWAITING_KEY = "window.monozeroPage && window.monozeroPage.awaitingKey()"
ENDED = "window.monozeroPage && window.monozeroPage.ended()"
PASSED = "window.monozeroPage.keyEventsPassed()"


def page_url(page, clock=None):
    """The page's file as a URL, with the frozen time of day when one is given."""
    url = pathlib.Path(page).resolve().as_uri()
    return url + ("?clock=" + clock if clock else "")


def run(chromium, width, height, check):
    """Calls check(browser) with Chromium open at width x height CSS pixels and returns its
    exit status; SKIP, saying why, when the DevTools client is missing."""
    try:
        import devtools  # pylint: disable=import-outside-toplevel
    except ImportError as missing:
        print("cannot drive the browser: %s (python3-websocket)" % missing)
        return SKIP
    with devtools.Browser(chromium, width, height) as browser:
        return check(browser)
