"""The page as a screen reader and a keyboard meet it, in headless Chromium.

  accessibility_check.py --chromium CHROMIUM --page INDEX_HTML log
      Plays a round with a refused answer and reads the accessibility tree: the log region holds
      the prompts with their answers, "Redo from start", the winning number and the balance as
      they were printed; the canvas has a role and a name.
  accessibility_check.py --chromium CHROMIUM --page INDEX_HTML keys
      Shift+Tab moves from the game to the page's button without reaching the game, Esc gives
      the keys back, and Tab stays the game's.
  accessibility_check.py --chromium CHROMIUM --page INDEX_HTML motion
      The spin's frames with and without prefers-reduced-motion: reduce: calmed, the picture
      changes at most three times in any second; either way the spin lasts 1.47 to 1.53 s.

Exits 0 when the page passes, 1 when it fails, 77 when the browser cannot be driven here.
"""

import argparse
import os
import pathlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # pylint: disable=wrong-import-position

VIEWPORT_WIDTH = 640
VIEWPORT_HEIGHT = 600
CLOCK = "12:00:00.50"  # draws 29 first
AWAITING_KEY = "window.monozeroPage && window.monozeroPage.awaitingKey()"
PASSED = "window.monozeroPage.keyEventsPassed()"
SPIN_SECONDS = (1.47, 1.53)
MOST_CHANGES_IN_A_SECOND = 3


def page_url(page):
    return pathlib.Path(page).resolve().as_uri() + "?clock=" + CLOCK


def type_line(browser, text):
    for character in text:
        browser.key(character, text=character)
    browser.key("Enter", "Enter", 0, "\r")


def play_lines(browser, lines):
    """Types each answer once the game awaits it, and waits for the prompt after the last."""
    for line in lines:
        browser.wait_until(AWAITING_KEY)
        type_line(browser, line)
    browser.wait_until(AWAITING_KEY)


def ax_nodes(browser):
    browser.send("Accessibility.enable")
    return {node["nodeId"]: node for node in browser.send("Accessibility.getFullAXTree")["nodes"]}


def value(node, field):
    return node.get(field, {}).get("value", "")


def text_of(nodes, node_id):
    """The text of a node's static text, all of it, in order."""
    node = nodes.get(node_id)
    if node is None:
        return ""
    if value(node, "role") in ("StaticText", "InlineTextBox"):
        return value(node, "name") if value(node, "role") == "StaticText" else ""
    return "".join(text_of(nodes, child) for child in node.get("childIds", []))


def check_log(browser, args):
    browser.open(page_url(args.page))
    play_lines(browser, ["1", "100", "12abc", "29", "10", "", "", "", ""])
    nodes = ax_nodes(browser)
    failures = []
    logs = [n for n in nodes.values() if value(n, "role") == "log" and not n.get("ignored")]
    if len(logs) != 1:
        print("the accessibility tree shows %d log regions, not one" % len(logs))
        return 1
    log = logs[0]
    if value(log, "name") != "What the game says":
        failures.append("the log is named %r" % value(log, "name"))
    lines = [text_of(nodes, child) for child in log.get("childIds", [])]
    expected = [
        "NUMBER OF PLAYERS (max. 4)? 1",
        "HOW MANY CHIPS (max. 1000)? 100",
        "PLACE YOUR BETS, PLEASE",
        "NUMBER ? 12abc",
        "Redo from start",
        "NUMBER ? 29",
        "AMOUNT ? 10",
        "The wheel spins",
        "The winning number is 29",
        "PLAYER    CHIPS LEFT",
        "# 1            450",
        "THE WINNING BETS ARE",
        "# 29",
        "ODD",
        "3rd THIRD",
        "DO YOU WANT TO PLAY AGAIN (Y/N) ?",
    ]
    at = 0
    for line in lines:
        if at < len(expected) and line == expected[at]:
            at += 1
    if at < len(expected):
        failures.append("the log lacks %r in its order; it holds %r" % (expected[at], lines))
    if "" in lines:
        failures.append("the log holds an empty line")
    if lines and lines[-1] != expected[-1]:
        failures.append("the log's last line is %r, not the waiting prompt" % lines[-1])
    hidden_how = browser.evaluate(
        "(() => { const log = document.getElementById('game-log'), style = getComputedStyle(log);"
        " return [style.display, style.visibility, log.closest('[aria-hidden=\"true\"]') !== null,"
        " log.getBoundingClientRect().width]; })()")
    if hidden_how[0] == "none" or hidden_how[1] == "hidden" or hidden_how[2]:
        failures.append("the log is hidden from readers too: %r" % hidden_how)
    if hidden_how[3] > 1:
        failures.append("the log is not clipped out of sight: %r px wide" % hidden_how[3])

    canvases = [n for n in nodes.values()
                if value(n, "role") == "image" and "screen" in value(n, "name")]
    if len(canvases) != 1:
        failures.append("the canvas is not one named image: %r"
                        % [(value(n, "role"), value(n, "name")) for n in nodes.values()
                           if value(n, "role") in ("image", "img", "Canvas")])
    if browser.evaluate("document.querySelector('canvas').id") != "screen":
        failures.append("the canvas lost its id")
    failures += check_log_bounds(browser)
    for failure in failures:
        print(failure)
    print("log: %d lines, %d expected ones in order" % (len(lines), at))
    return 1 if failures else 0


# The page's log fed entries of its own: older screens give way beyond 300 lines, the screen
# now shown only beyond 3000.
BOUNDS_SCRIPT = """(() => {
  const log = window.monozeroLog;
  const count = () => document.getElementById('game-log').childElementCount;
  const NEW_SCREEN = 6, LINE = 0;
  const lines = (n, tag) => { for (let i = 0; i < n; i += 1) log.narrate(LINE, tag + i); };
  log.narrate(NEW_SCREEN, '');
  lines(400, 'a');
  const oneLongScreen = count();
  log.narrate(NEW_SCREEN, '');
  lines(10, 'b');
  const afterANewScreen = count();
  const first = document.getElementById('game-log').firstElementChild.textContent;
  log.narrate(NEW_SCREEN, '');
  lines(3500, 'c');
  return [oneLongScreen, afterANewScreen, first, count(),
          document.getElementById('game-log').firstElementChild.textContent];
})()"""


def check_log_bounds(browser):
    long_screen, after_new, first, most, oldest = browser.evaluate(BOUNDS_SCRIPT)
    failures = []
    if long_screen < 400:
        failures.append("lines of the screen shown were dropped: %d of 400 kept" % long_screen)
    if after_new != 300 or first != "a110":
        failures.append("after a new screen the log kept %d lines from %r, not 300 from 'a110'"
                        % (after_new, first))
    if most != 3000 or oldest != "c500":
        failures.append("a screen of 3500 lines kept %d from %r, not 3000 from 'c500'"
                        % (most, oldest))
    return failures


def check_keys(browser, args):
    browser.open(page_url(args.page))
    browser.wait_until(AWAITING_KEY)
    failures = []
    passed = browser.evaluate(PASSED)
    browser.key("Tab", "Tab")
    if browser.evaluate(PASSED) != passed + 1:
        failures.append("Tab did not reach the game")
    if browser.evaluate("document.activeElement === document.body") is not True:
        failures.append("Tab moved the focus off the game")
    passed = browser.evaluate(PASSED)
    browser.key("Tab", "Tab", 8)  # Shift+Tab
    focused = browser.evaluate("document.activeElement.id")
    if focused != "full-screen":
        failures.append("Shift+Tab focused %r, not the page's button" % focused)
    if browser.evaluate(PASSED) != passed:
        failures.append("Shift+Tab reached the game")
    browser.key("Escape", "Escape")
    if browser.evaluate("document.activeElement === document.body") is not True:
        failures.append("Esc on the button did not give the keys back")
    if browser.evaluate(PASSED) != passed:
        failures.append("the keys on the button reached the game")
    browser.key("7", text="7")
    if browser.evaluate(PASSED) != passed + 1:
        failures.append("after Esc the game did not get its keys back")
    for failure in failures:
        print(failure)
    print("keys: %d faults" % len(failures))
    return 1 if failures else 0


def spin_frames(browser, args, reduced):
    """The times (ms) of the frames from the last bet's Enter to the results' prompt."""
    browser.send("Emulation.setEmulatedMedia",
                 {"features": [{"name": "prefers-reduced-motion",
                                "value": "reduce" if reduced else "no-preference"}]})
    browser.open(page_url(args.page))
    play_lines(browser, ["1", "100", "29", "10", "", "", ""])
    started = browser.evaluate("performance.now()")
    type_line(browser, "")
    browser.wait_until(AWAITING_KEY)
    return [t for t in browser.evaluate("window.monozeroPage.frameTimes()") if t > started]


def check_motion(browser, args):
    failures = []
    for reduced in (False, True):
        frames = spin_frames(browser, args, reduced)
        name = "reduced motion" if reduced else "full motion"
        if len(frames) < 2:
            failures.append("%s: only %d frames" % (name, len(frames)))
            continue
        length = (frames[-1] - frames[0]) / 1000
        busiest = max(sum(1 for t in frames if start <= t < start + 1000) for start in frames)
        print("%s: %d changes, at most %d in a second, the spin %.3f s"
              % (name, len(frames), busiest, length))
        if not SPIN_SECONDS[0] <= length <= SPIN_SECONDS[1]:
            failures.append("%s: the spin lasts %.3f s" % (name, length))
        if reduced and busiest > MOST_CHANGES_IN_A_SECOND:
            failures.append("reduced motion: %d changes in one second" % busiest)
        if not reduced and busiest <= MOST_CHANGES_IN_A_SECOND:
            failures.append("full motion is calm already: the check would prove nothing")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("check", choices=("log", "keys", "motion"))
    args = parser.parse_args()
    checks = {"log": check_log, "keys": check_keys, "motion": check_motion}
    return page_session.run(args.chromium, VIEWPORT_WIDTH, VIEWPORT_HEIGHT,
                            lambda browser: checks[args.check](browser, args))


if __name__ == "__main__":
    sys.exit(main())
