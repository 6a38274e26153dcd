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

  // The picture at its own size, enlarged with the nearest pixel, then drawn smoothly to the
  // canvas. See enlargement() for the sizes.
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

  // The size of the nearest-pixel enlargement along one axis, for `shown` device pixels of
  // `source` picture pixels. With two or more device pixels a picture pixel, the next whole
  // multiple up: the smooth step down from it then shrinks by less than one device pixel a
  // picture pixel, so each keeps at least one device pixel at its full colour and blends into
  // at most one on each side. Between one and two, no smooth step can keep such a core for
  // every pixel: the nearest pixel goes all the way (each picture pixel one or two device
  // pixels wide, none blurred). Below one, nothing can be kept: the picture as it is.
  function enlargement(shown, source) {
    const scale = shown / source;
    if (scale < 1) {
      return source;
    }
    return scale < 2 ? shown : source * Math.ceil(scale);
  }

  // The smallest number of CSS pixels that is also a whole number of device pixels (8 at
  // 2.625 device pixels a CSS pixel, 1 at 2 or 3): a canvas whose size and place are
  // multiples of it lies on both grids, so the browser shows it without resampling it,
  // whether it lays the page out in CSS pixels or in device pixels.
  const LONGEST_GRID_STEP = 64;
  function gridStep(ratio) {
    for (let step = 1; step <= LONGEST_GRID_STEP; step += 1) {
      if (Math.abs(step * ratio - Math.round(step * ratio)) < 1e-6) {
        return step;
      }
    }
    return 1;
  }

  function snappedOffset(start, step) {
    return Math.floor(start / step) * step - start;
  }

  // The largest box on both pixel grids in the stage that is 4:3 to within half a step,
  // centred.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const step = gridStep(ratio);
    const room = stage.getBoundingClientRect();
    const steps = (length) => Math.max(step, Math.floor(length / step) * step);
    const nearestSteps = (length) => Math.max(step, Math.round(length / step) * step);
    let width = steps(room.width);
    let height = nearestSteps((width * ASPECT_HEIGHT) / ASPECT_WIDTH);
    if (height > room.height) {
      height = steps(room.height);
      width = Math.min(steps(room.width), nearestSteps((height * ASPECT_WIDTH) / ASPECT_HEIGHT));
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = snappedOffset(room.left + (room.width - width) / 2, step) + 'px';
    canvas.style.top = snappedOffset(room.top + (room.height - height) / 2, step) + 'px';
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    enlarged.width = enlargement(canvas.width, PICTURE_WIDTH);
    enlarged.height = enlargement(canvas.height, PICTURE_HEIGHT);
  }

  function draw() {
    if (!pictureShown) {
      return;
    }
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(picture, 0, 0, enlarged.width, enlarged.height);
    // Bilinear: at a scale of one it copies, below one it blends only neighbours. (The
    // smoother filters spread a line over more device pixels.)
    screenContext.imageSmoothingEnabled = true;
    screenContext.imageSmoothingQuality = 'low';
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

  function reLayOut() {
    layOut();
    draw();
  }
  window.addEventListener('resize', reLayOut);
  // A zoom, or the window moved to another display, changes the device pixels alone.
  function followPixelRatio() {
    window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', () => {
        reLayOut();
        followPixelRatio();
      }, { once: true });
  }
  followPixelRatio();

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
  const KEYS_KEPT = 16;
  const keysPassed = [];  // the latest keys given to the game, [key, code], for the tests
  function pressKey(key, code, modifiers) {
    if (game !== null && game.monozeroGlue) {
      keyEventsPassed += 1;
      keysPassed.push([key, code]);
      if (keysPassed.length > KEYS_KEPT) {
        keysPassed.shift();
      }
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
  // with every key taken, whether it has ended, how many key events the games were given and
  // the latest of their keys, and when the latest frames were drawn (milliseconds since the
  // page was opened).
  window.monozeroPage = {
    keyEventsPassed: () => keyEventsPassed,
    keysPassed: () => keysPassed.slice(),
    awaitingKey: () => game !== null && game.monozeroGlue !== undefined &&
      game.monozeroGlue.awaitingKey(),
    ended: () => game === null,
    frameTimes: () => frameTimes.slice(),
  };

  layOut();
  startGame();
})();
