// The game's log for screen readers: what the game says (its account, entry by entry) as text
// in a visually hidden role="log" live region, one element per printed line. A prompt is
// announced at once (assertive); everything else when the reader is free (polite). The log
// keeps at most LINES_KEPT lines, but never drops a line of the screen now shown, which is
// the current round's table (or the opening or closing screen) from its start.
'use strict';

window.monozeroLog = (function () {
  // The kinds of entry, as the game numbers them.
  const LINE = 0;
  const PROMPT = 1;
  const ANSWER = 2;
  const REFUSAL = 3;
  const BREAK = 4;
  const REPORT = 5;
  const NEW_SCREEN = 6;

  const LINES_KEPT = 300;
  // Only answers refused over and over make a screen this long; its oldest lines then go too.
  const LINES_OF_ONE_SCREEN_KEPT = 3000;

  const log = document.getElementById('game-log');
  let openPrompt = null;  // the element of a prompt that waits for its answer
  let screenStart = null;  // the first element of the screen now shown

  function speak(politeness) {
    if (log.getAttribute('aria-live') !== politeness) {
      log.setAttribute('aria-live', politeness);
    }
  }

  function add(text, politeness) {
    speak(politeness);
    const line = document.createElement('div');
    line.textContent = text;
    log.appendChild(line);
    if (screenStart === null) {
      screenStart = line;
    }
    trim();
    return line;
  }

  function trim() {
    while (log.childElementCount > LINES_KEPT && log.firstElementChild !== screenStart) {
      log.removeChild(log.firstElementChild);
    }
    while (log.childElementCount > LINES_OF_ONE_SCREEN_KEPT) {
      if (log.firstElementChild === screenStart) {
        screenStart = screenStart.nextElementSibling;
      }
      log.removeChild(log.firstElementChild);
    }
  }

  return {
    narrate(kind, text) {
      const prompt = openPrompt;
      openPrompt = null;
      switch (kind) {
        case NEW_SCREEN:
          screenStart = null;
          return;
        case PROMPT:
          openPrompt = add(text, 'assertive');
          return;
        case ANSWER:
        case BREAK:
          if (prompt === null) {
            if (text !== '') {
              add(text, 'polite');
            }
          } else if (text !== '') {
            // Typed after the prompt's "? ", whose blank the prompt's text has dropped.
            speak(kind === BREAK ? 'assertive' : 'polite');
            // A text node of its own: read as what was added, not as the whole line again.
            prompt.appendChild(document.createTextNode(' ' + text));
          }
          return;
        case REPORT:
          add(text, 'assertive');
          return;
        case LINE:
        case REFUSAL:
        default:
          // A line of blanks says nothing.
          if (text !== '') {
            add(text, 'polite');
          }
      }
    },
  };
})();
