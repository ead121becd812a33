// The page around kelvoran: it lays out the canvases, hands the program its
// keys and value files, sounds the beep and says when the program has ended.
"use strict";

(() => {
  const pageCanvas = document.getElementById("page");
  const panelCanvas = document.getElementById("panel");
  const keys = document.getElementById("keys");
  const ended = document.getElementById("ended");

  // What the page has seen, for anyone who looks (the tests and benchmarks
  // among them): frames painted and when, the end and its status.
  const state = (window.kelvoranPage = {
    frames: 0,
    firstFrameAt: null,
    lastFrameAt: null,
    waiting: false,
    ended: false,
    status: null,
    message: null,
  });

  // ---- Layout: the program works out where the page and the side panel go
  // in the viewport's device pixels (layOutCanvases in
  // platform/web/WebDevice.cpp, the window's rule); the page sizes the
  // canvases as it is told, as soon as the program runs and again whenever
  // the viewport changes.
  let panelWanted = false;
  let program = null;
  let ratio = 1;

  function layout() {
    if (!program) return;
    ratio = window.devicePixelRatio || 1;
    const width = Math.floor(window.innerWidth * ratio);
    const height = Math.floor(window.innerHeight * ratio);
    program._layOutCanvases(width, height, panelWanted ? 1 : 0);
  }

  function place(pageWidth, pageHeight, panelWidth, panelHeight) {
    pageCanvas.style.width = pageWidth / ratio + "px";
    pageCanvas.style.height = pageHeight / ratio + "px";
    panelCanvas.hidden = panelWidth === 0;
    if (panelWidth !== 0) {
      panelCanvas.style.width = panelWidth / ratio + "px";
      panelCanvas.style.height = panelHeight / ratio + "px";
    }
  }
  window.addEventListener("resize", layout);

  // ---- Keys: each key event goes to the program as its `key` value with
  // Ctrl and Alt; typing that comes as text alone (a phone's keyboard) goes
  // as its characters.
  const queue = [];
  let wake = null;

  function push(event) {
    if (state.ended) return;
    queue.push(event);
    if (wake) wake();
  }

  function isFunctionKey(key) {
    return /^F([1-9]|1[0-2])$/.test(key);
  }

  document.addEventListener("keydown", (e) => {
    if (state.ended || e.isComposing || e.metaKey) return;
    // A phone's keyboard gives no key: its text comes as input below.
    if (e.key === "Unidentified" || e.key === "Process") return;
    push({ key: e.key, ctrl: e.ctrlKey, alt: e.altKey });
    // The browser keeps its function keys and its Ctrl shortcuts, Ctrl+C
    // (the program's Break) and AltGr (Ctrl with Alt) apart.
    const browsers = isFunctionKey(e.key) || (e.ctrlKey && !e.altKey && e.key.toLowerCase() !== "c");
    if (!browsers) e.preventDefault();
  });

  keys.addEventListener("input", (e) => {
    const text = keys.value;
    keys.value = "";
    if (e.inputType === "deleteContentBackward") push({ key: "Backspace", ctrl: false, alt: false });
    if (e.inputType === "insertLineBreak") push({ key: "Enter", ctrl: false, alt: false });
    for (const ch of text) push({ key: ch, ctrl: false, alt: false });
  });

  function focusKeys() {
    if (!state.ended) keys.focus({ preventScroll: true });
  }
  document.getElementById("screen").addEventListener("click", focusKeys);
  window.addEventListener("focus", focusKeys);
  focusKeys();

  // ---- The beep: a square wave at a fifth of full scale, as the window's.
  let audio = null;
  function beep(hz, ms) {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const level = audio.createGain();
      tone.type = "square";
      tone.frequency.value = hz;
      level.gain.value = 0.2;
      tone.connect(level).connect(audio.destination);
      const now = audio.currentTime;
      tone.start(now);
      tone.stop(now + ms / 1000);
    } catch (error) {
      // No sound where the browser has none.
    }
  }

  // ---- The program's side (platform/web/WebDevice.cpp).
  const device = {
    waitForKey(timeoutMs) {
      if (queue.length) return Promise.resolve(1);
      state.waiting = true;
      return new Promise((resolve) => {
        const timer = timeoutMs >= 0 ? setTimeout(() => finish(0), timeoutMs) : null;
        function finish(got) {
          wake = null;
          state.waiting = false;
          if (timer !== null) clearTimeout(timer);
          resolve(got);
        }
        wake = () => finish(1);
      });
    },
    takeKey() {
      return queue.shift();
    },
    paint(which, pixels, width, height) {
      const canvas = which === 0 ? pageCanvas : panelCanvas;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      const image = new ImageData(new Uint8ClampedArray(pixels), width, height);
      canvas.getContext("2d").putImageData(image, 0, 0);
      state.frames += 1;
      state.lastFrameAt = performance.now();
      if (state.firstFrameAt === null) state.firstFrameAt = state.lastFrameAt;
    },
    showPanel(shown) {
      if (shown === panelWanted) return;
      panelWanted = shown;
      layout();
    },
    place,
    beep,
    ended(status, message) {
      state.ended = true;
      state.status = status;
      state.message = message;
      queue.length = 0;
      keys.blur();
      document.getElementById("end-message").textContent = message;
      ended.hidden = false;
      document.getElementById("again").focus();
    },
  };
  document.getElementById("again").addEventListener("click", () => window.location.reload());

  // ---- Drive C: the value files, fetched beside the program's own loading;
  // the program waits for them only when it first opens one (WebDrive.cpp).
  // A file that cannot be fetched is missing, and the program says so as it
  // would of a missing file.
  const valueFiles = ["@KELVORAN_WEB_VALUE_FILES@"];
  const fetched = new Map();
  device.valueFiles = Promise.all(
    valueFiles.map((name) =>
      fetch("drive-c/KELVORAN/" + name)
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .then((bytes) => bytes && fetched.set(name, new Uint8Array(bytes)))
        .catch(() => null),
    ),
  );
  device.valueFile = (name) => fetched.get(name);

  // The object handed to the program becomes its module: once that is ready,
  // before the program's main runs, the page asks for its first layout.
  const instance = {
    kelvoran: device,
    onRuntimeInitialized() {
      program = instance;
      layout();
    },
  };
  startKelvoran(instance);
})();
