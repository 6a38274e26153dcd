"""The page's service worker: its cache name, its updates and the requests it answers.

  worker_check.py --web-dir DIR --stamp CMAKE TEMPLATE STAMP_SCRIPT --files A,B,... --work DIR
                  cache-name --node NODE
      Stamps the built page's worker again, as the build does, over copies of the page: with
      nothing changed the worker comes out the same byte for byte (so a browser keeps it and its
      cache); with any one file changed, run under node (worker_in_node.js) it installs into a
      cache of another name.
  worker_check.py ... --chromium CHROMIUM update
      Serves the page over http and opens it in headless Chromium; then replaces the page's
      files on the server one by one, 0.5 s apart, the worker first, with a second build whose
      index.html, page.js, keypad.js, page_log.js and keypad.css differ. An update asked for
      halfway leaves every cache with the files of one build, never a mix, and the page plays
      on; once every file is replaced, the next start of the page takes the second build whole
      and the one after that runs it.
  worker_check.py ... --chromium CHROMIUM other-origin
      With the worker in control, a request to another origin for a path the page also has
      gets that origin's answer, not the page's file from the worker's cache.

Exits 0 when the worker passes, 1 when it fails, 77 when the browser cannot be driven here.
"""

import argparse
import functools
import hashlib
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_check  # pylint: disable=wrong-import-position

SKIP = 77
AWAITING_KEY = page_check.AWAITING_KEY
REPLACE_SECONDS = 0.5
UPDATE_SECONDS = 60
WORKER = "service-worker.js"
# What the second build changes, and how each kind of file takes a harmless addition.
CHANGED_IN_SECOND_BUILD = ("index.html", "page.js", "keypad.js", "page_log.js", "keypad.css")
ADDITION = {".html": "\n<!-- the second build -->\n", ".js": "\n// the second build\n",
            ".css": "\n/* the second build */\n"}


def stamp(args, folder):
    """Writes the worker of the page files in `folder` as the build does."""
    cmake, template, script = args.stamp
    subprocess.run([cmake, "-DTEMPLATE=" + template,
                    "-DOUTPUT=" + str(folder / WORKER), "-DPAGE_DIR=" + str(folder),
                    "-DFILES=" + args.files, "-P", script], check=True)


def copy_page(args, folder):
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(args.web_dir, folder)
    return folder


def page_files(args):
    return args.files.split(",")


def cache_name(args):
    work = pathlib.Path(args.work) / "cache-name"
    first = copy_page(args, work / "first")
    stamp(args, first)
    again = copy_page(args, work / "again")
    stamp(args, again)
    failures = 0
    if (again / WORKER).read_bytes() != (first / WORKER).read_bytes():
        print("the page stamped twice with nothing changed gives two different workers")
        failures += 1
    else:
        print("stamped twice with nothing changed: the same worker, byte for byte")

    def installed_cache(folder):
        run = subprocess.run(args.node + [args.in_node, str(folder / WORKER), str(folder)],
                             check=True, capture_output=True, text=True)
        result = json.loads(run.stdout)
        if not result["installed"]:
            raise RuntimeError("the worker does not install over its own build: %s"
                               % result["reason"])
        return result["cache"]

    if (first / WORKER).read_bytes() != (pathlib.Path(args.web_dir) / WORKER).read_bytes():
        print("stamped here, the page's worker is not the one the build wrote")
        failures += 1
    name = installed_cache(first)
    print("the build's worker keeps its files in %s" % name)
    for file in page_files(args):
        changed = copy_page(args, work / "changed")
        with open(changed / file, "ab") as target:
            target.write(b"\n")
        stamp(args, changed)
        changed_name = installed_cache(changed)
        if changed_name == name:
            print("%s changed: the worker still keeps its files in %s" % (file, name))
            failures += 1
        else:
            print("%s changed: the worker keeps its files in %s" % (file, changed_name))
    return 1 if failures else 0


class Server:
    """A static server of one folder on 127.0.0.1 at a free port, in a thread of this process;
    it lets every origin read what it serves (CORS)."""

    def __init__(self, folder):
        class Handler(http.server.SimpleHTTPRequestHandler):
            def end_headers(self):
                self.send_header("Access-Control-Allow-Origin", "*")
                super().end_headers()

            def log_message(self, *_):
                pass

        class Quiet(http.server.ThreadingHTTPServer):
            def handle_error(self, request, client_address):
                # A browser gives up a download it no longer needs: not the server's fault.
                if not isinstance(sys.exc_info()[1], ConnectionError):
                    super().handle_error(request, client_address)

        self._server = Quiet(("127.0.0.1", 0), functools.partial(Handler, directory=str(folder)))
        self.origin = "http://127.0.0.1:%d" % self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()


def evaluate_async(browser, expression):
    result = browser.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                               "returnByValue": True})
    if "exceptionDetails" in result:
        raise RuntimeError("the page failed: %s" % result["exceptionDetails"])
    return result["result"].get("value")


# Asks the browser to look for a new worker now, and waits until what it found has installed
# and taken over, or failed: the state the worker it found ended in, or null when none was new.
UPDATE_NOW = """(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    try { await registration.update(); } catch (failure) { return 'update failed: ' + failure; }
    const found = registration.installing || registration.waiting;
    if (!found) return null;
    await new Promise((settled) => {
      const check = () => {
        if (found.state === 'activated' || found.state === 'redundant') settled();
      };
      found.addEventListener('statechange', check);
      check();
    });
    return found.state;
  })()"""

# Every cache of the origin, and the SHA-256 of each file it holds.
CACHED_DIGESTS = """(async () => {
    const hex = (bytes) => Array.from(new Uint8Array(bytes),
                                      (b) => b.toString(16).padStart(2, '0')).join('');
    const found = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      found[name] = {};
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        found[name][new URL(request.url).pathname.slice(1)] =
            hex(await crypto.subtle.digest('SHA-256', body));
      }
    }
    return found;
  })()"""

# What the worker answers the page for each file, by its SHA-256.
SERVED_DIGESTS = """(async () => {
    const hex = (bytes) => Array.from(new Uint8Array(bytes),
                                      (b) => b.toString(16).padStart(2, '0')).join('');
    const found = {};
    for (const file of %s) {
      const body = await (await fetch(file)).arrayBuffer();
      found[file] = hex(await crypto.subtle.digest('SHA-256', body));
    }
    return found;
  })()"""


def digests(folder, files):
    return {file: hashlib.sha256((folder / file).read_bytes()).hexdigest() for file in files}


def builds_of(found, builds):
    """The names of the builds whose files `found` ({file: digest}) are, all of them."""
    return [name for name, build in builds.items()
            if all(build.get(file) == digest for file, digest in found.items())]


def caches_problems(browser, builds, files):
    """What is wrong with the caches: one holding files of two builds, or not all of them."""
    problems = []
    for name, found in evaluate_async(browser, CACHED_DIGESTS).items():
        of = builds_of(found, builds)
        if not of:
            mixed = {file: [b for b, build in builds.items() if build[file] == digest]
                     for file, digest in sorted(found.items())}
            problems.append("the cache %s mixes the builds: %s" % (name, mixed))
        elif sorted(found) != sorted(files):
            problems.append("the cache %s holds %d of the %d files" % (name, len(found),
                                                                      len(files)))
        else:
            print("the cache %s holds the %s build, whole" % (name, of[0]))
    return problems


def open_controlled(browser, url):
    browser.open(url)
    browser.wait_until("navigator.serviceWorker.controller !== null", timeout_seconds=30)
    browser.wait_until(AWAITING_KEY, timeout_seconds=30)


def restart(browser, url):
    """Opens the page anew, as a player does (not a reload past the worker)."""
    browser.open("about:blank")  # Page.navigate: answered once the blank page is there
    browser.wait_until("window.location.href === 'about:blank'")
    open_controlled(browser, url)


def second_build(args, folder):
    second = copy_page(args, folder)
    for file in CHANGED_IN_SECOND_BUILD:
        with open(second / file, "a", encoding="utf-8") as target:
            target.write(ADDITION[pathlib.Path(file).suffix])
    stamp(args, second)
    return second


def replace(site, source, file):
    """Puts one file of another build in the server's folder, whole (as an upload finishes)."""
    partial = site / (file + ".uploading")
    shutil.copyfile(source / file, partial)
    os.replace(partial, site / file)


def update(browser, args):
    work = pathlib.Path(args.work) / "update"
    files = page_files(args)
    site = copy_page(args, work / "site")
    second = second_build(args, work / "second")
    builds = {"first": digests(site, files), "second": digests(second, files)}
    server = Server(site)
    problems = []
    try:
        page = server.origin + "/index.html?clock=12:34:56.78"
        open_controlled(browser, page)
        first_caches = evaluate_async(browser, "caches.keys()")
        print("the first build in control, its files in %s" % first_caches)

        order = [WORKER, "index.html"] + [f for f in files if f != "index.html"]
        replace(site, second, order[0])
        time.sleep(REPLACE_SECONDS)
        replace(site, second, order[1])
        # Halfway: the new worker and index.html are on the server, the rest still the first's.
        state = evaluate_async(browser, UPDATE_NOW)
        print("an update halfway through the replacing: the new worker ended %s" % state)
        problems += caches_problems(browser, builds, files)
        served = evaluate_async(browser, SERVED_DIGESTS % json.dumps(files))
        if not builds_of(served, builds):
            problems.append("halfway, the worker serves files of both builds")
        restart(browser, page)
        print("halfway, the page started again reaches its first prompt")

        for file in order[2:]:
            time.sleep(REPLACE_SECONDS)
            replace(site, second, file)
        print("every file replaced")
        # The next start finds the new worker, which installs and takes over...
        restart(browser, page)
        deadline = time.monotonic() + UPDATE_SECONDS
        while time.monotonic() < deadline:
            names = evaluate_async(browser, "caches.keys()")
            if len(names) == 1 and names != first_caches:
                break
            time.sleep(0.1)
        else:
            problems.append("the next start did not take the second build: the caches are %s"
                            % evaluate_async(browser, "caches.keys()"))
        problems += caches_problems(browser, builds, files)
        # ...and the start after it runs the second build.
        restart(browser, page)
        served = evaluate_async(browser, SERVED_DIGESTS % json.dumps(files))
        if builds_of(served, builds) != ["second"]:
            problems.append("the start after the update is not served the second build whole")
        else:
            print("the start after the update runs the second build, its first prompt shown")
    finally:
        server.stop()
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def other_origin(browser, args):
    work = pathlib.Path(args.work) / "other-origin"
    site = copy_page(args, work / "site")
    elsewhere = work / "elsewhere"
    shutil.rmtree(elsewhere, ignore_errors=True)
    elsewhere.mkdir(parents=True)
    (elsewhere / "page.js").write_text("another origin's page.js\n")
    server = Server(site)
    other = Server(elsewhere)
    try:
        open_controlled(browser, server.origin + "/index.html")
        answer = evaluate_async(browser, "fetch('%s/page.js').then((r) => r.text())"
                                % other.origin)
        own = evaluate_async(browser, "fetch('page.js').then((r) => r.text())")
    finally:
        other.stop()
        server.stop()
    if own != (site / "page.js").read_text():
        print("the page's own page.js is not the page's")
        return 1
    if answer != "another origin's page.js\n":
        print("a request to another origin was answered with %r" % answer[:80])
        return 1
    print("a request to another origin got that origin's answer")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web-dir", required=True)
    parser.add_argument("--stamp", nargs=3, required=True,
                        metavar=("CMAKE", "TEMPLATE", "STAMP_SCRIPT"))
    parser.add_argument("--files", required=True)
    parser.add_argument("--work", required=True)
    commands = parser.add_subparsers(dest="command", required=True)
    command = commands.add_parser("cache-name")
    command.add_argument("--node", nargs="+", required=True)
    for name in ("update", "other-origin"):
        commands.add_parser(name).add_argument("--chromium", required=True)
    args = parser.parse_args()
    args.in_node = os.path.join(os.path.dirname(os.path.abspath(__file__)), "worker_in_node.js")
    if args.command == "cache-name":
        return cache_name(args)

    try:
        import devtools  # pylint: disable=import-outside-toplevel
    except ImportError as missing:
        print("cannot drive the browser: %s (python3-websocket)" % missing)
        return SKIP
    run = {"update": update, "other-origin": other_origin}[args.command]
    with devtools.Browser(args.chromium, page_check.VIEWPORT_WIDTH,
                          page_check.VIEWPORT_HEIGHT) as browser:
        return run(browser, args)


if __name__ == "__main__":
    sys.exit(main())
