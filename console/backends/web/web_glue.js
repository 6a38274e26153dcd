// The page's half of the web platform, inside the game's module: the queue of key events that
// the game's key wait sleeps on, and the calls through which the game shows its pixels, rings
// the bell, reads the clock setting and says that it has ended. The page gives `Module.page`
// with show(rgba) (the 640x200 picture as RGBA bytes), bell(), clock (a frozen time of day, or
// ''), ended(how) and optionally narrate(kind, text) (an entry of the account: the name of its
// AccountEntry::Kind in lower case, as accountKindName gives it, and its text), and feeds key events to Module.monozeroGlue.pressKey({key, code, modifiers}),
// where modifiers is {shift, ctrl, alt, altGraph}, each true or false.
Module.monozeroGlue = (function () {
  const queued = [];
  let wake = null;
  return {
    pressKey(event) {
      queued.push(event);
      if (wake !== null) {
        const resolve = wake;
        wake = null;
        resolve();
      }
    },
    // Resolved by the next key event: nothing runs while the game waits.
    waitForKeyEvent() {
      if (queued.length > 0) {
        return Promise.resolve();
      }
      return new Promise((resolve) => {
        wake = resolve;
      });
    },
    takeKeyEvent() {
      return queued.shift();
    },
    // True while the game sleeps in a key wait with every key event taken.
    awaitingKey() {
      return wake !== null && queued.length === 0;
    },
    show(rgba) {
      Module.page.show(rgba);
    },
    bell() {
      Module.page.bell();
    },
    clockSetting() {
      return Module.page.clock || '';
    },
    ended(how) {
      Module.page.ended(how);
    },
    // An entry of the account of what the game says, for the page's log (if it keeps one).
    narrate(kind, text) {
      if (Module.page.narrate) {
        Module.page.narrate(kind, text);
      }
    },
    prefersReducedMotion() {
      return typeof matchMedia === 'function' &&
        matchMedia('(prefers-reduced-motion: reduce)').matches;
    },
  };
})();
