// The page's own controls from the keyboard, while every other key goes to the game: Shift+Tab
// (which the game only answers with its bell) moves from the game to the page's buttons, where
// Tab, Shift+Tab, Enter and Space work as on any page, and Esc gives the keys back to the game.
// Runs before the page's key handler, which then never sees these keys.
'use strict';

(function () {
  const bar = document.getElementById('bar');

  function shownControls() {
    return [...bar.querySelectorAll('button')].filter(
      (control) => !control.hidden && control.closest('[hidden]') === null);
  }

  window.addEventListener('keydown', (event) => {
    const onControl = event.target instanceof Element && bar.contains(event.target) &&
      event.target.matches('button');
    if (onControl) {
      event.stopImmediatePropagation();
      if (event.key === 'Escape') {
        event.preventDefault();
        event.target.blur();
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
})();
