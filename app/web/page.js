// The page around the game: the canvas and its scaling, the keys, the bell, full screen and
// playing again. Each game is a fresh instance of the module; the page stays.
'use strict';

(function () {
  const PICTURE_WIDTH = 640;
  const PICTURE_HEIGHT = 200;
  const ASPECT_WIDTH = 4;
  const ASPECT_HEIGHT = 3;
  const BELL_HERTZ = 800;
  const BELL_SECONDS = 0.2;
  const BELL_RAMP_SECONDS = 0.004;
  const BELL_LEVEL = 0.18;

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const touchKeys = document.getElementById('touch-keys');
  const playAgain = document.getElementById('play-again');
  const playAgainButton = document.getElementById('play-again-button');
  const fullScreenButton = document.getElementById('full-screen');

  // The picture at its own size, and enlarged by whole factors (each pixel an exact block)
  // before the smooth rest of the way to the canvas.
  const picture = document.createElement('canvas');
  picture.width = PICTURE_WIDTH;
  picture.height = PICTURE_HEIGHT;
  const pictureContext = picture.getContext('2d');
  const pixels = pictureContext.createImageData(PICTURE_WIDTH, PICTURE_HEIGHT);
  const enlarged = document.createElement('canvas');
  const enlargedContext = enlarged.getContext('2d');
  const screenContext = canvas.getContext('2d');
  let pictureShown = false;
  // When frames reached the canvas (the first one is the first prompt), for the benchmark.
  const FRAME_TIMES_KEPT = 64;
  const frameTimes = [];

  // The largest 4:3 box in the stage, in CSS pixels and in device pixels.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const room = { width: stage.clientWidth, height: stage.clientHeight };
    let width = room.width;
    let height = Math.floor((width * ASPECT_HEIGHT) / ASPECT_WIDTH);
    if (height > room.height) {
      height = room.height;
      width = Math.floor((height * ASPECT_WIDTH) / ASPECT_HEIGHT);
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.width = Math.max(1, Math.round(width * ratio));
    canvas.height = Math.max(1, Math.round(height * ratio));
    const factorX = Math.max(1, Math.floor(canvas.width / PICTURE_WIDTH));
    const factorY = Math.max(1, Math.floor(canvas.height / PICTURE_HEIGHT));
    enlarged.width = PICTURE_WIDTH * factorX;
    enlarged.height = PICTURE_HEIGHT * factorY;
  }

  function draw() {
    if (!pictureShown) {
      return;
    }
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(picture, 0, 0, enlarged.width, enlarged.height);
    screenContext.imageSmoothingEnabled = true;
    screenContext.imageSmoothingQuality = 'high';
    screenContext.drawImage(enlarged, 0, 0, canvas.width, canvas.height);
  }

  function show(rgba) {  // the 640x200 picture, four bytes (RGBA) a pixel
    frameTimes.push(performance.now());
    if (frameTimes.length > FRAME_TIMES_KEPT) {
      frameTimes.shift();
    }
    pixels.data.set(rgba);
    pictureContext.putImageData(pixels, 0, 0);
    pictureShown = true;
    draw();
  }

  window.addEventListener('resize', () => {
    layOut();
    draw();
  });

  // Sound is allowed only after a gesture: the first key makes the audio context.
  let audio = null;
  function wakeAudio() {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (audio === null && AudioContext) {
      audio = new AudioContext();
      audio.suspend();
    }
  }
  let bellsSounding = 0;
  function bell() {
    if (audio === null) {
      return;
    }
    audio.resume();
    const start = audio.currentTime;
    const tone = audio.createOscillator();
    const level = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = BELL_HERTZ;
    level.gain.setValueAtTime(0, start);
    level.gain.linearRampToValueAtTime(BELL_LEVEL, start + BELL_RAMP_SECONDS);
    level.gain.setValueAtTime(BELL_LEVEL, start + BELL_SECONDS - BELL_RAMP_SECONDS);
    level.gain.linearRampToValueAtTime(0, start + BELL_SECONDS);
    tone.connect(level).connect(audio.destination);
    bellsSounding += 1;
    // A quiet context is suspended, so that it costs nothing while the game waits.
    tone.onended = () => {
      bellsSounding -= 1;
      if (bellsSounding === 0) {
        audio.suspend();
      }
    };
    tone.start(start);
    tone.stop(start + BELL_SECONDS);
  }

  // The modifiers held, by name; the game packs them into the bits of its BrowserModifier
  // table (console/backends/web/private/BrowserKeys.h), so no bit is defined here.
  const NO_MODIFIERS = { shift: false, ctrl: false, alt: false, altGraph: false };
  function modifiersOf(event) {
    return {
      shift: event.shiftKey,
      ctrl: event.ctrlKey,
      alt: event.altKey,
      altGraph: Boolean(event.getModifierState && event.getModifierState('AltGraph')),
    };
  }

  let game = null;  // the running instance, null once it has ended

  let keyEventsPassed = 0;
  function pressKey(key, code, modifiers) {
    if (game !== null && game.monozeroGlue) {
      keyEventsPassed += 1;
      game.monozeroGlue.pressKey({ key: key, code: code, modifiers: modifiers });
    }
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().then(() => {
        // Where the browser offers it, full screen also gets Ctrl+T, Ctrl+W, Ctrl+N, Ctrl+Tab.
        if (navigator.keyboard && navigator.keyboard.lock) {
          return navigator.keyboard.lock();
        }
        return undefined;
      }).catch(() => {});
    }
  }

  window.addEventListener('keydown', (event) => {
    if (game === null || event.metaKey || event.isComposing || event.key === 'F11' ||
        event.key === 'F12') {
      return;  // the browser's own keys, and every key once the game has ended
    }
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    // On the on-screen keyboard, typed characters arrive as input events instead.
    if (event.target === touchKeys && (event.key === 'Unidentified' ||
        ([...event.key].length === 1 && !event.ctrlKey && !event.altKey))) {
      return;
    }
    event.preventDefault();
    wakeAudio();
    pressKey(event.key, event.code, modifiersOf(event));
  });

  // The on-screen keyboard of touch devices: a tap on the screen brings it up.
  canvas.addEventListener('click', () => touchKeys.focus());
  touchKeys.addEventListener('input', (event) => {
    wakeAudio();
    if (event.inputType === 'deleteContentBackward') {
      pressKey('Backspace', 'Backspace', NO_MODIFIERS);
    } else if (event.inputType === 'insertLineBreak') {
      pressKey('Enter', 'Enter', NO_MODIFIERS);
    } else if (event.data) {
      for (const character of event.data) {
        pressKey(character, '', NO_MODIFIERS);
      }
    }
    touchKeys.value = '';
  });

  if (document.documentElement.requestFullscreen) {
    fullScreenButton.hidden = false;
    fullScreenButton.addEventListener('click', () => {
      fullScreenButton.blur();  // so that Space and Enter go to the game, not to the button
      toggleFullScreen();
    });
  }

  const clock = new URLSearchParams(window.location.search).get('clock') || '';

  function startGame() {
    playAgain.hidden = true;
    const instance = {
      page: {
        show: show,
        bell: bell,
        clock: clock,
        narrate: window.monozeroLog.narrate,
        ended: () => {
          game = null;
          playAgain.hidden = false;
          playAgainButton.focus();
        },
      },
    };
    game = instance;
    // The module is what the factory's promise gives: newer loaders no longer fill in the
    // object passed to them. Until then no key is passed on (game.monozeroGlue is unset).
    createMonozero(instance).then((module) => {
      if (game === instance) {
        game = module;
      }
    });
  }
  playAgainButton.addEventListener('click', () => {
    startGame();
    playAgainButton.blur();
  });

  // What the browser tests and the benchmark read: whether the game sleeps in a key wait
  // with every key taken, whether it has ended, how many key events the games were given, and
  // when the latest frames were drawn (milliseconds since the page was opened).
  window.monozeroPage = {
    keyEventsPassed: () => keyEventsPassed,
    awaitingKey: () => game !== null && game.monozeroGlue !== undefined &&
      game.monozeroGlue.awaitingKey(),
    ended: () => game === null,
    frameTimes: () => frameTimes.slice(),
  };

  layOut();
  startGame();
})();
