// The page around the game (index.html): it sets up Emscripten's Module before
// storygame.js loads, gives the game its host (host.js), and does what only a page can:
//
// - the game area: the canvas fills the viewport (page.css) and the game draws its own
//   bars; the host's layer is laid over the area inside them (the 1080 x 1920 aspect);
// - the browser's back button is the phone's back key (a history entry of our own catches
//   it); Escape reaches the game through SDL;
// - sound: browsers start audio only inside a tap, so every tap resumes it until it runs;
// - a hidden page saves what is pending (phones may close a tab in the background without
//   another word);
// - storyProbe(query) answers tests and measurements (src/frontend/web_frontend.h).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const layer = document.getElementById('host-layer');
  const status = document.getElementById('status');
  const closed = document.getElementById('closed');
  const ASPECT = 1080 / 1920;
  // A callback text longer than this is refused before it reaches the game's memory.
  const MAX_CALLBACK_TEXT = 16384;
  let running = false;

  function send(receiver, method, text) {
    if (!running) return false;
    if (typeof receiver !== 'string' || typeof method !== 'string' || typeof text !== 'string') return false;
    if (text.length > MAX_CALLBACK_TEXT) {
      console.warn('[host] callback ' + method + ' refused: its text is too long');
      return false;
    }
    return Module.ccall('story_web_host_message', 'number', ['string', 'string', 'string'], [receiver, method, text]) === 1;
  }

  const host = window.createStoryHost({
    dev: params.has('dev-host'),
    send: send,
    fs: () => (running ? Module.FS : null),
    layer: layer,
    log: console,
  });

  // The host's layer covers exactly the game area (the letterbox of the canvas).
  function placeLayer() {
    const r = canvas.getBoundingClientRect();
    let w = r.width;
    let h = r.width / ASPECT;
    if (h > r.height) {
      h = r.height;
      w = r.height * ASPECT;
    }
    layer.style.left = r.left + (r.width - w) / 2 + 'px';
    layer.style.top = r.top + (r.height - h) / 2 + 'px';
    layer.style.width = w + 'px';
    layer.style.height = h + 'px';
    layer.style.fontSize = w / 24 + 'px';
  }
  window.addEventListener('resize', placeLayer);
  placeLayer();

  // ---- sound after the first tap ----------------------------------------------------------
  function resumeSound() {
    const sdl = Module.SDL2;
    const ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume().catch(() => {});
  }
  // touchend and pointerup are what phones count as a tap that may start sound.
  for (const kind of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
    document.addEventListener(kind, resumeSound, true);
  }

  // ---- the back button --------------------------------------------------------------------
  function trapBack() {
    history.pushState({ storyGame: true }, '');
  }
  window.addEventListener('popstate', () => {
    if (!running) return;
    Module._story_web_back();
    trapBack();
  });

  // ---- hidden or closed -------------------------------------------------------------------
  function saveNow() {
    if (running) Module._story_web_hidden();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => e.preventDefault());

  window.storyProbe = function (query) {
    if (!running) return { error: 'the game has not started' };
    return JSON.parse(Module.ccall('story_web_probe', 'string', ['string'], [String(query)]));
  };
  window.storyHost = host;

  window.Module = {
    canvas: canvas,
    storyHost: host,
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    setStatus: (text) => {
      if (text) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading';
    },
    onRuntimeInitialized: () => {
      running = true;
      status.hidden = true;
      trapBack();
    },
    onGameQuit: () => {
      running = false;
      layer.replaceChildren();
      closed.hidden = false;
    },
    onAbort: (what) => {
      running = false;
      status.hidden = false;
      status.textContent = 'The game stopped: ' + what;
    },
  };

  document.getElementById('play-again').addEventListener('click', () => location.reload());
})();
