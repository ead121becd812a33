// The page around kelvoran: it lays out the canvases, hands the program its
// keys and value files, sounds the beep, shows each result as text and files
// (results.js), says when the program has ended or could not start, and
// keeps the site for use offline (sw.js).
"use strict";

(() => {
  const pageCanvas = document.getElementById("page");
  const panelCanvas = document.getElementById("panel");
  const stage = document.getElementById("stage");
  const bar = document.getElementById("bar");
  const results = document.getElementById("results");
  const keys = document.getElementById("keys");
  const ended = document.getElementById("ended");

  // What the page has seen, for anyone who looks (the tests and benchmarks
  // among them): frames painted and when, the end and its status, keys
  // dropped, designs shown.
  const state = (window.kelvoranPage = {
    frames: 0,
    firstFrameAt: null,
    lastFrameAt: null,
    waiting: false,
    ended: false,
    status: null,
    message: null,
    dropped: 0,
    designs: 0,
  });

  // ---- Layout (layout.js), in the viewport's device pixels: the room is
  // the viewport less the hint's bar; on a screen held upright the page
  // scrolls to the panel and the text below.
  function place(element, rect, ratio) {
    element.style.left = rect.x / ratio + "px";
    element.style.top = rect.y / ratio + "px";
    element.style.width = rect.w / ratio + "px";
    element.style.height = rect.h / ratio + "px";
  }

  // The bar is 2rem tall (page.css), shown or not yet.
  function barHeight() {
    return 2 * parseFloat(getComputedStyle(document.documentElement).fontSize);
  }

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(document.documentElement.clientWidth * ratio);
    const height = Math.floor((window.innerHeight - barHeight()) * ratio);
    const where = kelvoranLayout.layOut({ width, height }, !panelCanvas.hidden, pageCanvas.height === 400);
    place(pageCanvas, where.canvas, ratio);
    if (where.panel) place(panelCanvas, where.panel, ratio);
    stage.style.height = where.height / ratio + "px";
  }
  // Laid out once before the browser next draws, however often asked.
  let layoutWanted = false;
  function relayout() {
    if (layoutWanted) return;
    layoutWanted = true;
    requestAnimationFrame(() => {
      layoutWanted = false;
      layout();
    });
  }
  window.addEventListener("resize", relayout);
  document.addEventListener("fullscreenchange", relayout);
  document.getElementById("full-screen").addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });

  // ---- Keys: each key event goes to the program as its `key` value with
  // Ctrl and Alt; text typed without key events (a phone's keyboard) goes as
  // its characters once it is committed. Keys pressed in the text results or
  // on the page's controls are theirs (Ctrl+C copies there). At most
  // `bound` keys wait: beyond them the rest of a paste is dropped, with the
  // beep.
  const bound = 4096;
  let queue = [];
  let next = 0;
  let wake = null;
  let composing = false;

  function beepNow() {
    const tone = device.beepTone;
    if (tone) beep(tone.hz, tone.ms);
  }

  function push(event) {
    if (state.ended) return false;
    if (queue.length - next >= bound) return false;
    queue.push(event);
    if (wake) wake();
    return true;
  }

  function pushText(text) {
    let dropped = 0;
    for (const ch of text) {
      if (!push({ key: ch, ctrl: false, alt: false })) dropped += 1;
    }
    if (dropped) {
      state.dropped += dropped;
      beepNow();
    }
  }

  function isFunctionKey(key) {
    return /^F([1-9]|1[0-2])$/.test(key);
  }

  function pushKeys(text) {
    for (const ch of text) push({ key: ch === "\n" ? "Enter" : ch, ctrl: false, alt: false });
  }

  // Whether a key event is the program's: not on the page's controls nor a
  // copy of text selected on the page.
  function forTheProgram(e) {
    const target = e.target;
    const selection = String(window.getSelection ? window.getSelection() : "");
    if (e.ctrlKey && e.key.toLowerCase() === "c" && selection !== "") return false;
    return target === keys || target === document.body || target === document.documentElement || stage.contains(target);
  }

  document.addEventListener("keydown", (e) => {
    if (state.ended || e.isComposing || composing || e.metaKey || !forTheProgram(e)) return;
    // A phone's keyboard gives no key: its text comes as input below.
    if (e.key === "Unidentified" || e.key === "Process") return;
    if (!push({ key: e.key, ctrl: e.ctrlKey, alt: e.altKey })) beepNow();
    // The browser keeps its function keys and its Ctrl shortcuts, Ctrl+C
    // (the program's Break) and AltGr (Ctrl with Alt) apart.
    const browsers = isFunctionKey(e.key) || (e.ctrlKey && !e.altKey && e.key.toLowerCase() !== "c");
    if (!browsers) e.preventDefault();
  });

  // Text is taken from the field only once committed: while a keyboard
  // composes (predicts, corrects) the field keeps its text for it.
  function takeField() {
    const text = keys.value;
    keys.value = "";
    pushText(text);
  }
  keys.addEventListener("compositionstart", () => (composing = true));
  keys.addEventListener("compositionend", () => {
    composing = false;
    takeField();
  });
  keys.addEventListener("input", (e) => {
    if (e.isComposing || composing) return;
    if (e.inputType === "deleteContentBackward") push({ key: "Backspace", ctrl: false, alt: false });
    if (e.inputType === "insertLineBreak" || e.inputType === "insertParagraph") {
      push({ key: "Enter", ctrl: false, alt: false });
    }
    takeField();
  });

  function focusKeys() {
    if (!state.ended) keys.focus({ preventScroll: true });
  }
  stage.addEventListener("click", focusKeys);
  window.addEventListener("focus", focusKeys);
  focusKeys();
  if (window.matchMedia("(pointer: coarse)").matches) {
    document.getElementById("hint").textContent = "Tap to type · Enter: start · M: menu";
  }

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

  // ---- The end, or a start that failed: a message and the offer to start
  // again.
  function showEnd(title, message) {
    queue = [];
    next = 0;
    keys.blur();
    document.getElementById("end-title").textContent = title;
    document.getElementById("end-message").textContent = message;
    ended.hidden = false;
    document.getElementById("again").focus();
  }
  // Start again starts afresh: without the link of the last design.
  document.getElementById("again").addEventListener("click", () => {
    history.replaceState(null, "", window.location.pathname + window.location.search);
    window.location.reload();
  });

  function failed(reason) {
    if (state.ended) return;
    state.ended = true;
    showEnd("kelvoran could not start.", `${reason}`);
  }

  // ---- The program's side (platform/web/WebDevice.cpp).
  const device = {
    waitForKey(timeoutMs) {
      if (queue.length > next) return Promise.resolve(1);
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
      if (next >= queue.length) return undefined;
      const event = queue[next];
      queue[next] = undefined;
      next += 1;
      if (next === queue.length || next >= bound) {
        queue = queue.slice(next);
        next = 0;
      }
      return event;
    },
    paint(which, pixels, width, height) {
      const canvas = which === 0 ? pageCanvas : panelCanvas;
      if (canvas.width !== width || canvas.height !== height || state.frames === 0) {
        canvas.width = width;
        canvas.height = height;
        relayout();
      }
      const image = new ImageData(new Uint8ClampedArray(pixels), width, height);
      canvas.getContext("2d").putImageData(image, 0, 0);
      // The page's text comes in the frame after the screen's first: laying
      // out text first would hold the screen back.
      if (state.frames === 0) requestAnimationFrame(() => (bar.hidden = results.hidden = false));
      state.frames += 1;
      state.lastFrameAt = performance.now();
      if (state.firstFrameAt === null) state.firstFrameAt = state.lastFrameAt;
    },
    showPanel(shown) {
      if (panelCanvas.hidden === !shown) return;
      panelCanvas.hidden = !shown;
      relayout();
    },
    beep,
    designed(design) {
      kelvoranResults
        .designed(design, device, pageCanvas, panelCanvas)
        .then((shown) => shown && (state.designs += 1))
        .catch((error) => {
          document.getElementById("actions").hidden = true;
          document.getElementById("report").textContent = `The text and files of this result could not be made (${error && error.message ? error.message : error}).`;
        });
    },
    ended(status, message) {
      state.ended = true;
      state.status = status;
      state.message = message;
      showEnd("kelvoran has ended.", message);
    },
  };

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
  // before the program's main runs, the page types the design its address
  // names. The canvases are laid out once the first frame is painted, before
  // the browser draws it.
  const instance = {
    kelvoran: device,
    onRuntimeInitialized() {
      kelvoranResults
        .linkKeys(window.location.hash, device)
        .then((typed) => typed && pushKeys(typed))
        .catch(() => {});
    },
    onAbort(reason) {
      failed(`The program could not be loaded (${reason}).`);
    },
  };
  if (typeof startKelvoran !== "function") {
    failed("The program could not be loaded (kelvoran.js is missing).");
  } else {
    startKelvoran(instance).catch((error) => failed(`The program could not be loaded (${error && error.message ? error.message : error}).`));
  }

  // ---- Offline: the service worker keeps the site once it has shown.
  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
  }
})();
