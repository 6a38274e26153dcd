"""The page as a screen reader and a keyboard meet it, in headless Chromium.

  accessibility_check.py --chromium CHROMIUM --page INDEX_HTML log
      Plays a round with a refused answer and reads the accessibility tree: the log region holds
      the prompts with their answers, "Redo from start", the winning number and the balance as
      they were printed, and the region of what waits holds the prompt now waiting, alone; the
      canvas has a role and a name. The log's bounds, fed entries of its own.
  accessibility_check.py --chromium CHROMIUM --page INDEX_HTML kinds
      Each kind of the account, as the game gives it, lands where it belongs: lines, answers and
      refusals in the log, a prompt in the waiting region until it is answered, a break and an
      error report with its final prompt in the waiting region.
  accessibility_check.py --chromium CHROMIUM --page INDEX_HTML tree
      During play the focused element is the game, an application with a name; the polite log
      and the assertive waiting region come after it, in that order; a click on the page's text
      and the "Play again" button give the focus back to the game.
  accessibility_check.py --chromium CHROMIUM --page INDEX_HTML keys
      Shift+Tab moves from the game to the page's button without reaching the game, Esc gives
      the keys back, and Tab stays the game's.
  accessibility_check.py --chromium CHROMIUM --page INDEX_HTML motion
      The spin's frames with and without prefers-reduced-motion: reduce: calmed, the picture
      changes at most three times in any second; either way the spin lasts 1.47 to 1.53 s.

Exits 0 when the page passes, 1 when it fails, 77 when the browser cannot be driven here.
"""

import argparse
import json
import os
import pathlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # pylint: disable=wrong-import-position

VIEWPORT_WIDTH = 640
VIEWPORT_HEIGHT = 600
CLOCK = "12:00:00.50"  # draws 29 first
AWAITING_KEY = "window.monozeroPage && window.monozeroPage.awaitingKey()"
REPLAY_PROMPT = "DO YOU WANT TO PLAY AGAIN (Y/N) ?"
WAITING_NAME = "What the game asks now"
PASSED = "window.monozeroPage.keyEventsPassed()"
GAME_FOCUSED = "document.activeElement === document.getElementById('stage')"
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


def ax_property(node, name):
    for prop in node.get("properties", []):
        if prop["name"] == name:
            return prop["value"].get("value")
    return None


def text_of(nodes, node_id):
    """The text of a node's static text, all of it, in order."""
    node = nodes.get(node_id)
    if node is None:
        return ""
    if value(node, "role") in ("StaticText", "InlineTextBox"):
        return value(node, "name") if value(node, "role") == "StaticText" else ""
    return "".join(text_of(nodes, child) for child in node.get("childIds", []))


def lines_of(nodes, region):
    """The lines a region shows, entry by entry, as the tree gives them."""
    return [line for child in region.get("childIds", [])
            for line in text_of(nodes, child).split("\n")]


def regions(nodes):
    """The log and the waiting region, as the tree shows them (None where not one of each)."""
    shown = [n for n in nodes.values() if not n.get("ignored")]
    logs = [n for n in shown if value(n, "role") == "log"]
    waiting = [n for n in shown if value(n, "name") == WAITING_NAME]
    return (logs[0] if len(logs) == 1 else None, waiting[0] if len(waiting) == 1 else None)


def settled(browser, waiting_text):
    """Waits until the game awaits a key and the waiting region shows what it now asks, or
    for a while; returns what the region shows."""
    browser.wait_until(AWAITING_KEY)
    try:
        browser.wait_until("document.getElementById('game-prompt').innerText.trim() === %s"
                           % json.dumps(waiting_text), 5)
    except RuntimeError:
        pass  # the caller compares
    return browser.evaluate("document.getElementById('game-prompt').innerText.trim()")


def in_order(lines, expected):
    """The first expected line not found in order among the lines, or None."""
    at = 0
    for line in lines:
        if at < len(expected) and line == expected[at]:
            at += 1
    return expected[at] if at < len(expected) else None


def check_log(browser, args):
    browser.open(page_url(args.page))
    play_lines(browser, ["1", "100", "12abc", "29", "10", "", "", "", ""])
    settled(browser, REPLAY_PROMPT)
    nodes = ax_nodes(browser)
    failures = []
    log, waiting = regions(nodes)
    if log is None or waiting is None:
        print("the accessibility tree does not show one log and one waiting region")
        return 1
    if value(log, "name") != "What the game says":
        failures.append("the log is named %r" % value(log, "name"))
    lines = lines_of(nodes, log)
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
    ]
    missing = in_order(lines, expected)
    if missing is not None:
        failures.append("the log lacks %r in its order; it holds %r" % (missing, lines))
    if "" in lines:
        failures.append("the log holds an empty line")
    if lines and lines[-1] != expected[-1]:
        failures.append("the log's last line is %r, not the round's last result" % lines[-1])
    if REPLAY_PROMPT in lines:
        failures.append("the prompt still waiting is in the log too")
    # Enter alone at a prompt: the prompt is not said again, as if it asked once more.
    repeated = [line for line in lines if line.endswith("?")]
    if repeated:
        failures.append("the log repeats prompts answered with Enter alone: %r" % repeated)
    if lines_of(nodes, waiting) != [REPLAY_PROMPT]:
        failures.append("the waiting region holds %r, not the replay prompt alone"
                        % lines_of(nodes, waiting))
    hidden_how = browser.evaluate(
        "['game-log', 'game-prompt'].map((id) => { const region = document.getElementById(id),"
        " style = getComputedStyle(region); return [id, style.display, style.visibility,"
        " region.closest('[aria-hidden=\"true\"]') !== null,"
        " region.getBoundingClientRect().width]; })")
    for name, display, visibility, aria_hidden, width in hidden_how:
        if display == "none" or visibility == "hidden" or aria_hidden:
            failures.append("%s is hidden from readers too" % name)
        if width > 1:
            failures.append("%s is not clipped out of sight: %r px wide" % (name, width))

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
    print("log: %d lines, the waiting region %r" % (len(lines), lines_of(nodes, waiting)))
    return 1 if failures else 0


# The page's log fed entries of its own, each burst awaited: older screens give way beyond 300
# lines, whole entries at a time, the screen now shown only beyond 3000.
BOUNDS_SCRIPT = """(async () => {
  const log = window.monozeroLog;
  const count = () => document.getElementById('game-log').innerText.split('\\n').length;
  const first = () => document.getElementById('game-log').firstElementChild.textContent
    .split('\\n')[0];
  const shown = () => new Promise((resolve) => setTimeout(resolve, 0));
  const bursts = async (n, tag) => {
    for (let i = 0; i < n; i += 1) {
      for (let j = 0; j < 10; j += 1) log.narrate('line', tag + (i * 10 + j));
      await shown();
    }
  };
  log.narrate('newscreen', '');
  await bursts(40, 'a');
  const oneLongScreen = count();
  log.narrate('newscreen', '');
  await bursts(1, 'b');
  const afterANewScreen = [count(), first()];
  log.narrate('newscreen', '');
  await bursts(350, 'c');
  return [oneLongScreen, afterANewScreen, [count(), first()]];
})()"""


def check_log_bounds(browser):
    long_screen, after_new, most = browser.evaluate(BOUNDS_SCRIPT, await_promise=True)
    failures = []
    if long_screen < 400:
        failures.append("lines of the screen shown were dropped: %d of 400 kept" % long_screen)
    if after_new != [300, "a110"]:
        failures.append("after a new screen the log kept %r (lines, first), not [300, 'a110']"
                        % after_new)
    if most != [3000, "c500"]:
        failures.append("a screen of 3500 lines kept %r (lines, first), not [3000, 'c500']"
                        % most)
    return failures


def waiting_text(browser):
    return browser.evaluate("document.getElementById('game-prompt').innerText.trim()")


def log_lines(browser):
    return browser.evaluate(
        "document.getElementById('game-log').innerText.split('\\n').filter((l) => l !== '')")


# Records which region changed when (ms), from now on, in window.regionChanges.
WATCH_REGIONS = """(() => {
  window.regionChanges = [];
  for (const [id, kind] of [['game-log', 'log'], ['game-prompt', 'waiting']]) {
    new MutationObserver(() => window.regionChanges.push([kind, performance.now()]))
      .observe(document.getElementById(id), { childList: true, subtree: true,
                                              characterData: true });
  }
})()"""
# What a screen reader needs to pick up a polite entry before an assertive one comes (Orca
# takes one every 0.1 s).
READER_MS = 300


def check_kinds(browser, args):
    """Each kind of entry where it belongs: a fault in the names the page goes by shows here."""
    failures = []
    browser.open(page_url(args.page))
    play_lines(browser, ["1", "100"])
    if settled(browser, "NUMBER ?") != "NUMBER ?":
        failures.append("the first bet's prompt is not in the waiting region")
    browser.evaluate(WATCH_REGIONS)
    type_line(browser, "12abc")
    try:
        browser.wait_until("window.regionChanges.some(([kind]) => kind === 'waiting')", 5)
    except RuntimeError:
        pass  # told below
    shown = settled(browser, "NUMBER ?")
    changes = browser.evaluate("window.regionChanges")
    # The refused answer and its refusal: one entry, so that a reader says them in order.
    if browser.evaluate("document.getElementById('game-log').lastElementChild.textContent") != \
            "NUMBER ? 12abc\nRedo from start":
        failures.append("refused: the burst is not one entry of the log")
    # The prompt asked again comes later than the log's entry, once a reader has taken that in;
    # an assertive change at the same moment may drop the polite one.
    kinds = [kind for kind, _ in changes]
    if kinds[:1] != ["log"] or "waiting" not in kinds or \
            changes[kinds.index("waiting")][1] - changes[0][1] < READER_MS:
        failures.append("refused: the regions changed as %r (region, ms)" % changes)
    lines = log_lines(browser)
    # A line, a prompt with its answer, a refusal; the prompt asked again waits alone.
    expected = ["PLAYER  1", "HOW MANY CHIPS (max. 1000)? 100", "PLACE YOUR BETS, PLEASE",
                "NUMBER ? 12abc", "Redo from start"]
    missing = in_order(lines, expected)
    if missing is not None:
        failures.append("refused: the log lacks %r in its order; it holds %r" % (missing, lines))
    if lines[-1:] != ["Redo from start"]:
        failures.append("refused: the log ends with %r, not the refusal" % lines[-1:])
    if shown != "NUMBER ?":
        failures.append("refused: the waiting region holds %r" % shown)
    # A break: the typed text and "*Break*" after the prompt, then the final prompt (a report),
    # in the waiting region; the log unchanged.
    for character in "12":
        browser.key(character, text=character)
    browser.key("c", "KeyC", 2)  # Ctrl+C
    expected = "NUMBER ? 12*Break*\nHit any key to return to system"
    shown = settled(browser, expected)
    if shown != expected:
        failures.append("break: the waiting region holds %r, not %r" % (shown, expected))
    if log_lines(browser) != lines:
        failures.append("break: the log changed to %r" % log_lines(browser)[len(lines):])
    browser.key("x", "KeyX")
    browser.wait_until("window.monozeroPage.ended()")

    # An error report: a stake whose win overflows.
    browser.open(page_url(args.page))
    play_lines(browser, ["1", "100", "29", "1E37", "", "", ""])
    type_line(browser, "")
    browser.wait_until(AWAITING_KEY)
    browser.wait_until("document.getElementById('game-prompt').innerText.includes('Hit any')")
    shown = waiting_text(browser).split("\n")
    if len(shown) != 2 or not shown[0].startswith("Error 06 occurred in module MONOZR1  at") or \
            shown[1] != "Hit any key to return to system":
        failures.append("error: the waiting region holds %r" % shown)
    if any(line.startswith("Error") or line.startswith("Hit any") for line in log_lines(browser)):
        failures.append("error: the report is in the log too")
    if log_lines(browser)[-1:] != ["The winning number is 29"]:
        failures.append("error: the log ends with %r, not the winning number"
                        % log_lines(browser)[-1:])
    for failure in failures:
        print(failure)
    print("kinds: %d faults" % len(failures))
    return 1 if failures else 0


APPLICATION_NAME = ("MONOZERO, the game: type your answers here; Shift+Tab goes to the page's"
                    " buttons")


def focused_role_and_name(browser):
    # The document holds the focus as well: the element within it is the one meant.
    focused = [n for n in ax_nodes(browser).values()
               if ax_property(n, "focused") and value(n, "role") != "RootWebArea"]
    return [(value(n, "role"), value(n, "name")) for n in focused]


def check_tree(browser, args):
    failures = []
    browser.open(page_url(args.page))
    play_lines(browser, ["1", "100"])
    settled(browser, "NUMBER ?")
    focused = focused_role_and_name(browser)
    if focused != [("application", APPLICATION_NAME)]:
        failures.append("during play the focus is on %r, not the named application" % focused)
    nodes = ax_nodes(browser)
    log, waiting = regions(nodes)
    if log is None or waiting is None:
        failures.append("the tree does not show one log and one waiting region")
    else:
        if (ax_property(log, "live"), ax_property(waiting, "live")) != ("polite", "assertive"):
            failures.append("the regions are %r and %r, not polite and assertive"
                            % (ax_property(log, "live"), ax_property(waiting, "live")))
        # In the order of the tree: the game, then the log, then what waits.
        order = [n["nodeId"] for n in nodes.values()
                 if n["nodeId"] in (log["nodeId"], waiting["nodeId"]) or
                 value(n, "role") == "application"]
        names = [value(nodes[node_id], "role") for node_id in order]
        if names != ["application", "log", "region"]:
            failures.append("the tree orders them %r" % names)
        canvas_parents = [value(nodes.get(n.get("parentId"), {}), "role") for n in nodes.values()
                          if value(n, "role") == "image" and "screen" in value(n, "name")]
        if canvas_parents != ["application"]:
            failures.append("the canvas lies in %r, not in the application" % canvas_parents)
    # A click on the page's text leaves the focus with the game.
    note = browser.element_box("keys-note")
    browser.click(note[0] + 2, note[1] + 2)
    if focused_role_and_name(browser) != [("application", APPLICATION_NAME)]:
        failures.append("after a click on the page's text the focus is on %r"
                        % focused_role_and_name(browser))
    # The game ends; its "Play again" button takes the focus, and gives it to the new game.
    browser.key("c", "KeyC", 2)
    browser.wait_until(AWAITING_KEY)
    browser.key("x", "KeyX")
    browser.wait_until("window.monozeroPage.ended()")
    if browser.evaluate("document.activeElement.id") != "play-again-button":
        failures.append("at the end the focus is on %r, not Play again"
                        % browser.evaluate("document.activeElement.id"))
    button = browser.element_box("play-again-button")
    browser.click(button[0] + button[2] / 2, button[1] + button[3] / 2)
    browser.wait_until(AWAITING_KEY)
    if focused_role_and_name(browser) != [("application", APPLICATION_NAME)]:
        failures.append("after Play again the focus is on %r" % focused_role_and_name(browser))
    for failure in failures:
        print(failure)
    print("tree: %d faults" % len(failures))
    return 1 if failures else 0


def check_keys(browser, args):
    browser.open(page_url(args.page))
    browser.wait_until(AWAITING_KEY)
    failures = []
    passed = browser.evaluate(PASSED)
    browser.key("Tab", "Tab")
    if browser.evaluate(PASSED) != passed + 1:
        failures.append("Tab did not reach the game")
    if browser.evaluate(GAME_FOCUSED) is not True:
        failures.append("Tab moved the focus off the game")
    passed = browser.evaluate(PASSED)
    browser.key("Tab", "Tab", 8)  # Shift+Tab
    focused = browser.evaluate("document.activeElement.id")
    if focused != "full-screen":
        failures.append("Shift+Tab focused %r, not the page's button" % focused)
    if browser.evaluate(PASSED) != passed:
        failures.append("Shift+Tab reached the game")
    browser.key("Escape", "Escape")
    if browser.evaluate(GAME_FOCUSED) is not True:
        failures.append("Esc on the button did not give the keys back to the game")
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
    parser.add_argument("check", choices=("log", "kinds", "tree", "keys", "motion"))
    args = parser.parse_args()
    checks = {"log": check_log, "kinds": check_kinds, "tree": check_tree, "keys": check_keys,
              "motion": check_motion}
    return page_session.run(args.chromium, VIEWPORT_WIDTH, VIEWPORT_HEIGHT,
                            lambda browser: checks[args.check](browser, args))


if __name__ == "__main__":
    sys.exit(main())
