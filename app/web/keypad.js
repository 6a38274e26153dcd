// The key pad of touch screens: the keys the game asks for, so that no system keyboard is
// needed. A tap sends the same key event that the keyboard sends, to the same handler. The pad
// is shown by the stylesheet where the main pointer is a finger; there a tap on the screen no
// longer raises the system keyboard, which would cover the pad.
'use strict';

(function () {
  const TOUCH = '(pointer: coarse)';
  // [label, key, code]; in rows of six, Enter two rows tall on the right.
  const KEYS = [
    ['7', '7', 'Digit7'], ['8', '8', 'Digit8'], ['9', '9', 'Digit9'],
    ['F', 'F', 'KeyF'], ['S', 'S', 'KeyS'], ['T', 'T', 'KeyT'],
    ['4', '4', 'Digit4'], ['5', '5', 'Digit5'], ['6', '6', 'Digit6'],
    ['O', 'O', 'KeyO'], ['E', 'E', 'KeyE'], ['\u232b', 'Backspace', 'Backspace'],
    ['1', '1', 'Digit1'], ['2', '2', 'Digit2'], ['3', '3', 'Digit3'],
    ['Y', 'Y', 'KeyY'], ['N', 'N', 'KeyN'], ['\u21b5', 'Enter', 'Enter'],
    ['0', '0', 'Digit0'], ['.', '.', 'Period'], ['\u2212', '-', 'Minus'],
    ['\u25c0', 'ArrowLeft', 'ArrowLeft'], ['\u25b6', 'ArrowRight', 'ArrowRight'],
  ];
  // What a screen reader says for the keys drawn as symbols.
  const SPOKEN = { Enter: 'Enter', Backspace: 'Backspace', ArrowLeft: 'Left', ArrowRight: 'Right',
                   '-': 'Minus' };

  const bar = document.getElementById('bar');
  const pad = document.createElement('div');
  pad.id = 'keypad';
  pad.setAttribute('role', 'group');
  pad.setAttribute('aria-label', 'Keys for the game');
  for (const [label, key, code] of KEYS) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.dataset.key = key;
    if (SPOKEN[key]) {
      button.setAttribute('aria-label', SPOKEN[key]);
    }
    if (key === 'Enter') {
      button.className = 'enter';
    }
    // A tap leaves the focus where it was, on the game or on a button of the page's bar.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      button.blur();  // so that a keyboard's Enter goes to the game, not to the button
      // Enter on a focused button of the page presses it, as a keyboard's Enter does: at the
      // game's end, the offer to play again.
      const focused = document.activeElement;
      if (key === 'Enter' && focused instanceof HTMLButtonElement && bar.contains(focused)) {
        focused.click();
        return;
      }
      window.dispatchEvent(new KeyboardEvent('keydown', { key: key, code: code, bubbles: true,
                                                          cancelable: true }));
    });
    pad.appendChild(button);
  }
  bar.after(pad);

  const touchKeys = document.getElementById('touch-keys');
  const touch = window.matchMedia(TOUCH);
  function followPointer() {
    touchKeys.inputMode = touch.matches ? 'none' : 'text';
  }
  touch.addEventListener('change', followPointer);
  followPointer();
})();
