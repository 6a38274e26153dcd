"""A game on the page as a real screen reader says it: Orca, reading a Chromium shown on a
virtual display through the accessibility bus, in a session bus of its own.

  screen_reader_check.py --chromium CHROMIUM --page INDEX_HTML [--keep-speech FILE]
      (FILE: what Orca said, a line an utterance; FILE.orca: all of Orca's debug output)

Plays a round with a refused answer, plays again and breaks with Ctrl+C, and reads what Orca
says from its debug output: every
prompt, each answer with its prompt, the refusal, the marker, the winning number with the
balance and the winning bets, the break and the final prompt, in that order, and nothing twice
in a row. Each answer is typed once the game awaits it and Orca has been quiet for a while.
Orca speaks through Speech Dispatcher, here onto a sound device that plays nothing.

Exits 0 when the page passes, 1 when it fails, 77 when Orca, Xvfb, dbus-run-session, Speech
Dispatcher or the accessibility bus are not installed here (tools/install-dependencies does not
install them).
"""

import argparse
import os
import pathlib
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

SKIP = 77
CLOCK = "12:00:00.50"  # draws 29 first
AWAITING_KEY = "window.monozeroPage && window.monozeroPage.awaitingKey()"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
QUIET_SECONDS = 1.5  # Orca has said all it will of a burst (it takes one every 0.1 s)
# Before that: the page has shown what waits (0.4 s after the log), Orca has begun to take it.
SETTLING_SECONDS = 1.0
START_SECONDS = 30
INSIDE = "--inside-session"
READY = "ORCA: Startup complete notification made"

# What Orca is to say, in order, each utterance's lines stripped and joined by " | ". Between
# them it may say more (the opening screen, the table's labels, the page loading).
SPOKEN = [
    "NUMBER OF PLAYERS (max. 4)?",
    "NUMBER OF PLAYERS (max. 4)? 1 | PLAYER  1",
    "HOW MANY CHIPS (max. 1000)?",
    "NUMBER ?",
    "NUMBER ? 12abc | Redo from start",
    "NUMBER ?",
    "NUMBER ? 29",
    "AMOUNT ?",
    "AMOUNT ? 10",
    "(O)dd OR (E)ven ?",
    "AMOUNT ?",
    "(F)irst, (S)econd, or (T)hird ?",
    "AMOUNT ?",
    "Player 1 bets on 29 | The wheel spins",
    "The winning number is 29 | PLAYER    CHIPS LEFT | # 1            450 | THE WINNING BETS ARE | # 29 | ODD | 3rd THIRD",
    "DO YOU WANT TO PLAY AGAIN (Y/N) ?",
    "NUMBER ?",
    "NUMBER ? 12*Break* | Hit any key to return to system",
]
ANSWERS = ["1", "100", "12abc", "29", "10", "", "", "", "", "Y"]


def utterances(debug_text):
    """What Orca's debug output says it would speak, in order."""
    found = re.finditer(r"^[0-9:.]+ - SPEECH OUTPUT: '(.*?)'(?:\{|$| voice=)", debug_text,
                        re.S | re.M)
    return [" | ".join(line.strip() for line in match.group(1).split("\n") if line.strip())
            for match in found]


def missing_in_order(said, expected):
    at = 0
    for utterance in said:
        if at < len(expected) and utterance == expected[at]:
            at += 1
    return expected[at] if at < len(expected) else None


def judge(said):
    failures = []
    missing = missing_in_order(said, SPOKEN)
    if missing is not None:
        failures.append("Orca did not say %r in its order" % missing)
    for before, after in zip(said, said[1:]):
        if before == after:
            failures.append("Orca said %r twice in a row" % after)
    return failures


class OrcaOutput:
    """Orca's debug output, read as it comes: Orca writes it to a file it opens itself, which
    it flushes only now and then unless that file is a terminal, so it is given one."""

    def __init__(self):
        self._master, self._slave = pty.openpty()
        tty.setraw(self._slave)  # the lines as written, without carriage returns
        self.path = os.ttyname(self._slave)
        self._chunks = []
        self._lock = threading.Lock()
        self._last = time.monotonic()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while True:
            try:
                data = os.read(self._master, 65536)
            except OSError:
                return
            if not data:
                return
            with self._lock:
                self._chunks.append(data)
                self._last = time.monotonic()

    def text(self):
        with self._lock:
            return b"".join(self._chunks).decode("utf-8", errors="replace")

    def wait_until_quiet(self):
        """Waits SETTLING_SECONDS, then until Orca has written nothing for QUIET_SECONDS."""
        time.sleep(SETTLING_SECONDS)
        while True:
            with self._lock:
                quiet = time.monotonic() - self._last
            if quiet >= QUIET_SECONDS:
                return
            time.sleep(QUIET_SECONDS - quiet)

    def close(self):
        os.close(self._slave)
        os.close(self._master)
        self._reader.join(timeout=5)


def type_line(browser, text):
    for character in text:
        browser.key(character, text=character)
    browser.key("Enter", "Enter", 0, "\r")


def play(args, orca):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import devtools  # pylint: disable=import-outside-toplevel
    shown = ["--force-renderer-accessibility", "--window-position=0,0"]
    # Opened from the start, so that the page, not the address bar, has the focus.
    url = pathlib.Path(args.page).resolve().as_uri() + "?clock=" + CLOCK
    with devtools.Browser(args.chromium, 800, 700, shown_with=shown, url=url) as browser:
        for answer in ANSWERS:
            browser.wait_until(AWAITING_KEY, 30)
            orca.wait_until_quiet()
            type_line(browser, answer)
        browser.wait_until(AWAITING_KEY, 30)
        orca.wait_until_quiet()
        for character in "12":
            browser.key(character, text=character)
        browser.key("c", "KeyC", 2)  # Ctrl+C
        browser.wait_until(AWAITING_KEY, 30)
        orca.wait_until_quiet()
        browser.key("x", "KeyX")
        browser.wait_until("window.monozeroPage.ended()", 30)


def quiet_speech_settings(home):
    """Speech Dispatcher's settings with a sound device that takes everything and plays nothing,
    so that Orca, which waits for its speech to be taken, runs where no sound is."""
    settings = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(settings)
    with open(os.path.join(settings, "speechd.conf"), "w", encoding="ascii") as conf:
        conf.write('AudioOutputMethod "alsa"\nTimeout 5\n')
    with open(os.path.join(home, ".asoundrc"), "w", encoding="ascii") as alsa:
        alsa.write("pcm.!default { type null }\n")


def stop_speech_server():
    """Ends the Speech Dispatcher that Orca started for this session, by its pid file."""
    pids = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid")
    for name in os.listdir(pids) if os.path.isdir(pids) else []:
        try:
            with open(os.path.join(pids, name), encoding="ascii") as pid_file:
                os.kill(int(pid_file.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass  # already gone


def inside_session(args):
    """In the session bus: the accessibility bus, Orca, then the game in Chromium."""
    orca = OrcaOutput()
    started = []
    try:
        started.append(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # What a desktop sets when its screen reader is on; Chromium looks for it.
        for key in ("org.gnome.desktop.a11y.applications screen-reader-enabled",
                    "org.gnome.desktop.interface toolkit-accessibility"):
            subprocess.run(["gsettings", "set"] + key.split() + ["true"], check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(subprocess.Popen(
            ["orca", "--replace", "--disable", "braille",
             "--disable", "braille-monitor", "--disable", "main-window",
             "--disable", "splash-window", "--debug-file=" + orca.path],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + START_SECONDS
        while READY not in orca.text():
            if time.monotonic() > deadline or started[-1].poll() is not None:
                print("Orca did not start")
                return 1
            time.sleep(0.2)
        play(args, orca)
        orca.wait_until_quiet()
    finally:
        for process in reversed(started):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        said = utterances(orca.text())
        if args.keep_speech:
            pathlib.Path(args.keep_speech + ".orca").write_text(orca.text(), encoding="utf-8")
        orca.close()
        stop_speech_server()
    if args.keep_speech:
        pathlib.Path(args.keep_speech).write_text("\n".join(said) + "\n", encoding="utf-8")
    failures = judge(said)
    for failure in failures:
        print(failure)
    if failures:
        print("Orca said:\n  " + "\n  ".join(said))
    print("screen reader: %d utterances, %d faults" % (len(said), len(failures)))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--keep-speech")
    parser.add_argument(INSIDE, action="store_true")
    args = parser.parse_args()
    if args.inside_session:
        return inside_session(args)
    wanted = {"orca": shutil.which("orca"), "Xvfb": shutil.which("Xvfb"),
              "dbus-run-session": shutil.which("dbus-run-session"),
              "speech-dispatcher": shutil.which("speech-dispatcher"),
              "at-spi2-core": BUS_LAUNCHER if os.path.exists(BUS_LAUNCHER) else None}
    lacking = [name for name, path in wanted.items() if path is None]
    if lacking:
        print("no screen reader to check with: %s not installed" % ", ".join(lacking))
        return SKIP
    try:
        import websocket  # noqa: F401  pylint: disable=import-outside-toplevel,unused-import
    except ImportError as missing:
        print("cannot drive the browser: %s (python3-websocket)" % missing)
        return SKIP
    with tempfile.TemporaryDirectory(prefix="monozero-orca-") as work:
        # Orca's settings and the session's files stay in the work folder.
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        quiet_speech_settings(home)
        display_pipe_read, display_pipe_write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(display_pipe_write), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp"],
                                pass_fds=(display_pipe_write,), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        os.close(display_pipe_write)
        try:
            with os.fdopen(display_pipe_read) as display_pipe:
                display = display_pipe.readline().strip()
            if not display:
                print("Xvfb did not start")
                return 1
            env = dict(os.environ, DISPLAY=":" + display, HOME=home,
                       XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_CACHE_HOME=os.path.join(home, ".cache"),
                       XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                       XDG_RUNTIME_DIR=runtime)
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            command = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                       INSIDE, "--chromium", args.chromium, "--page",
                       os.path.abspath(args.page)]
            if args.keep_speech:
                command += ["--keep-speech", os.path.abspath(args.keep_speech)]
            return subprocess.run(command, env=env, check=False).returncode
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
