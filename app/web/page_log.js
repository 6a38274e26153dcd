// The game's account for screen readers, in two visually hidden live regions: a polite log of
// what the game has said (role="log"), and an assertive region with what now waits for the
// player: the prompt, or after a break or an error the report and its final prompt.
//
// The game hands its entries over by kind, under the names accountKindName gives them in C++.
// What it says between two waits (a burst: the lines of a new table, or an answer, its refusal
// and what follows) enters the log as one entry, its lines in one text, so that a reader says
// the burst once and in order; a prompt goes to the log with its answer once it is answered
// (not when the answer is empty).
// The waiting region changes only once the log's entry has had time to reach the reader, as an
// assertive change may drop the polite ones still queued; it too shows its lines in one text.
// The log keeps at most LINES_KEPT lines, dropping its oldest entries whole, but never an entry
// of the screen now shown, which is the current round's table (or the opening or closing screen)
// from its start.
'use strict';

window.monozeroLog = (function () {
  const LINES_KEPT = 300;
  // Only answers refused over and over make a screen this long; its oldest entries then go too.
  const LINES_OF_ONE_SCREEN_KEPT = 3000;
  // Longer than a reader takes to pick up the log's new entry (Orca: 0.1 s).
  const WAITING_AFTER_LOG_MS = 400;

  const log = document.getElementById('game-log');
  const waiting = document.getElementById('game-prompt');

  let openPrompt = null;  // the text of the prompt that waits for its answer
  let waitingLines = [];  // what the waiting region is to show
  let waitingRenewed = false;  // a new prompt, or none: shown again even when the same
  let burst = [];  // the lines said since the last flush
  let screenStarting = false;  // the screen was blanked and nothing has been said on it yet
  const THIS_ENTRY = {};  // stands for the entry of the burst not shown yet
  let screenEntry = null;  // the log's entry in which the screen now shown begins
  const lineCounts = new Map();  // the lines of each entry of the log
  let lineCount = 0;
  let flushQueued = false;
  let waitingTimer = null;

  function say(text) {
    if (screenStarting) {
      screenStarting = false;
      screenEntry = THIS_ENTRY;
    }
    burst.push(text);
  }

  function dropFirstEntry() {
    const entry = log.firstElementChild;
    lineCount -= lineCounts.get(entry);
    lineCounts.delete(entry);
    if (entry === screenEntry) {
      screenEntry = entry.nextElementSibling;
    }
    log.removeChild(entry);
  }

  function trim() {
    while (lineCount > LINES_KEPT && log.firstElementChild !== screenEntry) {
      dropFirstEntry();
    }
    while (lineCount > LINES_OF_ONE_SCREEN_KEPT && log.childElementCount > 1) {
      dropFirstEntry();
    }
  }

  // Shows waitingLines in the waiting region as one new element, so that a reader says them
  // once and in order, the same prompt asked again included.
  function showWaiting() {
    waitingTimer = null;
    const renewed = waitingRenewed;
    waitingRenewed = false;
    const text = waitingLines.join('\n');
    if (!renewed && waiting.textContent === text) {
      return;
    }
    if (text === '') {
      waiting.replaceChildren();
      return;
    }
    const shown = document.createElement('div');
    shown.textContent = text;
    waiting.replaceChildren(shown);
  }

  function flush() {
    flushQueued = false;
    if (burst.length > 0) {
      const entry = document.createElement('div');
      entry.textContent = burst.join('\n');
      if (screenEntry === THIS_ENTRY) {
        screenEntry = entry;
      }
      log.appendChild(entry);
      lineCounts.set(entry, burst.length);
      lineCount += burst.length;
      burst = [];
      trim();
      if (waitingTimer !== null) {
        clearTimeout(waitingTimer);
      }
      waitingTimer = setTimeout(showWaiting, WAITING_AFTER_LOG_MS);
    } else if (waitingTimer === null) {
      showWaiting();
    }
  }

  function queueFlush() {
    if (!flushQueued) {
      flushQueued = true;
      // Once the game waits or pauses: the whole burst, and nothing of the next one.
      queueMicrotask(flush);
    }
  }

  // Ends the prompt that waits without an answer: it goes to the log as it stands.
  function closePrompt() {
    if (openPrompt !== null) {
      say(openPrompt);
      openPrompt = null;
      waitingLines = [];
      waitingRenewed = true;
    }
  }

  function narrate(kind, text) {
    switch (kind) {
      case 'newscreen':
        screenStarting = true;
        break;
      case 'prompt':
        closePrompt();
        openPrompt = text;
        waitingLines = [text];
        waitingRenewed = true;
        break;
      case 'answer':
        if (openPrompt !== null) {
          // Typed after the prompt's "? ", whose blank the prompt's text has dropped. Enter
          // alone adds nothing to what was said: the prompt alone again would sound like it
          // asked once more.
          if (text !== '') {
            say(openPrompt + ' ' + text);
          }
          openPrompt = null;
          waitingLines = [];
          waitingRenewed = true;
        } else if (text !== '') {
          say(text);
        }
        break;
      case 'break':
        if (openPrompt !== null) {
          waitingLines = [text === '' ? openPrompt : openPrompt + ' ' + text];
          openPrompt = null;
        } else if (text !== '') {
          waitingLines = waitingLines.concat([text]);
        }
        break;
      case 'report':
        closePrompt();
        if (text !== '') {
          waitingLines = waitingLines.concat([text]);
        }
        break;
      case 'line':
      case 'refusal':
      case 'description':
      default:
        closePrompt();
        // A line of blanks says nothing.
        if (text !== '') {
          say(text);
        }
    }
    queueFlush();
  }

  return { narrate: narrate };
})();
