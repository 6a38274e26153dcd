// Where the keys go. During play they go to the game's stage, one focused element that screen
// readers treat as an application (role="application"), so that a reader in browse mode passes
// them on instead of taking them as its own commands; it has the focus from the start and again
// after every click that leaves the focus nowhere else. The page's own controls from the
// keyboard: Shift+Tab (which the game only answers with its bell) moves from the game to the
// page's buttons, where Tab, Shift+Tab, Enter and Space work as on any page, and Esc gives the
// keys back to the game. Runs before the page's key handler, which then never sees these keys.
'use strict';

(function () {
  const bar = document.getElementById('bar');
  const game = document.getElementById('stage');

  function shownControls() {
    return [...bar.querySelectorAll('button')].filter(
      (control) => !control.hidden && control.closest('[hidden]') === null);
  }

  function focusGame() {
    game.focus({ preventScroll: true });
  }

  window.addEventListener('keydown', (event) => {
    const onControl = event.target instanceof Element && bar.contains(event.target) &&
      event.target.matches('button');
    if (onControl) {
      event.stopImmediatePropagation();
      if (event.key === 'Escape') {
        event.preventDefault();
        focusGame();
      }
      return;  // the control's own keys
    }
    const shiftTabAlone = event.key === 'Tab' && event.shiftKey && !event.ctrlKey &&
      !event.altKey && !event.metaKey;
    const controls = shownControls();
    if (shiftTabAlone && controls.length > 0) {
      event.stopImmediatePropagation();
      event.preventDefault();
      controls[0].focus();
    }
  }, true);

  // After the click's own handlers: a button that gave up the focus, the page's text or its
  // margin leave it on the body, where a reader would take the keys.
  document.addEventListener('click', () => {
    if (document.activeElement === null || document.activeElement === document.body) {
      focusGame();
    }
  });

  focusGame();
})();
